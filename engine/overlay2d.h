// TOverlay2D: the bridge between the engine's 3D GL state and the platform's
// 2D drawing layer. The 2D layer's state waits on the GL attribute and matrix
// stacks while the engine renders; BeginOverlay2D brings it back and
// EndOverlay2D puts it away again and restores the engine's fixed state.
// Calls alternate strictly: Graphics3D, (render, Begin, 2D, End)*.
#pragma once

#include <functional>
#include <string>

namespace corvane {

class TOverlay2D {
 public:
  // Draws `text` with the platform's default font, top-left at window pixel (x, y).
  static int Text(int x, int y, const std::string& text);
  // Sees every Text call (x, y, text) before it is drawn: tools and tests read
  // what the inspector shows. An empty hook stops watching.
  using TextHook = std::function<void(int x, int y, const std::string& text)>;
  static void SetTextHook(TextHook hook);
  static int BeginOverlay2D();
  static int EndOverlay2D();

  // Pushes every attribute group, the client attributes and the modelview,
  // projection, texture and colour matrices (the colour matrix only where the
  // implementation has one); PopState undoes it.
  static void PushState();
  static void PopState();
};

}  // namespace corvane
