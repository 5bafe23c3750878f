// Ellipsoid, lathe and box builders.
#include "shapes.h"

#include <cmath>

namespace assetgen {

namespace {
constexpr float kPi = 3.14159265358979f;
}

// The reference axis is z unless dir is nearly parallel to it (|y.z| of 0.9 or more), in which
// case x is used, so the cross product never nearly vanishes. dir must be nonzero to be
// normalised.
Frame FrameAlong(Vec3 dir) {
  Frame f;
  f.y = Normalize(dir);
  Vec3 ref = std::fabs(f.y.z) < 0.9f ? Vec3{0, 0, 1} : Vec3{1, 0, 0};
  f.x = Normalize(Cross(f.y, ref));
  // x and y are unit and perpendicular, so z = x × y is unit as well and the frame is orthonormal.
  f.z = Cross(f.x, f.y);
  return f;
}

// Builds the same frame that FrameAlong gives for rest, then applies the rotation carrying rest
// onto dir. When the two are parallel or opposite, so that |rest × dir| is below 1e-6, the
// unturned frame comes back.
Frame FrameTurned(Vec3 rest, Vec3 dir) {
  rest = Normalize(rest);
  dir = Normalize(dir);
  Frame f0;
  f0.y = rest;
  f0.x = Normalize(Cross(rest, std::fabs(rest.z) < 0.9f ? Vec3{0, 0, 1} : Vec3{1, 0, 0}));
  f0.z = Cross(f0.x, f0.y);
  Vec3 axis = Cross(rest, dir);
  // Both vectors are unit, so s is the sine and c the cosine of the angle between them.
  float s = std::sqrt(Dot(axis, axis)), c = Dot(rest, dir);
  if (s < 1e-6f) return f0;
  axis = axis * (1.0f / s);
  auto turn = [&](Vec3 v) {  // Rodrigues' rotation
    return v * c + Cross(axis, v) * s + axis * (Dot(axis, v) * (1 - c));
  };
  return {turn(f0.x), turn(f0.y), turn(f0.z)};
}

// A triangle whose normal points against outward() at its centroid is flipped by swapping its
// second and third indices. Indices left over past the last multiple of 3 are ignored.
void OrientOutward(MeshObject& m, const std::function<Vec3(Vec3)>& outward) {
  for (size_t t = 0; t + 2 < m.tris.size(); t += 3) {
    Vec3 a = m.verts[m.tris[t]].p, b = m.verts[m.tris[t + 1]].p, c = m.verts[m.tris[t + 2]].p;
    Vec3 n = Cross(b - a, c - a);
    Vec3 centroid = (a + b + c) * (1.0f / 3.0f);
    if (Dot(n, outward(centroid)) < 0) std::swap(m.tris[t + 1], m.tris[t + 2]);
  }
}

// The vertices are the top pole, then rings-1 rings of slices vertices each, then the bottom pole.
// rings = 4 and slices = 6 give 20 vertices, with 12 cap triangles plus 24 band triangles. rings
// must be at least 2 for the caps to reference a real ring.
MeshObject Ellipsoid(Vec3 centre, Vec3 radii, const Frame& f, int rings, int slices,
                     const UvFn& uv) {
  MeshObject m;
  auto place = [&](float lx, float ly, float lz) {
    return centre + f.x * (lx * radii.x) + f.y * (ly * radii.y) + f.z * (lz * radii.z);
  };
  auto add = [&](Vec3 p) {
    auto [u, v] = uv(p);
    return m.AddVertex(p, u, v);
  };
  int top = add(place(0, 1, 0));
  for (int r = 1; r < rings; ++r) {
    float phi = kPi * r / rings;
    for (int s = 0; s < slices; ++s) {
      float th = 2 * kPi * s / slices;
      add(place(std::sin(phi) * std::sin(th), std::cos(phi), std::sin(phi) * std::cos(th)));
    }
  }
  int bottom = add(place(0, -1, 0));
  // Rings are numbered from 1 because vertex 0 is the top pole. s % slices closes each ring
  // without a seam, so s = slices maps back to column 0.
  auto idx = [&](int r, int s) { return 1 + (r - 1) * slices + (s % slices); };
  for (int s = 0; s < slices; ++s) {
    m.AddTri(top, idx(1, s), idx(1, s + 1));
    m.AddTri(bottom, idx(rings - 1, s + 1), idx(rings - 1, s));
  }
  for (int r = 1; r + 1 < rings; ++r)
    for (int s = 0; s < slices; ++s) {
      m.AddTri(idx(r, s), idx(r + 1, s), idx(r + 1, s + 1));
      m.AddTri(idx(r, s), idx(r + 1, s + 1), idx(r, s + 1));
    }
  // Winding follows the local handedness of the frame and radii; settle it by
  // the outward direction from the centre.
  OrientOutward(m, [&](Vec3 c) { return c - centre; });
  return m;
}

// Each (radius, height) pair is swept around y with segments+1 columns, so the seam's vertices are
// duplicated with u = 0 and u = 1. v is arc length along the profile: (0,0), (1,0), (1,2) give v =
// 0, 1/3 and 1. A zero-length profile divides by 1 instead.
MeshObject Lathe(const std::vector<std::pair<float, float>>& profile, int segments) {
  MeshObject m;
  std::vector<float> along(profile.size(), 0);
  for (size_t i = 1; i < profile.size(); ++i)
    along[i] = along[i - 1] + std::hypot(profile[i].first - profile[i - 1].first,
                                         profile[i].second - profile[i - 1].second);
  const float total = along.back() > 0 ? along.back() : 1;
  for (size_t i = 0; i < profile.size(); ++i)
    for (int s = 0; s <= segments; ++s) {
      float th = 2 * kPi * s / segments;
      auto [r, y] = profile[i];
      m.AddVertex({r * std::sin(th), y, r * std::cos(th)}, static_cast<float>(s) / segments,
                  along[i] / total);
    }
  const int row = segments + 1;
  for (size_t i = 0; i + 1 < profile.size(); ++i) {
    auto [r0, y0] = profile[i];
    auto [r1, y1] = profile[i + 1];
    if (r0 == r1 && y0 == y1) continue;      // a hard edge: rings duplicated, no faces between
    // For a step straight up at a fixed radius (r0 = r1, y1 > y0), nr is positive and ny is 0, so
    // the normal points away from the axis.
    const float nr = y1 - y0, ny = r0 - r1;  // the profile's outward normal
    for (int s = 0; s < segments; ++s) {
      int a = static_cast<int>(i) * row + s, b = a + 1, c = a + row, d = c + 1;
      size_t base = m.tris.size();
      if (r0 > 0) m.AddTri(a, c, b);  // degenerate at the axis otherwise
      if (r1 > 0) m.AddTri(b, c, d);
      // Only the triangles just added are checked. Each is flipped if its normal disagrees with
      // the profile normal turned to its own angle.
      for (size_t t = base; t < m.tris.size(); t += 3) {
        Vec3 p0 = m.verts[m.tris[t]].p, p1 = m.verts[m.tris[t + 1]].p,
             p2 = m.verts[m.tris[t + 2]].p;
        Vec3 cen = (p0 + p1 + p2) * (1.0f / 3.0f);
        Vec3 radial = Normalize({cen.x, 0, cen.z});
        Vec3 want = radial * nr + Vec3{0, ny, 0};
        if (Dot(Cross(p1 - p0, p2 - p0), want) < 0) std::swap(m.tris[t + 1], m.tris[t + 2]);
      }
    }
  }
  return m;
}

// Each face has its own four vertices, giving 24 vertices and 12 triangles, so faces share no uvs.
// Only face 0, the local +z face, maps the whole picture, with v scaled by vtop: corner (1, 1)
// gets u = 1 and v = vtop. Every other vertex uses the single point (0.02, 0.02).
MeshObject Box(Vec3 c, Vec3 h, const Frame& f, float vtop) {
  MeshObject m;
  auto P = [&](float sx, float sy, float sz) {
    return c + f.x * (sx * h.x) + f.y * (sy * h.y) + f.z * (sz * h.z);
  };
  const Vec3 normals[6] = {{0, 0, 1}, {0, 0, -1}, {1, 0, 0}, {-1, 0, 0}, {0, 1, 0}, {0, -1, 0}};
  for (int k = 0; k < 6; ++k) {
    Vec3 n = normals[k];
    // Two in-plane local axes for this face.
    Vec3 ua = std::fabs(n.y) > 0.5f ? Vec3{1, 0, 0}
                                    : (std::fabs(n.x) > 0.5f ? Vec3{0, 0, 1} : Vec3{1, 0, 0});
    Vec3 va = Cross(n, ua);
    int base = static_cast<int>(m.verts.size());
    const float corners[4][2] = {{-1, -1}, {1, -1}, {1, 1}, {-1, 1}};
    for (auto& cr : corners) {
      Vec3 l = n + ua * cr[0] + va * cr[1];
      float u = 0.02f, v = 0.02f;
      if (k == 0) {  // the front face: the whole picture, upright
        u = (l.x + 1) * 0.5f;
        v = (l.y + 1) * 0.5f * vtop;
      }
      m.AddVertex(P(l.x, l.y, l.z), u, v);
    }
    m.AddTri(base, base + 1, base + 2);
    m.AddTri(base, base + 2, base + 3);
  }
  // As with the ellipsoid, winding is settled afterwards by the direction from the centre.
  OrientOutward(m, [&](Vec3 p) { return p - c; });
  return m;
}

}  // namespace assetgen
