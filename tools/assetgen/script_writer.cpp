// Writes "sincro.script": a header of comments, a PLAY to the start marker,
// one marker per section, the events in time order (time = beat x 15 frame
// units) and the closing STOP. Lines end with LF; tokens are single-spaced.
#include "script_writer.h"

#include <cstdio>
#include <fstream>

namespace assetgen {

std::string ScriptText(const Arrangement& a) {
  std::string s;
  s += "// Ostrovar!!! sync script: EVENT <time> <name> <args>, time in frame units (1/30 s).\n";
  s += "// 120 beats per minute: one beat is 15 frame units, one bar 60.\n";
  s += "// To rehearse a section, point PLAY at its marker.\n";
  s += "PLAY inicio\n";
  s += "# inicio 0\n";
  size_t next = 0;
  auto marker = [&](const Section& sec) {
    // Bars as a musician counts them (and the --timeline strip shows them): from 1.
    s += "// --- " + sec.label + ": bar " + std::to_string(sec.first_bar + 1) + ", scene " +
         std::to_string(sec.scene) + "\n";
    s += "# " + sec.label + " " +
         std::to_string(sec.first_bar * kBeatsPerBar * kFrameUnitsPerBeat) + "\n";
  };
  for (const Cue& c : a.cues) {
    while (next < a.sections.size() && a.sections[next].first_bar * kBeatsPerBar <= c.beat)
      marker(a.sections[next++]);
    s += "EVENT " + std::to_string(c.beat * kFrameUnitsPerBeat) + " " + c.event + "\n";
  }
  while (next < a.sections.size()) marker(a.sections[next++]);
  char speed[32];
  std::snprintf(speed, sizeof speed, "%g", static_cast<double>(a.stop_speed));
  s += "// the end: fade to black\n";
  s += "STOP " + std::to_string(a.stop_beat * kFrameUnitsPerBeat) + " " + speed + "\n";
  return s;
}

bool WriteScript(const std::string& path, const Arrangement& a) {
  std::ofstream f(path, std::ios::binary);
  std::string text = ScriptText(a);
  f << text;
  if (!f) {
    std::fprintf(stderr, "assetgen: cannot write \"%s\"\n", path.c_str());
    return false;
  }
  return true;
}

}  // namespace assetgen
