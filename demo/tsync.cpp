// tSync: frame counting, the once-a-second frame-rate measurement, dt and the
// paced presentation of each frame.
#include "demo/tsync.h"

#include "platform/clock.h"
#include "platform/display.h"
#include "platform/draw2d.h"
#include "platform/text.h"

namespace ostrovar {

tSync tSync::crea(float maxfps) {
  tSync s;
  s.old_ms = platform::Millisecs();
  s.maxfps = maxfps;
  return s;
}

int tSync::sync(int flipMode) {
  cuenta();
  platform::Flip(flipMode);
  return 0;
}

int tSync::cuenta() {
  renders += 1;
  if (platform::Millisecs() - old_ms >= 1000) {
    old_ms = platform::Millisecs();
    fps = renders;
    renders = 0;
  }
  // Until the first window closes there is no rate to divide by; a neutral
  // step of 1 keeps anything that reads dt that early finite.
  dt = fps > 0 ? maxfps / static_cast<float>(fps) : 1.0f;
  return 0;
}

int tSync::monitoriza(int frames) const {
  platform::SetColor(255, 0, 0);
  platform::SetScale(1.0f, 1.0f);
  platform::SetRotation(0.0f);
  platform::SetBlend(platform::SOLIDBLEND);
  platform::DrawText("FPS: " + platform::FormatInt(fps), 0, 0);
  platform::DrawText("DT: " + platform::FormatFloat(dt), 0, 20);
  platform::DrawText("FRAMES: " + platform::FormatInt(frames), 0, 40);
  return 0;
}

}  // namespace ostrovar
