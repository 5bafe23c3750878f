// tSync: the frame timer. Counts presented frames, measures the frame rate
// over windows of at least one second, derives the step size dt that every
// per-frame speed of the show is multiplied by (maxfps / measured fps, so
// about 2.0 at 30 presented frames a second), and presents each frame.
#pragma once

namespace ostrovar {

class tSync {
 public:
  int old_ms = 0;       // millisecond clock at the start of the current window
  int renders = 0;      // frames counted in the current window
  int fps = 0;          // frames of the last completed window; 0 until one closes
  float maxfps = 0.0f;  // rate the show's speeds are tuned for
  float dt = 0.0f;      // maxfps / fps; 1 until the first window closes

  static tSync crea(float maxfps);
  // Counts the frame, closes the window after 1000 ms, updates dt and
  // presents the frame with `flipMode` (-1: paced to the display rate).
  int sync(int flipMode);
  // The counting and dt of sync without presenting: a frame a seek skips.
  int cuenta();
  // Red read-out of fps, dt and `frames` at the top-left; between
  // BeginOverlay2D and EndOverlay2D.
  int monitoriza(int frames) const;
};

}  // namespace ostrovar
