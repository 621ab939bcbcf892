#ifndef PLENKO_ENERGY_OBJECTIVE_H
#define PLENKO_ENERGY_OBJECTIVE_H

#include "diagram/lbfgs_minimiser.h"
#include "diagram/period.h"
#include "diagram/work_progress.h"

#include <Eigen/Core>

#include <vector>

// The energy F of a diagram's generators as a function of their positions,
// flattened to (x0, y0, x1, y1, ...) in finite-vertex order. Each evaluation
// is one update of the triangulation and one centroid pass. The generators
// land on the nearest points of the square, or wrap into the torus's
// period, as the diagram's coordinates can hold them, so the minimiser is
// told where they actually are; coinciding generators merge, and vertices
// the update had to insert again may change places, which renumbers the
// vector. On the torus F is periodic in every coordinate, and the minimiser
// keeps to the positions it sent, unwrapped: only the rounding is news.
template <class Diagram>
class Energy_objective {
  typedef typename Diagram::Point Point;

public:
  explicit Energy_objective(Diagram& d) : d(d) {}

  // Where the evaluations that follow hear a request to stop.
  void listen_to(Work_progress* asking) { progress = asking; }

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
    reached.x = reached.renumbered ? flatten(now) : unwrapped(trial, now);
    reached.value = d.energy_sum();
    reached.gradient = Eigen::Map<const Eigen::VectorXd>(gradient.data(), Eigen::Index(gradient.size()));
    reached.fallback = reached.x + flatten(centroids) - flatten(now);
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
    for (std::size_t i = 0; i < points.size(); ++i)
      points[i] = confined_point<Point>(d.domain(), trial[Eigen::Index(2 * i)],
                                        trial[Eigen::Index(2 * i + 1)]);
    return points;
  }

  // Each trial position moved by the shortest offset to where its generator
  // now stands.
  Eigen::VectorXd unwrapped(const Eigen::VectorXd& trial, const std::vector<Point>& now) const
  {
    Eigen::VectorXd x(trial.size());
    for (std::size_t i = 0; i < now.size(); ++i) {
      const Eigen::Index k = Eigen::Index(2 * i);
      const Offset o = offset(d.domain(), now[i].x() - trial[k], now[i].y() - trial[k + 1]);
      x[k] = trial[k] + o.x;
      x[k + 1] = trial[k + 1] + o.y;
    }
    return x;
  }

  Diagram& d;
  Work_progress* progress = nullptr;
  std::vector<Point> centroids;
  std::vector<double> gradient;
};

#endif
