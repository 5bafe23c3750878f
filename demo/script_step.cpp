// The per-frame script step.
#include "demo/script_step.h"

#include "platform/log.h"
#include "platform/text.h"

namespace ostrovar {

int ScriptStep(teventscript& script, tmusic& music, tfade& fade, const DespachaEvento& despacha) {
  if (script.fin != 0) return 0;
  const std::string& clave = script.token(0);
  if (clave == "PLAY") {
    music.Play(static_cast<float>(platform::ParseInt(script.token(1))), 0.0f, 1.0f);
    script.interpreta();
    platform::Print(script.token(1));
  } else if (clave == "EVENT") {
    if (platform::ParseFloat(script.token(1)) < music.position()) {
      if (despacha) despacha(script);
      script.interpreta();
    }
  } else if (clave == "STOP") {
    if (platform::ParseFloat(script.token(1)) < music.position()) {
      platform::Print("STOP");
      fade.fadeout(platform::ParseFloat(script.token(2)));
      script.fin = 1;
    }
  }
  return 0;
}

}  // namespace ostrovar
