#ifndef PLENKO_TESTS_DIAGRAM_SHADED_DENSITY_H
#define PLENKO_TESTS_DIAGRAM_SHADED_DENSITY_H

#include "diagram/density.h"

#include <cstddef>
#include <memory>

// A side x side picture darker towards the bottom left, every pixel a
// little different, weighed with gamma 2.
inline std::shared_ptr<const Density> shaded(std::size_t side)
{
  Luminance_image image{side, side, {}};
  for (std::size_t row = 0; row < side; ++row)
    for (std::size_t column = 0; column < side; ++column)
      image.values.push_back(float(column + side - row) / float(2 * side));
  return std::make_shared<Density>(image, 2);
}

#endif
