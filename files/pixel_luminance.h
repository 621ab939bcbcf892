#ifndef PLENKO_FILES_PIXEL_LUMINANCE_H
#define PLENKO_FILES_PIXEL_LUMINANCE_H

// A grey reads as the value it holds, 128 of 255 as about 0.5; colour as
// its luminance in linear light, encoded again as a grey would be;
// transparency shows the white beneath.

// One pixel of grey, grey and alpha, colour, or colour and alpha: 1 to 4
// channels, each in [0, 1]. The answer lies in [0, 1].
float pixel_luminance(const double* channel, int channels);

#endif
