#include "tests/diagram/check_diagram.h"

#include <set>
#include <utility>

// Seeding and Lloyd insert in spatial order, build grids directly and share
// centroids out over threads. Each must give what inserting the points one at
// a time, in the order generated, gives.

namespace {

typedef std::pair<Point, Point> Segment_key;

std::set<Segment_key> edges(const Diagram& d)
{
  std::set<Segment_key> result;
  for (auto e = d.finite_edges_begin(); e != d.finite_edges_end(); ++e) {
    const Point p = e->first->vertex(Diagram::ccw(e->second))->point();
    const Point q = e->first->vertex(Diagram::cw(e->second))->point();
    result.insert(std::minmax(p, q));
  }
  return result;
}

std::set<Point> generators(const Diagram& d)
{
  std::set<Point> result;
  for (auto v = d.finite_vertices_begin(); v != d.finite_vertices_end(); ++v)
    result.insert(v->point());
  return result;
}

// The straightforward diagram: every point inserted alone, in the given order.
void insert_one_by_one(Diagram& d, const std::vector<Point>& points)
{
  d.clear();
  for (const Point& p : points)
    d.insert(p);
}

std::vector<Point> drawn_points(std::uint32_t seed, unsigned count)
{
  Random_source source;
  source.seed(seed);
  return draw_random_points<Point>(count, source);
}

}  // namespace

TEST(FastPaths, RandomSeedingGivesTheSameTriangulation)
{
  Diagram fast, plain;
  Random_source source;
  source.seed(31);
  fast.generate_random(3000, true, source);
  insert_one_by_one(plain, drawn_points(31, 3000));
  EXPECT_EQ(generators(fast), generators(plain));
  EXPECT_EQ(edges(fast), edges(plain));  // ties are rare among 3000 random points
  check_diagram(fast);
}

TEST(FastPaths, GridSeedingGivesTheSameGeneratorsAndCells)
{
  for (unsigned n : {2u, 3u, 10u, 41u}) {
    Diagram fast, plain;
    fast.generate_grid(n * n, true);
    std::vector<Point> points;
    for (auto v = fast.finite_vertices_begin(); v != fast.finite_vertices_end(); ++v)
      points.push_back(v->point());
    insert_one_by_one(plain, points);
    ASSERT_EQ(generators(fast), generators(plain)) << n;
    EXPECT_EQ(fast.number_of_vertices(), n * n);
    // Every square is co-circular: either diagonal will do, the cells are the same.
    EXPECT_EQ(std::distance(fast.finite_edges_begin(), fast.finite_edges_end()),
              std::distance(plain.finite_edges_begin(), plain.finite_edges_end()));
    for (auto v = fast.finite_vertices_begin(); v != fast.finite_vertices_end(); ++v) {
      const Point a = fast.compute_centroid(v);
      const Point b = plain.compute_centroid(plain.nearest_vertex(v->point()));
      EXPECT_NEAR(a.x(), b.x(), 1e-6f);
      EXPECT_NEAR(a.y(), b.y(), 1e-6f);
    }
    check_diagram(fast);
  }
}

TEST(FastPaths, GridNextToExistingGeneratorsIsInsertedNormally)
{
  Diagram d;
  d.insert(Point(0.5f, 0.5f));
  d.generate_grid(9, false);
  EXPECT_EQ(d.number_of_vertices(), 9u);  // (0.5, 0.5) is a grid point
  d.insert(Point(0.01f, 0.99f));
  d.generate_grid(16, false);
  EXPECT_EQ(d.number_of_vertices(), 26u);
  check_diagram(d);
}

TEST(FastPaths, LloydStepMatchesCentroidsComputedOneByOne)
{
  for (unsigned count : {500u, 60000u}) {  // the larger one is shared out over threads
    Diagram d;
    Random_source source;
    source.seed(count);
    d.generate_random(count, true, source);
    std::vector<Point> expected;
    for (auto v = d.finite_vertices_begin(); v != d.finite_vertices_end(); ++v)
      expected.push_back(d.compute_centroid(v));

    d.lloyd();
    std::vector<Point> stored = d.centroids;
    std::sort(expected.begin(), expected.end());
    std::sort(stored.begin(), stored.end());
    EXPECT_EQ(stored, expected) << count;

    Diagram plain;
    insert_one_by_one(plain, expected);
    EXPECT_EQ(generators(d), generators(plain)) << count;
    EXPECT_EQ(edges(d), edges(plain)) << count;
  }
}
