#ifndef PLENKO_RUN_SETTINGS_H
#define PLENKO_RUN_SETTINGS_H

#include "command_line/run_options.h"
#include "diagram/run_description.h"

#include <cstdint>

class CDataExchange;

// The settings of the next seeding and run that the user types: the Options
// dialog and the side panel edit the same ones, each in the edit box of the
// same number, by the same checks.
struct Run_settings {
  static constexpr std::uint32_t fewest_generators = 3;
  static constexpr std::uint32_t most_generators = most_generators_in_the_window;

  // Those of the run description, which says what each means.
  std::uint32_t generator_count = 0;
  double tolerance = Run_description().tolerance;
  double omega = Run_description().omega;
  double gamma = Run_description().gamma;

  bool operator==(const Run_settings& other) const
  {
    return generator_count == other.generator_count && tolerance == other.tolerance &&
           omega == other.omega && gamma == other.gamma;
  }
};

// Each setting with its check; a failed one names its range.
void DDX_generator_count(CDataExchange* dx, std::uint32_t& count);
void DDX_tolerance(CDataExchange* dx, double& tolerance);
void DDX_omega(CDataExchange* dx, double& omega);
void DDX_gamma(CDataExchange* dx, double& gamma);

#endif
