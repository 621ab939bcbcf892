#include "bench/reference.h"

#include "diagram/hilbert_order.h"
#include "diagram/near_neighbours.h"
#include "diagram/plotting_order.h"
#include "picture/picture.h"

#include <chrono>
#include <cstdio>
#include <filesystem>

// A stippling's last stages against its relaxation: 50 Lloyd steps from a
// random seeding, then the plotting order and the SVG of the relaxed dots,
// all in one run. The pen's travel is set against the Hilbert order's and
// against a lower bound on any path's: each dot's steps are at least as
// long as its two nearest neighbours are far, so a path through n dots is
// at least half the sum of those distances, less the ends' one step each.

namespace {

template <class Work>
double seconds_of(Work work)
{
  const auto start = std::chrono::steady_clock::now();
  work();
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

std::vector<Dot> dots_of(const Diagram& d)
{
  std::vector<Dot> dots;
  for (auto v = d.finite_vertices_begin(); v != d.finite_vertices_end(); ++v)
    dots.push_back({v->point().x(), v->point().y()});
  return dots;
}

double shortest_path_bound(const std::vector<Dot>& dots)
{
  const Near_neighbours near(dots, 2);
  double sum = 0, longest = 0;
  for (std::size_t i = 0; i < dots.size(); ++i) {
    const double second = distance(dots[i], dots[near.begin(i)[1]]);
    sum += distance(dots[i], dots[near.begin(i)[0]]) + second;
    longest = std::max(longest, second);
  }
  return sum / 2 - longest;
}

// Each iteration seeds afresh and times the 50 steps, the order and the SVG.
void stipples_after_lloyd(benchmark::State& state)
{
  const std::size_t count = state.range(0);
  const std::string svg =
      (std::filesystem::temp_directory_path() / "plenko-stipple-bench.svg").string();
  double steps = 0, order = 0, picture = 0, travel = 0, curve = 0, bound = 0, random_ratio = 0;
  Svg_paper tone_dots;
  tone_dots.dots = Dot_radius::tone;
  for (auto _ : state) {
    Diagram d;
    Random_source source;
    source.seed(2026);
    d.generate_random(unsigned(count), true, source);
    const std::vector<Dot> seeded = dots_of(d);
    random_ratio = pen_travel(seeded, plotting_order(seeded)) /
                   pen_travel(seeded, hilbert_order(seeded));
    steps += seconds_of([&] {
      for (int step = 0; step < 50; ++step)
        d.lloyd();
    });
    const std::vector<Dot> relaxed = dots_of(d);
    Dot_order path;
    const double ordering = seconds_of([&] { path = plotting_order(relaxed); });
    order += ordering;
    picture += seconds_of([&] { save_stipple_svg(d, tone_dots, svg); });
    travel = pen_travel(relaxed, path);
    curve = pen_travel(relaxed, hilbert_order(relaxed));
    bound = shortest_path_bound(relaxed);
    state.SetIterationTime(ordering);
  }
  std::filesystem::remove(svg);
  const double n = double(state.iterations());
  state.counters["lloyd_50_s"] = steps / n;
  state.counters["order_s"] = order / n;
  state.counters["svg_s"] = picture / n;
  state.counters["order_x_5_steps"] = order / (steps / 10);
  state.counters["svg_x_50_steps"] = picture / steps;
  state.counters["run_x_50_steps"] = (steps + picture) / steps;
  state.counters["travel_x_hilbert"] = travel / curve;
  state.counters["travel_x_bound"] = travel / bound;
  state.counters["random_travel_x_hilbert"] = random_ratio;
}

}  // namespace

BENCHMARK(stipples_after_lloyd)
    ->Arg(100000)
    ->Iterations(1)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);
BENCHMARK(stipples_after_lloyd)
    ->Name("large/stipples_after_lloyd")
    ->Arg(1000000)
    ->Iterations(1)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);
