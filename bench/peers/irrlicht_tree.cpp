// Irrlicht 1.8 scene nodes behind irrlicht_tree.h.
#include "bench/peers/irrlicht_tree.h"

#include <irrlicht.h>

#include <vector>

namespace irrpeer {

struct IrrlichtTree::Impl {
  irr::IrrlichtDevice* device = nullptr;
  // Nodes in the order Add made them; Add's return value is an index here, and node 0 is the one
  // TurnRoot turns.
  std::vector<irr::scene::ISceneNode*> nodes;
};

IrrlichtTree::IrrlichtTree() : impl_(new Impl) {
  irr::SIrrlichtCreationParameters params;
  params.DriverType = irr::video::EDT_NULL;
  params.LoggingLevel = irr::ELL_NONE;  // no version banner in the table
  impl_->device = irr::createDeviceEx(params);
}

IrrlichtTree::~IrrlichtTree() {
  if (impl_->device) impl_->device->drop();  // frees the scene and its nodes
  delete impl_;
}

bool IrrlichtTree::Ready() const {
  return impl_->device != nullptr;
}

// `parent` must be -1 or an index an earlier Add returned, so parents always exist before their
// children.
int IrrlichtTree::Add(int parent, const float (&pos)[3], const float (&rot)[3]) {
  irr::scene::ISceneManager* smgr = impl_->device->getSceneManager();
  irr::scene::ISceneNode* node =
      smgr->addEmptySceneNode(parent < 0 ? nullptr : impl_->nodes[static_cast<size_t>(parent)]);
  node->setPosition(irr::core::vector3df(pos[0], pos[1], pos[2]));
  node->setRotation(irr::core::vector3df(rot[0], rot[1], rot[2]));
  // Computes the global transform from the parent's current one at once, so Position is right
  // straight after Add without a frame.
  node->updateAbsolutePosition();
  impl_->nodes.push_back(node);
  return static_cast<int>(impl_->nodes.size()) - 1;
}

void IrrlichtTree::TurnRoot(float yaw) {
  // Needs at least one Add first; node 0 is the first node added.
  irr::scene::ISceneNode* root = impl_->nodes[0];
  root->setRotation(root->getRotation() + irr::core::vector3df(0, yaw, 0));
  // OnAnimate recomputes node 0's global transform and carries it down to its children, so every
  // node below it sees the new yaw.
  root->OnAnimate(0);
}

void IrrlichtTree::Position(int i, float (&out)[3]) const {
  const irr::core::vector3df p = impl_->nodes[static_cast<size_t>(i)]->getAbsolutePosition();
  out[0] = p.X;
  out[1] = p.Y;
  out[2] = p.Z;
}

double IrrlichtTree::SumPositions(const int* nodes, int count) const {
  double sum = 0;
  for (int k = 0; k < count; ++k) {
    const irr::core::vector3df p =
        impl_->nodes[static_cast<size_t>(nodes[k])]->getAbsolutePosition();
    // Adds in double: the float X is widened first, so a node at (1, 2, 3) adds 6.0 without float
    // rounding in the sum.
    sum += static_cast<double>(p.X) + p.Y + p.Z;
  }
  return sum;
}

}  // namespace irrpeer
