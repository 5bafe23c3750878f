// A faster walk of a mesh's triangle tree for ray picks (radius 0), with the
// same result as the collision core's SweepSphereTree: the same hit time,
// normal, surface and triangle, bit for bit, including which of several
// triangles met at exactly the same time is kept (the one the core's
// left-before-right walk meets last).
//
// How it stays exact while doing less work:
//  - It walks the tree's ray layout (core/ray_tree.h: the same triangles,
//    corners bit for bit, grouped four boxes to a node). Boxes are visited
//    nearest first along the ray, and one is skipped when the ray (in the
//    mesh's space, with a margin for rounding) cannot enter it before the
//    hit's current time, or when it lies outside the core's culling box:
//    such a box holds nothing the core would accept.
//  - Each triangle first gets a cheap test in the mesh's space: which side of
//    each edge the ray's line passes, with a tolerance for rounding. Only a
//    triangle the line passes through (or nearly) gets the core's own
//    culling against the ray's box and its exact SweepSphereTriangle, on the
//    corners mapped into collision space just as the core maps them.
//  - Among accepted triangles the earliest time wins and, on equal times,
//    the one later in the triangle tree's leaf order (the core's walk order).
#pragma once

#include "engine/collision/core/sweep.h"

namespace corvane {

// As col::SweepSphereTree(tree, ray, 0, transform, hit). The first call for a
// tree builds its ray layout (about 1 ms per 1,000 triangles, 70 bytes per
// triangle, freed with the tree). No allocation per ray.
bool PickRayTree(const col::TTriTree& tree, const col::TColLine& ray,
                 const col::TColTransform& transform, col::TColHit& hit);

}  // namespace corvane
