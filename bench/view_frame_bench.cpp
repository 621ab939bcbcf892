#include "bench/reference.h"
#include "render/centroid_rings.h"
#include "render/density_layer.h"
#include "render/layer_arrays.h"
#include "render/view_drawing.h"
#include "render/visible_layers.h"
#include "tests/render/glx_surface.h"

#include <cmath>
#include <memory>

// Frames of the window's view, drawn offscreen by Mesa into a window-sized
// back buffer, against this machine's floor: the Voronoi edges and the
// generators of the same diagram drawn from prepared vertex arrays.
// Each figure is reported as "x_floor", its time over the floor's time at
// the same count, measured in the same process.

namespace {

const int window = 1024;

struct Scene {
  Diagram d;
  View view;
  Layer_arrays layers;
  Diagram::Vertex_handle dragged;
};

std::map<std::size_t, std::unique_ptr<Scene>>& scenes()
{
  static std::map<std::size_t, std::unique_ptr<Scene>> made;
  return made;
}

// One diagram per count, seeded alike, with one recorded Lloyd step.
Scene& scene(std::size_t count)
{
  std::unique_ptr<Scene>& s = scenes()[count];
  if (!s) {
    s = std::make_unique<Scene>();
    Random_source source;
    source.seed(2026);
    s->d.generate_random(unsigned(count), true, source);
    s->d.record_trajectories = true;
    s->d.lloyd();
    s->view.resize(window, window);
    s->dragged = s->d.nearest_vertex(Diagram::Point(0.5f, 0.5f));
  }
  return *s;
}

void finish()
{
  glFlush();
  glFinish();  // the frame counts once Mesa has rasterised it
}

// The frame as the window draws it, with the default layers or with all.
void view_frame(Scene& s, bool every_layer)
{
  load_view_projection(s.view);
  clear_view(s.view);
  if (every_layer)
    draw_lines(s.layers.delaunay_edges(s.d, s.view), 1.0f, 0, 0, 1);
  draw_lines(s.layers.voronoi_edges(s.d, s.view), 1.0f, 0, 0, 0);
  draw_points(s.layers.generators(s.d, s.view), 3.0f, 0, 0, 0);
  if (every_layer) {
    draw_centroid_rings(s.layers, s.d, s.view, 1, 0, 0);
    glTranslated(-s.view.centre().x, -s.view.centre().y, 0);
    s.d.draw_trajectories();
    glLoadIdentity();
    draw_lines(circumcircle_lines(s.d, s.dragged, s.view), 2.0f, 0, 1, 0);
  }
  end_view_frame();
  finish();
}

std::map<std::size_t, double>& floor_seconds()
{
  static std::map<std::size_t, double> measured;
  return measured;
}

// The Voronoi edges and generators of the full view, prepared once, drawn
// as two arrays: the least any frame of them can cost.
double floor_of(std::size_t count)
{
  double& seconds = floor_seconds()[count];
  if (seconds == 0) {
    Scene& s = scene(count);
    View fitted;
    fitted.resize(window, window);
    const Vertex_grid grid(s.d);
    const auto edges = visible_voronoi_edges(s.d, grid, fitted, fitted.visible());
    const auto points = visible_generators(s.d, grid, fitted, fitted.visible());
    load_view_projection(fitted);
    draw_lines(edges, 1.0f, 0, 0, 0);  // Mesa's first draw sets itself up
    finish();
    const int rounds = 5;
    const auto start = std::chrono::steady_clock::now();
    for (int k = 0; k < rounds; ++k) {
      glClear(GL_COLOR_BUFFER_BIT);
      draw_lines(edges, 1.0f, 0, 0, 0);
      draw_points(points, 3.0f, 0, 0, 0);
      finish();
    }
    seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count() /
              rounds;
  }
  return seconds;
}

template <class Iteration>
void on_frames(benchmark::State& state, std::size_t floor_count, Iteration iteration)
{
  Glx_surface surface(window);
  Scene& s = scene(std::size_t(state.range(0)));
  const double floor = floor_of(floor_count);
  iteration(s);
  double seconds = 0;
  for (auto _ : state)
    time_iteration(state, seconds, [&] { iteration(s); });
  state.counters["x_floor"] = seconds / double(state.iterations()) / floor;
  state.counters["floor_ms"] = 1e3 * floor;
  state.counters["generators"] = double(s.d.number_of_vertices());
}

void full_view_default_layers(benchmark::State& state)
{
  on_frames(state, std::size_t(state.range(0)), [](Scene& s) {
    s.view.fit();
    view_frame(s, false);
  });
}

void full_view_every_layer(benchmark::State& state)
{
  on_frames(state, std::size_t(state.range(0)), [](Scene& s) {
    s.view.fit();
    view_frame(s, true);
  });
}

// Zoomed in on about ten thousand cells, moved by a pixel each frame, so
// that every frame finds its arrays anew; measured against the floor of a
// full view of ten thousand generators.
void panned_view_of_ten_thousand_cells(benchmark::State& state)
{
  int step = 0;
  on_frames(state, 10000, [&](Scene& s) {
    const double zoom = std::sqrt(double(s.d.number_of_vertices()) / 10000);
    if (s.view.zoom() != zoom) {
      s.view.fit();
      s.view.zoom_about(window / 2.0, window / 2.0, zoom);
    }
    s.view.pan(step++ % 2 ? -1 : 1, 0);
    view_frame(s, false);
  });
}

// Remove, insert and the frame after it, default layers, full view.
void right_drag_move_in_view(benchmark::State& state)
{
  const float step = 0.1f / float(std::sqrt(double(state.range(0))));
  int move = 0;
  on_frames(state, std::size_t(state.range(0)), [&](Scene& s) {
    s.view.fit();
    const Diagram::Point to(s.dragged->point().x() + (move++ % 2 ? -step : step), 0.5f);
    s.d.remove(s.dragged);
    s.dragged = s.d.insert(to);
    view_frame(s, false);
  });
}

// A 4096 x 4096 picture of rings, as greys and as the density it weighs.
struct Density_picture {
  std::shared_ptr<const Grey_levels> greys;
  std::shared_ptr<const Density> density;
};

const Density_picture& density_picture_of_rings()
{
  static const Density_picture made = [] {
    const std::size_t side = 4096;
    Luminance_image image{side, side, {}};
    image.values.reserve(side * side);
    for (std::size_t row = 0; row < side; ++row)
      for (std::size_t column = 0; column < side; ++column) {
        const double x = double(column) / side - 0.5, y = double(row) / side - 0.5;
        image.values.push_back(float(0.5 + 0.5 * std::cos(200 * std::hypot(x, y))));
      }
    return Density_picture{std::make_shared<const Grey_levels>(image),
                           std::make_shared<const Density>(image, 1.0)};
  }();
  return made;
}

// The density's picture under the default layers of ten thousand
// generators, moved by a pixel each frame so that it is painted anew, at
// the zoom of the second argument; against the floor of a full view of
// ten thousand generators.
void panned_view_over_a_density_picture(benchmark::State& state)
{
  const Density_picture& picture = density_picture_of_rings();
  const Placed_density placement(picture.density, Domain());
  Density_layer layer;
  int step = 0;
  on_frames(state, 10000, [&](Scene& s) {
    const double zoom = double(state.range(1));
    if (s.view.zoom() != zoom) {
      s.view.fit();
      s.view.zoom_about(window / 2.0, window / 2.0, zoom);
    }
    s.view.pan(step++ % 2 ? -1 : 1, 0);
    load_view_projection(s.view);
    clear_view(s.view);
    draw_pixel_picture(layer.picture(picture.greys, placement, s.view));
    draw_lines(s.layers.voronoi_edges(s.d, s.view), 1.0f, 0, 0, 0);
    draw_points(s.layers.generators(s.d, s.view), 3.0f, 0, 0, 0);
    end_view_frame();
    finish();
  });
}

void at_frame_sizes(benchmark::internal::Benchmark* b)
{
  b->Arg(10000)->Arg(1000000)->UseManualTime()->Unit(benchmark::kMillisecond);
}

}  // namespace

BENCHMARK(full_view_default_layers)->Apply(at_frame_sizes);
BENCHMARK(full_view_every_layer)->Apply(at_frame_sizes);
BENCHMARK(right_drag_move_in_view)->Apply(at_frame_sizes);
BENCHMARK(panned_view_of_ten_thousand_cells)
    ->Arg(10000)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);
BENCHMARK(panned_view_of_ten_thousand_cells)
    ->Name("large/panned_view_of_ten_thousand_cells")
    ->Arg(10000000)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);
BENCHMARK(panned_view_over_a_density_picture)
    ->Args({10000, 1})
    ->Args({10000, 64})
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);
