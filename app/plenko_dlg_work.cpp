#include "app/plenko_dlg.h"

#include "app/file_commands.h"
#include "app/platform/message_box.h"
#include "files/file_error.h"
#include "app/readout_text.h"
#include "resources/resource.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <limits>
#include <string>
#include <system_error>
#include <utility>

// LONG WORK
// One piece of work at a time runs on the worker. Its end comes back to
// the window's thread, which then owns the diagram again and shows the
// result; so the window never draws a triangulation that is being changed.
// A run of Lloyd steps goes in stretches: the worker steps until a frame
// is due, the window records the stretch's steps and paints the latest,
// and a toggle of Lloyd (repeat) is heard before the next stretch begins.

void CPlenkoDlg::start_work(unsigned int label, bool exclusive,
                            const std::shared_ptr<Work_progress>& progress,
                            std::function<void(Work_progress&)> job,
                            std::function<void()> finish)
{
  work = Running_work{exclusive, label, progress};
  if (exclusive)
    selected_vertex = nullptr;
  show_progress();
  SetTimer(progress_timer, progress_period_ms);
  auto failure = std::make_shared<std::exception_ptr>();
  worker.post([progress, failure, job = std::move(job)] {
                try {
                  job(*progress);
                } catch (...) {
                  *failure = std::current_exception();
                }
              },
              [this, progress, failure, finish = std::move(finish)] {
                if (work.progress == progress)
                  end_work();
                if (!*failure)
                  finish();
                else if (!progress->stop_requested())
                  report_failure(*failure);
                if (!busy()) {
                  if (std::exchange(refused_when_work_ends, false))
                    refused_revision = diagram.revision();
                  insert_waiting_clicks();
                  if (waiting_gamma)
                    apply_gamma(*std::exchange(waiting_gamma, std::nullopt));
                }
              });
}

void CPlenkoDlg::end_work()
{
  work = Running_work();
  KillTimer(progress_timer);
  HideProgress();
  InvalidateRect(nullptr, false);
}

// Work that ran out of memory changed nothing the window shows: a seeding
// or load lets its successor go, a step stops before it moves anything.
// What failed stops what would repeat it: the run, Lloyd (repeat) and the
// sources, until a source is placed again.
void CPlenkoDlg::report_failure(std::exception_ptr failure)
{
  document.relaxation.end();
  if (lloyd_repeat) {
    lloyd_repeat = false;
    KillTimer(lloyd_timer);
  }
  KillTimer(source_timer);
  InvalidateRect(nullptr, false);
  try {
    std::rethrow_exception(failure);
  } catch (const Not_enough_memory& e) {
    // It names what did not fit: the generators, or what they needed besides.
    AfxMessageBox(std::string(e.what()) + ".", MB_ICONEXCLAMATION);
  } catch (const std::bad_alloc&) {
    report_not_enough_memory(generators_wanted());
  } catch (const std::system_error& e) {
    // a thread that cannot get memory for its stack
    if (e.code() == std::errc::resource_unavailable_try_again)
      report_not_enough_memory(generators_wanted());
    else
      AfxMessageBox(e.what(), MB_ICONEXCLAMATION);
  } catch (const std::exception& e) {
    AfxMessageBox(e.what(), MB_ICONEXCLAMATION);
  }
}

// A seeding asks for its count; anything else works on those there.
std::size_t CPlenkoDlg::generators_wanted() const
{
  return std::max<std::size_t>(generator_count, diagram.number_of_vertices());
}

void CPlenkoDlg::report_not_enough_memory(std::size_t generators)
{
  AfxMessageBox(format_resource(IDS_NOT_ENOUGH_MEMORY,
                                {std::to_string(generators),
                                 memory_text(memory_for_generators(generators))}),
                MB_ICONEXCLAMATION);
}

// Into the diagram that the work left, once no further work follows it.
void CPlenkoDlg::insert_waiting_clicks()
{
  if (!waiting_clicks.empty())
    document.remember(LoadString(IDS_DID_ADD_GENERATORS));
  for (const Diagram::Point& p : waiting_clicks)
    follow(document.insert(p));
  waiting_clicks.clear();
  InvalidateRect(nullptr, false);
}

// A run of steps keeps the steps done and stops before the next; the step
// under way stops too unless its generators already move. Work that builds
// a successor diagram is let go at once: the window's diagram is as it was,
// and the successor is thrown away on the worker once it stops.
void CPlenkoDlg::cancel_work()
{
  if (lloyd_repeat) {  // between two stretches too
    lloyd_repeat = false;
    KillTimer(lloyd_timer);
  }
  if (!busy())
    return;
  document.relaxation.end();
  work.progress->request_stop();
  if (!work.exclusive) {
    end_work();
    insert_waiting_clicks();
  }
}

void CPlenkoDlg::show_progress()
{
  if (!busy())
    return;
  int percent = -1;
  std::string text;
  const Document::Run& run = document.relaxation;
  const std::size_t done = steps_done_so_far();
  switch (work.label) {
  case IDS_PROGRESS_LLOYD:
    percent = int(100 * done / std::max<std::size_t>(run.most_steps(), 1));
    text = format_resource(work.label,
                           {std::to_string(done + 1), std::to_string(run.most_steps())});
    break;
  case IDS_PROGRESS_MINIMISING: text = minimising_progress(); break;
  case IDS_PROGRESS_REPEAT:
  case IDS_PROGRESS_CONVERGING:
    text = format_resource(work.label, {std::to_string(done + 1)});
    break;
  case IDS_PROGRESS_SEEDING:
  case IDS_PROGRESS_LOADING:
  case IDS_PROGRESS_RESTORING:
    percent = int(100 * work.progress->fraction());
    text = format_resource(work.label, {std::to_string(percent)});
    break;
  case IDS_PROGRESS_SAVING:
    percent = int(100 * work.progress->fraction());
    text = LoadString(work.label);
    break;
  default: text = LoadString(work.label); break;
  }
  ShowProgress(text, percent, LoadString(IDS_CANCEL_WORK));
}

// The steps of the run, with those of the stretch under way as they go.
std::size_t CPlenkoDlg::steps_done_so_far() const
{
  return document.relaxation.steps_done() + (work.stretch ? work.stretch->steps.load() : 0);
}

// What reads or changes the generators waits for the work to end.
bool CPlenkoDlg::needs_the_diagram(unsigned int command) const
{
  switch (command) {
  case ID_FILE_OPENPOINTS:
  case ID_FILE_SAVEPOINTS:
  case ID_FILE_EXPORTPICTURE:
  case ID_FILE_OPENDENSITY:
  case ID_FILE_CLEARDENSITY:
  case ID_GENERATORS_CLEAR:
  case ID_GENERATORS_RANDOM:
  case ID_GENERATORS_ONAGRID:
  case ID_GENERATORS_ADDRANDOM:
  case ID_GENERATORS_HEXAGONAL:
  case ID_DOMAIN_SQUARE:
  case ID_DOMAIN_PERIODIC:
  case ID_DOMAIN_HEXAGONALPERIOD:
  case ID_DOMAIN_PERIODHEIGHT:
  case ID_DOMAIN_RECTANGLE:
  case ID_DOMAIN_POLYGON:
  case ID_FILE_OPENDOMAIN:
  case ID_DOMAIN_FITTOPICTURE:
  case ID_ALGORITHMS_LLOYD:
  case ID_ALGORITHMS_LLOYD100:
  case ID_ALGORITHMS_LLOYDUNTILCONVERGED:
  case ID_ALGORITHMS_MINIMISE:
  case ID_VIEW_SPECTRUM:
  case ID_EDIT_UNDO:
  case ID_EDIT_REDO:
  case ID_VIEW_TRAJECTORIES: return true;
  default: return false;
  }
}

void CPlenkoDlg::insert_at(CPoint position)
{
  if (!has_client_area() || refused_outside(position, IDS_CLICK_OUTSIDE_DOMAIN))
    return;
  if (busy()) {
    waiting_clicks.push_back(window_to_domain(position));
    return;
  }
  remember_click();
  follow(document.insert(window_to_domain(position)));
}

// A click or a whole left drag is one step back for Undo, kept at the first
// generator it adds: a click refused outside the domain leaves no step
// that changes nothing.
void CPlenkoDlg::remember_click()
{
  if (!click_remembered)
    document.remember(LoadString(IDS_DID_ADD_GENERATORS));
  click_remembered = true;
}

// A polygon's rectangle shows more than the domain: what falls outside the
// outline is refused, and the view's pane says why. The run description
// says where the domain lies, since work under way may hold the diagram.
bool CPlenkoDlg::refused_outside(CPoint position, unsigned int message)
{
  const Diagram::Point p = window_to_domain(position);
  const Domain& domain = document.run.domain;
  if (!domain.region || domain.contains(p.x(), p.y()))
    return false;
  tell_refused(message);
  return true;
}

// The view's pane tells a refusal until the generators next change: from
// the diagram's revision now, or, while work holds the diagram, from the
// one the work leaves.
void CPlenkoDlg::tell_refused(unsigned int message)
{
  refused_message = message;
  refused_when_work_ends = busy();
  if (!refused_when_work_ends)
    refused_revision = diagram.revision();
  InvalidateRect(nullptr, false);
}

// What a change of the document asks of the view: handles into generators
// that are gone are let go, the view takes the domain's shape, and the
// next paint shows it all.
void CPlenkoDlg::follow(const Document::Change& change)
{
  if (change.replaced || change.domain)
    selected_vertex = nullptr;
  too_few_told = false;
  if (change.domain)
    follow_domain();
  InvalidateRect(nullptr, false);
}

// STARTING AFRESH
// A start of many generators is made beside the window, which goes on
// showing the old ones until the new take their place whole; a few are made
// at once under the wait cursor. Either way the document plans the start,
// refusing it before any work when it cannot fit, and adopts it in one call.

void CPlenkoDlg::start_afresh(Start start, unsigned int label, unsigned int what)
{
  start.what = LoadString(what);
  Start_plan plan = document.plan(std::move(start));
  const bool beside = plan.start.kind == Start::file
                          ? size_of(plan.start.path) > inline_file_bytes
                          : plan.generators > inline_generators;
  if (!beside) {
    BeginWaitCursor();
    try {
      Prepared_start made = prepare_start(std::move(plan));
      adopt(made);
      EndWaitCursor();
    } catch (const File_error& error) {
      EndWaitCursor();
      AfxMessageBox(error.what(), MB_ICONEXCLAMATION);
    }
    return;
  }
  auto made = std::make_shared<Prepared_start>();
  auto error = std::make_shared<std::string>();
  auto progress = std::make_shared<Work_progress>();
  start_work(
      label, false, progress,
      [made, error, plan = std::move(plan)](Work_progress& progress) mutable {
        const std::size_t generators = plan.generators;
        try {
          *made = prepare_start(std::move(plan), &progress);
        } catch (const File_error& e) {
          *error = e.what();
        } catch (const std::bad_alloc&) {
          throw Not_enough_memory(generators);
        }
      },
      [this, made, error, progress] {
        if (progress->stop_requested())
          worker.post([made] { made->diagram.reset(); });
        else if (!error->empty())
          AfxMessageBox(*error, MB_ICONEXCLAMATION);
        else
          adopt(*made);
      });
}

// The old generators are thrown away on the worker: freeing ten million
// vertices takes longer than a frame.
void CPlenkoDlg::adopt(Prepared_start& made)
{
  follow(document.adopt(made));
  worker.post([old = std::shared_ptr<Diagram>(std::move(made.diagram))] {});
}

// RUNS
// A run short enough to go unnoticed runs at once, under the wait cursor.
// Its steps are timed by the wall clock, one after the other from its
// start, so that their times add up to the run's and count what the
// window does between them, the painting included.

void CPlenkoDlg::begin_run(Document::Run relaxation)
{
  document.relaxation = std::move(relaxation);
  ++run_number;
  last_step_ended = std::chrono::steady_clock::now();
}

double CPlenkoDlg::seconds_since_last_step(std::chrono::steady_clock::time_point now)
{
  return std::chrono::duration<double>(now - std::exchange(last_step_ended, now)).count();
}

void CPlenkoDlg::start_run(Document::Run relaxation, unsigned int what)
{
  if (refused_for_too_few())
    return;
  document.remember(LoadString(what));
  begin_run(std::move(relaxation));
  const Document::Run& run = document.relaxation;
  const std::size_t steps = run.runs_to_tolerance()
                                ? typical_run_steps
                                : std::min(run.most_steps(), typical_run_steps);
  if (!steps_run_beside(steps))
    run_lloyd_inline();
  else
    next_background_step();
}

// Steps asked of too few generators change nothing; the status bar says
// why until the generators change.
bool CPlenkoDlg::refused_for_too_few()
{
  too_few_told = too_few_to_relax(diagram);
  InvalidateRect(nullptr, false);
  return too_few_told;
}

// Each step is painted before the next one starts, so the user watches the
// generators settle.
void CPlenkoDlg::run_lloyd_inline()
{
  BeginWaitCursor();
  while (lloyd_run_goes_on()) {
    relax();
    if (document.relaxation.most_steps() > 1)
      painted_each_step();
    else
      InvalidateRect(nullptr, false);
  }
  EndWaitCursor();
}

bool CPlenkoDlg::lloyd_run_goes_on() const
{
  return document.relaxation.goes_on(diagram);
}

// The paint before a stretch shows what the window shows again while the
// stretch holds the diagram; a diagram large enough to be written beside
// the window may be taken by that after any paint.
bool CPlenkoDlg::frame_worth_keeping() const
{
  return diagram.number_of_vertices() > inline_generators || painting_before_stretch;
}

void CPlenkoDlg::paint_before_stretch(unsigned int flags, bool stretch_follows)
{
  painting_before_stretch = stretch_follows;
  RedrawWindow(flags);
  painting_before_stretch = false;
}

// Painting takes the window's time but also the worker's, which waits for
// it: a stretch lasts a frame's time at least, and long enough that
// painting takes a small share of the run, unless the frame after it would
// then come too late.
double CPlenkoDlg::stretch_seconds() const
{
  return std::min(std::max(1.0 / most_frames_per_second, 20 * last_paint_seconds),
                  most_seconds_between_frames - last_paint_seconds);
}

// Each step also takes the centroids of its result, which its measures, the
// readout's energy and the next step then find ready; a cancel stops that
// too, and the window measures that step when the stretch ends. A step
// that would end after the stretch's time, if it took as long as the last,
// is left to the next stretch: the frame between them comes in time. While
// the stretch holds the diagram the window shows the frame of the state it
// starts from, painted now if it is not on screen yet.
void CPlenkoDlg::next_background_step()
{
  if (last_frame.rgba.empty())
    InvalidateRect(nullptr, false);
  paint_before_stretch(RDW_UPDATENOW, true);
  auto stretch = std::make_shared<Lloyd_stretch>();
  stretch->relaxation = document.relaxation;
  stretch->run_number = run_number;
  start_work(
      run_label(), true, std::make_shared<Work_progress>(),
      [this, stretch, seconds = stretch_seconds()](Work_progress& progress) {
        const auto began = std::chrono::steady_clock::now();
        Document::Run& relaxation = stretch->relaxation;
        double step_seconds = 0;
        try {
          do {
            const auto since = std::chrono::steady_clock::now();
            const Document::Run::Outcome outcome = relaxation.step(diagram, &progress);
            stretch->run_ended = outcome == Document::Run::finished;
            if (outcome != Document::Run::stepped)
              break;
            ++stretch->steps;
            if (!diagram.take_cell_centroids_ahead(&progress))
              break;
            step_seconds = seconds_since(since);
            stretch->measured.push_back(measures_of(diagram, step_seconds));
          } while (relaxation.goes_on(diagram) && !progress.stop_requested() &&
                   !stretch->last_step && seconds_since(began) + step_seconds < seconds);
        } catch (...) {
          stretch->failure = std::current_exception();
        }
        stretch->ended = std::chrono::steady_clock::now();
      },
      [this, stretch] {
        after_background_steps(*stretch);
        if (stretch->failure)
          report_failure(stretch->failure);
      });
  work.stretch = stretch;
}

// The worker's copy of the run takes the window's place, unless the window
// started another meanwhile; ended there meanwhile, it stays ended. The
// steps of a stretch share its time and that of the frame before it.
void CPlenkoDlg::after_background_steps(Lloyd_stretch& stretch)
{
  const bool same_run = stretch.run_number == run_number;
  if (same_run && !stretch.measured.empty()) {
    const double each = seconds_since_last_step(stretch.ended) / double(stretch.measured.size());
    for (Step_record& step : stretch.measured)
      step.seconds = each;
  }
  for (const Step_record& step : stretch.measured)
    document.history.record(step);
  if (same_run) {
    const bool ended = document.relaxation.steps_done() >= document.relaxation.most_steps();
    document.relaxation = stretch.relaxation;
    if (ended || stretch.run_ended)
      document.relaxation.end();
  }
  if (stretch.steps > 0)
    document.record_measures(0);
  const auto since = std::chrono::steady_clock::now();
  paint_before_stretch(RDW_INVALIDATE | RDW_UPDATENOW, lloyd_run_goes_on());
  last_paint_seconds = seconds_since(since);
  if (stretch.steps > 0 && diagram.trajectory.full())
    report_full_trajectory();
  if (stretch.steps > 0 && !busy() && lloyd_run_goes_on()) {
    remember_repeat_start();
    next_background_step();
  }
}
