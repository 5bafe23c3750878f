// Everything the show keeps for the whole run: the effect objects, the
// assets and scene objects, and the few flags and phases the script events
// and the scene updates share. Built once by the entry routine (show.cpp),
// never freed before the process ends.
#pragma once

#include <memory>

#include "demo/assets.h"
#include "demo/tbloom.h"
#include "demo/tcamara.h"
#include "demo/tcubemap.h"
#include "demo/teventscript.h"
#include "demo/tfade.h"
#include "demo/tflash.h"
#include "demo/theyy.h"
#include "demo/tmirror.h"
#include "demo/tmusic.h"
#include "demo/tprevio.h"
#include "demo/tsync.h"
#include "demo/ttextos.h"
#include "demo/ttv.h"

namespace ostrovar {

struct Produccion {
  // Effect objects, in creation order.
  tSync sync;
  std::unique_ptr<tmusic> musica;
  std::unique_ptr<teventscript> guion;
  tflash flash;
  tfade fade;
  tmirror mirror;
  tbloom bloom;
  ttextos textos;
  ttv tv;
  theyy heyy;
  tcubemap cubemap;
  tcamara rig;
  tprevio previo;  // the last presented frame's corner, backdrop of the early captures

  Activos a;  // camera, light, pictures, meshes, textures, characters, text table

  bool fin = false;     // closing picture drawn every frame ("ponfin")
  bool grito = false;   // shout flag ("heyy"), consumed by scenes 1, 3, 7, 8
  bool palmas = false;  // clap flag ("clap"), consumed by scenes 5, 8
  float sol = 0.0f;     // sun angle, degrees; +1 per frame
  float fase1 = 0.0f;   // scene-6 wobble phases, degrees
  float fase2 = 0.0f;
  // --fast: the glow sampled from the finished frame and the cube map
  // refreshed by turns, cheaper than the designed look and not quite it.
  bool rapido = false;
  // A frame a seek skips (--from, --watch): the state moves on as in a shown
  // frame, but nothing is rendered or drawn.
  bool simulando = false;
  int refrescosMapa = 0;  // cube-map refreshes asked for so far (a seek watches them)

  int escena() const { return guion ? guion->escena : 0; }
  int camara() const { return guion ? guion->camara : 0; }
};

}  // namespace ostrovar
