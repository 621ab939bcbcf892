/*
 * Maps between pixels and domain points from a centre, a magnification and a fitted scale derived
 * from the client size. The scale is recomputed at each use, so a resize takes effect without
 * touching the centre or the zoom. Zooming and panning move the centre and then clamp it to what
 * is shown.
 */
#include "render/view.h"

#include <algorithm>

void View::resize(int width, int height)
{
  w = width;
  h = height;
}

void View::set_domain(double height, bool with_copies)
{
  // Only a real change refits, so repeated calls with the same domain keep the current zoom and
  // centre.
  const bool changed = height != domain_h || with_copies != copies;
  domain_h = height;
  copies = with_copies;
  if (changed)
    fit();
}

void View::fit()
{
  magnification = 1;
  mid = {0.5, domain_h / 2};
}

double View::fit_scale_x() const
{
  // A client area of 900 x 600 with copies at height 1 gives across 300 and up 200, so the
  // unstretched scale is 200 on both axes.
  const double across = double(w) / tiles(), up = h / (tiles() * domain_h);
  return stretch ? across : std::min(across, up);
}

double View::fit_scale_y() const
{
  const double across = double(w) / tiles(), up = h / (tiles() * domain_h);
  return stretch ? up : std::min(across, up);
}

double View::scale_x() const
{
  return magnification * fit_scale_x();
}

double View::scale_y() const
{
  return magnification * fit_scale_y();
}

void View::zoom_about(double px, double py, double factor)
{
  if (!has_pixels())
    return;
  const Xy fixed = to_domain(px, py);
  magnification = std::clamp(magnification * factor, min_zoom, max_zoom);
  // Solved with the new scale: in a view 400 pixels wide at scale 400 and centre 0.5, pixel 300
  // shows 0.75, and doubling the zoom moves the centre to 0.75 - 100 / 800 = 0.625.
  mid = {fixed.x - (px - w / 2.0) / scale_x(), fixed.y - (h / 2.0 - py) / scale_y()};
  keep_shown_in_sight();
}

void View::pan(double dx, double dy)
{
  if (!has_pixels())
    return;
  mid = {mid.x - dx / scale_x(), mid.y + dy / scale_y()};
  keep_shown_in_sight();
}

// The centre stays on what is shown, so some of it always shows.
void View::keep_shown_in_sight()
{
  const Box s = shown();
  mid = {std::clamp(mid.x, s.x0, s.x1), std::clamp(mid.y, s.y0, s.y1)};
}

// The origin's pixel is found first, so that in the fitted, stretched view
// x is exactly px / w and the right and bottom edges land on 1 and 0.
View::Xy View::to_domain(double px, double py) const
{
  const double sx = scale_x(), sy = scale_y();
  const double ox = w / 2.0 - mid.x * sx;
  const double oy = h / 2.0 + mid.y * sy;
  return {(px - ox) / sx, (oy - py) / sy};
}

View::Xy View::to_pixel(double x, double y) const
{
  return {w / 2.0 + (x - mid.x) * scale_x(), h / 2.0 - (y - mid.y) * scale_y()};
}

View::Box View::visible() const
{
  const Xy top_left = to_domain(0, 0), bottom_right = to_domain(w, h);
  return {top_left.x, bottom_right.y, bottom_right.x, top_left.y};
}

View::Box View::shown() const
{
  if (copies)
    return {-1, -domain_h, 2, 2 * domain_h};
  return {0, 0, 1, domain_h};
}

View::Box View::to_build() const
{
  return copies ? Box{0, 0, 1, domain_h} : visible();
}
