#include "diagram/stipple_dots.h"
#include "picture/picture.h"
#include "tests/diagram/small_diagrams.h"
#include "tests/files/temporary_folder.h"

#include <QFile>
#include <QXmlStreamReader>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

namespace {

// What a reader of the SVG finds: the root's size and viewBox, the
// outline's path and width, and the circles' radii.
struct Sheet {
  bool well_formed = false;
  std::string width, height;
  std::vector<double> view_box;
  std::string outline;
  double outline_width = 0;
  std::vector<double> radii;
};

Sheet read_sheet(const std::string& path)
{
  QFile file(QString::fromStdString(path));
  Sheet sheet;
  if (!file.open(QIODevice::ReadOnly))
    return sheet;
  QXmlStreamReader xml(&file);
  while (!xml.atEnd()) {
    xml.readNext();
    if (!xml.isStartElement())
      continue;
    const QXmlStreamAttributes a = xml.attributes();
    if (xml.name() == u"svg") {
      sheet.width = a.value("width").toString().toStdString();
      sheet.height = a.value("height").toString().toStdString();
      for (const QString& number : a.value("viewBox").toString().split(' '))
        sheet.view_box.push_back(number.toDouble());
    } else if (xml.name() == u"path" && a.value("class") == u"outline") {
      sheet.outline = a.value("d").toString().toStdString();
      sheet.outline_width = a.value("stroke-width").toDouble();
    } else if (xml.name() == u"circle") {
      sheet.radii.push_back(a.value("r").toDouble());
    }
  }
  sheet.well_formed = !xml.hasError();
  return sheet;
}

}  // namespace

TEST(SvgPaper, PagesByNameOrSize)
{
  const struct {
    const char* name;
    bool known;
    double width, height;
  } cases[] = {
      {"A4", true, 210, 297},      {"a3", true, 297, 420},       {"Letter", true, 215.9, 279.4},
      {"100x50mm", true, 100, 50}, {"420x297", true, 420, 297},  {"0.5X2.25MM", true, 0.5, 2.25},
      {"A5", false, 0, 0},         {"100x", false, 0, 0},        {"x50mm", false, 0, 0},
      {"0x50", false, 0, 0},       {"-10x50", false, 0, 0},      {"100x50cm", false, 0, 0},
      {"20000x50", false, 0, 0},   {"", false, 0, 0},            {"100 x 50", false, 0, 0},
      {"300mm", true, 300, 0},     {"300", true, 300, 0},        {"0mm", false, 0, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const std::optional<Page_size> page = page_named(c.name);
    ASSERT_EQ(page.has_value(), c.known);
    if (!page)
      continue;
    EXPECT_EQ(page->width, c.width);
    EXPECT_EQ(page->height, c.height);
    EXPECT_EQ(page_named(page_name(*page))->width, c.width);
  }
  EXPECT_EQ(page_name({297, 420}), "A3");
  EXPECT_EQ(page_name({100, 50}), "100x50mm");
  EXPECT_EQ(page_name({300, 0}), "300mm");
}

// On a page the domain is as large as the margins allow at its aspect and
// centred; at a scale the picture is the domain's size in millimetres.
TEST(SvgPaper, FramesTheDomainOnThePage)
{
  Svg_paper a4;
  a4.sizing = Svg_paper::page;
  Svg_frame frame = svg_frame(a4, Domain());
  EXPECT_EQ(frame.width, "210mm");
  EXPECT_EQ(frame.height, "297mm");
  EXPECT_DOUBLE_EQ(frame.mm_per_unit, 190);
  EXPECT_DOUBLE_EQ(frame.w, 210.0 / 190);
  EXPECT_NEAR(frame.x, -10.0 / 190, 1e-12);
  EXPECT_NEAR(frame.y, -53.5 / 190, 1e-12);

  Svg_paper landscape = a4;
  landscape.page_size = {297, 210};
  frame = svg_frame(landscape, {Domain::periodic, 2});
  EXPECT_DOUBLE_EQ(frame.mm_per_unit, 95);  // the height fills the 190 mm within the margins
  EXPECT_NEAR(frame.x, -(297.0 / 95 - 1) / 2, 1e-12);
  EXPECT_NEAR(frame.y, -10.0 / 95, 1e-12);
  EXPECT_DOUBLE_EQ(frame.h, 210.0 / 95);

  // A page 300 mm wide, as tall as a domain twice as tall as wide needs.
  Svg_paper strip = a4;
  strip.page_size = {300, 0};
  frame = svg_frame(strip, {Domain::periodic, 2});
  EXPECT_EQ(frame.width, "300mm");
  EXPECT_EQ(frame.height, "580mm");
  EXPECT_DOUBLE_EQ(frame.mm_per_unit, 280);
  EXPECT_NEAR(frame.y, -10.0 / 280, 1e-12);

  Svg_paper scale;
  scale.sizing = Svg_paper::scale;
  scale.mm_per_unit = 150;
  frame = svg_frame(scale, {Domain::periodic, 0.5});
  EXPECT_EQ(frame.width, "150mm");
  EXPECT_EQ(frame.height, "75mm");
  EXPECT_EQ(frame.x, 0);
  EXPECT_EQ(frame.h, 0.5);
  EXPECT_NEAR(frame.pixels_per_unit, 150 / 25.4 * 96, 1e-9);

  Svg_paper pixels;
  pixels.side = 400;
  frame = svg_frame(pixels, {Domain::periodic, 2});
  EXPECT_EQ(frame.width, "200");
  EXPECT_EQ(frame.height, "400");
  EXPECT_EQ(frame.pixels_per_unit, 200);
}

// Dots of a radius in millimetres at the page's scale; by tone around it,
// within the bounds; the outline a rectangle around the domain.
TEST(SvgPaper, StipplesOnPaperTakeTheirRadiiInMillimetres)
{
  Temporary_folder folder;
  Diagram d;
  fill(d, {Point(0.1f, 0.5f), Point(0.3f, 0.5f), Point(0.7f, 0.5f)});
  Svg_paper paper;
  paper.sizing = Svg_paper::scale;
  paper.mm_per_unit = 200;
  paper.dot_radius = 2;
  paper.outline = true;
  const std::string file = folder.file("dots.svg");
  save_stipple_svg(d, paper, file);
  Sheet sheet = read_sheet(file);
  ASSERT_TRUE(sheet.well_formed);
  EXPECT_EQ(sheet.width, "200mm");
  EXPECT_EQ(sheet.height, "200mm");
  EXPECT_EQ(sheet.view_box, (std::vector<double>{0, 0, 1, 1}));
  EXPECT_EQ(sheet.outline, "M0 0H1V1H0Z");
  EXPECT_DOUBLE_EQ(sheet.outline_width, 0.25 / 200);
  EXPECT_EQ(sheet.radii, (std::vector<double>(3, 0.01)));

  // Strips 0.2, 0.3 and 0.5 wide: by tone a cell of the mean area, 1/3,
  // would keep 2 mm; the narrowest one's 1.55 mm is raised to 1.8 and the
  // widest one's 2.45 mm held to 2.2.
  paper.dots = Dot_radius::tone;
  paper.least_dot = 1.8;
  paper.greatest_dot = 2.2;
  save_stipple_svg(d, paper, file);
  sheet = read_sheet(file);
  std::sort(sheet.radii.begin(), sheet.radii.end());
  ASSERT_EQ(sheet.radii.size(), 3u);
  EXPECT_NEAR(sheet.radii[0], 1.8 / 200, 1e-7);
  EXPECT_NEAR(sheet.radii[1], 2 * std::sqrt(0.9) / 200, 1e-7);
  EXPECT_NEAR(sheet.radii[2], 2.2 / 200, 1e-7);

  paper.outline = false;
  save_stipple_svg(d, paper, file);
  EXPECT_EQ(read_sheet(file).outline, "");
}

// The diagram's SVG shows the whole domain at its aspect, on the page too.
TEST(SvgPaper, DiagramsOnAPageShowTheWholeDomain)
{
  Temporary_folder folder;
  Diagram d;
  d.set_domain({Domain::periodic, 2});
  fill(d, {Point(0.25f, 0.5f), Point(0.75f, 0.5f), Point(0.25f, 1.5f), Point(0.75f, 1.5f)});
  Svg_paper paper;
  paper.sizing = Svg_paper::page;
  paper.outline = true;
  const std::string file = folder.file("diagram.svg");
  save_svg(d, Frame_layers(), paper, file);
  const Sheet sheet = read_sheet(file);
  ASSERT_TRUE(sheet.well_formed);
  EXPECT_EQ(sheet.width, "210mm");
  ASSERT_EQ(sheet.view_box.size(), 4u);
  EXPECT_NEAR(sheet.view_box[3], 297.0 / (277.0 / 2), 1e-12);
  EXPECT_EQ(sheet.outline, "M0 0H1V2H0Z");
  const std::string svg = Temporary_folder::contents(file);
  EXPECT_NE(svg.find("<clipPath id=\"domain\"><rect width=\"1\" height=\"2\"/>"), std::string::npos);
  EXPECT_NE(svg.find("<path stroke=\"#000000\" d=\"M"), std::string::npos);
}
