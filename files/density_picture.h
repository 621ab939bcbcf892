#ifndef PLENKO_FILES_DENSITY_PICTURE_H
#define PLENKO_FILES_DENSITY_PICTURE_H

#include "diagram/density.h"
#include "files/file_error.h"

#include <memory>
#include <string>

// A picture read as its luminance, whatever it holds: PNG of any bit depth,
// grey or colour, palette or not, with or without transparency, and JPEG
// in grey or colour. A grey reads as the value it holds, 128 of 255 as
// about 0.5; colour as its luminance in linear light, encoded again as a
// grey would be; transparency shows the white beneath. The file's kind is told
// from its first bytes, not its name. Throws File_error naming the file
// when it cannot be read, is neither kind, is damaged, or has more pixels
// than memory allows. A picture of one pixel, or all white, is a constant
// density: its cells are weighed as uniform ones.
Luminance_image read_luminance(const std::string& path);

// The density of a run: the picture read, darker denser by `gamma`. On
// any error nothing is returned and the caller's density stays as it was.
std::shared_ptr<const Density> read_density(const std::string& path, double gamma);

#endif
