// The show's entry routine: finds the data, opens the display, creates every
// effect object, builds the scene, shows the loading picture and fades it out,
// then runs the frame loop until Escape (or the run's frame bound).
#pragma once

#include <functional>

#include "demo/options.h"
#include "demo/produccion.h"

namespace ostrovar {

const char* ShowTitle();  // "Ostrovar!!! by Zavrel Studios 2009"

// Makes the directory holding "data" current: the current one when it has
// "data", else the executable's. False, with a message, when neither has it.
bool BuscaDatos();

// Start-up steps 4 and 5: the effect objects in their fixed order, then every
// asset and scene object. Needs the open display and "data" in the current
// directory. False when something could not be loaded (each failure has been
// reported naming its file).
bool CreaProduccion(Produccion& p);

// The --fast choices (glow sampled from the frame, cube map by turns).
void AplicaRapido(Produccion& p, bool rapido);

// Start-up steps 6 to 9: the loading picture for 10 frames, held for 300,
// faded for 200, then the show's starting state and the first instruction.
// `fin` ends each frame (presents it); without `dibuja` nothing is drawn (a
// seek skipping the sequence).
void SecuenciaCarga(Produccion& p, bool dibuja, const std::function<void()>& fin);
constexpr int kFotogramasCarga = 10 + 300 + 200;

// Frame-loop steps 1 to 9: script step, updates, passes, RenderWorld and the
// overlays. Presenting the frame (step 10) is the caller's. With
// `p.simulando` only steps 1 to 5 run (with the scene update's cube map
// left alone), and nothing is drawn.
void Fotograma(Produccion& p);

// The whole run; ends the process (status 0 on Escape or at the end of a
// bounded run, 1 when the data is missing or damaged).
[[noreturn]] void EjecutaShow(const Options& options);

}  // namespace ostrovar
