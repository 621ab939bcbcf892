#ifndef PLENKO_CONVERGENCE_H
#define PLENKO_CONVERGENCE_H

#include <cstddef>

// A relaxation has converged when its stop rule, the gradient or the largest
// displacement of a step, falls below this, in units of the mean spacing
// 1 / sqrt(n).
constexpr double default_tolerance = 1e-4;
constexpr std::size_t default_most_steps = 10000;
// What a tolerance may be, wherever it is typed.
constexpr double smallest_tolerance = 1e-12;
constexpr double largest_tolerance = 1;

#endif
