#ifndef PLENKO_DIALOG_OPTIONS_H
#define PLENKO_DIALOG_OPTIONS_H

#include "app/platform/dialog.h"
#include "diagram/convergence.h"

#include <cstdint>

// Edits the number of generators that the seeding commands produce. The
// caller sets generator_count before opening the dialog and reads it back
// only when the dialog ends with OK.
class CDialogOptions : public CDialog {
public:
  explicit CDialogOptions(CWnd* parent = nullptr);

  static constexpr std::uint32_t fewest_generators = 3;
  static constexpr std::uint32_t most_generators = 10000000;

  std::uint32_t generator_count = 0;
  // Lloyd until converged stops when no generator moved further, in mean spacings.
  double tolerance = 0;
  static constexpr double smallest_tolerance = ::smallest_tolerance;
  static constexpr double largest_tolerance = ::largest_tolerance;

protected:
  bool OnInitDialog() override;
  void DoDataExchange(CDataExchange* dx) override;
};

#endif
