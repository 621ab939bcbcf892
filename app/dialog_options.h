#ifndef PLENKO_DIALOG_OPTIONS_H
#define PLENKO_DIALOG_OPTIONS_H

#include "app/platform/dialog.h"
#include "diagram/convergence.h"
#include "diagram/run_description.h"

#include <cstdint>

// Edits the number of generators that the seeding commands produce, the
// tolerance of a run until converged, the over-relaxation of Lloyd steps
// and the gamma that weighs a density. The caller sets the fields before opening the dialog and reads
// them back only when the dialog ends with OK.
class CDialogOptions : public CDialog {
public:
  explicit CDialogOptions(CWnd* parent = nullptr);

  static constexpr std::uint32_t fewest_generators = 3;
  static constexpr std::uint32_t most_generators = 10000000;

  std::uint32_t generator_count = 0;
  // A run until converged stops when the gradient falls below it, in mean spacings.
  double tolerance = 0;
  static constexpr double smallest_tolerance = ::smallest_tolerance;
  static constexpr double largest_tolerance = ::largest_tolerance;
  // Lloyd steps move generators omega times as far as their centroids, 1 <= omega < 2.
  double omega = 1;
  // A density's darkness is raised to this power.
  double gamma = 1;

protected:
  bool OnInitDialog() override;
  void DoDataExchange(CDataExchange* dx) override;
};

#endif
