// Console and diagnostics: trace lines to standard output, the levelled log
// (the error channel for bad outside input is its error level), the
// diagnostic log hook and process exit after closing frame sinks.
#include "platform/log.h"
#include "platform/log_internal.h"

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <utility>

#include "platform/display.h"

namespace platform {

namespace {
// Hooks may be swapped by tests while another thread reports (decoders run on
// the caller's thread, but keep the swap safe anyway).
std::mutex g_hook_mutex;
LineHook g_error_hook;
LineHook g_diag_hook;
LineHook g_print_hook;
LineHook g_log_hook;

// The level from CORVANE_LOG, read once; warning when unset or unreadable.
int LevelFromEnvironment() {
  const char* value = std::getenv("CORVANE_LOG");
  if (!value || !*value) return LOG_WARNING;
  const char* names[] = {"off", "error", "warning", "info", "trace"};
  for (int level = LOG_OFF; level <= LOG_TRACE; ++level) {
    if (std::strcmp(value, names[level]) == 0 || (value[0] == '0' + level && value[1] == '\0')) {
      return level;
    }
  }
  std::fprintf(stderr,
               "CORVANE_LOG: \"%s\" is not off, error, warning, info, trace or 0..4; "
               "warning used\n",
               value);
  return LOG_WARNING;
}

std::atomic<int>& Level() {
  static std::atomic<int> level{LevelFromEnvironment()};
  return level;
}

void CallHook(const LineHook& hook, const std::string& line, std::FILE* fallback) {
  LineHook copy;
  {
    std::lock_guard<std::mutex> lock(g_hook_mutex);
    copy = hook;
  }
  if (copy) {
    copy(line);
  } else if (fallback) {
    std::fputs(line.c_str(), fallback);
    std::fputc('\n', fallback);
    std::fflush(fallback);
  }
}
}  // namespace

void Print(const std::string& line) {
  CallHook(g_print_hook, line, stdout);
}

LineHook SetPrintHook(LineHook hook) {
  std::lock_guard<std::mutex> lock(g_hook_mutex);
  std::swap(g_print_hook, hook);
  return hook;
}

namespace {
thread_local bool t_errores_callados = false;
}  // namespace

void detail::SilenceErrorsOnThisThread() {
  t_errores_callados = true;
}

int LogLevel() {
  return Level().load();
}

int SetLogLevel(int level) {
  return Level().exchange(std::clamp(level, LOG_OFF, LOG_TRACE));
}

bool LogWants(int level) {
  return level >= LOG_ERROR && level <= Level().load();
}

void Log(int level, const std::string& line) {
  if (level <= LOG_ERROR) {
    ErrorMessage(line);
    return;
  }
  if (!LogWants(level)) return;
  LineHook copy;
  {
    std::lock_guard<std::mutex> lock(g_hook_mutex);
    copy = g_log_hook;
  }
  if (copy) {
    copy(line);
    return;
  }
  const char* label = level == LOG_WARNING ? "warning: " : level == LOG_INFO ? "info: " : "trace: ";
  CallHook(LineHook(), label + line, stderr);
}

void SetLogHook(LineHook hook) {
  std::lock_guard<std::mutex> lock(g_hook_mutex);
  g_log_hook = std::move(hook);
}

void ErrorMessage(const std::string& line) {
  if (t_errores_callados || !LogWants(LOG_ERROR)) return;
  CallHook(g_error_hook, line, stderr);
}

void SetErrorHook(LineHook hook) {
  std::lock_guard<std::mutex> lock(g_hook_mutex);
  g_error_hook = std::move(hook);
}

void DiagnosticLog(const std::string& line) {
  LineHook copy;
  {
    std::lock_guard<std::mutex> lock(g_hook_mutex);
    copy = g_diag_hook;
  }
  if (copy) {
    copy(line);
  } else {
    Log(LOG_INFO, line);
  }
}

void SetDiagnosticLogHook(LineHook hook) {
  std::lock_guard<std::mutex> lock(g_hook_mutex);
  g_diag_hook = std::move(hook);
}

void ExitProcess(int status) {
  CloseFrameSinks();
  std::fflush(stdout);
  std::exit(status);
}

}  // namespace platform
