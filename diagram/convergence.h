#ifndef PLENKO_CONVERGENCE_H
#define PLENKO_CONVERGENCE_H

#include <cmath>
#include <cstddef>

// n·E of the hexagonal arrangement, which Lloyd's iteration approaches as n grows.
inline const double hexagonal_optimum = 5 / (18 * std::sqrt(3.0));

// A relaxation has converged when its stop rule, the gradient or the largest
// displacement of a step, falls below this, in units of the mean spacing
// 1 / sqrt(n).
constexpr double default_tolerance = 1e-4;
constexpr std::size_t default_most_steps = 10000;
// Cells of equal mass hold it to within this, relative to it.
constexpr double default_mass_tolerance = 1e-6;
// What a tolerance may be, wherever it is typed.
constexpr double smallest_tolerance = 1e-12;
constexpr double largest_tolerance = 1;

#endif
