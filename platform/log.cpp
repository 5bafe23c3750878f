// Console and diagnostics: trace lines to standard output, the error channel
// for bad outside input (standard error or a hook), the diagnostic log hook
// (discards by default) and process exit after closing frame sinks.
#include "platform/log.h"
#include "platform/log_internal.h"

#include <cstdio>
#include <cstdlib>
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

void ErrorMessage(const std::string& line) {
  if (t_errores_callados) return;
  CallHook(g_error_hook, line, stderr);
}

void SetErrorHook(LineHook hook) {
  std::lock_guard<std::mutex> lock(g_hook_mutex);
  g_error_hook = std::move(hook);
}

void DiagnosticLog(const std::string& line) {
  CallHook(g_diag_hook, line, nullptr);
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
