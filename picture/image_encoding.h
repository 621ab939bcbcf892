#ifndef PLENKO_PICTURE_IMAGE_ENCODING_H
#define PLENKO_PICTURE_IMAGE_ENCODING_H

#include "picture/offscreen_frame.h"

#include <vector>

// An image encoded in memory, so that the encoders never write to the file
// themselves and a failure of the file is reported like any other. Each
// throws std::runtime_error when the encoder fails.
std::vector<unsigned char> png_bytes(const Rgb_image& image);
std::vector<unsigned char> jpeg_bytes(const Rgb_image& image);

#endif
