// Console and diagnostics: standard output lines, the error channel for bad
// outside input, and the replaceable diagnostic log hook (discards by default).
#pragma once

#include <functional>
#include <string>

namespace platform {

// One line to standard output (the show's trace lines go here), flushed.
void Print(const std::string& line);
using LineHook = std::function<void(const std::string&)>;
// Takes Print's lines instead of standard output (a seek keeps the trace of
// the frames it skips to itself); an empty hook restores standard output.
LineHook SetPrintHook(LineHook hook);  // returns the hook it replaces

// One line on the error channel: standard error unless a hook is set (tests set one).
void ErrorMessage(const std::string& line);
void SetErrorHook(LineHook hook);  // empty hook restores standard error

// The diagnostic log: engine notes such as a texture that could not be found.
// Discards its lines until a hook is installed.
void DiagnosticLog(const std::string& line);
void SetDiagnosticLogHook(LineHook hook);  // empty hook restores "discard"

// Ends the process with `status`, after closing frame sinks (video capture).
[[noreturn]] void ExitProcess(int status);

}  // namespace platform
