#ifndef PLENKO_TESTS_RENDER_DIAGRAM_FILL_H
#define PLENKO_TESTS_RENDER_DIAGRAM_FILL_H

#include "tests/diagram/small_diagrams.h"

// The domain point at the centre of pixel (x, y) of a square window, where a
// point of odd size covers whole pixels.
inline Point pixel_centre(int x, int y, int window_size)
{
  return Point((x + 0.5f) / window_size, (y + 0.5f) / window_size);
}

#endif
