#ifndef PLENKO_TESTS_FILES_TEST_PICTURES_H
#define PLENKO_TESTS_FILES_TEST_PICTURES_H

#include <png.h>
#include <jpeglib.h>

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

// 1 or 3 components per pixel.
inline void write_jpeg(const std::string& path, unsigned int width, unsigned int height,
                       int components, const std::vector<std::uint8_t>& samples)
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
  jpeg_start_compress(&info, TRUE);
  while (info.next_scanline < height) {
    JSAMPROW row = const_cast<JSAMPROW>(&samples[std::size_t(info.next_scanline) * width * components]);
    jpeg_write_scanlines(&info, &row, 1);
  }
  jpeg_finish_compress(&info);
  jpeg_destroy_compress(&info);
  std::fclose(file);
}

#endif
