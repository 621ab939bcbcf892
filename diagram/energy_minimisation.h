#ifndef PLENKO_ENERGY_MINIMISATION_H
#define PLENKO_ENERGY_MINIMISATION_H

#include "diagram/energy_objective.h"
#include "diagram/lbfgs_minimiser.h"
#include "diagram/work_progress.h"

#include <cmath>
#include <cstddef>
#include <vector>

// The quasi-Newton minimisation of a diagram's energy, one accepted iterate
// at a time: whoever runs it may show each iterate or stop between two, as
// a window does between frames. Whenever step returns, the diagram stands
// at the last accepted iterate, the lowest energy reached, and what the
// minimiser learnt of the curvature is kept for the next step. A diagram
// changed between two steps, as by a click between two frames, starts the
// minimiser again from where its generators now stand: what it learnt was
// of other generators, numbered otherwise. The first step measures the
// start too.
template <class Diagram>
class Energy_minimisation {
  typedef typename Diagram::Point Point;

public:
  Energy_minimisation(Diagram& d, unsigned int memory)
    : d(d), objective(d), minimiser(objective, memory)
  {
  }

  // Each accepted iterate counts as a step of the diagram, from where the
  // generators stood before it.
  Lbfgs_step step(Work_progress* progress)
  {
    objective.listen_to(progress);
    if (d.revision() != revision_left)
      started = false;
    if (!started && !(started = minimiser.start(objective.positions(), half_spacing(d))))
      return Lbfgs_step::stopped;
    revision_left = d.revision();
    before.assign(d.points_begin(), d.points_end());
    after.reserve(before.size());  // so that an accepted iterate is counted
    const Lbfgs_step s = minimiser.step();
    if (s == Lbfgs_step::accepted) {
      after.assign(d.points_begin(), d.points_end());
      d.count_step(before, after);
    }
    revision_left = d.revision();
    return s;
  }

  std::size_t evaluations() const { return minimiser.evaluations; }

private:
  // No step of the memory's making moves a generator further than this.
  static double half_spacing(const Diagram& d)
  {
    return std::sqrt(d.domain().area() / double(d.number_of_vertices())) / 2;
  }

  Diagram& d;
  bool started = false;
  std::size_t revision_left = 0;  // the diagram's, as the last step left it
  Energy_objective<Diagram> objective;
  Lbfgs_minimiser<Energy_objective<Diagram>> minimiser;
  std::vector<Point> before, after;  // of each step, kept for their storage
};

#endif
