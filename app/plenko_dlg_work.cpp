#include "app/plenko_dlg.h"

#include "app/platform/message_box.h"
#include "app/readout_text.h"
#include "resources/resource.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <limits>
#include <string>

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
  worker.post([progress, job = std::move(job)] { job(*progress); },
              [this, progress, finish = std::move(finish)] {
                if (work.progress == progress)
                  end_work();
                finish();
                if (!busy()) {
                  insert_waiting_clicks();
                  follow_gamma();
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
    remember_generators();
  for (const Diagram::Point& p : waiting_clicks)
    diagram.insert(p);
  if (!waiting_clicks.empty())
    origin.forget();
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
  lloyd_run.most = lloyd_run.done;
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
  switch (work.label) {
  case IDS_PROGRESS_LLOYD:
    percent = int(100 * lloyd_run.done / std::max<std::size_t>(lloyd_run.most, 1));
    text = format_resource(work.label, {std::to_string(lloyd_run.done + 1),
                                        std::to_string(lloyd_run.most)});
    break;
  case IDS_PROGRESS_MINIMISING: text = minimising_progress(); break;
  case IDS_PROGRESS_REPEAT:
  case IDS_PROGRESS_CONVERGING:
    text = format_resource(work.label, {std::to_string(lloyd_run.done + 1)});
    break;
  case IDS_PROGRESS_SEEDING:
  case IDS_PROGRESS_LOADING:
  case IDS_PROGRESS_RESTORING:
    percent = int(100 * work.progress->fraction());
    text = format_resource(work.label, {std::to_string(percent)});
    break;
  default: text = LoadString(work.label); break;
  }
  ShowProgress(text, percent, LoadString(IDS_CANCEL_WORK));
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
  case ID_ALGORITHMS_LLOYD:
  case ID_ALGORITHMS_LLOYD100:
  case ID_ALGORITHMS_LLOYDUNTILCONVERGED:
  case ID_ALGORITHMS_MINIMISE:
  case ID_EDIT_UNDO:
  case ID_EDIT_REDO:
  case ID_VIEW_TRAJECTORIES: return true;
  default: return false;
  }
}

void CPlenkoDlg::insert_at(CPoint position)
{
  if (!has_client_area())
    return;
  if (busy())
    waiting_clicks.push_back(window_to_domain(position));
  else {
    diagram.insert(window_to_domain(position));
    origin.forget();
  }
  InvalidateRect(nullptr, false);
}

// LLOYD RUNS
// A run short enough to go unnoticed runs at once, under the wait cursor.

void CPlenkoDlg::start_lloyd_run(std::size_t most, bool until_converged)
{
  remember_generators();
  lloyd_run = Relaxation_run{0, most, until_converged, nullptr};
  const std::size_t steps = until_converged ? 100 : most;  // a typical run to convergence
  if (diagram.number_of_vertices() * steps <= inline_work)
    run_lloyd_inline();
  else
    next_background_step();
}

// Each step is painted before the next one starts, so the user watches the
// generators settle.
void CPlenkoDlg::run_lloyd_inline()
{
  BeginWaitCursor();
  while (lloyd_run_goes_on()) {
    relax();
    ++lloyd_run.done;
    if (lloyd_run.most > 1)
      painted_each_step();
    else
      InvalidateRect(nullptr, false);
  }
  EndWaitCursor();
}

bool CPlenkoDlg::lloyd_run_goes_on() const
{
  return lloyd_run.goes_on(diagram, run);
}

// Painting takes the window's time but also the worker's, which waits for
// it: a stretch lasts a frame's time at least, and long enough that
// painting takes a small share of the run.
double CPlenkoDlg::stretch_seconds() const
{
  return std::max(1.0 / most_frames_per_second, 20 * last_paint_seconds);
}

// Each step also takes the centroids of its result, which its measures, the
// readout's energy and the next step then find ready; a cancel stops that
// too, and the window measures that step when the stretch ends.
void CPlenkoDlg::next_background_step()
{
  auto stretch = std::make_shared<Lloyd_stretch>();
  start_work(
      run_label(), true, std::make_shared<Work_progress>(),
      [this, stretch, relaxation = lloyd_run, description = run,
       seconds = stretch_seconds()](Work_progress& progress) mutable {
        const auto began = std::chrono::steady_clock::now();
        try {
          do {
            const auto since = std::chrono::steady_clock::now();
            const Relaxation_run::Outcome outcome = relaxation.step(diagram, description, &progress);
            stretch->run_ended = outcome == Relaxation_run::finished;
            if (outcome != Relaxation_run::stepped)
              return;
            ++stretch->steps;
            ++relaxation.done;
            stretch->last_seconds = seconds_since(since);
            if (!diagram.take_cell_centroids_ahead(&progress))
              return;
            stretch->measured.push_back({diagram.lloyd_iterations(), diagram.number_of_vertices(),
                                         diagram.energy(), diagram.largest_displacement(),
                                         diagram.mean_displacement(), stretch->last_seconds,
                                         diagram.gradient()});
          } while (relaxation.goes_on(diagram, description) && !progress.stop_requested() &&
                   !stretch->last_step && seconds_since(began) < seconds);
        } catch (const std::bad_alloc&) {
          stretch->out_of_memory = true;
        }
      },
      [this, stretch] {
        after_background_steps(*stretch);
        if (stretch->out_of_memory)
          stop_for_want_of_memory();
      });
  work.stretch = stretch;
}

void CPlenkoDlg::stop_for_want_of_memory()
{
  lloyd_run.most = lloyd_run.done;
  if (lloyd_repeat) {
    lloyd_repeat = false;
    KillTimer(lloyd_timer);
  }
  InvalidateRect(nullptr, false);
  report_not_enough_memory(diagram.number_of_vertices());
}

void CPlenkoDlg::after_background_steps(const Lloyd_stretch& stretch)
{
  for (const Step_record& step : stretch.measured)
    history.record(step);
  if (stretch.steps > 0) {
    last_step_seconds = stretch.last_seconds;
    lloyd_run.done += stretch.steps;
    record_measures();
  }
  if (stretch.run_ended)
    lloyd_run.most = lloyd_run.done;
  const auto since = std::chrono::steady_clock::now();
  RedrawWindow(RDW_INVALIDATE | RDW_UPDATENOW);
  last_paint_seconds = seconds_since(since);
  if (stretch.steps > 0 && diagram.trajectory.full())
    report_full_trajectory();
  if (stretch.steps > 0 && !lloyd_repeat && !busy() && lloyd_run_goes_on())
    next_background_step();
}

// SEEDING
// Seeding many generators builds a successor diagram on the worker while
// the window goes on showing the old one; the successor takes its place
// only when complete.

// Random points that merge with others are made up by further draws, up
// to `target` generators, from a copy of the random source that takes the
// original's place with the successor; a cancelled seeding leaves the
// source where the window's own draws left it.
void CPlenkoDlg::seed_beside(std::vector<Diagram::Point> points, std::size_t target,
                             Lattice lattice, unsigned int label,
                             std::function<void()> before_taking)
{
  seed_beside(std::move(points), target, lattice, label, std::move(before_taking), diagram.domain());
}

void CPlenkoDlg::seed_beside(std::vector<Diagram::Point> points, std::size_t target,
                             Lattice lattice, unsigned int label,
                             std::function<void()> before_taking, const Domain& domain)
{
  auto successor = std::make_shared<std::unique_ptr<Diagram>>();
  auto progress = std::make_shared<Work_progress>();
  auto source = std::make_shared<Random_source>(random_source());
  const unsigned int grid_count = lattice.hexagonal ? 0 : lattice.count;
  const unsigned int side = static_cast<unsigned int>(std::sqrt(double(grid_count)));
  auto out_of_memory = std::make_shared<bool>(false);
  start_work(
      label, false, progress,
      [successor, source, out_of_memory, points = std::move(points), target, lattice, domain,
       density = diagram.shared_density()](Work_progress& progress) mutable {
        try {
          auto next = std::make_unique<Diagram>(Diagram::Successor{});
          next->set_domain(domain);
          next->set_density(density);
          if (lattice.hexagonal)
            next->generate_hexagonal(lattice.count, true);
          else if (lattice.count > 0)
            next->generate_grid(lattice.count, true);
          else
            next->insert_distinct_random(points, target, *source, &progress);
          if (next->take_cell_centroids_ahead(&progress))
            *successor = std::move(next);
        } catch (const std::bad_alloc&) {
          *out_of_memory = true;
        }
      },
      [this, successor, source, side, progress, out_of_memory, target, lattice,
       before_taking = std::move(before_taking)] {
        if (*out_of_memory && !progress->stop_requested())
          report_not_enough_memory(lattice.hexagonal ? std::size_t(lattice.count) * lattice.count
                                   : lattice.count > 0 ? lattice.count
                                                       : target);
        if (*successor && !progress->stop_requested())
          random_source() = *source;
        take_successor_unless_stopped(*progress, successor, side, before_taking);
      });
}

void CPlenkoDlg::take_successor_unless_stopped(const Work_progress& progress,
                                               const std::shared_ptr<std::unique_ptr<Diagram>>& successor,
                                               unsigned int side,
                                               const std::function<void()>& before_taking)
{
  if (!*successor)
    return;
  if (progress.stop_requested()) {
    worker.post([successor] { successor->reset(); });
    return;
  }
  before_taking();
  take_successor(*successor, side);
}

// The old generators are thrown away on the worker: freeing ten million
// vertices takes longer than a frame.
void CPlenkoDlg::take_successor(std::unique_ptr<Diagram>& successor, unsigned int side)
{
  diagram.replace_generators_by(*successor);
  follow_domain();
  worker.post([old = std::shared_ptr<Diagram>(std::move(successor))] {});
  selected_vertex = nullptr;
  grid_side = side;
  InvalidateRect(nullptr, false);
}
