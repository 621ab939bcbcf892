#include "bench/memory_probe.h"
#include "bench/reference.h"

// Seeding, centroids and the Lloyd step at growing sizes; sizes of ten
// million are registered under large/ and run only when asked for.

namespace {

// A random diagram of the same points as the reference inserts.
void seed_like_the_reference(Diagram& d, std::size_t count)
{
  Random_source source;
  source.seed(2026);
  d.generate_random(unsigned(count), true, source);
}

void random_seeding(benchmark::State& state)
{
  const std::size_t count = state.range(0);
  reference_seconds(count);
  double seconds = 0;
  std::size_t peak = 0;
  for (auto _ : state) {
    Memory_probe probe;
    Diagram d;
    time_iteration(state, seconds, [&] { seed_like_the_reference(d, count); });
    peak = std::max(peak, probe.peak_rise());
  }
  report(state, count, seconds, peak);
}

void grid_seeding(benchmark::State& state)
{
  const std::size_t side = std::size_t(std::sqrt(double(state.range(0))));
  const std::size_t count = side * side;
  reference_seconds(count);
  double seconds = 0;
  std::size_t peak = 0;
  for (auto _ : state) {
    Memory_probe probe;
    Diagram d;
    time_iteration(state, seconds, [&] { d.generate_grid(unsigned(count), true); });
    peak = std::max(peak, probe.peak_rise());
  }
  report(state, count, seconds, peak);
}

// The reference's random points after `steps` Lloyd steps.
void seed_and_relax(Diagram& d, std::size_t count, int steps)
{
  seed_like_the_reference(d, count);
  for (int step = 0; step < steps; ++step)
    d.lloyd();
}

// Each iteration relaxes the diagram of the one before, the first after
// `warm_up` steps from a random seeding.
void steps_after(benchmark::State& state, int warm_up)
{
  const std::size_t count = state.range(0);
  reference_seconds(count);
  Memory_probe probe;
  Diagram d;
  seed_and_relax(d, count, warm_up);
  double seconds = 0;
  std::size_t peak = 0;
  for (auto _ : state) {
    probe.restart_peak();
    time_iteration(state, seconds, [&] { d.lloyd(); });
    peak = std::max(peak, probe.peak_rise());
  }
  report(state, d.number_of_vertices(), seconds, peak);
}

void lloyd_step(benchmark::State& state)
{
  steps_after(state, 0);
}

// One step from a fresh random seeding, where generators move furthest.
void lloyd_first_step(benchmark::State& state)
{
  const std::size_t count = state.range(0);
  reference_seconds(count);
  double seconds = 0;
  std::size_t peak = 0, generators = 0;
  for (auto _ : state) {
    Memory_probe probe;
    Diagram d;
    seed_like_the_reference(d, count);
    generators = d.number_of_vertices();
    probe.restart_peak();
    time_iteration(state, seconds, [&] { d.lloyd(); });
    peak = std::max(peak, probe.peak_rise());
  }
  report(state, generators, seconds, peak);
}

// Steps once the first ten have relaxed a random seeding: what a user
// watches, with generators moving a small part of their cells.
void lloyd_after_ten_steps(benchmark::State& state)
{
  steps_after(state, 10);
}

// The first three steps from a grid, where every cell is co-circular.
void lloyd_from_grid(benchmark::State& state)
{
  const std::size_t side = std::size_t(std::sqrt(double(state.range(0))));
  const std::size_t count = side * side;
  reference_seconds(count);
  double seconds = 0;
  std::size_t peak = 0;
  for (auto _ : state) {
    Memory_probe probe;
    Diagram d;
    d.generate_grid(unsigned(count), true);
    probe.restart_peak();
    time_iteration(state, seconds, [&] {
      for (int step = 0; step < 3; ++step)
        d.lloyd();
    });
    peak = std::max(peak, probe.peak_rise());
  }
  report(state, count, seconds / 3, peak);
}

// One cell after the other, as compute_centroid is called for a single one.
void all_centroids(benchmark::State& state)
{
  const std::size_t count = state.range(0);
  reference_seconds(count);
  Memory_probe probe;
  Diagram d;
  seed_like_the_reference(d, count);
  double seconds = 0;
  for (auto _ : state) {
    time_iteration(state, seconds, [&] {
      for (auto v = d.finite_vertices_begin(); v != d.finite_vertices_end(); ++v)
        benchmark::DoNotOptimize(d.compute_centroid(v));
    });
  }
  report(state, d.number_of_vertices(), seconds, probe.peak_rise());
}

// Every centroid at once, as a Lloyd step computes them: shared out over the
// cores. Run pinned to one core (taskset -c 0) for the speed-up of the second.
void centroid_pass(benchmark::State& state)
{
  const std::size_t count = state.range(0);
  reference_seconds(count);
  Memory_probe probe;
  Diagram d;
  seed_and_relax(d, count, 10);
  const Diagram::Point some_generator = d.finite_vertices_begin()->point();
  double seconds = 0;
  for (auto _ : state) {
    d.insert(some_generator);  // changes nothing but the revision, so the centroids are due again
    time_iteration(state, seconds, [&] { benchmark::DoNotOptimize(d.cell_centroids().data()); });
  }
  report(state, d.number_of_vertices(), seconds, probe.peak_rise());
}

void at_ten_million(benchmark::internal::Benchmark* b)
{
  b->Arg(10000000)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(1);
}

}  // namespace

BENCHMARK(random_seeding)->Apply(at_usual_sizes);
BENCHMARK(grid_seeding)->Apply(at_usual_sizes);
BENCHMARK(lloyd_step)->Apply(at_usual_sizes);
BENCHMARK(lloyd_first_step)->Apply(at_usual_sizes);
BENCHMARK(lloyd_after_ten_steps)->Apply(at_usual_sizes);
BENCHMARK(lloyd_from_grid)->Apply(at_usual_sizes);
BENCHMARK(all_centroids)->Apply(at_usual_sizes);
BENCHMARK(centroid_pass)->Apply(at_usual_sizes);

BENCHMARK(random_seeding)->Name("large/random_seeding")->Apply(at_ten_million);
BENCHMARK(grid_seeding)->Name("large/grid_seeding")->Apply(at_ten_million);
BENCHMARK(lloyd_step)->Name("large/lloyd_step")->Apply(at_ten_million);
BENCHMARK(lloyd_after_ten_steps)->Name("large/lloyd_after_ten_steps")->Apply(at_ten_million);
