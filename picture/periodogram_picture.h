#ifndef PLENKO_PICTURE_SPECTRUM_PICTURE_H
#define PLENKO_PICTURE_SPECTRUM_PICTURE_H

#include "diagram/periodogram.h"
#include "picture/offscreen_frame.h"

#include <string>

// A spectrum seen as the sampling literature shows it, two panels `side`
// pixels square: on the left the periodogram over its grid of frequencies,
// the origin in the middle, grey P / (1 + P), so that empty frequencies are
// black, white noise mid-grey and peaks near white; on the right the radial
// power against frequency up to the reach, with a grey line at the white
// noise's 1 and one at the principal frequency. Drawn without OpenGL: it
// needs nothing but the numbers.
Rgb_image periodogram_picture(const Spectrum& spectrum, int side);

// The picture as PNG or JPEG, as the name ends, appearing only when complete.
void save_periodogram_picture(const Spectrum& spectrum, int side, const std::string& path);

#endif
