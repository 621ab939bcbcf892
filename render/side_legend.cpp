/*
 * Draws the key as plain OpenGL geometry in pixel coordinates, its labels built from line strokes
 * rather than a font. draw_side_legend swaps in a projection of one unit per pixel, fills a white
 * panel, draws a swatch and a label for each row, and puts both matrices back. It needs a current
 * OpenGL context, and it leaves the polygon mode at GL_LINE and the matrix mode at GL_MODELVIEW
 * whatever they were before.
 */
#include "render/side_legend.h"

#include "render/cells_by_sides.h"

#include <GL/gl.h>

#include <string>

namespace {

const int swatch = 12, gap = 4, glyph_width = 6, glyph_height = 10;

// Strokes on a glyph's box from (0, 0) to (1, 1), y upwards: the segments
// of a seven-segment digit, and the two angle brackets.
struct Stroke {
  float x0, y0, x1, y1;
};

// A character without a case here yields no strokes but still advances the text by a glyph,
// leaving a blank.
std::vector<Stroke> strokes_of(char c)
{
  const Stroke a{0, 1, 1, 1}, b{1, 1, 1, 0.5f}, cc{1, 0.5f, 1, 0}, d{0, 0, 1, 0},
      e{0, 0.5f, 0, 0}, f{0, 1, 0, 0.5f}, g{0, 0.5f, 1, 0.5f};
  switch (c) {
  case '4': return {f, g, b, cc};
  case '5': return {a, f, g, cc, d};
  case '6': return {a, f, g, e, d, cc};
  case '7': return {a, b, cc};
  case '<': return {{1, 1, 0, 0.5f}, {0, 0.5f, 1, 0}};
  case '>': return {{0, 1, 1, 0.5f}, {1, 0.5f, 0, 0}};
  default: return {};
  }
}

void rectangle(GLenum mode, int x0, int y0, int x1, int y1)
{
  glBegin(mode);
  glVertex2i(x0, y0);
  glVertex2i(x1, y0);
  glVertex2i(x1, y1);
  glVertex2i(x0, y1);
  glEnd();
}

// Half-pixel offsets put each one-pixel line on a row of pixels.
void text(const std::string& label, int x, int y)
{
  glBegin(GL_LINES);
  for (char c : label) {
    for (const Stroke& s : strokes_of(c)) {
      // Strokes span x + 0.5 to x + 4.5 and the next glyph starts at x + 6.5, which keeps
      // neighbours apart.
      glVertex2f(x + 0.5f + s.x0 * (glyph_width - 2), y + 0.5f + s.y0 * (glyph_height - 1));
      glVertex2f(x + 0.5f + s.x1 * (glyph_width - 2), y + 0.5f + s.y1 * (glyph_height - 1));
    }
    x += glyph_width;
  }
  glEnd();
}

}  // namespace

void draw_side_legend(const View& view)
{
  const struct {
    int sides;
    const char* label;
  } rows[] = {{8, ">7"}, {7, "7"}, {6, "6"}, {5, "5"}, {4, "<5"}};
  const int rows_count = int(sizeof rows / sizeof rows[0]);
  const int width = gap + swatch + gap + 2 * glyph_width + gap;
  const int height = gap + rows_count * (swatch + gap);
  glMatrixMode(GL_PROJECTION);
  glPushMatrix();
  glLoadIdentity();
  glOrtho(0, view.width(), 0, view.height(), -1, 1);
  glMatrixMode(GL_MODELVIEW);
  glPushMatrix();
  glLoadIdentity();
  // Without this the quads would show as outlines under GL_LINE.
  glPolygonMode(GL_FRONT_AND_BACK, GL_FILL);
  glColor3f(1, 1, 1);
  rectangle(GL_QUADS, 0, 0, width, height);
  for (int k = 0; k < rows_count; ++k) {
    // Row 0 goes on top, as y grows upwards here: y is 68 for k = 0 and 4 for k = 4.
    const int y = gap + (rows_count - 1 - k) * (swatch + gap);
    float rgb[3];
    side_colour(rows[k].sides, rgb);
    glColor3fv(rgb);
    rectangle(GL_QUADS, gap, y, gap + swatch, y + swatch);
    glColor3f(0, 0, 0);
    // One pixel up centres the 10-pixel glyph on the 12-pixel swatch.
    text(rows[k].label, gap + swatch + gap, y + 1);
  }
  glPolygonMode(GL_FRONT_AND_BACK, GL_LINE);
  glPopMatrix();
  glMatrixMode(GL_PROJECTION);
  glPopMatrix();
  glMatrixMode(GL_MODELVIEW);
}
