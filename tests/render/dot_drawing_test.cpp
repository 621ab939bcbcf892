// Before X11's headers, whose None would clash with gtest's.
#include <gtest/gtest.h>

#include "render/dot_drawing.h"
#include "tests/render/gl_canvas.h"

#include <CGAL/number_type_config.h>

// One dot in the middle of a 200-pixel canvas over the unit square: a
// disk of its radius while it is wide enough, otherwise a square point of
// a pixel or two, so that the dot never disappears.
TEST(DrawDots, DrawsADiskOrAtLeastAPixel)
{
  const struct {
    const char* name;
    float radius;
    double least, most;  // black pixels
  } cases[] = {
      {"a disk 40 pixels across", 0.1f, 0.97 * CGAL_PI * 400, 1.03 * CGAL_PI * 400},
      {"a disk 4 pixels across", 0.01f, 9, 16},
      {"2 pixels across: a square of 2 x 2", 0.005f, 4, 4},
      {"a hundredth of a pixel: one pixel", 0.00002f, 1, 1},
  };
  GlCanvas canvas(200);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    canvas.clear();
    draw_dots({0.5f, 0.5f}, c.radius, 200);
    const Picture picture = canvas.read();
    EXPECT_GE(picture.count(black), c.least);
    EXPECT_LE(picture.count(black), c.most);
    EXPECT_EQ(picture.count(black) + picture.count(white), 200 * 200);
    EXPECT_TRUE(picture.has_near(0.5, 0.5, black));
  }
}

// Each dot its own radius; polygons are outlines again afterwards, as the
// other layers expect.
TEST(DrawDots, GivesEachDotItsOwnRadius)
{
  GlCanvas canvas(200);
  draw_dots({0.25f, 0.5f, 0.75f, 0.5f}, std::vector<float>{0.05f, 0.1f}, 200);
  const Picture picture = canvas.read();
  const int left = picture.count_where(black, [](double x, double) { return x < 100; });
  const int right = picture.count_where(black, [](double x, double) { return x >= 100; });
  EXPECT_NEAR(double(right) / left, 4, 0.2);
  GLint modes[2];
  glGetIntegerv(GL_POLYGON_MODE, modes);
  EXPECT_EQ(modes[0], GL_LINE);
}
