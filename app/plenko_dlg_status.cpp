#include "app/plenko_dlg.h"

#include "app/readout_text.h"

#include "render/cells_by_sides.h"
#include "render/power_cell_drawing.h"
#include "resources/resource.h"

#include <cstdio>
#include <string>

namespace {

std::string with_value(std::string text, const std::string& value)
{
  const std::size_t at = text.find("%1");
  if (at != std::string::npos)
    text.replace(at, 2, value);
  return text;
}

}  // namespace

// What of the shown layers small cells leave out, or 0 for nothing.
unsigned int CPlenkoDlg::hidden_layers_message(bool edges_hidden) const
{
  if (!edges_hidden)
    return 0;
  const bool edges = show_voronoi_edges || show_delaunay_edges;
  if (edges && show_centroids)
    return IDS_EDGES_AND_CENTROIDS_HIDDEN;
  if (show_centroids)
    return IDS_CENTROIDS_HIDDEN;
  return edges ? IDS_EDGES_HIDDEN : 0;
}

// While "Add source" waits for its click, the view's pane of the status bar
// says so; then it tells what the view leaves out, a capacity run's mass
// error and hidden generators, and, for cells by sides,
// their share of six-sided ones (of the cells shown, Voronoi or power
// cells), counted once per change of the generators or of those cells,
// and whether Undo lost the last state it should have kept.
void CPlenkoDlg::show_view_status(bool edges_hidden)
{
  if (add_source_armed)
    return;
  std::string text;
  if (show_cells_by_sides) {
    const std::shared_ptr<const Solved_power_cells> power = document.power_cells();
    if (six_sided_revision != diagram.revision() || six_sided_of_power_cells != bool(power)) {
      sides = power ? count_power_sides(power->cells) : count_sides(diagram);
      six_sided_revision = diagram.revision();
      six_sided_of_power_cells = bool(power);
    }
    char percent[16];
    std::snprintf(percent, sizeof percent, "%.1f", 100 * sides.six_sided_share());
    if (diagram.domain().kind == Domain::periodic)
      text = with_value(LoadString(IDS_SIX_SIDED_ALL), percent) + " " +
             format_resource(IDS_SIDE_COUNTS, {std::to_string(sides.five), std::to_string(sides.seven)});
    else
      text = with_value(LoadString(IDS_SIX_SIDED_SHARE), percent);
  }
  const std::string power = power_cells_text();
  if (!power.empty())
    text += (text.empty() ? "" : "  ") + power;
  if (const unsigned int hidden = hidden_layers_message(edges_hidden))
    text += (text.empty() ? "" : "  ") + LoadString(hidden);
  if (drawing_hint_revision == diagram.revision())
    text += (text.empty() ? "" : "  ") + LoadString(IDS_DRAW_BY_DENSITY);
  if (refused_revision == diagram.revision() && refused_message)
    text += (text.empty() ? "" : "  ") + LoadString(refused_message);
  if (document.undo_history.lost_a_state())
    text += (text.empty() ? "" : "  ") + LoadString(IDS_STATE_NOT_KEPT);
  if (telling_too_few())
    text += (text.empty() ? "" : "  ") + std::string(too_few_generators_message);
  SetStatusText(view_message_pane, text);
}
