// The four mesh primitives: cube, UV sphere, cylinder and cone, spanning -1..1
// on every axis. Built through the surface accessors in the caller's
// left-handed convention with fixed vertex and triangle layouts (other code and
// saved scenes rely on vertex numbering). Angles in degrees; longitude starts
// at 90, the point (0, y, 1) in front, and texture u runs from 1 down to 0
// around the object.
#include <optional>

#include "engine/degrees.h"
#include "engine/geometry/mesh.h"

namespace corvane {

namespace {

// Adds a vertex with the same (u, v) in both texture sets.
int AddVertex2(TSurface* s, float x, float y, float z, float u, float v) {
  const int i = s->AddVertex(x, y, z, u, v);
  s->VertexTexCoords(i, u, v, 0.0f, 1);
  return i;
}

// Cylinder and cone rim point at angle a (degrees) and height y.
struct Rim {
  float x, y, z;
};
Rim RimPoint(float a, float y) {
  return {-CosDeg(a), y, SinDeg(a)};
}

// A rim point with planar texture coordinates (both sets), for caps and bases.
int AddPlanar(TSurface* s, const Rim& p) {
  return AddVertex2(s, p.x, p.y, p.z, p.x / 2.0f + 0.5f, p.z / 2.0f + 0.5f);
}

// The common start of cylinders and cones (3..100 segments, else nothing is
// made): the mesh, its body surface and the per-segment angle (degrees) and u step.
struct Round {
  TMesh* mesh;
  TSurface* body;
  int n;
  float step, du;
};
std::optional<Round> StartRound(int segments, TEntity* parent) {
  if (segments < 3 || segments > 100) return std::nullopt;
  TMesh* mesh = TMesh::CreateMesh(parent);
  return Round{mesh, mesh->CreateSurface(nullptr), segments, 360.0f / static_cast<float>(segments),
               1.0f / static_cast<float>(segments)};
}

// Sphere point at longitude a and polar angle t (degrees).
Rim SpherePoint(float a, float t) {
  const float st = SinDeg(t);
  return {-CosDeg(a) * st, CosDeg(t), SinDeg(a) * st};
}

}  // namespace

TMesh* TMesh::CreateCube(TEntity* parent) {
  struct V {
    float x, y, z, nx, ny, nz, u, v;
  };
  static constexpr V kVerts[24] = {
      {-1, -1, -1, 0, 0, -1, 0, 1}, {-1, 1, -1, 0, 0, -1, 0, 0}, {1, 1, -1, 0, 0, -1, 1, 0},
      {1, -1, -1, 0, 0, -1, 1, 1},  {-1, -1, 1, 0, 0, 1, 1, 1},  {-1, 1, 1, 0, 0, 1, 1, 0},
      {1, 1, 1, 0, 0, 1, 0, 0},     {1, -1, 1, 0, 0, 1, 0, 1},   {-1, -1, 1, 0, -1, 0, 0, 1},
      {-1, 1, 1, 0, 1, 0, 0, 0},    {1, 1, 1, 0, 1, 0, 1, 0},    {1, -1, 1, 0, -1, 0, 1, 1},
      {-1, -1, -1, 0, -1, 0, 0, 0}, {-1, 1, -1, 0, 1, 0, 0, 1},  {1, 1, -1, 0, 1, 0, 1, 1},
      {1, -1, -1, 0, -1, 0, 1, 0},  {-1, -1, 1, -1, 0, 0, 0, 1}, {-1, 1, 1, -1, 0, 0, 0, 0},
      {1, 1, 1, 1, 0, 0, 1, 0},     {1, -1, 1, 1, 0, 0, 1, 1},   {-1, -1, -1, -1, 0, 0, 1, 1},
      {-1, 1, -1, -1, 0, 0, 1, 0},  {1, 1, -1, 1, 0, 0, 0, 0},   {1, -1, -1, 1, 0, 0, 0, 1},
  };
  static constexpr int kTris[12][3] = {{0, 1, 2},    {0, 2, 3},    {6, 5, 4},    {7, 6, 4},
                                       {14, 13, 9},  {10, 14, 9},  {8, 12, 15},  {8, 15, 11},
                                       {22, 18, 19}, {23, 22, 19}, {16, 17, 21}, {16, 21, 20}};
  TMesh* mesh = CreateMesh(parent);
  TSurface* s = mesh->CreateSurface(nullptr);
  for (const V& v : kVerts) {
    const int i = AddVertex2(s, v.x, v.y, v.z, v.u, v.v);
    s->VertexNormal(i, v.nx, v.ny, v.nz);
  }
  for (const auto& t : kTris) s->AddTriangle(t[0], t[1], t[2]);
  return mesh;
}

TMesh* TMesh::CreateSphere(int segments, TEntity* parent) {
  if (segments < 2 || segments > 100) return nullptr;
  const int n = segments;
  const float step = 180.0f / static_cast<float>(n);
  const float du = 1.0f / static_cast<float>(2 * n);
  const float dv = 1.0f / static_cast<float>(n);

  TMesh* mesh = CreateMesh(parent);
  TSurface* s = mesh->CreateSurface(nullptr);
  auto add = [&s](const Rim& p, float u, float v) { return s->AddVertex(p.x, p.y, p.z, u, v); };
  float u = 1.0f, a = 90.0f;

  if (n == 2) {
    for (int i = 0; i < 4; ++i) {
      const int top = s->AddVertex(0, 1, 0, u - du / 2.0f, 0);
      const int bottom = s->AddVertex(0, -1, 0, u - du / 2.0f, 1);
      const int p = add(SpherePoint(a, 90.0f), u, 0.5f);
      a += step;
      if (a >= 360.0f) a -= 360.0f;
      u -= du;
      const int q = add(SpherePoint(a, 90.0f), u, 0.5f);
      s->AddTriangle(top, p, q);
      s->AddTriangle(q, p, bottom);
    }
    mesh->UpdateNormals();
    return mesh;
  }

  // Caps: a fan of separate triangles at each pole (texture set 1 stays 0).
  for (int i = 0; i < 2 * n; ++i) {
    const int top = s->AddVertex(0, 1, 0, u - du / 2.0f, 0);
    const int bottom = s->AddVertex(0, -1, 0, u - du / 2.0f, 1);
    const Rim pp = SpherePoint(a, step);
    const int p1 = add(pp, u, dv);
    const int p2 = add({pp.x, -pp.y, pp.z}, u, 1.0f - dv);
    a += step;
    u -= du;
    const Rim qq = SpherePoint(a, step);
    const int q1 = add(qq, u, dv);
    const int q2 = add({qq.x, -qq.y, qq.z}, u, 1.0f - dv);
    s->AddTriangle(top, p1, q1);
    s->AddTriangle(q2, p2, bottom);
  }

  // Bands between the caps, one quad of own vertices each. Above 90 segments
  // the vertices outgrow the 16-bit triangle indices; the bands then go on in
  // a further surface instead of wrapping the indices around.
  constexpr int kMaxVerts = 65536;
  u = 1.0f;
  a = 90.0f;
  for (int i = 0; i < 2 * n; ++i) {
    float r = 1.0f, v = dv;
    for (int j = 1; j <= n - 2; ++j) {
      auto add2 = [&s](const Rim& p, float pu, float pv) {
        return AddVertex2(s, p.x, p.y, p.z, pu, pv);
      };
      if (s->no_verts + 4 > kMaxVerts) s = mesh->CreateSurface(nullptr);
      const int p1 = add2(SpherePoint(a, r * step), u, v);
      const int p2 = add2(SpherePoint(a, (r + 1.0f) * step), u, v + dv);
      const int p3 = add2(SpherePoint(a + step, r * step), u - du, v);
      const int p4 = add2(SpherePoint(a + step, (r + 1.0f) * step), u - du, v + dv);
      s->AddTriangle(p3, p1, p2);
      s->AddTriangle(p4, p3, p2);
      v += dv;
      r += 1.0f;
    }
    u -= du;
    a += step;
  }
  mesh->UpdateNormals();
  return mesh;
}

TMesh* TMesh::CreateCylinder(int segments, int solid, TEntity* parent) {
  const auto start = StartRound(segments, parent);
  if (!start) return nullptr;
  // Named copies rather than a structured binding: the lambdas below capture
  // them, which clang accepts only from version 16.
  TMesh* const mesh = start->mesh;
  TSurface* const body = start->body;
  const int n = start->n;
  const float step = start->step, du = start->du;

  if (solid == 1) {
    TSurface* caps = mesh->CreateSurface(nullptr);
    float a = 90.0f;
    const int t0 = AddPlanar(caps, RimPoint(a, 1)), b0 = AddPlanar(caps, RimPoint(a, -1));
    a += step;
    int t1 = AddPlanar(caps, RimPoint(a, 1)), b1 = AddPlanar(caps, RimPoint(a, -1));
    for (int i = 1; i <= n - 2; ++i) {
      a += step;
      const int t2 = AddPlanar(caps, RimPoint(a, 1)), b2 = AddPlanar(caps, RimPoint(a, -1));
      caps->AddTriangle(t0, t1, t2);
      caps->AddTriangle(b2, b1, b0);
      t1 = t2;
      b1 = b2;
    }
  }

  // Two rings of n + 1 vertices; the last repeats the first position with u = 0
  // (the texture seam).
  auto ring = [&](float y, float v) {
    float a = 90.0f, u = 1.0f;
    Rim p = RimPoint(a, y);
    const int first = AddVertex2(body, p.x, p.y, p.z, u, v);
    for (int k = 0; k < n; ++k) {
      a += step;
      u -= du;
      p = RimPoint(a, y);
      AddVertex2(body, p.x, p.y, p.z, u, v);
    }
    return first;
  };
  const int top = ring(1.0f, 0.0f);
  const int bottom = ring(-1.0f, 1.0f);
  for (int k = 1; k <= n; ++k) {
    body->AddTriangle(top + k, top + k - 1, bottom + k - 1);
    body->AddTriangle(bottom + k, top + k, bottom + k - 1);
  }
  mesh->UpdateNormals();
  return mesh;
}

TMesh* TMesh::CreateCone(int segments, int solid, TEntity* parent) {
  const auto start = StartRound(segments, parent);
  if (!start) return nullptr;
  // Named copies, as in CreateCylinder.
  TMesh* const mesh = start->mesh;
  TSurface* const body = start->body;
  const int n = start->n;
  const float step = start->step, du = start->du;
  TSurface* base = solid == 1 ? mesh->CreateSurface(nullptr) : nullptr;
  auto rim = [body](float a, float u) {
    const Rim p = RimPoint(a, -1);
    return AddVertex2(body, p.x, p.y, p.z, u, 1);
  };

  float u = 1.0f, a = 90.0f;
  int apex = AddVertex2(body, 0, 1, 0, u - du / 2.0f, 0);
  int r = rim(a, u);
  int b0 = 0, b1 = 0;
  if (base) b0 = AddPlanar(base, RimPoint(a, -1));
  a += step;
  int l = rim(a, u - du);
  if (base) b1 = AddPlanar(base, RimPoint(a, -1));
  body->AddTriangle(l, apex, r);

  // One apex vertex per segment; neighbouring segments share rim vertices.
  for (int i = 1; i <= n - 1; ++i) {
    r = l;
    u -= du;
    apex = AddVertex2(body, 0, 1, 0, u - du / 2.0f, 0);
    a += step;
    l = rim(a, u - du);
    body->AddTriangle(l, apex, r);
    if (base) {
      const int b2 = AddPlanar(base, RimPoint(a, -1));
      base->AddTriangle(b2, b1, b0);
      if (i < n - 1) b1 = b2;
    }
  }
  mesh->UpdateNormals();
  return mesh;
}

}  // namespace corvane
