#include "diagram/hilbert_order.h"
#include "diagram/plotting_order.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <numeric>
#include <random>
#include <string>

namespace {

// side x side dots, one unit apart.
std::vector<Dot> grid(int columns, int rows)
{
  std::vector<Dot> dots;
  for (int j = 0; j < rows; ++j)
    for (int i = 0; i < columns; ++i)
      dots.push_back({double(i), double(j)});
  return dots;
}

std::vector<Dot> shuffled(std::vector<Dot> dots)
{
  std::shuffle(dots.begin(), dots.end(), std::mt19937(5));
  return dots;
}

std::vector<Dot> random_dots(std::size_t n)
{
  std::mt19937 engine(11);
  std::uniform_real_distribution<double> unit(0, 1);
  std::vector<Dot> dots(n);
  for (Dot& d : dots)
    d = {unit(engine), unit(engine)};
  return dots;
}

bool visits_each_once(const Dot_order& order, std::size_t n)
{
  std::vector<std::uint32_t> sorted = order;
  std::sort(sorted.begin(), sorted.end());
  std::vector<std::uint32_t> all(n);
  std::iota(all.begin(), all.end(), 0u);
  return sorted == all;
}

}  // namespace

// A Hilbert curve through a 2^k x 2^k grid steps from each cell to a
// neighbour: the shortest path there is, whatever order the dots came in.
TEST(HilbertOrder, WalksAPowerOfTwoGridInUnitSteps)
{
  const std::vector<Dot> dots = shuffled(grid(16, 16));
  const Dot_order order = hilbert_order(dots);
  ASSERT_TRUE(visits_each_once(order, dots.size()));
  EXPECT_DOUBLE_EQ(pen_travel(dots, order), 255);
}

// Each case: the dots, and the shortest path through them when it is
// known (0 otherwise), which the plotting order must come within
// `slack` of.
TEST(PlottingOrder, VisitsEachDotOnceAndNeverTravelsFurtherThanTheCurve)
{
  const struct {
    std::string name;
    std::vector<Dot> dots;
    double shortest;
    double slack;
  } cases[] = {
      {"no dots", {}, 0, 0},
      {"one dot", {{0.3, 0.4}}, 0, 0},
      {"two dots", {{0.3, 0.4}, {0.6, 0.8}}, 0.5, 1e-12},
      {"a repeated dot", {{0.5, 0.5}, {0.1, 0.1}, {0.5, 0.5}, {0.5, 0.5}, {0.9, 0.1}}, 0, 0},
      {"dots along a line", shuffled(grid(200, 1)), 199, 0},
      {"a 13 x 13 grid", shuffled(grid(13, 13)), 13 * 13 - 1, 0.03},
      {"a 100 x 37 grid", shuffled(grid(100, 37)), 100 * 37 - 1, 0.03},
      {"a 300 x 300 grid", shuffled(grid(300, 300)), 300 * 300 - 1, 0.03},
      {"20000 random dots", random_dots(20000), 0, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const Dot_order order = plotting_order(c.dots);
    ASSERT_TRUE(visits_each_once(order, c.dots.size()));
    const double travel = pen_travel(c.dots, order);
    EXPECT_LE(travel, pen_travel(c.dots, hilbert_order(c.dots)));
    if (c.shortest > 0)
      EXPECT_LE(travel, c.shortest * (1 + c.slack) + 1e-9);
  }
}

// Uniformly random dots: the shortest path is about 0.7124 sqrt(n A)
// (Beardwood, Halton and Hammersley's constant), the Hilbert order's some
// 25% longer. 2-opt and Or-opt on near neighbours come within about 10%.
TEST(PlottingOrder, ShortensTheCurveOnRandomDotsByAFifth)
{
  const std::vector<Dot> dots = random_dots(100000);
  const double travel = pen_travel(dots, plotting_order(dots));
  EXPECT_LT(travel, 0.82 * pen_travel(dots, hilbert_order(dots)));
  EXPECT_LT(travel, 1.1 * 0.7124 * std::sqrt(double(dots.size())));
}
