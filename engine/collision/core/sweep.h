// Swept-sphere tests: where along a sweep o + d*t (t = 0 start, t = 1 end)
// does a sphere of radius r first touch a sphere, an oriented box or the
// triangles of a mesh's tree? Collisions and picks both come here.
//
// Use from picking: a pick is SweepByMethod with the pick line as the sweep
// (o = start, d = end - start), radius 0 for a ray, a fresh TColHit (time 1,
// so only contacts on the segment count) reused across every pickable entity
// in turn, the entity's EntityColTransform, its tree when it is a mesh
// (after TreeCheck) and its pick mode as the method. The hit then holds the
// earliest contact over all of them; on equal times the one tested last wins.
// Triangles are met through their front face only; a sweep that starts inside
// a sphere or box, or behind a face, does not meet it from inside.
//
// Contacts slightly behind the start are accepted when the start lies no more
// than 0.001 behind the contact plane, so a sphere resting on a surface still
// collides with it. Tests never put a NaN into a hit: degenerate triangles and
// box faces (zero area) are skipped.
#pragma once

#include "engine/collision/core/col_math.h"
#include "engine/collision/core/tri_tree.h"

namespace corvane::col {

// Destination shapes, shared by collision methods and pick modes.
enum ColMethod { kColSphere = 1, kColTriangles = 2, kColBox = 3 };

struct TColHit {
  float time = 1;    // sweep parameter of the earliest accepted contact
  TColVector n;      // unit contact normal, from the destination toward the sphere
  int surface = 0;   // surface number of the triangle met; 0 for sphere and box contacts
  int triangle = 0;  // triangle number within that surface; 0 for sphere and box contacts
};

// The single place where a hit changes: takes (t, n) when t is not later than
// the hit's time, the sweep moves against n and its start is at most 0.001
// behind the contact plane.
bool AcceptHit(TColHit& hit, const TColLine& sweep, float t, TColVector n);

bool SweepSphereSphere(TColHit& hit, const TColLine& sweep, float r, TColVector centre,
                       float dst_r);
// Corners in collision space; front face (P1 - P0) x (P2 - P0).
bool SweepSphereTriangle(TColHit& hit, const TColLine& sweep, float r, TColVector p0, TColVector p1,
                         TColVector p2);
// Segment a-b as a cylinder of radius r capped at a; s is the inward side-plane
// normal of its face, n the face normal.
bool SweepSphereEdge(TColHit& hit, const TColLine& sweep, float r, TColVector a, TColVector b,
                     TColVector s, TColVector n);
// Sweep and box in the box's own frame.
bool SweepSphereBox(TColHit& hit, const TColLine& sweep, float r, const TColBox& box);
// The tree placed by `transform` (mesh space to collision space). Sets the
// hit's surface and triangle when a triangle is accepted.
bool SweepSphereTree(const TTriTree& tree, const TColLine& sweep, float r,
                     const TColTransform& transform, TColHit& hit);

// Chooses the test by method: a sphere of radius dst_radius at transform.v; the
// tree (null: no contact); or dst_box in the destination's frame, turned and
// placed by the transform but not scaled. Other methods never touch.
bool SweepByMethod(const TColLine& sweep, float r, const TColTransform& transform,
                   const TTriTree* tree, int method, TColHit& hit, float dst_radius,
                   const TColBox& dst_box);

}  // namespace corvane::col
