// Helpers for the collision tests: meshes built from quads facing a chosen
// way, and a fixture that empties the world (entities and rules) after each
// test. Nothing here touches GL.
#pragma once

#include <gtest/gtest.h>

#include "engine/corvane.h"
#include "engine/global.h"

namespace corvane::testing_col {

struct V3 {
  float x, y, z;
};

// Adds the quad p, p+u, p+u+v, p+v as two triangles whose front face points
// along u x v (left-handed application space).
inline void AddQuad(TSurface* s, V3 p, V3 u, V3 v) {
  const int a = s->AddVertex(p.x, p.y, p.z);
  const int b = s->AddVertex(p.x + u.x, p.y + u.y, p.z + u.z);
  const int c = s->AddVertex(p.x + u.x + v.x, p.y + u.y + v.y, p.z + u.z + v.z);
  const int d = s->AddVertex(p.x + v.x, p.y + v.y, p.z + v.z);
  s->AddTriangle(a, b, c);
  s->AddTriangle(a, c, d);
}

// A square floor at height y facing up, from -half to half in x and z.
inline TMesh* Floor(float half, float y = 0) {
  TMesh* m = CreateMesh(nullptr);
  AddQuad(m->CreateSurface(nullptr), {-half, y, -half}, {0, 0, 2 * half}, {2 * half, 0, 0});
  return m;
}

// A wall in the plane z = z0 facing -z, x from -half to half, y from 0 to h.
inline TMesh* WallFacingMinusZ(float z0, float half, float h) {
  TMesh* m = CreateMesh(nullptr);
  AddQuad(m->CreateSurface(nullptr), {-half, 0, z0}, {0, h, 0}, {2 * half, 0, 0});
  return m;
}

class CollisionWorld : public ::testing::Test {
 protected:
  void TearDown() override { TGlobal::ClearWorld(1, 0, 0); }
};

}  // namespace corvane::testing_col
