#ifndef PLENKO_PICTURE_IMAGE_ENCODING_H
#define PLENKO_PICTURE_IMAGE_ENCODING_H

#include "picture/offscreen_frame.h"

#include <functional>
#include <string>
#include <vector>

// An image encoded in memory, so that the encoders never write to the file
// themselves and a failure of the file is reported like any other. Each
// throws std::runtime_error when the encoder fails.
std::vector<unsigned char> png_bytes(const Rgb_image& image);
std::vector<unsigned char> jpeg_bytes(const Rgb_image& image);

// The image `make` makes, as PNG or JPEG as the path's extension says,
// written whole or not at all. A failure to make or encode it is a
// File_error naming the file.
void write_image(const std::string& path, const std::function<Rgb_image()>& make);

#endif
