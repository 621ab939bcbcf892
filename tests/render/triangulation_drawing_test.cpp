/*
 * Checks the generators, Delaunay edges and Voronoi edges that a Diagram draws, by reading the
 * pixels back. Each case fills a fresh Diagram and clears the shared canvas, so nothing carries
 * over in either. Generators are compared pixel by pixel; edges go through expect_lines, which
 * looks for colour along every expected stretch and for stray pixels away from all of them. The
 * point sets include single points and points on a line, where there are no triangles to walk.
 */
#include "tests/render/diagram_fill.h"
#include "tests/render/gl_canvas.h"
#include "tests/render/shape_checks.h"

#include <vector>

TEST(DrawGenerators, EachIsABlackSquareOfThreePixels)
{
  const int n = 200;
  const struct {
    const char* name;
    std::vector<Point> generators;
  } cases[] = {
      {"one, dimension 0", {pixel_centre(100, 100, n)}},
      {"two, dimension 1", {pixel_centre(20, 30, n), pixel_centre(150, 30, n)}},
      {"three on a line", {pixel_centre(10, 10, n), pixel_centre(50, 50, n), pixel_centre(90, 90, n)}},
      {"a triangle", {pixel_centre(40, 40, n), pixel_centre(160, 40, n), pixel_centre(100, 170, n)}},
  };
  GlCanvas canvas(n);
  for (const auto& c : cases) {
    Diagram d;
    d.insert(c.generators.begin(), c.generators.end());
    canvas.clear();
    d.draw_generators(3.0f, 0, 0, 0);
    const Picture picture = canvas.read();
    // The exact total, together with the loop below, rules out black anywhere else. It holds
    // because the generators are far enough apart for their squares not to overlap.
    EXPECT_EQ(picture.count(black), 9 * int(c.generators.size())) << c.name;
    for (const Point& g : c.generators)
      for (int dy = -1; dy <= 1; ++dy)
        for (int dx = -1; dx <= 1; ++dx)
          EXPECT_EQ(picture.at(int(g.x() * n) + dx, int(g.y() * n) + dy), black) << c.name << " " << g;
  }
}

// Only edges between generators: an infinite edge would run off to wherever
// the infinite vertex's point lies.
TEST(DrawDelaunayEdges, JoinsNeighboursInBlue)
{
  const struct {
    const char* name;
    std::vector<Point> generators;
    // An empty list still tests something: any blue pixel then counts as a stray.
    std::vector<Stretch> edges;
  } cases[] = {
      {"one generator", {{0.5f, 0.5f}}, {}},
      {"three on a line",
       {{0.2f, 0.2f}, {0.8f, 0.8f}, {0.5f, 0.5f}},
       {{0.2, 0.2, 0.5, 0.5}, {0.5, 0.5, 0.8, 0.8}}},
      {"a triangle",
       {{0.2f, 0.2f}, {0.8f, 0.2f}, {0.5f, 0.8f}},
       {{0.2, 0.2, 0.8, 0.2}, {0.8, 0.2, 0.5, 0.8}, {0.5, 0.8, 0.2, 0.2}}},
  };
  // The size does not matter here, since the shape checks scale domain units by the picture's own
  // size.
  GlCanvas canvas;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Diagram d;
    d.insert(c.generators.begin(), c.generators.end());
    canvas.clear();
    d.draw_delaunay_edges(1.0f, 0, 0, 1);
    expect_lines(canvas.read(), blue, c.edges);
  }
}

// The expected stretches are every edge's part inside the square, whether
// it is a segment, a ray or a bisector line, and wherever it starts.
TEST(DrawVoronoiEdges, ShowsEveryDualEdgeInBlack)
{
  const struct {
    const char* name;
    std::vector<Point> generators;
    // For the triangle, the circumcentre (0.5, 0.425) is equally far from all three generators.
    // The ray across the side from (0.8, 0.2) to (0.5, 0.8) has slope 1/2, so it meets x = 1 at
    // 0.425 + 0.25 = 0.675. In the last three cases the edge starts outside the square, and a
    // drawing that dropped edges by their end points would show nothing.
    std::vector<Stretch> visible;
  } cases[] = {
      {"two generators: a bisector line across the view",
       {{0.25f, 0.5f}, {0.75f, 0.5f}},
       {{0.5, 0, 0.5, 1}}},
      {"three on a diagonal: two bisector lines",
       {{0.2f, 0.2f}, {0.5f, 0.5f}, {0.8f, 0.8f}},
       {{0, 0.7, 0.7, 0}, {0.3, 1, 1, 0.3}}},
      {"a triangle: three rays from the circumcentre, ended on the boundary",
       {{0.2f, 0.2f}, {0.8f, 0.2f}, {0.5f, 0.8f}},
       {{0.5, 0.425, 0.5, 0}, {0.5, 0.425, 1, 0.675}, {0.5, 0.425, 0, 0.675}}},
      {"two triangles: a segment and four rays",
       {{0.3f, 0.5f}, {0.7f, 0.5f}, {0.5f, 0.2f}, {0.5f, 0.8f}},
       {{0.5, 5.0 / 12, 0.5, 7.0 / 12},
        {0.5, 7.0 / 12, 1, 11.0 / 12}, {0.5, 7.0 / 12, 0, 11.0 / 12},
        {0.5, 5.0 / 12, 1, 1.0 / 12}, {0.5, 5.0 / 12, 0, 1.0 / 12}}},
      {"a ray from (-1, 0.5) crosses the whole square",
       {{0.5f, 2.5f}, {0.5f, -1.5f}, {-3.5f, 0.5f}},
       {{0, 0.5, 1, 0.5}}},
      {"a ray from (0.5, -2) upwards crosses the whole square",
       {{-3.5f, 1}, {4.5f, 1}, {0.5f, -7}},
       {{0.5, 0, 0.5, 1}}},
      {"a segment from below the square to above it",
       {{0.2f, 0.5f}, {0.8f, 0.5f}, {0.5f, -3}, {0.5f, 4}},
       {{0.5, 0, 0.5, 1}}},
  };
  GlCanvas canvas;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Diagram d;
    d.insert(c.generators.begin(), c.generators.end());
    canvas.clear();
    d.draw_voronoi_edges(1.0f, 0, 0, 0);
    // Samples within two pixels of the window's edge are skipped, so the exact pixel where a cut
    // edge ends is left open.
    expect_lines(canvas.read(), black, c.visible);
  }
}
