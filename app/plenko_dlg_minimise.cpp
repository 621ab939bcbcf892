#include "app/plenko_dlg.h"

#include "app/readout_text.h"
#include "resources/resource.h"

#include <memory>

// MINIMISE ENERGY
// The quasi-Newton minimiser runs as a run until converged does: beside the
// window in stretches, painted between them, until the gradient falls below
// the tolerance or no step lowers the energy. A stop keeps the last
// accepted iterate, which has the lowest energy reached.

void CPlenkoDlg::OnAlgorithmsMinimise()
{
  if (diagram.number_of_vertices() < 3)
    return;
  remember_generators();
  lloyd_run = Relaxation_run{0, run.most_steps, true,
                             std::make_shared<Energy_minimisation<Diagram>>(diagram, run.memory)};
  next_background_step();
}

unsigned int CPlenkoDlg::run_label() const
{
  if (lloyd_repeat)
    return IDS_PROGRESS_REPEAT;
  if (lloyd_run.minimisation)
    return IDS_PROGRESS_MINIMISING;
  return lloyd_run.until_converged ? IDS_PROGRESS_CONVERGING : IDS_PROGRESS_LLOYD;
}

// The iteration under way, and the gradient the last one reached.
std::string CPlenkoDlg::minimising_progress() const
{
  const double gradient = history.steps.empty() ? 0 : history.steps.back().gradient;
  return format_resource(IDS_PROGRESS_MINIMISING,
                         {std::to_string(lloyd_run.done + 1), significant(gradient, 3)});
}
