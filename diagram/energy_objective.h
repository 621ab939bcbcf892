#ifndef PLENKO_ENERGY_OBJECTIVE_H
#define PLENKO_ENERGY_OBJECTIVE_H

#include "diagram/confine.h"
#include "diagram/lbfgs_minimiser.h"
#include "diagram/work_progress.h"

#include <Eigen/Core>

#include <vector>

// The energy F of a diagram's generators as a function of their positions,
// flattened to (x0, y0, x1, y1, ...) in finite-vertex order. Each evaluation
// is one update of the triangulation and one centroid pass. The generators
// land on the nearest points of the domain that the diagram's coordinates
// can hold, so the minimiser is told where they actually are; coinciding
// generators merge, and vertices the update had to insert again may change
// places, which renumbers the vector.
template <class Diagram>
class Energy_objective {
  typedef typename Diagram::Point Point;
  typedef typename Diagram::FT FT;

public:
  explicit Energy_objective(Diagram& d, Work_progress* progress = nullptr)
    : d(d), progress(progress)
  {
  }

  static Eigen::VectorXd flatten(const std::vector<Point>& points)
  {
    Eigen::VectorXd x(2 * points.size());
    for (std::size_t i = 0; i < points.size(); ++i) {
      x[2 * i] = points[i].x();
      x[2 * i + 1] = points[i].y();
    }
    return x;
  }

  Eigen::VectorXd positions() const
  {
    return flatten(std::vector<Point>(d.points_begin(), d.points_end()));
  }

  bool evaluate(const Eigen::VectorXd& trial, Lbfgs_point& reached)
  {
    const std::vector<Point> targets = confined(trial);
    if (!d.move_and_measure(targets, centroids, gradient, progress))
      return false;
    const std::vector<Point> now(d.points_begin(), d.points_end());
    reached.renumbered = now != targets;
    reached.x = flatten(now);
    reached.value = d.energy_sum();
    reached.gradient = Eigen::Map<const Eigen::VectorXd>(gradient.data(), Eigen::Index(gradient.size()));
    reached.fallback = flatten(centroids);
    return true;
  }

  void return_to(const Lbfgs_point& p)
  {
    Work_progress* const asked = progress;
    progress = nullptr;
    Lbfgs_point again;
    evaluate(p.x, again);
    progress = asked;
  }

private:
  std::vector<Point> confined(const Eigen::VectorXd& trial) const
  {
    std::vector<Point> points(std::size_t(trial.size() / 2));
    for (std::size_t i = 0; i < points.size(); ++i) {
      double x = trial[Eigen::Index(2 * i)], y = trial[Eigen::Index(2 * i + 1)];
      confine(d.domain(), x, y);
      points[i] = Point(FT(x), FT(y));
    }
    return points;
  }

  Diagram& d;
  Work_progress* progress;
  std::vector<Point> centroids;
  std::vector<double> gradient;
};

#endif
