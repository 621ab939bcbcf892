/*
 * Checks Diagram::lloyd() on the default domain by stepping small diagrams and looking at what
 * each step leaves behind. Early tests cover the bookkeeping around a step: the trajectory, its
 * budget and the stored centroids. Later ones cover the geometry, first on layouts whose result is
 * known in closed form, then on long runs where the triangulation must stay valid. Recording is
 * switched on through record_trajectories before the steps whose positions are wanted.
 */
#include "tests/diagram/check_diagram.h"

namespace {

// Measures how far the diagram is from centroidal: the longest distance from a generator to the
// centroid of its own cell, or 0 with no finite vertices.
float largest_move_to_centroid(const Diagram& d)
{
  float largest = 0;
  for (auto v = d.finite_vertices_begin(); v != d.finite_vertices_end(); ++v)
    largest = std::max(largest, float(std::sqrt(CGAL::squared_distance(v->point(),
                                                                        d.compute_centroid(v)))));
  return largest;
}

}  // namespace

TEST(Lloyd, FewerThanThreeGeneratorsChangeNothing)
{
  for (std::size_t n = 0; n < 3; ++n) {
    Diagram d;
    d.record_trajectories = true;
    d.trajectory.push_back(Point(0.1f, 0.1f));
    // One trajectory point and five centroids are counts that no step on zero to two generators
    // would produce, so a step that cleared or refilled either would show.
    d.centroids.assign(5, Point(0.2f, 0.2f));
    for (std::size_t i = 0; i < n; ++i)
      d.insert(Point(0.1f + 0.3f * i, 0.6f));
    const auto before = generators_in_order(d);
    d.lloyd();
    EXPECT_EQ(generators_in_order(d), before);
    EXPECT_EQ(d.trajectory.size(), 1u);
    EXPECT_EQ(d.centroids.size(), 5u);
  }
}

TEST(Lloyd, RecordsPositionsBeforeTheMove)
{
  Diagram d;
  fill(d, {Point(0.2f, 0.2f), Point(0.8f, 0.2f), Point(0.5f, 0.8f)});
  d.record_trajectories = true;
  const auto before = generators_in_order(d);
  d.lloyd();
  EXPECT_EQ(std::vector<Point>(d.trajectory.begin(), d.trajectory.end()), before);
  EXPECT_EQ(d.centroids.size(), 3u);
  EXPECT_EQ(d.number_of_vertices(), 3u);
  for (int i = 0; i < 99; ++i)
    d.lloyd();
  // Each step appends one position per generator: 1 + 99 steps of 3 generators make 300.
  EXPECT_EQ(d.trajectory.size(), 300u);

  d.record_trajectories = false;
  d.lloyd();
  EXPECT_EQ(d.trajectory.size(), 300u);
}

// Budgeted at two and a half steps of a 10 x 10 grid: the third step is
// refused whole, recording stops, and the relaxation goes on.
TEST(Lloyd, TrajectoryStopsAtItsBudgetWithWholeStepsAndTheStepsGoOn)
{
  Diagram d;
  d.generate_grid(100, true);
  // Room for 250 points: two steps store 200, and a third would need 300.
  d.trajectory = Trajectory<Point>(250 * sizeof(Point));
  d.record_trajectories = true;
  const auto first = generators_in_order(d);
  d.lloyd();
  d.lloyd();
  EXPECT_FALSE(d.trajectory.full());
  const std::size_t revision = d.revision();
  d.lloyd();
  EXPECT_TRUE(d.trajectory.full());
  EXPECT_EQ(d.trajectory.size(), 200u);
  // The revision still grows, so the third step changed the diagram although none of it was
  // recorded.
  EXPECT_GT(d.revision(), revision);
  EXPECT_TRUE(std::equal(first.begin(), first.end(), d.trajectory.begin()));

  d.trajectory.clear();
  EXPECT_FALSE(d.trajectory.full());
  d.lloyd();
  EXPECT_EQ(d.trajectory.size(), 100u);
}

TEST(Lloyd, CentroidalConfigurationsAreFixedPoints)
{
  for (unsigned n : {2u, 5u, 16u}) {
    Diagram d;
    d.generate_grid(n * n, true);
    const auto before = generators_in_order(d);
    d.lloyd();
    EXPECT_EQ(d.number_of_vertices(), before.size());
    for (const Point& p : before) {
      // Looked up by position, so the check does not depend on the order in which the step leaves
      // the vertices.
      const Point moved = d.nearest_vertex(p)->point();
      EXPECT_LT(std::sqrt(CGAL::squared_distance(p, moved)), 1e-6f) << "grid " << n << ": " << p;
    }
  }
}

// Single-precision in-circle tests decided these nearly co-circular points
// inconsistently and corrupted the triangulation after one step.
TEST(Lloyd, GridOfTenThousandStaysValid)
{
  Diagram d;
  d.generate_grid(10000, true);
  for (int step = 0; step < 3; ++step) {
    d.lloyd();
    ASSERT_TRUE(d.is_valid()) << "step " << step;
    EXPECT_EQ(d.number_of_vertices(), 10000u);
  }
}

TEST(Lloyd, CollinearGeneratorsMoveToTheirStripsAndGoOn)
{
  Diagram d;
  fill(d, {Point(0.1f, 0.5f), Point(0.2f, 0.5f), Point(0.3f, 0.5f), Point(0.9f, 0.5f)});
  d.lloyd();
  // The cells are vertical strips bounded midway between neighbours, at x = 0.15, 0.25 and 0.6, so
  // the third centroid lies at (0.25 + 0.6) / 2 = 0.425.
  const Point strip_centroids[] = {Point(0.075f, 0.5f), Point(0.2f, 0.5f), Point(0.425f, 0.5f),
                                   Point(0.8f, 0.5f)};
  ASSERT_EQ(d.number_of_vertices(), 4u);
  for (const Point& c : strip_centroids)
    EXPECT_LT(std::sqrt(CGAL::squared_distance(d.nearest_vertex(c)->point(), c)), 1e-6f) << c;

  // Rounding may lift the generators off their common line; either way
  // every later step must give a valid diagram of finite points.
  for (int i = 0; i < 200; ++i)
    d.lloyd();
  check_diagram(d);
}

TEST(Lloyd, ConvergesToACentroidalDiagramFromAnywhere)
{
  Diagram d;
  Random_source source;
  source.seed(2024);
  d.generate_random(40, true, source);
  d.insert(Point(1.5f, 0.5f));    // cell reaches into the square
  d.insert(Point(-3, -3));        // cell misses it
  d.insert(Point(0, 0.3f));       // on a side
  d.insert(Point(1, 1));          // at a corner
  for (int step = 0; step < 300; ++step) {
    d.lloyd();
    check_diagram(d);
  }
  EXPECT_LT(largest_move_to_centroid(d), 1e-3f);
}

TEST(Lloyd, HundredsOfStepsFromRandomAndGridStayValid)
{
  Diagram random;
  Random_source source;
  source.seed(5);
  random.generate_random(2000, true, source);
  Diagram grid;
  grid.generate_grid(900, true);
  // With 30 generators a side, the centre falls between the four middle ones, so this adds a
  // generator instead of repeating one.
  grid.insert(Point(0.5f, 0.5f));  // breaks the grid's symmetry
  for (int step = 0; step < 200; ++step) {
    random.lloyd();
    grid.lloyd();
    ASSERT_TRUE(random.is_valid()) << "step " << step;
    ASSERT_TRUE(grid.is_valid()) << "step " << step;
  }
  check_diagram(random);
  check_diagram(grid);
}
