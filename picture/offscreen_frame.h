#ifndef PLENKO_PICTURE_OFFSCREEN_FRAME_H
#define PLENKO_PICTURE_OFFSCREEN_FRAME_H

#include "render/frame.h"

#include <functional>
#include <vector>

// Pixels of a picture, 8-bit red, green and blue, rows from the top.
struct Rgb_image {
  int width = 0;
  int height = 0;
  std::vector<unsigned char> rgb;
};

// The frame the window would show in a client area of width x height
// pixels, drawn by the same code into an offscreen buffer of Mesa's. Needs
// no display; throws std::runtime_error when no offscreen OpenGL is to be had.
// Leaves no OpenGL context current.
Rgb_image draw_offscreen(const Diagram& diagram, const Frame_layers& layers, int width,
                         int height);

// Whatever `draw` draws into an offscreen buffer of width x height pixels,
// set up as a window of that size sets itself up.
Rgb_image draw_offscreen(int width, int height, const std::function<void()>& draw);

#endif
