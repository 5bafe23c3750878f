// Irrlicht 1.8 mesh loading from memory behind irrlicht_load.h.
#include "bench/peers/irrlicht_load.h"

#include <irrlicht.h>

#include <string>

namespace irrpeer {

// The device owns the scene manager and its loaders, so `loader` is only borrowed and never
// dropped; `file` is the one memory read file that each LoadOnce reuses until SetFile replaces it.
struct IrrlichtLoad::Impl {
  irr::IrrlichtDevice* device = nullptr;
  irr::scene::IMeshLoader* loader = nullptr;
  irr::io::IReadFile* file = nullptr;
};

IrrlichtLoad::IrrlichtLoad(const char* extension) : impl_(new Impl) {
  impl_->device = irr::createDevice(irr::video::EDT_NULL);
  // Without a device, `loader` stays null and Ready reports false.
  if (!impl_->device) return;
  impl_->device->getLogger()->setLogLevel(irr::ELL_NONE);
  irr::scene::ISceneManager* smgr = impl_->device->getSceneManager();
  // Loaders are asked about a made-up file name such as "x.3ds"; when several accept it, the loop
  // keeps the last one.
  const std::string probe = std::string("x.") + extension;
  for (irr::u32 i = 0; i < smgr->getMeshLoaderCount(); ++i)
    if (smgr->getMeshLoader(i)->isALoadableFileExtension(probe.c_str()))
      impl_->loader = smgr->getMeshLoader(i);
}

IrrlichtLoad::~IrrlichtLoad() {
  if (impl_->file) impl_->file->drop();
  if (impl_->device) impl_->device->drop();
  delete impl_;
}

bool IrrlichtLoad::Ready() const {
  return impl_->loader != nullptr;
}

void IrrlichtLoad::SetFile(const std::uint8_t* data, std::size_t size, const char* name) {
  if (impl_->file) impl_->file->drop();
  // The final false tells Irrlicht not to free the bytes when the file is dropped, so they stay
  // the caller's.
  impl_->file = impl_->device->getFileSystem()->createMemoryReadFile(
      const_cast<std::uint8_t*>(data), static_cast<irr::s32>(size), name, false);
}

long IrrlichtLoad::LoadOnce() {
  // Each load starts from the first byte, whatever position an earlier load left behind.
  impl_->file->seek(0);
  irr::scene::IAnimatedMesh* mesh = impl_->loader->createMesh(impl_->file);
  if (!mesh) return -1;
  long tris = 0;
  // Only frame 0's mesh is counted, a third of each buffer's indices: 36 indices give 12
  // triangles; a null frame mesh gives 0.
  irr::scene::IMesh* m = mesh->getMesh(0);
  for (irr::u32 b = 0; m && b < m->getMeshBufferCount(); ++b)
    tris += static_cast<long>(m->getMeshBuffer(b)->getIndexCount() / 3);
  mesh->drop();
  return tris;
}

}  // namespace irrpeer
