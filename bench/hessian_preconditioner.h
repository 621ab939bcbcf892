#ifndef PLENKO_BENCH_HESSIAN_PRECONDITIONER_H
#define PLENKO_BENCH_HESSIAN_PRECONDITIONER_H

#include "diagram/energy_hessian.h"

#include <Eigen/CholmodSupport>
#include <Eigen/SparseCore>

#include <cstddef>
#include <memory>

// The energy's exact Hessian, shifted by sigma times the mean of 2 m I
// until CHOLMOD can factor it, as the initial inverse Hessian of the
// quasi-Newton recursion. A factorisation costs many evaluations, so it is
// kept for `refresh_every` directions, or until the recursion forgets its
// pairs; each new one tries a quarter of the last shift first.
template <class Diagram>
class Hessian_preconditioner {
  typedef Eigen::SparseMatrix<double> Matrix;
  typedef Eigen::CholmodSupernodalLLT<Matrix, Eigen::Lower> Solver;

public:
  Hessian_preconditioner(const Diagram& d, std::size_t refresh_every)
    : d(&d), refresh_every(refresh_every), solver(std::make_unique<Solver>())
  {
    // A Hessian that is not positive definite is expected, and answered
    // by a larger shift: CHOLMOD need not say so.
    solver->cholmod().print = 0;
  }

  void prepare(bool afresh)
  {
    if (afresh || ++directions >= refresh_every)
      factor();
  }

  void apply(Eigen::VectorXd& v) const { v = solver->solve(v); }

  std::size_t factorisations = 0;

private:
  void factor()
  {
    directions = 0;
    const Matrix hessian = Energy_hessian<Diagram>(*d).matrix();
    Matrix identity(hessian.rows(), hessian.cols());
    identity.setIdentity();
    const double mass = 2 * d->domain().area() / double(d->number_of_vertices());
    shift /= 4;
    for (;; shift = shift < 1e-3 ? 1e-3 : 4 * shift) {
      ++factorisations;
      solver->compute(hessian + mass * shift * identity);
      if (solver->info() == Eigen::Success)
        return;
    }
  }

  const Diagram* d;
  std::size_t refresh_every, directions = 0;
  double shift = 4;
  std::unique_ptr<Solver> solver;
};

#endif
