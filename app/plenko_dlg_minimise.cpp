#include "app/plenko_dlg.h"

#include "app/readout_text.h"
#include "resources/resource.h"

#include <memory>

// MINIMISE ENERGY
// The quasi-Newton minimiser, whatever the method chosen, runs as a run
// until converged does: beside the window in stretches, painted between
// them, until the gradient falls below the tolerance, the step limit is
// reached or no step lowers the energy. A stop keeps the last accepted
// iterate, which has the lowest energy reached.

void CPlenkoDlg::OnAlgorithmsMinimise()
{
  if (refused_for_too_few())
    return;
  document.remember(LoadString(IDS_DID_MINIMISE));
  Run_description minimising = document.run;
  minimising.method = Relaxation_method::quasi_newton;
  begin_run(Document::Run::until_converged(minimising));
  next_background_step();
}

unsigned int CPlenkoDlg::run_label() const
{
  if (lloyd_repeat)
    return IDS_PROGRESS_REPEAT;
  const Document::Run& run = document.relaxation;
  if (run.description().method == Relaxation_method::quasi_newton)
    return IDS_PROGRESS_MINIMISING;
  return run.runs_to_tolerance() ? IDS_PROGRESS_CONVERGING : IDS_PROGRESS_LLOYD;
}

// The iteration under way, and the gradient the last one reached.
std::string CPlenkoDlg::minimising_progress() const
{
  const std::vector<Step_record>& steps = document.history.steps;
  const double gradient = steps.empty() ? 0 : steps.back().gradient;
  return format_resource(IDS_PROGRESS_MINIMISING,
                         {std::to_string(steps_done_so_far() + 1),
                          significant(gradient, 3)});
}
