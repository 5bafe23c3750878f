// The millisecond clock: real (steady, since the platform started) or virtual.
// Virtual time is kept exactly as microseconds advanced by hand plus frames
// presented at a rate, so 30 frames at 30 Hz are exactly 1000 ms.
#include "platform/clock.h"

#include <chrono>
#include <mutex>
#include <thread>

#include "platform/clock_internal.h"

namespace platform {

namespace {

const auto g_start = std::chrono::steady_clock::now();

// The audio thread reads virtual time, so the state is guarded.
std::mutex g_mutex;
bool g_virtual = false;
std::int64_t g_base_micros = 0;  // hand advances and frames of earlier rates
std::int64_t g_frames = 0;       // frames presented at g_rate since the base
int g_rate = 0;

std::int64_t MicrosLocked() {
  return g_base_micros + (g_rate > 0 ? g_frames * 1000000 / g_rate : 0);
}

}  // namespace

int Millisecs() {
  if (VirtualClock()) return static_cast<int>(VirtualMicros() / 1000);
  const auto elapsed = std::chrono::steady_clock::now() - g_start;
  return static_cast<int>(std::chrono::duration_cast<std::chrono::milliseconds>(elapsed).count());
}

void Delay(int ms) {
  if (ms <= 0 || VirtualClock()) return;
  std::this_thread::sleep_for(std::chrono::milliseconds(ms));
}

void SetVirtualClock(bool on) {
  std::lock_guard<std::mutex> lock(g_mutex);
  g_virtual = on;
}

bool VirtualClock() {
  std::lock_guard<std::mutex> lock(g_mutex);
  return g_virtual;
}

std::int64_t VirtualMicros() {
  std::lock_guard<std::mutex> lock(g_mutex);
  return MicrosLocked();
}

void AdvanceVirtualClock(std::int64_t micros) {
  std::lock_guard<std::mutex> lock(g_mutex);
  if (micros > 0) g_base_micros += micros;
}

namespace detail {

void CountVirtualFrame(int rate) {
  std::lock_guard<std::mutex> lock(g_mutex);
  if (rate <= 0) return;
  if (rate != g_rate) {  // fold the frames of the old rate into the base
    g_base_micros = MicrosLocked();
    g_frames = 0;
    g_rate = rate;
  }
  ++g_frames;
}

}  // namespace detail

}  // namespace platform
