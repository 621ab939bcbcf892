#include "app/plenko_dlg.h"

#include "app/readout_text.h"
#include "resources/resource.h"

#include <cmath>

namespace {

enum Pane { generators, iterations, energy, displacement, step_time, running, cursor, seed };

}  // namespace

// A 1 x 1 grid is one generator and says no more.
std::string CPlenkoDlg::generators_text(std::size_t n) const
{
  if (n == 1)
    return LoadString(IDS_STATUS_ONE_GENERATOR);
  if (grid_side > 0 && n == std::size_t(grid_side) * grid_side)
    return format_resource(IDS_STATUS_GRID, {std::to_string(n), std::to_string(grid_side)});
  return format_resource(IDS_STATUS_GENERATORS, {std::to_string(n)});
}

// After every change of the generators and every step, at the paint that
// shows it. The energy comes from the centroid pass that the next step
// takes its centroids from.
void CPlenkoDlg::update_readout()
{
  static_assert(seed + 1 == view_message_pane);
  SetStatusText(generators, generators_text(diagram.number_of_vertices()));
  SetStatusText(iterations, format_resource(IDS_STATUS_ITERATIONS,
                                            {std::to_string(diagram.lloyd_iterations())}));
  const double e = diagram.energy();
  SetStatusText(energy, format_resource(IDS_STATUS_ENERGY, {significant(e, 7)}));
  SetStatusText(displacement,
                format_resource(IDS_STATUS_DISPLACEMENT, {significant(diagram.largest_displacement(), 3),
                                                          significant(diagram.mean_displacement(), 3),
                                                          significant(diagram.gradient(), 3)}));
  SetStatusText(step_time, format_resource(IDS_STATUS_STEP_TIME, {significant(last_step_seconds, 3)}));
  SetStatusText(running, lloyd_repeat ? LoadString(IDS_STATUS_RUNNING) : std::string());
  SetStatusText(seed, origin.text());
  SetStatusText(density_pane, density_status());

  record_measures();
  if (convergence_chart.is_shown())
    plot_history();
}

// After every step, whether it is painted or not, and at every paint, for
// the edits and seedings between steps. The energy's centroid pass is the
// one the next step takes its centroids from.
void CPlenkoDlg::record_measures()
{
  history.record({diagram.lloyd_iterations(), diagram.number_of_vertices(), diagram.energy(),
                  diagram.largest_displacement(), diagram.mean_displacement(), last_step_seconds,
                  diagram.gradient()});
}

// n·E approaches the hexagonal optimum by orders of magnitude: its distance
// from it is plotted on the logarithmic axis beside the largest displacement
// and the gradient, both in mean spacings.
void CPlenkoDlg::plot_history()
{
  std::vector<double> iteration, above_optimum, largest, gradient;
  for (const Step_record& step : history.steps) {
    iteration.push_back(double(step.step));
    above_optimum.push_back(step.energy - hexagonal_optimum);
    largest.push_back(step.largest_displacement);
    gradient.push_back(step.gradient);
  }
  convergence_chart.set_points(iteration, above_optimum, {largest, gradient});
}

void CPlenkoDlg::show_cursor(CPoint position)
{
  if (!has_client_area())
    return;
  const Diagram::Point p = window_to_domain(position);
  SetStatusText(cursor, format_resource(IDS_STATUS_CURSOR, {significant(p.x(), 4), significant(p.y(), 4)}));
}
