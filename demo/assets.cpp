// Asset loading and scene construction, in the show's fixed order: camera,
// light, pictures, blobs, plankton, characters, textures, meshes, text table,
// closing and loading pictures. Each step that cannot load its file says so
// (the loaders name the file) and makes the whole construction fail.
#include "demo/assets.h"

#include "demo/tcubemap.h"
#include "demo/tmetablobs.h"
#include "demo/tplacton.h"
#include "engine/corvane.h"
#include "platform/files.h"
#include "platform/log.h"
#include "platform/random.h"

namespace ostrovar {

namespace {

constexpr const char* kFondos[] = {"data/bg/bg1.png", "data/bg/bg2.png",  "data/bg/bg3.png",
                                   "data/bg/bg4.png", "data/bg/bg4b.png", "data/bg/bg5.png",
                                   "data/bg/bg00.jpg"};
constexpr const char* kBixo = "data/bixo/bixo";
constexpr int kClavesBixo = 6;
constexpr int kCampo[2] = {64, 32};  // plankton field, columns x rows

// Loads a picture with the default flags and puts it in the display at once:
// the decoded copy is not kept (the show never reads a picture's pixels), so
// no picture is held twice, once here and once by the GL driver. A failure
// (already reported by the loader) clears `ok`.
platform::ImageRef Imagen(const std::string& path, bool& ok) {
  platform::ImageRef img = platform::LoadImage(path);
  ok = ok && img != nullptr;
  platform::UploadImage(img);
  return img;
}

platform::PixmapRef Mapa(const std::string& path, bool& ok) {
  platform::PixmapRef p = platform::Pixmap::Load(path);
  ok = ok && p != nullptr;
  return p;
}

// A plankton formation picture: one pixel per speck of the 64 x 32 field, so
// a smaller one would leave part of the field without a picture.
platform::PixmapRef Formacion(const std::string& path, bool& ok) {
  platform::PixmapRef p = Mapa(path, ok);
  if (p && (p->width() < kCampo[0] || p->height() < kCampo[1])) {
    platform::ErrorMessage(path + ": formation picture is " + std::to_string(p->width()) + "x" +
                           std::to_string(p->height()) + ", smaller than the " +
                           std::to_string(kCampo[0]) + "x" + std::to_string(kCampo[1]) +
                           " plankton field");
    ok = false;
  }
  return p;
}

corvane::TTexture* Textura(const std::string& path, int flags, int blend, bool& ok) {
  corvane::TTexture* t = corvane::LoadTexture(path, flags);
  if (!t) {
    platform::ErrorMessage(path + ": texture cannot be loaded");
    ok = false;
    return nullptr;
  }
  if (blend >= 0) corvane::TextureBlend(t, blend);
  return t;
}

// A "data/scn" model, fixed for handedness unless `tal_cual`.
corvane::TMesh* Modelo(const std::string& path, bool tal_cual, bool& ok) {
  corvane::TMesh* m = corvane::LoadMesh(path, nullptr);  // the reader names a bad file
  if (!m) {
    ok = false;
    return nullptr;
  }
  if (!tal_cual) FixHandedness(m);
  return m;
}

}  // namespace

void FixHandedness(corvane::TMesh* m) {
  corvane::ScaleMesh(m, -1.0f, 1.0f, 1.0f);
  corvane::RotateMesh(m, 0.0f, 180.0f, 0.0f);
  corvane::FlipMesh(m);
  corvane::UpdateNormals(m);
}

std::string TextPath(int g, int n) {
  return "data/textos/texto" + std::to_string(g) + std::to_string(n) + ".png";
}

bool TextSlotHasPicture(int g, int n) {
  if (n < 1) return false;
  switch (g) {
    case 1:
    case 2:
    case 5:
    case 6:
    case 8:
    case 9:
      return n <= 5;
    case 3:
    case 10:
      return n <= 6;
    case 4:
    case 15:
      return n <= 10;
    case 11:
    case 16:
    case 19:
      return n <= 9;
    case 20:
      return n <= 4;
    default:
      return false;
  }
}

std::vector<std::string> DataPaths() {
  std::vector<std::string> r = {"data/music.ogg", "data/sincro.script",
                                "data/particulas/confeti.3ds", "data/particulas/confeti.png",
                                "data/imagenes/heyy.png"};
  for (const char* f : kFondos) r.emplace_back(f);
  for (const char* f :
       {"data/imagenes/ol2.png", "data/sol.png", "data/imagenes/bin.png", "data/imagenes/gfx.png",
        "data/imagenes/sfx.png", "data/particulas/fuego.png", "data/ruido.png"})
    r.emplace_back(f);
  r.push_back(std::string(kBixo) + ".3ds");
  for (int k = 0; k < kClavesBixo; ++k) r.push_back(kBixo + std::to_string(k) + ".3ds");
  for (const char* f :
       {"data/bixo/cartoon.bmp", "data/spheremaps/spheremap.bmp", "data/spheremaps/spheremap4.jpg",
        "data/spheremaps/spheremap11.jpg", "data/spheremaps/halo3.jpg", "data/spheremaps/halo4.jpg",
        "data/scn/bola5.3ds", "data/scn/scn01.3ds", "data/scn/tv.png", "data/scn/tv_circle.3ds",
        "data/scn/corona.3ds", "data/scn/podium.3ds"})
    r.emplace_back(f);
  for (int g = 0; g < ttextos::kGrupos; ++g)
    for (int n = 0; n < ttextos::kIndices; ++n)
      if (TextSlotHasPicture(g, n)) r.push_back(TextPath(g, n));
  for (const char* f : {"data/imagenes/fin.png", "data/imagenes/cargando.png",
                        "data/particulas/fuego3.png", "data/particulas/fuego2.png"})
    r.emplace_back(f);
  return r;
}

std::vector<std::string> DataPictures() {
  std::vector<std::string> r;
  for (std::string& f : DataPaths()) {
    const std::string ext = f.size() > 4 ? f.substr(f.size() - 4) : "";
    if (ext == ".png" || ext == ".jpg" || ext == ".bmp") r.push_back(std::move(f));
  }
  return r;
}

std::vector<std::string> MissingData() {
  std::vector<std::string> faltan;
  for (const std::string& p : DataPaths())
    if (platform::FileType(p) != platform::FILETYPE_FILE) faltan.push_back(p);
  return faltan;
}

bool BuildScene(Assets& a, tcubemap& cubemap) {
  bool ok = true;
  // A picture not drawn for 5 seconds (150 frames at 30 Hz) gives its texture
  // back and is read from its file again when it next shows: only the current
  // scene's backgrounds and texts stay in the driver's memory, not all 100.
  platform::SetIdleImageRelease(150);

  // 1-2. Camera (clears depth only) and the point light.
  a.camara = corvane::CreateCamera(nullptr);
  corvane::CameraClsMode(a.camara, corvane::kClsKeep, corvane::kClsClear);
  corvane::RotateEntity(a.camara, 10.0f, -20.0f, 0.0f, 0);
  corvane::CameraRange(a.camara, 0.25f, 100.0f);
  corvane::CameraZoom(a.camara, 1.0f);
  a.luz = corvane::CreateLight(corvane::kLightPoint, nullptr);
  corvane::PositionEntity(a.luz, -5.0f, 5.0f, -20.0f, 0);

  // 3. Pictures.
  platform::ImageRef* fondos[] = {&a.bg1, &a.bg2, &a.bg3, &a.bg4, &a.bg4b, &a.bg5, &a.bg00};
  for (int i = 0; i < 7; ++i) *fondos[i] = Imagen(kFondos[i], ok);
  a.logo = Imagen("data/imagenes/ol2.png", ok);
  a.sol = Imagen("data/sol.png", ok);
  if (a.sol) platform::SetImageHandle(a.sol, 128.0f, 128.0f);

  // 4. Blobs: the size is drawn first, then y, then x.
  for (int i = 0; i < 4; ++i) {
    const float size = platform::Rnd(200.0f, 500.0f);
    const float y = platform::Rnd(0.0f, 480.0f);
    const float x = platform::Rnd(0.0f, 640.0f);
    tmetablobs::crea(x, y, size);
  }

  // 5-6. Formation pictures and the plankton field (2048 specks).
  a.bin = Formacion("data/imagenes/bin.png", ok);
  a.gfx = Formacion("data/imagenes/gfx.png", ok);
  a.sfx = Formacion("data/imagenes/sfx.png", ok);
  platform::ImageRef mota = Imagen("data/particulas/fuego.png", ok);
  tplacton::crea(kCampo[0], kCampo[1], mota);
  tplacton::cambiaimagen(a.gfx, 320, 120);

  // 7-8. Noise texture and the four characters sharing it.
  a.ruido = Textura("data/ruido.png", corvane::kTexColor, -1, ok);
  for (tcartoonMesh& c : a.bixos) {
    c = tcartoonMesh::crea(kBixo, a.ruido, kClavesBixo, 2.0f);
    if (!c.color) ok = false;  // the loader has named the file
    c.crealinea(0.025f, "");
    c.ilumina("data/bixo/cartoon.bmp", 45.0f, 135.0f, 64, corvane::kCubeNormal);
    if (c.tex) corvane::ScaleTexture(c.tex, 0.125f, 0.125f);
    corvane::HideEntity(c.obj);
  }

  // 9. Environment textures.
  constexpr int kEsfera = corvane::kTexSphereMap;
  constexpr int kEsferaColor = corvane::kTexColor | corvane::kTexSphereMap;
  constexpr int kMultiplica = corvane::kTexBlendMultiply;
  constexpr int kSuma = corvane::kTexBlendAdd;
  a.spheremap = Textura("data/spheremaps/spheremap.bmp", kEsferaColor, kMultiplica, ok);
  a.spheremap4 = Textura("data/spheremaps/spheremap4.jpg", kEsfera, kMultiplica, ok);
  a.spheremap11 = Textura("data/spheremaps/spheremap11.jpg", kEsfera, kSuma, ok);
  a.halo3 = Textura("data/spheremaps/halo3.jpg", kEsferaColor, kSuma, ok);
  a.halo4 = Textura("data/spheremaps/halo4.jpg", kEsferaColor, kSuma, ok);
  if (!ok) return false;  // the meshes below need every texture

  // 10. Ball: layer 0 of the brush is the live cube map.
  a.bola = Modelo("data/scn/bola5.3ds", true, ok);
  if (a.bola) {
    corvane::BrushTexture(cubemap.brocha, a.halo4, 0, 1);
    corvane::BrushTexture(cubemap.brocha, a.spheremap11, 0, 2);
    corvane::BrushColor(cubemap.brocha, 100.0f, 100.0f, 100.0f);
    corvane::PaintEntity(a.bola, cubemap.brocha);
    corvane::PositionEntity(a.bola, 0.0f, 3.0f, 0.0f, 0);
    corvane::ScaleMesh(a.bola, 0.75f, 0.75f, 0.75f);
    corvane::HideEntity(a.bola);
  }

  // 11. Stage: full-bright, translucent.
  a.escenario = Modelo("data/scn/scn01.3ds", false, ok);
  if (a.escenario) {
    corvane::PositionEntity(a.escenario, 0.0f, 0.0f, 0.0f, 0);
    corvane::EntityFX(a.escenario, corvane::kFxFullBright);
    corvane::EntityAlpha(a.escenario, 0.65f);
    corvane::EntityTexture(a.escenario, a.spheremap, 0, 1);
    corvane::HideEntity(a.escenario);
  }

  // 12. TV picture and texture, and the four rings.
  a.tvimg = Imagen("data/scn/tv.png", ok);
  a.tvtex = Textura("data/scn/tv.png", corvane::kTexColor, -1, ok);
  for (int i = 0; i < 4; ++i) {
    corvane::TMesh* r = Modelo("data/scn/tv_circle.3ds", false, ok);
    a.tvs[static_cast<std::size_t>(i)] = r;
    if (!r) continue;
    corvane::PositionEntity(r, 0.0f, 2.0f * static_cast<float>(i), 0.0f, 0);
    if (a.tvtex) corvane::EntityTexture(r, a.tvtex, 0, 0);
    corvane::EntityTexture(r, a.halo4, 0, 1);
    corvane::HideEntity(r);
  }

  // 13-14. Crown and podium: dimmed, gold and halo maps over the base texture.
  struct Capa {
    corvane::TTexture* tex;
    int indice;
  };
  auto dorado = [&ok](const char* path, std::initializer_list<Capa> capas) {
    corvane::TMesh* m = Modelo(path, false, ok);
    if (!m) return m;
    corvane::EntityColor(m, 100.0f, 100.0f, 100.0f);
    corvane::PositionEntity(m, 0.0f, 0.0f, 0.0f, 0);
    for (const Capa& c : capas) corvane::EntityTexture(m, c.tex, 0, c.indice);
    corvane::HideEntity(m);
    return m;
  };
  a.corona = dorado("data/scn/corona.3ds", {{a.spheremap4, 1}, {a.halo3, 3}});
  a.podium = dorado("data/scn/podium.3ds", {{a.spheremap4, 1}, {a.spheremap11, 2}, {a.halo4, 3}});

  // 15. Text table: each picture cut into 60 strips of 640 x 8.
  for (int g = 0; g < ttextos::kGrupos; ++g) {
    for (int n = 0; n < ttextos::kIndices; ++n) {
      if (!TextSlotHasPicture(g, n)) continue;
      platform::ImageRef img =
          platform::LoadAnimImage(TextPath(g, n), 640, ttextos::kAltoFranja, 0, ttextos::kFranjas);
      ok = ok && img != nullptr;
      platform::UploadImage(img);  // as Imagen does
      a.textos[static_cast<std::size_t>(g)][static_cast<std::size_t>(n)] = img;
    }
  }

  // 16. Closing and loading pictures.
  a.fin = Imagen("data/imagenes/fin.png", ok);
  a.cargando = Imagen("data/imagenes/cargando.png", ok);
  return ok;
}

}  // namespace ostrovar
