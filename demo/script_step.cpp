// The per-frame script step.
#include "demo/script_step.h"

#include "platform/log.h"
#include "platform/text.h"

namespace ostrovar {

int ScriptStep(teventscript& script, tmusic& music, tfade& fade, const EventHandler& despacha) {
  // Once STOP has set `fin`, every later call returns at once, leaving the reader on the STOP
  // line.
  if (script.fin != 0) return 0;
  const std::string& clave = script.token(0);
  // PLAY is acted on the first time it is seen, whatever the music position; only EVENT and STOP
  // wait for their time.
  if (clave == "PLAY") {
    const int inicio = platform::ParseInt(script.token(1));
    // A negative start is only reported; the same value still goes to Play.
    if (inicio < 0)
      platform::ErrorMessage(script.donde() + "PLAY starts at " + std::to_string(inicio) +
                             ", before the music: it plays from 0");
    music.Play(static_cast<float>(inicio), 0.0f, 1.0f);
    script.interpreta();
    // The trace is printed after `interpreta`, so it shows the following instruction's time and
    // not PLAY's own argument.
    platform::Print(script.token(1));
  } else if (clave == "EVENT") {
    if (platform::ParseFloat(script.token(1)) < music.position()) {
      if (despacha) despacha(script);
      // The reader moves on only for a due event, so an event that is not yet due is tested again
      // on the next frame. An event at 100 fires on the first frame whose position is above 100.
      script.interpreta();
    }
  } else if (clave == "STOP") {
    if (platform::ParseFloat(script.token(1)) < music.position()) {
      platform::Print("STOP");
      const float vel = platform::ParseFloat(script.token(2));
      if (vel > 0.0f) {
        fade.fadeout(vel);
      } else {
        // A curtain that never moves would keep a capture waiting for black.
        platform::ErrorMessage(script.donde() + "STOP fade speed " + script.token(2) +
                               " is not above 0: no closing fade");
      }
      // `fin` is set even when the fade was refused, so a bad speed still ends the script.
      script.fin = 1;
    }
  }
  return 0;
}

}  // namespace ostrovar
