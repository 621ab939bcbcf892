#ifndef PLENKO_BENCH_REFERENCE_H
#define PLENKO_BENCH_REFERENCE_H

#include "diagram/diagram.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <vector>

// The points a random seeding of `count` draws from a fixed seed.
std::vector<Diagram::Point> random_points(std::size_t count);

// Seconds the library's own best bulk insertion, the spatially sorted range
// insert, takes for random_points(count) into an empty diagram: the yardstick
// of every figure. Measured once per count and remembered.
double reference_seconds(std::size_t count);

// Times `work` as one iteration of the benchmark and adds its seconds to
// `total`: the benchmark's own setup in the iteration is not counted.
template <class Work>
void time_iteration(benchmark::State& state, double& total, Work work)
{
  const auto start = std::chrono::steady_clock::now();
  work();
  const double seconds =
      std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  state.SetIterationTime(seconds);
  total += seconds;
}

// Ten thousand to a million generators, timed by time_iteration.
inline void at_usual_sizes(benchmark::internal::Benchmark* b)
{
  b->Arg(10000)->Arg(100000)->Arg(1000000)->UseManualTime()->Unit(benchmark::kMillisecond);
}

// The seconds timed over all iterations, reported beside the library's
// figures: per generator, as a ratio to the reference, and the peak resident
// memory per generator.
void report(benchmark::State& state, std::size_t generators, double seconds,
            std::size_t peak_bytes);

#endif
