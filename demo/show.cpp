// The entry routine: finds the data and the script, checks the script,
// starts a capture, opens the display, builds the show, plays the loading
// sequence (or seeks past it) and runs the frame loop. Runs on the program's
// only thread; everything it creates lives until the process exits.
#include "demo/show.h"

#include <malloc.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <memory>

#include "demo/assets.h"
#include "demo/bench_report.h"
#include "demo/capture.h"
#include "demo/data_folder.h"
#include "demo/frame.h"
#include "demo/inspector.h"
#include "demo/script_tools.h"
#include "demo/script_watch.h"
#include "demo/seek.h"
#include "engine/corvane.h"
#include "platform/audio.h"
#include "platform/clock.h"
#include "platform/display.h"
#include "platform/files.h"
#include "platform/input.h"
#include "platform/log.h"

namespace ostrovar {

namespace {

using Clock = std::chrono::steady_clock;

double MsSince(Clock::time_point t0) {
  return std::chrono::duration<double, std::milli>(Clock::now() - t0).count();
}

[[noreturn]] void Abort(const std::string& why) {
  platform::ErrorMessage("ostrovar: " + why);
  platform::ExitProcess(1);
}

// Presents frames and decides when a run ends: Escape, the --frames bound,
// or, for captures and benchmarks, a second after the script has ended, the
// closing fade is black (or there is none) and the music has finished. A
// capture that fails ends the run at once, with status 1.
class Presenter {
 public:
  Presenter(Production& p, const Options& o) : p_(p), o_(o) {}

  void Present() {
    p_.previo.guarda();
    p_.sync.sync(-1);
    if (platform::FrameSinksFailed()) Abort("the capture failed (see above): stopped");
    if (o_.frames > 0 && static_cast<long long>(platform::FramesPresented()) >= o_.frames) End();
  }

  // After each show frame.
  void AfterFrame(double ms, double cpu_ms) {
    if (o_.bench) times_.Anota(p_.escena(), ms, cpu_ms);
    if (platform::KeyHit(platform::KEY_ESCAPE) > 0) End();
    const bool unattended = o_.bench || !o_.capture.empty();
    // Black, no fade, or a curtain that cannot move (speed 0 or less).
    const bool faded = p_.fade.alfa >= 1.0f || p_.fade.estado == 0 || p_.fade.vel <= 0.0f;
    if (unattended && o_.frames <= 0 && p_.script->fin != 0 && faded &&
        !platform::ChannelPlaying(p_.music->canal) && ++tail_ >= 30)
      End();
  }

  double startup_ms = -1.0, startup_cpu_ms = 0.0;  // -1: not over yet

 private:
  [[noreturn]] void End() {
    // A capture is only done when every frame of it is written.
    if (!platform::CloseFrameSinks()) Abort("the capture failed (see above): it is incomplete");
    if (o_.bench)
      std::fputs(times_.Informe(startup_ms, startup_cpu_ms, PeakMemoryKiB()).c_str(), stdout);
    platform::ExitProcess(0);
  }

  Production& p_;
  const Options& o_;
  SceneTimes times_;
  int tail_ = 0;
};

// The script the run plays: --script, or the show's own.
struct ScriptFile {
  std::string path;   // absolute
  std::string shown;  // as messages name it
  std::vector<std::uint8_t> bytes;
  ScriptReport report;
};

// Every run checks its script first: each problem goes to standard error as
// FILE:LINE: message, and the show then plays the script as it is.
ScriptFile ReadScript(const std::string& given) {
  ScriptFile s;
  s.path = given.empty() ? platform::CurrentDir() + "/" + kShowScript : given;
  s.shown = ShownPath(s.path);
  if (!CheckScriptFile(s.path, s.shown, ShowScriptContext(nullptr), s.bytes, s.report,
                       platform::ErrorMessage))
    platform::ExitProcess(1);
  if (!s.report.problems.empty())
    platform::ErrorMessage("ostrovar: " + s.shown + ": " + ProblemCount(s.report) +
                           "; the show plays it as it is");
  return s;
}

}  // namespace

void PlayShow(const Options& o) {
  const Clock::time_point start = Clock::now();
  // Paths on the command line are taken from the folder the program started in.
  const std::string capture = o.capture.empty() ? "" : FromStartFolder(o.capture);
  const std::string given_script = o.script.empty() ? "" : FromStartFolder(o.script);

  // Everything is checked before anything is shown.
  if (!FindData()) platform::ExitProcess(1);
  std::vector<std::string> missing = MissingData();
  // A script of the user's own stands in for the show's.
  if (!given_script.empty()) std::erase(missing, std::string(kShowScript));
  for (const std::string& f : missing)
    platform::ErrorMessage(ShownPath(f) + ": missing from the show's data");
  if (!missing.empty()) Abort(std::to_string(missing.size()) + " data file(s) missing");
  ScriptFile script = ReadScript(given_script);
  float from = 0.0f;
  std::string error;
  if (!o.from.empty() && !ResolveFrom(o.from, script.report, from, error)) Abort(error);

  Capture cap;
  if (!capture.empty() && !StartCapture(capture, ShownPath(capture), o.overwrite,
                                        platform::RealPath("data/music.ogg"), cap))
    platform::ExitProcess(1);
  if (o.window || o.bench) platform::ForceWindowed(true);
  EnableInspector(o.inspect);
  // A run with --from starts on the virtual clock, as a capture does, so the
  // seek reaches the state a capture has there; it goes live afterwards.
  const bool live = capture.empty() && !o.bench;
  if (!live || !o.from.empty()) platform::SetVirtualClock(true);

  // 1-3. Display.
  platform::AppTitle(ShowTitle());
  platform::HideMouse();
  corvane::Graphics3D(640, 480, 32, corvane::kGfxFullScreen, 30);
  if (!platform::DisplayIsOpen()) platform::ExitProcess(1);  // the platform has said why
  corvane::ClearTextureFilters();

  // 4-5. Effect objects and the scene; any message while loading is a failure.
  // The reader gets the very bytes that were checked.
  auto* p = new Production;       // kept until the process ends
  std::atomic<int> messages = 0;  // the soundtrack reports from its own thread
  platform::SetErrorHook([&messages](const std::string& line) {
    ++messages;
    std::fprintf(stderr, "%s\n", line.c_str());
  });
  const bool ok = CreateProduction(
      *p, std::make_unique<teventscript>(platform::Stream::FromBytes(script.bytes, script.shown)));
  ApplyFast(*p, o.fast);
  platform::SetErrorHook({});
  if (!ok || messages > 0) Abort("the show's data could not be loaded (see above)");
  // What the loading left free goes back to the system. The mmap threshold
  // stays glibc's own: with every block of 64 KiB or more mapped on its own,
  // the per-frame buffers (grabs, Mesa's) were mapped and unmapped every
  // frame and faulted in anew, which doubled the frame time.
  malloc_trim(0);
  const float music_end = ShowScriptContext(p->music.get()).music_end;
  if (!o.from.empty() && from >= music_end)
    Abort("--from " + o.from + ": " + MusicClock(from) +
          " is past the end of the music, which is " + MusicClock(music_end) + " long (" +
          std::to_string(static_cast<long long>(music_end)) + " frame units)");

  std::unique_ptr<Timeline> timeline;
  if (o.timeline) {
    timeline = std::make_unique<Timeline>();
    timeline->ReadTempo(script.bytes);  // the tempo of the script the show runs
    platform::SetScreenOverlay([p, &timeline, music_end] { timeline->Draw(*p, music_end); },
                               o.timeline_capture);
  }

  // 6-9. The loading sequence, shown or skipped.
  Presenter presenter(*p, o);
  if (o.from.empty()) {
    int n = 0;
    LoadingSequence(*p, true, [&] {
      presenter.Present();
      if (++n == 10) {
        presenter.startup_ms = MsSince(start);
        presenter.startup_cpu_ms = CpuMs();
      }
    });
    p->a.cargando.reset();  // never shown again: its texture is given back
  } else {
    presenter.startup_ms = MsSince(start);
    presenter.startup_cpu_ms = CpuMs();
    const SeekResult r = StartAt(*p, from, live, timeline.get());
    platform::ErrorMessage("ostrovar: --from " + o.from + ": " + SeekSummary(r, from, music_end));
    if (cap.frames) cap.frames->skipped = static_cast<std::uint64_t>(kLoadingFrames + r.frames);
    if (cap.video && platform::ChannelPlaying(p->music->canal))
      cap.video->AudioStarts(0, p->music->position() / 30.0);
  }
  std::unique_ptr<ScriptWatch> watch;
  if (o.watch) watch = std::make_unique<ScriptWatch>(script.path, script.shown, script.bytes);

  for (long long n = 1;; ++n) {
    const Clock::time_point t0 = Clock::now();
    const double cpu0 = CpuMs();
    const platform::Channel* before = p->music->canal.get();
    // Every 5 seconds (150 frames) the heap's free pages go back to the
    // system. Blocks the frames free (grabs, the GL driver's per-frame work)
    // leave holes between longer-lived ones (shaders the driver compiles
    // mid-show) that would otherwise stay in memory: ~30 MiB by the end of the
    // show. The frame after a trim faults its buffers in again (a few ms), so
    // it is rare enough to stay out of the 95th percentile of frame times.
    if (n % 150 == 0) malloc_trim(0);
    ShowFrame(*p);
    if (cap.video && p->music->canal.get() != before)
      cap.video->AudioStarts(platform::FramesPresented(), p->music->in / 30.0);
    if (timeline) timeline->Observe(*p->script);
    presenter.Present();
    presenter.AfterFrame(MsSince(t0), CpuMs() - cpu0);
    if (watch) watch->Poll(*p, timeline.get());
  }
}

}  // namespace ostrovar
