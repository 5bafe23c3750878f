// The 2D drawing layer: drawing state, rectangles, ovals, lines, image
// drawing, clearing and back-buffer grabs, in immediate-mode fixed-function GL.
// Positions are display pixels with the origin at the top-left; the layer's
// viewport and top-left orthographic projection are set when the display opens.
#include "platform/draw2d.h"

#include <GL/glew.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>
#include <numbers>
#include <vector>

#include "platform/display.h"
#include "platform/draw2d_internal.h"
#include "platform/log.h"

namespace platform {

namespace {

struct DrawState {
  int r = 255, g = 255, b = 255;
  float alpha = 1.0f;
  int blend = MASKBLEND;
  float rotation = 0.0f;
  float cos_r = 1.0f, sin_r = 0.0f;
  float scale_x = 1.0f, scale_y = 1.0f;
  int cls_r = 0, cls_g = 0, cls_b = 0;
  int vx = 0, vy = 0, vw = 0, vh = 0;  // 2D viewport (scissor), top-left origin
};

DrawState g;

void SetScissor() {
  const int w = DisplayWidth(), h = DisplayHeight();
  if (g.vx <= 0 && g.vy <= 0 && g.vx + g.vw >= w && g.vy + g.vh >= h) {
    glDisable(GL_SCISSOR_TEST);
  } else {
    glEnable(GL_SCISSOR_TEST);
    glScissor(g.vx, h - g.vy - g.vh, std::max(g.vw, 0), std::max(g.vh, 0));
  }
}

// Draws a quad whose corners are given relative to the drawing origin (x, y)
// in the order top-left, top-right, bottom-right, bottom-left.
void Quad(float x, float y, const float (&corners)[4][2]) {
  glBegin(GL_QUADS);
  for (const auto& c : corners) {
    float ox, oy;
    detail::Transform2D(x, y, c[0], c[1], ox, oy);
    glVertex2f(ox, oy);
  }
  glEnd();
}

// A convex outline in texel coordinates, clipped half-plane by half-plane.
struct Outline {
  struct Pt {
    float x, y;
  };
  std::array<Pt, 12> pts{};
  int n = 0;

  // Keeps the part where a·x + b·y <= c.
  void Clip(float a, float b, float c) {
    std::array<Pt, 12> out{};
    int m = 0;
    for (int i = 0; i < n; ++i) {
      const Pt p = pts[static_cast<std::size_t>(i)];
      const Pt q = pts[static_cast<std::size_t>((i + 1) % n)];
      const float fp = a * p.x + b * p.y - c, fq = a * q.x + b * q.y - c;
      if (fp <= 0) out[static_cast<std::size_t>(m++)] = p;
      if ((fp < 0 && fq > 0) || (fp > 0 && fq < 0)) {
        const float t = fp / (fp - fq);
        out[static_cast<std::size_t>(m++)] = {p.x + (q.x - p.x) * t, p.y + (q.y - p.y) * t};
      }
    }
    pts = out;
    n = m;
  }
};

// The drawn part of one image frame: a convex outline in texel coordinates
// and what turns its points into vertices.
struct Fan {
  Outline o;
  float w = 0, h = 0;      // the frame's size
  float left = 0, tw = 0;  // the texture's first column and width (see Image::Frame)

  // Point i for the local rectangle (x0, y0)-(x1, y1) around (x, y).
  void Vertex(int i, float x, float y, float x0, float y0, float x1, float y1) const {
    const auto& p = o.pts[static_cast<std::size_t>(i)];
    const float u = p.x / w, v = p.y / h;
    float ox, oy;
    detail::Transform2D(x, y, x0 + (x1 - x0) * u, y0 + (y1 - y0) * v, ox, oy);
    glTexCoord2f((p.x - left) / tw, v);
    glVertex2f(ox, oy);
  }
};

// Applies the 2D state, binds frame `frame` of `image` and works out the part
// to draw; false when nothing would show.
bool PrepareFrame(const ImageRef& image, int frame, Fan& fan) {
  if (!image || !DisplayIsOpen()) return false;
  if (frame < 0 || frame >= static_cast<int>(image->frames.size()) ||
      !image->frames[static_cast<std::size_t>(frame)].Present())
    return false;
  detail::Apply2DState(true, false);
  const auto w = static_cast<float>(image->width()), h = static_cast<float>(image->height());
  fan.w = w;
  fan.h = h;
  fan.o.pts[0] = {0, 0};
  fan.o.pts[1] = {w, 0};
  fan.o.pts[2] = {w, h};
  fan.o.pts[3] = {0, h};
  fan.o.n = 4;
  // Where texels of alpha 0 (with additive blending, black ones too) leave
  // the screen as it is, only the region with ink is drawn: the same pixels,
  // far fewer fragments for mostly transparent full-screen pictures (texts,
  // logos) and round ones (suns, blobs). Mipmaps blur further than the
  // region's margin, so they are drawn whole. A frame without ink is never
  // uploaded: the blank strips of the text pictures (most of their 60) would
  // otherwise each cost a texture.
  const bool blank_is_invisible =
      g.blend == ALPHABLEND || g.blend == LIGHTBLEND || g.blend == MASKBLEND;
  const bool by_ink = blank_is_invisible && (image->flags() & MIPMAPPEDIMAGE) == 0;
  if (by_ink && image->InkOf(frame, g.blend == LIGHTBLEND).empty) return false;
  if (!image->Bind(frame)) return false;
  if (by_ink) {
    const Ink& ink = image->InkOf(frame, g.blend == LIGHTBLEND);
    fan.o.pts[0] = {ink.x0, ink.y0};
    fan.o.pts[1] = {ink.x1, ink.y0};
    fan.o.pts[2] = {ink.x1, ink.y1};
    fan.o.pts[3] = {ink.x0, ink.y1};
    fan.o.Clip(-1, -1, -ink.s0);
    fan.o.Clip(1, 1, ink.s1);
    fan.o.Clip(-1, 1, -ink.d0);
    fan.o.Clip(1, -1, ink.d1);
    if (fan.o.n < 3) return false;
  }
  // The texture may hold only some of the frame's columns (see Image::Frame).
  const Image::Frame& f = image->frames[static_cast<std::size_t>(frame)];
  fan.left = static_cast<float>(f.left);
  fan.tw = static_cast<float>(f.width);
  return true;
}

// Draws frame `frame` of `image` into the local rectangle (x0, y0)-(x1, y1)
// around the drawing origin.
void DrawFrame(const ImageRef& image, float x, float y, float x0, float y0, float x1, float y1,
               int frame) {
  Fan fan;
  if (!PrepareFrame(image, frame, fan)) return;
  glBegin(GL_TRIANGLE_FAN);
  for (int i = 0; i < fan.o.n; ++i) fan.Vertex(i, x, y, x0, y0, x1, y1);
  glEnd();
}

}  // namespace

namespace detail {

void Setup2DState(int w, int h) {
  g = DrawState{};
  g.vw = w;
  g.vh = h;
  glViewport(0, 0, w, h);
  glDisable(GL_SCISSOR_TEST);
  glMatrixMode(GL_PROJECTION);
  glLoadIdentity();
  glOrtho(0, w, h, 0, -1, 1);
  glMatrixMode(GL_TEXTURE);
  glLoadIdentity();
  glMatrixMode(GL_MODELVIEW);
  glLoadIdentity();
  for (GLenum cap : {GL_DEPTH_TEST, GL_LIGHTING, GL_FOG, GL_CULL_FACE, GL_ALPHA_TEST, GL_BLEND}) {
    glDisable(cap);
  }
  glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_MODULATE);
  glClearColor(0, 0, 0, 1);
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
}

void Apply2DState(bool textured, bool text) {
  // The engine's Text leaves lighting on in this state, so every draw call
  // switches the 3D capabilities off itself.
  for (GLenum cap : {GL_LIGHTING, GL_DEPTH_TEST, GL_FOG, GL_CULL_FACE}) glDisable(cap);
  int mode = g.blend;
  if (text && (mode == MASKBLEND || mode == SOLIDBLEND)) mode = MASKBLEND;
  glDisable(GL_ALPHA_TEST);
  glDisable(GL_BLEND);
  switch (mode) {
    case MASKBLEND:
      glEnable(GL_ALPHA_TEST);
      glAlphaFunc(GL_GEQUAL, 0.5f);
      break;
    case ALPHABLEND:
      glEnable(GL_BLEND);
      glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
      break;
    case LIGHTBLEND:
      glEnable(GL_BLEND);
      glBlendFunc(GL_SRC_ALPHA, GL_ONE);
      break;
    case SHADEBLEND:
      glEnable(GL_BLEND);
      glBlendFunc(GL_DST_COLOR, GL_ZERO);
      break;
    default:
      break;  // SOLIDBLEND: plain overwrite
  }
  if (glActiveTexture) glActiveTexture(GL_TEXTURE0);
  if (textured) {
    glEnable(GL_TEXTURE_2D);
    glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_MODULATE);
  } else {
    glDisable(GL_TEXTURE_2D);
  }
  glColor4f(g.r / 255.0f, g.g / 255.0f, g.b / 255.0f, g.alpha);
  SetScissor();
}

void Transform2D(float x, float y, float lx, float ly, float& ox, float& oy) {
  const float sx = lx * g.scale_x, sy = ly * g.scale_y;
  ox = x + sx * g.cos_r - sy * g.sin_r;
  oy = y + sx * g.sin_r + sy * g.cos_r;
}

}  // namespace detail

void SetColor(int r, int g_, int b) {
  g.r = std::clamp(r, 0, 255);
  g.g = std::clamp(g_, 0, 255);
  g.b = std::clamp(b, 0, 255);
}

void GetColor(int& r, int& g_, int& b) {
  r = g.r;
  g_ = g.g;
  b = g.b;
}

void SetAlpha(float alpha) {
  g.alpha = std::isnan(alpha) ? 0.0f : std::clamp(alpha, 0.0f, 1.0f);
}
float GetAlpha() {
  return g.alpha;
}
void SetBlend(int mode) {
  g.blend = (mode >= MASKBLEND && mode <= SHADEBLEND) ? mode : SOLIDBLEND;
}
int GetBlend() {
  return g.blend;
}

void SetRotation(float degrees) {
  g.rotation = degrees;
  const double rad = static_cast<double>(degrees) * std::numbers::pi / 180.0;
  g.cos_r = static_cast<float>(std::cos(rad));
  g.sin_r = static_cast<float>(std::sin(rad));
}

float GetRotation() {
  return g.rotation;
}

void SetScale(float x, float y) {
  g.scale_x = x;
  g.scale_y = y;
}

void GetScale(float& x, float& y) {
  x = g.scale_x;
  y = g.scale_y;
}

void SetClsColor(int r, int g_, int b) {
  g.cls_r = std::clamp(r, 0, 255);
  g.cls_g = std::clamp(g_, 0, 255);
  g.cls_b = std::clamp(b, 0, 255);
}

void SetViewport2D(int x, int y, int w, int h) {
  g.vx = x;
  g.vy = y;
  g.vw = w;
  g.vh = h;
}

void Cls() {
  if (!DisplayIsOpen()) return;
  SetScissor();
  glClearColor(g.cls_r / 255.0f, g.cls_g / 255.0f, g.cls_b / 255.0f, 1.0f);
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
}

void DrawImage(const ImageRef& image, float x, float y, int frame) {
  if (!image) return;
  const float w = static_cast<float>(image->width()), h = static_cast<float>(image->height());
  DrawFrame(image, x, y, -image->handle_x, -image->handle_y, w - image->handle_x,
            h - image->handle_y, frame);
}

void DrawImageRect(const ImageRef& image, float x, float y, float w, float h, int frame) {
  if (!image) return;
  // The handle scales with the rectangle, so it stays on the same image point.
  const float hx = image->handle_x * w / static_cast<float>(image->width());
  const float hy = image->handle_y * h / static_cast<float>(image->height());
  DrawFrame(image, x, y, -hx, -hy, w - hx, h - hy, frame);
}

void DrawImages(const ImageRef& image, const std::vector<ImageStamp>& stamps, int frame) {
  if (!image || stamps.empty()) return;
  Fan fan;
  if (PrepareFrame(image, frame, fan)) {
    const float x0 = -image->handle_x, y0 = -image->handle_y;
    const float x1 = static_cast<float>(image->width()) + x0;
    const float y1 = static_cast<float>(image->height()) + y0;
    // One call: each stamp's fan as the triangles a fan is made of, in order.
    glBegin(GL_TRIANGLES);
    for (const ImageStamp& s : stamps) {
      SetScale(s.scale, s.scale);
      SetAlpha(s.alpha);
      glColor4f(g.r / 255.0f, g.g / 255.0f, g.b / 255.0f, g.alpha);
      for (int i = 1; i + 1 < fan.o.n; ++i)
        for (int k : {0, i, i + 1}) fan.Vertex(k, s.x, s.y, x0, y0, x1, y1);
    }
    glEnd();
  }
  // The state the stamps drawn one by one would leave.
  SetScale(stamps.back().scale, stamps.back().scale);
  SetAlpha(stamps.back().alpha);
}

void DrawRect(float x, float y, float w, float h) {
  if (!DisplayIsOpen()) return;
  detail::Apply2DState(false, false);
  const float corners[4][2] = {{0, 0}, {w, 0}, {w, h}, {0, h}};
  Quad(x, y, corners);
}

void DrawLine(float x0, float y0, float x1, float y1) {
  if (!DisplayIsOpen()) return;
  detail::Apply2DState(false, false);
  float ax, ay, bx, by;
  detail::Transform2D(x0, y0, 0.5f, 0.5f, ax, ay);  // through the pixel centres
  detail::Transform2D(x0, y0, x1 - x0 + 0.5f, y1 - y0 + 0.5f, bx, by);
  glBegin(GL_LINES);
  glVertex2f(ax, ay);
  glVertex2f(bx, by);
  glEnd();
}

PixmapRef GrabPixmap(int x, int y, int w, int h) {
  if (!DisplayIsOpen() || w <= 0 || h <= 0 || w > 16384 || h > 16384) return nullptr;
  PixmapRef out = Pixmap::Create(w, h, PF_RGBA8888, 4);
  if (!out) return nullptr;
  // Only the part inside the display is read; the rest stays zero.
  const int dw = DisplayWidth(), dh = DisplayHeight();
  const int x0 = std::max(x, 0), y0 = std::max(y, 0);
  const int x1 = std::min(x + w, dw), y1 = std::min(y + h, dh);
  if (x1 <= x0 || y1 <= y0) return out;
  const int cw = x1 - x0, ch = y1 - y0;
  std::vector<std::uint8_t> rows(static_cast<std::size_t>(cw) * ch * 4);
  // The read buffer is saved by hand rather than on the attribute stack,
  // where the engine keeps its 2D state during 3D: the stack may be full, and
  // Mesa allocates a 2.6 MB record for each level the first time it is used.
  GLint read_buffer = GL_BACK;
  glGetIntegerv(GL_READ_BUFFER, &read_buffer);
  glPushClientAttrib(GL_CLIENT_PIXEL_STORE_BIT);
  glPixelStorei(GL_PACK_ALIGNMENT, 4);
  glPixelStorei(GL_PACK_ROW_LENGTH, 0);
  glPixelStorei(GL_PACK_SKIP_ROWS, 0);
  glPixelStorei(GL_PACK_SKIP_PIXELS, 0);
  glReadBuffer(GL_BACK);
  glReadPixels(x0, dh - y1, cw, ch, GL_RGBA, GL_UNSIGNED_BYTE, rows.data());
  glPopClientAttrib();
  glReadBuffer(static_cast<GLenum>(read_buffer));
  // GL rows run bottom-up; the display's pixels are opaque whatever alpha the buffer holds.
  for (int row = 0; row < ch; ++row) {
    const std::uint8_t* src = rows.data() + static_cast<std::size_t>(ch - 1 - row) * cw * 4;
    std::uint8_t* dst = out->PixelPtr(x0 - x, y0 - y + row);
    std::memcpy(dst, src, static_cast<std::size_t>(cw) * 4);
    for (int i = 0; i < cw; ++i) dst[i * 4 + 3] = 255;
  }
  return out;
}

}  // namespace platform
