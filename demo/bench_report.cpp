// Benchmark figures: quantiles by nearest rank, the per-scene table.
#include "demo/bench_report.h"

#include <sys/resource.h>

#include <ctime>

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace ostrovar {

// Finds the nearest rank as ceil(q × n), clamped to 1..n, and returns that element of the sorted
// copy. For example, with five values and q = 0.5 the rank is ceil(2.5) = 3, so v[2] is the middle
// value; q = 0 is clamped up to rank 1, the smallest value.
double SceneTimes::Percentil(std::vector<double> v, double q) {
  if (v.empty()) return 0.0;
  std::sort(v.begin(), v.end());
  const double rango = std::ceil(q * static_cast<double>(v.size()));
  const auto i = static_cast<std::size_t>(std::clamp(rango, 1.0, static_cast<double>(v.size())));
  return v[i - 1];
}

std::string SceneTimes::Informe(double arranque_ms, double arranque_cpu_ms, long pico_kib) const {
  std::string s = "scene  frames  median ms  p95 ms  max ms  cpu median ms  cpu p95 ms\n";
  char linea[160];
  // Anota fills both maps under the same key, so `cpu_` has every scene of `tiempos_`, and each
  // vector holds at least one value for max_element.
  for (const auto& [escena, v] : tiempos_) {
    const std::vector<double>& c = cpu_.at(escena);
    std::snprintf(linea, sizeof linea, "%5d  %6zu  %9.2f  %6.2f  %6.2f  %13.2f  %10.2f\n", escena,
                  v.size(), Percentil(v, 0.5), Percentil(v, 0.95),
                  *std::max_element(v.begin(), v.end()), Percentil(c, 0.5), Percentil(c, 0.95));
    s += linea;
  }
  // A negative start-up time is the caller's sign that start-up never finished, so no figure is
  // printed.
  if (arranque_ms < 0.0) {
    s += "start-up: not measured (the run ended during the loading sequence)\n";
  } else {
    std::snprintf(linea, sizeof linea, "start-up: %.0f ms (cpu %.0f ms, all threads)\n",
                  arranque_ms, arranque_cpu_ms);
    s += linea;
  }
  // ru_maxrss is in KiB, so 204800 KiB prints as 200.0 MiB.
  std::snprintf(linea, sizeof linea, "peak memory: %.1f MiB\n",
                static_cast<double>(pico_kib) / 1024.0);
  s += linea;
  return s;
}

double CpuMs() {
  timespec t{};
  // The process clock adds up every thread's CPU time, unlike a per-thread clock.
  clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
  return static_cast<double>(t.tv_sec) * 1000.0 + static_cast<double>(t.tv_nsec) / 1e6;
}

long PeakMemoryKiB() {
  rusage uso{};
  getrusage(RUSAGE_SELF, &uso);
  return uso.ru_maxrss;  // KiB on Linux
}

}  // namespace ostrovar
