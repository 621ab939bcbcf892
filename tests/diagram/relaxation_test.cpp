#include "diagram/relaxation.h"
#include "tests/diagram/check_diagram.h"
#include "tests/diagram/small_diagrams.h"

#include <cmath>

namespace {

bool all_in_square(const Diagram& d)
{
  for (auto p = d.points_begin(); p != d.points_end(); ++p)
    if (p->x() < 0 || p->x() > 1 || p->y() < 0 || p->y() > 1)
      return false;
  return true;
}

void seed_random(Diagram& d, unsigned int n)
{
  Random_source source;
  source.seed(11);
  d.generate_random(n, true, source);
}

Run_description to_gradient(Relaxation_method method, double tolerance)
{
  Run_description run;
  run.method = method;
  run.tolerance = tolerance;
  run.most_steps = 5000;
  return run;
}

}  // namespace

// A 2x2 grid moved by delta: the bisectors move with it, every generator
// stands delta / 2 from its centroid, and the cells' areas are the products
// of 1/2 +- delta along each axis.
TEST(Gradient, OfAShiftedGridByHand)
{
  const float dx = 1.0f / 64, dy = 1.0f / 32;
  Diagram d;
  fill(d, {Point(0.25f + dx, 0.25f + dy), Point(0.75f + dx, 0.25f + dy),
           Point(0.25f + dx, 0.75f + dy), Point(0.75f + dx, 0.75f + dy)});
  const double squares_x = (0.5 + dx) * (0.5 + dx) + (0.5 - dx) * (0.5 - dx);
  const double squares_y = (0.5 + dy) * (0.5 + dy) + (0.5 - dy) * (0.5 - dy);
  // sqrt(sum (4 m_i)^2 |delta / 2|^2)
  const double expected = 2 * std::hypot(dx, dy) * std::sqrt(squares_x * squares_y);
  EXPECT_NEAR(d.gradient(), expected, 1e-6 * expected);

  Diagram grid;
  grid.generate_grid(400, true);
  EXPECT_LT(grid.gradient(), 1e-5);
  fill(grid, {Point(0.25f, 0.25f), Point(0.75f, 0.25f), Point(0.25f, 0.75f), Point(0.75f, 0.75f)});
  EXPECT_EQ(grid.gradient(), 0);
}

// For cells of nearly equal area the gradient is the root-mean-square move
// of the next Lloyd step, in mean spacings.
TEST(Gradient, IsTheMeanMoveOfTheNextLloydStep)
{
  Diagram d;
  seed_random(d, 2000);
  for (int step = 0; step < 30; ++step)
    d.lloyd();
  const double g = d.gradient();
  const auto before = generators_in_order(d);
  const auto centroids = d.cell_centroids();
  double squares = 0;
  for (std::size_t i = 0; i < before.size(); ++i)
    squares += CGAL::squared_distance(before[i], centroids[i]);
  const double rms = std::sqrt(squares / double(before.size())) * std::sqrt(2000.0);
  EXPECT_NEAR(g, rms, 0.1 * rms);
}

TEST(QuasiNewton, ReachesTheToleranceDownhillInsideTheSquare)
{
  Diagram d;
  seed_random(d, 300);
  double last = d.energy_sum();
  bool downhill = true, inside = true;
  const Relaxation_report report =
      relax_until(d, to_gradient(Relaxation_method::quasi_newton, 1e-5), [&] {
        downhill = downhill && d.energy_sum() <= last;
        inside = inside && all_in_square(d);
        last = d.energy_sum();
        return true;
      });
  EXPECT_TRUE(report.converged);
  EXPECT_FALSE(report.stopped);
  EXPECT_LT(d.gradient(), 1e-5);
  EXPECT_TRUE(downhill);
  EXPECT_TRUE(inside);
  EXPECT_EQ(d.lloyd_iterations(), report.steps);
  EXPECT_GE(report.evaluations, report.steps);
  EXPECT_EQ(d.number_of_vertices(), 300u);
}

// Stopped after an iterate, or before the first, the generators stay at the
// last accepted iterate: the lowest energy reached.
TEST(QuasiNewton, StopsOnRequestKeepingTheBestIterate)
{
  Diagram d;
  seed_random(d, 300);
  std::vector<Point> best;
  double best_energy = 0;
  const Relaxation_report report =
      relax_until(d, to_gradient(Relaxation_method::quasi_newton, 1e-9), [&] {
        best = generators_in_order(d);
        best_energy = d.energy();
        return d.lloyd_iterations() < 5;
      });
  EXPECT_TRUE(report.stopped);
  EXPECT_EQ(report.steps, 5u);
  EXPECT_EQ(generators_in_order(d), best);
  EXPECT_EQ(d.energy(), best_energy);

  Work_progress stopped;
  stopped.request_stop();
  const Relaxation_report none = relax_until(
      d, to_gradient(Relaxation_method::quasi_newton, 1e-9), [] { return true; }, &stopped);
  EXPECT_TRUE(none.stopped);
  EXPECT_EQ(none.steps, 0u);
  EXPECT_EQ(generators_in_order(d), best);
}

// Generators pressed into a corner must not be pushed out of the square by
// long quasi-Newton steps.
TEST(QuasiNewton, CrowdedCornerStaysInTheSquare)
{
  Diagram d;
  std::vector<Point> points;
  for (int i = 0; i < 12; ++i)
    for (int j = 0; j < 12; ++j)
      points.emplace_back(0.9f + 0.008f * i, 0.9f + 0.008f * j + 0.0001f * i);
  d.insert(points.begin(), points.end());
  const Relaxation_report report = relax_until(
      d, to_gradient(Relaxation_method::quasi_newton, 1e-4), [&] { return all_in_square(d); });
  EXPECT_TRUE(report.converged);
  EXPECT_TRUE(all_in_square(d));
}

// A window lets the user click between two iterates of a run: the next
// iterate starts again from the diagram as it then stands, in the square
// and on the torus, where each edit also renumbers the halo's copies.
TEST(QuasiNewton, GoesOnFromAnEditBetweenTwoIterates)
{
  Domain torus;
  torus.kind = Domain::periodic;
  for (const Domain& domain : {Domain(), torus}) {
    Diagram d;
    d.set_domain(domain);
    seed_random(d, 200);
    Relaxation<Diagram> run = Relaxation<Diagram>::steps(
        to_gradient(Relaxation_method::quasi_newton, 1e-9), 40);
    for (int edit = 0; edit < 6; ++edit) {
      ASSERT_EQ(run.step(d, nullptr), Relaxation<Diagram>::stepped);
      if (edit % 2 == 0)
        d.insert(Point(0.1f + 0.13f * float(edit), 0.45f));
      else
        d.remove(d.nearest_generator(Point(0.5f, 0.5f)));
      const double edited = d.energy();
      ASSERT_EQ(run.step(d, nullptr), Relaxation<Diagram>::stepped);
      EXPECT_LE(d.energy(), edited);
      check_diagram(d);
    }
    EXPECT_EQ(d.number_of_vertices(), 200u);
  }
}

TEST(Relaxation, EachMethodMeetsItsStopRule)
{
  Run_description overrelaxed = to_gradient(Relaxation_method::overrelaxed, 1e-3);
  overrelaxed.omega = 1.6;
  Run_description largest = to_gradient(Relaxation_method::lloyd, 1e-2);
  largest.stop_rule = Stop_rule::largest_displacement;
  std::size_t steps_of_lloyd = 0;
  for (const Run_description& run :
       {to_gradient(Relaxation_method::lloyd, 1e-3), overrelaxed, largest}) {
    Diagram d;
    seed_random(d, 500);
    const Relaxation_report report = relax_until(d, run, [] { return true; });
    EXPECT_TRUE(report.converged);
    EXPECT_TRUE(all_in_square(d));
    EXPECT_EQ(report.evaluations, report.steps);
    if (run.stop_rule == Stop_rule::largest_displacement)
      EXPECT_LT(d.largest_displacement(), 1e-2);
    else
      EXPECT_LT(d.gradient(), 1e-3);
    if (run.method == Relaxation_method::lloyd && run.stop_rule == Stop_rule::gradient)
      steps_of_lloyd = report.steps;
    if (run.method == Relaxation_method::overrelaxed)
      EXPECT_LT(report.steps, steps_of_lloyd);
  }
}

// On the torus steps wrap across the sides instead of stopping at them, and
// the cells are whole: every method still arrives, the quasi-Newton one
// downhill all the way, with every generator in the period. Its tolerance
// is ten times the square's: the copies across the far sides are rounded
// to the floats near 1, whose spacing is a hundred times that near 0.01,
// and the cells along the seams stop fitting exactly to where the energy
// would show a smaller gradient.
TEST(Relaxation, OnTheTorusEachMethodArrivesWithTheGeneratorsInThePeriod)
{
  Domain torus;
  torus.kind = Domain::periodic;
  torus.height = 0.8;
  Run_description overrelaxed = to_gradient(Relaxation_method::overrelaxed, 1e-3);
  overrelaxed.omega = 1.5;
  for (const Run_description& run :
       {to_gradient(Relaxation_method::quasi_newton, 1e-4), overrelaxed}) {
    Diagram d;
    d.set_domain(torus);
    seed_random(d, 300);
    double last = d.energy();
    bool downhill = true, in_period_throughout = true;
    const Relaxation_report report = relax_until(d, run, [&] {
      downhill = downhill && d.energy() <= last;
      last = d.energy();
      for (auto p = d.points_begin(); p != d.points_end(); ++p)
        in_period_throughout = in_period_throughout && in_period(torus, *p);
      return true;
    });
    EXPECT_TRUE(report.converged);
    EXPECT_LT(d.gradient(), run.tolerance);
    EXPECT_TRUE(in_period_throughout);
    EXPECT_EQ(d.number_of_vertices(), 300u);
    if (run.method == Relaxation_method::quasi_newton)
      EXPECT_TRUE(downhill);
    EXPECT_TRUE(d.is_valid());
  }
}
