/*
 * Draws the legend in pixel coordinates with the origin at the bottom left, over a white panel
 * sized to fit its contents. Swatch colours follow row_sides and texts follow the labels passed
 * in, so the two lists must keep the same order. Both matrix stacks are pushed before drawing and
 * popped after it.
 */
#include "render/side_legend.h"

#include "render/cells_by_sides.h"

#include <GL/gl.h>

#include <algorithm>
#include <cmath>

namespace {

// The number of sides each row's colour stands for, top first.
const int row_sides[] = {8, 7, 6, 5, 4};

void rectangle(int x0, int y0, int x1, int y1)
{
  glBegin(GL_QUADS);
  glVertex2i(x0, y0);
  glVertex2i(x1, y0);
  glVertex2i(x1, y1);
  glVertex2i(x0, y1);
  glEnd();
}

// Whole device pixels, so that swatches keep sharp edges.
int device(const View& view, int pixels)
{
  return int(std::lround(pixels * view.pixel_ratio()));
}

void draw_label(const Pixel_picture& label, int x, int y)
{
  if (label.rgb.empty())
    return;
  glRasterPos2i(x, y);
  // The pixel rows are read without padding: a label 5 pixels wide takes 15 bytes a row, where
  // OpenGL's default alignment of 4 would step 16.
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  glDrawPixels(label.width, label.height, GL_RGB, GL_UNSIGNED_BYTE, label.rgb.data());
}

}  // namespace

const std::vector<std::string>& side_legend_labels()
{
  static const std::vector<std::string> labels = {">7", "7", "6", "5", "<5"};
  return labels;
}

// Each row is as high as its swatch or the tallest label, whichever is
// more; each label is centred on its swatch.
void draw_side_legend(const View& view, const std::vector<Pixel_picture>& labels)
{
  const int rows = int(std::size(row_sides));
  const int swatch = device(view, 12), gap = device(view, 4);
  int label_width = 0, label_height = 0;
  for (const Pixel_picture& label : labels) {
    label_width = std::max(label_width, label.width);
    label_height = std::max(label_height, label.height);
  }
  const int row = std::max(swatch, label_height);
  const int width = gap + swatch + gap + label_width + gap;
  const int height = gap + rows * (row + gap);
  glMatrixMode(GL_PROJECTION);
  glPushMatrix();
  glLoadIdentity();
  glOrtho(0, view.width(), 0, view.height(), -1, 1);
  glMatrixMode(GL_MODELVIEW);
  glPushMatrix();
  glLoadIdentity();
  glPolygonMode(GL_FRONT_AND_BACK, GL_FILL);
  glColor3f(1, 1, 1);
  rectangle(0, 0, width, height);
  for (int k = 0; k < rows; ++k) {
    // Rows count from the top while y grows upwards: with swatches 12 high, gaps of 4 and no
    // taller label, height is 84, row 0 starts at 68 and row 4 at 4.
    const int y = gap + (rows - 1 - k) * (row + gap);
    float rgb[3];
    side_colour(row_sides[k], rgb);
    glColor3fv(rgb);
    rectangle(gap, y + (row - swatch) / 2, gap + swatch, y + (row - swatch) / 2 + swatch);
    if (k < int(labels.size()))
      draw_label(labels[std::size_t(k)], gap + swatch + gap, y + (row - labels[std::size_t(k)].height) / 2);
  }
  // Line mode is left in force here, whatever mode was set on entry.
  glPolygonMode(GL_FRONT_AND_BACK, GL_LINE);
  glPopMatrix();
  glMatrixMode(GL_PROJECTION);
  glPopMatrix();
  glMatrixMode(GL_MODELVIEW);
}
