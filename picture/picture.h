#ifndef PLENKO_PICTURE_PICTURE_H
#define PLENKO_PICTURE_PICTURE_H

#include "render/frame.h"

#include <functional>
#include <string>

// Pictures of what a window of width x height pixels shows: the same layers
// in the same colours and widths. Each file appears only when complete;
// failures throw a File_error naming it.

// The frame as the window draws it, pixel for pixel.
void save_png(const Diagram& diagram, const Frame_layers& layers, int width, int height,
              const std::string& path);

// Whatever `draw` draws in a width x height window, drawn offscreen: the
// window's own frame, pixel for pixel, when `draw` is its own drawing.
void save_png(int width, int height, const std::function<void()>& draw, const std::string& path);

// Lines, points and circles over a viewBox of the unit square, stretched
// over width x height pixels as the window stretches it; lines and points
// keep their widths in pixels.
void save_svg(const Diagram& diagram, const Frame_layers& layers, int width, int height,
              const std::string& path);

#endif
