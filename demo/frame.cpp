// The show's start-up in its fixed order, the loading sequence and one frame
// of the frame loop.
#include "demo/frame.h"

#include <algorithm>
#include <future>
#include <memory>

#include "demo/assets.h"
#include "demo/dispatch.h"
#include "demo/inspector.h"
#include "demo/pinta2d.h"
#include "demo/scenes.h"
#include "demo/script_step.h"
#include "demo/tconfetis.h"
#include "demo/tfuegos.h"
#include "demo/tmetablobs.h"
#include "demo/tplacton.h"
#include "demo/velo.h"
#include "engine/corvane.h"
#include "platform/display.h"
#include "platform/draw2d.h"
#include "platform/files.h"
#include "platform/pixmap.h"
#include "platform/random.h"

namespace ostrovar {

namespace {

// A picture at (0, 0), full size, in the given blend and alpha, white.
void DrawPicture(const platform::ImageRef& img, int blend, float alfa, float scale) {
  Estado2D(blend, 255, 255, 255, alfa);
  platform::SetScale(scale, scale);
  platform::DrawImage(img, 0.0f, 0.0f);
}

// The loading picture, under a black veil of `veil` opacity.
void DrawLoading(const Production& p, float veil) {
  corvane::BeginOverlay2D();
  DrawPicture(p.a.cargando, platform::SOLIDBLEND, 1.0f, 1.0f);
  if (veil > 0.0f) PintaVelo(0, veil);
  corvane::EndOverlay2D();
}

}  // namespace

bool CreateProduction(Production& p, std::unique_ptr<teventscript> script) {
  // The pictures and the soundtrack decode on the other cores while this
  // thread builds everything in its fixed order.
  platform::Pixmap::Prefetch(DataPictures());
  std::future<std::unique_ptr<tmusic>> music;
  if (!p.music) {  // a restart keeps the decoded one
    // An absolute path: the model readers change the current folder while
    // the other thread may still be opening the file.
    const std::string ogg = platform::CurrentDir() + "/data/music.ogg";
    music = std::async(std::launch::async, [ogg] { return tmusic::Load(ogg); });
  }
  p.sync = tSync::crea(60.0f);
  p.script = script ? std::move(script) : teventscript::crea("data/sincro.script");
  p.flash = tflash::crea();
  p.fade = tfade::crea();
  p.mirror = tmirror::crea(0.5f);
  p.bloom = tbloom::crea(0.1f, 20.0f, 96.0f);
  tconfetis::inicializa("data/particulas/confeti.3ds", "data/particulas/confeti.png");
  p.textos = ttextos::crea();
  p.tv = ttv{};
  p.heyy = theyy::crea("data/imagenes/heyy.png");
  p.cubemap = tcubemap::crea(256);
  p.rig = tcamara::crea();
  // Large enough for a cube face and scene 0's half-screen mirror render.
  p.previo = tprevio::crea(std::max(platform::DisplayWidth() / 2, p.cubemap.resolucion),
                           std::max(platform::DisplayHeight() / 2, p.cubemap.resolucion));
  p.cubemap.fondo = &p.previo;
  bool ok = BuildScene(p.a, p.cubemap);
  // The soundtrack has been decoding meanwhile; nothing above needs it.
  if (music.valid()) p.music = music.get();
  return p.music && p.script && tconfetis::plantilla && tconfetis::textura && p.heyy.img && ok;
}

void ShowFrame(Production& p) {
  // 1. Script step.
  ScriptStep(*p.script, *p.music, p.fade, [&p](teventscript& s) { DispatchEvent(p, s); });

  // 2. Common updates.
  const float dt = p.sync.dt;
  Assets& a = p.a;
  p.rig.actualiza(a.camara);
  p.flash.actualiza(dt);
  p.fade.actualiza(dt);
  p.textos.actualiza(5.0f, dt);
  tconfetis::actualizaTodo(dt);
  tfuegos::actualizaTodo(dt);
  p.heyy.actualiza(1.0f);
  tmetablobs::actualiza();

  // 3. The scene's own update.
  UpdateScene(p);

  // 4. Common turns, yaw only.
  for (std::size_t i = 0; i < a.tvs.size(); ++i)
    corvane::TurnEntity(a.tvs[i], 0.0f, (i % 2 == 0 ? 0.5f : -0.5f) * dt, 0.0f, 0);
  corvane::TurnEntity(a.corona, 0.0f, -0.5f * dt, 0.0f, 0);
  corvane::TurnEntity(a.bola, 0.0f, 0.25f * dt, 0.0f, 0);
  corvane::TurnEntity(a.escenario, 0.0f, 0.5f * dt, 0.0f, 0);
  p.sun += 1.0f;

  // 5. Character morphs; the noise texture's offset jumps.
  for (tcartoonMesh& c : a.bixos) c.actualiza(dt);
  const float u = platform::Rnd(0.0f, 1.0f);
  const float v = platform::Rnd(0.0f, 1.0f);
  corvane::PositionTexture(a.ruido, u, v);

  // A frame a seek skips ends here, undrawn; only the random numbers its
  // drawing takes are drawn (the plankton's tremble, the texts' jitter).
  if (p.simulating) {
    if (p.escena() == 6)
      tplacton::sorteaTemblor();
    else
      p.textos.sorteaSaltos();
    return;
  }

  // 6-8. Passes, the world (with --fast the glow is taken from it), the
  // scene's overlays.
  PreRender(p);
  corvane::RenderWorld();
  if (p.fast) CaptureGlow(p);
  PostRender(p);

  // 9. The 2D overlays.
  corvane::BeginOverlay2D();
  p.bloom.dibuja();
  if (p.escena() == 6)
    p.textos.pinta2(1.0f);
  else
    p.textos.pinta();
  p.heyy.pinta();
  // A clear wash changes no pixel; skipping it saves two full-screen fills.
  if (p.flash.alfa > 0.0f) p.flash.pinta();
  if (p.fade.alfa > 0.0f) p.fade.pinta();
  if (p.closing) DrawPicture(a.fin, platform::ALPHABLEND, 1.0f, 1.0f);
  DrawPicture(a.logo, platform::ALPHABLEND, 0.75f, 2.0f);
  DrawInspector(a.camara);  // --inspect only
  corvane::EndOverlay2D();
}

void ApplyFast(Production& p, bool fast) {
  p.fast = fast;
  p.cubemap.porTurnos = fast;
}

void LoadingSequence(Production& p, bool draw, const std::function<void()>& end_frame) {
  // 6. The loading picture, ten frames.
  for (int i = 0; i < 10; ++i) {
    if (draw) DrawLoading(p, 0.0f);
    end_frame();
  }

  // 7. Hold. The back buffer is not kept across flips here, so the picture is
  // drawn again each frame.
  for (int i = 0; i < 300; ++i) {
    if (draw) DrawLoading(p, 0.0f);
    end_frame();
  }

  // 8. Fade to black. The fade object runs exactly as in the show; the veil
  // drawn over the fresh picture is what its rectangles would have added up
  // to on a kept buffer (1 - product of (1 - alfa)), black within 200 frames.
  p.fade.fadeout(0.001f);
  float veil = 0.0f;
  for (int i = 0; i < 200; ++i) {
    p.fade.actualiza(p.sync.dt);
    veil = 1.0f - (1.0f - veil) * (1.0f - std::min(std::max(p.fade.alfa, 0.0f), 1.0f));
    if (draw) DrawLoading(p, veil);
    end_frame();
  }

  // 9. Show state and the first instruction.
  p.sun = 0.0f;
  p.phase1 = platform::Rnd(0.0f, 360.0f);
  p.phase2 = platform::Rnd(0.0f, 360.0f);
  p.closing = p.shout = p.clap = false;
  p.script->interpreta();
}

}  // namespace ostrovar
