#include "render/centroid_rings.h"
#include "render/layer_arrays.h"
#include "render/view_drawing.h"
#include "render/visible_layers.h"
#include "tests/render/diagram_fill.h"
#include "tests/render/gl_canvas.h"

#include "diagram/random_source.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>

namespace {

struct Pixel_box {
  int x0, y0, x1, y1;
  int width() const { return x1 - x0 + 1; }
  int height() const { return y1 - y0 + 1; }
};

Pixel_box bounds_of(const Picture& picture, Rgb colour)
{
  Pixel_box b{picture.size, picture.size, -1, -1};
  for (int y = 0; y < picture.size; ++y)
    for (int x = 0; x < picture.size; ++x)
      if (picture.at(x, y) == colour)
        b = {std::min(b.x0, x), std::min(b.y0, y), std::max(b.x1, x), std::max(b.y1, y)};
  return b;
}

// Some pixel of the colour within a pixel of (x, y), GL's rows from the bottom.
bool colour_near(const Picture& picture, double x, double y, Rgb colour)
{
  for (int py = int(y) - 1; py <= int(y) + 1; ++py)
    for (int px = int(x) - 1; px <= int(x) + 1; ++px)
      if (px >= 0 && py >= 0 && px < picture.size && py < picture.size &&
          picture.at(px, py) == colour)
        return true;
  return false;
}

}  // namespace

// The circumcircle drawn in a window wider than high is as wide as high:
// the square keeps its aspect. Stretched, it is the ellipse it used to be.
TEST(View, ACircumcircleIsRoundInAWindowThatIsNotSquare)
{
  GlCanvas canvas(300);
  Diagram d;
  fill(d, {{0.35f, 0.45f}, {0.65f, 0.45f}, {0.5f, 0.62f}});
  const Diagram::Vertex_handle v = vertex_at(d, {0.35f, 0.45f});
  for (bool stretched : {false, true}) {
    View view;
    view.resize(300, 200);
    view.set_stretched(stretched);
    load_view_projection(view);
    canvas.clear();
    draw_lines(circumcircle_lines(d, v, view), 2.0f, 0, 1, 0);
    const Pixel_box b = bounds_of(canvas.read(), green);
    ASSERT_GT(b.width(), 50);
    if (stretched)
      EXPECT_GT(b.width(), 1.4 * b.height());
    else
      EXPECT_NEAR(b.width(), b.height(), 1);
  }
}

// Zoomed on one cell of a 100 x 100 grid, a cell is 100 pixels wide: its
// generator sits at the centre of the view and its sides 50 pixels away.
TEST(View, AZoomedFrameShowsTheCellUnderItsCentre)
{
  const int n = 300;
  GlCanvas canvas(n);
  Diagram d;
  d.generate_grid(10000, true);
  const Point g = d.nearest_vertex(Point(0.4321f, 0.5678f))->point();
  const Point right = d.nearest_vertex(Point(g.x() + 0.01f, g.y()))->point();
  const Point above = d.nearest_vertex(Point(g.x(), g.y() + 0.01f))->point();
  View view;
  view.resize(n, n);
  const double scale = 100 / (double(right.x()) - g.x());
  view.zoom_about(n / 2.0, n / 2.0, scale / n);
  // Centre the view on g: pan by the pixels between the centre and g.
  const View::Xy at = view.to_pixel(g.x(), g.y());
  view.pan(n / 2.0 - at.x, n / 2.0 - at.y);
  ASSERT_NEAR(view.zoom() * n, scale, 1e-6 * scale);

  Layer_arrays layers;
  load_view_projection(view);
  clear_view(view);
  draw_lines(layers.voronoi_edges(d, view), 1.0f, 0, 0, 0);
  draw_points(layers.generators(d, view), 3.0f, 0, 0, 0);
  const Picture picture = canvas.read();
  const double c = n / 2.0;
  EXPECT_EQ(picture.at(int(c), int(c)), black) << "the generator";
  const double right_side = c + (double(right.x()) - g.x()) / 2 * scale;
  const double top_side = c + (double(above.y()) - g.y()) / 2 * scale;
  EXPECT_TRUE(colour_near(picture, right_side, c + 20, black));
  EXPECT_TRUE(colour_near(picture, c - (right_side - c), c - 20, black));
  EXPECT_TRUE(colour_near(picture, c + 20, top_side, black));
  EXPECT_EQ(picture.at(int(c + 25), int(c + 25)), white) << "inside the cell";
  EXPECT_EQ(picture.count(black), picture.count_where(black, [&](double x, double y) {
              return std::abs(x - c) <= 2 || std::abs(y - c) <= 2 ||
                     std::abs(std::abs(x - c) - 100) <= 2 || std::abs(std::abs(y - c) - 100) <= 2 ||
                     std::abs(std::abs(x - c) - 50) <= 2 || std::abs(std::abs(y - c) - 50) <= 2 ||
                     std::abs(std::abs(x - c) - 150) <= 2 || std::abs(std::abs(y - c) - 150) <= 2;
            }))
      << "nothing but the grid's lines and generators";
}

// A window shrunk to its status bar leaves the view without a row or a
// column; the wheel and the middle button still reach it. Once it has
// pixels again, it maps them as before, not to infinity.
TEST(View, ZoomAndPanWithoutPixelsLeaveTheViewAsItWas)
{
  const int sizes[][2] = {{300, 0}, {0, 200}, {0, 0}};
  for (const auto& size : sizes) {
    SCOPED_TRACE(std::to_string(size[0]) + " x " + std::to_string(size[1]));
    View view;
    view.resize(300, 200);
    view.zoom_about(100, 50, 4);
    const View before = view;
    view.resize(size[0], size[1]);
    view.zoom_about(10, 0, 2);
    view.pan(5, -7);
    view.resize(300, 200);
    EXPECT_EQ(view, before);
    const View::Xy p = view.to_domain(150, 100);
    EXPECT_TRUE(std::isfinite(p.x) && std::isfinite(p.y));
  }
}

// Drawing only what meets the view leaves every pixel as drawing all of it.
// Voronoi edges cut to the view end where the window does, so their last
// pixel may fall either side of its edge. A tall rectangle culls as well as
// the square, its top as well as its bottom; it has fewer generators, so
// that as many cells of the same size in pixels cross the view's sides.
TEST(View, CullingDrawsTheSamePixelsAsDrawingEverything)
{
  const int n = 400;
  GlCanvas canvas(n);
  for (const double height : {1.0, 3.0}) {
    SCOPED_TRACE(height);
    Diagram d;
    d.set_domain(Domain::rectangle_of(height));
    Random_source source;
    source.seed(11);
    d.generate_random(unsigned(3000 / height), true, source);
    const double inf = std::numeric_limits<double>::infinity();
    const View::Box everything{-inf, -inf, inf, inf};
    const Vertex_grid grid(d);
    const struct {
      double x, y, factor;  // zoom about pixel (x, y)
    } views[] = {{0.3 * n, 0.4 * n, 3.7}, {2, 3, 40}, {n - 1, 0.6 * n, 9}};
    for (const auto& v : views) {
      View view;
      view.resize(n, n);
      view.set_domain(height, false);
      view.zoom_about(v.x, v.y, v.factor);
      auto draw = [&](const View::Box& wanted) {
        load_view_projection(view);
        clear_view(view);
        draw_lines(visible_delaunay_edges(d, grid, view, wanted), 1.0f, 0, 0, 1);
        draw_lines(visible_voronoi_edges(d, grid, view, wanted), 1.0f, 0, 0, 0);
        draw_points(visible_generators(d, grid, view, wanted), 3.0f, 0, 0, 0);
        draw_lines(visible_centroid_rings(d, grid, view, wanted), 1, 0, 0);
        end_view_frame();
        return canvas.read();
      };
      const Picture culled = draw(view.visible()), all = draw(everything);
      int different = 0;
      for (std::size_t i = 0; i < all.pixels.size(); ++i)
        different += culled.pixels[i] != all.pixels[i];
      EXPECT_LE(different, n / 4) << "pixels that differ at zoom " << v.factor;
      EXPECT_GT(all.count(black), n) << "zoom " << v.factor;
      EXPECT_LT(visible_generators(d, grid, view, view.visible()).size(),
                visible_generators(d, grid, view, everything).size() / 4);
    }
  }
}

// Tens of thousands of rings go through a one-bit picture: each of its red
// pixels lies within a pixel of a ring drawn as lines, and the other way.
// A sparse view shows it best.
TEST(View, CentroidRingsAsAPictureMatchTheirLines)
{
  const int n = 600;
  GlCanvas canvas(n);
  Diagram d;
  Random_source source;
  source.seed(12);
  d.generate_random(3000, true, source);
  Layer_arrays layers;
  View view;
  view.resize(n, n);
  view.zoom_about(0.4 * n, 0.5 * n, 2);
  auto draw = [&](bool as_lines) {
    load_view_projection(view);
    clear_view(view);
    if (as_lines)
      draw_lines(layers.centroid_rings(d, view), 1, 0, 0);
    else
      draw_ring_picture(ring_picture(d.cell_centroids(), view), 1, 0, 0);
    end_view_frame();
    return canvas.read();
  };
  const Picture lines = draw(true), picture = draw(false);
  const int in_lines = lines.count(red), in_picture = picture.count(red);
  EXPECT_GT(in_lines, n * n / 20);
  EXPECT_NEAR(in_picture, in_lines, in_lines / 10);
  int stray = 0, missed = 0;
  for (int y = 0; y < n; ++y)
    for (int x = 0; x < n; ++x) {
      stray += picture.at(x, y) == red && !colour_near(lines, x, y, red);
      missed += lines.at(x, y) == red && !colour_near(picture, x, y, red);
    }
  EXPECT_EQ(stray, 0);
  EXPECT_EQ(missed, 0);
}

// A domain taller than the square shows its edges all the way up, and none
// beyond its top: the rectangle's, and the torus's alike.
TEST(View, EdgesReachTheTopOfATallDomain)
{
  const int n = 300;
  GlCanvas canvas(n);
  for (const Domain::Kind kind : {Domain::rectangle, Domain::periodic}) {
    SCOPED_TRACE(kind);
    Diagram d;
    d.set_domain({kind, 2});
    Random_source source;
    source.seed(13);
    d.generate_random(400, true, source);
    View view;
    view.resize(n, n);
    view.set_domain(2, false);
    Layer_arrays layers;
    load_view_projection(view);
    clear_view(view);
    draw_lines(layers.voronoi_edges(d, view), 1.0f, 0, 0, 0);
    end_view_frame();
    const Picture picture = canvas.read();
    const auto domain_y = [&view, n](double py) { return view.to_domain(0, n - py).y; };
    EXPECT_GT(picture.count_where(black, [&](double, double py) { return domain_y(py) > 1.2; }), 500);
    EXPECT_EQ(picture.count_where(black, [&](double, double py) { return domain_y(py) > 2.01; }), 0);
  }
}
