// Cartoon character: loading with the handedness fix, outline shell, light-ramp
// bake, key morphing and the pose animations.
#include "demo/tcartoonMesh.h"

#include <algorithm>

#include "demo/tcubemap.h"
#include "engine/corvane.h"
#include "engine/degrees.h"
#include "engine/geometry/mesh.h"
#include "platform/log.h"

namespace ostrovar {

namespace {

// Full-bright, flat shading, no fog: the light ramp alone shades a character.
constexpr int kSinLuz = corvane::kFxFullBright | corvane::kFxFlat | corvane::kFxNoFog;

// The fix every mesh loaded here gets.
void CorrigeCarga(corvane::TMesh* m, float tam) {
  corvane::ScaleMesh(m, -tam, tam, tam);
  corvane::RotateMesh(m, 0.0f, 180.0f, 0.0f);
  corvane::FlipMesh(m);
  corvane::UpdateNormals(m);
  corvane::EntityFX(m, kSinLuz);
}

// Moves every vertex of every surface `grosor` units along its normal.
void Infla(corvane::TMesh* m, float grosor) {
  for (int s = 1; s <= corvane::CountSurfaces(m); ++s) {
    corvane::TSurface* surf = corvane::GetSurface(m, s);
    for (int v = 0; v < corvane::CountVertices(surf); ++v) {
      corvane::VertexCoords(surf, v,
                            corvane::VertexX(surf, v) + corvane::VertexNX(surf, v) * grosor,
                            corvane::VertexY(surf, v) + corvane::VertexNY(surf, v) * grosor,
                            corvane::VertexZ(surf, v) + corvane::VertexNZ(surf, v) * grosor);
    }
  }
}

// Surface 1 of a mesh, null when it has none.
corvane::TSurface* Superficie1(corvane::TMesh* m) {
  return m ? corvane::GetSurface(m, 1) : nullptr;
}

}  // namespace

// Fills keys[capa][k] from key file k: loaded, fixed and, for the outline,
// inflated by `grosor` and flipped. A missing file or one whose surface 1
// does not match the body leaves the key at `reposo`'s surface 1.
static void CargaClave(tcartoonMesh& c, int capa, int k, float grosor, corvane::TMesh* reposo) {
  const std::string path = c.file + std::to_string(k) + ".3ds";
  corvane::TMesh* m = corvane::LoadMesh(path, nullptr);  // the reader names a bad file
  corvane::TSurface* fuente = Superficie1(reposo);
  if (m) {
    CorrigeCarga(m, c.tam);
    if (capa == 1) {
      Infla(m, grosor);
      corvane::FlipMesh(m);
    }
    corvane::TSurface* s = Superficie1(m);
    const int n = s ? corvane::CountVertices(s) : 0;
    if (n == c.numverts) {
      fuente = s;
    } else {
      platform::ErrorMessage("Morph key " + path + " has " + std::to_string(n) +
                             " vertices on its first surface, the body " +
                             std::to_string(c.numverts) + ": the key keeps the rest pose");
    }
  }
  const int n = fuente ? std::min(c.numverts, corvane::CountVertices(fuente)) : 0;
  for (int v = 0; v < n; ++v) {
    c.key(capa, k, v, 0) = corvane::VertexX(fuente, v);
    c.key(capa, k, v, 1) = corvane::VertexY(fuente, v);
    c.key(capa, k, v, 2) = corvane::VertexZ(fuente, v);
  }
  if (m) corvane::FreeEntity(m);
}

tcartoonMesh tcartoonMesh::crea(const std::string& file, corvane::TTexture* tex, int numkeys,
                                float tam) {
  tcartoonMesh c;
  c.file = file;
  c.tam = tam;
  c.obj = corvane::CreatePivot(nullptr);
  c.color = corvane::LoadAnimMesh(file + ".3ds", nullptr);  // the reader names a bad file
  if (!c.color) return c;
  CorrigeCarga(c.color, tam);
  if (tex) {
    c.tex = tex;
    corvane::EntityTexture(c.color, tex, 0, 0);
  }
  corvane::EntityParent(c.color, c.obj, 1);
  corvane::TSurface* s = Superficie1(c.color);
  if (numkeys <= 1 || !s) return c;
  c.numverts = corvane::CountVertices(s);
  c.numkeys = numkeys;
  c.keys.assign(static_cast<std::size_t>(2) * numkeys * c.numverts * 3, 0.0f);
  for (int k = 0; k < numkeys; ++k) CargaClave(c, 0, k, 0.0f, c.color);
  return c;
}

int tcartoonMesh::crealinea(float grosor, const std::string& texPath) {
  linea = corvane::LoadAnimMesh(file + ".3ds", nullptr);
  if (!linea) return 0;
  CorrigeCarga(linea, tam);
  if (!texPath.empty()) {
    corvane::EntityColor(linea, 255.0f, 255.0f, 255.0f);
    texLinea = corvane::LoadTexture(texPath, corvane::kTexColor);
    if (texLinea) corvane::EntityTexture(linea, texLinea, 0, 0);
  } else {
    corvane::EntityColor(linea, 0.0f, 0.0f, 0.0f);
  }
  Infla(linea, grosor);
  corvane::FlipMesh(linea);  // faces inwards: only the far side shows, around the body
  corvane::EntityParent(linea, obj, 1);
  if (numkeys > 1) {
    for (int k = 0; k < numkeys; ++k) CargaClave(*this, 1, k, grosor, linea);
  }
  return 0;
}

int tcartoonMesh::ilumina(const std::string& rampPath, float lightPitch, float lightYaw, int size,
                          int mode) {
  texDifusion = corvane::CreateTexture(size, size, corvane::kTexColor | corvane::kTexCubeMap, 1);
  if (!texDifusion) return 0;
  if (color) corvane::EntityTexture(color, texDifusion, 0, 1);
  corvane::SetCubeMode(texDifusion, mode);

  // A camera and a ramp-textured sky sphere far from everything else; the
  // camera's range of 100 sees nothing but the sphere.
  corvane::TCamera* cam = corvane::CreateCamera(nullptr);
  corvane::PositionEntity(cam, 10000.0f, 0.0f, 0.0f, 0);
  corvane::CameraViewport(cam, 0, 0, size, size);
  corvane::CameraRange(cam, 1.0f, 100.0f);
  corvane::TMesh* cielo = corvane::CreateSphere(32, nullptr);
  corvane::TTexture* rampa =
      corvane::LoadTexture(rampPath, corvane::kTexClampU | corvane::kTexClampV);
  corvane::RotateMesh(cielo, -90.0f, 0.0f, 0.0f);
  if (rampa) corvane::EntityTexture(cielo, rampa, 0, 0);
  corvane::FlipMesh(cielo);
  corvane::PositionEntity(cielo, 10000.0f, 0.0f, 0.0f, 0);
  corvane::RotateEntity(cielo, lightPitch, lightYaw, 0.0f, 0);  // ramp towards the light
  corvane::EntityFX(cielo, kSinLuz);
  corvane::ScaleEntity(cielo, 50.0f, 50.0f, 50.0f, 0);

  corvane::RenderWorld();
  for (int f = 0; f < 6; ++f) {
    corvane::SetCubeFace(texDifusion, f);
    corvane::RotateEntity(cam, tcubemap::kCaras[f][0], tcubemap::kCaras[f][1],
                          tcubemap::kCaras[f][2], 0);
    corvane::RenderWorld();
    corvane::BackBufferToTex(texDifusion, 0, 0);
  }
  corvane::FreeEntity(cam);
  corvane::FreeEntity(cielo);
  if (rampa) corvane::FreeTexture(rampa);
  return 0;
}

int tcartoonMesh::morph(int ka, int kb, float t) {
  if (ka < 0 || ka >= numkeys || kb < 0 || kb >= numkeys) return 0;
  corvane::TMesh* mallas[2] = {color, linea};
  for (int capa = 0; capa < 2; ++capa) {
    corvane::TSurface* s = Superficie1(mallas[capa]);
    if (!s) continue;
    const int n = std::min(numverts, corvane::CountVertices(s));
    for (int v = 0; v < n; ++v) {
      float p[3];
      for (int e = 0; e < 3; ++e) {
        const float a = key(capa, ka, v, e);
        p[e] = a + t * (key(capa, kb, v, e) - a);
      }
      corvane::VertexCoords(s, v, p[0], p[1], p[2]);
    }
    corvane::UpdateNormals(mallas[capa]);
  }
  return 0;
}

int tcartoonMesh::ponanimacion(int kin, int kout, float vin, float vout, int tipo) {
  keyin = kin;
  keyout = kout;
  velin = vin;
  velout = vout;
  animtipo = tipo;
  twin = 0.0f;
  animang = 0.0f;
  estado = 1;
  estadoanim = 1;
  return 0;
}

int tcartoonMesh::actualiza(float dt) {
  if (estado != 1) return 0;
  switch (animtipo) {
    case 0:  // one-way; the step that crosses 1 is not capped
      if (twin >= 1.0f) {
        twin = 1.0f;
        estado = 0;
      } else {
        twin += dt * velin;
      }
      break;
    case 1:  // endless sway
      animang += dt * velin;
      twin = 0.5f + 0.5f * corvane::SinDeg(animang);
      break;
    case 2:  // out and back; each crossing step is capped one step later
      if (estadoanim == 1) {
        if (twin >= 1.0f) {
          twin = 1.0f;
          estadoanim = 0;
        } else {
          twin += dt * velin;
        }
      } else if (twin <= 0.0f) {
        twin = 0.0f;
        estado = 0;
      } else {
        twin -= dt * velout;
      }
      break;
    default:
      break;
  }
  morph(keyin, keyout, twin);
  return 0;
}

int tcartoonMesh::colorlinea(int r, int g, int b) {
  if (linea) {
    corvane::EntityColor(linea, static_cast<float>(r), static_cast<float>(g),
                         static_cast<float>(b));
  }
  return 0;
}

int tcartoonMesh::creasombra(const std::string& texPath, float sx, float sz, float y) {
  texSombra = corvane::LoadTexture(texPath, corvane::kTexColor | corvane::kTexAlpha);
  sombra = corvane::CreateCube(nullptr);
  corvane::ScaleMesh(sombra, sx, 0.0f, sz);  // a flat square
  corvane::PositionEntity(sombra, 0.0f, y + 0.01f, 0.0f, 0);
  if (texSombra) corvane::EntityTexture(sombra, texSombra, 0, 0);
  corvane::EntityFX(sombra, kSinLuz);
  corvane::EntityAlpha(sombra, 0.5f);
  corvane::EntityParent(sombra, obj, 1);
  return 0;
}

}  // namespace ostrovar
