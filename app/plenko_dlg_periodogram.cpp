#include "app/plenko_dlg.h"

#include "app/readout_text.h"
#include "diagram/pair_correlation.h"
#include "diagram/sample_points.h"
#include "picture/periodogram_picture.h"
#include "resources/resource.h"

#include <memory>

// THE SPECTRUM
// The generators' blue-noise measures, as the batch mode's --spectrum
// gives them, in a window beside this one: the periodogram and its radial
// average as one picture, the figures below it. Each showing measures the
// generators as they are then.

const Command_entry<CPlenkoDlg> CPlenkoDlg::spectrum_commands[1] = {
    {ID_VIEW_SPECTRUM, &CPlenkoDlg::OnViewSpectrum, &CPlenkoDlg::OnUpdateViewSpectrum},
};

namespace {

// Each panel of the picture, in pixels.
constexpr int spectrum_panel_side = 384;

struct Spectrum_measured {
  Spectrum spectrum;
  Pair_measures pairs;
  Rgb_image picture;
};

std::string spectrum_text(const Spectrum_measured& m)
{
  const Spectrum& s = m.spectrum;
  if (s.radial.power.empty())
    return LoadString(IDS_SPECTRUM_TOO_FEW);
  return format_resource(IDS_SPECTRUM_CAPTION,
                         {std::to_string(s.points), significant(s.peak, 4),
                          significant(s.peak_frequency / s.principal_frequency, 4),
                          significant(s.low_frequency_power, 4),
                          significant(m.pairs.normalised_minimum_distance, 4)});
}

}  // namespace

void CPlenkoDlg::OnViewSpectrum()
{
  spectrum_window.show(!spectrum_window.is_shown());
  if (spectrum_window.is_shown())
    measure_spectrum();
}

void CPlenkoDlg::OnUpdateViewSpectrum(CCmdUI* ui)
{
  ui->SetCheck(spectrum_window.is_shown());
}

// The work takes a copy of the generators, so that the window stays free to
// draw and change its own meanwhile: 10^5 generators take seconds.
void CPlenkoDlg::measure_spectrum()
{
  auto points = std::make_shared<const std::vector<Sample_point>>(sample_points(diagram));
  auto measured = std::make_shared<Spectrum_measured>();
  const Domain domain = diagram.domain();
  start_work(
      IDS_PROGRESS_SPECTRUM, false, std::make_shared<Work_progress>(),
      [points, measured, domain](Work_progress&) {
        measured->spectrum = spectrum(*points, domain);
        measured->pairs = pair_measures(*points, domain);
        measured->picture = periodogram_picture(measured->spectrum, spectrum_panel_side);
      },
      [this, measured] {
        const Rgb_image& p = measured->picture;
        spectrum_window.set_picture(p.width, p.height, p.rgb, spectrum_text(*measured));
      });
}
