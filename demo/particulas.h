// The list passes shared by the particle types (tconfetis, tfuegos): each
// keeps its live particles in a vector of values whose `obj` is the engine
// entity and whose `actualiza(dt)` answers whether the particle lives on.
#pragma once

#include <vector>

#include "engine/corvane.h"

namespace ostrovar {

// Advances every particle; frees the entity of each dead one and drops it.
template <class T>
int ActualizaParticulas(std::vector<T>& lista, float dt) {
  std::erase_if(lista, [dt](T& p) {
    if (p.actualiza(dt)) return false;
    corvane::FreeEntity(p.obj);
    return true;
  });
  return 0;
}

// Frees every particle's entity and empties the list.
template <class T>
int DestruyeParticulas(std::vector<T>& lista) {
  for (T& p : lista) corvane::FreeEntity(p.obj);
  lista.clear();
  return 0;
}

}  // namespace ostrovar
