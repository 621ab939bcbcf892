#ifndef PLENKO_ENERGY_OBJECTIVE_H
#define PLENKO_ENERGY_OBJECTIVE_H

#include "diagram/lbfgs_minimiser.h"
#include "diagram/parallel_vectors.h"
#include "diagram/period.h"
#include "diagram/work_progress.h"

#include <Eigen/Core>

#include <algorithm>
#include <atomic>
#include <vector>

// The energy F of a diagram's generators as a function of their positions,
// flattened to (x0, y0, x1, y1, ...) in finite-vertex order. Each evaluation
// is one update of the triangulation and one centroid pass. The generators
// land on the nearest points of the rectangle, or wrap into the torus's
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

  Eigen::VectorXd positions() const
  {
    Eigen::VectorXd x;
    take_positions(x);
    return x;
  }

  // The vectors of `reached` keep their storage from one evaluation to the
  // next, as the objective's own do: at a million generators each is
  // megabytes that a fresh allocation would fault in again.
  bool evaluate(const Eigen::VectorXd& trial, Lbfgs_point& reached)
  {
    confine(trial);
    if (!d.move_and_measure(targets, before, gradient, progress))
      return false;
    reached.renumbered = !stand_at_targets();
    if (reached.renumbered)
      take_positions(reached.x);
    else
      unwrap(trial, reached.x);
    reached.value = d.energy_sum();
    copy_gradient(reached.gradient);
    take_fallback(reached);
    return true;
  }

  void return_to(const Lbfgs_point& p)
  {
    Work_progress* const asked = progress;
    progress = nullptr;
    evaluate(p.x, spare);
    progress = asked;
  }

private:
  void take_positions(Eigen::VectorXd& x) const
  {
    x.resize(2 * Eigen::Index(d.number_of_vertices()));
    Eigen::Index k = 0;
    for (auto p = d.points_begin(); p != d.points_end(); ++p, k += 2) {
      x[k] = p->x();
      x[k + 1] = p->y();
    }
  }

  // The loops over the generators below run on as many cores as pay: at a
  // million generators each is a pass over tens of megabytes, and together
  // they cost a good part of an evaluation on one core.
  void confine(const Eigen::VectorXd& trial)
  {
    targets.resize(std::size_t(trial.size() / 2));
    over_index_pieces(Eigen::Index(targets.size()), [&](Eigen::Index from, Eigen::Index count, std::size_t) {
      for (Eigen::Index i = from; i < from + count; ++i)
        targets[std::size_t(i)] = confined_point<Point>(d.domain(), trial[2 * i], trial[2 * i + 1]);
    });
  }

  // Unless generators merged or changed places.
  bool stand_at_targets() const
  {
    if (d.number_of_vertices() != targets.size())
      return false;
    std::atomic<bool> all{true};
    share_out(d.points_begin(), d.points_end(), targets.size(), 100000,
              [&](auto p, auto end, std::size_t i, std::size_t) {
                if (!std::equal(p, end, targets.begin() + std::ptrdiff_t(i)))
                  all = false;
              });
    return all;
  }

  // Each trial position moved by the shortest offset to where its generator
  // now stands.
  void unwrap(const Eigen::VectorXd& trial, Eigen::VectorXd& x) const
  {
    x.resize(trial.size());
    over_index_pieces(Eigen::Index(targets.size()), [&](Eigen::Index from, Eigen::Index count, std::size_t) {
      for (Eigen::Index i = from; i < from + count; ++i) {
        const Point& t = targets[std::size_t(i)];
        const Offset o = offset(d.domain(), t.x() - trial[2 * i], t.y() - trial[2 * i + 1]);
        x[2 * i] = trial[2 * i] + o.x;
        x[2 * i + 1] = trial[2 * i + 1] + o.y;
      }
    });
  }

  void copy_gradient(Eigen::VectorXd& g) const
  {
    g.resize(Eigen::Index(gradient.size()));
    over_index_pieces(g.size(), [&](Eigen::Index from, Eigen::Index count, std::size_t) {
      std::copy(gradient.begin() + from, gradient.begin() + from + count, g.data() + from);
    });
  }

  // A Lloyd step from where the evaluation went: each generator moved by the
  // offset to its centroid.
  void take_fallback(Lbfgs_point& reached) const
  {
    const std::vector<Point>& centroids = d.cell_centroids();
    reached.fallback.resize(reached.x.size());
    share_out(d.points_begin(), d.points_end(), centroids.size(), 100000,
              [&](auto p, auto end, std::size_t i, std::size_t) {
                for (; p != end; ++p, ++i) {
                  const Eigen::Index k = Eigen::Index(2 * i);
                  const Point& c = centroids[i];
                  reached.fallback[k] = reached.x[k] + (double(c.x()) - p->x());
                  reached.fallback[k + 1] = reached.x[k + 1] + (double(c.y()) - p->y());
                }
              });
  }

  Diagram& d;
  Work_progress* progress = nullptr;
  // Each evaluation's, kept for their storage; `before` and `spare` are
  // read by no one.
  std::vector<Point> targets, before;
  std::vector<double> gradient;
  Lbfgs_point spare;
};

#endif
