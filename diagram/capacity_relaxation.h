#ifndef PLENKO_CAPACITY_RELAXATION_H
#define PLENKO_CAPACITY_RELAXATION_H

#include "diagram/equal_masses.h"
#include "diagram/period.h"
#include "diagram/power_diagram.h"
#include "diagram/power_measures.h"
#include "diagram/work_progress.h"

#include <cstdint>
#include <cstring>
#include <memory>
#include <unordered_map>
#include <vector>

// The power cells one solve of the weights left, with their centroids, for
// the generators of the diagram's `revision`. Never changed once made: a
// reader that holds one reads it whatever the next solve does.
struct Solved_power_cells {
  Power_diagram cells;
  std::vector<Power_cell::Corner> centroids;  // one per generator, in the diagram's order
  std::size_t revision;
  double mass_error;   // the largest relative one
  std::size_t hidden;  // with those outside the domain, which have no cell
};

// The cells while the generators they were solved for stand; null once
// an edit, a step or a new start has changed them.
template <class Diagram>
std::shared_ptr<const Solved_power_cells> standing(std::shared_ptr<const Solved_power_cells> cells,
                                                   const Diagram& d)
{
  return cells && cells->revision == d.revision() ? cells : nullptr;
}

// Capacity-constrained relaxation (Balzer, Schloemer and Deussen 2009, as
// blue noise through optimal transport, de Goes et al. 2012): the weights
// are solved so that every power cell holds the same mass, and each step
// moves the generators to their cells' centroids, until both the mass
// error and the gradient settle. The cells keep equal masses where Lloyd's
// grow towards a regular arrangement, so the points stay irregular: blue
// noise, without the hexagonal patches of a centroidal tessellation.
//
// The weights of one step start the next: a generator keeps its weight as
// it moves, found again by where it went.
template <class Diagram>
class Capacity_relaxation {
  typedef typename Diagram::Point Point;

public:
  explicit Capacity_relaxation(double mass_tolerance) : tolerance(mass_tolerance) {}

  // One move to the centroids of equal-mass cells, and the weights solved
  // again where the generators went. False when asked to stop before they
  // moved. Asked to stop after, the step is taken and the weights are
  // solved again at the next.
  bool step(Diagram& d, Work_progress* progress)
  {
    if (d.revision() != revision_left && !solve(d, progress))
      return false;
    std::vector<Point> targets;
    targets.reserve(centroids.size());
    // A non-convex outline's cell may have its centroid outside: the
    // generator goes to the nearest point inside, as under Lloyd's steps.
    for (const Power_cell::Corner& c : centroids)
      targets.push_back(d.domain().region ? confined_point<Point>(d.domain(), c.x, c.y)
                                          : Point(float(c.x), float(c.y)));
    remember_weights(targets);
    std::vector<Point> before;
    if (stop_requested(progress) || !d.move_generators(targets, before, progress))
      return false;
    const std::vector<Point> after(d.points_begin(), d.points_end());
    d.count_step(before, after);
    solve(d, progress);
    return true;
  }

  // The measures of the generators as the last step left them.
  double mass_error() const { return last.error; }
  double gradient() const { return last_gradient; }
  std::size_t hidden() const { return hidden_generators; }
  std::size_t newton_steps() const { return newton; }
  bool converged(double gradient_tolerance) const
  {
    return last.error < tolerance && last_gradient < gradient_tolerance;
  }
  // The cells of the last solve; null before the first and during one.
  const std::shared_ptr<const Solved_power_cells>& solved_cells() const { return kept_cells; }

private:
  static std::uint64_t key(float x, float y)
  {
    std::uint32_t a, b;
    std::memcpy(&a, &x, sizeof a);
    std::memcpy(&b, &y, sizeof b);
    return std::uint64_t(a) << 32 | b;
  }

  void remember_weights(const std::vector<Point>& targets)
  {
    weight_at.clear();
    weight_at.reserve(targets.size());
    for (std::size_t i = 0; i < targets.size(); ++i)
      weight_at[key(targets[i].x(), targets[i].y())] = weights[i];
  }

  // A generator outside the domain, as a click may place one, has no cell
  // there to give mass to: it stays where it is, holding none, as under
  // Lloyd's steps, and counts as hidden. Every other generator's cell holds
  // some mass without weights, as the Newton method needs to start.
  // False when asked to stop before the masses were equal: the cells kept
  // are those of the weights reached.
  bool solve(const Diagram& d, const Work_progress* progress)
  {
    // The cells kept from before go first: two diagrams of a million
    // generators at once would not fit where one does.
    kept_cells.reset();
    Power_diagram p(d.domain(), d.shared_density());
    std::vector<Weighted_generator> g;
    std::vector<std::size_t> inside;
    centroids.clear();
    for (auto v = d.finite_vertices_begin(); v != d.finite_vertices_end(); ++v) {
      const Point z = v->point();
      centroids.push_back({double(z.x()), double(z.y())});
      if (!d.domain().contains(z.x(), z.y()))
        continue;
      const auto w = weight_at.find(key(z.x(), z.y()));
      inside.push_back(centroids.size() - 1);
      g.push_back({z.x(), z.y(), w == weight_at.end() ? 0 : w->second});
    }
    p.assign(std::move(g));
    Power_measures m;
    last = inside.empty() ? Equal_mass_report{0, 0, 0, true}
                          : solve_equal_masses(p, equal_targets(p), tolerance, most_newton_steps, m,
                                                             progress);
    newton += last.steps;
    const std::vector<Power_cell::Corner> moved = power_centroids(p, m);
    const std::vector<double> solved = p.weights();
    weights.assign(centroids.size(), 0);
    for (std::size_t k = 0; k < inside.size(); ++k) {
      centroids[inside[k]] = moved[k];
      weights[inside[k]] = solved[k];
    }
    last_gradient = power_gradient(p, m);
    hidden_generators = p.hidden_count() + (centroids.size() - inside.size());
    revision_left = last.stopped ? std::size_t(-1) : d.revision();
    kept_cells = std::make_shared<const Solved_power_cells>(
        Solved_power_cells{std::move(p), centroids, d.revision(), last.error, hidden_generators});
    return !last.stopped;
  }

  static constexpr std::size_t most_newton_steps = 100;
  double tolerance;
  Equal_mass_report last;
  double last_gradient = 0;
  std::size_t hidden_generators = 0, newton = 0;
  std::vector<Power_cell::Corner> centroids;
  std::vector<double> weights;
  std::unordered_map<std::uint64_t, double> weight_at;
  std::size_t revision_left = std::size_t(-1);
  std::shared_ptr<const Solved_power_cells> kept_cells;
};

#endif
