#include "bench/reference.h"
#include "render/layer_arrays.h"
#include "render/view_drawing.h"
#include "tests/render/glx_surface.h"

#include "diagram/random_source.h"

#include <chrono>
#include <map>
#include <memory>

// Frames of the whole square when its cells are smaller than a few pixels,
// drawn as the density of generators or the share of non-hexagons, against
// what the window drew there before: every generator as a one-pixel point.
// Each frame pans by a pixel, so that every one builds its picture anew.
// Reported as "x_points", the frame's time over the points' frame at the
// same count, measured in the same process.

namespace {

const int window = 1024;

struct Dense_scene {
  Diagram d;
  View view;
  Layer_arrays layers;
};

Dense_scene& dense_scene(std::size_t count)
{
  static std::map<std::size_t, std::unique_ptr<Dense_scene>> made;
  std::unique_ptr<Dense_scene>& s = made[count];
  if (!s) {
    s = std::make_unique<Dense_scene>();
    Random_source source;
    source.seed(2026);
    s->d.generate_random(unsigned(count), true, source);
    s->view.resize(window, window);
  }
  return *s;
}

void finish()
{
  glFlush();
  glFinish();
}

template <class Draw>
void panned_frame(Dense_scene& s, int& step, Draw draw)
{
  s.view.pan(step++ % 2 ? -1 : 1, 0);
  load_view_projection(s.view);
  clear_view(s.view);
  draw(s);
  end_view_frame();
  finish();
}

void points_frame(Dense_scene& s)
{
  draw_points(s.layers.generators(s.d, s.view), 1.0f, 0, 0, 0);
}

double points_seconds(std::size_t count)
{
  static std::map<std::size_t, double> measured;
  double& seconds = measured[count];
  if (seconds == 0) {
    Dense_scene& s = dense_scene(count);
    int step = 0;
    panned_frame(s, step, points_frame);
    const int rounds = 5;
    const auto start = std::chrono::steady_clock::now();
    for (int k = 0; k < rounds; ++k)
      panned_frame(s, step, points_frame);
    seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count() / rounds;
  }
  return seconds;
}

template <class Draw>
void on_dense_frames(benchmark::State& state, Draw draw)
{
  Glx_surface surface(window);
  const std::size_t count = std::size_t(state.range(0));
  Dense_scene& s = dense_scene(count);
  const double reference = points_seconds(count);
  int step = 0;
  double seconds = 0;
  for (auto _ : state)
    time_iteration(state, seconds, [&] { panned_frame(s, step, draw); });
  state.counters["x_points"] = seconds / double(state.iterations()) / reference;
  state.counters["points_ms"] = 1e3 * reference;
}

void dense_view_generator_density(benchmark::State& state)
{
  on_dense_frames(state, [](Dense_scene& s) {
    draw_pixel_picture(s.layers.generator_density(s.d, s.view));
  });
}

void dense_view_defect_share(benchmark::State& state)
{
  on_dense_frames(state, [](Dense_scene& s) {
    draw_pixel_picture(s.layers.defect_share(s.d, s.view));
  });
}

}  // namespace

BENCHMARK(dense_view_generator_density)->Arg(1000000)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(dense_view_defect_share)->Arg(1000000)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(dense_view_generator_density)
    ->Name("large/dense_view_generator_density")
    ->Arg(10000000)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);
