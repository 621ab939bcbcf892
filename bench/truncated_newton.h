#ifndef PLENKO_BENCH_TRUNCATED_NEWTON_H
#define PLENKO_BENCH_TRUNCATED_NEWTON_H

#include "diagram/energy_hessian.h"
#include "diagram/energy_objective.h"
#include "diagram/lbfgs_minimiser.h"
#include "diagram/parallel_vectors.h"

#include <Eigen/SparseCore>

#include <algorithm>
#include <cmath>
#include <cstddef>

// Newton's method with the exact sparse Hessian solved by conjugate
// gradients, truncated once the residual falls to a tenth of the gradient
// or where a direction of negative curvature turns up (Nocedal and
// Wright's line-search Newton-CG): the iterate reached so far is the step,
// or a Lloyd-sized gradient step when the gradient itself is such a
// direction. A monotone backtracking search on the step, and a Lloyd step
// where it fails.
template <class Diagram>
class Truncated_newton {
  typedef Eigen::SparseMatrix<double> Matrix;

public:
  Truncated_newton(Diagram& d, std::size_t most_iterations)
    : d(d), objective(d), most_iterations(most_iterations)
  {
  }

  bool start()
  {
    ++evaluations;
    return objective.evaluate(objective.positions(), current);
  }

  Lbfgs_step step()
  {
    solve(Energy_hessian<Diagram>(d).matrix());
    const double longest = std::sqrt(mean_mass()) / 2;
    double t = std::min(1.0, longest / parallel_largest_magnitude(direction));
    for (int tries = 0; tries < most_backtracks; ++tries, t /= 2) {
      parallel_step(aim, current.x, t, direction);
      const Lbfgs_step s = try_step(aim);
      if (s != Lbfgs_step::stalled)
        return s;
    }
    const Lbfgs_step s = try_step(current.fallback);
    if (s == Lbfgs_step::stalled)
      objective.return_to(current);
    return s;
  }

  std::size_t evaluations = 0, products = 0;

private:
  static constexpr int most_backtracks = 4;
  static constexpr double sufficient_decrease = 1e-4;

  double mean_mass() const { return d.domain().area() / double(d.number_of_vertices()); }

  // direction ~ -H^-1 g, or a direction of negative curvature downhill.
  void solve(const Matrix& hessian)
  {
    const Eigen::VectorXd& g = current.gradient;
    direction.setZero(g.size());
    Eigen::VectorXd r = -g, p = r, q;
    double rr = r.squaredNorm();
    const double enough = 1e-2 * rr;
    const double scale = hessian.diagonal().cwiseAbs().maxCoeff();
    for (std::size_t k = 0; k < most_iterations && rr > enough; ++k) {
      q = hessian * p;
      ++products;
      const double curvature = p.dot(q);
      if (!(curvature > 1e-12 * p.squaredNorm() * scale)) {
        if (k == 0)
          direction = p / (2 * mean_mass());
        return;
      }
      const double alpha = rr / curvature;
      direction += alpha * p;
      r -= alpha * q;
      const double next = r.squaredNorm();
      p = r + (next / rr) * p;
      rr = next;
    }
  }

  Lbfgs_step try_step(const Eigen::VectorXd& x)
  {
    ++evaluations;
    if (!objective.evaluate(x, trial)) {
      objective.return_to(current);
      return Lbfgs_step::stopped;
    }
    if (!trial.renumbered) {
      parallel_step(taken, trial.x, -1, current.x);
      const double promised = parallel_dot(current.gradient, taken);
      if (!(trial.value < current.value) ||
          trial.value > current.value + sufficient_decrease * promised)
        return Lbfgs_step::stalled;
    }
    std::swap(current, trial);
    return Lbfgs_step::accepted;
  }

  Diagram& d;
  Energy_objective<Diagram> objective;
  std::size_t most_iterations;
  Lbfgs_point current, trial;
  Eigen::VectorXd direction, aim, taken;
};

#endif
