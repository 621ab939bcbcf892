#include "tests/render/diagram_fill.h"
#include "tests/render/gl_canvas.h"

#include <cmath>
#include <functional>

typedef std::function<void(const Diagram&)> Layer;

// No depth test and no blending: whichever operation draws a pixel last
// decides its colour, in either order.
TEST(Layering, TheLaterOperationPaintsOver)
{
  const int n = 200;
  const Point a = pixel_centre(20, 40, n), b = pixel_centre(160, 40, n), c = pixel_centre(100, 160, n);
  const Layer delaunay = [](const Diagram& d) { d.draw_delaunay_edges(1.0f, 0, 0, 1); };
  const Layer voronoi = [](const Diagram& d) { d.draw_voronoi_edges(1.0f, 0, 0, 0); };
  const Layer generators = [](const Diagram& d) { d.draw_generators(3.0f, 0, 0, 0); };
  const Layer trajectories = [](const Diagram& d) { d.draw_trajectories(); };
  const Layer circumcircles = [&](const Diagram& d) {
    d.draw_circumcircles(d.nearest_vertex(a), 0, 1, 0, 2.0f);
  };
  const struct {
    const char* name;
    Layer first, second;
    Rgb first_colour, second_colour;
    int x, y;  // a pixel that both draw
  } cases[] = {
      {"Delaunay edge and Voronoi ray", delaunay, voronoi, blue, black, 90, 40},
      {"Delaunay edge and generator", delaunay, generators, blue, black, 21, 40},
      {"generator and trajectory point", generators, trajectories, black, red, 20, 40},
      {"generator and circumcircle", generators, circumcircles, black, green, 20, 40},
  };
  GlCanvas canvas(n);
  Diagram d;
  fill(d, {a, b, c});
  d.trajectory.push_back(a);
  for (const auto& k : cases) {
    canvas.clear();
    k.first(d);
    k.second(d);
    EXPECT_EQ(canvas.read().at(k.x, k.y), k.second_colour) << k.name;
    canvas.clear();
    k.second(d);
    k.first(d);
    EXPECT_EQ(canvas.read().at(k.x, k.y), k.first_colour) << k.name << ", reversed";
  }
}

// The rings set no width of their own: they are as wide as the last line
// drawn, in this frame or, with both edge sets hidden, in an earlier one.
TEST(Layering, CentroidRingsTakeTheLineWidthInForce)
{
  const int n = 1024;
  GlCanvas canvas(n);
  Diagram d;
  fill(d, {{0.25f, 0.25f}, {0.75f, 0.25f}, {0.25f, 0.75f}, {0.75f, 0.75f}});
  const Diagram::Vertex_handle dragged = vertex_at(d, {0.25f, 0.25f});
  const struct {
    const char* name;
    std::function<void()> before;
    double width;
  } cases[] = {
      {"after circumcircles", [&] { d.draw_circumcircles(dragged, 0, 1, 0, 2.0f); }, 2},
      {"after Voronoi edges", [&] { d.draw_voronoi_edges(1.0f, 0, 0, 0); }, 1},
      {"after circumcircles in the previous frame",
       [&] {
         d.draw_circumcircles(dragged, 0, 1, 0, 2.0f);
         canvas.clear();
       },
       2},
      {"after Delaunay edges", [&] { d.draw_delaunay_edges(1.0f, 0, 0, 1); }, 1},
  };
  // An aliased line lights one pixel per step along its major axis, and a
  // circle of radius r takes 4 r sqrt(2) such steps: four rings of width 1.
  const double ring_pixels = 4 * 4 * std::sqrt(2.0) * 0.005 * n;
  for (const auto& c : cases) {
    canvas.clear();
    c.before();
    d.draw_centroids(1, 0, 0);
    const double width = canvas.read().count(red) / ring_pixels;
    EXPECT_NEAR(width, c.width, 0.25) << c.name;
  }
}
