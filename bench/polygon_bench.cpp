#include "bench/memory_probe.h"
#include "bench/reference.h"
#include "bench/step_timing.h"
#include "bench/test_picture.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <vector>

// A Lloyd step in a polygon of ten thousand corners with holes against the
// same step in the unit square, uniform and weighed by a picture, the two
// taking turns on as many generators; with how far the cells' areas fall
// short of the domain's. Ten million generators measure the peak memory of
// a seeding and three steps in either, and of the last step alone, under
// large/ only when asked for.

namespace {

const double pi = 3.14159265358979323846;

Outline_ring circle(double cx, double cy, double radius, int corners, double wave, int lobes)
{
  Outline_ring ring;
  for (int k = 0; k < corners; ++k) {
    const double a = 2 * pi * k / corners, r = radius * (1 + wave * std::sin(lobes * a));
    ring.push_back({cx + r * std::cos(a), cy + r * std::sin(a)});
  }
  return ring;
}

// A wavy disk of 9,400 corners around three round lakes of 200, in
// metres, so that the map into the diagram's box does its part.
Domain wavy_disk_with_lakes()
{
  const double metres = 1000;
  Outline_polygon p{circle(0.5, 0.5, 0.45, 9400, 0.05, 40), {}};
  for (const auto& [x, y] : {std::pair{0.35, 0.5}, {0.62, 0.36}, {0.6, 0.66}})
    p.holes.push_back(circle(x, y, 0.06, 200, 0, 0));
  const auto scale = [metres](Outline_ring& r) {
    for (Outline_point& c : r)
      c = {c.x * metres, c.y * metres};
  };
  scale(p.shell);
  for (Outline_ring& h : p.holes)
    scale(h);
  return Domain::polygon_of(Outline{{p}});
}

void seed(Diagram& d, std::size_t count, int steps)
{
  Random_source source;
  source.seed(2026);
  d.generate_random(unsigned(count), true, source);
  for (int step = 0; step < steps; ++step)
    d.lloyd();
}

double area_shortfall(const Diagram& d)
{
  double area = 0;
  for (auto v = d.finite_vertices_begin(); v != d.finite_vertices_end(); ++v)
    area += d.cell_moments(v).about.area;
  return std::abs(area - d.domain().area()) / d.domain().area();
}

// Each polygon step is set against the square's step just before it, and
// the figures are medians, as for the density's.
void polygon_step(benchmark::State& state, bool weighed)
{
  const std::size_t count = std::size_t(state.range(0));
  reference_seconds(count);
  std::vector<double> square, polygon, ratio;
  double shortfall = 0;
  std::size_t generators = 0, peak = 0;
  for (auto _ : state) {
    Diagram plain, d;
    d.set_domain(wavy_disk_with_lakes());
    if (weighed) {
      plain.set_density(test_density());
      d.set_density(test_density());
    }
    seed(plain, count, 10);
    seed(d, count, 10);
    Memory_probe probe;
    for (int step = 0; step < 7; ++step) {
      square.push_back(step_seconds(plain));
      probe.restart_peak();
      polygon.push_back(step_seconds(d));
      peak = std::max(peak, probe.peak_rise());
      ratio.push_back(polygon.back() / square.back());
    }
    state.SetIterationTime(median(polygon));
    d.set_density(nullptr);  // areas, not masses
    shortfall = area_shortfall(d);
    generators = d.number_of_vertices();
  }
  report(state, generators, median(polygon), peak);
  state.counters["square_ms"] = 1e3 * median(square);
  state.counters["polygon_ms"] = 1e3 * median(polygon);
  state.counters["x_square"] = median(ratio);
  state.counters["area_shortfall"] = shortfall;
}

void uniform_step(benchmark::State& state) { polygon_step(state, false); }
void weighed_step(benchmark::State& state) { polygon_step(state, true); }

struct Peaks {
  std::size_t whole = 0, step = 0;
};

// The peak of a seeding and three steps, from an empty diagram, and of the
// last step alone, in the given domain.
Peaks peaks_in(const Domain& domain, std::size_t count)
{
  Memory_probe whole;
  Diagram d;
  d.set_domain(domain);
  seed(d, count, 2);
  Memory_probe step;
  d.lloyd();
  return {whole.peak_rise(), step.peak_rise()};
}

// Peak memory in the square and in the polygon, and what the polygon itself
// holds.
void step_memory(benchmark::State& state)
{
  const std::size_t count = std::size_t(state.range(0));
  Peaks square, polygon;
  std::size_t own = 0;
  for (auto _ : state) {
    square = peaks_in(Domain(), count);
    Memory_probe region_probe;
    const Domain domain = wavy_disk_with_lakes();
    own = region_probe.peak_rise();
    polygon = peaks_in(domain, count);
    state.SetIterationTime(1);
  }
  state.counters["square_MB"] = double(square.whole) / 1e6;
  state.counters["polygon_MB"] = double(polygon.whole) / 1e6;
  state.counters["polygon_own_MB"] = double(own) / 1e6;
  state.counters["x_square"] = double(polygon.whole) / double(square.whole + own);
  state.counters["square_step_MB"] = double(square.step) / 1e6;
  state.counters["polygon_step_MB"] = double(polygon.step) / 1e6;
}

}  // namespace

BENCHMARK(uniform_step)->Name("polygon/uniform_step")->Arg(1000000)
    ->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(weighed_step)->Name("polygon/weighed_step")->Arg(1000000)
    ->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(step_memory)->Name("large/polygon/step_memory")->Arg(10000000)
    ->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(1);
