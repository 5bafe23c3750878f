// Everything the show keeps for the whole run: the effect objects, the
// assets and scene objects, and the few flags and phases the script events
// and the scene updates share. Built once by the entry routine (frame.cpp's
// CreateProduction), never freed before the process ends.
//
// The show's effect types and their members keep the Spanish names of its
// design; the glue around them is in English. A glossary of the Spanish:
//   escena: scene number            camara: camera (move number, or the camera)
//   guion / teventscript: sync script and its reader   instruccion: instruction
//   interpreta: read the next instruction   fin: end (of the script) / closing
//   crea: create   actualiza: update   pinta, dibuja: draw   activa: start
//   alfa: opacity   subida, bajada: rise, fall   maximo: maximum   vel: speed
//   fadein/fadeout: curtain away / in   estado: state   linea: line
//   musica (tmusic): soundtrack   canal: channel   inicio, in: start
//   bola: ball   corona: crown   escenario: stage   bixos: the characters
//   textos: text pictures   fuegos: fire   confetis: confetti   placton: plankton
//   previo: the previous frame's picture   ruido: noise   sol: sun   luz: light
//   cargando: loading   heyy: shout   palmas: clap   mueve: move   libera: release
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

struct Production {
  // Effect objects, in creation order.
  tSync sync;
  std::unique_ptr<tmusic> music;
  std::unique_ptr<teventscript> script;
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

  Assets a;  // camera, light, pictures, meshes, textures, characters, text table

  bool closing = false;  // closing picture drawn every frame ("ponfin")
  bool shout = false;    // shout flag ("heyy"), consumed by scenes 1, 3, 7, 8
  bool clap = false;     // clap flag ("clap"), consumed by scenes 5, 8
  float sun = 0.0f;      // sun angle, degrees; +1 per frame
  float phase1 = 0.0f;   // scene-6 wobble phases, degrees
  float phase2 = 0.0f;
  // --fast: the glow sampled from the finished frame and the cube map
  // refreshed by turns, cheaper than the designed look and not quite it.
  bool fast = false;
  // A frame a seek skips (--from, --watch): the state moves on as in a shown
  // frame, but nothing is rendered or drawn.
  bool simulating = false;
  int mapRefreshes = 0;  // cube-map refreshes asked for so far (a seek watches them)

  int escena() const { return script ? script->escena : 0; }
  int camara() const { return script ? script->camara : 0; }
};

}  // namespace ostrovar
