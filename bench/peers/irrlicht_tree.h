// Irrlicht 1.8's scene graph as a benchmark peer for the entity tree: empty
// scene nodes (a device with the null video driver) refreshed the way its
// scene manager does each frame. Irrlicht's headers are not valid C++20, so
// they stay inside irrlicht_tree.cpp (built as C++17) behind this interface.
#pragma once

namespace irrpeer {

class IrrlichtTree {
 public:
  IrrlichtTree();
  ~IrrlichtTree();
  IrrlichtTree(const IrrlichtTree&) = delete;
  IrrlichtTree& operator=(const IrrlichtTree&) = delete;

  bool Ready() const;  // a device exists
  // Adds a node below node `parent` (-1: below the scene's root) at `pos`,
  // turned by `rot` (Irrlicht's own position and degrees); returns its index.
  int Add(int parent, const float (&pos)[3], const float (&rot)[3]);
  // Adds `yaw` degrees to node 0's rotation and refreshes the tree from it
  // (OnAnimate, as the scene manager's frame does).
  void TurnRoot(float yaw);
  // Node `i`'s global position.
  void Position(int i, float (&out)[3]) const;
  // The sum of the global x, y and z of the given nodes.
  double SumPositions(const int* nodes, int count) const;

 private:
  struct Impl;
  Impl* impl_;
};

}  // namespace irrpeer
