#include "bench/memory_probe.h"
#include "bench/reference.h"
#include "tests/render/glx_surface.h"

#include <chrono>

// A frame with every layer shown, drawn offscreen by Mesa into a window-sized
// back buffer, and a right-drag move: remove, insert, and the frame after it.

namespace {

typedef std::chrono::steady_clock Clock;

double seconds_since(Clock::time_point start)
{
  return std::chrono::duration<double>(Clock::now() - start).count();
}

// The window's frame with every view switched on and a drag in progress.
void draw_full_frame(const Diagram& d, Diagram::Vertex_handle dragged)
{
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  d.draw_delaunay_edges(1.0f, 0, 0, 1);
  d.draw_voronoi_edges(1.0f, 0, 0, 0);
  d.draw_generators(3.0f, 0, 0, 0);
  d.draw_centroids(1, 0, 0);
  d.draw_trajectories();
  d.draw_circumcircles(dragged, 0, 1, 0, 2.0f);
  glFlush();
  glFinish();  // the frame counts once Mesa has rasterised it
}

// A diagram of `count` random generators with one recorded Lloyd step.
void prepare(Diagram& d, std::size_t count)
{
  random_source().seed(2026);
  d.generate_random(unsigned(count), true);
  d.record_trajectories = true;
  d.lloyd();
}

void frame(benchmark::State& state)
{
  const std::size_t count = state.range(0);
  reference_seconds(count);
  Glx_surface surface(1024);
  Memory_probe probe;
  Diagram d;
  prepare(d, count);
  const auto dragged = d.nearest_vertex(Diagram::Point(0.5f, 0.5f));
  draw_full_frame(d, dragged);  // the first frame computes the centroids
  double seconds = 0;
  probe.restart_peak();
  for (auto _ : state) {
    const auto start = Clock::now();
    draw_full_frame(d, dragged);
    const double elapsed = seconds_since(start);
    state.SetIterationTime(elapsed);
    seconds += elapsed;
  }
  report(state, d.number_of_vertices(), seconds, probe.peak_rise());
}

void right_drag_move(benchmark::State& state)
{
  const std::size_t count = state.range(0);
  reference_seconds(count);
  Glx_surface surface(1024);
  Memory_probe probe;
  Diagram d;
  prepare(d, count);
  auto dragged = d.nearest_vertex(Diagram::Point(0.5f, 0.5f));
  draw_full_frame(d, dragged);
  const float step = 0.1f / float(std::sqrt(double(count)));  // a fraction of a cell
  double seconds = 0;
  int move = 0;
  probe.restart_peak();
  for (auto _ : state) {
    const Diagram::Point to(dragged->point().x() + (move++ % 2 ? -step : step), 0.5f);
    const auto start = Clock::now();
    d.remove(dragged);
    dragged = d.insert(to);
    draw_full_frame(d, dragged);
    const double elapsed = seconds_since(start);
    state.SetIterationTime(elapsed);
    seconds += elapsed;
  }
  report(state, d.number_of_vertices(), seconds, probe.peak_rise());
}

}  // namespace

BENCHMARK(frame)->Arg(10000)->Arg(100000)->Arg(1000000)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(right_drag_move)
    ->Arg(10000)
    ->Arg(100000)
    ->Arg(1000000)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);
