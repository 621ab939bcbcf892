#ifndef PLENKO_TESTS_READ_PNG_H
#define PLENKO_TESTS_READ_PNG_H

#include "picture/offscreen_frame.h"

#include <png.h>

#include <string>

// The picture a PNG file holds, as RGB; empty when it cannot be read.
inline Rgb_image read_png(const std::string& path)
{
  png_image image{};
  image.version = PNG_IMAGE_VERSION;
  Rgb_image read;
  if (!png_image_begin_read_from_file(&image, path.c_str()))
    return read;
  image.format = PNG_FORMAT_RGB;
  read = {int(image.width), int(image.height), std::vector<unsigned char>(PNG_IMAGE_SIZE(image))};
  png_image_finish_read(&image, nullptr, read.rgb.data(), 0, nullptr);
  return read;
}

#endif
