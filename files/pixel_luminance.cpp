#include "files/pixel_luminance.h"

#include <cmath>

namespace {

// Colour is taken to linear light and its luminance back by the power 2.2
// that displays take sRGB as.
constexpr double display_gamma = 2.2;

double decoded(double encoded)
{
  return std::pow(encoded, display_gamma);
}

float encoded(double linear)
{
  return float(std::pow(linear, 1 / display_gamma));
}

// Rec. 709 luminance, in linear light, of encoded channels in [0, 1].
double luminance(double red, double green, double blue)
{
  return 0.2126 * decoded(red) + 0.7152 * decoded(green) + 0.0722 * decoded(blue);
}

}  // namespace

// Transparency lets white through, in linear light.
float pixel_luminance(const double* channel, int channels)
{
  if (channels == 1)
    return float(channel[0]);
  const bool colour = channels >= 3;
  const double alpha = channels % 2 == 0 ? channel[channels - 1] : 1;
  const double light =
      colour ? luminance(channel[0], channel[1], channel[2]) : decoded(channel[0]);
  if (alpha == 1)
    return colour ? encoded(light) : float(channel[0]);
  return encoded(alpha * light + (1 - alpha));
}
