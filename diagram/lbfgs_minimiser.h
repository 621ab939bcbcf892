#ifndef PLENKO_LBFGS_MINIMISER_H
#define PLENKO_LBFGS_MINIMISER_H

#include "diagram/curvature_pairs.h"
#include "diagram/parallel_vectors.h"

#include <Eigen/Core>

#include <algorithm>
#include <cstddef>
#include <type_traits>
#include <utility>

// A point the minimiser stands on or tries: the positions reached, the
// value and gradient there, and the point a safe step would go to next.
struct Lbfgs_point {
  Eigen::VectorXd x, gradient, fallback;
  double value = 0;
  // When positions merged or changed places the vector means something else
  // than before, and what was learnt of the curvature no longer applies.
  bool renumbered = false;
};

enum class Lbfgs_step { accepted, stalled, stopped };

// The initial inverse Hessian of the recursion is the multiple of the
// identity that the latest pair suggests, unless a preconditioner gives
// one: an object with
//   void prepare(bool afresh)
// called where the objective stands at the iterate a direction is wanted
// from, afresh when the pairs were just forgotten, and
//   void apply(Eigen::VectorXd& v)
// which applies its inverse Hessian to v in place.
struct Scaled_identity {};

// Limited-memory BFGS over a flat vector of positions, one accepted iterate
// at a time, for an objective whose evaluations are costly and may not land
// exactly where they were sent. The objective provides
//   bool evaluate(const Eigen::VectorXd& trial, Lbfgs_point& reached)
// which goes to the trial, as near as it can, and returns false when asked to
// stop; and
//   void return_to(const Lbfgs_point& p)
// which goes back to a point evaluated before.
//
// The library's own minimisers run to their end and see a vector of fixed
// size; here every iterate is handed back, a request to stop keeps the best
// point, positions may merge, and the objective places every trial itself.
// So the line search is ours: backtracking on the step the objective
// actually took, falling back to its safe step when that fails. The value
// never rises from one accepted iterate to the next.
template <class Objective, class Preconditioner = Scaled_identity>
class Lbfgs_minimiser {
public:
  // No coordinate moves further than longest_move in one trial: a step
  // of the memory's making may be far too long early on.
  Lbfgs_minimiser(Objective& objective, unsigned int memory,
                  Preconditioner preconditioner = Preconditioner())
    : objective(objective), memory(int(memory < 1 ? 1 : memory)),
      preconditioner(std::move(preconditioner))
  {
  }

  // Evaluates the start, forgetting every curvature learnt before it;
  // false when asked to stop first.
  bool start(const Eigen::VectorXd& x, double longest)
  {
    longest_move = longest;
    ++evaluations;
    if (!objective.evaluate(x, current))
      return false;
    forget();
    return true;
  }

  // An iterate that throws, as where memory runs out, goes back to the
  // point it started from before it throws again.
  Lbfgs_step step()
  {
    try {
      return step_from_current();
    } catch (...) {
      objective.return_to(current);
      throw;
    }
  }

  const Lbfgs_point& point() const { return current; }
  std::size_t evaluations = 0;

private:
  static constexpr int most_backtracks = 4;
  static constexpr double sufficient_decrease = 1e-4;

  Lbfgs_step step_from_current()
  {
    if (descent()) {
      const double slope = parallel_dot(current.gradient, direction);
      if (slope < 0) {
        double t = std::min(1.0, longest_move / parallel_largest_magnitude(direction));
        for (int tries = 0; tries < most_backtracks; ++tries, t /= 2) {
          parallel_step(aim, current.x, t, direction);
          const Lbfgs_step s = try_step(aim);
          if (s != Lbfgs_step::stalled)
            return s;
        }
      }
    }
    forget();
    const Lbfgs_step s = try_step(current.fallback);
    if (s == Lbfgs_step::stalled)
      objective.return_to(current);
    return s;
  }

  // Accepted when the value falls by a fair share of what the gradient
  // promises for the step actually taken.
  Lbfgs_step try_step(const Eigen::VectorXd& x)
  {
    ++evaluations;
    if (!objective.evaluate(x, trial)) {
      objective.return_to(current);
      return Lbfgs_step::stopped;
    }
    if (trial.renumbered) {
      std::swap(current, trial);
      forget();
      return Lbfgs_step::accepted;
    }
    parallel_step(taken, trial.x, -1, current.x);
    const double promised = parallel_dot(current.gradient, taken);
    if (!(trial.value < current.value) ||
        trial.value > current.value + sufficient_decrease * promised) {
      return Lbfgs_step::stalled;
    }
    parallel_step(change, trial.gradient, -1, current.gradient);
    curvature.add(taken, change);
    std::swap(current, trial);
    return Lbfgs_step::accepted;
  }

  // Whether there is a direction of the memory's making, in `direction`.
  bool descent()
  {
    if constexpr (std::is_same_v<Preconditioner, Scaled_identity>) {
      if (curvature.pairs() == 0)
        return false;
      curvature.descent(current.gradient, direction);
    } else {
      preconditioner.prepare(forgotten);
      forgotten = false;
      curvature.descent(current.gradient, direction,
                        [this](Eigen::VectorXd& v) { preconditioner.apply(v); });
    }
    return true;
  }

  void forget()
  {
    curvature.reset(current.x.size(), memory);
    forgotten = true;
  }

  Objective& objective;
  const int memory;
  double longest_move = 0;
  Curvature_pairs curvature;
  Preconditioner preconditioner;
  bool forgotten = true;
  Lbfgs_point current;
  // Kept from one step to the next for their storage: each is as long as
  // the vector of positions.
  Lbfgs_point trial;
  Eigen::VectorXd direction, aim, taken, change;
};

#endif
