#include "diagram/laplacian_solver.h"
#include "tests/diagram/process_threads.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// The Laplacian of weighted edges over vertices 0..n, vertex 0 held fixed
// so that the rest is positive definite: the Newton system's shape.
struct Edge {
  int i, j;
  double rate;
};

Eigen::SparseMatrix<double> grounded_laplacian(int n, const std::vector<Edge>& edges)
{
  std::vector<Eigen::Triplet<double>> entries;
  std::vector<double> diagonal(n + 1, 0);
  for (const Edge& e : edges) {
    diagonal[e.i] += e.rate;
    diagonal[e.j] += e.rate;
    if (e.i > 0)
      entries.emplace_back(e.j - 1, e.i - 1, -e.rate);
  }
  for (int i = 1; i <= n; ++i)
    entries.emplace_back(i - 1, i - 1, diagonal[i]);
  Eigen::SparseMatrix<double> h(n, n);
  h.setFromTriplets(entries.begin(), entries.end());
  return h;
}

void expect_solves(Laplacian_solver& solver, const Eigen::SparseMatrix<double>& h)
{
  const Eigen::VectorXd rhs = Eigen::VectorXd::LinSpaced(h.rows(), 1, double(h.rows()));
  Eigen::VectorXd x;
  ASSERT_TRUE(solver.solve(h, rhs, x));
  const Eigen::MatrixXd full = Eigen::MatrixXd(h).selfadjointView<Eigen::Lower>();
  EXPECT_LT((full * x - rhs).norm(), 1e-10 * rhs.norm());
}

}  // namespace

TEST(Laplacian_solver, reuses_its_analysis_while_the_pattern_holds_and_redoes_it_when_it_changes)
{
  Laplacian_solver solver;
  const std::vector<Edge> path{{0, 1, 1}, {1, 2, 2}, {2, 3, 3}, {3, 4, 4}};
  expect_solves(solver, grounded_laplacian(4, path));
  expect_solves(solver, grounded_laplacian(4, {{0, 1, 5}, {1, 2, 1e-3}, {2, 3, 7}, {3, 4, 0.5}}));
  EXPECT_EQ(solver.analyses(), 1u);

  // A flip: one edge gone, another across, as when two cells stop touching.
  expect_solves(solver, grounded_laplacian(4, {{0, 1, 1}, {1, 3, 2}, {2, 3, 3}, {3, 4, 4}}));
  EXPECT_EQ(solver.analyses(), 2u);
  // And a larger system after a smaller one.
  expect_solves(solver, grounded_laplacian(6, {{0, 1, 1}, {1, 2, 1}, {2, 3, 1}, {3, 4, 1}, {4, 5, 1},
                                               {5, 6, 1}, {0, 6, 2}, {2, 5, 3}}));
  EXPECT_EQ(solver.analyses(), 3u);
}

TEST(Laplacian_solver, refuses_a_matrix_that_is_not_positive_definite)
{
  Laplacian_solver solver;
  // Vertices 3 and 4 are cut off from the fixed one: the system is singular.
  EXPECT_FALSE([&] {
    Eigen::VectorXd x;
    return solver.solve(grounded_laplacian(4, {{0, 1, 1}, {1, 2, 1}, {3, 4, 1}}),
                        Eigen::VectorXd::Ones(4), x);
  }());
  expect_solves(solver, grounded_laplacian(4, {{0, 1, 1}, {1, 2, 1}, {2, 3, 1}, {3, 4, 1}}));
}

TEST(Laplacian_solver, leaves_no_threads_behind_once_it_has_solved)
{
#if defined(__SANITIZE_THREAD__)
  GTEST_SKIP() << "ThreadSanitizer keeps a thread of its own";
#endif
  // A grid large enough for the factorisation to work on blocks.
  const int side = 100;
  std::vector<Edge> grid;
  for (int r = 0; r < side; ++r)
    for (int c = 0; c < side; ++c) {
      const int v = r * side + c;
      if (c + 1 < side)
        grid.push_back({v, v + 1, 1});
      if (r + 1 < side)
        grid.push_back({v, v + side, 1});
    }
  Laplacian_solver solver;
  expect_solves(solver, grounded_laplacian(side * side - 1, grid));
  EXPECT_EQ(threads_left_after_waiting(), 1u);
}
