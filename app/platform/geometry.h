#ifndef PLENKO_PLATFORM_GEOMETRY_H
#define PLENKO_PLATFORM_GEOMETRY_H

#include <cstdint>

// A position in a window's client area, in pixels: x to the right and y
// downwards from the top left. It may lie outside while the mouse is captured.
struct CPoint {
  std::int32_t x = 0;
  std::int32_t y = 0;
};

struct CRect {
  std::int32_t left = 0;
  std::int32_t top = 0;
  std::int32_t right = 0;
  std::int32_t bottom = 0;

  std::int32_t Width() const { return right - left; }
  std::int32_t Height() const { return bottom - top; }
};

#endif
