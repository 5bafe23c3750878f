// The script checker applied to the show: its context (the soundtrack's end,
// the text table's pictures), checking a file with the report written line by
// line, and the `--check` command.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "demo/script_check.h"
#include "demo/tmusic.h"

namespace ostrovar {

// The show's sync script, relative to the folder holding "data".
constexpr const char* kShowScript = "data/sincro.script";

// What the checker should know about the show: the end of `music` (none: not
// checked) and which text slots have pictures.
ScriptContext ShowScriptContext(const tmusic* music);

// Reads `path` into `bytes` and checks it; every problem goes to `out` as
// FILE:LINE: message, FILE being `shown`. False (with a message on the error
// channel) when the file cannot be read.
bool CheckScriptFile(const std::string& path, const std::string& shown,
                     const ScriptContext& context, std::vector<std::uint8_t>& bytes,
                     ScriptReport& report, const std::function<void(const std::string&)>& out);

// "N errors, M warnings" (singular where it is one).
std::string ProblemCount(const ScriptReport& report);

// `ostrovar --check [SCRIPT]`: checks SCRIPT (as given on the command line;
// empty: the show's own, found as the show finds its data) against the
// soundtrack beside it, or else the show's, prints every problem and a
// summary on standard output. Returns the exit status: 0 with no errors
// (warnings allowed), 1 with errors or an unreadable script.
int CheckCommand(const std::string& script);

}  // namespace ostrovar
