#include "bench/memory_probe.h"
#include "bench/reference.h"
#include "bench/step_timing.h"
#include "bench/test_picture.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <memory>
#include <vector>

// A Lloyd step weighed by a picture's density against the uniform step on
// the same number of generators, each once ten steps have relaxed a random
// seeding, and the density's own memory per pixel. Ten million generators
// run under large/ only when asked for.

namespace {

// A random seeding of `count` generators relaxed by ten steps, as a run
// starts (by the density for a weighed diagram, as a stippling starts).
void relax_seeding(Diagram& d, std::size_t count)
{
  Random_source source;
  source.seed(2026);
  d.generate_random(unsigned(count), true, source);
  for (int step = 0; step < 10; ++step)
    d.lloyd();
}

// The steps of the two diagrams take turns, and each weighed step is set
// against the uniform step just before it: other programs on the machine
// slow both alike, which timing all of one diagram's steps and then all of
// the other's does not. The figures are the medians, so that one step that
// another program slowed moves them little.
void weighed_step(benchmark::State& state)
{
  const std::size_t count = std::size_t(state.range(0));
  const int steps = count > 1000000 ? 3 : 7;
  const std::shared_ptr<const Density> density = test_density();
  reference_seconds(count);
  std::vector<double> uniform, weighed, ratio;
  std::size_t peak = 0, generators = 0;
  for (auto _ : state) {
    Diagram plain;
    relax_seeding(plain, count);
    Memory_probe probe;
    Diagram d;
    d.set_density(density);
    relax_seeding(d, count);
    peak = std::max(peak, probe.peak_rise());
    for (int step = 0; step < steps; ++step) {
      uniform.push_back(step_seconds(plain));
      weighed.push_back(step_seconds(d));
      ratio.push_back(weighed.back() / uniform.back());
    }
    state.SetIterationTime(median(weighed));
    generators = d.number_of_vertices();
  }
  report(state, generators, median(weighed), peak);
  state.counters["uniform_ms"] = 1e3 * median(uniform);
  state.counters["weighed_ms"] = 1e3 * median(weighed);
  state.counters["x_uniform"] = median(ratio);
}

void density_memory(benchmark::State& state)
{
  const std::size_t side = std::size_t(state.range(0));
  const Luminance_image picture = test_picture(side);
  std::size_t peak = 0;
  double seconds = 0;
  for (auto _ : state) {
    Memory_probe probe;
    time_iteration(state, seconds, [&] { benchmark::DoNotOptimize(Density(picture, 1.0).mass()); });
    peak = std::max(peak, probe.peak_rise());
  }
  state.counters["bytes_per_pixel"] = double(peak) / double(side * side);
  state.counters["ns_per_pixel"] = 1e9 * seconds / double(state.iterations()) / double(side * side);
}

}  // namespace

BENCHMARK(weighed_step)->Name("density/weighed_step")->Arg(100000)->Arg(1000000)
    ->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(weighed_step)->Name("large/density/weighed_step")->Arg(10000000)
    ->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(density_memory)->Name("density/memory")->Arg(4096)
    ->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(1);
