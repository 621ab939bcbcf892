#include "tests/diagram/small_diagrams.h"  // before X11's None
#include "tests/render/gl_canvas.h"
#include "tests/render/shape_checks.h"
#include "tests/render/voronoi_reference.h"

#include <random>
#include <vector>

// Generators that lie on a line in pixels lie only nearly on one in the
// float domain coordinates that a click gives: the faces between them are
// slivers whose float circumcentres overflow or land far off.

namespace {

// How the window maps a click: in double, rounded once to float.
Point clicked(int x, int y, int width, int height)
{
  return Point(static_cast<float>(double(x) / width),
               static_cast<float>(1.0 - double(y) / height));
}

void expect_drawn_as_reference(const std::vector<Point>& generators)
{
  Diagram d;
  d.insert(generators.begin(), generators.end());
  ASSERT_TRUE(d.is_valid());
  GlCanvas canvas(300);
  canvas.clear();
  d.draw_voronoi_edges(1.0f, 0, 0, 0);
  expect_lines(canvas.read(), black, voronoi_reference(generators), 1.5);
}

}  // namespace

TEST(DrawVoronoiEdges, FourClicksThreeOfThemInLineInPixels)
{
  for (const auto& size : {std::pair{738, 609}, std::pair{1476, 1218}}) {
    SCOPED_TRACE(std::to_string(size.first) + " x " + std::to_string(size.second));
    const int s = size.first / 738;
    expect_drawn_as_reference({clicked(179 * s, 125 * s, size.first, size.second),
                               clicked(379 * s, 275 * s, size.first, size.second),
                               clicked(579 * s, 425 * s, size.first, size.second),
                               clicked(129 * s, 475 * s, size.first, size.second)});
  }
}

// Runs of clicks along pixel lines in windows of random sizes, with a few
// clicks off the line, so that slivers meet ordinary faces.
TEST(DrawVoronoiEdges, NearlyCollinearClicksMatchADoublePrecisionReference)
{
  std::mt19937 random(8);
  const auto uniform = [&random](int low, int high) {
    return std::uniform_int_distribution<int>(low, high)(random);
  };
  for (int trial = 0; trial < 40; ++trial) {
    SCOPED_TRACE("trial " + std::to_string(trial));
    const int width = uniform(300, 1500), height = uniform(300, 1200);
    const int x0 = uniform(0, width / 3), y0 = uniform(0, height - 1);
    const int dx = uniform(1, 40), dy = uniform(-40, 40);
    std::vector<Point> generators;
    for (int k = 0, x = x0, y = y0; k < 6 && x < width && 0 <= y && y < height; ++k) {
      generators.push_back(clicked(x, y, width, height));
      const int gap = uniform(1, 3);
      x += gap * dx, y += gap * dy;
    }
    for (int k = uniform(0, 3); k > 0; --k)
      generators.push_back(clicked(uniform(0, width - 1), uniform(0, height - 1), width, height));
    expect_drawn_as_reference(generators);
  }
}
