#ifndef PLENKO_TESTS_FILES_TEST_PICTURES_H
#define PLENKO_TESTS_FILES_TEST_PICTURES_H

#include <png.h>
#include <jpeglib.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <functional>
#include <string>
#include <vector>

// Pictures written for the tests to read, by the libraries' own writers.

// `format` one of libpng's simplified formats: PNG_FORMAT_GRAY, _RGB,
// _RGBA, or PNG_FORMAT_LINEAR_Y for a 16-bit file; `samples` as many as
// the format has per pixel, row by row from the top.
template <class Sample>
bool write_png(const std::string& path, unsigned int width, unsigned int height,
               png_uint_32 format, const std::vector<Sample>& samples)
{
  png_image png{};
  png.version = PNG_IMAGE_VERSION;
  png.width = width;
  png.height = height;
  png.format = format;
  return png_image_write_to_file(&png, path.c_str(), 0, samples.data(), 0, nullptr) != 0;
}

// A grey picture of width x height whose pixel (row, column) has the
// value grey(row, column) out of 255.
inline bool write_grey_png(const std::string& path, unsigned int width, unsigned int height,
                           const std::function<int(unsigned int, unsigned int)>& grey)
{
  std::vector<std::uint8_t> samples;
  for (unsigned int row = 0; row < height; ++row)
    for (unsigned int column = 0; column < width; ++column)
      samples.push_back(std::uint8_t(grey(row, column)));
  return write_png(path, width, height, PNG_FORMAT_GRAY, samples);
}

// A PNG written a row at a time, as a big picture is: `row(j, samples)`
// fills row j from the top with width x channels samples of `bit_depth` 8
// or 16, most significant byte first. An interlaced file asks for each
// row once a pass.
inline void write_png_rows(const std::string& path, png_uint_32 width, png_uint_32 height,
                           int color_type, int bit_depth, bool interlaced,
                           const std::function<void(png_uint_32, png_bytep)>& row)
{
  std::FILE* file = std::fopen(path.c_str(), "wb");
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  png_infop info = png_create_info_struct(png);
  png_init_io(png, file);
  png_set_IHDR(png, info, width, height, bit_depth, color_type,
               interlaced ? PNG_INTERLACE_ADAM7 : PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
               PNG_FILTER_TYPE_DEFAULT);
  png_write_info(png, info);
  const int passes = png_set_interlace_handling(png);
  std::vector<png_byte> samples(png_get_rowbytes(png, info));
  for (int pass = 0; pass < passes; ++pass)
    for (png_uint_32 j = 0; j < height; ++j) {
      row(j, samples.data());
      png_write_row(png, samples.data());
    }
  png_write_end(png, info);
  png_destroy_write_struct(&png, &info);
  std::fclose(file);
}

// 1 or 3 components per pixel; `row(j, samples)` fills row j from the top.
inline void write_jpeg_rows(const std::string& path, unsigned int width, unsigned int height,
                            int components, bool progressive,
                            const std::function<void(unsigned int, JSAMPROW)>& row)
{
  std::FILE* file = std::fopen(path.c_str(), "wb");
  jpeg_compress_struct info{};
  jpeg_error_mgr error;
  info.err = jpeg_std_error(&error);
  jpeg_create_compress(&info);
  jpeg_stdio_dest(&info, file);
  info.image_width = width;
  info.image_height = height;
  info.input_components = components;
  info.in_color_space = components == 1 ? JCS_GRAYSCALE : JCS_RGB;
  jpeg_set_defaults(&info);
  jpeg_set_quality(&info, 100, TRUE);
  if (progressive)
    jpeg_simple_progression(&info);
  jpeg_start_compress(&info, TRUE);
  std::vector<JSAMPLE> samples(std::size_t(width) * components);
  while (info.next_scanline < height) {
    JSAMPROW rows[] = {samples.data()};
    row(info.next_scanline, samples.data());
    jpeg_write_scanlines(&info, rows, 1);
  }
  jpeg_finish_compress(&info);
  jpeg_destroy_compress(&info);
  std::fclose(file);
}

// `samples` row by row from the top.
inline void write_jpeg(const std::string& path, unsigned int width, unsigned int height,
                       int components, const std::vector<std::uint8_t>& samples)
{
  const std::size_t row_size = std::size_t(width) * components;
  write_jpeg_rows(path, width, height, components, false, [&](unsigned int j, JSAMPROW row) {
    std::copy_n(&samples[j * row_size], row_size, row);
  });
}

#endif
