#include "bench/memory_probe.h"
#include "bench/reference.h"

#include <cmath>

// The periodic domain against the square on the same generators: a Lloyd
// step, once ten steps have relaxed a random seeding, with its peak memory.
// Each figure is timed against the same reference insertion as the square's
// own, so square/ and periodic/ of a count divide into the ratio asked for.
// A perfect hexagonal lattice reports its measures before and after ten
// steps, which must leave it as it is.

namespace {

Domain square_or_periodic(bool periodic)
{
  return periodic ? Domain{Domain::periodic, 1} : Domain();
}

// The same random start in either domain, ten Lloyd steps on.
void seed_and_relax(Diagram& d, std::size_t count, bool periodic)
{
  d.set_domain(square_or_periodic(periodic));
  Random_source source;
  source.seed(2026);
  d.generate_random(unsigned(count), true, source);
  for (int step = 0; step < 10; ++step)
    d.lloyd();
}

void relaxed_step(benchmark::State& state, bool periodic)
{
  const std::size_t count = state.range(0);
  reference_seconds(count);
  Memory_probe whole, probe;
  Diagram d;
  seed_and_relax(d, count, periodic);
  double seconds = 0;
  std::size_t peak = 0;
  for (auto _ : state) {
    probe.restart_peak();
    time_iteration(state, seconds, [&] { d.lloyd(); });
    peak = std::max(peak, probe.peak_rise());
  }
  report(state, d.number_of_vertices(), seconds, peak);
  state.counters["whole_peak_bytes_per_generator"] =
      double(whole.peak_rise()) / double(d.number_of_vertices());
}

void square_step(benchmark::State& state) { relaxed_step(state, false); }
void periodic_step(benchmark::State& state) { relaxed_step(state, true); }

std::size_t six_sided(const Diagram& d)
{
  std::size_t six = 0;
  for (auto v = d.finite_vertices_begin(); v != d.finite_vertices_end(); ++v)
    six += CGAL::circulator_size(d.incident_faces(v)) == 6;
  return six;
}

void hexagonal_lattice(benchmark::State& state)
{
  const unsigned rows = unsigned(state.range(0));
  const double hexagonal_energy = 5 / (18 * std::sqrt(3.0));
  Diagram d;
  d.set_domain(Domain{Domain::periodic, std::sqrt(3.0) / 2});
  double seconds = 0;
  for (auto _ : state)
    time_iteration(state, seconds, [&] { d.generate_hexagonal(rows, true); });
  const double n = double(d.number_of_vertices());
  state.counters["energy_error"] = std::abs(d.energy() - hexagonal_energy);
  state.counters["six_sided_share"] = double(six_sided(d)) / n;
  state.counters["gradient"] = d.gradient();
  for (int step = 0; step < 10; ++step)
    d.lloyd();
  state.counters["energy_error_after_10"] = std::abs(d.energy() - hexagonal_energy);
  state.counters["six_sided_share_after_10"] = double(six_sided(d)) / n;
  state.counters["gradient_after_10"] = d.gradient();
  state.counters["largest_displacement_10th"] = d.largest_displacement();
}

// A right-drag's move on a relaxed torus, as the window makes one per
// mouse move: the generator nearest a side goes out and comes in again a
// hair away, its copies with it. Against the reference insertion of all
// the generators, a move that places the whole halo again grows with them;
// one that keeps it does not.
void periodic_drag(benchmark::State& state)
{
  const std::size_t count = state.range(0);
  reference_seconds(count);
  Diagram d;
  seed_and_relax(d, count, true);
  Diagram::Vertex_handle v = d.nearest_generator(Diagram::Point(0.0001f, 0.5f));
  const float hair = 1e-4f;
  double seconds = 0;
  for (auto _ : state)
    time_iteration(state, seconds, [&] {
      const Diagram::Point at = v->point();
      d.remove(v);
      v = d.insert(Diagram::Point(at.x(), at.y() + hair));
    });
  report(state, d.number_of_vertices(), seconds, 0);
}

// Several steps each: on the torus a step that must read every circle to
// show its cells complete costs more than those that need not, and the
// mean counts both as a relaxation meets them.
void at_a_million(benchmark::internal::Benchmark* b)
{
  b->Arg(1000000)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(8);
}

void at_ten_million(benchmark::internal::Benchmark* b)
{
  b->Arg(10000000)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(4);
}

}  // namespace

BENCHMARK(square_step)->Name("square/lloyd_step")->Apply(at_a_million);
BENCHMARK(periodic_step)->Name("periodic/lloyd_step")->Apply(at_a_million);
BENCHMARK(periodic_drag)->Name("periodic/drag_move")->Arg(100000)->Arg(1000000)
    ->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(200);
BENCHMARK(hexagonal_lattice)->Name("periodic/hexagonal_lattice")->Arg(1000)
    ->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(1);

BENCHMARK(square_step)->Name("large/square/lloyd_step")->Apply(at_ten_million);
BENCHMARK(periodic_step)->Name("large/periodic/lloyd_step")->Apply(at_ten_million);
