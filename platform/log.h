// Console and diagnostics: standard output lines, the log (error, warning,
// info and trace lines, to standard error from the level set down), the error
// channel for bad outside input, and the replaceable diagnostic log hook.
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

// The log's levels, most important first. A line is written when its level is
// at most the log's level: warning by default, or CORVANE_LOG's (off, error,
// warning, info or trace, or the number) when that is set at start-up.
constexpr int LOG_OFF = 0;
constexpr int LOG_ERROR = 1;
constexpr int LOG_WARNING = 2;
constexpr int LOG_INFO = 3;
constexpr int LOG_TRACE = 4;
int LogLevel();
int SetLogLevel(int level);  // clamped to LOG_OFF..LOG_TRACE; returns the level it replaces
bool LogWants(int level);    // whether a line at `level` would be written
// One line at `level`: errors go to the error channel (below); other lines to
// the log hook if one is set, else to standard error labelled "warning: ",
// "info: " or "trace: ".
void Log(int level, const std::string& line);
void SetLogHook(LineHook hook);  // empty hook restores standard error

// One line on the error channel (the log's error level): standard error unless
// a hook is set (tests set one).
void ErrorMessage(const std::string& line);
void SetErrorHook(LineHook hook);  // empty hook restores standard error

// The diagnostic log: engine notes such as a texture that could not be found.
// Goes to the hook when one is installed, else to the log at info level (not
// written at the default level).
void DiagnosticLog(const std::string& line);
void SetDiagnosticLogHook(LineHook hook);  // empty hook restores the log

// Ends the process with `status`, after closing frame sinks (video capture).
[[noreturn]] void ExitProcess(int status);

}  // namespace platform
