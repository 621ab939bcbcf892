#include "picture/offscreen_frame.h"
#include "picture/picture.h"
#include "files/file_error.h"
#include "tests/diagram/small_diagrams.h"
#include "tests/files/temporary_folder.h"
#include "tests/picture/read_png.h"
#include "tests/render/glx_surface.h"


#include <cstdlib>

namespace {

struct Colour {
  unsigned char r, g, b;
};

int count(const Rgb_image& image, Colour c)
{
  int n = 0;
  for (std::size_t i = 0; i < image.rgb.size(); i += 3)
    n += image.rgb[i] == c.r && image.rgb[i + 1] == c.g && image.rgb[i + 2] == c.b;
  return n;
}

// The colour of the pixel showing domain point (x, y), rows from the top.
Colour at(const Rgb_image& image, double x, double y)
{
  // Both coordinates must lie in [0, 1), or the index leaves the row or the picture. On 300 x 200
  // pixels, (0.25, 0.25) gives column 75 and row 200 - 1 - 50 = 149.
  const std::size_t column = std::size_t(x * image.width);
  const std::size_t row = std::size_t(image.height - 1 - int(y * image.height));
  const unsigned char* p = &image.rgb[(row * image.width + column) * 3];
  return {p[0], p[1], p[2]};
}

bool is(Colour c, Colour expected)
{
  return c.r == expected.r && c.g == expected.g && c.b == expected.b;
}

// A line on a pixel boundary may be rasterised on either side of it.
bool near(const Rgb_image& image, double x, double y, Colour expected)
{
  // The steps are one pixel in domain units, so nine pixels are tried, and the point must lie more
  // than a pixel inside the picture.
  for (double dx : {-1.0, 0.0, 1.0})
    for (double dy : {-1.0, 0.0, 1.0})
      if (is(at(image, x + dx / image.width, y + dy / image.height), expected))
        return true;
  return false;
}

const Colour white{255, 255, 255}, black{0, 0, 0}, red{255, 0, 0}, blue{0, 0, 255};

}  // namespace

// Without any display: the batch mode draws where no window can open.
TEST(PngPicture, DrawsTheChosenLayersWithoutADisplay)
{
  const char* display = std::getenv("DISPLAY");
  const std::string saved_display = display ? display : "";
  ::unsetenv("DISPLAY");
  Temporary_folder folder;
  Diagram d;
  fill(d, {Point(0.25f, 0.25f), Point(0.75f, 0.25f), Point(0.25f, 0.75f), Point(0.75f, 0.75f)});
  const std::string file = folder.file("frame.png");

  save_image(d, Frame_layers(), 300, file);
  Rgb_image image = read_png(file);
  ASSERT_EQ(image.width, 300);
  ASSERT_EQ(image.height, 300);
  EXPECT_TRUE(is(at(image, 0.25, 0.25), black));  // a generator, 3 pixels square
  EXPECT_TRUE(near(image, 0.5, 0.1, black));    // the vertical Voronoi edge
  EXPECT_TRUE(near(image, 0.1, 0.5, black));    // the horizontal one
  EXPECT_TRUE(is(at(image, 0.4, 0.4), white));
  EXPECT_EQ(count(image, blue) + count(image, red), 0);

  Frame_layers all{true, true, true, true, false};
  save_image(d, all, 300, file);
  image = read_png(file);
  EXPECT_GT(count(image, blue), 0);
  EXPECT_GT(count(image, red), 0);

  save_image(d, Frame_layers{false, false, false, false, false}, 300, file);
  EXPECT_EQ(count(read_png(file), white), 300 * 300);
  if (display)
    ::setenv("DISPLAY", saved_display.c_str(), 1);
}

// A domain that is not square fills the picture at its own aspect, its
// longer side the size asked for.
TEST(PngPicture, TheWholeDomainFillsThePictureAtItsAspect)
{
  Temporary_folder folder;
  for (const Domain domain : {Domain::rectangle_of(0.5), Domain{Domain::periodic, 2}}) {
    SCOPED_TRACE(domain.height);
    Diagram d;
    d.set_domain(domain);
    const float h = float(domain.height);
    fill(d, {Point(0.25f, 0.25f * h), Point(0.75f, 0.25f * h), Point(0.25f, 0.75f * h),
             Point(0.75f, 0.75f * h)});
    const std::string file = folder.file("domain.png");
    save_image(d, Frame_layers(), 200, file);
    const Rgb_image image = read_png(file);
    EXPECT_EQ(image.width, h < 1 ? 200 : 100);
    EXPECT_EQ(image.height, h < 1 ? 100 : 200);
    for (const double x : {0.25, 0.75})
      for (const double y : {0.25, 0.75})
        EXPECT_TRUE(near(image, x, y, black)) << x << ", " << y;  // every generator shows
  }
}

// The offscreen frame is the window's: the same calls drawn by the same
// rasteriser give the same pixels as a window's back buffer.
TEST(PngPicture, OffscreenFrameEqualsTheWindowsFrame)
{
  if (!std::getenv("DISPLAY"))
    GTEST_SKIP() << "needs an X display for the window's frame";
  Diagram d;
  Random_source source;
  source.seed(12);
  d.generate_random(300, true, source);
  d.record_trajectories = true;
  d.lloyd();
  const Frame_layers all{true, true, true, true, true};

  Rgb_image window{200, 200, std::vector<unsigned char>(200 * 200 * 3)};
  {
    Glx_surface surface(200);
    glShadeModel(GL_SMOOTH);
    draw_frame(d, all);
    glFinish();
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadBuffer(GL_BACK);
    std::vector<unsigned char> rows(window.rgb.size());
    glReadPixels(0, 0, 200, 200, GL_RGB, GL_UNSIGNED_BYTE, rows.data());
    for (int y = 0; y < 200; ++y)
      std::copy_n(&rows[std::size_t(199 - y) * 600], 600, &window.rgb[std::size_t(y) * 600]);
  }
  const Rgb_image offscreen = draw_offscreen(d, all, 200, 200);
  EXPECT_TRUE(offscreen.rgb == window.rgb);
  EXPECT_GT(count(offscreen, red), 0);
}

TEST(PngPicture, UnwritableFileIsReported)
{
  Temporary_folder folder;
  Diagram d;
  const std::string file = folder.file("no/such/folder.png");
  try {
    save_image(d, Frame_layers(), 10, file);
    ADD_FAILURE() << "saved";
  } catch (const File_error& error) {
    EXPECT_EQ(std::string(error.what()), file + ": cannot be saved: No such file or directory");
  }
}
