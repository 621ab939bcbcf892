#include "picture/picture.h"
#include "tests/diagram/small_diagrams.h"
#include "tests/files/temporary_folder.h"

namespace {

int occurrences(const std::string& text, const std::string& word)
{
  int n = 0;
  for (std::size_t at = text.find(word); at != std::string::npos; at = text.find(word, at + 1))
    ++n;
  return n;
}

Svg_paper pixels(int side)
{
  Svg_paper paper;
  paper.side = side;
  return paper;
}

}  // namespace

TEST(SvgPicture, HoldsTheShownLayersOverTheUnitSquare)
{
  Temporary_folder folder;
  Diagram d;
  fill(d, {Point(0.25f, 0.25f), Point(0.75f, 0.25f), Point(0.25f, 0.75f), Point(0.75f, 0.75f)});
  d.trajectory.push_back(Point(0.5f, 0.5f));
  const std::string file = folder.file("frame.svg");

  save_svg(d, Frame_layers(), pixels(400), file);
  std::string svg = Temporary_folder::contents(file);
  EXPECT_NE(svg.find("width=\"400\" height=\"400\" viewBox=\"0 0 1 1\""), std::string::npos);
  EXPECT_EQ(occurrences(svg, "stroke=\"#000000\""), 1);  // Voronoi edges
  // Two segments from the centre across the square each way, none outside it.
  EXPECT_NE(svg.find("M0.5 0.5L0.5 0"), std::string::npos);
  // Five edges, the one dual to the diagonal of no length, and four squares.
  EXPECT_EQ(occurrences(svg, "M"), 5 + 4);
  // Generators are 3 pixels square: 3/400 of the side.
  EXPECT_NE(svg.find("M0.24625 0.24625h0.0075v0.0075h-0.0075z"), std::string::npos);
  EXPECT_EQ(occurrences(svg, "#0000ff") + occurrences(svg, "#ff0000"), 0);

  save_svg(d, Frame_layers{true, false, false, true, true}, pixels(400), file);
  svg = Temporary_folder::contents(file);
  EXPECT_EQ(occurrences(svg, "stroke=\"#0000ff\""), 1);
  EXPECT_EQ(occurrences(svg, "stroke=\"#000000\""), 0);
  EXPECT_EQ(occurrences(svg, "<circle cx=\"0.25\" cy=\"0.25\" r=\"0.005\"/>"), 1);
  EXPECT_EQ(occurrences(svg, "<circle"), 4);
  EXPECT_EQ(occurrences(svg, "fill=\"#ff0000\""), 1);  // the trajectory
  EXPECT_EQ(svg.substr(svg.size() - 7), "</svg>\n");
}
