/*
 * Writes small PNG and JPEG files, reads them through Luminance_rows and read_luminance, and
 * checks the pixels, the complaints and the memory that decoding takes. Expected values are
 * encoded luminance from 0 for black to 1 for white, computed here with a plain 2.2 power, hence
 * the tolerances. Damaged files are made from sound ones by cutting, flipping or inserting bytes
 * at places worked out from the format. The last test feeds the images on to Density.
 */
#include "files/density_picture.h"
#include "tests/files/temporary_folder.h"
#include "tests/files/test_pictures.h"

#include <gtest/gtest.h>

#include <algorithm>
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

Luminance_image read_file(const std::string& path)
{
  Luminance_rows rows(path);
  return read_luminance(rows);
}

// A pattern with detail at every scale, so that a JPEG's scans hold data
// all through the file.
int pattern(unsigned int row, unsigned int column)
{
  return int((row * 7 + column * 13 + row * column) % 256);
}

}  // namespace

// Each kind of file a picture comes in, with what its pixels read as.
TEST(DensityPicture, ReadsEveryKindAsLuminanceFromTheTop)
{
  Temporary_folder folder;
  // A full red, green or blue has its Rec. 709 weight as linear luminance, and the reader gives
  // luminance encoded: red reads as 0.2126^(1/2.2), about 0.495.
  const double red = encoded(0.2126), green = encoded(0.7152), blue = encoded(0.0722);
  const struct {
    const char* name;
    std::string path;
    unsigned int width, height;
    std::vector<double> expected;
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
  ASSERT_TRUE(write_grey_png(cases[0].path, 3, 2, [](unsigned row, unsigned column) {
    return std::vector<int>{0, 128, 255, 255, 64, 0}[row * 3 + column];
  }));
  // 13107 / 65535 is 0.2 in linear light. The second pixel, 16 steps up, reads about 0.00027
  // higher, far less than the 1/255 of an 8-bit step, so samples cut to 8 bits on the way would
  // fail.
  ASSERT_TRUE(write_png(cases[1].path, 2, 1, PNG_FORMAT_LINEAR_Y,
                        std::vector<png_uint_16>{13107, 13107 + 16}));
  ASSERT_TRUE(write_png(cases[2].path, 3, 1, PNG_FORMAT_RGB,
                        std::vector<std::uint8_t>{255, 0, 0, 0, 255, 0, 0, 0, 255}));
  // Pairs of grey and alpha. Alpha 0 leaves only the white behind; 51, or 0.2, at alpha 128 is
  // mixed about half and half with white in linear light: 0.029 / 2 + 0.5 = 0.5145, encoded about
  // 0.74.
  ASSERT_TRUE(write_png(cases[3].path, 2, 1, PNG_FORMAT_GA,
                        std::vector<std::uint8_t>{0, 0, 51, 128}));
  write_jpeg(cases[4].path, 2, 2, 1, {0, 255, 100, 200});
  write_jpeg(cases[5].path, 1, 1, 3, {0, 255, 0});
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const Luminance_image image = read_file(c.path);
    ASSERT_EQ(image.width, c.width);
    ASSERT_EQ(image.height, c.height);
    for (std::size_t i = 0; i < c.expected.size(); ++i)
      EXPECT_NEAR(image.values[i], c.expected[i], c.tolerance) << "pixel " << i;
  }
}

// Each complaint names the file and what is wrong. A picture cut short or
// damaged anywhere is refused: the decoders would go on with rows made up.
TEST(DensityPicture, BadFilesAreRefusedByName)
{
  Temporary_folder folder;
  ASSERT_TRUE(write_grey_png(folder.file("whole.png"), 40, 40, pattern));
  write_png_rows(folder.file("interlaced.png"), 40, 40, PNG_COLOR_TYPE_GRAY, 8, true,
                 [](png_uint_32 j, png_bytep row) {
                   for (unsigned int k = 0; k < 40; ++k)
                     row[k] = png_byte(pattern(j, k));
                 });
  write_jpeg_rows(folder.file("whole.jpg"), 64, 64, 1, false, [](unsigned int j, JSAMPROW row) {
    for (unsigned int k = 0; k < 64; ++k)
      row[k] = JSAMPLE(pattern(j, k));
  });
  const std::string png = Temporary_folder::contents(folder.file("whole.png"));
  const std::string interlaced = Temporary_folder::contents(folder.file("interlaced.png"));
  const std::string jpeg = Temporary_folder::contents(folder.file("whole.jpg"));
  // A PNG chunk is a 4-byte big-endian length, a 4-byte type, the data and a 4-byte CRC, so the
  // data starts 4 bytes after the type does. The signature and the IHDR chunk take 8 + 25 = 33
  // bytes, which is where bad_text puts its extra chunk.
  const std::size_t data = png.find("IDAT") + 4;
  std::string bad_image_data = png, bad_checksum = png;
  bad_image_data[data + 6] ^= 0x55;
  // Goes through std::uint8_t because a plain char may be signed, and a byte of 0x80 or more would
  // then widen to a huge number.
  const auto byte = [&](std::size_t at) { return std::size_t(std::uint8_t(png[at])); };
  // The low two bytes of the length are enough for so small a picture, and data plus length is the
  // first byte of the CRC. Bytes 0x01 and 0x23, say, give data + 291.
  bad_checksum[data + (byte(data - 6) << 8 | byte(data - 5))] ^= 0x55;
  // A text chunk after the header whose checksum fails.
  const std::string bad_text = png.substr(0, 33) + std::string("\0\0\0\5tEXta\0bcd\0\0\0\0", 17) + png.substr(33);
  std::string stray_marker = jpeg;
  // FF D5 is a restart marker. libjpeg reports corrupt data as a warning and carries on, so the
  // reader has to turn that warning into a failure.
  stray_marker.insert(jpeg.size() / 2, "\xFF\xD5");
  // The last 12 bytes of a PNG are its IEND chunk and the last 2 of a JPEG its end marker. Without
  // them the image data is still whole, and the file is refused even so.
  const struct {
    const char* name;
    std::string path;
    const char* why;
  } cases[] = {
      {"missing", folder.file("missing.png"), "cannot be read: No such file or directory"},
      {"empty", folder.write("empty.png", ""), "is not a PNG or JPEG image"},
      {"text", folder.write("points.png", "0.5,0.5\n0.25,0.75\n"), "is not a PNG or JPEG image"},
      {"a folder", folder.path.string(), "is not a PNG or JPEG image"},
      {"PNG header alone", folder.write("header.png", png.substr(0, 8)),
       "is not a readable PNG image: the file ends before the picture does"},
      {"PNG cut short", folder.write("cut.png", png.substr(0, png.size() / 2)),
       "is not a readable PNG image: the file ends before the picture does"},
      {"PNG without its end", folder.write("no-end.png", png.substr(0, png.size() - 12)),
       "is not a readable PNG image: the file ends before the picture does"},
      {"interlaced PNG cut short", folder.write("cut-interlaced.png", interlaced.substr(0, interlaced.size() * 3 / 4)),
       "is not a readable PNG image: the file ends before the picture does"},
      {"image data that does not decode", folder.write("bad-data.png", bad_image_data),
       "is not a readable PNG image: IDAT: "},
      {"image data that fails its checksum", folder.write("bad-checksum.png", bad_checksum),
       "is not a readable PNG image: IDAT: CRC error"},
      {"text that fails its checksum", folder.write("bad-text.png", bad_text),
       "is not a readable PNG image: tEXt: CRC error"},
      {"JPEG marker alone", folder.write("marker.jpg", "\xFF\xD8\xFF"), "is not a readable JPEG image"},
      {"JPEG cut short", folder.write("cut.jpg", jpeg.substr(0, jpeg.size() / 2)),
       "is not a readable JPEG image: Premature end of JPEG file"},
      {"JPEG without its end", folder.write("no-end.jpg", jpeg.substr(0, jpeg.size() - 2)),
       "is not a readable JPEG image: Premature end of JPEG file"},
      {"JPEG with a stray marker", folder.write("stray.jpg", stray_marker),
       "is not a readable JPEG image: Corrupt JPEG data"},
  };
  // The undamaged files must load, or the refusals below would prove nothing about the damage.
  ASSERT_NO_THROW(read_file(folder.file("whole.png")));
  ASSERT_NO_THROW(read_file(folder.file("interlaced.png")));
  ASSERT_NO_THROW(read_file(folder.file("whole.jpg")));
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    try {
      read_file(c.path);
      ADD_FAILURE() << "read";
    } catch (const File_error& error) {
      // Searching backwards from position 0 can match only at the start, so the message must begin
      // with the path and the reason; what follows is free.
      EXPECT_EQ(std::string(error.what()).rfind(c.path + ": " + c.why, 0), 0u) << error.what();
    }
  }
}

// Files that come in passes over the whole picture read as those that
// come a row at a time, and say that decoding holds all of it; the others
// hold a few rows.
TEST(DensityPicture, InterlacedAndProgressiveFilesReadAsPlainOnes)
{
  Temporary_folder folder;
  constexpr unsigned int side = 200;
  for (const bool passes : {false, true}) {
    // The flag gives the file its name, 0 for plain and 1 for passes. A row of 16-bit RGB takes 6
    // bytes a pixel, 1200 in all.
    write_png_rows(folder.file(std::to_string(passes) + ".png"), side, side, PNG_COLOR_TYPE_RGB, 16,
                   passes, [](png_uint_32 j, png_bytep row) {
                     for (unsigned int k = 0; k < 6 * side; ++k)
                       row[k] = png_byte(pattern(j, k));
                   });
    write_jpeg_rows(folder.file(std::to_string(passes) + ".jpg"), side, side, 3, passes,
                    [](unsigned int j, JSAMPROW row) {
                      for (unsigned int k = 0; k < 3 * side; ++k)
                        row[k] = JSAMPLE(pattern(j, k));
                    });
  }
  for (const char* kind : {".png", ".jpg"}) {
    SCOPED_TRACE(kind);
    Luminance_rows plain(folder.file(std::string("0") + kind)), in_passes(folder.file(std::string("1") + kind));
    // A plain file must stay below 60 rows of 1200 bytes, or 72000, and one in passes must own up
    // to at least 200 * 200 * 3 = 120000. Both are asked before read_luminance runs, so the figure
    // has to be known by then.
    EXPECT_LT(plain.decoding_bytes(), 60 * 6 * side);
    EXPECT_GE(in_passes.decoding_bytes(), side * side * 3);
    const Luminance_image a = read_luminance(plain), b = read_luminance(in_passes);
    ASSERT_EQ(b.values.size(), a.values.size());
    double worst = 0;
    for (std::size_t i = 0; i < a.values.size(); ++i)
      worst = std::max(worst, std::abs(double(a.values[i]) - b.values[i]));
    // A progressive JPEG rounds its coefficients otherwise.
    EXPECT_LE(worst, std::string(kind) == ".png" ? 0 : 3 / 255.0);
  }
}

// Neither is an error: they give a constant density, which weighs cells
// as the uniform one does.
TEST(DensityPicture, OnePixelOrAllWhiteIsAConstantDensity)
{
  Temporary_folder folder;
  ASSERT_TRUE(write_grey_png(folder.file("dot.png"), 1, 1, [](unsigned, unsigned) { return 0; }));
  ASSERT_TRUE(write_grey_png(folder.file("white.png"), 5, 3, [](unsigned, unsigned) { return 255; }));
  // Black gives the density 1 plus the floor, and white, further down, the floor alone.
  const Density dot(read_file(folder.file("dot.png")), 1);
  EXPECT_EQ(dot.columns(), 1u);
  EXPECT_EQ(dot.value(0, 0), 1 + Density::floor);
  const Density white(read_file(folder.file("white.png")), 2.5);
  for (std::size_t j = 0; j < 3; ++j)
    for (std::size_t k = 0; k < 5; ++k)
      EXPECT_NEAR(white.value(j, k), Density::floor, 1e-12);
}
