// Triangle meshes as the generator builds them, and the 3DS writer.
//
// Meshes are authored in the file's own space: x right, y up, and the model's
// front toward +z. The show loads every model with a fix that mirrors z, so a
// model facing +z here faces the camera (-z) in the show. Triangles wind so
// that (b - a) x (c - a) points out of the solid.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace assetgen {

struct Vec3 {
  float x = 0, y = 0, z = 0;
};
inline Vec3 operator+(Vec3 a, Vec3 b) {
  return {a.x + b.x, a.y + b.y, a.z + b.z};
}
inline Vec3 operator-(Vec3 a, Vec3 b) {
  return {a.x - b.x, a.y - b.y, a.z - b.z};
}
inline Vec3 operator*(Vec3 a, float s) {
  return {a.x * s, a.y * s, a.z * s};
}
Vec3 Cross(Vec3 a, Vec3 b);
float Dot(Vec3 a, Vec3 b);
Vec3 Normalize(Vec3 a);

struct Vertex {
  Vec3 p;
  float u = 0, v = 0;
};

// One object of a 3DS file: one surface in the show's reader.
struct MeshObject {
  std::string name;
  std::string material;
  std::vector<Vertex> verts;
  std::vector<std::uint16_t> tris;  // three indices per triangle

  std::uint16_t AddVertex(Vec3 p, float u, float v);
  void AddTri(int a, int b, int c);
  // Appends another object's geometry.
  void Append(const MeshObject& o);
};

struct Material {
  std::string name;
  int r = 255, g = 255, b = 255;
  std::string texture;  // map file name, relative to the model's folder; empty for none
};

struct Model {
  std::vector<Material> materials;
  std::vector<MeshObject> objects;
};

// Writes main / editor / material / object / tri-mesh chunks (vertex list, map
// coordinates, local axes, face list with its material group and smoothing
// groups). Returns false after a message naming the file; more than 65535
// vertices or triangles in an object is refused, since the format counts them
// in 16 bits.
bool Write3ds(const std::string& path, const Model& model);
// The file's bytes (for tests and the writer).
bool Encode3ds(const Model& model, std::vector<std::uint8_t>& out, std::string& error);

}  // namespace assetgen
