#include "bench/reference.h"
#include "diagram/equal_masses.h"
#include "document/density_source.h"

#include <chrono>
#include <filesystem>
#include <memory>

// Equal masses under the portrait's density, from generators relaxed by
// ten weighted Lloyd steps: the Newton steps a solve to 1e-6 takes, its
// time, and a Newton step, on the mean, against a Lloyd step of the same
// generators.

namespace {

const char* const portrait = "/usr/share/matplotlib/mpl-data/sample_data/grace_hopper.jpg";
constexpr int lloyd_steps_timed = 5;

template <class Work>
double seconds_of(Work work)
{
  const auto start = std::chrono::steady_clock::now();
  work();
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

Power_diagram power_diagram_of(const Diagram& d)
{
  Power_diagram p(d.domain(), d.shared_density());
  std::vector<Weighted_generator> g;
  for (auto it = d.points_begin(); it != d.points_end(); ++it)
    g.push_back({it->x(), it->y(), 0});
  p.assign(std::move(g));
  return p;
}

void equal_masses(benchmark::State& state, std::size_t most_steps)
{
  if (!std::filesystem::exists(portrait)) {
    state.SkipWithError("the portrait is missing: install python3-matplotlib-data");
    return;
  }
  const std::size_t count = state.range(0);
  Diagram d;
  d.set_density(Density_source(portrait, 2, false).weights());
  Random_source source;
  source.seed(2026);
  std::vector<Diagram::Point> points = d.random_generators(count, source);
  d.insert_generators(points);
  for (int step = 0; step < 10; ++step)
    d.lloyd();
  double lloyd = 0, solving = 0;
  Equal_mass_report r;
  for (auto _ : state) {
    Diagram copy;
    copy.set_density(d.shared_density());
    std::vector<Diagram::Point> same(d.points_begin(), d.points_end());
    copy.insert_generators(same);
    // One Lloyd step at 10^6 takes some 60 ms, which other work on a shared
    // machine can double: the reference is the mean of several.
    lloyd += seconds_of([&] {
              for (int step = 0; step < lloyd_steps_timed; ++step)
                copy.lloyd();
            }) /
             lloyd_steps_timed;
    Power_diagram p = power_diagram_of(d);
    Power_measures m;
    const double s = seconds_of([&] {
      r = solve_equal_masses(p, equal_targets(p), default_mass_tolerance, most_steps, m);
    });
    state.SetIterationTime(s);
    solving += s;
  }
  const double runs = double(state.iterations());
  state.counters["steps"] = double(r.steps);
  // Every length of a step tried costs a triangulation and a measuring.
  state.counters["tries"] = double(r.steps + r.halvings);
  state.counters["error"] = r.error;
  state.counters["solve_s"] = solving / runs;
  state.counters["lloyd_s"] = lloyd / runs;
  state.counters["x_lloyd"] = solving / lloyd;
  if (r.steps > 0)
    state.counters["x_lloyd_per_newton_step"] = solving / lloyd / double(r.steps);
}

void newton_step(benchmark::State& state) { equal_masses(state, 1); }
void equal_masses_to_tolerance(benchmark::State& state) { equal_masses(state, 100); }

void sizes(benchmark::internal::Benchmark* b)
{
  b->Arg(10000)->Arg(100000)->Arg(1000000)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(1);
}

}  // namespace

BENCHMARK(newton_step)->Apply(sizes);
BENCHMARK(equal_masses_to_tolerance)->Apply(sizes);
