// The timeline strip: tempo, cue bookkeeping, its text and its drawing.
#include "demo/timeline.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "demo/pinta2d.h"
#include "demo/seek.h"
#include "engine/corvane.h"
#include "platform/display.h"
#include "platform/draw2d.h"
#include "platform/files.h"
#include "platform/text.h"

namespace ostrovar {

namespace {

// Tokens from `from` onwards, joined by single spaces. If `from` is past the end, the result is
// "".
std::string Join(const std::vector<std::string>& tokens, std::size_t from) {
  std::string s;
  for (std::size_t i = from; i < tokens.size(); ++i) s += (i > from ? " " : "") + tokens[i];
  return s;
}

// An instruction as the strip shows it: time, then what it does.
std::string Describe(const std::vector<std::string>& t) {
  if (t.empty()) return "-";
  // EVENT drops its keyword, so "EVENT flash 0.5" shows as "flash 0.5". PLAY and STOP keep theirs.
  if (t[0] == "EVENT") return Join(t, 1);
  return Join(t, 0);
}

}  // namespace

void Timeline::ReadTempo(std::span<const std::uint8_t> script) {
  // The tempo is reset first, so a script with no tempo comment does not inherit the previous
  // script's tempo.
  bpm_ = 120.0f;
  auto s = platform::Stream::FromBytes(std::vector<std::uint8_t>(script.begin(), script.end()));
  while (!s->Eof()) {
    const std::vector<std::string> t = platform::SplitString(s->ReadLine(), " ");
    // The match needs single spaces, as in "// 96 beats per minute". The last word only has to
    // start with "minute", so "minute." also counts.
    if (t.size() < 5 || t[0] != "//" || t[2] != "beats" || t[3] != "per" ||
        t[4].rfind("minute", 0) != 0)
      continue;
    const float bpm = platform::ParseFloat(t[1]);
    // The first matching comment decides, even when its value is outside 1..1000; the tempo then
    // stays at 120.
    if (bpm >= 1.0f && bpm <= 1000.0f) bpm_ = bpm;
    return;
  }
}

void Timeline::Observe(const teventscript& script) {
  // When the instruction changes, or the script ends, the one waiting before has been acted on and
  // becomes `last_`.
  if (script.instruccion != current_ || script.fin != fin_) {
    if (!current_.empty() && (script.instruccion != current_ || script.fin != 0))
      last_ = Describe(current_);
    current_ = script.instruccion;
    fin_ = script.fin;
  }
}

void Timeline::Reset() {
  current_.clear();
  fin_ = 0;
  last_.clear();
}

std::string Timeline::PositionLine(float position, int escena, int camara) const {
  // Frame units run at 30 a second, so 120 bpm gives 15 fu a beat. Position 100 gives 6 whole
  // beats, shown as bar 2, beat 3.
  const double beat_units = 30.0 * 60.0 / static_cast<double>(bpm_);  // frame units a beat
  const auto beats = static_cast<long long>(std::floor(std::max(0.0f, position) / beat_units));
  // snprintf cuts off any text longer than the buffer.
  char text[160];
  std::snprintf(text, sizeof text, "%s  %7.1f fu  bar %lld beat %lld  scene %d cam %d",
                MusicClock(position).c_str(), static_cast<double>(position),
                beats / kBeatsPerBar + 1, beats % kBeatsPerBar + 1, escena, camara);
  return text;
}

std::string Timeline::CueLine(const teventscript& script) const {
  const std::string next = script.fin != 0 || script.instruccion.empty()
                               ? std::string("- (script ended)")
                               : Describe(script.instruccion);
  return "last " + (last_.empty() ? std::string("-") : last_) + "   next " + next;
}

void Timeline::Draw(const Production& p, float music_end) const {
  const int w = platform::DisplayWidth(), h = platform::DisplayHeight();
  // Without music, the strip shows position 0.
  const float position = p.music ? p.music->position() : 0.0f;
  const float top = static_cast<float>(h - kHeight);
  corvane::BeginOverlay2D();
  Estado2D(platform::ALPHABLEND, 0, 0, 0, 0.6f);
  platform::DrawRect(0.0f, top, static_cast<float>(w), static_cast<float>(kHeight));
  // Without a positive end the line is skipped, which avoids dividing by zero. The part played is
  // clamped so the line never runs past the screen.
  if (music_end > 0.0f) {
    Estado2D(platform::SOLIDBLEND, 255, 200, 0, 1.0f);
    const float part = std::clamp(position / music_end, 0.0f, 1.0f);
    platform::DrawRect(0.0f, top, part * static_cast<float>(w), 2.0f);
  }
  Estado2D(platform::SOLIDBLEND, 255, 255, 255, 1.0f);
  platform::DrawText(PositionLine(position, p.escena(), p.camara()), 4.0f, top + 3.0f);
  // The cue line goes 15 pixels below the position line, and only when there is a script.
  if (p.script) platform::DrawText(CueLine(*p.script), 4.0f, top + 18.0f);
  corvane::EndOverlay2D();
}

}  // namespace ostrovar
