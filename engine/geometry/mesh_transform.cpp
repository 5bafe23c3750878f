// Whole-mesh geometry edits: duplicating and merging meshes (surfaces with
// interchangeable brushes merge), flipping, painting, fitting into a box, and
// scaling, rotating, moving or transforming every vertex. Edits through the
// surface accessors are in the caller's convention; the others work on the
// stored arrays (z negated) directly and mark the buffers they touch.
#include <vector>

#include "engine/geometry/mesh.h"

namespace corvane {

namespace {

// Appends `count` vertices and `tri_count` triangles of `src` to `dst` through
// the accessors (caller's convention), corners shifted by dst's old vertex count.
void AppendGeometry(const TSurface& src, int count, int tri_count, TSurface& dst) {
  const int o = dst.no_verts;
  for (int v = 0; v < count; ++v) {
    const int n = dst.AddVertex(src.VertexX(v), src.VertexY(v), src.VertexZ(v));
    dst.VertexColor(n, src.VertexRed(v), src.VertexGreen(v), src.VertexBlue(v), src.VertexAlpha(v));
    dst.VertexNormal(n, src.VertexNX(v), src.VertexNY(v), src.VertexNZ(v));
    dst.VertexTexCoords(n, src.VertexU(v, 0), src.VertexV(v, 0), 0.0f, 0);
    dst.VertexTexCoords(n, src.VertexU(v, 1), src.VertexV(v, 1), 0.0f, 1);
  }
  for (int t = 0; t < tri_count; ++t)
    dst.AddTriangle(src.TriangleVertex(t, 0) + o, src.TriangleVertex(t, 1) + o,
                    src.TriangleVertex(t, 2) + o);
  dst.reset_vbo = -1;
}

// Row-vector transform of the stored arrays: positions with translation,
// normals through the upper 3x3 only.
void TransformSurface(TSurface& s, const TMatrix& m) {
  const auto& g = m.grid;
  for (int v = 0; v < s.no_verts; ++v) {
    float* p = &s.vert_coords[v * 3];
    const float x = p[0], y = p[1], z = p[2];
    for (int k = 0; k < 3; ++k) p[k] = x * g[0][k] + y * g[1][k] + z * g[2][k] + g[3][k];
    float* n = &s.vert_norm[v * 3];
    const float nx = n[0], ny = n[1], nz = n[2];
    for (int k = 0; k < 3; ++k) n[k] = nx * g[0][k] + ny * g[1][k] + nz * g[2][k];
  }
}

}  // namespace

TMesh* TMesh::CopyMesh(TEntity* parent) {
  TMesh* mesh = CreateMesh(parent);
  AddMesh(mesh);
  return mesh;
}

int TMesh::AddMesh(TMesh* target) {
  // Snapshot the counts so that adding a mesh to itself terminates: surfaces
  // made here are not merge candidates, and a merged surface copies only the
  // vertices it had before.
  const size_t target_surfs = target->surf_list.size();
  const size_t source_surfs = surf_list.size();
  for (size_t i = 0; i < source_surfs; ++i) {
    Ref<TSurface> src = surf_list[i];
    const int verts = src->no_verts, tris = src->no_tris;
    TSurface* dst = nullptr;
    for (size_t j = 0; j < target_surfs && !dst; ++j)
      if (TBrush::CompareBrushes(&src->brush, &target->surf_list[j]->brush) == 1)
        dst = target->surf_list[j].get();
    if (!dst) dst = target->CreateSurface(&src->brush);
    AppendGeometry(*src, verts, tris, *dst);
  }
  target->MarkGeometryChanged();
  return 0;
}

int TMesh::FlipMesh() {
  for (const Ref<TSurface>& s : surf_list) {
    for (int t = 0; t < s->no_tris; ++t) std::swap(s->tris[t * 3], s->tris[t * 3 + 2]);
    for (int i = 0; i < s->no_verts * 3; ++i) s->vert_norm[i] = -s->vert_norm[i];
    s->reset_vbo |= TSurface::kVboNormals | TSurface::kVboTris;
  }
  col_tree->reset_col_tree = 1;
  return 0;
}

int TMesh::PaintMesh(const TBrush& b) {
  for (const Ref<TSurface>& s : surf_list) s->PaintSurface(b);
  return 0;
}

int TMesh::FitMesh(float x, float y, float z, float width, float height, float depth, int uniform) {
  if (uniform == 1) {
    const float w = MeshWidth(), h = MeshHeight(), d = MeshDepth();
    const float rw = w / width, rh = h / height, rd = d / depth;
    if (rw >= rh && rw >= rd) {
      y += (height - h / rw) / 2.0f;
      z += (depth - d / rw) / 2.0f;
      height = h / rw;
      depth = d / rw;
    } else if (rh > rd) {
      x += (width - w / rh) / 2.0f;
      z += (depth - d / rh) / 2.0f;
      width = w / rh;
      depth = d / rh;
    } else {
      x += (width - w / rd) / 2.0f;
      y += (height - h / rd) / 2.0f;
      width = w / rd;
      height = h / rd;
    }
  }

  const float w = MeshWidth(), h = MeshHeight(), d = MeshDepth();
  float lo[3] = {1410065408.0f, 1410065408.0f, 1410065408.0f};
  float hi[3] = {-1410065408.0f, -1410065408.0f, -1410065408.0f};
  for (const Ref<TSurface>& s : surf_list)
    for (int v = 0; v < s->no_verts; ++v) {
      const float p[3] = {s->VertexX(v), s->VertexY(v), s->VertexZ(v)};
      for (int k = 0; k < 3; ++k) {
        if (p[k] < lo[k]) lo[k] = p[k];
        if (p[k] > hi[k]) hi[k] = p[k];
      }
    }

  // A flat axis (extent within 0.0001) maps to the box's low side instead of
  // dividing by zero.
  auto fraction = [&](int k, float c) {
    const float extent = hi[k] - lo[k];
    if (extent > -0.0001f && extent < 0.0001f) return 0.0f;
    return (c - lo[k]) / extent;
  };
  for (const Ref<TSurface>& s : surf_list) {
    for (int v = 0; v < s->no_verts; ++v) {
      const float fx = fraction(0, s->VertexX(v)), fy = fraction(1, s->VertexY(v)),
                  fz = fraction(2, s->VertexZ(v));
      s->VertexCoords(v, x + width * fx, y + height * fy, z + depth * fz);
      s->VertexNormal(v, s->VertexNX(v) * (w / width), s->VertexNY(v) * (h / height),
                      s->VertexNZ(v) * (d / depth));
    }
    s->reset_vbo |= TSurface::kVboCoords | TSurface::kVboNormals;
  }
  MarkGeometryChanged();
  return 0;
}

int TMesh::ScaleMesh(float sx_, float sy_, float sz_) {
  for (const Ref<TSurface>& s : surf_list) {
    for (int v = 0; v < s->no_verts; ++v) {
      float* p = &s->vert_coords[v * 3];
      p[0] *= sx_;
      p[1] *= sy_;
      p[2] *= sz_;
    }
    s->reset_vbo |= TSurface::kVboCoords;
  }
  MarkGeometryChanged();
  return 0;
}

int TMesh::RotateMesh(float pitch, float yaw, float roll) {
  TMatrix m;
  m.LoadIdentity();
  m.Rotate(-pitch, yaw, roll);
  for (const Ref<TSurface>& s : surf_list) {
    TransformSurface(*s, m);
    s->reset_vbo |= TSurface::kVboCoords | TSurface::kVboNormals;
  }
  MarkGeometryChanged();
  return 0;
}

int TMesh::PositionMesh(float dx, float dy, float dz) {
  for (const Ref<TSurface>& s : surf_list) {
    for (int v = 0; v < s->no_verts; ++v) {
      float* p = &s->vert_coords[v * 3];
      p[0] += dx;
      p[1] += dy;
      p[2] -= dz;
    }
    s->reset_vbo |= TSurface::kVboCoords;
  }
  MarkGeometryChanged();
  return 0;
}

int TMesh::TransformMesh(const TMatrix& m) {
  for (const Ref<TSurface>& s : surf_list) TransformSurface(*s, m);
  return 0;
}

}  // namespace corvane
