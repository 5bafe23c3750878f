// The motion of one entity through a collision update: the ellipsoid made a
// sphere by scaling y, the stop and slide responses (with the crease between
// two remembered contact planes), the final position, and the result
// registers.
#include "engine/collision/core/col_move.h"

#include <cmath>

namespace corvane::col {

namespace {

// Margin (collision units) between a contact and the plane the sphere slides on.
constexpr float kSlideGap = 0.001f;
// Slides shorter than this end the motion.
constexpr float kMinSlide = 0.000001f;
// Contact planes with normals this close to parallel wedge the sphere.
constexpr float kParallel = 0.999999f;
// The tenth response of one motion gives up.
constexpr int kMaxResponses = 10;

struct Registers {
  float final_x = 0, final_y = 0, final_z = 0;
  float hit_x = 0, hit_y = 0, hit_z = 0;
  float hit_nx = 0, hit_ny = 0, hit_nz = 0;
  float hit_time = 0;
  int hit_surface = 0, hit_triangle = 0;
} g_reg;

void StoreHit(const TColHit& hit) {
  g_reg.hit_nx = hit.n.x;
  g_reg.hit_ny = hit.n.y;
  g_reg.hit_nz = hit.n.z;
  g_reg.hit_time = hit.time;
  g_reg.hit_surface = hit.surface;
  g_reg.hit_triangle = hit.triangle;
}

}  // namespace

TColMove CreateColMove(TColVector new_pos, TColVector old_pos, TColVector radii) {
  TColMove m;
  m.target = new_pos;
  m.current = old_pos;
  m.start = old_pos;
  m.radii = radii;
  m.radius = radii.x;
  if (radii.x != radii.y && radii.x > 0 && radii.y > 0) {
    m.y_scale = radii.x / radii.y;
    m.y_unscale = 1 / m.y_scale;
    m.y_tform.m.j = {0, m.y_scale, 0};
    m.current.y *= m.y_scale;
    m.target.y *= m.y_scale;
  }
  m.sweep = {m.current, m.target - m.current};
  m.first_dir = m.sweep.d;
  m.travel = Length(m.sweep.d);
  m.travel_xz = std::sqrt(m.sweep.d.x * m.sweep.d.x + m.sweep.d.z * m.sweep.d.z);
  return m;
}

void SetColMoveDest(TColMove& move, float radius, float min_x, float min_y, float min_z,
                    float max_x, float max_y, float max_z) {
  move.dst_radius = radius;
  move.dst_box.min = {min_x, min_y, min_z};
  move.dst_box.max = {max_x, max_y, max_z};
}

bool CollideMove(TColMove& move, TColHit& hit, const TColTransform& transform, const TTriTree* tree,
                 int method) {
  const TColTransform t = move.y_scale != 1 ? Compose(move.y_tform, transform) : transform;
  const bool r =
      SweepByMethod(move.sweep, move.radius, t, tree, method, hit, move.dst_radius, move.dst_box);
  if (r) StoreHit(hit);
  return r;
}

TColVector ContactPoint(const TColMove& m, const TColHit& hit) {
  const TColVector p = m.sweep.o + m.sweep.d * hit.time - hit.n * m.radius;
  return {p.x, p.y * m.y_unscale, p.z};
}

bool RespondMove(TColMove& m, const TColHit& hit, int response) {
  const TColVector n = hit.n;
  const TColVector centre = m.sweep.o + m.sweep.d * hit.time;  // sphere centre at contact
  const TColVector p = ContactPoint(m, hit);
  g_reg.hit_x = p.x;
  g_reg.hit_y = p.y;
  g_reg.hit_z = p.z;

  if (++m.hit_count == kMaxResponses) return false;

  // The plane through the centre at contact, moved a little off the surface.
  const float d = -Dot(n, centre) - kSlideGap;
  const float t_plane = -(Dot(n, m.sweep.o) + d) / Dot(n, m.sweep.d);
  if (t_plane > 0) {
    m.current = m.sweep.o + m.sweep.d * t_plane;
    m.travel *= 1 - t_plane;
    m.travel_xz *= 1 - t_plane;
  }
  if (response == kColStop) {
    m.target = m.current;
    return false;
  }

  const TColVector nv = m.target - n * (Dot(n, m.target) + d);  // target pushed onto the plane
  const TColPlane& p0 = m.planes[0];
  const TColPlane& p1 = m.planes[1];
  if (m.plane_count == 0) {
    m.target = nv;
  } else if (m.plane_count == 1) {
    if (Dot(p0.n, nv) + p0.d >= 0) {
      m.target = nv;
      m.plane_count = 0;
    } else if (std::fabs(Dot(p0.n, n)) >= kParallel) {
      m.hit_count = kMaxResponses;  // wedged between parallel planes
      return false;
    } else {
      // Slide along the crease of both planes: project the target onto it.
      const TColVector u = Normalise(Cross(n, p0.n));
      const TColVector q0 = n * -d;
      const TColVector q = q0 - n * (Dot(n, q0) + d);  // point of the new plane nearest the origin
      const TColVector w = Cross(n, u);
      const float s = -(Dot(p0.n, q) + p0.d) / Dot(p0.n, w);
      const TColVector c = q + w * s;  // a point on both planes
      m.target = c + u * (Dot(u, m.target - c) / Dot(u, u));
    }
  } else {
    if (Dot(p0.n, nv) + p0.d < 0 || Dot(p1.n, nv) + p1.d < 0) {
      m.target = m.current;
      return false;
    }
    m.target = nv;
    m.plane_count = 0;
  }

  TColVector v = m.target - m.current;
  if (Dot(v, m.first_dir) <= 0) {  // the slide would go backward
    m.target = m.current;
    return false;
  }
  if (response == kColSlide || response == kColSlideXZ) {
    const float len = response == kColSlide ? Length(v) : std::sqrt(v.x * v.x + v.z * v.z);
    const float allowed = response == kColSlide ? m.travel : m.travel_xz;
    if (len <= kMinSlide) {
      m.target = m.current;
      return false;
    }
    if (allowed < len) v = v * (allowed / len);
  }
  m.sweep = {m.current, v};
  m.target = m.current + v;
  m.planes[m.plane_count] = {n, d};
  ++m.plane_count;
  return true;
}

bool FinishMove(const TColMove& m) {
  if (m.hit_count == 0) return false;
  if (m.hit_count >= kMaxResponses) {
    g_reg.final_x = m.start.x;
    g_reg.final_y = m.start.y;
    g_reg.final_z = m.start.z;
  } else {
    g_reg.final_x = m.target.x;
    g_reg.final_y = m.target.y * m.y_unscale;
    g_reg.final_z = m.target.z;
  }
  return true;
}

bool PickTest(const TColLine& line, float radius, TColHit& hit, const TColTransform& transform,
              const TTriTree* tree, int mode, float dst_radius, const TColBox& dst_box) {
  if (!SweepByMethod(line, radius, transform, tree, mode, hit, dst_radius, dst_box)) return false;
  StoreHit(hit);
  const TColVector p = line.o + line.d * hit.time - hit.n * radius;
  g_reg.hit_x = p.x;
  g_reg.hit_y = p.y;
  g_reg.hit_z = p.z;
  return true;
}

float ColFinalX() {
  return g_reg.final_x;
}
float ColFinalY() {
  return g_reg.final_y;
}
float ColFinalZ() {
  return g_reg.final_z;
}
float ColHitX() {
  return g_reg.hit_x;
}
float ColHitY() {
  return g_reg.hit_y;
}
float ColHitZ() {
  return g_reg.hit_z;
}
float ColHitNX() {
  return g_reg.hit_nx;
}
float ColHitNY() {
  return g_reg.hit_ny;
}
float ColHitNZ() {
  return g_reg.hit_nz;
}
float ColHitTime() {
  return g_reg.hit_time;
}
int ColHitSurface() {
  return g_reg.hit_surface;
}
int ColHitTriangle() {
  return g_reg.hit_triangle;
}

}  // namespace corvane::col
