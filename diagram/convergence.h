#ifndef PLENKO_CONVERGENCE_H
#define PLENKO_CONVERGENCE_H

#include <cstddef>

// A relaxation has converged when no generator moved further than this in
// its last step, in units of the mean spacing 1 / sqrt(n).
constexpr double default_tolerance = 1e-4;
constexpr std::size_t default_most_steps = 10000;
// What a tolerance may be, wherever it is typed.
constexpr double smallest_tolerance = 1e-12;
constexpr double largest_tolerance = 1;

// Lloyd steps until the largest displacement of a step falls below
// `tolerance`, `most_steps` steps are done, or `after_step`, called after
// each step, returns false. Too few generators to move end it at once.
// Returns the number of steps taken.
template <class Diagram, class After_step>
std::size_t lloyd_until(Diagram& diagram, double tolerance, std::size_t most_steps,
                        After_step after_step)
{
  std::size_t steps = 0;
  while (steps < most_steps && diagram.number_of_vertices() >= 3) {
    diagram.lloyd();
    ++steps;
    if (!after_step() || diagram.largest_displacement() < tolerance)
      break;
  }
  return steps;
}

#endif
