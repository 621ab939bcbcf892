#include "app/plenko_dlg.h"

#include "app/origin_text.h"
#include "app/readout_text.h"
#include "files/user_coordinates.h"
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
  const std::size_t side = document.origin.grid_side();
  if (side > 0 && n == side * side)
    return format_resource(IDS_STATUS_GRID, {std::to_string(n), std::to_string(side)});
  return format_resource(IDS_STATUS_GENERATORS, {std::to_string(n)});
}

// After every change of the generators and every step, at the paint that
// shows it, in the side panel's rows. The energy comes from the centroid
// pass that the next step takes its centroids from.
void CPlenkoDlg::update_readout()
{
  static_assert(seed + 1 == density_row && IDC_READOUT_FIRST + density_row == IDC_READOUT_LAST,
                "a row of the side panel for each measure, the density's last");
  side_panel.show_readout(generators, generators_text(diagram.number_of_vertices()));
  side_panel.show_readout(iterations, format_resource(IDS_STATUS_ITERATIONS,
                                            {std::to_string(diagram.lloyd_iterations())}));
  const double e = diagram.energy();
  side_panel.show_readout(energy, format_resource(IDS_STATUS_ENERGY,
                                                  {energy_digits(e, diagram.number_of_vertices())}));
  side_panel.show_readout(displacement,
                format_resource(IDS_STATUS_DISPLACEMENT, {significant(diagram.largest_displacement(), 3),
                                                          significant(diagram.mean_displacement(), 3),
                                                          significant(diagram.gradient(), 3)}));
  // The edits and seedings between steps are recorded at the paint that
  // shows them, keeping the time of the step they follow; before the first
  // step there is no time to show.
  document.record_measures(0);
  const double step_seconds = document.history.steps.back().seconds;
  side_panel.show_readout(step_time, diagram.lloyd_iterations() == 0
                                         ? std::string()
                                         : format_resource(IDS_STATUS_STEP_TIME,
                                                           {significant(step_seconds, 3)}));
  const std::string running_now = running_text(), power = power_cells_text();
  side_panel.show_readout(running, running_now + (running_now.empty() || power.empty() ? "" : "; ") + power);
  side_panel.show_readout(seed, origin_text(document.origin));
  side_panel.show_readout(density_row, density_status());
  if (convergence_chart.is_shown())
    plot_history();
}

// A step asked of too few generators, or the repetition waiting on them
// for more, says why nothing moves.
bool CPlenkoDlg::telling_too_few() const
{
  return (too_few_told || lloyd_repeat) && too_few_to_relax(diagram);
}

// A capacity run's cells as last solved: how far their masses lie from
// equal, and how many generators have empty cells.
std::string CPlenkoDlg::power_cells_text() const
{
  const std::shared_ptr<const Solved_power_cells> cells = document.power_cells();
  if (!cells)
    return std::string();
  const std::string error = format_resource(IDS_MASS_ERROR, {significant(cells->mass_error, 2)});
  const std::string hidden = hidden_generators_text(cells->hidden);
  return hidden.empty() ? error : error + ", " + hidden;
}

std::string CPlenkoDlg::running_text() const
{
  if (telling_too_few())
    return too_few_generators_message;
  return lloyd_repeat ? LoadString(IDS_STATUS_RUNNING) : std::string();
}

// n·E approaches the hexagonal optimum by orders of magnitude: its distance
// from it is plotted on the logarithmic axis beside the largest displacement
// and the gradient, both in mean spacings.
void CPlenkoDlg::plot_history()
{
  std::vector<double> iteration, above_optimum, largest, gradient;
  for (const Step_record& step : document.history.steps) {
    iteration.push_back(double(step.step));
    above_optimum.push_back(step.energy - hexagonal_optimum);
    largest.push_back(step.largest_displacement);
    gradient.push_back(step.gradient);
  }
  convergence_chart.set_points(iteration, above_optimum, {largest, gradient});
}

void CPlenkoDlg::hide_cursor()
{
  side_panel.show_readout(cursor, {});
}

// In the domain's own coordinates: a polygon's are its outline's, which
// may lie far from their origin, so they keep two digits more.
void CPlenkoDlg::show_cursor(CPoint position)
{
  if (!has_client_area())
    return;
  const Diagram::Point p = window_to_domain(position);
  const Outline_point at = user_point(document.run.domain, p.x(), p.y());
  const int digits = document.run.domain.region ? 6 : 4;
  side_panel.show_readout(cursor, format_resource(IDS_STATUS_CURSOR, {significant(at.x, digits),
                                                                      significant(at.y, digits)}));
}
