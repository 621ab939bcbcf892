#include "tests/diagram/check_diagram.h"

#include <memory>
#include <set>

// A Lloyd step moves the generators of the triangulation in place. Run side
// by side with building the triangulation again from the same centroids, it
// must give the same generators and centroids to the last bit, and a valid
// Delaunay triangulation, step after step.

namespace {

std::set<Point> generators(const Diagram& d)
{
  std::set<Point> result;
  for (auto v = d.finite_vertices_begin(); v != d.finite_vertices_end(); ++v)
    result.insert(v->point());
  return result;
}

// A step the plain way: the centroids of the unchanged diagram, in
// finite-vertex order, then a new triangulation of them.
std::vector<Point> rebuilding_step(Diagram& d)
{
  std::vector<Point> centroids;
  for (auto v = d.finite_vertices_begin(); v != d.finite_vertices_end(); ++v)
    centroids.push_back(d.compute_centroid(v));
  d.clear();
  d.insert(centroids.begin(), centroids.end());
  return centroids;
}

// Steps d, each time against a copy of it rebuilt, and returns the number of
// generators merged on the way because their centroids coincided.
std::size_t step_side_by_side(Diagram& d, int steps)
{
  const std::size_t start = d.number_of_vertices();
  for (int step = 0; step < steps; ++step) {
    Diagram rebuilt(d);  // the same triangulation, vertex for vertex
    const std::size_t revision = d.revision();
    const std::vector<Point> expected = rebuilding_step(rebuilt);
    d.lloyd();
    EXPECT_EQ(d.centroids, expected) << "step " << step;
    EXPECT_EQ(generators(d), generators(rebuilt)) << "step " << step;
    EXPECT_EQ(d.number_of_vertices(), rebuilt.number_of_vertices()) << "step " << step;
    EXPECT_EQ(d.revision() - revision, rebuilt.revision() - revision) << "step " << step;
    EXPECT_TRUE(d.is_valid()) << "step " << step;
    if (::testing::Test::HasFailure())
      break;
  }
  return start - d.number_of_vertices();
}

std::vector<Point> cluster(Point centre, float spread, int count, Random_source& source)
{
  std::vector<Point> points;
  for (int i = 0; i < count; ++i)
    points.emplace_back(centre.x() + spread * (random_coordinate(source) - 0.5f),
                        centre.y() + spread * (random_coordinate(source) - 0.5f));
  return points;
}

}  // namespace

TEST(MovingStep, RandomGenerators)
{
  Diagram d;
  Random_source source;
  source.seed(12);
  d.generate_random(1500, true, source);
  step_side_by_side(d, 40);
  check_diagram(d);
}

// Every cell of a grid is co-circular, and rounding alone moves its
// generators: either diagonal of a cell will do, the generators must agree.
TEST(MovingStep, GridsWithAndWithoutADefect)
{
  Diagram grid;
  grid.generate_grid(900, true);
  step_side_by_side(grid, 30);

  Diagram defect;
  defect.generate_grid(900, true);
  defect.insert(Point(0.5f, 0.5f));
  step_side_by_side(defect, 30);
  check_diagram(defect);
}

// Generators packed tightly move far in the first steps, folding many faces,
// and cells a few float steps wide can share a centroid.
TEST(MovingStep, ClustersFoldFacesAndMergeGenerators)
{
  Diagram d;
  Random_source source;
  source.seed(3);
  std::vector<Point> points = draw_random_points<Point>(200, source);
  for (Point centre : {Point(0.3f, 0.3f), Point(0.7f, 0.6f), Point(0.2f, 0.9f)}) {
    const auto wide = cluster(centre, 0.01f, 150, source), narrow = cluster(centre, 3e-7f, 60, source);
    points.insert(points.end(), wide.begin(), wide.end());
    points.insert(points.end(), narrow.begin(), narrow.end());
  }
  d.insert_generators(points);
  EXPECT_GT(step_side_by_side(d, 25), 0u);
  check_diagram(d);
}

// Generators on the sides, at the corners and outside the square change the
// hull as they move in.
TEST(MovingStep, GeneratorsOnAndOutsideTheSides)
{
  Diagram d;
  Random_source source;
  source.seed(8);
  d.generate_random(300, true, source);
  for (float s = 0; s <= 1; s += 0.125f)
    for (Point p : {Point(s, 0), Point(1, s), Point(1 - s, 1), Point(0, 1 - s)})
      d.insert(p);
  for (Point p : {Point(-3, -3), Point(1.5f, 0.5f), Point(0.5f, 1.0001f), Point(-0.2f, 1.2f),
                  Point(2, 2), Point(0.5f, -2)})
    d.insert(p);
  step_side_by_side(d, 40);
  check_diagram(d);
}

// Three generators, and a handful nearly on one line: the step may leave
// the plane for a line and come back.
TEST(MovingStep, FewAndNearlyCollinearGenerators)
{
  Diagram three;
  fill(three, {Point(0.2f, 0.2f), Point(0.8f, 0.2f), Point(0.5f, 0.8f)});
  step_side_by_side(three, 20);

  Diagram line;
  fill(line, {Point(0.1f, 0.5f), Point(0.2f, 0.5f), Point(0.3f, 0.5000001f), Point(0.9f, 0.5f),
              Point(0.6f, 0.4999999f)});
  step_side_by_side(line, 50);
  check_diagram(line);
}

// Two diagrams of one seeding, relaxed side by side, must stay equal to the
// last bit wherever the heap puts their faces. Which of two faces tests
// the edge between them sets the order of the flips, and with it the
// faces around each generator that its cell is summed from; heaps laid out
// in a few ways make sure no address takes part in that choice.
TEST(MovingStep, RunsRepeatWhereverTheHeapPutsTheirFaces)
{
  for (int layout = 0; layout < 4; ++layout) {
    std::vector<std::unique_ptr<char[]>> elsewhere;
    for (int k = 0; k < 3000 * layout; ++k)
      elsewhere.emplace_back(new char[64 * (k % 7 + 1)]);
    Diagram first, second;
    relax_twins(first, second, 3);
    EXPECT_EQ(generators_in_order(first), generators_in_order(second)) << "layout " << layout;
  }
}
