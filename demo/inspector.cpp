// The --inspect overlay: picks a top-level entity of the show's scene graph
// and hands it to the engine's inspector each frame.
#include "demo/inspector.h"

#include <algorithm>
#include <string>
#include <vector>

#include "engine/debug.h"
#include "engine/entity.h"
#include "engine/geometry/mesh.h"
#include "engine/overlay2d.h"
#include "platform/input.h"

namespace ostrovar {

namespace {

constexpr int kTeclaAnterior = platform::KEY_NUM0 + 7;
constexpr int kTeclaCuentas = platform::KEY_NUM0 + 8;
constexpr int kTeclaSiguiente = platform::KEY_NUM0 + 9;

bool g_activo = false;
bool g_cuentas = false;  // showing the entity counts instead of an entity
std::size_t g_raiz = 0;  // index among the top-level entities

// Entities without a parent, in entity_list order, the inspector's own
// markers left out.
std::vector<corvane::TEntity*> Raices() {
  std::vector<corvane::TEntity*> raices;
  for (corvane::TEntity* e : corvane::TEntity::entity_list) {
    const bool marker = e == static_cast<corvane::TEntity*>(corvane::TDebug::sphere_marker) ||
                        e == static_cast<corvane::TEntity*>(corvane::TDebug::surface_marker);
    if (e->parent || marker) continue;
    raices.push_back(e);
  }
  return raices;
}

}  // namespace

void EnableInspector(bool activo) {
  g_activo = activo;
}

corvane::TEntity* DrawInspector(corvane::TCamera* camara) {
  if (!g_activo) return nullptr;
  if (platform::KeyHit(kTeclaCuentas) % 2 == 1) g_cuentas = !g_cuentas;
  const std::vector<corvane::TEntity*> raices = Raices();
  if (raices.empty()) return nullptr;
  const int paso = platform::KeyHit(kTeclaSiguiente) - platform::KeyHit(kTeclaAnterior);
  if (paso != 0) {
    const long n = static_cast<long>(raices.size());
    const long nuevo = std::clamp(static_cast<long>(g_raiz) + paso, 0L, n - 1);
    if (static_cast<std::size_t>(nuevo) != g_raiz) corvane::TDebug::debug_ent_no = 0;
    g_raiz = static_cast<std::size_t>(nuevo);
  }
  g_raiz = std::min(g_raiz, raices.size() - 1);
  if (g_cuentas) {
    corvane::TDebug::DebugWorld();
    return nullptr;
  }
  corvane::TEntity* raiz = raices[g_raiz];
  corvane::TOverlay2D::Text(
      520, 20, "Root " + std::to_string(g_raiz + 1) + "/" + std::to_string(raices.size()));
  return corvane::TDebug::DebugEntity(raiz, camara);
}

}  // namespace ostrovar
