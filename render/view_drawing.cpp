/*
 * Sets up fixed-function OpenGL for one frame of a view and draws arrays and pictures into it.
 * load_view_projection puts the origin at the view's centre, clear_view paints the background and
 * leaves the scissor on the shown domain, the drawing calls follow, and end_view_frame switches
 * the scissor off. The functions share GL's global state, so filled drawing has to put the polygon
 * mode back to GL_LINE when it ends.
 */
#include "render/view_drawing.h"
#include "render/vertex_array_drawing.h"

#include "render/viewport_bitmap.h"

#include <GL/gl.h>

#include <algorithm>
#include <cmath>
#include <functional>

namespace {

const float margin_grey = 0.82f;

// Whole pixels that the box touches, in GL's rows from the bottom.
void scissor_to(const View& view, const View::Box& box)
{
  // Pixel rows count downwards while y grows upwards, so the top left pixel comes from x0 and y1.
  const View::Xy top_left = view.to_pixel(box.x0, box.y1);
  const View::Xy bottom_right = view.to_pixel(box.x1, box.y0);
  auto column = [&](double x) { return int(std::clamp(x, 0.0, double(view.width()))); };
  auto row = [&](double y) { return int(std::clamp(y, 0.0, double(view.height()))); };
  // Rounding goes outwards: a box from 10.3 to 20.6 takes columns 10 to 21. The clamp comes before
  // the conversion to int, which a far zoomed position could overflow.
  const int left = column(std::floor(top_left.x)), right = column(std::ceil(bottom_right.x));
  const int top = row(std::floor(top_left.y)), bottom = row(std::ceil(bottom_right.y));
  glScissor(left, view.height() - bottom, right - left, bottom - top);
  glEnable(GL_SCISSOR_TEST);
}

}  // namespace

void load_view_projection(const View& view)
{
  glViewport(0, 0, view.width(), view.height());
  glMatrixMode(GL_PROJECTION);
  glLoadIdentity();
  // At 800 pixels and 400 pixels per unit, half the width is 1, so x runs from -1 to 1 around the
  // centre.
  const double half_width = view.width() / 2.0 / view.scale_x();
  const double half_height = view.height() / 2.0 / view.scale_y();
  glOrtho(-half_width, half_width, -half_height, half_height, -1, 1);
  glMatrixMode(GL_MODELVIEW);
  glLoadIdentity();
}

void clear_view(const View& view)
{
  // glClear obeys the scissor, so a leftover one would keep the grey from the margin.
  glDisable(GL_SCISSOR_TEST);
  glClearColor(margin_grey, margin_grey, margin_grey, 1);
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  glClearColor(1, 1, 1, 1);
  scissor_to(view, view.shown());
  glClear(GL_COLOR_BUFFER_BIT);
}

// The copies of generators near a side that complete the cells there have
// incomplete cells of their own: each tile is cut to its own rectangle.
void draw_tiles(const View& view, const std::function<void()>& draw)
{
  if (!view.copies_shown()) {
    draw();
    return;
  }
  const double h = view.domain_height();
  for (int j = -1; j <= 1; ++j)
    for (int i = -1; i <= 1; ++i) {
      scissor_to(view, {double(i), j * h, i + 1.0, (j + 1) * h});
      // Starting again from the identity keeps the shifts of earlier tiles from adding up.
      glLoadIdentity();
      glTranslated(i, j * h, 0);
      draw();
    }
  glLoadIdentity();
  scissor_to(view, view.shown());
}

// White at 60% over the eight copies, so the domain itself stands out.
void dim_copies(const View& view)
{
  if (!view.copies_shown())
    return;
  const double h = view.domain_height();
  const View::Xy c = view.centre();
  glEnable(GL_BLEND);
  glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
  glPolygonMode(GL_FRONT_AND_BACK, GL_FILL);
  glColor4f(1, 1, 1, 0.6f);
  for (int j = -1; j <= 1; ++j)
    for (int i = -1; i <= 1; ++i)
      if (i != 0 || j != 0)
        glRectd(i - c.x, j * h - c.y, i + 1 - c.x, (j + 1) * h - c.y);
  glPolygonMode(GL_FRONT_AND_BACK, GL_LINE);
  glDisable(GL_BLEND);
}

void end_view_frame()
{
  glDisable(GL_SCISSOR_TEST);
}

void draw_lines(const std::vector<float>& xy, float r, float g, float b)
{
  glColor3f(r, g, b);
  draw_vertex_array(GL_LINES, xy);
}

void draw_lines(const std::vector<float>& xy, float width, float r, float g, float b)
{
  glLineWidth(width);
  draw_lines(xy, r, g, b);
}

void draw_points(const std::vector<float>& xy, float size, float r, float g, float b)
{
  glColor3f(r, g, b);
  glPointSize(size);
  draw_vertex_array(GL_POINTS, xy);
}

void draw_filled_triangles(const std::vector<float>& xy, const std::vector<float>& rgb)
{
  if (xy.empty())
    return;
  glPolygonMode(GL_FRONT_AND_BACK, GL_FILL);
  glEnableClientState(GL_COLOR_ARRAY);
  // Three floats per vertex beside two in `xy`, so `rgb` must hold at least 1.5 times as many.
  glColorPointer(3, GL_FLOAT, 0, rgb.data());
  draw_vertex_array(GL_TRIANGLES, xy);
  glDisableClientState(GL_COLOR_ARRAY);
  glPolygonMode(GL_FRONT_AND_BACK, GL_LINE);
}

void draw_pixel_picture(const Pixel_picture& picture)
{
  if (picture.rgb.empty())
    return;
  at_viewport_corner([&] {
    // Rows are packed: three pixels take 9 bytes, where GL's default alignment of 4 would read 12.
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glDrawPixels(picture.width, picture.height, GL_RGB, GL_UNSIGNED_BYTE, picture.rgb.data());
  });
}

void multiply_pixel_picture(const Pixel_picture& picture)
{
  glEnable(GL_BLEND);
  // The product of both colours: 0.5 over 0.8 gives 0.4.
  glBlendFunc(GL_ZERO, GL_SRC_COLOR);
  draw_pixel_picture(picture);
  glDisable(GL_BLEND);
}
