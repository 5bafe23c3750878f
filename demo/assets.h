// The show's assets and scene objects: every picture, pixel map, texture and
// mesh it will ever show, loaded from the relative directory "data" and built
// in one fixed order before the loading picture. Every mesh starts hidden; the
// scene set-ups (dispatch.cpp) show and arrange them.
#pragma once

#include <array>
#include <string>
#include <vector>

#include "demo/tcartoonMesh.h"
#include "demo/ttextos.h"
#include "platform/draw2d.h"
#include "platform/pixmap.h"

namespace corvane {
class TCamera;
class TLight;
class TMesh;
class TTexture;
}  // namespace corvane

namespace ostrovar {

class tcubemap;

struct Assets {
  corvane::TCamera* camara = nullptr;  // the show's only camera
  corvane::TLight* luz = nullptr;      // point light at (-5, 5, -20)

  // Backgrounds, drawn full-screen by the scenes' pre-render passes.
  platform::ImageRef bg1, bg2, bg3, bg4, bg4b, bg5, bg00;
  platform::ImageRef logo;  // drawn every frame at scale 2
  platform::ImageRef sol;   // handle at its centre (128, 128)

  platform::PixmapRef bin, gfx, sfx;  // plankton formation pictures

  corvane::TTexture* ruido = nullptr;  // the characters' colour texture; offset jumps per frame
  std::array<tcartoonMesh, 4> bixos;   // the four characters; `obj` is what is placed

  corvane::TTexture* spheremap = nullptr;    // stage, layer 1
  corvane::TTexture* spheremap4 = nullptr;   // crown and podium, layer 1
  corvane::TTexture* spheremap11 = nullptr;  // ball and podium, layer 2
  corvane::TTexture* halo3 = nullptr;        // crown, layer 3
  corvane::TTexture* halo4 = nullptr;        // ball layer 1, TV rings and podium

  corvane::TMesh* bola = nullptr;        // the ball, painted with the cube map's brush
  corvane::TMesh* escenario = nullptr;   // the stage
  platform::ImageRef tvimg;              // TV frame picture
  corvane::TTexture* tvtex = nullptr;    // TV texture, refreshed by the TV capture
  std::array<corvane::TMesh*, 4> tvs{};  // the TV rings, at heights 0, 2, 4, 6
  corvane::TMesh* corona = nullptr;      // the crown: parent of the character ring
  corvane::TMesh* podium = nullptr;

  ttextos::Tabla textos;             // 21 x 11 slots of 60-strip text pictures
  platform::ImageRef fin, cargando;  // closing and loading pictures
};

// "data/textos/texto" + G + N + ".png", G and N in decimal one after the other.
std::string TextPath(int g, int n);
// Whether slot [g][n] of the text table holds a picture.
bool TextSlotHasPicture(int g, int n);

// Every file the show reads, in the order it reads them (the soundtrack and
// the script first).
std::vector<std::string> DataPaths();
// The pictures among them (PNG, JPEG, BMP), in the same order.
std::vector<std::string> DataPictures();
// The files of DataPaths that are not there as plain files.
std::vector<std::string> MissingData();

// Builds everything, in the show's fixed order, after the effect objects
// (the ball wears `cubemap`'s brush). False when an asset could not be
// loaded or decoded; each failure has been reported naming its file.
bool BuildScene(Assets& a, tcubemap& cubemap);

// The fix for the handedness of the "data/scn" models: mirror x, turn 180
// degrees about y, flip the triangles, smooth the normals.
void FixHandedness(corvane::TMesh* m);

}  // namespace ostrovar
