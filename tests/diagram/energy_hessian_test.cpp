#include "diagram/diagram.h"
#include "diagram/energy_hessian.h"
#include "diagram/random_source.h"
#include "tests/diagram/shaded_density.h"

#include <gtest/gtest.h>

#include <Eigen/Dense>

#include <vector>

namespace {

typedef Diagram::Point Point;

// The gradient of F with the generators at `points`, and where they landed.
std::vector<double> gradient_at(Diagram& d, std::vector<Point>& points)
{
  std::vector<Point> before;
  std::vector<double> gradient;
  d.move_and_measure(points, before, gradient);
  points.assign(d.points_begin(), d.points_end());
  return gradient;
}

Eigen::MatrixXd dense_hessian(const Diagram& d)
{
  return Eigen::MatrixXd(Energy_hessian<Diagram>(d).matrix());
}

// Central differences of the gradient, one coordinate at a time, divided by
// how far the generator actually moved in float.
Eigen::MatrixXd differenced_hessian(Diagram& d, double h)
{
  const std::vector<Point> start(d.points_begin(), d.points_end());
  const Eigen::Index size = 2 * Eigen::Index(start.size());
  Eigen::MatrixXd result(size, size);
  for (Eigen::Index k = 0; k < size; ++k) {
    std::vector<Point> ahead = start, behind = start;
    const std::size_t i = std::size_t(k / 2);
    const double sign[2] = {1, -1};
    std::vector<Point>* moved[2] = {&ahead, &behind};
    for (int s = 0; s < 2; ++s) {
      const Point& p = start[i];
      (*moved[s])[i] = k % 2 == 0 ? Point(float(p.x() + sign[s] * h), p.y())
                                  : Point(p.x(), float(p.y() + sign[s] * h));
    }
    const std::vector<double> up = gradient_at(d, ahead), down = gradient_at(d, behind);
    EXPECT_EQ(ahead.size(), start.size());
    const double step = k % 2 == 0 ? double(ahead[i].x()) - behind[i].x()
                                   : double(ahead[i].y()) - behind[i].y();
    for (Eigen::Index r = 0; r < size; ++r)
      result(r, k) = (up[std::size_t(r)] - down[std::size_t(r)]) / step;
  }
  std::vector<Point> back = start;
  gradient_at(d, back);
  return result;
}

std::vector<Point> random_points(std::size_t count, double height, unsigned int seed)
{
  Random_source source;
  source.seed(seed);
  const auto uniform = [&source] { return (source.draw() + 0.5) / (Random_source::max_draw + 1.0); };
  std::vector<Point> points;
  for (std::size_t i = 0; i < count; ++i)
    points.emplace_back(float(uniform()), float(height * uniform()));
  return points;
}

}  // namespace

// A square lattice of spacing h on the torus: each cell is a square, and its
// four edges give, for a neighbour across a vertical edge, diag(-h^2/2, h^2/6)
// (and the transpose for one across a horizontal edge), none for a diagonal
// neighbour, whose edge has no length, and (2/3) h^2 I on the diagonal.
TEST(EnergyHessian, OfASquareLatticeOnTheTorusInClosedForm)
{
  const int side = 4;
  const double h = 1.0 / side;
  Diagram d;
  d.set_domain(Domain{Domain::periodic, 1});
  std::vector<Point> lattice;
  for (int row = 0; row < side; ++row)
    for (int column = 0; column < side; ++column)
      lattice.emplace_back(float((column + 0.5) * h), float((row + 0.5) * h));
  d.insert(lattice.begin(), lattice.end());
  const std::vector<Point> order(d.points_begin(), d.points_end());
  const Eigen::MatrixXd hessian = dense_hessian(d);

  for (std::size_t i = 0; i < order.size(); ++i)
    for (std::size_t j = 0; j < order.size(); ++j) {
      const long dx = std::lround((order[j].x() - order[i].x()) / h + side) % side;
      const long dy = std::lround((order[j].y() - order[i].y()) / h + side) % side;
      Eigen::Matrix2d expected = Eigen::Matrix2d::Zero();
      if (i == j)
        expected = 2.0 / 3 * h * h * Eigen::Matrix2d::Identity();
      else if ((dx == 1 || dx == side - 1) && dy == 0)
        expected.diagonal() << -h * h / 2, h * h / 6;
      else if (dx == 0 && (dy == 1 || dy == side - 1))
        expected.diagonal() << h * h / 6, -h * h / 2;
      const Eigen::Matrix2d block = hessian.block<2, 2>(2 * Eigen::Index(i), 2 * Eigen::Index(j));
      EXPECT_LT((block - expected).norm(), 1e-6 * h * h) << i << " " << j << "\n" << block;
    }
}

// The derivative of the gradient, taken by differences, in the square (where
// cells are clipped by its sides), on the torus (where neighbours are
// copies across the period's sides) and under a density.
TEST(EnergyHessian, IsTheDerivativeOfTheGradient)
{
  struct Case {
    const char* name;
    Domain domain;
    bool shaded;
  };
  const Case cases[] = {
      {"square", Domain{Domain::square, 1}, false},
      {"rectangle", Domain{Domain::rectangle, 0.6}, false},
      {"torus", Domain{Domain::periodic, 0.8}, false},
      {"density", Domain{Domain::square, 1}, true},
      {"density on the torus", Domain{Domain::periodic, 1}, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Diagram d;
    d.set_domain(c.domain);
    if (c.shaded)
      d.set_density(shaded(256));
    const std::vector<Point> points = random_points(12, c.domain.height, 3);
    d.insert(points.begin(), points.end());
    const Eigen::MatrixXd hessian = dense_hessian(d);
    const Eigen::MatrixXd differenced = differenced_hessian(d, 1e-4);
    // A copy stands where float rounding put it, so the two sides of an edge
    // across the period see it a rounding apart.
    EXPECT_LT((hessian - hessian.transpose()).norm(), 1e-6 * hessian.norm());
    EXPECT_LT((hessian - differenced).norm(), 1e-3 * hessian.norm())
        << hessian << "\n\n" << differenced;
  }
}

// Translating every generator of a torus changes no cell's centroid offset.
TEST(EnergyHessian, SendsATranslationOfTheTorusToNothing)
{
  Diagram d;
  d.set_domain(Domain{Domain::periodic, 1});
  const std::vector<Point> points = random_points(300, 1, 5);
  d.insert(points.begin(), points.end());
  const Energy_hessian<Diagram>::Matrix hessian = Energy_hessian<Diagram>(d).matrix();
  Eigen::VectorXd across(hessian.cols()), up(hessian.cols());
  for (Eigen::Index k = 0; k < across.size(); ++k) {
    across[k] = k % 2 == 0;
    up[k] = k % 2 == 1;
  }
  const double scale = hessian.diagonal().cwiseAbs().maxCoeff();
  EXPECT_LT((hessian * across).cwiseAbs().maxCoeff(), 1e-9 * scale);
  EXPECT_LT((hessian * up).cwiseAbs().maxCoeff(), 1e-9 * scale);
}

