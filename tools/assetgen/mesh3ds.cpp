// 3DS chunk writer: a chunk is id (u16), size (u32, header included), payload.
#include "mesh3ds.h"

#include <cmath>
#include <cstdio>
#include <cstring>
#include <fstream>

namespace assetgen {

Vec3 Cross(Vec3 a, Vec3 b) {
  return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
}
float Dot(Vec3 a, Vec3 b) {
  return a.x * b.x + a.y * b.y + a.z * b.z;
}
Vec3 Normalize(Vec3 a) {
  float l = std::sqrt(Dot(a, a));
  // A zero-length vector comes back as +y rather than causing a division by zero.
  return l > 0 ? a * (1.0f / l) : Vec3{0, 1, 0};
}

std::uint16_t MeshObject::AddVertex(Vec3 p, float u, float v) {
  verts.push_back({p, u, v});
  // This is the new vertex's index. Past 65535 the cast wraps, and Encode3ds catches that by
  // refusing objects with more than 65535 vertices.
  return static_cast<std::uint16_t>(verts.size() - 1);
}

// Indices are narrowed to 16 bits without any check here. Encode3ds rejects any index that points
// past the vertex list.
void MeshObject::AddTri(int a, int b, int c) {
  tris.push_back(static_cast<std::uint16_t>(a));
  tris.push_back(static_cast<std::uint16_t>(b));
  tris.push_back(static_cast<std::uint16_t>(c));
}

void MeshObject::Append(const MeshObject& o) {
  size_t base = verts.size();
  verts.insert(verts.end(), o.verts.begin(), o.verts.end());
  // Each index is offset by the vertices already present: with 10 here, o's triangle 0,1,2 becomes
  // 10,11,12. The name and material of o are not taken.
  for (std::uint16_t i : o.tris) tris.push_back(static_cast<std::uint16_t>(base + i));
}

namespace {

// Appends little-endian values to a vector the caller owns. Begin and End must pair like brackets,
// with inner chunks ending before outer ones, since End patches the size field that its Begin
// reserved.
class ChunkWriter {
 public:
  explicit ChunkWriter(std::vector<std::uint8_t>& out) : out_(out) {}
  size_t Begin(std::uint16_t id) {
    U16(id);
    size_t at = out_.size();
    U32(0);
    return at;
  }
  void End(size_t at) {
    // The size field starts 2 bytes after the id, so the +2 counts the id. An empty chunk begun at
    // offset 0 has at = 2 and ends at offset 6, giving a size of 6, the header alone.
    std::uint32_t size = static_cast<std::uint32_t>(out_.size() - at + 2);
    for (int k = 0; k < 4; ++k) out_[at + k] = static_cast<std::uint8_t>(size >> (8 * k));
  }
  void U8(std::uint8_t v) { out_.push_back(v); }
  void U16(std::uint16_t v) {
    out_.push_back(v & 0xFF);
    out_.push_back(v >> 8);
  }
  void U32(std::uint32_t v) {
    for (int k = 0; k < 4; ++k) out_.push_back(static_cast<std::uint8_t>(v >> (8 * k)));
  }
  void F32(float f) {
    std::uint32_t v;
    // The float's bit pattern is copied as is and stored little-endian like the integers.
    std::memcpy(&v, &f, 4);
    U32(v);
  }
  // A zero byte ends each string.
  void Str(const std::string& s) {
    out_.insert(out_.end(), s.begin(), s.end());
    out_.push_back(0);
  }
  // A colour is a wrapper chunk holding one 0x0011 sub-chunk of three bytes. Values outside 0..255
  // wrap in the casts.
  void Color24(std::uint16_t id, int r, int g, int b) {
    size_t c = Begin(id);
    size_t rgb = Begin(0x0011);
    U8(static_cast<std::uint8_t>(r));
    U8(static_cast<std::uint8_t>(g));
    U8(static_cast<std::uint8_t>(b));
    End(rgb);
    End(c);
  }
  void Percent(std::uint16_t id, int pct) {
    size_t c = Begin(id);
    size_t p = Begin(0x0030);
    U16(static_cast<std::uint16_t>(pct));
    End(p);
    End(c);
  }

 private:
  std::vector<std::uint8_t>& out_;
};

void WriteMaterial(ChunkWriter& w, const Material& m) {
  size_t mat = w.Begin(0xAFFF);
  size_t name = w.Begin(0xA000);
  w.Str(m.name);
  w.End(name);
  // The first colour is a quarter of the material's colour, so r 255 is written as 63.
  w.Color24(0xA010, m.r / 4, m.g / 4, m.b / 4);
  w.Color24(0xA020, m.r, m.g, m.b);
  w.Color24(0xA030, 255, 255, 255);
  w.Percent(0xA040, 20);
  // A material with an empty texture gets no map chunk at all.
  if (!m.texture.empty()) {
    size_t map = w.Begin(0xA200);
    size_t pct = w.Begin(0x0030);
    w.U16(100);
    w.End(pct);
    size_t file = w.Begin(0xA300);
    w.Str(m.texture);
    w.End(file);
    w.End(map);
  }
  w.End(mat);
}

void WriteObject(ChunkWriter& w, const MeshObject& o) {
  size_t obj = w.Begin(0x4000);
  // The object's name goes straight into its chunk, ahead of the mesh sub-chunk.
  w.Str(o.name);
  size_t tri = w.Begin(0x4100);
  size_t vl = w.Begin(0x4110);
  w.U16(static_cast<std::uint16_t>(o.verts.size()));
  for (const Vertex& v : o.verts) {
    w.F32(v.p.x);
    w.F32(v.p.y);
    w.F32(v.p.z);
  }
  w.End(vl);
  size_t tc = w.Begin(0x4140);
  // The map coordinate list repeats the vertex count and holds one u,v pair per vertex, in the
  // same order as the vertex list.
  w.U16(static_cast<std::uint16_t>(o.verts.size()));
  for (const Vertex& v : o.verts) {
    w.F32(v.u);
    w.F32(v.v);
  }
  w.End(tc);
  size_t axes = w.Begin(0x4160);  // identity local axes, origin at 0
  const float ident[12] = {1, 0, 0, 0, 1, 0, 0, 0, 1, 0, 0, 0};
  for (float f : ident) w.F32(f);
  w.End(axes);
  size_t fl = w.Begin(0x4120);
  // Indices left over past a multiple of three are not written.
  const size_t nt = o.tris.size() / 3;
  w.U16(static_cast<std::uint16_t>(nt));
  for (size_t t = 0; t < nt; ++t) {
    w.U16(o.tris[t * 3]);
    w.U16(o.tris[t * 3 + 1]);
    w.U16(o.tris[t * 3 + 2]);
    w.U16(0x0007);  // all three edges visible
  }
  // The material group lists every face from 0 to nt-1, so the whole object takes one material.
  if (!o.material.empty()) {
    size_t fm = w.Begin(0x4130);
    w.Str(o.material);
    w.U16(static_cast<std::uint16_t>(nt));
    for (size_t t = 0; t < nt; ++t) w.U16(static_cast<std::uint16_t>(t));
    w.End(fm);
  }
  size_t sg = w.Begin(0x4150);  // one smoothing group for every face
  // Each face gets one 32-bit mask with bit 0 set, with no count written before them.
  for (size_t t = 0; t < nt; ++t) w.U32(1);
  w.End(sg);
  // The material and smoothing chunks end before the face list does, so their bytes count toward
  // its size.
  w.End(fl);
  w.End(tri);
  w.End(obj);
}

}  // namespace

bool Encode3ds(const Model& model, std::vector<std::uint8_t>& out, std::string& error) {
  for (const MeshObject& o : model.objects) {
    // These checks run before out is cleared, so a refused model leaves out as it was.
    if (o.verts.size() > 65535 || o.tris.size() / 3 > 65535) {
      error = "object \"" + o.name + "\" has more than 65535 vertices or faces";
      return false;
    }
    for (std::uint16_t i : o.tris)
      if (i >= o.verts.size()) {
        error = "object \"" + o.name + "\" indexes a missing vertex";
        return false;
      }
  }
  out.clear();
  ChunkWriter w(out);
  // Chunks are written in this order: main, a version of 3, then the editor chunk with its own
  // version, every material, a scale of 1 and every object.
  size_t main = w.Begin(0x4D4D);
  size_t ver = w.Begin(0x0002);
  w.U32(3);
  w.End(ver);
  size_t ed = w.Begin(0x3D3D);
  size_t mver = w.Begin(0x3D3E);
  w.U32(3);
  w.End(mver);
  for (const Material& m : model.materials) WriteMaterial(w, m);
  size_t scale = w.Begin(0x0100);
  w.F32(1.0f);
  w.End(scale);
  for (const MeshObject& o : model.objects) WriteObject(w, o);
  w.End(ed);
  w.End(main);
  return true;
}

bool Write3ds(const std::string& path, const Model& model) {
  std::vector<std::uint8_t> bytes;
  std::string error;
  if (!Encode3ds(model, bytes, error)) {
    std::fprintf(stderr, "assetgen: cannot write \"%s\": %s\n", path.c_str(), error.c_str());
    return false;
  }
  std::ofstream f(path, std::ios::binary);
  f.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  // A file that failed to open also leaves the stream failed after the write, so both cases reach
  // this check.
  if (!f) {
    std::fprintf(stderr, "assetgen: cannot write \"%s\"\n", path.c_str());
    return false;
  }
  return true;
}

}  // namespace assetgen
