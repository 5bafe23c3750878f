// Frame-time figures of a benchmark run: per scene, the median and the 95th
// percentile of the frame times (wall clock, and the process's CPU time, which
// stays meaningful on a shared machine), with the start-up time and the peak
// memory.
#pragma once

#include <map>
#include <string>
#include <vector>

namespace ostrovar {

class SceneTimes {
 public:
  void Anota(int escena, double ms, double cpu_ms) {
    tiempos_[escena].push_back(ms);
    cpu_[escena].push_back(cpu_ms);
  }
  // A table, one line per scene met, in scene order.
  // `arranque_cpu_ms`: the CPU time of every thread up to the same point.
  // A negative `arranque_ms`: the run ended before start-up was over.
  std::string Informe(double arranque_ms, double arranque_cpu_ms, long pico_kib) const;

  // The q-quantile (0..1) by nearest rank; 0 for no values.
  static double Percentil(std::vector<double> v, double q);

 private:
  std::map<int, std::vector<double>> tiempos_, cpu_;
};

// CPU time used by this process so far (all threads), milliseconds.
double CpuMs();

// Peak resident memory of this process in KiB (getrusage).
long PeakMemoryKiB();

}  // namespace ostrovar
