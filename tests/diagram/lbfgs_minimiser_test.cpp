#include "diagram/lbfgs_minimiser.h"

#include <gtest/gtest.h>

#include <Eigen/Dense>

namespace {

// F(x) = x^T A x / 2 - b^T x, whose safe step is a small gradient step.
struct Quadratic {
  Eigen::MatrixXd a;
  Eigen::VectorXd b;
  int evaluations = 0;

  bool evaluate(const Eigen::VectorXd& trial, Lbfgs_point& reached)
  {
    ++evaluations;
    reached.x = trial;
    reached.gradient = a * trial - b;
    reached.value = trial.dot(a * trial) / 2 - b.dot(trial);
    reached.fallback = trial - reached.gradient / a.diagonal().maxCoeff();
    return true;
  }
  void return_to(const Lbfgs_point&) {}
};

// Applies the quadratic's own inverse Hessian, and counts how it was asked.
struct Exact_inverse {
  const Eigen::MatrixXd* a;
  int* prepared_afresh;

  void prepare(bool afresh) { *prepared_afresh += afresh; }
  void apply(Eigen::VectorXd& v) const { v = a->ldlt().solve(v); }
};

Quadratic badly_scaled()
{
  Quadratic q;
  q.a = Eigen::MatrixXd::Zero(4, 4);
  q.a.diagonal() << 1000, 1, 10, 0.1;
  q.a(0, 1) = q.a(1, 0) = 5;
  q.b = Eigen::VectorXd::LinSpaced(4, 1, 4);
  return q;
}

}  // namespace

// With the inverse Hessian as its start, the recursion's first direction
// is Newton's, which ends at the minimum; the identity's start can only
// take the safe step first.
TEST(LbfgsMinimiser, StartsFromAPreconditionersInverseHessian)
{
  Quadratic q = badly_scaled();
  int afresh = 0;
  Lbfgs_minimiser<Quadratic, Exact_inverse> preconditioned(q, 5, Exact_inverse{&q.a, &afresh});
  ASSERT_TRUE(preconditioned.start(Eigen::VectorXd::Zero(4), 100));
  EXPECT_EQ(preconditioned.step(), Lbfgs_step::accepted);
  const Eigen::VectorXd minimum = q.a.ldlt().solve(q.b);
  EXPECT_LT((preconditioned.point().x - minimum).norm(), 1e-9 * minimum.norm());
  EXPECT_EQ(afresh, 1);
  EXPECT_EQ(preconditioned.evaluations, 2u);

  Quadratic plain_objective = badly_scaled();
  Lbfgs_minimiser<Quadratic> plain(plain_objective, 5);
  ASSERT_TRUE(plain.start(Eigen::VectorXd::Zero(4), 100));
  EXPECT_EQ(plain.step(), Lbfgs_step::accepted);
  EXPECT_GT((plain.point().x - minimum).norm(), 0.1 * minimum.norm());
}
