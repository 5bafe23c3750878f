// Geometry builders shared by the models: ellipsoids, surfaces of revolution
// and boxes, each producing one closed piece wound outward (see mesh3ds.h).
#pragma once

#include <functional>
#include <utility>
#include <vector>

#include "mesh3ds.h"

namespace assetgen {

// Orientation of a part: its local x, y, z axes in file space.
struct Frame {
  Vec3 x{1, 0, 0}, y{0, 1, 0}, z{0, 0, 1};
};
// A frame whose y axis points along dir.
Frame FrameAlong(Vec3 dir);
// The frame {x, rest, x cross rest} turned by the shortest rotation that takes
// rest onto dir: poses built this way keep their vertices untwisted, so a
// linear morph between two of them does not pinch.
Frame FrameTurned(Vec3 rest, Vec3 dir);

using UvFn = std::function<std::pair<float, float>(Vec3 p)>;

// Ellipsoid with rings x slices (shared vertices, single poles, no seam), so
// that smoothed normals are continuous everywhere.
MeshObject Ellipsoid(Vec3 centre, Vec3 radii, const Frame& f, int rings, int slices,
                     const UvFn& uv);

// Surface of revolution around y from a profile of (radius, height) points,
// listed counter-clockwise around the solid's cross-section (up the outside,
// inward over the top). A repeated point makes a hard edge. u runs around,
// v along the profile length.
MeshObject Lathe(const std::vector<std::pair<float, float>>& profile, int segments);

// Box centred at c with half sizes h in frame f; the +z face gets the whole
// 0..1 texture (v from 0 at the bottom to vtop at the top), the others a corner.
MeshObject Box(Vec3 c, Vec3 h, const Frame& f, float vtop);

// Flips winding where a triangle's normal disagrees with the outward hint.
void OrientOutward(MeshObject& m, const std::function<Vec3(Vec3 centroid)>& outward);

}  // namespace assetgen
