#include "diagram/density_along.h"
#include "diagram/placed_density.h"
#include "diagram/equal_masses.h"
#include "diagram/power_diagram.h"
#include "diagram/power_measures.h"
#include "tests/diagram/shaded_density.h"

#include <CGAL/Simple_cartesian.h>
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>
#include <random>
#include <stdexcept>

namespace {

Power_diagram power_diagram(std::vector<Weighted_generator> g, const Domain& domain = Domain(),
                            std::shared_ptr<const Density> density = nullptr)
{
  Power_diagram d(domain, std::move(density));
  d.assign(std::move(g));
  return d;
}

struct Expected_cell {
  double mass, cx, cy;
};

void expect_cells(const Power_diagram& d, const std::vector<Expected_cell>& expected)
{
  const Power_measures m = measure_power_cells(d, false);
  const auto c = power_centroids(d, m);
  double total = 0;
  for (std::size_t i = 0; i < expected.size(); ++i) {
    SCOPED_TRACE("cell " + std::to_string(i));
    EXPECT_NEAR(m.mass(i), expected[i].mass, 1e-7);
    if (expected[i].mass > 0) {
      EXPECT_NEAR(c[i].x, expected[i].cx, 1e-6);
      EXPECT_NEAR(c[i].y, expected[i].cy, 1e-6);
    }
    total += m.mass(i);
  }
  EXPECT_NEAR(total, d.mass(), 1e-9);
}

// Black on the left half, white on the right: rho is 1 + floor, then the floor.
std::shared_ptr<const Density> two_level(std::size_t side)
{
  Luminance_image image{side, side, {}};
  for (std::size_t row = 0; row < side; ++row)
    for (std::size_t column = 0; column < side; ++column)
      image.values.push_back(column < side / 2 ? 0.f : 1.f);
  return std::make_shared<Density>(image, 1);
}

std::vector<Weighted_generator> random_generators(std::size_t n, double reach, std::uint32_t seed,
                                                  double height = 1)
{
  std::mt19937 source(seed);
  std::uniform_real_distribution<double> coordinate(0, reach);
  std::vector<Weighted_generator> g;
  for (std::size_t i = 0; i < n; ++i) {
    const float x = float(coordinate(source));
    const float y = float(height * coordinate(source));
    g.push_back({x, y, 0});
  }
  return g;
}

}  // namespace

// The radical line of (0.25, 0.5) and (0.75, 0.5) weighted 0.1 lies where
// 0.15^2 = 0.35^2 - 0.1, at x = 0.4.
TEST(Power_cells, of_two_generators_split_the_square_at_their_radical_line)
{
  const Power_diagram d = power_diagram({{0.25f, 0.5f, 0}, {0.75f, 0.5f, 0.1}});
  expect_cells(d, {{0.4, 0.2, 0.5}, {0.6, 0.7, 0.5}});
  // The energy: over [0, 0.4] x [0, 1] about (0.25, 0.5), (0.15^3 + 0.25^3) / 3
  // + 0.4 / 12; over [0.4, 1] about (0.75, 0.5), (0.25^3 + 0.35^3) / 3 + 0.6 / 12.
  const double energy = (0.15 * 0.15 * 0.15 + 0.25 * 0.25 * 0.25) / 3 + 0.4 / 12 +
                        (0.25 * 0.25 * 0.25 + 0.35 * 0.35 * 0.35) / 3 + 0.6 / 12;
  EXPECT_NEAR(power_energy(measure_power_cells(d, false)), energy, 1e-12);
}

// Three in a row: the middle one, weighted 0.05, holds [4/15, 11/15].
TEST(Power_cells, of_three_generators_on_a_line_are_strips)
{
  expect_cells(power_diagram({{0.2f, 0.5f, 0}, {0.5f, 0.5f, 0.05}, {0.8f, 0.5f, 0}}),
               {{4.0 / 15, 2.0 / 15, 0.5}, {7.0 / 15, 0.5, 0.5}, {4.0 / 15, 13.0 / 15, 0.5}});
}

// Four on a grid, the bottom left one weighted 0.05: its cell is [0, 0.55]^2
// less the corner beyond x + y = 1.05, whose radical line with the opposite
// generator cuts off a triangle of legs 0.05.
TEST(Power_cells, a_weight_on_a_grid_pushes_its_sides_and_cuts_a_corner)
{
  const double square = 0.55 * 0.55, corner = 0.05 * 0.05 / 2;
  const double mass = square - corner;
  const double c = (square * 0.275 - corner * 1.6 / 3) / mass;
  // Its neighbours keep to their sides of x = 0.55, y = 0.55 and the
  // lines x = 0.5, y = 0.5 between them; the opposite one loses the
  // corner's mirror, cut off by x + y = 1.05.
  const double top_right = 0.25 - corner;
  const double beside = 0.45 * 0.5;
  const Power_diagram d = power_diagram(
      {{0.25f, 0.25f, 0.05}, {0.75f, 0.25f, 0}, {0.25f, 0.75f, 0}, {0.75f, 0.75f, 0}});
  const Power_measures m = measure_power_cells(d, false);
  EXPECT_NEAR(m.mass(0), mass, 1e-9);
  EXPECT_NEAR(m.mass(3), top_right, 1e-9);
  EXPECT_NEAR(m.mass(1), beside, 1e-9);
  EXPECT_NEAR(m.mass(2), beside, 1e-9);
  const auto centroids = power_centroids(d, m);
  EXPECT_NEAR(centroids[0].x, c, 1e-9);
  EXPECT_NEAR(centroids[0].y, c, 1e-9);
  EXPECT_EQ(d.hidden_count(), 0u);
}

TEST(Power_cells, fill_a_rectangle_under_a_density)
{
  const Domain tall = Domain::rectangle_of(2);
  const Power_diagram d = power_diagram({{0.25f, 1, 0}, {0.75f, 1, 0}}, tall, two_level(8));
  const Power_measures m = measure_power_cells(d, false);
  // The picture fills the middle 1 x 1 of the 1 x 2 rectangle: the left
  // cell holds its black half and a quarter of the white around it.
  const double floor = Density::floor;
  EXPECT_NEAR(m.mass(0), 0.5 * (1 + floor) + 0.5 * floor, 1e-9);
  EXPECT_NEAR(m.mass(1), 0.5 * floor + 0.5 * floor, 1e-9);
  EXPECT_NEAR(m.mass(0) + m.mass(1), d.mass(), 1e-9);
}

TEST(Power_cells, a_hidden_generator_is_counted_kept_and_shown_again_when_its_weight_rises)
{
  Power_diagram d = power_diagram({{0.2f, 0.5f, 0}, {0.5f, 0.5f, -0.1}, {0.8f, 0.5f, 0},
                                   {0.5f, 0.1f, 0}, {0.5f, 0.9f, 0}});
  // Five generators in two dimensions, the middle one's power too high
  // everywhere: its cell is empty.
  d.set_weights({0, -0.2, 0, 0, 0});
  EXPECT_TRUE(d.hidden(1));
  EXPECT_EQ(d.hidden_count(), 1u);
  EXPECT_EQ(hidden_generators_text(d.hidden_count()), "1 hidden generator");
  EXPECT_EQ(d.size(), 5u);
  EXPECT_TRUE(d.cell(1).empty());
  const Power_measures m = measure_power_cells(d, false);
  EXPECT_EQ(m.mass(1), 0);
  EXPECT_NEAR(m.mass(0) + m.mass(2) + m.mass(3) + m.mass(4), 1, 1e-9);

  d.set_weights({0, 0, 0, 0, 0});
  EXPECT_FALSE(d.hidden(1));
  EXPECT_EQ(d.hidden_count(), 0u);
  EXPECT_GT(measure_power_cells(d, false).mass(1), 0.05);
  EXPECT_EQ(hidden_generators_text(0), "");
  EXPECT_EQ(hidden_generators_text(3), "3 hidden generators");
}

TEST(Power_cells, a_generator_on_another_with_less_weight_is_hidden_not_dropped)
{
  const Power_diagram d = power_diagram({{0.5f, 0.5f, 0}, {0.5f, 0.5f, 0.01}, {0.2f, 0.2f, 0}});
  EXPECT_TRUE(d.hidden(0));
  EXPECT_FALSE(d.hidden(1));
  EXPECT_EQ(d.size(), 3u);
}

TEST(Power_cells, refuse_what_is_not_finite_and_change_nothing)
{
  Power_diagram d = power_diagram({{0.25f, 0.5f, 0}, {0.75f, 0.5f, 0.1}});
  const double nan = std::numeric_limits<double>::quiet_NaN();
  EXPECT_THROW(d.assign({{0.25f, 0.5f, nan}}), std::invalid_argument);
  EXPECT_THROW(d.assign({{std::numeric_limits<float>::infinity(), 0.5f, 0}}), std::invalid_argument);
  EXPECT_THROW(d.set_weights({0, HUGE_VAL}), std::invalid_argument);
  EXPECT_THROW(d.set_weights({0}), std::invalid_argument);
  EXPECT_EQ(d.size(), 2u);
  EXPECT_NEAR(measure_power_cells(d, false).mass(0), 0.4, 1e-9);
}

// On the torus the heavier generator's cell also reaches round the side:
// its radical line with the other's copy at x = -0.25 lies at x = 0.1.
TEST(Power_cells, on_the_torus_are_whole_and_coupled_across_the_sides)
{
  const Domain torus{Domain::periodic, 1};
  const Power_diagram d = power_diagram({{0.25f, 0.5f, 0}, {0.75f, 0.5f, 0.1}}, torus);
  expect_cells(d, {{0.3, 0.25, 0.5}, {0.7, 0.75, 0.5}});
  // Two sides of length 1 between them, 0.5 apart.
  const Power_measures m = measure_power_cells(d, true);
  double rate = 0;
  for (const auto& c : m.couplings)
    rate += c.rate;
  EXPECT_NEAR(rate, 2 * 1 / (2 * 0.5), 1e-9);
}

TEST(Density_along, a_segment_sums_rho_over_the_pixels_it_crosses)
{
  const Placed_density placed(two_level(8), Domain());
  const double floor = Density::floor;
  EXPECT_NEAR(density_along(placed, {0, 0.5}, {1, 0.5}), 0.5 * (1 + floor) + 0.5 * floor, 1e-12);
  EXPECT_NEAR(density_along(placed, {0.6, 0}, {0.6, 1}), floor, 1e-12);
  // A diagonal, half of it on black.
  EXPECT_NEAR(density_along(placed, {0, 0}, {1, 1}), std::sqrt(2.0) * (0.5 + floor), 1e-12);
  // On the torus, the part beyond the left side wraps onto the white right half.
  const Placed_density repeated(two_level(8), Domain{Domain::periodic, 1});
  EXPECT_NEAR(density_along(repeated, {-0.5, 0.5}, {0.5, 0.5}), 0.5 * floor + 0.5 * (1 + floor), 1e-12);
  EXPECT_NEAR(density_along(repeated, {-0.75, 0.5}, {-0.25, 0.5}), 0.25 * floor + 0.25 * (1 + floor), 1e-12);
}

// A power cell may lie wholly in another copy of the period than its
// generator: it is weighed where it wraps to.
TEST(Placed_density, weighs_a_cell_beyond_the_period_where_it_wraps_to)
{
  const Placed_density repeated(two_level(8), Domain{Domain::periodic, 1});
  typedef CGAL::Simple_cartesian<double>::Point_2 P;
  const auto mass_of_square_at = [&](double x, double y) {
    const std::vector<P> square{P(x, y), P(x + 0.1, y), P(x + 0.1, y + 0.1), P(x, y + 0.1)};
    return repeated.moments(square, P(0.5, 0.5), P(0.5, 0.5)).area;
  };
  const double black = 0.01 * (1 + Density::floor);
  EXPECT_NEAR(mass_of_square_at(0.1, 0.1), black, 1e-12);
  EXPECT_NEAR(mass_of_square_at(1.1, 0.1), black, 1e-12);
  EXPECT_NEAR(mass_of_square_at(0.1, -0.9), black, 1e-12);
  EXPECT_NEAR(mass_of_square_at(-0.4, 1.1), 0.01 * Density::floor, 1e-12);
}

// The couplings are the derivatives of the masses in the weights: the
// Newton step rests on them.
TEST(Power_measures, couplings_are_the_derivatives_of_the_masses)
{
  for (const bool weighed : {false, true})
    for (const Domain& domain : {Domain(), Domain{Domain::periodic, 1}}) {
    SCOPED_TRACE(std::string(weighed ? "under a density" : "uniform") + (domain.bounded() ? "" : ", torus"));
    Power_diagram d(domain, weighed ? shaded(40) : nullptr);
    d.assign(random_generators(30, 1, 3));
    const Power_measures m = measure_power_cells(d, true);
    ASSERT_FALSE(m.couplings.empty());
    const auto& c = m.couplings.front();
    const double h = 1e-7;
    std::vector<double> w = d.weights();
    w[c.j] += h;
    d.set_weights(w);
    const Power_measures raised = measure_power_cells(d, false);
    EXPECT_NEAR((m.mass(c.i) - raised.mass(c.i)) / h, c.rate, 1e-3 * c.rate);
    double row_sum = 0;
    for (const auto& other : m.couplings)
      if (other.i == c.j || other.j == c.j)
        row_sum += other.rate;
    EXPECT_NEAR((raised.mass(c.j) - m.mass(c.j)) / h, row_sum, 1e-3 * row_sum);
  }
}

TEST(Equal_masses, are_reached_from_a_random_start_uniform_and_under_a_density)
{
  for (const bool weighed : {false, true})
    for (const Domain& domain : {Domain(), Domain::rectangle_of(0.5), Domain{Domain::periodic, 1}}) {
      SCOPED_TRACE(std::string(weighed ? "under a density" : "uniform") + ", height " +
                   std::to_string(domain.height) + (domain.bounded() ? "" : ", torus"));
      Power_diagram d(domain, weighed ? shaded(64) : nullptr);
      d.assign(random_generators(300, 1, 7, domain.height));
      Power_measures m;
      const Equal_mass_report r =
          solve_equal_masses(d, equal_targets(d), default_mass_tolerance, 100, m);
      EXPECT_TRUE(r.converged);
      EXPECT_LT(r.error, 1e-6);
      const double target = d.mass() / 300;
      for (std::size_t i = 0; i < d.size(); ++i)
        ASSERT_NEAR(m.mass(i), target, 1e-6 * target);
      EXPECT_EQ(d.hidden_count(), 0u);
    }
}

// Asked to stop, as Escape or closing the window asks, a solve takes no
// further step and leaves weights whose measures it gives.
TEST(Equal_masses, stop_when_asked_keeping_the_weights_of_the_last_step)
{
  Power_diagram d(Domain(), shaded(32));
  d.assign(random_generators(200, 1, 3));
  Work_progress progress;
  progress.request_stop();
  Power_measures m;
  const Equal_mass_report stopped =
      solve_equal_masses(d, equal_targets(d), default_mass_tolerance, 100, m, &progress);
  EXPECT_TRUE(stopped.stopped);
  EXPECT_FALSE(stopped.converged);
  EXPECT_EQ(stopped.steps, 0u);
  EXPECT_EQ(d.weights(), std::vector<double>(200, 0));
  EXPECT_DOUBLE_EQ(stopped.error, largest_mass_error(m, equal_targets(d)));
  const Equal_mass_report whole = solve_equal_masses(d, equal_targets(d), default_mass_tolerance, 100, m);
  EXPECT_TRUE(whole.converged);
  EXPECT_FALSE(whole.stopped);
}

TEST(Equal_masses, take_any_positive_targets_adding_up_to_the_total)
{
  Power_diagram d(Domain(), shaded(32));
  d.assign(random_generators(100, 1, 11));
  std::vector<double> targets;
  double sum = 0;
  for (std::size_t i = 0; i < 100; ++i)
    sum += targets.emplace_back(1 + double(i % 3));
  for (double& t : targets)
    t *= d.mass() / sum;
  Power_measures m;
  EXPECT_TRUE(solve_equal_masses(d, targets, 1e-8, 50, m).converged);
  for (std::size_t i = 0; i < 100; ++i)
    EXPECT_NEAR(m.mass(i), targets[i], 1e-8 * targets[i]);
}

// From generators crowded into a corner, where nearly all the mass lies in
// a few cells, every step the damping accepts keeps each cell holding mass.
TEST(Equal_masses, damping_keeps_every_cell_from_emptying_from_a_bad_start)
{
  const auto crowded = random_generators(60, 0.1, 5);
  std::size_t steps_to_converge = 0, halvings = 0;
  for (std::size_t most = 1; most < 60 && steps_to_converge == 0; ++most) {
    Power_diagram d = power_diagram(crowded);
    Power_measures m;
    const Equal_mass_report r = solve_equal_masses(d, equal_targets(d), 1e-6, most, m);
    EXPECT_EQ(d.hidden_count(), 0u) << "after " << most << " steps";
    for (std::size_t i = 0; i < d.size(); ++i)
      ASSERT_GT(m.mass(i), 0) << "after " << most << " steps";
    if (r.converged) {
      steps_to_converge = r.steps;
      halvings = r.halvings;
    }
  }
  EXPECT_GT(steps_to_converge, 0u);
  EXPECT_GT(halvings, 0u) << "the full Newton steps never emptied a cell: no test of the damping";
}

TEST(Equal_masses, refuse_targets_that_cannot_be_met_and_change_nothing)
{
  Power_diagram d = power_diagram(random_generators(10, 1, 2));
  const std::vector<double> before = d.weights();
  Power_measures m;
  std::vector<double> zero(10, 0.1);
  zero[3] = 0;
  zero[4] = 0.2;
  std::vector<double> short_of_total(10, 0.09);
  std::vector<double> negative(10, 0.1);
  negative[0] = -0.1;
  negative[1] = 0.3;
  for (const auto& targets : {zero, short_of_total, negative, std::vector<double>(9, 1.0 / 9)})
    EXPECT_THROW(solve_equal_masses(d, targets, 1e-6, 10, m), std::invalid_argument);
  EXPECT_EQ(d.weights(), before);
}

namespace {

Domain l_shape()
{
  return Domain::polygon_of(Outline{{{{{0, 0}, {2, 0}, {2, 1}, {1, 1}, {1, 2}, {0, 2}}, {}}}});
}

Domain square_with_hole()
{
  return Domain::polygon_of(
      Outline{{{{{0, 0}, {1, 0}, {1, 1}, {0, 1}}, {{{0.3, 0.3}, {0.3, 0.6}, {0.6, 0.6}, {0.6, 0.3}}}}}});
}

std::vector<Weighted_generator> inside(const Domain& domain, std::size_t n, std::uint32_t seed)
{
  std::vector<Weighted_generator> g;
  for (const Weighted_generator& c : random_generators(4 * n, 1, seed, domain.height))
    if (g.size() < n && domain.contains(c.x, c.y))
      g.push_back(c);
  return g;
}

}  // namespace

// In a polygon domain each cell is cut by the region, pieces and holes and
// all: the masses add up to the region's, the couplings are the
// derivatives of the masses along the cut sides, and equal masses are
// reached, with and without a density.
TEST(Power_cells, in_polygon_domains_are_cut_by_the_region)
{
  for (const bool weighed : {false, true})
    for (const Domain& domain : {l_shape(), square_with_hole()}) {
      SCOPED_TRACE(std::string(weighed ? "under a density" : "uniform") + ", height " +
                   std::to_string(domain.height));
      Power_diagram d(domain, weighed ? shaded(40) : nullptr);
      d.assign(inside(domain, 200, 9));
      if (!weighed)
        EXPECT_NEAR(d.mass(), domain.area(), 1e-12);
      else
        EXPECT_LT(d.mass(), Placed_density(shaded(40), domain).mass());
      const Power_measures m = measure_power_cells(d, true);
      double total = 0;
      for (std::size_t i = 0; i < d.size(); ++i)
        total += m.mass(i);
      EXPECT_NEAR(total, d.mass(), 1e-9 * d.mass());

      const double h = 1e-7;
      for (std::size_t k = 0; k < m.couplings.size(); k += m.couplings.size() / 5) {
        const auto& c = m.couplings[k];
        Power_diagram raised_d(domain, weighed ? shaded(40) : nullptr);
        std::vector<Weighted_generator> g = d.generators();
        g[c.j].weight += h;
        raised_d.assign(g);
        const Power_measures raised = measure_power_cells(raised_d, false);
        EXPECT_NEAR((m.mass(c.i) - raised.mass(c.i)) / h, c.rate, 1e-3 * c.rate);
      }

      Power_measures solved;
      const Equal_mass_report r =
          solve_equal_masses(d, equal_targets(d), default_mass_tolerance, 100, solved);
      EXPECT_TRUE(r.converged);
      const double target = d.mass() / double(d.size());
      for (std::size_t i = 0; i < d.size(); ++i)
        ASSERT_NEAR(solved.mass(i), target, 1e-6 * target);
    }
}
