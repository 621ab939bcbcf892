#ifndef PLENKO_DENSITY_SAMPLING_H
#define PLENKO_DENSITY_SAMPLING_H

#include "diagram/placed_density.h"
#include "diagram/random_source.h"

#include <cstddef>
#include <vector>

// `count` points drawn from the random source with probability in
// proportion to rho, in the domain's coordinates: a pixel, or a strip of
// the white around the picture, by its mass, then a point uniformly within
// it. Each point takes four draws.
std::vector<Pixel_point> draw_by_density(const Placed_density& density, std::size_t count,
                                         Random_source& source);

// What drawing by a density of columns x rows pixels holds besides it:
// each row's mass before each run of its pixels, and below each row.
std::size_t memory_for_drawing(std::size_t columns, std::size_t rows);

#endif
