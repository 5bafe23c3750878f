// TPivot creation and copying.
#include "engine/pivot.h"

namespace corvane {

TPivot* TPivot::CreatePivot(TEntity* parent) {
  auto* piv = new TPivot;
  piv->class_name = "Pivot";
  piv->RegisterEntity(parent);
  return piv;
}

TPivot* TPivot::CopyEntity(TEntity* parent) {
  auto* copy = new TPivot;
  // TPivot declares no fields of its own, so the base entity copy is the whole copy.
  CopyEntityBase(copy, parent);
  return copy;
}

}  // namespace corvane
