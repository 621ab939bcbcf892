#ifndef PLENKO_LAPLACIAN_SOLVER_H
#define PLENKO_LAPLACIAN_SOLVER_H

#include <Eigen/SparseCore>

#include <cstddef>
#include <memory>

// Solves one sparse symmetric positive definite system after another, as a
// Newton method on the weights poses them, by a supernodal Cholesky
// factorisation (CHOLMOD's). Its symbolic part, the ordering and the
// pattern of the factor, is kept and used again while the matrices keep
// their pattern, as the Hessians of steps that change no neighbours do.
class Laplacian_solver {
public:
  Laplacian_solver();
  ~Laplacian_solver();
  Laplacian_solver(const Laplacian_solver&) = delete;
  Laplacian_solver& operator=(const Laplacian_solver&) = delete;

  // Only the lower triangle of h is read, which must be compressed, as
  // setFromTriplets leaves it. False, leaving x unspecified,
  // when h is not positive definite or x is not finite. Throws
  // std::bad_alloc when the factor does not fit in memory.
  bool solve(const Eigen::SparseMatrix<double>& h, const Eigen::VectorXd& rhs, Eigen::VectorXd& x);

  // How many times a pattern was analysed.
  std::size_t analyses() const { return analysed; }

private:
  bool solve_here(const Eigen::SparseMatrix<double>& h, const Eigen::VectorXd& rhs, Eigen::VectorXd& x);

  struct Factor;
  std::unique_ptr<Factor> factor;
  std::size_t analysed = 0;
};

#endif
