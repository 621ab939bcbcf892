#ifndef PLENKO_BENCH_STEP_TIMING_H
#define PLENKO_BENCH_STEP_TIMING_H

#include "diagram/diagram.h"

#include <algorithm>
#include <chrono>
#include <cstddef>
#include <vector>

// One Lloyd step's wall time, for benches whose diagrams take turns.
inline double step_seconds(Diagram& d)
{
  const auto start = std::chrono::steady_clock::now();
  d.lloyd();
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

// The median, which a step slowed by the shared machine does not move.
inline double median(std::vector<double> values)
{
  std::nth_element(values.begin(), values.begin() + std::ptrdiff_t(values.size() / 2), values.end());
  return values[values.size() / 2];
}

#endif
