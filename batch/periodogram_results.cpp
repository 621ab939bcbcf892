/*
 * Computes the spectrum and pair measures of a finished diagram once, then feeds the same results
 * to the table, the picture and a one-line summary. The check of the picture's name is separate so
 * that it can run before the diagram exists.
 */
#include "batch/periodogram_results.h"

#include "diagram/pair_correlation.h"
#include "diagram/sample_points.h"
#include "files/periodogram_table.h"
#include "picture/picture.h"
#include "picture/periodogram_picture.h"

#include <cstdio>

namespace {

// Each panel of the picture, in pixels.
constexpr int periodogram_picture_side = 512;

std::string summary(const Spectrum& s, const Pair_measures& pairs)
{
  // An empty radial power is answered here, before the frequencies are divided.
  if (s.radial.power.empty())
    return "no spectrum of fewer than two generators";
  char text[300];
  std::snprintf(text, sizeof text,
                "spectrum of %zu generators: peak %.4g at %.4g principal frequencies, power "
                "below half the principal frequency %.4g; normalised minimum distance %.4g",
                s.points, s.peak, s.peak_frequency / s.principal_frequency, s.low_frequency_power,
                pairs.normalised_minimum_distance);
  return text;
}

}  // namespace

void check_periodogram_results(const Run_options& o)
{
  if (!o.spectrum_png.empty())
    check_picture_format(o.spectrum_png, {Picture_format::png, Picture_format::jpeg});
}

std::string save_periodogram_results(const Diagram& d, const Run_options& o)
{
  // Returning here spares runs that asked for neither output the whole computation, and the empty
  // string tells the caller to print nothing.
  if (o.spectrum.empty() && o.spectrum_png.empty())
    return "";
  const std::vector<Sample_point> points = sample_points(d);
  const Spectrum s = spectrum(points, d.domain());
  const Pair_measures pairs = pair_measures(points, d.domain());
  if (!o.spectrum.empty())
    save_periodogram_table(s, pairs, o.spectrum);
  if (!o.spectrum_png.empty())
    save_periodogram_picture(s, periodogram_picture_side, o.spectrum_png);
  return summary(s, pairs);
}
