#include "diagram/density_sampling.h"
#include "diagram/placed_density.h"
#include "diagram/relaxation.h"
#include "tests/diagram/pixel_clipping.h"
#include "tests/diagram/small_diagrams.h"

#include <cmath>
#include <functional>
#include <memory>
#include <string>

namespace {

typedef CGAL::Simple_cartesian<double>::Point_2 Exact_point;

Luminance_image picture(std::size_t width, std::size_t height,
                        const std::function<float(std::size_t, std::size_t)>& luminance)
{
  Luminance_image image{width, height, {}};
  for (std::size_t row = 0; row < height; ++row)
    for (std::size_t column = 0; column < width; ++column)
      image.values.push_back(luminance(row, column));
  return image;
}

// Black on the left half, white on the right.
Luminance_image two_level(std::size_t width, std::size_t height)
{
  return picture(width, height, [width](std::size_t, std::size_t k) { return k < width / 2 ? 0.f : 1.f; });
}

// Every pixel different, from the random source.
Luminance_image noise(std::size_t width, std::size_t height)
{
  Random_source source;
  source.seed(5);
  return picture(width, height, [&source](std::size_t, std::size_t) { return random_coordinate(source); });
}

Domain periodic(double height)
{
  Domain domain;
  domain.kind = Domain::periodic;
  domain.height = height;
  return domain;
}

struct Picture_case {
  std::string name;
  Luminance_image image;
  double gamma;
  Domain domain;
};

std::vector<Picture_case> picture_cases()
{
  return {{"two levels, black on the left", two_level(40, 40), 1, Domain()},
          {"noise, wide, white above and below", noise(48, 24), 2.2, Domain()},
          {"noise, tall, on a torus", noise(20, 50), 0.7, periodic(0.6)},
          {"noise, tall, in a rectangle of its shape", noise(20, 50), 2, Domain{Domain::rectangle, 2.5}}};
}

pixel_clipping::Polygon as_polygon(const std::vector<Point>& cell)
{
  pixel_clipping::Polygon polygon;
  for (const Point& p : cell)
    polygon.push_back({p.x(), p.y()});
  return polygon;
}

}  // namespace

// At a hundred pixels per cell, every cell of a random diagram: on the
// two-level picture the cells along the edge straddle it, and on the torus
// those along the sides reach beyond the period.
TEST(DensityMoments, EachCellAgreesWithThePixelsItCovers)
{
  for (const Picture_case& c : picture_cases()) {
    SCOPED_TRACE(c.name);
    const unsigned int n = unsigned(c.image.width * c.image.height / 100);
    Diagram d;
    d.set_domain(c.domain);
    d.set_density(std::make_shared<Density>(c.image, c.gamma));
    Random_source source;
    source.seed(3);
    d.generate_random(n, true, source);
    const double spacing = std::sqrt(c.domain.area() / n);
    for (auto v = d.finite_vertices_begin(); v != d.finite_vertices_end(); ++v) {
      const pixel_clipping::Point g{v->point().x(), v->point().y()};
      const pixel_clipping::Moments expected =
          pixel_clipping::moments(c.image, c.gamma, c.domain, as_polygon(d.cell_polygon(v)), g);
      const Diagram::Cell_moments m = d.cell_moments(v);
      EXPECT_NEAR(m.about.area, expected.mass, 1e-5 * expected.mass);
      EXPECT_NEAR(m.about.second, expected.second, 1e-5 * expected.second);
      const Point centroid = d.compute_centroid(v);
      EXPECT_NEAR(centroid.x(), expected.cx / expected.mass, 1e-3 * spacing);
      EXPECT_NEAR(centroid.y(), expected.cy / expected.mass, 1e-3 * spacing);
    }
  }
}

// On exact corners the boundary integrals leave nothing but rounding, for
// a cell within one pixel as for one across the picture's side or, on the
// torus, across the period's corner.
TEST(DensityMoments, ExactOnAnyConvexPolygon)
{
  const struct {
    const char* name;
    int picture;  // of picture_cases()
    pixel_clipping::Polygon polygon;
  } cases[] = {
      {"across the edge between the levels", 0, {{0.3, 0.2}, {0.71, 0.33}, {0.52, 0.9}, {0.41, 0.8}}},
      {"within one pixel", 1, {{0.5003, 0.5001}, {0.5008, 0.5002}, {0.5005, 0.5009}}},
      {"from the picture into the white below it", 1, {{0.1, 0.1}, {0.4, 0.3}, {0.2, 0.45}}},
      {"clockwise", 1, {{0.2, 0.45}, {0.4, 0.3}, {0.1, 0.1}}},
      {"beyond the period's corner", 2, {{0.9, 0.5}, {1.15, 0.55}, {1.1, 0.7}, {0.95, 0.68}}},
      {"around the whole period", 2, {{-0.1, -0.1}, {1.1, -0.1}, {1.1, 0.7}, {-0.1, 0.7}}},
      {"up to a tall rectangle's top", 3, {{0.2, 2.3}, {0.7, 2.35}, {0.5, 2.5}, {0.1, 2.5}}},
  };
  const std::vector<Picture_case> pictures = picture_cases();
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const Picture_case& p = pictures[std::size_t(c.picture)];
    const Placed_density placed(std::make_shared<Density>(p.image, p.gamma), p.domain);
    const pixel_clipping::Point g{0.5, 0.45};
    const pixel_clipping::Moments expected =
        pixel_clipping::moments(p.image, p.gamma, p.domain, c.polygon, g);
    std::vector<Exact_point> corners;
    for (const pixel_clipping::Point& q : c.polygon)
      corners.emplace_back(q.x, q.y);
    const Moments_about m = placed.moments(corners, Exact_point(g.x, g.y), Exact_point(g.x, g.y));
    EXPECT_NEAR(m.area, expected.mass, 1e-10 * expected.mass);
    EXPECT_NEAR(m.first_x, expected.cx - g.x * expected.mass, 1e-9 * expected.mass);
    EXPECT_NEAR(m.first_y, expected.cy - g.y * expected.mass, 1e-9 * expected.mass);
    EXPECT_NEAR(m.second, expected.second, 1e-9 * expected.second);
  }
}

// Without a density the cells are summed as they always were: a diagram
// that had one and lost it steps and measures as one that never had any.
TEST(Density, NoneLeavesEverySumAsItWas)
{
  Diagram plain, cleared;
  cleared.set_density(std::make_shared<Density>(noise(30, 30), 1));
  cleared.set_density(nullptr);
  EXPECT_EQ(cleared.density(), nullptr);
  for (Diagram* d : {&plain, &cleared}) {
    Random_source source;
    source.seed(9);
    d->generate_random(3000, true, source);
    for (int step = 0; step < 3; ++step)
      d->lloyd();
  }
  EXPECT_EQ(generators_in_order(plain), generators_in_order(cleared));
  EXPECT_EQ(plain.energy(), cleared.energy());
  EXPECT_EQ(plain.gradient(), cleared.gradient());
}

// A blank picture weighs every cell by the floor alone: the centroids and
// the measures are the uniform ones, to rounding, white around it or not.
TEST(Density, ABlankPictureWeighsAsTheUniformDensity)
{
  for (const Domain& domain : {Domain(), periodic(0.8)}) {
    Diagram plain, blank;
    for (Diagram* d : {&plain, &blank}) {
      d->set_domain(domain);
      Random_source source;
      source.seed(4);
      d->generate_random(2000, true, source);
    }
    blank.set_density(std::make_shared<Density>(picture(7, 3, [](std::size_t, std::size_t) { return 1.f; }), 1));
    EXPECT_NEAR(blank.energy(), plain.energy(), 1e-9 * plain.energy());
    EXPECT_NEAR(blank.gradient(), plain.gradient(), 1e-6 * plain.gradient());
    const std::vector<Point> expected = plain.cell_centroids(), weighed = blank.cell_centroids();
    ASSERT_EQ(weighed.size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i) {
      EXPECT_NEAR(weighed[i].x(), expected[i].x(), 1e-6);
      EXPECT_NEAR(weighed[i].y(), expected[i].y(), 1e-6);
    }
  }
}

// The share of random generators in a region is its share of the mass, to
// within four standard deviations of a binomial count.
TEST(DensitySeeding, EachRegionGetsItsShareOfTheMass)
{
  const unsigned int n = 40000;
  for (const Picture_case& c : picture_cases()) {
    SCOPED_TRACE(c.name);
    Diagram d;
    d.set_domain(c.domain);
    d.set_density(std::make_shared<Density>(c.image, c.gamma));
    Random_source source;
    source.seed(8);
    d.generate_random(n, true, source);
    ASSERT_EQ(d.number_of_vertices(), n);
    const double h = c.domain.height;
    const struct {
      const char* name;
      pixel_clipping::Polygon region;
    } regions[] = {{"left half", {{0, 0}, {0.5, 0}, {0.5, h}, {0, h}}},
                   {"lower third", {{0, 0}, {1, 0}, {1, h / 3}, {0, h / 3}}},
                   {"a thin strip", {{0.6, 0}, {0.62, 0}, {0.62, h}, {0.6, h}}}};
    const pixel_clipping::Polygon all = {{0, 0}, {1, 0}, {1, h}, {0, h}};
    const double total = pixel_clipping::moments(c.image, c.gamma, c.domain, all, {0, 0}).mass;
    for (const auto& r : regions) {
      SCOPED_TRACE(r.name);
      const double share =
          pixel_clipping::moments(c.image, c.gamma, c.domain, r.region, {0, 0}).mass / total;
      const pixel_clipping::Point low = r.region[0], high = r.region[2];
      std::size_t inside = 0;
      for (auto p = d.points_begin(); p != d.points_end(); ++p)
        inside += low.x <= p->x() && p->x() < high.x && low.y <= p->y() && p->y() < high.y;
      EXPECT_NEAR(double(inside) / n, share, 4 * std::sqrt(share * (1 - share) / n));
    }
  }
}

// dF/dz = 2 m (z - c), m the cell's mass: against central differences of
// F, each taken between the float positions the generator actually had.
TEST(DensityGradient, IsTheDerivativeOfTheEnergy)
{
  for (const Picture_case& c : picture_cases()) {
    SCOPED_TRACE(c.name);
    Diagram d;
    d.set_domain(c.domain);
    d.set_density(std::make_shared<Density>(c.image, c.gamma));
    Random_source source;
    source.seed(6);
    d.generate_random(60, true, source);
    const std::vector<Point> start = generators_in_order(d);
    std::vector<Point> before;
    std::vector<double> gradient;
    ASSERT_TRUE(d.move_and_measure(start, before, gradient));
    const std::vector<double> at_start = gradient;
    for (std::size_t i : {std::size_t(0), std::size_t(17), std::size_t(42)})
      for (int axis = 0; axis < 2; ++axis) {
        double energy[2], coordinate[2];
        for (int side = 0; side < 2; ++side) {
          std::vector<Point> moved = start;
          const double step = side == 0 ? -1e-4 : 1e-4;
          moved[i] = axis == 0 ? Point(float(start[i].x() + step), start[i].y())
                               : Point(start[i].x(), float(start[i].y() + step));
          ASSERT_TRUE(d.move_and_measure(moved, before, gradient));
          ASSERT_EQ(generators_in_order(d), moved);
          energy[side] = d.energy_sum();
          coordinate[side] = axis == 0 ? moved[i].x() : moved[i].y();
        }
        const double expected = (energy[1] - energy[0]) / (coordinate[1] - coordinate[0]);
        EXPECT_NEAR(at_start[2 * i + std::size_t(axis)], expected, 1e-3 * std::abs(expected) + 1e-9)
            << "generator " << i << " axis " << axis;
      }
  }
}

// Relaxed, a centroidal tessellation under rho spaces its generators as
// rho^(-1/4) wherever rho varies slowly (Gersho), so the darker side holds
// the share of the integral of sqrt(rho), not of rho; the generators of a
// real picture stop short of that, where no single move lowers the energy.
// So from a start by rho, as many too many on the dark side, they move
// over towards that share; from a uniform start, as many too few, they
// move back towards it.
TEST(DensityRelaxation, GeneratorsMoveTowardsTheShareOfSqrtRho)
{
  const Luminance_image image = picture(64, 64, [](std::size_t, std::size_t k) { return k < 32 ? 0.f : 0.75f; });
  const double dark = 1 + Density::floor, light = 0.25 + Density::floor;  // gamma 1
  const double share_of_rho = dark / (dark + light);
  const double share_of_sqrt_rho = std::sqrt(dark) / (std::sqrt(dark) + std::sqrt(light));
  const unsigned int n = 2000;
  for (bool by_density : {true, false}) {
    SCOPED_TRACE(by_density ? "seeded by rho" : "seeded uniformly");
    Diagram d;
    Random_source source;
    source.seed(2);
    if (by_density)
      d.set_density(std::make_shared<Density>(image, 1));
    d.generate_random(n, true, source);
    d.set_density(std::make_shared<Density>(image, 1));
    Run_description run;
    run.method = Relaxation_method::quasi_newton;
    run.tolerance = 1e-3;
    EXPECT_TRUE(relax_until(d, run, [] { return true; }).converged);
    std::size_t left = 0;
    for (auto p = d.points_begin(); p != d.points_end(); ++p)
      left += p->x() < 0.5;
    const double share = double(left) / n;
    if (by_density) {
      EXPECT_GT(share, share_of_sqrt_rho);
      EXPECT_LT(share, share_of_rho - 0.03);
    } else {
      EXPECT_GT(share, 0.5 + 0.03);
      EXPECT_LT(share, share_of_sqrt_rho);
    }
  }
}
