#include "app/platform/text_bitmap.h"
#include "render/cells_by_sides.h"
#include "tests/app/shell_fixture.h"

#include <gtest/gtest.h>

#include <QFontMetricsF>
#include <QWidget>

#include <cmath>
#include <cstdlib>

// On a scaled screen (QT_SCALE_FACTOR=2) lines, dots and the side-count key
// are as many device pixels wider as the screen has device pixels per
// pixel: they look as they do on a screen of unit scale. Run at both scales.

namespace {

typedef Diagram::Point Point;

// How dark a pixel is, from 0 for white to 1 for black: summed across a
// line it gives the line's width, however it is smoothed.
double darkness(QRgb pixel)
{
  return (255 - qGray(pixel)) / 255.0;
}

bool is_colour(QRgb pixel, const float rgb[3])
{
  return std::abs(qRed(pixel) - int(std::lround(rgb[0] * 255))) <= 2 &&
         std::abs(qGreen(pixel) - int(std::lround(rgb[1] * 255))) <= 2 &&
         std::abs(qBlue(pixel) - int(std::lround(rgb[2] * 255))) <= 2;
}

// Whether the bitmap, its rows from the bottom, shows somewhere in the
// image's rectangle `area`.
bool shows_in(const QImage& image, const QRect& area, const Text_bitmap& text)
{
  for (int top = area.top(); top + text.height <= area.bottom(); ++top) {
    for (int left = area.left(); left + text.width <= area.right(); ++left) {
      bool same = true;
      for (int j = 0; same && j < text.height; ++j) {
        for (int i = 0; same && i < text.width; ++i) {
          const unsigned char* rgb =
              &text.rgb[(std::size_t(text.height - 1 - j) * text.width + i) * 3];
          const QRgb pixel = image.pixel(left + i, top + j);
          same = std::abs(qRed(pixel) - rgb[0]) <= 2 && std::abs(qGreen(pixel) - rgb[1]) <= 2 &&
                 std::abs(qBlue(pixel) - rgb[2]) <= 2;
        }
      }
      if (same)
        return true;
    }
  }
  return false;
}

class HiDpi : public Open_window {
protected:
  // Two generators: one vertical Voronoi edge, x = 1/2, between them.
  QImage two_generators()
  {
    dlg.document.start(Start::at({Point(0.25f, 0.5f), Point(0.75f, 0.5f)}));
    dlg.RedrawWindow();
    return grab(*surface);
  }

  double ratio() const { return surface->devicePixelRatio(); }
};

}  // namespace

TEST_F(HiDpi, LinesAndDotsAreWiderByThePixelRatio)
{
  open([this] {
    const QImage image = two_generators();
    const QSize size = image.size();
    // Across the edge, a quarter of the way up: away from the generators.
    const QPoint edge = pixel_of(0.5, 0.25, size);
    double width = 0;
    for (int x = edge.x() - 10; x <= edge.x() + 10; ++x)
      width += darkness(image.pixel(x, edge.y()));
    EXPECT_NEAR(width, 1 * ratio(), 0.35) << "at a pixel ratio of " << ratio();

    // A dot 3 pixels across: a square, or a disk where it is smoothed.
    const QPoint dot = pixel_of(0.25, 0.5, size);
    double area = 0;
    for (int y = dot.y() - 12; y <= dot.y() + 12; ++y)
      for (int x = dot.x() - 12; x <= dot.x() + 12; ++x)
        area += darkness(image.pixel(x, y));
    const double r2 = ratio() * ratio();
    EXPECT_GE(area, 6 * r2);
    EXPECT_LE(area, 10 * r2);
  });
}

// The swatches are 12 layout pixels square, and the labels are the
// window's own text, written at its device pixels.
TEST_F(HiDpi, SideCountKeyGrowsWithThePixelRatioAndWritesInTheWindowsFont)
{
  open([this] {
    dlg.show_cells_by_sides = true;
    const QImage image = two_generators();
    float hexagons[3];
    side_colour(6, hexagons);  // no cell of two generators has six sides: only the key shows it
    int swatch = 0;
    for (int y = 0; y < image.height(); ++y)
      for (int x = 0; x < image.width(); ++x)
        swatch += is_colour(image.pixel(x, y), hexagons);
    const double side = std::lround(12 * ratio());
    EXPECT_NEAR(swatch, side * side, 2 * side);

    const Text_bitmap six = DrawTextBitmap(dlg, "6");
    EXPECT_EQ(six.height, int(std::ceil(QFontMetricsF(window->font()).height() * ratio())));
    const QRect key_corner(0, image.height() / 2, image.width() / 3, image.height() / 2);
    EXPECT_TRUE(shows_in(image, key_corner, six));
  });
}
