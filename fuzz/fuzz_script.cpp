// libFuzzer entry for the sync script: the show's reader and the checker over
// any bytes. Neither may crash, read out of bounds or run away; the reader
// hands out only PLAY, EVENT and STOP, at most one per line; the checker's
// problems are in line order, on lines of the file, as short printable
// messages. And the two agree: a script without errors is read to its STOP,
// and every event the reader hands out from it is one the show knows.
#include <cstdint>
#include <cstdlib>
#include <set>
#include <span>
#include <string>
#include <vector>

#include "demo/script_check.h"
#include "demo/teventscript.h"
#include "platform/files.h"

// The reader's trace and the error channel go nowhere here.
namespace platform {
void Print(const std::string&) {}
void ErrorMessage(const std::string&) {}
}  // namespace platform

namespace {

void Check(bool ok) {
  if (!ok) std::abort();
}

const std::set<std::string> kEvents = {"ponfin",  "placton", "scene", "change", "flash",   "fadein",
                                       "fadeout", "texto",   "cam",   "heyy",   "imgheyy", "clap"};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  ostrovar::ScriptContext context;
  context.music_end = 6000.0f;
  context.text_slot = [](int g, int n) { return (g + n) % 3 != 0; };
  const ostrovar::ScriptReport report =
      ostrovar::CheckScript(std::span<const std::uint8_t>(data, size), context);
  int previous = 0;
  for (const ostrovar::ScriptProblem& p : report.problems) {
    Check(p.line >= previous && p.line >= 1 && p.line <= std::max(report.lines, 1));
    previous = p.line;
    Check(!p.message.empty() && p.message.size() < 400);
    for (char c : p.message) Check(c >= 0x20 && c < 0x7f);
  }
  for (const ostrovar::ScriptMarker& m : report.markers)
    Check(!m.label.empty() && m.line >= 1 && m.line <= report.lines);

  ostrovar::teventscript reader(
      platform::Stream::FromBytes(std::vector<std::uint8_t>(data, data + size), "fuzz"));
  bool stopped = false;
  for (int taken = 0; reader.fin == 0; ++taken) {
    reader.interpreta();
    if (reader.fin != 0) {
      Check(reader.instruccion.empty());
      break;
    }
    Check(taken < report.lines);
    const std::string& key = reader.token(0);
    Check(key == "PLAY" || key == "EVENT" || key == "STOP");
    if (report.errors() == 0 && key == "EVENT") Check(kEvents.count(reader.token(2)) == 1);
    if (key == "STOP") {
      stopped = true;  // the script step ends the script here
      break;
    }
  }
  if (report.errors() == 0) Check(stopped);
  return 0;
}
