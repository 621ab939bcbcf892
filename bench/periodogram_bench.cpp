#include "bench/reference.h"
#include "diagram/pair_correlation.h"
#include "diagram/sample_points.h"

#include <chrono>

// The blue-noise measures of random generators on the torus, against one
// Lloyd step of the same generators: the spectrum's direct sum, its
// frequency vectors and the terms it sums per second, and the pair
// measures.

namespace {

template <class Work>
double seconds_of(Work work)
{
  const auto start = std::chrono::steady_clock::now();
  work();
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

Diagram on_the_torus(std::size_t count)
{
  Diagram d;
  d.set_domain(Domain{Domain::periodic, 1});
  std::vector<Diagram::Point> points = random_points(count);
  d.insert_generators(points);
  return d;
}

void blue_noise_measures(benchmark::State& state)
{
  const std::size_t count = std::size_t(state.range(0));
  Diagram d = on_the_torus(count);
  const std::vector<Sample_point> points = sample_points(d);
  double lloyd = 0, spectral = 0, pairs = 0;
  Spectrum s;
  for (auto _ : state) {
    Diagram copy = on_the_torus(count);
    lloyd += seconds_of([&] { copy.lloyd(); });
    const double measured = seconds_of([&] { s = spectrum(points, d.domain()); });
    spectral += measured;
    pairs += seconds_of([&] { benchmark::DoNotOptimize(pair_measures(points, d.domain())); });
    state.SetIterationTime(measured);
  }
  const double runs = double(state.iterations());
  const double terms = double(count) * (s.periodogram.kx_reach + 1) * s.periodogram.rows();
  state.counters["reach_principal"] = s.reach / s.principal_frequency;
  state.counters["terms_per_s"] = terms * runs / spectral;
  state.counters["spectrum_x_lloyd"] = spectral / lloyd;
  state.counters["pairs_x_lloyd"] = pairs / lloyd;
}

}  // namespace

BENCHMARK(blue_noise_measures)
    ->Arg(10000)
    ->Arg(100000)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1);
