#include <gtest/gtest.h>

#include "render/frame.h"
#include "render/power_cell_drawing.h"
#include "render/view_drawing.h"
#include "tests/render/gl_canvas.h"

#include <cmath>

// Power cells drawn and read back as pixels: a weight moves the side two
// generators share off their midpoint to where the radical line crosses.

namespace {

const int side = 200;

Power_diagram two_weighted(const Domain& domain)
{
  Power_diagram p(domain);
  // The radical line of these lies a quarter of the way from the first to
  // the second: t = 1/2 + (0 - 0.08) / (2 * 0.4^2).
  p.assign({{0.3f, 0.5f, 0}, {0.7f, 0.5f, 0.08}});
  return p;
}

View square_view()
{
  View view;
  view.resize(side, side);
  return view;
}

// Black pixels within a pixel of the column at x, over the rows from 0.1
// to 0.9: a line on a pixel boundary may fall on either side of it.
int black_in_column(const Picture& picture, double x)
{
  int n = 0;
  for (int y = side / 10; y < side * 9 / 10; ++y)
    for (int column = int(x * side) - 1; column <= int(x * side) + 1; ++column)
      n += picture.at(column, y) == black;
  return n;
}

}  // namespace

// On the torus the pair also meet across the period, where the second's
// copy at x = -0.3 lies: t = 1/2 - 0.08 / (2 * 0.6^2), x = 0.3 - 0.6 t.
TEST(PowerCellDrawing, TheSharedSideLiesOnTheRadicalLineNotAtTheMidpoint)
{
  struct Case {
    Domain domain;
    std::vector<double> sides;
  };
  const double across_period = 0.3 - 0.6 * (0.5 - 0.08 / 0.72);
  for (const Case& c : {Case{Domain(), {0.4}}, Case{{Domain::periodic, 1}, {0.4, across_period}}}) {
    GlCanvas canvas(side);
    const View view = square_view();
    const Power_diagram p = two_weighted(c.domain);
    load_view_projection(view);
    clear_view(view);
    draw_lines(visible_power_edges(p, view, view.to_build()), 1.0f, 0, 0, 0);
    end_view_frame();
    const Picture picture = canvas.read();
    for (double x : c.sides)
      EXPECT_GE(black_in_column(picture, x), side * 3 / 4) << "no side at x = " << x;
    EXPECT_EQ(black_in_column(picture, 0.5), 0) << "a side at the midpoint";
    // Nothing else crosses the middle rows: the cells are strips.
    int in_sides = 0;
    for (double x : c.sides)
      in_sides += black_in_column(picture, x);
    EXPECT_EQ(in_sides, picture.count_where(black, [](double, double y) {
                return y >= side / 10 && y < side * 9 / 10;
              }));
  }
}

// The whole-domain frame, as pictures draw it, puts the side in the same place.
TEST(PowerCellDrawing, TheFrameOfTheWholeDomainDrawsTheSameSides)
{
  GlCanvas canvas(side);
  set_frame_viewport(side, side);
  const Power_diagram p = two_weighted(Domain());
  draw_power_edges(p, 1.0f, 0, 0, 0);
  const Picture picture = canvas.read();
  EXPECT_GE(black_in_column(picture, 0.4), side * 3 / 4);
  EXPECT_EQ(black_in_column(picture, 0.5), 0);
}

// A weight large enough empties its neighbour's cell: the hidden generator
// has no side, is marked, and the cells left fill by their sides.
TEST(PowerCellDrawing, AHiddenGeneratorIsMarkedAndHasNoSides)
{
  Power_diagram p{Domain()};
  p.assign({{0.2f, 0.5f, 0}, {0.5f, 0.5f, 0}, {0.8f, 0.5f, 0.2}});
  ASSERT_TRUE(p.hidden(1));
  const View view = square_view();
  const std::vector<float> marks = visible_hidden_generators(p, view, view.to_build());
  ASSERT_EQ(marks.size(), 2u);
  EXPECT_FLOAT_EQ(marks[0] + float(view.centre().x), 0.5f);
  // The one side left is the radical line of the outer two, at
  // x = 0.2 + 0.6 (1/2 - 0.2 / 0.72).
  GlCanvas canvas(side);
  load_view_projection(view);
  clear_view(view);
  draw_lines(visible_power_edges(p, view, view.to_build()), 1.0f, 0, 0, 0);
  end_view_frame();
  const Picture picture = canvas.read();
  EXPECT_GE(black_in_column(picture, 0.2 + 0.6 * (0.5 - 0.2 / 0.72)), side * 3 / 4);
  EXPECT_EQ(black_in_column(picture, 0.35), 0);
  EXPECT_EQ(black_in_column(picture, 0.65), 0);
}

// On the torus every cell is whole: a grid's cells are all filled, each a
// square of four sides, and together they cover the period once.
TEST(PowerCellDrawing, CellsOfTheTorusFillByTheirSides)
{
  Power_diagram p({Domain::periodic, 1});
  std::vector<Weighted_generator> grid;
  for (int j = 0; j < 4; ++j)
    for (int i = 0; i < 4; ++i)
      grid.push_back({float((i + 0.5) / 4), float((j + 0.5) / 4), 0});
  p.assign(grid);
  const View view = square_view();
  const Sided_cells cells = visible_power_cells_by_sides(p, view, view.to_build());
  double area = 0;
  for (std::size_t k = 0; k + 5 < cells.xy.size(); k += 6)
    area += std::abs((cells.xy[k + 2] - cells.xy[k]) * (cells.xy[k + 5] - cells.xy[k + 1]) -
                     (cells.xy[k + 4] - cells.xy[k]) * (cells.xy[k + 3] - cells.xy[k + 1])) / 2;
  EXPECT_NEAR(area, 1, 1e-6);  // no cell reaches past the period, so no copy is drawn
  float four[3];
  side_colour(4, four);
  for (std::size_t k = 0; k < cells.rgb.size(); k += 3)
    EXPECT_EQ(cells.rgb[k], four[0]);
  const Side_counts counts = count_power_sides(p);
  EXPECT_EQ(counts.cells, 16u);
  EXPECT_EQ(counts.five + counts.six + counts.seven, 0u);
}
