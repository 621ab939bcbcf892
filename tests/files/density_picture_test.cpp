/*
 * Writes small PNG and JPEG files into a temporary folder and reads them back, first as luminance
 * and then as density. The expected pixels are worked out here from a plain power law, apart from
 * the reader under test. Files that cannot be decoded must raise a File_error that starts with the
 * path and the reason. A black and a white picture show what the darkest and the lightest pixels
 * become as density.
 */
#include "files/density_picture.h"
#include "tests/files/temporary_folder.h"
#include "tests/files/test_pictures.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

// Linear light and back, as libpng takes sRGB.
double encoded(double linear)
{
  return std::pow(linear, 1 / 2.2);
}

double linear(double encoded)
{
  return std::pow(encoded, 2.2);
}

}  // namespace

// Each kind of file a picture comes in, with what its pixels read as.
TEST(DensityPicture, ReadsEveryKindAsLuminanceFromTheTop)
{
  Temporary_folder folder;
  // A pure primary's luminance is its weight in linear light, so green reads as 0.7152 encoded,
  // about 0.86.
  const double red = encoded(0.2126), green = encoded(0.7152), blue = encoded(0.0722);
  const struct {
    const char* name;
    std::string path;
    unsigned int width, height;
    std::vector<double> expected;
    // A JPEG may be off by a few of its 255 levels. The deep picture's two pixels lie only about
    // 0.00027 apart, so 2e-5 is needed to notice if they were rounded to 8 bits.
    double tolerance;
  } cases[] = {
      {"8-bit grey", folder.file("grey.png"), 3, 2, {0, 128 / 255.0, 1, 1, 64 / 255.0, 0}, 1e-4},
      {"16-bit grey, finer than 8 bits", folder.file("deep.png"), 2, 1,
       {encoded(0.2), encoded(0.2 + 1 / 65535.0 * 16)}, 2e-5},
      {"colour", folder.file("colour.png"), 3, 1, {red, green, blue}, 1e-3},
      {"transparent over white", folder.file("clear.png"), 2, 1, {1, encoded(linear(0.2) / 2 + 0.5)}, 2e-3},
      {"grey JPEG", folder.file("grey.jpg"), 2, 2, {0, 1, 100 / 255.0, 200 / 255.0}, 4 / 255.0},
      {"colour JPEG", folder.file("colour.jpg"), 1, 1, {green}, 6 / 255.0},
  };
  // These calls pick their paths by position in the table, so both must keep the same order. The
  // two rows differ, so a picture read upside down would fail.
  ASSERT_TRUE(write_grey_png(cases[0].path, 3, 2, [](unsigned row, unsigned column) {
    return std::vector<int>{0, 128, 255, 255, 64, 0}[row * 3 + column];
  }));
  // The samples are linear light: 13107 / 65535 is exactly 0.2.
  ASSERT_TRUE(write_png(cases[1].path, 2, 1, PNG_FORMAT_LINEAR_Y,
                        std::vector<png_uint_16>{13107, 13107 + 16}));
  ASSERT_TRUE(write_png(cases[2].path, 3, 1, PNG_FORMAT_RGB,
                        std::vector<std::uint8_t>{255, 0, 0, 0, 255, 0, 0, 0, 255}));
  // Alpha 0 leaves only white. Grey 51 is 0.2 encoded, and alpha 128 mixes it about evenly with
  // white in linear light: 0.029 / 2 + 0.5, which encodes to about 0.74.
  ASSERT_TRUE(write_png(cases[3].path, 2, 1, PNG_FORMAT_GA,
                        std::vector<std::uint8_t>{0, 0, 51, 128}));
  write_jpeg(cases[4].path, 2, 2, 1, {0, 255, 100, 200});
  write_jpeg(cases[5].path, 1, 1, 3, {0, 255, 0});
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const Luminance_image image = read_luminance(c.path);
    ASSERT_EQ(image.width, c.width);
    ASSERT_EQ(image.height, c.height);
    for (std::size_t i = 0; i < c.expected.size(); ++i)
      EXPECT_NEAR(image.values[i], c.expected[i], c.tolerance) << "pixel " << i;
  }
}

// Each complaint names the file, and no density comes of it.
TEST(DensityPicture, BadFilesAreRefusedByName)
{
  Temporary_folder folder;
  std::vector<std::uint8_t> png_bytes;
  ASSERT_TRUE(write_grey_png(folder.file("whole.png"), 40, 40, [](unsigned, unsigned) { return 9; }));
  // Read before the table, which writes pieces of it: the first half, and the first 8 bytes, which
  // are just the PNG signature.
  const std::string whole = Temporary_folder::contents(folder.file("whole.png"));
  const struct {
    const char* name;
    std::string path;
    const char* why;
  } cases[] = {
      {"missing", folder.file("missing.png"), "cannot be read: No such file or directory"},
      {"empty", folder.write("empty.png", ""), "is not a PNG or JPEG image"},
      {"text", folder.write("points.png", "0.5,0.5\n0.25,0.75\n"), "is not a PNG or JPEG image"},
      {"PNG cut short", folder.write("cut.png", whole.substr(0, whole.size() / 2)), "is not a readable PNG image"},
      {"PNG header alone", folder.write("header.png", whole.substr(0, 8)), "is not a readable PNG image"},
      {"JPEG marker alone", folder.write("marker.jpg", "\xFF\xD8\xFF"), "is not a readable JPEG image"},
      {"a folder", folder.path.string(), "is not a PNG or JPEG image"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    try {
      read_density(c.path, 1);
      ADD_FAILURE() << "read";
    } catch (const File_error& error) {
      // Only the start has to match, so further detail may follow the reason.
      EXPECT_EQ(std::string(error.what()).rfind(c.path + ": " + c.why, 0), 0u) << error.what();
    }
  }
}

// Neither is an error: they give a constant density, which weighs cells
// as the uniform one does.
TEST(DensityPicture, OnePixelOrAllWhiteIsAConstantDensity)
{
  Temporary_folder folder;
  ASSERT_TRUE(write_grey_png(folder.file("dot.png"), 1, 1, [](unsigned, unsigned) { return 0; }));
  ASSERT_TRUE(write_grey_png(folder.file("white.png"), 5, 3, [](unsigned, unsigned) { return 255; }));
  const auto dot = read_density(folder.file("dot.png"), 1);
  EXPECT_EQ(dot->columns(), 1u);
  // Black lies exactly 1 above the floor.
  EXPECT_EQ(dot->value(0, 0), 1 + Density::floor);
  // White leaves the floor alone. The row index comes first, then the column.
  const auto white = read_density(folder.file("white.png"), 2.5);
  for (std::size_t j = 0; j < 3; ++j)
    for (std::size_t k = 0; k < 5; ++k)
      EXPECT_NEAR(white->value(j, k), Density::floor, 1e-12);
}
