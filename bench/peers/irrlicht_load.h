// Irrlicht 1.8's mesh loader for one file type (picked by extension, e.g.
// "3ds") as a load-time peer, reading from memory through a device with the
// null video driver (textures are looked for but none is made). Irrlicht's
// headers are not valid C++20, so they stay in irrlicht_load.cpp (C++17).
#pragma once

#include <cstddef>
#include <cstdint>

namespace irrpeer {

class IrrlichtLoad {
 public:
  explicit IrrlichtLoad(const char* extension);
  ~IrrlichtLoad();
  IrrlichtLoad(const IrrlichtLoad&) = delete;
  IrrlichtLoad& operator=(const IrrlichtLoad&) = delete;

  bool Ready() const;  // a device and a loader for the extension exist
  // The file LoadOnce reads: `size` bytes at `data` (kept by the caller).
  void SetFile(const std::uint8_t* data, std::size_t size, const char* name);
  // One load into Irrlicht's mesh, dropped again; the mesh's triangle count
  // (-1 when it could not be loaded).
  long LoadOnce();

 private:
  struct Impl;
  Impl* impl_;
};

}  // namespace irrpeer
