#ifndef PLENKO_RENDER_DOT_DRAWING_H
#define PLENKO_RENDER_DOT_DRAWING_H

#include <vector>

// Black dots, each a disk around its point of `xy` (pairs, in the
// projection's coordinates, `scale` pixels to a unit). A dot less than
// two pixels across is drawn as a square point of one or two pixels, so
// that none is lost however far the picture is zoomed out. Polygons are
// outlines again after.
void draw_dots(const std::vector<float>& xy, float radius, double scale);
// One radius for each point.
void draw_dots(const std::vector<float>& xy, const std::vector<float>& radii, double scale);

#endif
