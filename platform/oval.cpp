// Ovals of the 2D layer: the outline DrawOval draws as a triangle fan, and the
// same oval filled into a pixel map on the CPU. A picture built from many
// overlapping ovals (the show's blob gradients: a thousand discs, each almost
// hiding the one before) costs the rasteriser every overdrawn pixel; filling
// spans in memory gives the same pixels at a small part of that cost.
#include <GL/glew.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <numbers>
#include <vector>

#include "platform/display.h"
#include "platform/draw2d.h"
#include "platform/draw2d_internal.h"

namespace platform {

namespace detail {

std::vector<Point2D> OvalOutline(float x, float y, float w, float h) {
  const float rx = w / 2, ry = h / 2;
  const float perimeter = static_cast<float>(std::numbers::pi) * (std::fabs(rx) + std::fabs(ry));
  const int segments = std::clamp(static_cast<int>(perimeter / 2), 16, 360);
  std::vector<Point2D> rim(static_cast<std::size_t>(segments) + 1);
  for (int i = 0; i <= segments; ++i) {
    const double a = 2.0 * std::numbers::pi * i / segments;
    Point2D& p = rim[static_cast<std::size_t>(i)];
    Transform2D(x, y, rx + rx * static_cast<float>(std::cos(a)),
                ry + ry * static_cast<float>(std::sin(a)), p.x, p.y);
  }
  return rim;
}

}  // namespace detail

void DrawOval(float x, float y, float w, float h) {
  if (!DisplayIsOpen()) return;
  detail::Apply2DState(false, false);
  float ox, oy;
  detail::Transform2D(x, y, w / 2, h / 2, ox, oy);
  glBegin(GL_TRIANGLE_FAN);
  glVertex2f(ox, oy);
  for (const detail::Point2D& p : detail::OvalOutline(x, y, w, h)) glVertex2f(p.x, p.y);
  glEnd();
}

void FillOval(Pixmap& map, float x, float y, float w, float h, std::uint32_t argb) {
  if (map.format() != PF_RGBA8888) return;
  // Corners snapped to 1/256 pixel, as the rasteriser places them.
  std::vector<detail::Point2D> rim = detail::OvalOutline(x, y, w, h);
  for (detail::Point2D& p : rim) {
    p.x = std::round(p.x * 256.0f) / 256.0f;
    p.y = std::round(p.y * 256.0f) / 256.0f;
  }
  float top = rim[0].y, bottom = rim[0].y;
  for (const detail::Point2D& p : rim) top = std::min(top, p.y), bottom = std::max(bottom, p.y);
  // Rows whose pixel centre (row + 0.5) lies within the outline's height.
  const int y0 = std::max(static_cast<int>(std::ceil(top - 0.5f)), 0);
  const int y1 = std::min(static_cast<int>(std::ceil(bottom - 0.5f)), map.height());
  const std::uint8_t px[4] = {static_cast<std::uint8_t>(argb >> 16),
                              static_cast<std::uint8_t>(argb >> 8), static_cast<std::uint8_t>(argb),
                              static_cast<std::uint8_t>(argb >> 24)};
  if (y1 <= y0) return;
  // The outline is convex: its edges cross each row's centre line twice. An
  // edge counts from its upper end and not its lower one, so a corner on the
  // line is met once; a pixel is covered from its centre on the left
  // crossing up to, not including, the right one.
  std::vector<double> left(static_cast<std::size_t>(y1 - y0), HUGE_VAL);
  std::vector<double> right(static_cast<std::size_t>(y1 - y0), -HUGE_VAL);
  for (std::size_t i = 0; i + 1 < rim.size(); ++i) {
    const detail::Point2D a = rim[i], b = rim[i + 1];
    if (a.y == b.y) continue;
    const float ya = std::min(a.y, b.y), yb = std::max(a.y, b.y);
    const int first = std::max(static_cast<int>(std::ceil(ya - 0.5f)), y0);
    const int last = std::min(static_cast<int>(std::ceil(yb - 0.5f)), y1);
    for (int row = first; row < last; ++row) {
      const double yc = row + 0.5;
      if (yc < ya || yc >= yb) continue;
      const double xc = a.x + (yc - a.y) * (static_cast<double>(b.x) - a.x) / (b.y - a.y);
      double& l = left[static_cast<std::size_t>(row - y0)];
      double& r = right[static_cast<std::size_t>(row - y0)];
      l = std::min(l, xc);
      r = std::max(r, xc);
    }
  }
  for (int row = y0; row < y1; ++row) {
    const double l = left[static_cast<std::size_t>(row - y0)];
    const double r = right[static_cast<std::size_t>(row - y0)];
    if (!(l < r)) continue;
    const int x0 = std::max(static_cast<int>(std::ceil(l - 0.5)), 0);
    const int x1 = std::min(static_cast<int>(std::ceil(r - 0.5)), map.width());
    std::uint8_t* d = map.PixelPtr(0, row);
    for (int col = x0; col < x1; ++col) std::memcpy(d + col * 4, px, 4);
  }
}

}  // namespace platform
