// Seeking: skipped frames on the virtual clock, the switch back to the real
// clock, and the production rebuilt from scratch for a restart.
#include "demo/seek.h"

#include <cmath>
#include <cstdio>

#include "demo/frame.h"
#include "demo/tconfetis.h"
#include "demo/tfuegos.h"
#include "demo/tmetablobs.h"
#include "demo/tplacton.h"
#include "engine/corvane.h"
#include "platform/audio.h"
#include "platform/clock.h"
#include "platform/display.h"
#include "platform/log.h"
#include "platform/random.h"
#include "platform/text.h"

namespace ostrovar {

namespace {

// Frames drawn (not shown) before the target: the cube map's backdrop is the
// previous frame's picture, and that one's reflection holds the one before.
constexpr float kDrawnBefore = 3.0f;  // frame units, about as many frames

// A frame of the seek ends: counted by the frame timer, 1/30 s on the clock.
void EndSkippedFrame(Production& p) {
  p.sync.cuenta();
  platform::SkipFrame();
}

// While it lives, the trace goes nowhere.
class QuietTrace {
 public:
  QuietTrace() : before_(platform::SetPrintHook([](const std::string&) {})) {}
  ~QuietTrace() { platform::SetPrintHook(std::move(before_)); }
  QuietTrace(const QuietTrace&) = delete;
  QuietTrace& operator=(const QuietTrace&) = delete;

 private:
  platform::LineHook before_;
};

bool ParseSeconds(const std::string& text, double& seconds) {
  float minutes = 0.0f, secs = 0.0f;
  const std::size_t colon = text.find(':');
  const auto number = [](const std::string& t, float& v) {
    if (t.empty() || t.find_first_not_of("0123456789.") != std::string::npos ||
        t.find('.') != t.rfind('.') || t == ".")
      return false;
    v = platform::ParseFloat(t);
    return true;
  };
  if (colon == std::string::npos) {
    if (!number(text, secs)) return false;
  } else {
    const std::string m = text.substr(0, colon), s = text.substr(colon + 1);
    if (m.find('.') != std::string::npos || !number(m, minutes) || !number(s, secs) ||
        secs >= 60.0f)
      return false;
  }
  seconds = static_cast<double>(minutes) * 60.0 + static_cast<double>(secs);
  return std::isfinite(seconds);
}

// Whether a scene or camera switch is among the instructions due before the
// music reaches `until`: the current one and those after it in the file,
// looked at without reading them (the reader's place is put back).
bool SwitchBefore(teventscript& s, float until) {
  if (s.fin != 0) return false;
  const auto is_switch = [until](const std::vector<std::string>& t, bool& go_on) {
    go_on = false;
    if (t.empty() || t[0] != "EVENT") return false;
    if (!(platform::ParseFloat(t.size() > 1 ? t[1] : "") < until)) return false;
    go_on = true;
    return t.size() > 2 && (t[2] == "scene" || t[2] == "cam");
  };
  bool go_on = false;
  if (is_switch(s.instruccion, go_on)) return true;
  const std::int64_t back = s.file->Pos();
  bool found = false;
  while (go_on && !found && !s.file->Eof()) {
    const std::vector<std::string> t = platform::SplitString(s.file->ReadLine(), " ");
    if (t[0] == "EVENT" || t[0] == "PLAY" || t[0] == "STOP") found = is_switch(t, go_on);
  }
  s.file->Seek(back);
  return found;
}

}  // namespace

bool ResolveFrom(const std::string& value, const ScriptReport& report, float& position,
                 std::string& error) {
  if (const ScriptMarker* m = FindMarker(report, value)) {
    position = static_cast<float>(m->value);
    if (position < 0.0f) {
      error = "--from " + value + ": the marker is at " + std::to_string(m->value) +
              ", before the music";
      return false;
    }
    return true;
  }
  // Frame units, as the script and the timeline give them: "6105f".
  if (value.size() > 1 && value.back() == 'f') {
    const std::string units = value.substr(0, value.size() - 1);
    if (units.find_first_not_of("0123456789.") == std::string::npos &&
        units.find('.') == units.rfind('.') && units != ".") {
      position = platform::ParseFloat(units);
      return true;
    }
  }
  double seconds = 0.0;
  if (ParseSeconds(value, seconds)) {
    position = static_cast<float>(seconds * 30.0);
    return true;
  }
  if (!value.empty() && value[0] == '-') {
    error = "--from " + value + ": a time before the music";
    return false;
  }
  std::string labels;
  for (const ScriptMarker& m : report.markers) labels += (labels.empty() ? "" : ", ") + m.label;
  error = "--from " + value +
          ": neither a marker of the script nor SECONDS, M:SS or frame units (such as 6105f)" +
          (labels.empty() ? std::string() : " (markers: " + labels + ")");
  return false;
}

std::string MusicClock(float position) {
  const double seconds = std::max(0.0, static_cast<double>(position) / 30.0);
  const auto minutes = static_cast<long long>(seconds / 60.0);
  char text[48];
  std::snprintf(text, sizeof text, "%lld:%05.2f", minutes,
                seconds - static_cast<double>(minutes) * 60.0);
  return text;
}

void SkipLoading(Production& p) {
  QuietTrace quiet;
  LoadingSequence(p, false, [&p] { EndSkippedFrame(p); });
}

SeekResult SeekTo(Production& p, float target, Timeline* timeline) {
  QuietTrace quiet;
  SeekResult r;
  // More than the longest soundtrack could need: a bound, not a limit.
  constexpr long long kMaxFrames = 30LL * 60 * 60 * 4;
  bool map_refreshed = false;  // the last frame asked for a cube-map refresh
  for (;;) {
    r.position = p.music->position();
    if (r.position >= target) {
      r.reached = true;
      break;
    }
    if (r.frames >= kMaxFrames) break;
    // Every instruction read moves the reader's line on.
    const int line_before = p.script->linea;
    const int fin_before = p.script->fin;
    // Drawn as well: the frames just before a switch out of a scene that
    // refreshes the cube map, whose last refresh (over the previous frame's
    // picture) the ball may go on showing.
    const bool drawn = r.position >= target - kDrawnBefore ||
                       (map_refreshed && SwitchBefore(*p.script, r.position + kDrawnBefore + 1.0f));
    const int refreshes = p.mapRefreshes;
    p.simulating = !drawn;
    ShowFrame(p);
    p.simulating = false;
    if (drawn) p.previo.guarda();
    EndSkippedFrame(p);
    if (timeline) timeline->Observe(*p.script);
    ++r.frames;
    // Without music the position stands still: once the script has nothing
    // left to act on either, no later frame gets any nearer.
    map_refreshed = p.mapRefreshes != refreshes;
    const bool script_moved = p.script->linea != line_before || p.script->fin != fin_before;
    if (!script_moved && !platform::ChannelPlaying(p.music->canal)) {
      r.position = p.music->position();
      r.reached = r.position >= target;
      break;
    }
  }
  return r;
}

SeekResult StartAt(Production& p, float target, bool live, Timeline* timeline) {
  platform::SetVirtualClock(true);
  SkipLoading(p);
  if (timeline) timeline->Observe(*p.script);
  const SeekResult r = SeekTo(p, target, timeline);
  if (live) ContinueOnTheRealClock(p);
  return r;
}

std::string SeekSummary(const SeekResult& r, float target, float music_end) {
  if (r.reached)
    return "from " + MusicClock(r.position) + " (" + std::to_string(r.frames) +
           " show frames computed)";
  // The position of a finished stretch falls back to its start: past the
  // end, the music's length says where it ended.
  const std::string stop = music_end >= 0.0f && target >= music_end
                               ? "the music ends at " + MusicClock(music_end)
                               : "the music stops at " + MusicClock(r.position);
  return stop + ", before " + MusicClock(target) + ": the show goes on from there";
}

void ContinueOnTheRealClock(Production& p) {
  const float position = p.music->position();
  const bool playing = p.music->estado == 1 && platform::ChannelPlaying(p.music->canal);
  if (playing) platform::StopChannel(p.music->canal);
  platform::SetVirtualClock(false);
  p.sync.old_ms = platform::Millisecs();
  p.sync.renders = 0;
  if (playing) p.music->Play(position, 0.0f, 1.0f);
}

bool RebuildProduction(Production& p, std::vector<std::uint8_t> script,
                       const std::string& script_name) {
  const platform::AudioSampleRef soundtrack = p.music->sample;
  p.music->stop();
  const bool fast = p.fast;
  {
    QuietTrace quiet;  // the model reader names its files again
    tconfetis::destruirTodo();
    tfuegos::destruirTodo();
    tplacton::destruirTodo();
    tmetablobs::destruirTodo();
    corvane::ClearWorld(1, 1, 1);
    corvane::FreeBrush(p.cubemap.brocha);  // no list holds it; painted entities keep copies
    p = Production{};
    platform::SeedRnd(platform::kDefaultRandomSeed);
    p.music = std::make_unique<tmusic>(soundtrack);
    if (!CreateProduction(p, std::make_unique<teventscript>(
                                 platform::Stream::FromBytes(std::move(script), script_name))))
      return false;
  }
  ApplyFast(p, fast);
  return true;
}

}  // namespace ostrovar
