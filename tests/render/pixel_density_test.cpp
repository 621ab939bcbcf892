#include <gtest/gtest.h>

#include "render/cells_by_sides.h"
#include "render/layer_arrays.h"
#include "render/side_legend.h"
#include "render/view_drawing.h"
#include "tests/render/gl_canvas.h"

#include "diagram/random_source.h"
#include "diagram/seeding.h"

#include <cmath>
#include <vector>

namespace {

typedef Diagram::Point Point;

const int side = 200;

// The picture of `paint` over the whole square of a `side` pixel canvas.
template <class Paint>
Picture drawn(GlCanvas& canvas, Paint paint)
{
  View view;
  view.resize(side, side);
  load_view_projection(view);
  clear_view(view);
  draw_pixel_picture(paint(view));
  end_view_frame();
  return canvas.read();
}

std::vector<Point> random_points(unsigned int seed, std::size_t n, bool (*keep)(const Point&))
{
  Random_source source;
  source.seed(seed);
  std::vector<Point> kept;
  for (const Point& p : draw_random_points<Point>(n, source))
    if (keep(p))
      kept.push_back(p);
  return kept;
}

// Rows of points a apart, every other row shifted by a half: each cell
// away from the sides is a regular hexagon.
std::vector<Point> hexagonal_lattice(int columns)
{
  const double a = 1.0 / columns, h = a * std::sqrt(3.0) / 2;
  std::vector<Point> points;
  for (int j = 0; (j + 0.5) * h < 1; ++j)
    for (int i = 0; i < columns; ++i)
      points.emplace_back(float((i + 0.25 + 0.5 * (j % 2)) * a), float((j + 0.5) * h));
  return points;
}

unsigned char grey_of(const Rgb& c)
{
  return c.r == c.g && c.g == c.b ? c.r : 0;
}

Rgb side_rgb(int sides)
{
  float rgb[3];
  side_colour(sides, rgb);
  auto byte = [](float v) { return static_cast<unsigned char>(std::lround(255 * v)); };
  return {byte(rgb[0]), byte(rgb[1]), byte(rgb[2])};
}

}  // namespace

// Cells under two pixels wide: an even spread is an even grey, a hole white
// and a cluster of twice the density black, where drawing each generator
// as a pixel would blacken nearly everything.
TEST(GeneratorDensity, EvenGreyWhereGeneratorsAreEvenWhiteInHolesDarkInClusters)
{
  GlCanvas canvas(side);
  Diagram d;
  std::vector<Point> points = random_points(11, 120000, [](const Point& p) {
    return std::hypot(p.x() - 0.25, p.y() - 0.25) > 0.1;  // a hole
  });
  // Twice as dense in the eighth x > 0.75, 0.25 < y < 0.75.
  const std::vector<Point> cluster = random_points(12, 120000, [](const Point& p) {
    return p.x() > 0.75f && p.y() > 0.5f;
  });
  for (const Point& p : cluster)
    points.emplace_back(p.x(), p.y() - 0.25f);
  d.insert_generators(points);
  Layer_arrays layers;
  const Picture picture = drawn(canvas, [&](const View& view) -> const Pixel_picture& {
    return layers.generator_density(d, view);
  });
  auto grey_at = [&](double x, double y) { return int(grey_of(picture.at(int(x * side), int(y * side)))); };
  EXPECT_EQ(grey_at(0.25, 0.25), 255) << "the hole";
  EXPECT_LT(grey_at(0.85, 0.5), 70) << "the cluster";
  double sum = 0, squares = 0;
  int samples = 0;
  for (double x = 0.45; x < 0.7; x += 0.02)
    for (double y = 0.05; y < 0.95; y += 0.02, ++samples) {
      sum += grey_at(x, y);
      squares += grey_at(x, y) * grey_at(x, y);
    }
  const double mean = sum / samples;
  EXPECT_NEAR(mean, 128, 20) << "the even region";
  EXPECT_LT(std::sqrt(squares / samples - mean * mean), 30);
  EXPECT_LT(picture.count(black), side * side / 20);
}

// Regular hexagons show as the hexagons' colour, a random spread, where most
// cells are not hexagons, as the defect colour.
TEST(DefectShare, HexagonsInTheirColourRandomCellsInTheDefectColour)
{
  GlCanvas canvas(side);
  const struct {
    const char* name;
    std::vector<Point> points;
    Rgb expected;
    double share;  // of the pixels well inside the square
  } cases[] = {
      {"hexagonal", hexagonal_lattice(300), side_rgb(6), 0.99},
      {"random", random_points(11, 90000, [](const Point&) { return true; }), side_rgb(8), 0.9},
  };
  for (const auto& c : cases) {
    Diagram d;
    std::vector<Point> points = c.points;
    d.insert_generators(points);
    Layer_arrays layers;
    const Picture picture = drawn(canvas, [&](const View& view) -> const Pixel_picture& {
      return layers.defect_share(d, view);
    });
    const double inner = (side - 20) * (side - 20);
    const int matching = picture.count_where(c.expected, [](double x, double y) {
      return x > 10 && x < side - 10 && y > 10 && y < side - 10;
    });
    EXPECT_GE(matching, c.share * inner) << c.name;
  }
}

// The key shows each side-count colour as a swatch with its label in black,
// in the bottom left corner, whatever the zoom.
TEST(SideLegend, ASwatchOfEachColourWithItsLabelInTheBottomLeftCorner)
{
  GlCanvas canvas(side);
  View view;
  view.resize(side, side);
  view.zoom_about(side / 2.0, side / 2.0, 64);
  load_view_projection(view);
  clear_view(view);
  end_view_frame();
  // Labels as a window would write them: black on white, a block each.
  std::vector<Pixel_picture> labels;
  for (const std::string& label : side_legend_labels())
    labels.push_back({int(6 * label.size()), 10,
                      std::vector<unsigned char>(6 * label.size() * 10 * 3, label.empty() ? 255 : 0)});
  draw_side_legend(view, labels);
  const Picture picture = canvas.read();
  for (int sides : {4, 5, 6, 7, 8}) {
    const Rgb colour = side_rgb(sides);
    EXPECT_GE(picture.count(colour), 100) << sides;
    EXPECT_EQ(picture.count_where(colour, [](double x, double y) { return x < 40 && y < 90; }),
              picture.count(colour))
        << sides;
  }
  EXPECT_GT(picture.count_where(black, [](double x, double y) { return x < 40 && y < 90; }), 30);
}
