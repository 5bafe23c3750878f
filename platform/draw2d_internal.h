// Private to the platform layer: what the display, the 2D layer, images and
// the font share. Images keep their pixels and upload them lazily, so they may
// be made before the display opens and survive a context being replaced; a
// picture read from a file may give its pixels up once uploaded, and reads
// the file again when it needs them.
#pragma once

#include <GL/glew.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/draw2d.h"
#include "platform/pixmap.h"

namespace platform {

// The region of a picture that can change the screen, in texels (continuous
// coordinates, origin at the top-left corner): inside the box x0..x1, y0..y1
// and between the diagonals s0 <= x + y <= s1 and d0 <= x - y <= d1. It holds
// every ink texel plus the bilinear filter's reach around it; a tight octagon
// around round pictures (suns, blobs) spares their empty corners too.
struct Ink {
  bool empty = true;
  float x0 = 0, y0 = 0, x1 = 0, y1 = 0;
  float s0 = 0, s1 = 0, d0 = 0, d1 = 0;
};

class Image {
 public:
  struct Frame {
    // RGBA8888, as drawn (masking applied): the whole frame, or the columns
    // from `left` on that hold anything but transparent black (0, 0, 0, 0)
    // with one such column either side, so that clamped samples past them
    // read what the whole frame holds there. Null once released (a picture
    // read from a file, uploaded: see Image::Release).
    PixmapRef pixels;
    int left = 0;
    int width = 0, height = 0;  // size of `pixels` (the texture's), kept when released
    bool released = false;      // pixels dropped after the upload; the file has them
    GLuint texture = 0;
    std::uint64_t generation = 0;  // context the texture belongs to
    bool dirty = true;             // pixels changed since the upload
    // Where the frame can change the screen (see InkOf): [0] when texels of
    // alpha 0 leave it as it is, [1] when black ones do too (additive blend).
    Ink ink[2];
    bool ink_known = false;

    // New pixels (cropped from column `left`): uploaded and measured anew.
    void Set(PixmapRef map, int from_left);
    bool Present() const { return pixels != nullptr || released; }
  };

  // Where an image's frames were read from: the file (absolute path) and, for
  // an animation strip, the cell size and the frames taken (count 0: a single
  // picture). Released pixels are read from it again when needed.
  struct Source {
    std::string path;
    int cell_w = 0, cell_h = 0, first = 0, count = 0;
  };

  Image(int width, int height, int flags) : width_(width), height_(height), flags_(flags) {}
  ~Image();
  Image(const Image&) = delete;
  Image& operator=(const Image&) = delete;

  int width() const { return width_; }
  int height() const { return height_; }
  int flags() const { return flags_; }
  bool masked() const { return (flags_ & MASKEDIMAGE) != 0; }
  bool filtered() const { return (flags_ & FILTEREDIMAGE) != 0; }
  float handle_x = 0, handle_y = 0;
  std::vector<Frame> frames;
  std::shared_ptr<const Source> source;  // null for images made in memory

  // Binds the frame's texture, uploading it first when needed (reading
  // released pixels from the file again); false if the frame does not exist,
  // its pixels cannot be had or no display is open.
  bool Bind(int frame);

  // The region of the frame's texels with non-zero alpha (additive: and a
  // colour other than black). Worked out once per change of pixels.
  const Ink& InkOf(int frame, bool additive);

  // Uploads every frame that can show now and, for an image with a source,
  // drops the CPU copy of each uploaded frame, now and after later uploads.
  void UploadAndRelease();
  // Deletes the textures of released frames (their file has the pixels);
  // the next Bind reads the file and uploads again.
  void DropTextures();
  // Called by Flip once a frame is presented: drops the textures of listed
  // pictures not bound for the frames SetIdleImageRelease gives.
  static void ReleaseIdle();

  // The frame's pixels (and the column they start at): its own, or, when
  // released, a fresh read of the file that is not kept. Null on failure.
  PixmapRef FramePixels(int frame, int& left);

 private:
  // Reads the source again into every released frame; false (with a
  // message) when the file cannot be read or no longer fits the frames.
  bool RestorePixels();
  // The frames as read from the source now; false, with a message, on
  // failure, after which the image has no source (released frames stay empty).
  bool ReadSource(std::vector<Frame>& fresh);
  void ReleaseFrame(int frame);

  int width_, height_, flags_;
  bool release_ = false;          // drop each frame's pixels once it is uploaded
  std::uint64_t last_bound_ = 0;  // FramesPresented() when a frame was last bound
  bool listed_ = false;           // in the list of pictures whose textures can go
};

namespace detail {

// Bumped whenever a GL context is made; textures of older contexts are gone.
std::uint64_t ContextGeneration();
// Puts the 2D layer's GL state and the default drawing state in place for a
// display of w x h (called when the display opens).
void Setup2DState(int w, int h);
// The current GL drawable's real size in pixels; false when it cannot be asked.
bool CurrentDrawableSize(int& w, int& h);
// Normalises image flags: -1 (default) means masked and filtered.
int ImageFlags(int flags);

// Sets the GL state for one 2D draw call from the drawing state: blend mode
// (text draws SOLID and MASK as masked so glyph boxes never show), colour and
// alpha, scissor, and texturing on or off.
void Apply2DState(bool textured, bool text);
// A point (lx, ly) relative to the drawing origin (x, y), scaled and rotated
// by the drawing state, in window pixels.
void Transform2D(float x, float y, float lx, float ly, float& ox, float& oy);

struct Point2D {
  float x = 0, y = 0;
};
// The rim of the triangle fan DrawOval draws for the oval in the box (x, y,
// w, h), through the current transform: its first corner is repeated last.
std::vector<Point2D> OvalOutline(float x, float y, float w, float h);

}  // namespace detail

}  // namespace platform
