#include "diagram/relaxation.h"
#include "tests/diagram/shaded_density.h"
#include "tests/diagram/small_diagrams.h"

#include <cmath>
#include <algorithm>
#include <complex>
#include <memory>

namespace {

void seed_random(Diagram& d, unsigned int n, std::uint32_t seed)
{
  Random_source source;
  source.seed(seed);
  d.generate_random(n, true, source);
}

Run_description capacity(double tolerance, double mass_tolerance = default_mass_tolerance)
{
  Run_description run;
  run.method = Relaxation_method::capacity;
  run.tolerance = tolerance;
  run.mass_tolerance = mass_tolerance;
  run.most_steps = 500;
  return run;
}

// The share of the generators away from the sides whose cells have six
// neighbours: near 1 in the hexagonal patches of a centroidal tessellation.
double hexagonal_share(const Diagram& d)
{
  std::size_t inside = 0, hexagons = 0;
  for (auto v = d.finite_vertices_begin(); v != d.finite_vertices_end(); ++v) {
    const Point p = v->point();
    if (p.x() < 0.1 || p.x() > 0.9 || p.y() < 0.1 || p.y() > 0.9)
      continue;
    ++inside;
    std::size_t neighbours = 0;
    auto n = d.incident_vertices(v), first = n;
    do
      neighbours += !d.is_infinite(n);
    while (++n != first);
    hexagons += neighbours == 6;
  }
  return double(hexagons) / double(inside);
}

// The peak of the radially averaged power spectrum of the generators in
// the middle of the square, away from the rows its sides line up: the
// periodogram |sum_k exp(-2 pi i f.x_k)|^2 / m of those m generators at
// the whole frequencies f of that middle square, averaged over rings of
// unit width, beyond the lowest frequencies where its outline shows. White
// noise averages 1; a crystal's Bragg peaks rise far above it; blue noise
// keeps a low, broad peak near the principal frequency.
double radial_peak(const Diagram& d)
{
  const auto in_middle = [](const Point& p) {
    return p.x() > 0.1f && p.x() < 0.9f && p.y() > 0.1f && p.y() < 0.9f;
  };
  const double n = double(std::count_if(d.points_begin(), d.points_end(), in_middle));
  const int reach = int(2 * std::sqrt(n));
  std::vector<double> sum(reach + 1, 0), count(reach + 1, 0);
  const double two_pi = 2 * std::acos(-1.0);
  for (int kx = 0; kx <= reach; ++kx)
    for (int ky = -reach; ky <= reach; ++ky) {
      const int ring = int(std::lround(std::hypot(kx, ky)));
      if (ring > reach || (kx == 0 && ky <= 0))
        continue;
      std::complex<double> s = 0;
      for (auto p = d.points_begin(); p != d.points_end(); ++p)
        if (in_middle(*p))
          s += std::polar(1.0, -two_pi * (kx * (double(p->x()) - 0.1) + ky * (double(p->y()) - 0.1)) / 0.8);
      sum[ring] += std::norm(s) / n;
      count[ring] += 1;
    }
  double peak = 0;
  for (int ring = reach / 4; ring <= reach; ++ring)
    peak = std::max(peak, sum[ring] / count[ring]);
  return peak;
}

}  // namespace

TEST(Capacity_relaxation, stops_only_when_both_masses_and_gradient_have_settled)
{
  for (const bool weighed : {false, true}) {
    SCOPED_TRACE(weighed ? "under a density" : "uniform");
    Diagram d;
    if (weighed)
      d.set_density(shaded(64));
    seed_random(d, 300, 3);
    const Run_description run = capacity(1e-3);
    Relaxation<Diagram> relaxation = Relaxation<Diagram>::until_converged(run);
    std::size_t steps = 0;
    while (relaxation.goes_on(d)) {
      ASSERT_EQ(relaxation.step(d, nullptr), Relaxation<Diagram>::stepped);
      const auto* cells = relaxation.capacity_cells();
      // Every step ends on equal masses; the run goes on while the gradient
      // is above its tolerance.
      EXPECT_LT(cells->mass_error(), run.mass_tolerance);
      EXPECT_EQ(relaxation.goes_on(d), !(cells->gradient() < run.tolerance) && steps + 1 < run.most_steps);
      ++steps;
    }
    EXPECT_TRUE(relaxation.converged(d));
    EXPECT_GT(steps, 1u);
    EXPECT_EQ(relaxation.capacity_cells()->hidden(), 0u);
    EXPECT_EQ(d.number_of_vertices(), 300u);
    EXPECT_EQ(d.lloyd_iterations(), steps);
  }
}

// Escape, or closing the window, asks a step to stop: it does before any
// Newton step of its weights, not after all of them, and moves nothing.
TEST(Capacity_relaxation, a_step_asked_to_stop_solves_nothing_and_moves_nothing)
{
  Diagram d;
  d.set_density(shaded(64));
  seed_random(d, 2000, 6);
  const std::vector<Point> before(d.points_begin(), d.points_end());
  Relaxation<Diagram> relaxation = Relaxation<Diagram>::steps(capacity(1e-3), 1);
  Work_progress progress;
  progress.request_stop();
  EXPECT_EQ(relaxation.step(d, &progress), Relaxation<Diagram>::stopped);
  EXPECT_EQ(relaxation.capacity_cells()->newton_steps(), 0u);
  EXPECT_EQ(std::vector<Point>(d.points_begin(), d.points_end()), before);
  EXPECT_EQ(d.lloyd_iterations(), 0u);

  EXPECT_EQ(relaxation.step(d, nullptr), Relaxation<Diagram>::stepped);
  EXPECT_LT(relaxation.capacity_cells()->mass_error(), default_mass_tolerance);
}

// A click may leave a generator outside the square, where it has no cell
// to give mass to: it stays there, counted as hidden, and the rest share
// the mass.
TEST(Capacity_relaxation, leaves_a_generator_outside_the_domain_where_it_is)
{
  Diagram d;
  seed_random(d, 100, 4);
  const Point outside(1.25f, 0.0138f);
  d.insert(outside);
  Relaxation<Diagram> relaxation = Relaxation<Diagram>::steps(capacity(1e-3), 3);
  while (relaxation.goes_on(d))
    ASSERT_EQ(relaxation.step(d, nullptr), Relaxation<Diagram>::stepped);
  EXPECT_EQ(relaxation.capacity_cells()->hidden(), 1u);
  EXPECT_LT(relaxation.capacity_cells()->mass_error(), default_mass_tolerance);
  EXPECT_EQ(d.number_of_vertices(), 101u);
  EXPECT_EQ(d.nearest_generator(outside)->point(), outside);
}

// In a polygon domain the cells are cut by the region: a run keeps every
// cell's mass equal, and every generator inside a square with a narrow slit,
// where a cell cut in two pieces across it has its centroid in the slit.
TEST(Capacity_relaxation, runs_in_a_polygon_domain)
{
  Diagram d;
  d.set_domain(Domain::polygon_of(Outline{{{{{0, 0}, {1, 0}, {1, 1}, {0.51, 1}, {0.51, 0.1},
                                              {0.49, 0.1}, {0.49, 1}, {0, 1}},
                                             {}}}}));
  seed_random(d, 40, 4);
  Relaxation<Diagram> relaxation = Relaxation<Diagram>::steps(capacity(1e-3), 8);
  for (int k = 0; k < 8; ++k) {
    ASSERT_EQ(relaxation.step(d, nullptr), Relaxation<Diagram>::stepped);
    for (auto p = d.points_begin(); p != d.points_end(); ++p)
      ASSERT_TRUE(d.domain().contains(p->x(), p->y())) << "after step " << k;
  }
  EXPECT_LT(relaxation.capacity_cells()->mass_error(), default_mass_tolerance);
  EXPECT_EQ(relaxation.capacity_cells()->hidden(), 0u);
}

// A mass tolerance the Newton solve cannot reach in its steps is never
// taken for convergence, however small the gradient.
TEST(Capacity_relaxation, does_not_stop_on_the_gradient_alone)
{
  Diagram d;
  seed_random(d, 200, 5);
  Run_description unreachable = capacity(1e-2, 1e-300);
  unreachable.most_steps = 20;
  const Relaxation_report r = relax_until(d, unreachable, [] { return true; });
  EXPECT_EQ(r.steps, 20u);
  EXPECT_FALSE(r.converged);
}

TEST(Capacity_relaxation, takes_as_many_steps_as_asked_and_its_lloyd_steps_are_plain)
{
  Diagram d;
  seed_random(d, 100, 7);
  const Relaxation_report r = relax(d, Relaxation<Diagram>::steps(capacity(1e-3), 4), [] { return true; });
  EXPECT_EQ(r.steps, 4u);
  EXPECT_EQ(Relaxation<Diagram>::lloyd_steps(capacity(1e-3), 1).description().method,
            Relaxation_method::lloyd);
}

// Capacity-constrained points are blue noise: from the same start, Lloyd's
// settle into hexagonal patches and theirs do not.
// Capacity-constrained points are blue noise: from the same start, Lloyd's
// settle into hexagonal patches that show as a high spectral peak, and
// theirs, relaxed until their cells' centroids lie within a hundredth of a
// spacing, do not. Relaxed much further, they crystallise too: cells both
// centroidal and of equal area are what the hexagonal lattice has.
TEST(Capacity_relaxation, keeps_the_spectral_peak_and_the_hexagons_of_lloyd_points_down)
{
  Diagram lloyd, equal;
  seed_random(lloyd, 1000, 9);
  seed_random(equal, 1000, 9);
  Run_description to_settle;
  to_settle.tolerance = 1e-4;
  relax_until(lloyd, to_settle, [] { return true; });
  relax_until(equal, capacity(1e-2), [] { return true; });
  const double lloyd_peak = radial_peak(lloyd), equal_peak = radial_peak(equal);
  RecordProperty("lloyd_peak", std::to_string(lloyd_peak));
  RecordProperty("capacity_peak", std::to_string(equal_peak));
  EXPECT_LT(equal_peak, 0.6 * lloyd_peak);
  EXPECT_LT(hexagonal_share(equal), hexagonal_share(lloyd) - 0.15);
}
