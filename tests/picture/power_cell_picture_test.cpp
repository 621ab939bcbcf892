#include "diagram/capacity_relaxation.h"
#include "picture/picture.h"
#include "tests/diagram/small_diagrams.h"
#include "tests/files/temporary_folder.h"
#include "tests/picture/read_png.h"

#include <gtest/gtest.h>

// Pictures of a capacity run draw its power cells, as the window shows
// them: the side two weighted generators share where their radical line
// crosses, a quarter of the way from the first to the second, and the rings
// at the power cells' centroids.

namespace {

Frame_layers with_power_cells(const Diagram& d, Frame_layers layers)
{
  Power_diagram p{Domain()};
  p.assign({{0.3f, 0.5f, 0}, {0.7f, 0.5f, 0.08}});
  layers.power_cells = std::make_shared<const Solved_power_cells>(
      Solved_power_cells{std::move(p), {{0.2, 0.5}, {0.7, 0.5}}, d.revision(), 0, 0});
  return layers;
}

bool black_in_column(const Rgb_image& image, double x, double y)
{
  const int row = image.height - 1 - int(y * image.height);
  for (int column = int(x * image.width) - 1; column <= int(x * image.width) + 1; ++column) {
    const unsigned char* p = &image.rgb[(std::size_t(row) * image.width + column) * 3];
    if (p[0] == 0 && p[1] == 0 && p[2] == 0)
      return true;
  }
  return false;
}

}  // namespace

TEST(PowerCellPicture, PngAndSvgDrawThePowerCellsSideNotTheBisector)
{
  Temporary_folder folder;
  Diagram d;
  fill(d, {Point(0.3f, 0.5f), Point(0.7f, 0.5f)});
  const Frame_layers layers = with_power_cells(d, Frame_layers{false, true, false, true, false});

  const std::string png = folder.file("power.png");
  save_image(d, layers, 300, png);
  const Rgb_image image = read_png(png);
  EXPECT_TRUE(black_in_column(image, 0.4, 0.2));
  EXPECT_FALSE(black_in_column(image, 0.5, 0.2));

  const std::string svg = folder.file("power.svg");
  Svg_paper paper;
  paper.side = 300;
  save_svg(d, layers, paper, svg);
  const std::string text = Temporary_folder::contents(svg);
  EXPECT_NE(text.find("M0.4 0L0.4 1"), std::string::npos) << text;
  EXPECT_EQ(text.find("M0.5 "), std::string::npos);
  EXPECT_NE(text.find("<circle cx=\"0.2\" cy=\"0.5\""), std::string::npos);
}
