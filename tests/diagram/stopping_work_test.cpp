#include "tests/diagram/small_diagrams.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>
#include <set>

// Long operations asked to stop, and diagrams built beside another to take
// its place.

namespace {

std::vector<Point> random_points(std::size_t count)
{
  Random_source source;
  source.seed(5);
  return draw_random_points<Point>(count, source);
}

}  // namespace

TEST(StoppingWork, AStepAskedToStopChangesNothingAndTheNextStepIsTheSame)
{
  Diagram stopped, plain;
  std::vector<Point> points = random_points(3000);
  std::vector<Point> copy = points;
  stopped.insert_generators(points);
  plain.insert_generators(copy);
  stopped.lloyd();
  plain.lloyd();
  const std::vector<Point> before = generators_in_order(stopped);
  const std::size_t revision = stopped.revision();

  Work_progress progress;
  progress.request_stop();
  EXPECT_FALSE(stopped.lloyd(&progress));
  EXPECT_EQ(generators_in_order(stopped), before);
  EXPECT_EQ(stopped.revision(), revision);
  EXPECT_EQ(stopped.lloyd_iterations(), 1u);

  EXPECT_TRUE(stopped.lloyd(nullptr));
  plain.lloyd();
  EXPECT_EQ(generators_in_order(stopped), generators_in_order(plain));
  EXPECT_EQ(stopped.centroids, plain.centroids);
  EXPECT_EQ(stopped.lloyd_iterations(), 2u);
}

// With the centroids already known, the stop is heard while the vertices
// move: they all go back, and the trajectory records no step.
TEST(StoppingWork, AStepStoppedWhileItsVerticesMoveLeavesThemWhereTheyWere)
{
  Diagram d;
  std::vector<Point> points = random_points(3000);
  d.insert_generators(points);
  d.record_trajectories = true;
  d.lloyd();
  const std::vector<Point> before = generators_in_order(d);
  const std::size_t recorded = d.trajectory.size();
  ASSERT_EQ(d.cell_centroids().size(), before.size());

  Work_progress progress;
  progress.request_stop();
  EXPECT_FALSE(d.lloyd(&progress));
  EXPECT_EQ(generators_in_order(d), before);
  EXPECT_TRUE(d.is_valid());
  EXPECT_EQ(d.lloyd_iterations(), 1u);
  EXPECT_EQ(d.trajectory.size(), recorded);
  EXPECT_TRUE(d.lloyd());
  EXPECT_EQ(d.trajectory.size(), 2 * recorded);
  EXPECT_TRUE(std::equal(before.begin(), before.end(), std::next(d.trajectory.begin(), recorded)));
}

TEST(StoppingWork, CentroidsAheadAskedToStopKeepNothing)
{
  Diagram d;
  std::vector<Point> points = random_points(3000);
  d.insert_generators(points);
  Work_progress progress;
  progress.request_stop();
  EXPECT_FALSE(d.take_cell_centroids_ahead(&progress));
  const double energy = d.energy();
  d.insert(points.front());  // already there: only the centroids are computed again
  EXPECT_EQ(d.energy(), energy);
}

TEST(StoppingWork, AnInsertionAskedToStopLeavesAValidTriangulationOfWhatWentIn)
{
  Diagram d;
  std::vector<Point> points = random_points(100000);
  Work_progress progress;
  progress.request_stop();
  EXPECT_FALSE(d.insert_generators(points, &progress));
  EXPECT_TRUE(d.is_valid());
  EXPECT_LT(d.number_of_vertices(), points.size());

  Work_progress measured;
  EXPECT_TRUE(d.insert_generators(points, &measured));
  EXPECT_EQ(measured.fraction(), 1.0);
  EXPECT_EQ(d.number_of_vertices(), std::set<Point>(points.begin(), points.end()).size());
}

// The successor's generators, and the centroids it took ahead, become the
// diagram's; the trajectory stays, and the successor's seeding goes on from
// where the diagram's own left the source.
TEST(StoppingWork, ASuccessorTakesTheDiagramsPlace)
{
  Diagram d;
  Random_source source;
  source.seed(21);
  d.generate_random(20, true, source);
  d.record_trajectories = true;
  d.lloyd();
  const std::size_t recorded = d.trajectory.size();
  ASSERT_GT(recorded, 0u);
  Random_source where_it_was = source;

  auto successor = std::make_unique<Diagram>();
  std::vector<Point> points = draw_random_points<Point>(500, source);
  EXPECT_EQ(points, draw_random_points<Point>(500, where_it_was));
  ASSERT_TRUE(successor->insert_distinct_random(points, 500, source));
  ASSERT_TRUE(successor->take_cell_centroids_ahead(nullptr));
  const double energy = successor->energy();
  const std::vector<Point> ahead = successor->cell_centroids();
  const std::vector<Point> expected = generators_in_order(*successor);
  const std::size_t revision = d.revision();

  d.replace_generators_by(*successor);
  EXPECT_EQ(generators_in_order(d), expected);
  EXPECT_EQ(successor->number_of_vertices(), 20u);  // the old ones, to be thrown away
  EXPECT_GT(d.revision(), revision);
  EXPECT_EQ(d.lloyd_iterations(), 0u);
  EXPECT_EQ(d.trajectory.size(), recorded);
  EXPECT_TRUE(d.is_valid());
  EXPECT_EQ(d.energy(), energy);
  EXPECT_EQ(d.cell_centroids(), ahead);
  d.insert(expected.front());  // already there: only the centroids are computed again
  EXPECT_EQ(d.cell_centroids(), ahead);
}
