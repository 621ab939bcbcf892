#include "diagram/laplacian_solver.h"

#include <Eigen/CholmodSupport>

#include <dlfcn.h>

#include <algorithm>
#include <vector>

namespace {

// CHOLMOD hands its dense blocks to the system's BLAS, which on Debian is
// often OpenBLAS with a thread per core: on a machine whose cores are busy
// with other work those threads wait on each other, and a factorisation
// that takes 1.5 s on one took 22 s. The blocks of a planar graph's factor
// are small, so one thread is all they need; the BLAS is asked by name,
// since another BLAS has no such call, and given back its threads after,
// as another user of it in the process, numpy in Python, expects.
class One_blas_thread {
public:
  One_blas_thread()
    : set(reinterpret_cast<void (*)(int)>(dlsym(RTLD_DEFAULT, "openblas_set_num_threads"))),
      get(reinterpret_cast<int (*)()>(dlsym(RTLD_DEFAULT, "openblas_get_num_threads")))
  {
    if (set && get) {
      before = get();
      set(1);
    }
  }
  ~One_blas_thread()
  {
    if (set && get)
      set(before);
  }
  One_blas_thread(const One_blas_thread&) = delete;
  One_blas_thread& operator=(const One_blas_thread&) = delete;

private:
  void (*set)(int);
  int (*get)();
  int before = 1;
};

}  // namespace

struct Laplacian_solver::Factor {
  Eigen::CholmodSupernodalLLT<Eigen::SparseMatrix<double>, Eigen::Lower> llt;
  std::vector<int> outer, inner;

  Factor()
  {
    // Minimum degree alone: nested dissection finds a factor a quarter
    // smaller for the Hessians of a million generators, but takes four
    // times as long to find it as the factorisation then saves.
    llt.cholmod().nmethods = 1;
    llt.cholmod().method[0].ordering = CHOLMOD_AMD;
    // A matrix that is not positive definite is reported by solve(), not
    // printed.
    llt.cholmod().print = 0;
  }

  bool same_pattern(const Eigen::SparseMatrix<double>& h) const
  {
    return std::equal(outer.begin(), outer.end(), h.outerIndexPtr(), h.outerIndexPtr() + h.outerSize() + 1) &&
           std::equal(inner.begin(), inner.end(), h.innerIndexPtr(), h.innerIndexPtr() + h.nonZeros());
  }

  void analyse(const Eigen::SparseMatrix<double>& h)
  {
    llt.analyzePattern(h);
    outer.assign(h.outerIndexPtr(), h.outerIndexPtr() + h.outerSize() + 1);
    inner.assign(h.innerIndexPtr(), h.innerIndexPtr() + h.nonZeros());
  }
};

Laplacian_solver::Laplacian_solver() : factor(std::make_unique<Factor>()) {}
Laplacian_solver::~Laplacian_solver() = default;

bool Laplacian_solver::solve(const Eigen::SparseMatrix<double>& h, const Eigen::VectorXd& rhs,
                             Eigen::VectorXd& x)
{
  const One_blas_thread one;
  if (!factor->same_pattern(h)) {
    factor->analyse(h);
    ++analysed;
  }
  factor->llt.factorize(h);
  if (factor->llt.info() != Eigen::Success)
    return false;
  x = factor->llt.solve(rhs);
  return factor->llt.info() == Eigen::Success && x.allFinite();
}
