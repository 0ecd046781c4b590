// The process's CPU time in seconds, for the benchmarks' game_s_per_cpu_s counters.
#pragma once

#include <ctime>

inline double CpuSeconds() {
  timespec t{};
  clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
  return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}
