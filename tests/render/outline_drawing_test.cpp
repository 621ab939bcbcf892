#include <gtest/gtest.h>

#include "render/outline_drawing.h"
#include "render/view_drawing.h"
#include "tests/render/gl_canvas.h"

namespace {

Domain l_with_lake()
{
  Outline_polygon l{{{0, 0}, {2, 0}, {2, 1}, {1, 1}, {1, 2}, {0, 2}},
                    {{{0.4, 0.4}, {0.6, 0.4}, {0.6, 0.6}, {0.4, 0.6}}}};
  return Domain::polygon_of(Outline{{l}});
}

}  // namespace

// The L's missing quarter and its lake are shaded in the margin's grey,
// the rest of it stays white, and its outline shows between them.
TEST(OutlineDrawing, ShadesOutsideThePolygonAndDrawsItsOutline)
{
  const int n = 200;
  GlCanvas canvas(n);
  const Domain domain = l_with_lake();
  View view;
  view.resize(n, n);
  view.set_domain(domain.height, false);
  load_view_projection(view);
  clear_view(view);
  Outline_drawing outline;
  outline.draw(domain, view, 1.0f);
  const Picture picture = canvas.read();
  end_view_frame();
  const auto pixel = [&](double x, double y) {
    const View::Xy p = view.to_pixel(x, y);
    return picture.at(int(p.x), n - 1 - int(p.y));
  };
  const Rgb shade{209, 209, 209};
  EXPECT_EQ(pixel(0.75, 0.75), shade) << "the missing quarter";
  EXPECT_EQ(pixel(0.25, 0.25), shade) << "the lake";
  EXPECT_EQ(pixel(0.1, 0.1), white);
  EXPECT_EQ(pixel(0.75, 0.25), white);
  EXPECT_EQ(pixel(0.25, 0.75), white);
  int dark = 0;
  for (int k = -2; k <= 2; ++k) {
    const View::Xy p = view.to_pixel(0.5 + k / double(n), 0.75);
    dark += picture.at(int(p.x), n - 1 - int(p.y)).r < 150;
  }
  EXPECT_GE(dark, 1) << "the outline along x = 0.5";

  // Over a square, nothing is shaded or drawn.
  clear_view(view);
  outline.draw(Domain(), view, 1.0f);
  const Picture square = canvas.read();
  end_view_frame();
  const View::Xy quarter = view.to_pixel(0.75, 0.75);
  EXPECT_EQ(square.at(int(quarter.x), n - 1 - int(quarter.y)), white);
}
