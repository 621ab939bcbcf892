#ifndef PLENKO_RENDER_GREY_LEVELS_H
#define PLENKO_RENDER_GREY_LEVELS_H

#include "diagram/density.h"

#include <cstddef>
#include <vector>

// A picture's luminance as 8-bit greys, at its own size and then halved
// again and again down to a single pixel, rows from the bottom as the
// domain's y goes. A view far out reads the level whose pixels are about
// as large as its own: a huge picture costs no more to draw than a small
// one, and its fine detail shows as the grey it averages to rather than as
// whichever pixels a sample happens to hit. All levels together take a
// third more than the picture's own greys, a byte and a third a pixel.
class Grey_levels {
public:
  struct Level {
    std::size_t width = 0, height = 0;
    std::vector<unsigned char> grey;

    unsigned char at(std::size_t row, std::size_t column) const { return grey[row * width + column]; }
  };

  explicit Grey_levels(const Luminance_image& picture);
  // What all the levels of a picture of that size take, in bytes.
  static std::size_t bytes_for(std::size_t width, std::size_t height);
  // A level's side from the side of the one below it.
  static std::size_t half_side(std::size_t side) { return (side + 1) / 2; }

  std::size_t count() const { return levels.size(); }
  // Level k has pixels 2^k of the picture's on a side; level 0 is the picture.
  const Level& level(std::size_t k) const { return levels[k]; }

private:
  std::vector<Level> levels;
};

#endif
