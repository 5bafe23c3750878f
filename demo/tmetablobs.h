// tmetablobs: a few large soft glowing discs that drift across the screen,
// bounce off its edges and are drawn additively in a colour chosen per scene.
// Each disc's picture is made at creation by drawing concentric grey ovals
// into the back buffer and grabbing them. All discs live in one type-wide list.
#pragma once

#include <vector>

#include "platform/draw2d.h"

namespace ostrovar {

class tmetablobs {
 public:
  float x = 0, y = 0;      // centre on screen, pixels
  platform::ImageRef img;  // disc picture, handle at its centre
  float vx = 0, vy = 0;    // velocity, pixels per frame, in [-5, 5)
  float alfa = 0;          // opacity in [0.5, 1)

  static std::vector<tmetablobs>& lista();

  // Makes one disc of `size` pixels centred at (x, y) and appends it. Draws in
  // the back buffer (cleared first): call before the frame is drawn.
  static int crea(float x, float y, float size);
  // Moves every disc one step (per frame, not scaled by dt).
  static int actualiza();
  // Draws every disc in colour (r, g, b), additively, in its own 2D overlay.
  static int dibuja(int r, int g, int b);
  static int destruirTodo();

  // One axis of the step: inside (0, limite) the coordinate moves on;
  // otherwise the velocity reverses first, so the disc steps back inside.
  static void Rebota(float& pos, float& vel, float limite);
};

}  // namespace ostrovar
