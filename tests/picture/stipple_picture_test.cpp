/*
 * Saves stipple pictures into a temporary folder, reads them back and compares what is found with
 * the diagram they came from. SVG files pass through read_svg, which keeps the circles in file
 * order so that the pen's path can be measured again; the PNG passes through read_png and is
 * judged by its black pixels. The tone radii are checked on the result of dot_radii, with no file
 * between. The tests share only the process's DISPLAY variable, which the last one removes before
 * it draws.
 */
#include "diagram/hilbert_order.h"
#include "diagram/plotting_order.h"
#include "picture/offscreen_frame.h"
#include "picture/picture.h"
#include "tests/diagram/small_diagrams.h"
#include "tests/files/temporary_folder.h"
#include "tests/picture/read_png.h"

#include <QFile>
#include <QXmlStreamReader>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <string>

namespace {

// What an SVG reader finds in a stipple picture.
struct Read_svg {
  // Stays false when the file cannot be opened, so one assertion catches both a missing and a
  // malformed picture.
  bool well_formed = false;
  std::string width, height, view_box, transform, comment;
  // In file order and as written, before the group's transform; centres[k] and radii[k] belong to
  // the same circle.
  std::vector<Dot> centres;
  std::vector<double> radii;
};

Read_svg read_svg(const std::string& path)
{
  QFile file(QString::fromStdString(path));
  Read_svg read;
  if (!file.open(QIODevice::ReadOnly))
    return read;
  QXmlStreamReader xml(&file);
  while (!xml.atEnd()) {
    xml.readNext();
    const QXmlStreamAttributes a = xml.attributes();
    if (xml.isComment())
      read.comment = xml.text().toString().toStdString();
    else if (xml.isStartElement() && xml.name() == u"svg") {
      read.width = a.value("width").toString().toStdString();
      read.height = a.value("height").toString().toStdString();
      read.view_box = a.value("viewBox").toString().toStdString();
    } else if (xml.isStartElement() && xml.name() == u"g" && a.hasAttribute("transform"))
      read.transform = a.value("transform").toString().toStdString();
    else if (xml.isStartElement() && xml.name() == u"circle") {
      read.centres.push_back({a.value("cx").toDouble(), a.value("cy").toDouble()});
      read.radii.push_back(a.value("r").toDouble());
    }
  }
  // The loop also ends at a parse error, so only hasError() tells a complete document from a
  // broken one.
  read.well_formed = !xml.hasError();
  return read;
}

// The number after `label` in the text.
double number_after(const std::string& text, const std::string& label)
{
  const std::size_t at = text.find(label);
  // A missing label gives -1, which no length comes near, so the comparison fails rather than
  // passing by chance.
  return at == std::string::npos ? -1 : std::atof(text.c_str() + at + label.size());
}

// By x, then y, so that two lists of the same dots can be compared index by index. It works on a
// copy: the caller still needs the file order to measure the travel.
std::vector<Dot> sorted(std::vector<Dot> dots)
{
  std::sort(dots.begin(), dots.end(),
            [](const Dot& a, const Dot& b) { return a.x < b.x || (a.x == b.x && a.y < b.y); });
  return dots;
}

std::vector<Dot> generator_dots(const Diagram& d)
{
  std::vector<Dot> dots;
  for (const Point& p : generators_in_order(d))
    dots.push_back({p.x(), p.y()});
  return dots;
}

// Three bytes a pixel with no padding between rows: column 50 of row 25 in a picture 200 wide
// starts at byte 15150. Grey edge pixels do not count as black.
bool black_at(const Rgb_image& image, int column, int row_from_top)
{
  const unsigned char* p = &image.rgb[(std::size_t(row_from_top) * image.width + column) * 3];
  return p[0] == 0 && p[1] == 0 && p[2] == 0;
}

int black_pixels(const Rgb_image& image)
{
  int n = 0;
  for (int row = 0; row < image.height; ++row)
    for (int column = 0; column < image.width; ++column)
      n += black_at(image, column, row);
  return n;
}

// `side` is the longer side in pixels: at 400, a domain twice as tall as wide becomes 200 by 400.
Svg_paper pixels(int side, Dot_radius dots)
{
  Svg_paper paper;
  paper.side = side;
  paper.dots = dots;
  return paper;
}

}  // namespace

// Read back as a plotter reads it: each generator's circle once, in the
// order of a path no longer than the Hilbert order's, whose travel the
// comment gives.
TEST(StippleSvg, HoldsOneCirclePerGeneratorAlongThePensPath)
{
  Temporary_folder folder;
  Diagram d;
  Random_source source;
  source.seed(3);
  d.generate_random(5000, true, source);
  const std::string file = folder.file("dots.svg");
  save_stipple_svg(d, pixels(500, Dot_radius::fixed), file);

  const Read_svg svg = read_svg(file);
  ASSERT_TRUE(svg.well_formed);
  EXPECT_EQ(svg.width, "500");
  EXPECT_EQ(svg.height, "500");
  EXPECT_EQ(svg.view_box, "0 0 1 1");
  // SVG's y runs downwards, so the group maps y to 1 - y: a generator at y = 0.25 is drawn 0.75
  // below the top.
  EXPECT_EQ(svg.transform, "matrix(1 0 0 -1 0 1)");
  const std::vector<Dot> generators = generator_dots(d);
  ASSERT_EQ(svg.centres.size(), generators.size());
  const std::vector<Dot> a = sorted(svg.centres), b = sorted(generators);
  for (std::size_t k = 0; k < a.size(); ++k)  // the shortest digits of each float
    ASSERT_TRUE(float(a[k].x) == b[k].x && float(a[k].y) == b[k].y) << k;

  // The identity order, so that pen_travel measures the circles just as the file lists them.
  Dot_order file_order(svg.centres.size());
  for (std::uint32_t k = 0; k < file_order.size(); ++k)
    file_order[k] = k;
  const double travel = pen_travel(svg.centres, file_order);
  EXPECT_NEAR(number_after(svg.comment, "pen travel "), travel, 1e-5 * travel);
  const double curve = pen_travel(generators, hilbert_order(generators));
  EXPECT_NEAR(number_after(svg.comment, "Hilbert order's "), curve, 1e-5 * curve);
  // Stricter than merely beating the Hilbert order: the path must be more than 15 percent shorter.
  // The fixed seed keeps the diagram the same from run to run.
  EXPECT_LT(travel, 0.85 * curve);
  for (const double r : svg.radii)
    EXPECT_FLOAT_EQ(float(r), float(fixed_dot_radius(d)));
}

TEST(StippleSvg, ShowsAPeriodicDomainAtItsAspect)
{
  const struct {
    double height;
    const char *width, *picture_height, *view_box;
  } cases[] = {
      {0.5, "400", "200", "0 0 1 0.5"},
      {2, "200", "400", "0 0 1 2"},
  };
  Temporary_folder folder;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.view_box);
    Diagram d;
    d.set_domain({Domain::periodic, c.height});
    Random_source source;
    source.seed(4);
    d.generate_random(300, true, source);
    const std::string file = folder.file("periodic.svg");
    save_stipple_svg(d, pixels(400, Dot_radius::tone), file);
    const Read_svg svg = read_svg(file);
    ASSERT_TRUE(svg.well_formed);
    EXPECT_EQ(svg.width, c.width);
    EXPECT_EQ(svg.height, c.picture_height);
    EXPECT_EQ(svg.view_box, c.view_box);
    // The shift is the domain's height, so y becomes height - y and the flipped picture still
    // fills the view box.
    EXPECT_EQ(svg.transform, std::string("matrix(1 0 0 -1 0 ") + (c.height == 2 ? "2" : "0.5") + ")");
    EXPECT_EQ(svg.centres.size(), 300u);
    for (const Dot& p : svg.centres)
      EXPECT_TRUE(0 <= p.y && p.y < c.height);
  }
}

// Cells that are strips of widths 0.2, 0.3 and 0.5: the tone radii go as
// the square roots of their areas, the cell of the mean area, 1/3, taking
// the fixed radius.
TEST(StippleSvg, ToneRadiiGrowAsTheSquareRootOfTheCellsMass)
{
  Diagram d;
  // The walls lie halfway between neighbours, at x = 0.2 and x = 0.5.
  fill(d, {Point(0.1f, 0.5f), Point(0.3f, 0.5f), Point(0.7f, 0.5f)});
  const std::vector<double> radii = dot_radii(d, Dot_radius::tone);
  const double fixed = fixed_dot_radius(d);
  EXPECT_DOUBLE_EQ(fixed, 0.3 * std::sqrt(1 / 3.0));
  ASSERT_EQ(radii.size(), 3u);
  const std::vector<Point> order = generators_in_order(d);
  for (std::size_t k = 0; k < 3; ++k) {
    // The walls tell which strip a generator owns, so the test does not depend on the order of the
    // radii.
    const double area = order[k].x() < 0.2f ? 0.2 : order[k].x() < 0.5f ? 0.3 : 0.5;
    // 3 * area is the area over the mean: the narrowest strip gets sqrt(0.6), about 0.77 of the
    // fixed radius, and the widest sqrt(1.5), about 1.22.
    EXPECT_NEAR(radii[k], fixed * std::sqrt(3 * area), 1e-6) << order[k];
  }
}

// Four dots of radius 0.15 domain units: disks of 30 pixels' radius on a
// picture 200 pixels wide, drawn without any display.
TEST(StipplePicture, DrawsEachDotAsADiskWithoutADisplay)
{
  const char* display = std::getenv("DISPLAY");
  // Copied because unsetenv may invalidate the pointer from getenv; empty stands for a variable
  // that was not set.
  const std::string saved_display = display ? display : "";
  ::unsetenv("DISPLAY");
  Temporary_folder folder;
  Diagram d;
  d.set_domain({Domain::periodic, 0.5});
  fill(d, {Point(0.25f, 0.125f), Point(0.75f, 0.125f), Point(0.25f, 0.375f), Point(0.75f, 0.375f)});
  const double radius_pixels = fixed_dot_radius(d) * 200;
  const std::string file = folder.file("dots.png");
  save_stipple_image(d, Dot_radius::fixed, 200, file);
  const Rgb_image image = read_png(file);
  // An unreadable file gives an empty picture, so the size must hold before black_at indexes its
  // pixels.
  ASSERT_EQ(image.width, 200);
  ASSERT_EQ(image.height, 100);
  // Rows count from the top: (50, 25) is the generator (0.25, 0.375), as 100 - 0.375 * 200 = 25.
  // The pixel (100, 50) below is the middle, equally far from all four dots.
  EXPECT_TRUE(black_at(image, 50, 25) && black_at(image, 150, 75));
  EXPECT_FALSE(black_at(image, 100, 50));
  const double disks = 4 * CGAL_PI * radius_pixels * radius_pixels;
  EXPECT_NEAR(black_pixels(image), disks, 0.03 * disks);
  if (!saved_display.empty())
    ::setenv("DISPLAY", saved_display.c_str(), 1);
}
