#include "diagram/laplacian_solver.h"

#include <Eigen/CholmodSupport>

#include <dlfcn.h>

#include <exception>
#include <thread>

#include <algorithm>
#include <cstdlib>
#include <new>
#include <stdexcept>
#include <string>
#include <system_error>
#include <vector>

namespace {

// CHOLMOD, opened when a system is first solved rather than linked:
// linked, it brings the system's BLAS, which on Debian is often OpenBLAS,
// and OpenBLAS starts a thread per core as it loads, in every process of
// the program, window and batch alike, whether or not it ever solves one.
// It starts none when told so first. One thread is all the dense blocks
// of a planar graph's factor need, and on a machine whose cores are busy
// with other work a thread per core made a factorisation that takes 1.5 s
// on one take 22 s.
struct Cholmod_library {
  decltype(&cholmod_start) start;
  decltype(&cholmod_finish) finish;
  decltype(&cholmod_analyze) analyze;
  decltype(&cholmod_factorize) factorize;
  decltype(&cholmod_solve) solve;
  decltype(&cholmod_free_factor) free_factor;
  decltype(&cholmod_free_dense) free_dense;
  // Null for another BLAS, which has no such calls.
  void (*set_blas_threads)(int);
  int (*blas_threads)();
};

Cholmod_library open_cholmod()
{
  setenv("OPENBLAS_NUM_THREADS", "1", 0);
  void* library = dlopen("libcholmod.so.3", RTLD_NOW | RTLD_LOCAL);
  if (!library)
    throw std::runtime_error(std::string("The sparse solver CHOLMOD cannot be opened: ") + dlerror());
  const auto find = [library](const char* name) {
    void* f = dlsym(library, name);
    if (!f)
      throw std::runtime_error(std::string("The sparse solver CHOLMOD lacks ") + name);
    return f;
  };
  Cholmod_library l;
  l.start = reinterpret_cast<decltype(l.start)>(find("cholmod_start"));
  l.finish = reinterpret_cast<decltype(l.finish)>(find("cholmod_finish"));
  l.analyze = reinterpret_cast<decltype(l.analyze)>(find("cholmod_analyze"));
  l.factorize = reinterpret_cast<decltype(l.factorize)>(find("cholmod_factorize"));
  l.solve = reinterpret_cast<decltype(l.solve)>(find("cholmod_solve"));
  l.free_factor = reinterpret_cast<decltype(l.free_factor)>(find("cholmod_free_factor"));
  l.free_dense = reinterpret_cast<decltype(l.free_dense)>(find("cholmod_free_dense"));
  l.set_blas_threads = reinterpret_cast<void (*)(int)>(dlsym(library, "openblas_set_num_threads"));
  l.blas_threads = reinterpret_cast<int (*)()>(dlsym(library, "openblas_get_num_threads"));
  return l;
}

const Cholmod_library& cholmod_library()
{
  static const Cholmod_library library = open_cholmod();
  return library;
}

// A BLAS already loaded with its threads, as numpy's in Python, is held to
// one while a factorisation runs and given its count back after, as its
// other users expect.
class One_blas_thread {
public:
  explicit One_blas_thread(const Cholmod_library& l) : library(l)
  {
    if (library.set_blas_threads && library.blas_threads) {
      before = library.blas_threads();
      library.set_blas_threads(1);
    }
  }
  ~One_blas_thread()
  {
    if (library.set_blas_threads && library.blas_threads)
      library.set_blas_threads(before);
  }
  One_blas_thread(const One_blas_thread&) = delete;
  One_blas_thread& operator=(const One_blas_thread&) = delete;

private:
  const Cholmod_library& library;
  int before = 1;
};

}  // namespace

struct Laplacian_solver::Factor {
  const Cholmod_library& library;
  cholmod_common common;
  cholmod_factor* factor = nullptr;
  std::vector<int> outer, inner;

  Factor() : library(cholmod_library())
  {
    library.start(&common);
    common.supernodal = CHOLMOD_SUPERNODAL;
    // Minimum degree alone: nested dissection finds a factor a quarter
    // smaller for the Hessians of a million generators, but takes four
    // times as long to find it as the factorisation then saves.
    common.nmethods = 1;
    common.method[0].ordering = CHOLMOD_AMD;
    // A matrix that is not positive definite is reported by solve(), not
    // printed.
    common.print = 0;
  }
  ~Factor()
  {
    library.free_factor(&factor, &common);
    library.finish(&common);
  }
  Factor(const Factor&) = delete;
  Factor& operator=(const Factor&) = delete;

  bool same_pattern(const Eigen::SparseMatrix<double>& h) const
  {
    return factor &&
           std::equal(outer.begin(), outer.end(), h.outerIndexPtr(), h.outerIndexPtr() + h.outerSize() + 1) &&
           std::equal(inner.begin(), inner.end(), h.innerIndexPtr(), h.innerIndexPtr() + h.nonZeros());
  }

  // False, keeping no pattern, when the library found no factor.
  bool analyse(cholmod_sparse& a, const Eigen::SparseMatrix<double>& h)
  {
    library.free_factor(&factor, &common);
    outer.clear();
    inner.clear();
    factor = library.analyze(&a, &common);
    if (!succeeded() || !factor)
      return false;
    outer.assign(h.outerIndexPtr(), h.outerIndexPtr() + h.outerSize() + 1);
    inner.assign(h.innerIndexPtr(), h.innerIndexPtr() + h.nonZeros());
    return true;
  }

  // The library reports its errors in its status, a failed allocation
  // among them, which the rest of the program hears of as of any other; a
  // matrix that is not positive definite is only a warning there.
  bool succeeded() const
  {
    if (common.status == CHOLMOD_OUT_OF_MEMORY)
      throw std::bad_alloc();
    return common.status >= CHOLMOD_OK;
  }
};

Laplacian_solver::Laplacian_solver() : factor(std::make_unique<Factor>()) {}
Laplacian_solver::~Laplacian_solver() = default;

// The supernodal factorisation runs its blocks under OpenMP, whose threads
// wait, once started, for as long as the thread that started them lives:
// a thread of its own, ended after each solve, takes them with it, as
// Plenko's helpers end when they have no work. Where no thread can be had,
// as under a limit on processes, the caller's solves it.
bool Laplacian_solver::solve(const Eigen::SparseMatrix<double>& h, const Eigen::VectorXd& rhs,
                             Eigen::VectorXd& x)
{
  bool solved = false;
  std::exception_ptr failure;
  try {
    std::thread([&] {
      try {
        solved = solve_here(h, rhs, x);
      } catch (...) {
        failure = std::current_exception();
      }
    }).join();
  } catch (const std::system_error&) {
    return solve_here(h, rhs, x);
  }
  if (failure)
    std::rethrow_exception(failure);
  return solved;
}

bool Laplacian_solver::solve_here(const Eigen::SparseMatrix<double>& h, const Eigen::VectorXd& rhs,
                                  Eigen::VectorXd& x)
{
  Factor& f = *factor;
  const One_blas_thread one(f.library);
  cholmod_sparse a = Eigen::viewAsCholmod(h.selfadjointView<Eigen::Lower>());
  if (!f.same_pattern(h)) {
    ++analysed;
    if (!f.analyse(a, h))
      return false;
  }
  f.library.factorize(&a, f.factor, &f.common);
  if (!f.succeeded() || f.factor->minor != f.factor->n)
    return false;
  Eigen::VectorXd b = rhs;
  x.resize(h.rows());  // so that nothing is allocated between the solve and freeing its result
  cholmod_dense bd = Eigen::viewAsCholmod(b);
  cholmod_dense* xd = f.library.solve(CHOLMOD_A, f.factor, &bd, &f.common);
  if (!f.succeeded() || !xd)
    return false;
  x = Eigen::Map<const Eigen::VectorXd>(static_cast<const double*>(xd->x), h.rows());
  f.library.free_dense(&xd, &f.common);
  return x.allFinite();
}
