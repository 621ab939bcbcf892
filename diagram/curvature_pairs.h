#ifndef PLENKO_CURVATURE_PAIRS_H
#define PLENKO_CURVATURE_PAIRS_H

#include "diagram/parallel_vectors.h"

#include <Eigen/Core>

#include <algorithm>
#include <cstddef>
#include <vector>

// The memory of limited-memory BFGS: the last few steps s and the changes
// of the gradient y they brought, and the two-loop recursion that applies
// the inverse Hessian they model to a gradient, starting from the multiple
// s.y / y.y of the identity that the latest pair suggests.
//
// LBFGSpp's memory does the same on one core; here every pass over the
// vectors is shared out over the cores: at a million generators each is
// 16 MB, and the recursion makes four passes a pair.
class Curvature_pairs {
public:
  // Keeps the storage of earlier pairs of the same size.
  void reset(Eigen::Index size, int memory)
  {
    steps.resize(std::size_t(memory));
    changes.resize(std::size_t(memory));
    for (std::size_t k = 0; k < steps.size(); ++k) {
      steps[k].resize(size);
      changes[k].resize(size);
    }
    inverse_curvature.assign(steps.size(), 0);
    weights.assign(steps.size(), 0);
    count = newest = 0;
  }

  int pairs() const { return int(count); }

  // Keeps the pair unless its curvature is not positive, which would make
  // the next direction point uphill.
  void add(const Eigen::VectorXd& s, const Eigen::VectorXd& y)
  {
    const double sy = parallel_dot(s, y), yy = parallel_dot(y, y);
    if (!(sy > 1e-12 * yy))
      return;
    newest = count == 0 ? 0 : (newest + 1) % steps.size();
    count = std::min(count + 1, steps.size());
    parallel_copy(steps[newest], s);
    parallel_copy(changes[newest], y);
    inverse_curvature[newest] = 1 / sy;
    scale = sy / yy;
  }

  // direction = -H g.
  void descent(const Eigen::VectorXd& g, Eigen::VectorXd& direction)
  {
    descent(g, direction, [this](Eigen::VectorXd& v) { parallel_scale(v, scale, v); });
  }

  // The same from another initial inverse Hessian H0, which
  // initial(v) applies in place: v = H0 v. Without pairs it is -H0 g.
  template <class Initial>
  void descent(const Eigen::VectorXd& g, Eigen::VectorXd& direction, Initial initial)
  {
    parallel_scale(direction, -1, g);
    for (std::size_t j = 0; j < count; ++j) {
      const std::size_t k = older(j);
      weights[k] = inverse_curvature[k] * parallel_dot(steps[k], direction);
      parallel_add(direction, -weights[k], changes[k]);
    }
    initial(direction);
    for (std::size_t j = count; j-- > 0;) {
      const std::size_t k = older(j);
      const double b = inverse_curvature[k] * parallel_dot(changes[k], direction);
      parallel_add(direction, weights[k] - b, steps[k]);
    }
  }

private:
  // The j-th pair back from the newest.
  std::size_t older(std::size_t j) const { return (newest + steps.size() - j) % steps.size(); }

  std::vector<Eigen::VectorXd> steps, changes;
  std::vector<double> inverse_curvature, weights;
  std::size_t count = 0, newest = 0;
  double scale = 1;
};

#endif
