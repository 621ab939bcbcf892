/*
 * Checks that points recorded in one block and points appended singly read back as one sequence,
 * though the trajectory stores them in separate runs.
 */
#include "tests/diagram/small_diagrams.h"

#include <vector>

// More points than fit in one run: the order survives the runs' seams.
TEST(Trajectory, KeepsRecordingOrderAcrossRuns)
{
  const std::size_t n = 2 * Trajectory<Point>::run_length + 7;
  std::vector<Point> points;
  for (std::size_t k = 0; k < n; ++k)
    points.emplace_back(float(k), -float(k));

  Trajectory<Point> trajectory;
  // The block of run_length + 3 points crosses the first seam and the single appends cross the
  // second, leaving 7 points in the third run.
  ASSERT_TRUE(trajectory.record_step(points.begin(), n / 2));
  for (std::size_t k = n / 2; k < n; ++k)
    trajectory.push_back(points[k]);
  EXPECT_EQ(trajectory.size(), n);
  EXPECT_EQ(trajectory.bytes(), n * 8);
  EXPECT_EQ(std::vector<Point>(trajectory.begin(), trajectory.end()), points);
  ASSERT_EQ(trajectory.runs().size(), 3u);
  EXPECT_EQ(trajectory.runs().back().size(), 7u);

  trajectory.assign(points.begin(), points.begin() + 3);
  EXPECT_EQ(std::vector<Point>(trajectory.begin(), trajectory.end()),
            std::vector<Point>(points.begin(), points.begin() + 3));
  trajectory.clear();
  EXPECT_TRUE(trajectory.empty());
  EXPECT_EQ(trajectory.begin(), trajectory.end());
}
