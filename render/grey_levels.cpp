/*
 * Turns a luminance picture into a chain of 8-bit grey levels, each averaged from the one before.
 * The constructor converts the picture, then halves the last level until one pixel remains.
 * bytes_for walks the same sizes without building them, so both must step by half_side.
 */
#include "render/grey_levels.h"

#include <algorithm>
#include <cmath>

namespace {

Grey_levels::Level as_greys(const Luminance_image& picture)
{
  Grey_levels::Level level{picture.width, picture.height, {}};
  level.grey.resize(picture.width * picture.height);
  for (std::size_t j = 0; j < picture.height; ++j) {
    // Flips the rows: at height 3, level row 0 reads picture row 2.
    const float* from_top = &picture.values[(picture.height - 1 - j) * picture.width];
    for (std::size_t k = 0; k < picture.width; ++k)
      level.grey[j * picture.width + k] = static_cast<unsigned char>(std::lround(255 * from_top[k]));
  }
  return level;
}

// Each pixel the mean of the two by two beneath it; on an odd side the
// last pixel has only the one or two there are.
Grey_levels::Level halved(const Grey_levels::Level& finer)
{
  Grey_levels::Level level{Grey_levels::half_side(finer.width), Grey_levels::half_side(finer.height), {}};
  level.grey.resize(level.width * level.height);
  for (std::size_t j = 0; j < level.height; ++j)
    for (std::size_t k = 0; k < level.width; ++k) {
      unsigned int sum = 0, pixels = 0;
      for (std::size_t r = 2 * j; r < std::min(2 * j + 2, finer.height); ++r)
        for (std::size_t c = 2 * k; c < std::min(2 * k + 2, finer.width); ++c) {
          sum += finer.at(r, c);
          ++pixels;
        }
      // Adding half the count rounds to nearest: a sum of 10 over 4 pixels gives 12 / 4 = 3, not
      // 2.
      level.grey[j * level.width + k] = static_cast<unsigned char>((sum + pixels / 2) / pixels);
    }
  return level;
}

}  // namespace

std::size_t Grey_levels::bytes_for(std::size_t width, std::size_t height)
{
  std::size_t bytes = width * height;
  // A 5 by 3 picture takes 15 + 6 + 2 + 1 = 24 bytes.
  for (; width > 1 || height > 1; width = half_side(width), height = half_side(height))
    bytes += half_side(width) * half_side(height);
  return bytes;
}

Grey_levels::Grey_levels(const Luminance_image& picture)
{
  levels.push_back(as_greys(picture));
  // A side of one halves to one, so a long thin picture keeps shrinking along its other side.
  while (levels.back().width > 1 || levels.back().height > 1)
    levels.push_back(halved(levels.back()));
}
