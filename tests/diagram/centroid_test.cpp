/*
 * Checks the centroids of Voronoi cells clipped to the unit square against values found by
 * independent means. Most expected values are hand-worked coordinates or come from a
 * double-precision shoelace formula, and one test estimates them by counting grid samples instead.
 * The tests climb from the triangle sum, through the check that a cell needs no clipping, to whole
 * cells: interior, clipped, degenerate and random. The last test turns to the list of centroids a
 * diagram hands out, which has to match a fresh computation after each change of the generators.
 */
#include "tests/diagram/check_diagram.h"

#include <cmath>
#include <map>

namespace {

// Tolerance for float sums of a few triangle areas.
constexpr float tol = 2e-6f;

void expect_near(const Point& actual, const Point& expected, float tolerance = tol)
{
  EXPECT_NEAR(actual.x(), expected.x(), tolerance) << actual << " vs " << expected;
  EXPECT_NEAR(actual.y(), expected.y(), tolerance) << actual << " vs " << expected;
}

// Centroid of a simple polygon by the shoelace formula, in double precision.
Point polygon_centroid(const std::vector<Point>& polygon)
{
  // These sums are signed: a clockwise polygon makes the area and both moments negative, and the
  // signs cancel in the final division. Corners may therefore come in either direction, but must
  // follow the outline and enclose a nonzero area.
  double area = 0, cx = 0, cy = 0;
  for (std::size_t i = 0; i < polygon.size(); ++i) {
    const Point& a = polygon[i];
    const Point& b = polygon[(i + 1) % polygon.size()];
    const double cross = double(a.x()) * b.y() - double(b.x()) * a.y();
    area += cross / 2;
    cx += (double(a.x()) + b.x()) * cross / 6;
    cy += (double(a.y()) + b.y()) * cross / 6;
  }
  return Point(float(cx / area), float(cy / area));
}

}  // namespace

TEST(AccumulateTriangle, IgnoresOrientation)
{
  // The vector is shared by both calls and gathers area times centroid. Each triangle adds 0.5 *
  // (1/3, 1/3), so the two together give (1/3, 1/3); had the clockwise one counted as negative,
  // they would cancel to zero.
  Diagram::Vector w = CGAL::NULL_VECTOR;
  const Point p(0, 0), q(1, 0), r(0, 1);
  EXPECT_EQ(Diagram::accumulate_triangle(Diagram::Triangle(p, q, r), w), 0.5f);
  EXPECT_EQ(Diagram::accumulate_triangle(Diagram::Triangle(p, r, q), w), 0.5f);
  expect_near(Point(w.x(), w.y()), Point(1 / 3.0f, 1 / 3.0f));
}

TEST(CellInsideDomain, NeedsEveryCircumcentreFiniteAndInTheSquare)
{
  Diagram d;
  fill(d, {Point(0.5f, 0.5f), Point(0.3f, 0.3f), Point(0.7f, 0.3f), Point(0.7f, 0.7f),
           Point(0.3f, 0.7f)});
  // The triangle with (0.3, 0.3) and (0.7, 0.3) has its right angle at the centre, so its
  // circumcentre is the midpoint of the far side, (0.5, 0.3). The other three follow by symmetry,
  // all within the square.
  EXPECT_TRUE(d.cell_inside_domain(vertex_at(d, Point(0.5f, 0.5f))));
  EXPECT_FALSE(d.cell_inside_domain(vertex_at(d, Point(0.3f, 0.3f))));  // on the hull

  fill(d, {Point(0.2f, 0.5f), Point(0.8f, 0.5f)});
  // With no circumcentre to fail the check the answer is true, although this cell is an unbounded
  // half-plane. True alone does not mean that a cell has a polygon of circumcentres.
  EXPECT_TRUE(d.cell_inside_domain(vertex_at(d, Point(0.2f, 0.5f))));  // no faces at all
}

TEST(ComputeCentroid, InteriorCellIsThePolygonOfItsCircumcentres)
{
  Diagram d;
  const Point g(0.45f, 0.52f);
  fill(d, {g, Point(0.3f, 0.35f), Point(0.72f, 0.3f), Point(0.75f, 0.68f), Point(0.5f, 0.8f),
           Point(0.25f, 0.62f), Point(0.02f, 0.02f), Point(0.98f, 0.02f), Point(0.98f, 0.98f),
           Point(0.02f, 0.98f)});
  const auto v = vertex_at(d, g);
  // Only when this holds is the polygon of circumcentres the whole cell, with nothing to clip, and
  // so a fair reference for the centroid.
  ASSERT_TRUE(d.cell_inside_domain(v));
  std::vector<Point> cell;
  // A circulator has no past-the-end position: it starts where it ends, so the loop must take a
  // face before comparing.
  auto f = d.incident_faces(v), first = f;
  do
    cell.push_back(d.dual(f));
  while (++f != first);
  expect_near(d.compute_centroid(v), polygon_centroid(cell));
}

TEST(ComputeCentroid, BoundaryCellsAreClippedExactly)
{
  // The strip shows how the numbers arise: its bisectors meet the bottom and top at x = 0.19 and
  // each other at (0.39, 0.5), which puts the centroid at x = 0.150747. The circumcentre below the
  // square lies at y = -3.89, so the side y = 0 cuts that cell into a trapezoid. A generator
  // outside whose cell covers no area of the square, even if it touches a side, is expected to
  // keep its own position as centroid.
  const struct {
    const char* name;
    std::vector<Point> generators;
    Point generator;
    Point centroid;
  } cases[] = {
      {"quarter closed at its own corner",
       {Point(0.25f, 0.25f), Point(0.75f, 0.25f), Point(0.25f, 0.75f), Point(0.75f, 0.75f)},
       Point(0.25f, 0.25f), Point(0.25f, 0.25f)},
      {"quadrilateral at a corner",
       {Point(0.2f, 0.2f), Point(0.8f, 0.2f), Point(0.5f, 0.8f)},
       Point(0.2f, 0.2f), Point(0.231061f, 0.279735f)},
      {"pentagon across the top",
       {Point(0.2f, 0.2f), Point(0.8f, 0.2f), Point(0.5f, 0.8f)},
       Point(0.5f, 0.8f), Point(0.5f, 0.769213f)},
      {"strip between two sides with its corners",
       {Point(0.1f, 0.5f), Point(0.6f, 0.3f), Point(0.6f, 0.7f)},
       Point(0.1f, 0.5f), Point(0.150747f, 0.5f)},
      {"circumcentre below the square",
       {Point(0.1f, 0.1f), Point(0.9f, 0.1f), Point(0.5f, 0.12f)},
       Point(0.5f, 0.12f), polygon_centroid({Point(0.3055f, 0), Point(0.6945f, 0),
                                             Point(0.7445f, 1), Point(0.2555f, 1)})},
      {"generator outside, cell reaching in",
       {Point(1.2f, 0.5f), Point(0.5f, 0.5f), Point(0.1f, 0.1f)},
       Point(1.2f, 0.5f), Point(0.925f, 0.5f)},
      {"generator outside, cell missing the square",
       {Point(2, 2), Point(0.5f, 0.5f), Point(0.6f, 0.5f), Point(0.5f, 0.6f)},
       Point(2, 2), Point(2, 2)},
      {"generator outside, cell touching one side",
       {Point(-1, 0.5f), Point(1, 0.5f), Point(1, 0.9f)},
       Point(-1, 0.5f), Point(-1, 0.5f)},
  };
  for (const auto& c : cases) {
    Diagram d;
    for (const Point& p : c.generators)
      d.insert(p);
    expect_near(d.compute_centroid(vertex_at(d, c.generator)), c.centroid);
    check_diagram(d);
  }
}

TEST(ComputeCentroid, LowerDimensionsGiveWholeSquareAndStrips)
{
  // Parallel bisectors cut the square into strips: generators at x = 0.2 and 0.6 part at x = 0.4,
  // giving centroids at 0.2 and 0.7. On the diagonal the first bisector is x + y = 0.6, which
  // leaves a corner triangle. A lone generator owns the whole square, even from outside it.
  const struct {
    const char* name;
    std::vector<Point> generators;
    std::vector<Point> centroids;
  } cases[] = {
      {"lone generator", {Point(0.9f, 0.1f)}, {Point(0.5f, 0.5f)}},
      {"lone generator outside", {Point(3, -2)}, {Point(0.5f, 0.5f)}},
      {"two generators", {Point(0.2f, 0.3f), Point(0.6f, 0.3f)},
       {Point(0.2f, 0.5f), Point(0.7f, 0.5f)}},
      {"three on a horizontal line",
       {Point(0.2f, 0.5f), Point(0.5f, 0.5f), Point(0.8f, 0.5f)},
       {Point(0.175f, 0.5f), Point(0.5f, 0.5f), Point(0.825f, 0.5f)}},
      {"three on the diagonal",
       {Point(0.1f, 0.1f), Point(0.5f, 0.5f), Point(0.9f, 0.9f)},
       {polygon_centroid({Point(0, 0), Point(0.6f, 0), Point(0, 0.6f)}), Point(0.5f, 0.5f),
        polygon_centroid({Point(1, 1), Point(0.4f, 1), Point(1, 0.4f)})}},
  };
  for (const auto& c : cases) {
    Diagram d;
    for (const Point& p : c.generators)
      d.insert(p);
    // Guards the premise of the table: collinear or fewer than three generators form no triangles,
    // so these cells cannot be built from circumcentres.
    ASSERT_LT(d.dimension(), 2) << c.name;
    for (std::size_t i = 0; i < c.generators.size(); ++i) {
      SCOPED_TRACE(c.name);
      expect_near(d.compute_centroid(vertex_at(d, c.generators[i])), c.centroids[i]);
    }
  }
}

TEST(ComputeCentroid, CellsOfRandomDiagramsTileTheSquare)
{
  // Each sample of a fine grid lies in the cell of its nearest generator, so
  // the mean of a cell's samples approaches the centroid of the clipped cell,
  // whatever the cell's shape and wherever its generator lies.
  Diagram d;
  Random_source source;
  source.seed(99);
  d.generate_random(60, true, source);
  d.insert(Point(1.3f, 0.4f));
  d.insert(Point(0.5f, -0.2f));
  check_diagram(d);

  const int samples = 400;
  std::map<Diagram::Vertex_handle, std::pair<double, double>> sum;
  std::map<Diagram::Vertex_handle, int> count;
  for (int i = 0; i < samples; ++i)
    for (int j = 0; j < samples; ++j) {
      // The half offsets put each sample in the middle of its grid square, so the samples favour
      // no side of the domain.
      const Point p((i + 0.5f) / samples, (j + 0.5f) / samples);
      const auto v = d.nearest_vertex(p);
      sum[v].first += p.x();
      sum[v].second += p.y();
      ++count[v];
    }
  for (const auto& [v, s] : sum) {
    // Of 160000 samples, 400 stand for 1/400 of the square's area. A cell that received none has
    // no entry in the map and is not visited at all.
    if (count[v] < 400)
      continue;  // too few samples for a sharp estimate
    const Point sampled(float(s.first / count[v]), float(s.second / count[v]));
    // The tolerance is far wider than the default because the reference is itself an estimate,
    // from samples 0.0025 apart.
    expect_near(d.compute_centroid(v), sampled, 2e-3f);
  }
}

TEST(CellCentroids, FollowEveryChangeOfTheGenerators)
{
  Diagram d;
  const auto expect_current = [&d](const char* after) {
    // Reading the list here also matters for the next step: centroids kept from this call would be
    // out of date after the following change, and the comparison would show it.
    const std::vector<Point>& cached = d.cell_centroids();
    ASSERT_EQ(cached.size(), d.number_of_vertices()) << after;
    std::size_t i = 0;
    // Entries are matched by position, so the list has to follow the order of the finite vertices,
    // and equality is exact rather than within a tolerance.
    for (auto v = d.finite_vertices_begin(); v != d.finite_vertices_end(); ++v, ++i)
      EXPECT_EQ(cached[i], d.compute_centroid(v)) << after;
  };
  expect_current("construction");
  d.generate_grid(9, false);
  expect_current("grid into an empty diagram");
  d.insert(Point(0.3f, 0.4f));
  expect_current("insert");
  d.remove(d.nearest_vertex(Point(0.5f, 0.5f)));
  expect_current("remove");
  d.lloyd();
  expect_current("lloyd");
  Random_source source;
  source.seed(3);
  d.generate_random(50, false, source);
  expect_current("add random");
  d.clear();
  expect_current("clear");
}
