#ifndef PLENKO_RENDER_PIXEL_DENSITY_H
#define PLENKO_RENDER_PIXEL_DENSITY_H

#include "diagram/diagram.h"
#include "render/vertex_grid.h"
#include "render/view.h"

#include <vector>

// When cells are smaller than a few pixels, their edges and points only
// blacken the picture. These pictures show instead, pixel by pixel, how
// many generators fall there against the mean, and how many of their cells
// are not hexagons. Each pixel pools the pixels around it, enough of them
// to hold several generators on average, so that an even spread reads as
// an even tone rather than as noise.
struct Pixel_picture {
  int width = 0, height = 0;
  std::vector<unsigned char> rgb;  // rows from the bottom, as OpenGL reads them
};

// White where no generator falls, mid grey at the mean density over the
// square, black at twice the mean or more.
Pixel_picture generator_density(const Diagram& d, const Vertex_grid& grid, const View& view);

// The hexagons' colour where every cell wholly inside the domain has six
// sides, turning to the defect colour as the share of other cells grows to
// a half; pixels holding no such cell stay white.
Pixel_picture defect_share(const Diagram& d, const Vertex_grid& grid, const View& view);

#endif
