// The 2D image-drawing layer over the display's GL context.
//
// State: colour 0..255 (clamped), alpha 0..1 (clamped), blend mode, rotation in
// degrees (clockwise on screen, y down), scale x and y, clear colour. Positions
// are window pixels with the origin at the top-left. Each image has a handle: the
// point of the image placed at the drawing position and the centre of rotation.
//
// Images made with the default flags are masked and filtered: a picture decoded
// without alpha is transparent where a pixel is exactly black, and scaled drawing
// filters linearly.
//
// The layer sets the GL state it needs on every call, and leaves the
// viewport/projection it set up at display open; the engine saves and restores
// that state around 3D rendering (BeginOverlay2D / EndOverlay2D).
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/pixmap.h"

namespace platform {

enum BlendMode : int {
  MASKBLEND = 1,   // alpha test at 0.5, no blending
  SOLIDBLEND = 2,  // opaque
  ALPHABLEND = 3,  // src*a + dst*(1-a)
  LIGHTBLEND = 4,  // additive: src*a + dst
  SHADEBLEND = 5,  // multiply: src*dst
};

enum ImageFlags : int {
  MASKEDIMAGE = 0x1,
  FILTEREDIMAGE = 0x2,
  MIPMAPPEDIMAGE = 0x4,
  DYNAMICIMAGE = 0x8,
  DEFAULT_IMAGE_FLAGS = -1,  // MASKEDIMAGE | FILTEREDIMAGE
};

class Image;
using ImageRef = std::shared_ptr<Image>;

// Loading (null, with a message naming the file, when the file is missing or bad).
ImageRef LoadImage(const std::string& path, int flags = DEFAULT_IMAGE_FLAGS);
// Frames cut cell_w x cell_h, left to right then top to bottom, starting at `first`.
ImageRef LoadAnimImage(const std::string& path, int cell_w, int cell_h, int first, int count,
                       int flags = DEFAULT_IMAGE_FLAGS);
ImageRef LoadImageFromPixmap(const PixmapRef& pixmap, int flags = DEFAULT_IMAGE_FLAGS);
ImageRef CreateImage(int width, int height, int frames = 1, int flags = DEFAULT_IMAGE_FLAGS);

int ImageWidth(const ImageRef& image);
int ImageHeight(const ImageRef& image);
int ImageFrames(const ImageRef& image);
void SetImageHandle(const ImageRef& image, float x, float y);
void MidHandleImage(const ImageRef& image);
PixmapRef LockImage(const ImageRef& image, int frame = 0);  // the frame's pixels (copy)
// Uploads the image's frames now (a frame without ink waits for a draw that
// shows it) and, for a picture loaded from a file, keeps no CPU copy of the
// uploaded pixels from then on: what needs them again (LockImage, a display
// opened anew) reads the file again. Nothing without an open display.
void UploadImage(const ImageRef& image);
// Pictures given to UploadImage also give their textures back to the GL
// driver (which holds them in main memory on software GL) once no frame of
// theirs has been drawn for `frames` presented frames; the next draw reads
// the file again and uploads anew, so what is drawn does not change. 0 (the
// default) keeps every texture. Costs one decode of the file per return.
void SetIdleImageRelease(std::uint64_t frames);

// Drawing state.
void SetColor(int r, int g, int b);
void GetColor(int& r, int& g, int& b);
void SetAlpha(float alpha);
float GetAlpha();
void SetBlend(int mode);
int GetBlend();
void SetRotation(float degrees);
float GetRotation();
void SetScale(float x, float y);
void GetScale(float& x, float& y);
void SetClsColor(int r, int g, int b);
void SetViewport2D(int x, int y, int w, int h);  // scissor, window pixels (top-left origin)

// Drawing.
void Cls();
void DrawImage(const ImageRef& image, float x, float y, int frame = 0);
// Stretched into w x h (scaled by the current scale too); a negative h flips vertically.
void DrawImageRect(const ImageRef& image, float x, float y, float w, float h, int frame = 0);
// One image at many places, each with its own scale (both axes) and
// opacity, in one draw call: the pixels of SetScale(s, s), SetAlpha(a) and
// DrawImage for each stamp in order, and the scale and opacity they leave.
struct ImageStamp {
  float x, y, scale, alpha;
};
void DrawImages(const ImageRef& image, const std::vector<ImageStamp>& stamps, int frame = 0);
void DrawRect(float x, float y, float w, float h);
void DrawOval(float x, float y, float w, float h);
// The pixels DrawOval would cover on the display, set to `argb` (0xAARRGGBB)
// in an RGBA map instead (same outline, same transform; other formats are
// left as they are).
void FillOval(Pixmap& map, float x, float y, float w, float h, std::uint32_t argb);
void DrawLine(float x0, float y0, float x1, float y1);
void DrawText(const std::string& text, float x, float y);  // default font, top-left at (x, y)
int TextWidth(const std::string& text);
int TextHeight(const std::string& text);

// Back-buffer copies, in window pixels with a top-left origin.
PixmapRef GrabPixmap(int x, int y, int w, int h);
void GrabImage(const ImageRef& image, int x, int y, int frame = 0);

}  // namespace platform
