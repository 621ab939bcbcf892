#ifndef PLENKO_RENDER_VIEW_DRAWING_H
#define PLENKO_RENDER_VIEW_DRAWING_H

#include "render/pixel_density.h"
#include "render/view.h"

#include <functional>
#include <vector>

// OpenGL for a View: the projection of its coordinates (View_vertices)
// and the arrays drawn in them. Each call sets the colour, and the point
// size or line width it is given, and leaves them set.

// Viewport over the client area; the projection maps the view's
// coordinates to its pixels; the model-view matrix is the identity.
void load_view_projection(const View& view);
// Clears the client area: the shown domain white, the margin around it
// neutral grey. The scissor test stays on, cut to the shown domain's
// pixels, so nothing drawn afterwards reaches the margin; end_view_frame
// ends it.
void clear_view(const View& view);
void end_view_frame();
// `draw` once, or, with the copies shown, once on each of the nine tiles,
// moved onto it and cut to it.
void draw_tiles(const View& view, const std::function<void()>& draw);
// Pales the eight copies around the domain, when they show.
void dim_copies(const View& view);

void draw_lines(const std::vector<float>& xy, float r, float g, float b);
void draw_lines(const std::vector<float>& xy, float width, float r, float g, float b);
void draw_points(const std::vector<float>& xy, float size, float r, float g, float b);
// The picture over the whole client area, pixel for pixel.
void draw_pixel_picture(const Pixel_picture& picture);
// The same, each pixel darkening what lies beneath it by its grey, as a
// print over a print: white leaves what is beneath as it was.
void multiply_pixel_picture(const Pixel_picture& picture);
// Filled triangles with a colour per vertex; polygons are outlines again after.
void draw_filled_triangles(const std::vector<float>& xy, const std::vector<float>& rgb);

#endif
