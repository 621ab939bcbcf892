/*
 * Moves each typed setting between its edit box and a variable, in the direction dx sets. The
 * transfer comes before the range check, which therefore judges the value just read.
 */
#include "app/run_settings.h"

#include "app/platform/data_exchange.h"
#include "app/platform/message_box.h"
#include "app/platform/resources.h"
#include "diagram/run_description.h"
#include "resources/resource.h"

void DDX_generator_count(CDataExchange* dx, std::uint32_t& count)
{
  DDX_Text(dx, IDC_EDIT_GENERATORS, count);
  DDV_MinMaxUInt(dx, count, Run_settings::fewest_generators, Run_settings::most_generators);
}

void DDX_tolerance(CDataExchange* dx, double& tolerance)
{
  DDX_Text(dx, IDC_EDIT_TOLERANCE, tolerance);
  DDV_MinMaxDouble(dx, tolerance, smallest_tolerance, largest_tolerance);
}

// Over-relaxation by 2 or more no longer converges: the range is open above,
// which the range check's closed one cannot say.
void DDX_omega(CDataExchange* dx, double& omega)
{
  DDX_Text(dx, IDC_EDIT_OMEGA, omega);
  // An exchange that has already failed gets no second message, and filling the box checks
  // nothing. Otherwise 1 and 1.99 pass, while 2 and NaN are refused.
  if (dx->failed() || !dx->save_and_validate || (1 <= omega && omega < 2))
    return;
  dx->Fail(LoadString(IDS_OMEGA_RANGE), MB_ICONEXCLAMATION | MB_OK);
}

void DDX_gamma(CDataExchange* dx, double& gamma)
{
  DDX_Text(dx, IDC_EDIT_GAMMA, gamma);
  DDV_MinMaxDouble(dx, gamma, Run_description::least_gamma, Run_description::greatest_gamma);
}
