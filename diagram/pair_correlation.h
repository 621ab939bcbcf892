#ifndef PLENKO_PAIR_CORRELATION_H
#define PLENKO_PAIR_CORRELATION_H

#include "diagram/periodogram.h"

#include <cstddef>
#include <vector>

// How the points lie about each other: the radial distribution function
// and the least distance between two of them, on the torus over its
// shortest images.

// g(r) in bins of equal width from 0 to reach spacings of the hexagonal
// packing (hexagonal_spacing), at each bin's middle: the pairs whose
// distance falls in the bin over those that n points placed independently
// and uniformly would give there, so that a Poisson process gives 1. In a
// bounded rectangle the pairs a uniform process loses over its sides are
// allowed for (by the rectangle's set covariance, exact while r is within
// its shorter side); a polygon's are not. The reach is cut to half the
// shorter side, beyond which the torus has no more pairs to count.
struct Pair_correlation {
  double spacing = 0;    // the hexagonal spacing, in units of the domain
  double bin_width = 0;  // in units of the domain
  std::vector<double> radius, g;
};

struct Pair_settings {
  double reach = 3;  // in hexagonal spacings
  std::size_t bins = 60;
};

struct Pair_measures {
  Pair_correlation rdf;
  // The least distance between two points over the hexagonal spacing: 1
  // for the hexagonal lattice, near 0 for white noise. NaN for fewer than
  // two points.
  double normalised_minimum_distance;
};

// Throws std::invalid_argument for a reach that is not a positive number,
// or no bins.
Pair_measures pair_measures(const std::vector<Sample_point>& points, const Domain& domain,
                            const Pair_settings& settings = {});

#endif
