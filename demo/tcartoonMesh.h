// tcartoonMesh: a toon-shaded character built from 3DS files: a colour body
// lit by a baked light-ramp cube map (looked up by the normals), a black
// outline made from an inflated inside-out copy of the body, and vertex
// morphing between key poses loaded from "<file><k>.3ds". Everything hangs
// under the pivot `obj`, which is what is shown, hidden, placed and parented.
//
// Every mesh loaded here gets the same fix from the files' handedness:
// scale (-tam, tam, tam), turn 180 degrees about y, flip, smooth normals,
// fx 13 (full-bright, flat, no fog).
#pragma once

#include <cstddef>
#include <string>
#include <vector>

namespace corvane {
class TEntity;
class TMesh;
class TPivot;
class TTexture;
}  // namespace corvane

namespace ostrovar {

class tcartoonMesh {
 public:
  std::string file;                          // base path, without ".3ds"
  corvane::TPivot* obj = nullptr;            // root; parent of every part
  corvane::TMesh* color = nullptr;           // the coloured body
  corvane::TMesh* linea = nullptr;           // outline shell; none until crealinea
  corvane::TMesh* sombra = nullptr;          // shadow box; none until creasombra
  corvane::TTexture* tex = nullptr;          // body colour texture (layer 0)
  corvane::TTexture* texDifusion = nullptr;  // baked light-ramp cube map (layer 1)
  corvane::TTexture* texLinea = nullptr;     // outline texture, when one is given
  corvane::TTexture* texSombra = nullptr;    // shadow texture
  // Morph key positions, [2][numkeys][numverts][3] flattened: first index 0
  // for the body, 1 for the outline. Empty without keys.
  std::vector<float> keys;
  int numkeys = 0;     // key poses; 0 when the character has none
  int numverts = 0;    // vertices of the body's surface 1 (the n of `keys`)
  float tam = 1.0f;    // scale applied to all geometry at load
  int estado = 0;      // 1 while a pose animation runs
  int estadoanim = 0;  // out-and-back phase: 1 going out, 0 coming back
  float twin = 0.0f;   // morph weight between keyin and keyout
  int keyin = 0, keyout = 0;
  float velin = 0.0f, velout = 0.0f;  // weight speed out and back, per unit of dt
  int animtipo = 0;                   // 0 one-way, 1 endless sway, 2 out and back
  float animang = 0.0f;               // sway phase, degrees

  // Loads "<file>.3ds" as the body (and keys "<file>0.3ds".. when numkeys > 1).
  // A body that cannot be loaded is reported and leaves a bare pivot; a key
  // file that cannot be loaded or whose surface 1 does not match the body's
  // vertex count is reported and that key holds the body's own pose.
  static tcartoonMesh crea(const std::string& file, corvane::TTexture* tex, int numkeys, float tam);
  int crealinea(float grosor, const std::string& texPath);
  int ilumina(const std::string& rampPath, float lightPitch, float lightYaw, int size, int mode);
  // Body (and outline) surface 1 := key ka + t (key kb - key ka). Keys out of
  // range do nothing.
  int morph(int ka, int kb, float t);
  int ponanimacion(int keyin, int keyout, float velin, float velout, int animtipo);
  int actualiza(float dt);
  int colorlinea(int r, int g, int b);
  int creasombra(const std::string& texPath, float sx, float sz, float y);

  // Element [capa][k][v][eje] of `keys`.
  float& key(int capa, int k, int v, int eje) {
    return keys[((static_cast<std::size_t>(capa) * numkeys + k) * numverts + v) * 3 + eje];
  }
};

}  // namespace ostrovar
