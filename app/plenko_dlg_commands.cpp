#include "app/plenko_dlg.h"

#include "app/dialog_options.h"
#include "app/platform/message_box.h"
#include "app/readout_text.h"
#include "app/repeat_paused.h"
#include "resources/resource.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <limits>
#include <optional>
#include <string>

const Command_entry<CPlenkoDlg> CPlenkoDlg::commands[34] = {
    {ID_FILE_OPENPOINTS, &CPlenkoDlg::OnFileOpenpoints, nullptr},
    {ID_FILE_SAVEPOINTS, &CPlenkoDlg::OnFileSavepoints, nullptr},
    {ID_FILE_EXPORTPICTURE, &CPlenkoDlg::OnFileExportpicture, nullptr},
    {ID_FILE_EXPORTHISTORY, &CPlenkoDlg::OnFileExporthistory, nullptr},
    {ID_FILE_QUIT, &CPlenkoDlg::OnFileQuit, nullptr},
    {ID_GENERATORS_CLEAR, &CPlenkoDlg::OnGeneratorsClear, nullptr},
    {ID_GENERATORS_RANDOM, &CPlenkoDlg::OnGeneratorsRandom, nullptr},
    {ID_GENERATORS_ONAGRID, &CPlenkoDlg::OnGeneratorsOnagrid, nullptr},
    {ID_GENERATORS_ADDRANDOM, &CPlenkoDlg::OnGeneratorsAddrandom, nullptr},
    {ID_GENERATORS_ADDSOURCE, &CPlenkoDlg::OnGeneratorsAddsource, nullptr},
    {ID_GENERATORS_REMOVEALLSOURCES, &CPlenkoDlg::OnGeneratorsRemoveallsources, nullptr},
    {ID_EDIT_UNDO, &CPlenkoDlg::OnEditUndo, &CPlenkoDlg::OnUpdateEditUndo},
    {ID_EDIT_REDO, &CPlenkoDlg::OnEditRedo, &CPlenkoDlg::OnUpdateEditRedo},
    {ID_EDIT_OPTIONS, &CPlenkoDlg::OnEditOptions, nullptr},
    {ID_ALGORITHMS_LLOYD, &CPlenkoDlg::OnAlgorithmsLloyd, nullptr},
    {ID_ALGORITHMS_LLOYD100, &CPlenkoDlg::OnAlgorithmsLloyd100, nullptr},
    {ID_ALGORITHMS_LLOYDREPEAT, &CPlenkoDlg::OnAlgorithmsLloydrepeat,
     &CPlenkoDlg::OnUpdateAlgorithmsLloydrepeat},
    {ID_ALGORITHMS_LLOYDUNTILCONVERGED, &CPlenkoDlg::OnAlgorithmsLloyduntilconverged,
     &CPlenkoDlg::OnUpdateAlgorithmsLloyduntilconverged},
    {ID_ALGORITHMS_MINIMISE, &CPlenkoDlg::OnAlgorithmsMinimise, nullptr},
    {ID_VIEW_CENTROIDS, &CPlenkoDlg::OnViewCentroids, &CPlenkoDlg::OnUpdateViewCentroids},
    {ID_VIEW_VORONOIEDGES, &CPlenkoDlg::OnViewVoronoiedges, &CPlenkoDlg::OnUpdateViewVoronoiedges},
    {ID_VIEW_DELAUNAYEDGES, &CPlenkoDlg::OnViewDelaunayedges, &CPlenkoDlg::OnUpdateViewDelaunayedges},
    {ID_VIEW_TRAJECTORIES, &CPlenkoDlg::OnViewTrajectories, &CPlenkoDlg::OnUpdateViewTrajectories},
    {ID_VIEW_GENERATORS, &CPlenkoDlg::OnViewGenerators, &CPlenkoDlg::OnUpdateViewGenerators},
    {ID_VIEW_CONVERGENCE, &CPlenkoDlg::OnViewConvergence, &CPlenkoDlg::OnUpdateViewConvergence},
    {ID_VIEW_FIT, &CPlenkoDlg::OnViewFit, nullptr},
    {ID_VIEW_STRETCHTOWINDOW, &CPlenkoDlg::OnViewStretchtowindow,
     &CPlenkoDlg::OnUpdateViewStretchtowindow},
    {ID_VIEW_CELLSBYSIDES, &CPlenkoDlg::OnViewCellsbysides, &CPlenkoDlg::OnUpdateViewCellsbysides},
    {ID_VIEW_PANLEFT, &CPlenkoDlg::OnViewPanleft, nullptr},
    {ID_VIEW_PANRIGHT, &CPlenkoDlg::OnViewPanright, nullptr},
    {ID_VIEW_PANUP, &CPlenkoDlg::OnViewPanup, nullptr},
    {ID_VIEW_PANDOWN, &CPlenkoDlg::OnViewPandown, nullptr},
    {ID_HELP_SHORTCUTS, &CPlenkoDlg::OnHelpShortcuts, nullptr},
    {ID_HELP_ABOUT, &CPlenkoDlg::OnHelpAbout, nullptr},
};

// A command chosen while a value typed in the side panel waits to be
// applied takes that value. While work runs, what needs the diagram is
// greyed on the menus, and its key does nothing, as a greyed item's would;
// while it runs, Lloyd (repeat) waits, since the loops of its dialogs and
// questions would start steps on the diagram it reads or changes.
bool CPlenkoDlg::OnCmdMsg(unsigned int id, CCmdUI* ui)
{
  if (!ui)
    side_panel.apply_typed();
  std::optional<Repeat_paused> paused;
  if (needs_the_diagram(id)) {
    if (ui)
      ui->Enable(!busy());
    else if (busy())
      return true;
    else
      paused.emplace(*this);
  }
  return dispatch_command(*this, commands, id, ui) ||
         dispatch_command(*this, domain_commands, id, ui) ||
         dispatch_command(*this, stipple_commands, id, ui) ||
         dispatch_command(*this, density_commands, id, ui) ||
         dispatch_command(*this, method_commands, id, ui) ||
         dispatch_command(*this, frame_commands, id, ui) ||
         dispatch_command(*this, spectrum_commands, id, ui) || CDialog::OnCmdMsg(id, ui);
}

// GENERATORS
// Seeding many generators takes seconds: it runs beside the window. Fewer
// run at once under the wait cursor. Whatever replaces the generators takes
// the picked generator with it, so the selection is dropped there too.

void CPlenkoDlg::OnGeneratorsClear()
{
  start_afresh(Start(), IDS_PROGRESS_SEEDING, IDS_DID_CLEAR);
}

void CPlenkoDlg::OnGeneratorsRandom()
{
  start_afresh(Start::random_generators(generator_count), IDS_PROGRESS_SEEDING, IDS_DID_RANDOM);
}

void CPlenkoDlg::OnGeneratorsOnagrid()
{
  start_afresh(Start::on_a_grid(generator_count), IDS_PROGRESS_SEEDING, IDS_DID_GRID);
}

// The generators there are and the new ones make the diagram afresh: the
// result is the triangulation that inserting the new ones would give.
void CPlenkoDlg::OnGeneratorsAddrandom()
{
  start_afresh(Start::added_random(generator_count), IDS_PROGRESS_SEEDING, IDS_DID_ADD_RANDOM);
}

// The next left-button release places the source; until then the cursor
// and the status bar say so.
void CPlenkoDlg::OnGeneratorsAddsource()
{
  add_source_armed = true;
  SetCrossCursor(true);
  SetStatusText(view_message_pane, LoadString(IDS_ADD_SOURCE_WAITING));
}

void CPlenkoDlg::OnGeneratorsRemoveallsources()
{
  KillTimer(source_timer);
  document.sources.clear();
  InvalidateRect(nullptr, false);
}

// EDIT

void CPlenkoDlg::OnEditOptions()
{
  CDialogOptions options(nullptr);
  options.settings = run_settings();
  if (options.DoModal() == IDOK)
    apply_settings(options.settings);
}

// A gamma set while work holds the diagram weighs the density once it ends.
Run_settings CPlenkoDlg::run_settings() const
{
  return {generator_count, document.run.tolerance, document.run.omega,
          waiting_gamma.value_or(document.run.gamma)};
}

void CPlenkoDlg::apply_settings(const Run_settings& settings)
{
  generator_count = settings.generator_count;
  document.run.tolerance = settings.tolerance;
  document.run.omega = settings.omega;
  if (busy())
    waiting_gamma = settings.gamma;
  else if (settings.gamma != document.run.gamma)
    apply_gamma(settings.gamma);
  InvalidateRect(nullptr, false);
}

// ALGORITHMS

// Lloyd steps, over-relaxed by omega when that is the method.
void CPlenkoDlg::OnAlgorithmsLloyd()
{
  start_run(document.lloyd_steps(1), IDS_DID_LLOYD_STEP);
}

void CPlenkoDlg::OnAlgorithmsLloyd100()
{
  start_run(document.lloyd_steps(100), IDS_DID_LLOYD_RUN);
}

// A step under way when the repetition is switched off ends; no further
// one starts. Switched on while work holds the diagram, the session's
// state for Undo is the one that work leaves: it is kept at the first step.
void CPlenkoDlg::OnAlgorithmsLloydrepeat()
{
  lloyd_repeat = !lloyd_repeat;
  if (lloyd_repeat) {
    if (!busy())  // work under way holds the diagram; the first step counts it
      refused_for_too_few();
    begin_run(document.lloyd_steps(std::numeric_limits<std::size_t>::max()));
    SetTimer(lloyd_timer, lloyd_period_ms);
  } else {
    KillTimer(lloyd_timer);
    document.relaxation.end();
    if (work.stretch)
      work.stretch->last_step = true;
  }
}

// The method steps, each painted before the next, until the run's stop
// rule falls below its tolerance or its step limit is reached, as the
// batch mode's --until runs.
void CPlenkoDlg::OnAlgorithmsLloyduntilconverged()
{
  start_run(document.relaxation_until_converged(), IDS_DID_LLOYD_RUN);
}

void CPlenkoDlg::OnUpdateAlgorithmsLloyduntilconverged(CCmdUI* ui)
{
  ui->SetText(format_resource(IDS_UNTIL_CONVERGED, {shortest_digits(document.run.tolerance)}));
}

// One step of the run, with the measures of the pass after it, which the
// next step takes its centroids from. The step moves the picked generator
// with the others, so the pick is let go.
void CPlenkoDlg::relax()
{
  if (document.relaxation.step(diagram, nullptr) != Document::Run::stepped)
    document.relaxation.end();
  diagram.energy();
  document.record_measures(seconds_since_last_step(std::chrono::steady_clock::now()));
  selected_vertex = nullptr;
  if (diagram.trajectory.full())
    report_full_trajectory();
}

// Once per recording: the message's own loop lets timer ticks through, and
// those must not open it again.
void CPlenkoDlg::report_full_trajectory()
{
  if (full_trajectory_reported)
    return;
  full_trajectory_reported = true;
  const std::string mib = std::to_string(diagram.trajectory.budget_bytes() >> 20);
  AfxMessageBox(format_resource(IDS_TRAJECTORY_FULL, {mib}), MB_ICONEXCLAMATION);
}

void CPlenkoDlg::painted_each_step()
{
  RedrawWindow(RDW_INVALIDATE | RDW_UPDATENOW);
}

// VIEW

void CPlenkoDlg::OnViewCentroids()
{
  show_centroids = !show_centroids;
  InvalidateRect(nullptr, false);
}

void CPlenkoDlg::OnViewVoronoiedges()
{
  show_voronoi_edges = !show_voronoi_edges;
  InvalidateRect(nullptr, false);
}

void CPlenkoDlg::OnViewDelaunayedges()
{
  show_delaunay_edges = !show_delaunay_edges;
  InvalidateRect(nullptr, false);
}

// Recording follows the view: a trajectory that is no longer shown is
// discarded, so switching it on again starts afresh.
void CPlenkoDlg::OnViewTrajectories()
{
  show_trajectories = !show_trajectories;
  if (!show_trajectories) {
    diagram.trajectory.clear();
    full_trajectory_reported = false;
  }
  diagram.record_trajectories = show_trajectories;
  InvalidateRect(nullptr, false);
}

void CPlenkoDlg::OnViewGenerators()
{
  show_generators = !show_generators;
  InvalidateRect(nullptr, false);
}

// The chart follows the relaxation from the last seeding, clear or load.
void CPlenkoDlg::OnViewConvergence()
{
  convergence_chart.show(!convergence_chart.is_shown());
  if (convergence_chart.is_shown())
    plot_history();
}

void CPlenkoDlg::OnUpdateViewConvergence(CCmdUI* ui)
{
  ui->SetCheck(convergence_chart.is_shown());
}

void CPlenkoDlg::OnUpdateViewCentroids(CCmdUI* ui)
{
  ui->SetCheck(show_centroids);
}

void CPlenkoDlg::OnUpdateViewVoronoiedges(CCmdUI* ui)
{
  ui->SetCheck(show_voronoi_edges);
}

void CPlenkoDlg::OnUpdateViewDelaunayedges(CCmdUI* ui)
{
  ui->SetCheck(show_delaunay_edges);
}

void CPlenkoDlg::OnUpdateViewGenerators(CCmdUI* ui)
{
  ui->SetCheck(show_generators);
}

void CPlenkoDlg::OnUpdateViewTrajectories(CCmdUI* ui)
{
  ui->SetCheck(show_trajectories);
}

void CPlenkoDlg::OnUpdateAlgorithmsLloydrepeat(CCmdUI* ui)
{
  ui->SetCheck(lloyd_repeat);
}

void CPlenkoDlg::OnViewFit()
{
  view.fit();
  InvalidateRect(nullptr, false);
}

// Stretched, the square fills the client area whatever its shape.
void CPlenkoDlg::OnViewStretchtowindow()
{
  view.set_stretched(!view.stretched());
  InvalidateRect(nullptr, false);
}

void CPlenkoDlg::OnUpdateViewStretchtowindow(CCmdUI* ui)
{
  ui->SetCheck(view.stretched());
}

void CPlenkoDlg::OnViewCellsbysides()
{
  show_cells_by_sides = !show_cells_by_sides;
  InvalidateRect(nullptr, false);
}

void CPlenkoDlg::OnUpdateViewCellsbysides(CCmdUI* ui)
{
  ui->SetCheck(show_cells_by_sides);
}

void CPlenkoDlg::OnViewPanleft()
{
  pan_by_keys(-1, 0);
}

void CPlenkoDlg::OnViewPanright()
{
  pan_by_keys(1, 0);
}

void CPlenkoDlg::OnViewPanup()
{
  pan_by_keys(0, -1);
}

void CPlenkoDlg::OnViewPandown()
{
  pan_by_keys(0, 1);
}

// An arrow moves the view a tenth of the client area's shorter side that
// way, so the picture moves the other way.
void CPlenkoDlg::pan_by_keys(int steps_x, int steps_y)
{
  const double step = std::min(view.width(), view.height()) / 10.0;
  view.pan(-steps_x * step, -steps_y * step);
  InvalidateRect(nullptr, false);
}
