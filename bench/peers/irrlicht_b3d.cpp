// Irrlicht 1.8 B3D loading and skinning behind irrlicht_b3d.h.
#include "bench/peers/irrlicht_b3d.h"

#include <irrlicht.h>

namespace irrpeer {

// Holds the device, which owns the loader, the file set by SetFile and, only after KeepSkinned
// succeeds, the skinned mesh; the destructor drops all but the loader.
struct IrrlichtB3D::Impl {
  irr::IrrlichtDevice* device = nullptr;
  irr::scene::IMeshLoader* loader = nullptr;
  irr::io::IReadFile* file = nullptr;
  irr::scene::ISkinnedMesh* skinned = nullptr;
};

// With the null driver, no window or texture is made; if the device fails or no loader accepts
// ".b3d", loader stays null and Ready is false.
IrrlichtB3D::IrrlichtB3D() : impl_(new Impl) {
  irr::SIrrlichtCreationParameters params;
  params.DriverType = irr::video::EDT_NULL;
  params.LoggingLevel = irr::ELL_NONE;  // quiet from the start (no version banner)
  impl_->device = irr::createDeviceEx(params);
  if (!impl_->device) return;
  irr::scene::ISceneManager* smgr = impl_->device->getSceneManager();
  for (irr::u32 i = 0; i < smgr->getMeshLoaderCount(); ++i)
    if (smgr->getMeshLoader(i)->isALoadableFileExtension("x.b3d"))
      impl_->loader = smgr->getMeshLoader(i);
}

// Releases the mesh and file before the device that created them.
IrrlichtB3D::~IrrlichtB3D() {
  if (impl_->skinned) impl_->skinned->drop();
  if (impl_->file) impl_->file->drop();
  if (impl_->device) impl_->device->drop();
  delete impl_;
}

bool IrrlichtB3D::Ready() const {
  return impl_->loader != nullptr;
}

// The memory file does not own the bytes, so they must outlive it; needs a device, so call it only
// when Ready.
void IrrlichtB3D::SetFile(const std::uint8_t* data, std::size_t size, const char* name) {
  if (impl_->file) impl_->file->drop();
  impl_->file = impl_->device->getFileSystem()->createMemoryReadFile(
      const_cast<std::uint8_t*>(data), static_cast<irr::s32>(size), name, false);
}

// Rewinds first because the previous load left the read position at the end; the mesh is dropped
// at once, so each call is one full load.
bool IrrlichtB3D::LoadOnce() {
  impl_->file->seek(0);
  irr::scene::IAnimatedMesh* mesh = impl_->loader->createMesh(impl_->file);
  if (!mesh) return false;
  mesh->drop();
  return true;
}

// Hardware skinning is off so skinMesh writes the skinned positions into the buffers, where
// Positions reads them.
bool IrrlichtB3D::KeepSkinned() {
  impl_->file->seek(0);
  irr::scene::IAnimatedMesh* mesh = impl_->loader->createMesh(impl_->file);
  if (!mesh) return false;
  if (mesh->getMeshType() != irr::scene::EAMT_SKINNED) {
    mesh->drop();
    return false;
  }
  impl_->skinned = static_cast<irr::scene::ISkinnedMesh*>(mesh);
  impl_->skinned->setHardwareSkinning(false);
  return true;
}

long IrrlichtB3D::SkinnedVertices() const {
  long n = 0;
  for (irr::u32 b = 0; b < impl_->skinned->getMeshBufferCount(); ++b)
    n += static_cast<long>(impl_->skinned->getMeshBuffer(b)->getVertexCount());
  return n;
}

int IrrlichtB3D::SkinnedFrames() const {
  return static_cast<int>(impl_->skinned->getFrameCount());
}

// Weight 1.0 sets the joints wholly to this frame before skinning the vertices.
void IrrlichtB3D::Animate(float frame) {
  impl_->skinned->animateMesh(frame, 1.0f);
  impl_->skinned->skinMesh();
}

void IrrlichtB3D::PositionsOnly() {
  impl_->skinned->updateNormalsWhenAnimating(false);
}


// Fills three floats per vertex in xyz and two in uv, buffer after buffer, each position moved by
// its buffer's transformation.
void IrrlichtB3D::Positions(std::vector<float>& xyz, std::vector<float>& uv) const {
  xyz.clear();
  uv.clear();
  irr::core::array<irr::scene::SSkinMeshBuffer*>& buffers = impl_->skinned->getMeshBuffers();
  for (irr::u32 b = 0; b < buffers.size(); ++b) {
    const irr::scene::SSkinMeshBuffer* mb = buffers[b];
    for (irr::u32 i = 0; i < mb->getVertexCount(); ++i) {
      irr::core::vector3df p = mb->getPosition(i);
      mb->Transformation.transformVect(p);
      xyz.insert(xyz.end(), {p.X, p.Y, p.Z});
      const irr::core::vector2df& t = mb->getTCoords(i);
      uv.insert(uv.end(), {t.X, t.Y});
    }
  }
}

}  // namespace irrpeer
