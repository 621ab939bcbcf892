#include "bench/memory_probe.h"
#include "bench/reference.h"
#include "tests/render/glx_surface.h"

// A frame with every layer shown, drawn offscreen by Mesa into a window-sized
// back buffer, and a right-drag move: remove, insert, and the frame after it.

namespace {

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

// Runs `iteration` under a window-sized surface on a diagram of `count`
// random generators with one recorded Lloyd step, after a first frame that
// fills the centroid cache; the generator nearest the centre is dragged.
template <class Iteration>
void on_full_frames(benchmark::State& state, Iteration iteration)
{
  const std::size_t count = state.range(0);
  reference_seconds(count);
  Glx_surface surface(1024);
  Memory_probe probe;
  Diagram d;
  Random_source source;
  source.seed(2026);
  d.generate_random(unsigned(count), true, source);
  d.record_trajectories = true;
  d.lloyd();
  auto dragged = d.nearest_vertex(Diagram::Point(0.5f, 0.5f));
  draw_full_frame(d, dragged);

  double seconds = 0;
  probe.restart_peak();
  for (auto _ : state)
    time_iteration(state, seconds, [&] { iteration(d, dragged); });
  report(state, d.number_of_vertices(), seconds, probe.peak_rise());
}

void frame(benchmark::State& state)
{
  on_full_frames(state, [](Diagram& d, Diagram::Vertex_handle dragged) {
    draw_full_frame(d, dragged);
  });
}

// Back and forth by a tenth of a cell, so the diagram stays the same size.
void right_drag_move(benchmark::State& state)
{
  const float step = 0.1f / float(std::sqrt(double(state.range(0))));
  int move = 0;
  on_full_frames(state, [&](Diagram& d, Diagram::Vertex_handle& dragged) {
    const Diagram::Point to(dragged->point().x() + (move++ % 2 ? -step : step), 0.5f);
    d.remove(dragged);
    dragged = d.insert(to);
    draw_full_frame(d, dragged);
  });
}

}  // namespace

BENCHMARK(frame)->Apply(at_usual_sizes);
BENCHMARK(right_drag_move)->Apply(at_usual_sizes);
