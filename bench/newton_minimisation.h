#ifndef PLENKO_BENCH_NEWTON_MINIMISATION_H
#define PLENKO_BENCH_NEWTON_MINIMISATION_H

#include "diagram/energy_hessian.h"
#include "diagram/energy_objective.h"
#include "diagram/lbfgs_minimiser.h"
#include "diagram/parallel_vectors.h"

#include <Eigen/CholmodSupport>
#include <Eigen/SparseCore>

#include <algorithm>
#include <cmath>
#include <cstddef>

// Newton's method on the energy with its exact sparse Hessian, shifted by
// sigma times the mean of 2 m I until it is positive definite and its step
// lowers the energy (Levenberg and Marquardt's damping): the shift halves
// the step and turns it towards the gradient's when a step fails, and falls
// when one succeeds, so that near a minimum the steps are Newton's. The
// shifted Hessian is factored afresh by CHOLMOD at every iterate, since
// its pattern follows the triangulation. The energy never rises: when no
// shift gives a step that lowers it enough, a Lloyd step is taken, or
// nothing. Measured against the quasi-Newton method in the bench.
template <class Diagram>
class Newton_minimisation {
  typedef Eigen::SparseMatrix<double> Matrix;

public:
  // A Hessian that is not positive definite is expected, and answered by a
  // larger shift: CHOLMOD need not say so.
  explicit Newton_minimisation(Diagram& d) : d(d), objective(d) { solver.cholmod().print = 0; }

  bool start()
  {
    ++evaluations;
    return objective.evaluate(objective.positions(), current);
  }

  Lbfgs_step step()
  {
    const Matrix hessian = Energy_hessian<Diagram>(d).matrix();
    const double n = double(d.number_of_vertices());
    const double mean_mass = d.domain().area() / n;
    const double longest = std::sqrt(mean_mass) / 2;
    Matrix identity(hessian.rows(), hessian.cols());
    identity.setIdentity();
    for (int attempt = 0; attempt < most_attempts; ++attempt) {
      solver.compute(hessian + (2 * mean_mass * shift) * identity);
      if (solver.info() != Eigen::Success) {
        raise_shift();
        continue;
      }
      ++factorisations;
      direction = -solver.solve(current.gradient);
      const double t = std::min(1.0, longest / parallel_largest_magnitude(direction));
      parallel_step(aim, current.x, t, direction);
      const Lbfgs_step s = try_step(aim);
      if (s != Lbfgs_step::stalled) {
        shift = shift < 1e-6 ? 0 : shift / 4;
        return s;
      }
      raise_shift();
    }
    const Lbfgs_step s = try_step(current.fallback);
    if (s == Lbfgs_step::stalled)
      objective.return_to(current);
    return s;
  }

  const Lbfgs_point& point() const { return current; }
  std::size_t evaluations = 0, factorisations = 0;

private:
  static constexpr int most_attempts = 6;
  static constexpr double sufficient_decrease = 1e-4;

  void raise_shift() { shift = shift == 0 ? 1e-3 : shift * 4; }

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
  Eigen::CholmodSupernodalLLT<Matrix, Eigen::Lower> solver;
  double shift = 1;
  Lbfgs_point current, trial;
  Eigen::VectorXd direction, aim, taken;
};

#endif
