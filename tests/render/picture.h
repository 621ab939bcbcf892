#ifndef PLENKO_TESTS_RENDER_PICTURE_H
#define PLENKO_TESTS_RENDER_PICTURE_H

#include <algorithm>
#include <cmath>
#include <ostream>
#include <vector>

struct Rgb {
  unsigned char r, g, b;
  bool operator==(const Rgb& o) const { return r == o.r && g == o.g && b == o.b; }
  bool operator!=(const Rgb& o) const { return !(*this == o); }
};

inline std::ostream& operator<<(std::ostream& os, const Rgb& c)
{
  return os << "rgb(" << int(c.r) << ", " << int(c.g) << ", " << int(c.b) << ")";
}

const Rgb white{255, 255, 255}, black{0, 0, 0}, red{255, 0, 0}, green{0, 255, 0},
    blue{0, 0, 255};

// A square frame read back from the window, row 0 at the bottom as in GL.
// Positions in domain units map to pixels by scaling with the side length.
struct Picture {
  int size;
  std::vector<Rgb> pixels;

  Rgb at(int x, int y) const { return pixels[y * size + x]; }

  double to_pixels(double domain) const { return domain * size; }

  int count(Rgb colour) const
  {
    int n = 0;
    for (const Rgb& p : pixels)
      n += p == colour;
    return n;
  }

  // Some pixel of the colour whose centre lies within `radius` pixels of the
  // domain point: rasterisation may put a line through either of two rows.
  bool has_near(double x, double y, Rgb colour, double radius = 1.0) const
  {
    const double cx = to_pixels(x), cy = to_pixels(y);
    for (int py = std::max(0, int(cy - radius)); py <= std::min(size - 1, int(cy + radius)); ++py)
      for (int px = std::max(0, int(cx - radius)); px <= std::min(size - 1, int(cx + radius)); ++px)
        if (at(px, py) == colour && std::hypot(px + 0.5 - cx, py + 0.5 - cy) <= radius)
          return true;
    return false;
  }

  template <class Where>
  int count_where(Rgb colour, Where where) const
  {
    int n = 0;
    for (int y = 0; y < size; ++y)
      for (int x = 0; x < size; ++x)
        n += at(x, y) == colour && where(x + 0.5, y + 0.5);
    return n;
  }
};

#endif
