#ifndef PLENKO_RENDER_VIEW_VERTICES_H
#define PLENKO_RENDER_VIEW_VERTICES_H

#include "render/view.h"

#include <vector>

// A vertex array in the view's own coordinates: domain positions less the
// view's centre, taken in double and only then rounded to the floats that
// OpenGL reads. Deep in a zoom the offsets are small and keep their digits,
// where absolute floats near 1 would fall on a grid coarser than a pixel.
class View_vertices {
public:
  explicit View_vertices(const View& view) : origin(view.centre()) {}

  void add(double x, double y)
  {
    xy.push_back(static_cast<float>(x - origin.x));
    xy.push_back(static_cast<float>(y - origin.y));
  }
  std::vector<float> take() { return std::move(xy); }

private:
  View::Xy origin;
  std::vector<float> xy;
};

#endif
