// TPivot: an entity with no appearance, a transform node for grouping,
// aiming and attaching. Never drawn.
#pragma once

#include "engine/entity.h"

namespace corvane {

class TPivot : public TEntity {
 public:
  static TPivot* CreatePivot(TEntity* parent);

  TPivot* CopyEntity(TEntity* parent) override;
  int Update() override { return 0; }
};

}  // namespace corvane
