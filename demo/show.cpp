// The entry routine: start-up in its fixed order, the loading sequence and the
// frame loop. Runs on the program's only thread; everything it creates lives
// until the process exits.
#include "demo/show.h"

#include <malloc.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <atomic>
#include <filesystem>
#include <future>
#include <memory>

#include "demo/assets.h"
#include "demo/bench_report.h"
#include "demo/dispatch.h"
#include "demo/inspector.h"
#include "demo/pinta2d.h"
#include "demo/scenes.h"
#include "demo/script_step.h"
#include "demo/script_tools.h"
#include "demo/script_watch.h"
#include "demo/seek.h"
#include "demo/tconfetis.h"
#include "demo/tfuegos.h"
#include "demo/tmetablobs.h"
#include "demo/tplacton.h"
#include "demo/velo.h"
#include "engine/corvane.h"
#include "platform/audio.h"
#include "platform/clock.h"
#include "platform/display.h"
#include "platform/files.h"
#include "platform/input.h"
#include "platform/log.h"
#include "platform/pixmap.h"
#include "platform/random.h"
#include "platform/video_sink.h"

namespace ostrovar {

namespace {

using Reloj = std::chrono::steady_clock;

double MsDesde(Reloj::time_point t0) {
  return std::chrono::duration<double, std::milli>(Reloj::now() - t0).count();
}

// A picture at (0, 0), full size, in the given blend and alpha, white.
void Cuadro(const platform::ImageRef& img, int blend, float alfa, float escala) {
  Estado2D(blend, 255, 255, 255, alfa);
  platform::SetScale(escala, escala);
  platform::DrawImage(img, 0.0f, 0.0f);
}

// The loading picture, under a black veil of `velo` opacity.
void PintaCarga(const Produccion& p, float velo) {
  corvane::BeginOverlay2D();
  Cuadro(p.a.cargando, platform::SOLIDBLEND, 1.0f, 1.0f);
  if (velo > 0.0f) PintaVelo(0, velo);
  corvane::EndOverlay2D();
}

// Presents frames and decides when a run ends: Escape, the --frames bound,
// or, for captures and benchmarks, a second after the script has ended, the
// closing fade is black (or there is none) and the music has finished.
class Presentador {
 public:
  Presentador(Produccion& p, const Options& o) : p_(p), o_(o) {}

  void Presenta() {
    p_.previo.guarda();
    p_.sync.sync(-1);
    if (o_.frames > 0 && static_cast<long long>(platform::FramesPresented()) >= o_.frames) Fin();
  }

  // After each show frame.
  void TrasFotograma(double ms, double cpu_ms) {
    if (o_.bench) medidor_.Anota(p_.escena(), ms, cpu_ms);
    if (platform::KeyHit(platform::KEY_ESCAPE) > 0) Fin();
    const bool solo = o_.bench || !o_.capture.empty();
    // Black, no fade, or a curtain that cannot move (speed 0 or less).
    const bool fundido = p_.fade.alfa >= 1.0f || p_.fade.estado == 0 || p_.fade.vel <= 0.0f;
    if (solo && o_.frames <= 0 && p_.guion->fin != 0 && fundido &&
        !platform::ChannelPlaying(p_.musica->canal) && ++cola_ >= 30)
      Fin();
  }

  double arranque_ms = -1.0, arranque_cpu_ms = 0.0;  // -1: not over yet

 private:
  [[noreturn]] void Fin() {
    if (o_.bench)
      std::fputs(medidor_.Informe(arranque_ms, arranque_cpu_ms, PicoMemoriaKiB()).c_str(), stdout);
    platform::ExitProcess(0);
  }

  Produccion& p_;
  const Options& o_;
  MedidorEscenas medidor_;
  int cola_ = 0;
};

// Numbers a PNG capture's frames by their place in the whole show, so a
// capture started --from X names each frame as a full capture does.
class Numerada : public platform::FrameSink {
 public:
  explicit Numerada(std::shared_ptr<platform::FrameSink> s) : sink_(std::move(s)) {}
  bool Frame(const platform::Pixmap& frame, std::uint64_t number) override {
    return sink_->Frame(frame, number + desde);
  }
  void Close() override { sink_->Close(); }
  std::uint64_t desde = 0;  // frames of the show before the first captured one

 private:
  std::shared_ptr<platform::FrameSink> sink_;
};

[[noreturn]] void Aborta(const std::string& por_que) {
  platform::ErrorMessage("ostrovar: " + por_que);
  platform::ExitProcess(1);
}

}  // namespace

bool BuscaDatos() {
  if (platform::FileType("data") == platform::FILETYPE_DIR) return true;
  const std::string junto = platform::ExecutableDir();
  if (!junto.empty() && platform::FileType(junto + "/data") == platform::FILETYPE_DIR &&
      platform::ChangeDir(junto))
    return true;
  platform::ErrorMessage("data: the show's data folder is neither in the current directory (" +
                         platform::CurrentDir() + ") nor beside the program (" + junto + ")");
  return false;
}

bool CreaProduccion(Produccion& p) {
  // The pictures and the soundtrack decode on the other cores while this
  // thread builds everything in its fixed order.
  platform::Pixmap::Prefetch(ImagenesDeDatos());
  std::future<std::unique_ptr<tmusic>> musica;
  if (!p.musica) {  // a restart keeps the decoded one
    // An absolute path: the model readers change the current folder while
    // the other thread may still be opening the file.
    const std::string ogg = platform::CurrentDir() + "/data/music.ogg";
    musica = std::async(std::launch::async, [ogg] { return tmusic::Load(ogg); });
  }
  p.sync = tSync::crea(60.0f);
  p.guion = teventscript::crea("data/sincro.script");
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
  bool ok = ConstruyeEscena(p.a, p.cubemap);
  // The soundtrack has been decoding meanwhile; nothing above needs it.
  if (musica.valid()) p.musica = musica.get();
  return p.musica && p.guion && tconfetis::plantilla && tconfetis::textura && p.heyy.img && ok;
}

void Fotograma(Produccion& p) {
  // 1. Script step.
  ScriptStep(*p.guion, *p.musica, p.fade, [&p](teventscript& s) { Despacha(p, s); });

  // 2. Common updates.
  const float dt = p.sync.dt;
  Activos& a = p.a;
  p.rig.actualiza(a.camara);
  p.flash.actualiza(dt);
  p.fade.actualiza(dt);
  p.textos.actualiza(5.0f, dt);
  tconfetis::actualizaTodo(dt);
  tfuegos::actualizaTodo(dt);
  p.heyy.actualiza(1.0f);
  tmetablobs::actualiza();

  // 3. The scene's own update.
  ActualizaEscena(p);

  // 4. Common turns, yaw only.
  for (std::size_t i = 0; i < a.tvs.size(); ++i)
    corvane::TurnEntity(a.tvs[i], 0.0f, (i % 2 == 0 ? 0.5f : -0.5f) * dt, 0.0f, 0);
  corvane::TurnEntity(a.corona, 0.0f, -0.5f * dt, 0.0f, 0);
  corvane::TurnEntity(a.bola, 0.0f, 0.25f * dt, 0.0f, 0);
  corvane::TurnEntity(a.escenario, 0.0f, 0.5f * dt, 0.0f, 0);
  p.sol += 1.0f;

  // 5. Character morphs; the noise texture's offset jumps.
  for (tcartoonMesh& c : a.bixos) c.actualiza(dt);
  const float u = platform::Rnd(0.0f, 1.0f);
  const float v = platform::Rnd(0.0f, 1.0f);
  corvane::PositionTexture(a.ruido, u, v);

  // A frame a seek skips ends here, undrawn; only the random numbers its
  // drawing takes are drawn (the plankton's tremble, the texts' jitter).
  if (p.simulando) {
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
  if (p.rapido) CapturaBrillo(p);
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
  if (p.fin) Cuadro(a.fin, platform::ALPHABLEND, 1.0f, 1.0f);
  Cuadro(a.logo, platform::ALPHABLEND, 0.75f, 2.0f);
  PintaInspector(a.camara);  // --inspect only
  corvane::EndOverlay2D();
}

void EjecutaShow(const Options& o) {
  const Reloj::time_point inicio = Reloj::now();
  std::string captura;
  if (!o.capture.empty())
    captura = std::filesystem::absolute(o.capture).lexically_normal().string();

  // Everything is checked before anything is shown.
  if (!BuscaDatos()) platform::ExitProcess(1);
  const std::vector<std::string> faltan = DatosQueFaltan();
  for (const std::string& f : faltan) platform::ErrorMessage(f + ": missing from the show's data");
  if (!faltan.empty()) Aborta(std::to_string(faltan.size()) + " data file(s) missing");

  // --from and --watch read and check the script first; its problems are
  // reported, and the show runs with it as it is.
  const bool herramientas = !o.from.empty() || o.watch;
  std::vector<std::uint8_t> guion;
  float desde = 0.0f;
  if (herramientas) {
    ScriptReport informe;
    if (!CheckScriptFile(kShowScript, ShowScriptContext(nullptr), guion, informe,
                         platform::ErrorMessage))
      platform::ExitProcess(1);
    std::string error;
    if (!o.from.empty() && !ResolveFrom(o.from, informe, desde, error)) Aborta(error);
  }

  std::shared_ptr<platform::VideoFrameSink> video;
  std::shared_ptr<Numerada> numerada;
  if (!captura.empty()) {
    if (platform::IsVideoPath(captura)) {
      video = platform::MakeVideoFrameSink(captura, platform::RealPath("data/music.ogg"), 30);
      if (!video) platform::ExitProcess(1);
      platform::AddFrameSink(video);
    } else {
      auto pngs = platform::MakePngFrameSink(captura);
      if (!pngs) platform::ExitProcess(1);
      numerada = std::make_shared<Numerada>(pngs);
      platform::AddFrameSink(numerada);
    }
  }
  if (o.window || o.bench) platform::ForceWindowed(true);
  ActivaInspector(o.inspect);
  // A run with --from starts on the virtual clock, as a capture does, so the
  // seek reaches the state a capture has there; it goes live afterwards.
  const bool en_vivo = captura.empty() && !o.bench;
  if (!en_vivo || !o.from.empty()) platform::SetVirtualClock(true);

  // 1-3. Display.
  platform::AppTitle(ShowTitle());
  platform::HideMouse();
  corvane::Graphics3D(640, 480, 32, corvane::kGfxFullScreen, 30);
  if (!platform::DisplayIsOpen()) platform::ExitProcess(1);  // the platform has said why
  corvane::ClearTextureFilters();

  // 4-5. Effect objects and the scene; any message while loading is a failure.
  auto* p = new Produccion;     // kept until the process ends
  std::atomic<int> avisos = 0;  // the soundtrack reports from its own thread
  platform::SetErrorHook([&avisos](const std::string& linea) {
    ++avisos;
    std::fprintf(stderr, "%s\n", linea.c_str());
  });
  const bool ok = CreaProduccion(*p);
  AplicaRapido(*p, o.fast);
  platform::SetErrorHook({});
  if (!ok || avisos > 0) Aborta("the show's data could not be loaded (see above)");
  // What the loading left free goes back to the system. The mmap threshold
  // stays glibc's own: with every block of 64 KiB or more mapped on its own,
  // the per-frame buffers (grabs, Mesa's) were mapped and unmapped every
  // frame and faulted in anew, which doubled the frame time.
  malloc_trim(0);
  // The reader gets the very bytes the tools checked.
  if (herramientas)
    p->guion = std::make_unique<teventscript>(platform::Stream::FromBytes(guion, kShowScript));

  std::unique_ptr<Timeline> linea;
  if (o.timeline) {
    linea = std::make_unique<Timeline>();
    linea->ReadTempo(p->guion->file->bytes());  // the tempo of the script the show runs
    const float fin_musica = ShowScriptContext(p->musica.get()).music_end;
    platform::SetScreenOverlay([p, &linea, fin_musica] { linea->Draw(*p, fin_musica); },
                               o.timeline_capture);
  }

  // 6-9. The loading sequence, shown or skipped.
  Presentador pres(*p, o);
  if (o.from.empty()) {
    int n = 0;
    SecuenciaCarga(*p, true, [&] {
      pres.Presenta();
      if (++n == 10) {
        pres.arranque_ms = MsDesde(inicio);
        pres.arranque_cpu_ms = CpuMs();
      }
    });
    p->a.cargando.reset();  // never shown again: its texture is given back
  } else {
    pres.arranque_ms = MsDesde(inicio);
    pres.arranque_cpu_ms = CpuMs();
    const SeekResult r = StartAt(*p, desde, en_vivo, linea.get());
    platform::ErrorMessage("ostrovar: --from " + o.from + ": " + SeekSummary(r, desde));
    if (numerada) numerada->desde = static_cast<std::uint64_t>(kFotogramasCarga + r.frames);
    if (video && platform::ChannelPlaying(p->musica->canal))
      video->AudioStarts(0, p->musica->position() / 30.0);
  }
  std::unique_ptr<ScriptWatch> vigia;
  if (o.watch) vigia = std::make_unique<ScriptWatch>(kShowScript, guion);

  for (long long n = 1;; ++n) {
    const Reloj::time_point t0 = Reloj::now();
    const double cpu0 = CpuMs();
    const platform::Channel* antes = p->musica->canal.get();
    // Every 5 seconds (150 frames) the heap's free pages go back to the
    // system. Blocks the frames free (grabs, the GL driver's per-frame work)
    // leave holes between longer-lived ones (shaders the driver compiles
    // mid-show) that would otherwise stay in memory: ~30 MiB by the end of the
    // show. The frame after a trim faults its buffers in again (a few ms), so
    // it is rare enough to stay out of the 95th percentile of frame times.
    if (n % 150 == 0) malloc_trim(0);
    Fotograma(*p);
    if (video && p->musica->canal.get() != antes)
      video->AudioStarts(platform::FramesPresented(), p->musica->in / 30.0);
    if (linea) linea->Observe(*p->guion);
    pres.Presenta();
    pres.TrasFotograma(MsDesde(t0), CpuMs() - cpu0);
    if (vigia) vigia->Poll(*p, linea.get());
  }
}

void AplicaRapido(Produccion& p, bool rapido) {
  p.rapido = rapido;
  p.cubemap.porTurnos = rapido;
}

void SecuenciaCarga(Produccion& p, bool dibuja, const std::function<void()>& fin) {
  // 6. The loading picture, ten frames.
  for (int i = 0; i < 10; ++i) {
    if (dibuja) PintaCarga(p, 0.0f);
    fin();
  }

  // 7. Hold. The back buffer is not kept across flips here, so the picture is
  // drawn again each frame.
  for (int i = 0; i < 300; ++i) {
    if (dibuja) PintaCarga(p, 0.0f);
    fin();
  }

  // 8. Fade to black. The fade object runs exactly as in the show; the veil
  // drawn over the fresh picture is what its rectangles would have added up
  // to on a kept buffer (1 - product of (1 - alfa)), black within 200 frames.
  p.fade.fadeout(0.001f);
  float velo = 0.0f;
  for (int i = 0; i < 200; ++i) {
    p.fade.actualiza(p.sync.dt);
    velo = 1.0f - (1.0f - velo) * (1.0f - std::min(std::max(p.fade.alfa, 0.0f), 1.0f));
    if (dibuja) PintaCarga(p, velo);
    fin();
  }

  // 9. Show state and the first instruction.
  p.sol = 0.0f;
  p.fase1 = platform::Rnd(0.0f, 360.0f);
  p.fase2 = platform::Rnd(0.0f, 360.0f);
  p.fin = p.grito = p.palmas = false;
  p.guion->interpreta();
}

}  // namespace ostrovar
