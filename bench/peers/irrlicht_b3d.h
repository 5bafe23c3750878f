// Irrlicht 1.8 as a benchmark peer for B3D files: its B3D loader (through a
// device with the null video driver, reading from memory) and its software
// skinning. Irrlicht's headers are not valid C++20, so they stay inside
// irrlicht_b3d.cpp (built as C++17) behind this plain interface.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace irrpeer {

class IrrlichtB3D {
 public:
  IrrlichtB3D();
  ~IrrlichtB3D();
  IrrlichtB3D(const IrrlichtB3D&) = delete;
  IrrlichtB3D& operator=(const IrrlichtB3D&) = delete;

  bool Ready() const;  // a device and a B3D loader exist
  // The file LoadOnce reads: `size` bytes at `data` (kept by the caller).
  void SetFile(const std::uint8_t* data, std::size_t size, const char* name);
  // One load of the file into Irrlicht's mesh, dropped again; false when it
  // could not be loaded.
  bool LoadOnce();
  // Loads the file and keeps its skinned mesh for Animate; false when the
  // file gives no skinned mesh.
  bool KeepSkinned();
  long SkinnedVertices() const;
  int SkinnedFrames() const;
  // animateMesh + skinMesh at `frame`, as its animated scene node does.
  void Animate(float frame);
  // From now on skins positions only; normals keep their static pose.
  void PositionsOnly();
  // The kept mesh's vertices, buffer after buffer, in Irrlicht's own axes
  // (the file's): x, y, z each (with the buffer's transformation applied)
  // and u, v each. Before the first Animate they hold the static pose.
  void Positions(std::vector<float>& xyz, std::vector<float>& uv) const;

 private:
  struct Impl;
  Impl* impl_;
};

}  // namespace irrpeer
