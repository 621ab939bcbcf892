#include "tests/diagram/check_diagram.h"

#include <cmath>

namespace {

const double sixth = 1.0 / 6;

}  // namespace

// A w x h rectangle about its centre has second moment w h (w^2 + h^2) / 12,
// so any n x n grid of cells gives n E = n^2 * n^2 * (1/n)^4 / 6 = 1/6.
TEST(Energy, KnownArrangements)
{
  const struct {
    const char* name;
    std::vector<Point> generators;
    double energy;
  } cases[] = {
      {"one at the centre", {Point(0.5f, 0.5f)}, sixth},
      {"one at a corner", {Point(0, 0)}, 2.0 / 3},
      {"one outside", {Point(2, 0.5f)}, 7.0 / 3 + 1.0 / 12},
      {"two halves", {Point(0.25f, 0.5f), Point(0.75f, 0.5f)}, 2 * 2 * 0.5 * (0.25 + 1) / 12},
      {"four quarters",
       {Point(0.25f, 0.25f), Point(0.75f, 0.25f), Point(0.25f, 0.75f), Point(0.75f, 0.75f)},
       sixth},
  };
  for (const auto& c : cases) {
    Diagram d;
    for (const Point& p : c.generators)
      d.insert(p);
    EXPECT_NEAR(d.energy(), c.energy, 1e-7) << c.name;
  }
}

TEST(Energy, AnyGridIsOneSixth)
{
  for (unsigned n : {3u, 10u, 100u, 317u}) {
    Diagram d;
    d.generate_grid(n * n, true);
    EXPECT_NEAR(d.energy(), sixth, 1e-6) << n << " x " << n;
  }
}

TEST(Energy, EmptyDiagramHasNone)
{
  Diagram d;
  EXPECT_EQ(d.energy(), 0);
}

// Each Lloyd step lowers the energy; from random generators it settles a
// little above the hexagonal optimum 5 / (18 sqrt 3) = 0.160375, which the
// boundary keeps it from reaching.
TEST(Energy, RandomGeneratorsSettleAfterTwoHundredSteps)
{
  Diagram d;
  Random_source source;
  source.seed(9);
  d.generate_random(10000, true, source);
  double before = d.energy();
  for (int step = 1; step <= 200; ++step) {
    d.lloyd();
    const double after = d.energy();
    if (step <= 20)
      EXPECT_LT(after, before) << "step " << step;
    before = after;
  }
  EXPECT_NEAR(d.energy(), 0.16283, 5e-5);  // 0.162822 from this seed
  EXPECT_GT(d.energy(), 5 / (18 * std::sqrt(3.0)));
}

// Three generators with one Voronoi vertex in the square: each moves to the
// centroid of its clipped cell, and the figures are in units of 1 / sqrt(3).
TEST(Displacement, LargestAndMeanOfTheLastStep)
{
  Diagram d;
  fill(d, {Point(0.2f, 0.2f), Point(0.8f, 0.2f), Point(0.5f, 0.8f)});
  EXPECT_EQ(d.largest_displacement(), 0);
  std::vector<double> moves;
  for (auto v = d.finite_vertices_begin(); v != d.finite_vertices_end(); ++v)
    moves.push_back(std::sqrt(CGAL::squared_distance(v->point(), d.compute_centroid(v))));
  d.lloyd();
  const double spacing = 1 / std::sqrt(3.0);
  EXPECT_NEAR(d.largest_displacement(), *std::max_element(moves.begin(), moves.end()) / spacing,
              1e-6);
  EXPECT_NEAR(d.mean_displacement(), (moves[0] + moves[1] + moves[2]) / 3 / spacing, 1e-6);
}

TEST(Displacement, NoneOnAGrid)
{
  Diagram d;
  d.generate_grid(400, true);
  d.lloyd();
  EXPECT_LT(d.largest_displacement(), 1e-4);
  EXPECT_LE(d.mean_displacement(), d.largest_displacement());
}

TEST(Iterations, CountStepsSinceTheLastSeedingOrClear)
{
  Diagram d;
  Random_source source;
  source.seed(3);
  d.generate_random(50, true, source);
  d.lloyd();
  d.lloyd();
  d.insert(Point(0.5f, 0.5f));  // an edit continues the relaxation
  d.lloyd();
  EXPECT_EQ(d.lloyd_iterations(), 3u);
  EXPECT_GT(d.largest_displacement(), 0);

  const struct {
    const char* name;
    void (*restart)(Diagram&, Random_source&);
  } restarts[] = {
      {"random", [](Diagram& d, Random_source& source) { d.generate_random(50, true, source); }},
      {"add random", [](Diagram& d, Random_source& source) { d.generate_random(50, false, source); }},
      {"grid", [](Diagram& d, Random_source&) { d.generate_grid(49, true); }},
      {"clear", [](Diagram& d, Random_source&) { d.clear(); }},
  };
  for (const auto& r : restarts) {
    d.generate_random(50, true, source);
    d.lloyd();
    r.restart(d, source);
    EXPECT_EQ(d.lloyd_iterations(), 0u) << r.name;
    EXPECT_EQ(d.largest_displacement(), 0) << r.name;
    EXPECT_EQ(d.mean_displacement(), 0) << r.name;
  }

  fill(d, {Point(0.2f, 0.2f), Point(0.8f, 0.2f)});
  d.lloyd();  // too few to move
  EXPECT_EQ(d.lloyd_iterations(), 0u);
}

// The energy's pass leaves its centroids for the next step: the step must
// move the generators exactly as one that computes them itself.
TEST(Energy, StepAfterTheMeasureMovesAsWithout)
{
  Diagram measured, plain;
  relax_twins(measured, plain, 3);
  EXPECT_EQ(generators_in_order(measured), generators_in_order(plain));
  EXPECT_EQ(measured.energy(), plain.energy());
}
