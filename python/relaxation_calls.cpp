#include "python/scripted_diagram.h"

#include "diagram/convergence.h"
#include "python/interruptible.h"

#include <chrono>

namespace py = pybind11;

namespace {

typedef std::chrono::steady_clock Clock;

// After every step: the measures of the new generators go into the
// history, timed with the step as the batch mode's log times them, and the
// script's progress callable hears of them. False ends the relaxation.
class After_step {
public:
  After_step(Scripted_diagram& s, Diagram& d, const py::object& progress,
             const Work_progress& work)
      : s(s), d(d), progress(progress), work(work)
  {
  }

  void starting() { since = Clock::now(); }
  bool told_to_stop() const { return told; }

  bool operator()()
  {
    if (d.lloyd_iterations() == s.history.last_step())
      return false;  // asked to stop before the step moved anything
    d.energy();
    const std::chrono::duration<double> took = Clock::now() - since;
    s.history.record(d, took.count());
    told = !progress.is_none() && !s.tell(progress);
    starting();
    return !told && !work.stop_requested();
  }

private:
  Scripted_diagram& s;
  Diagram& d;
  const py::object& progress;
  const Work_progress& work;
  Clock::time_point since;
  bool told = false;
};

// Lloyd steps that hear a request to stop within the step.
struct Stoppable_lloyd {
  Diagram& d;
  Work_progress& work;

  std::size_t number_of_vertices() const { return d.number_of_vertices(); }
  void lloyd() { d.lloyd(&work); }
  double largest_displacement() const { return d.largest_displacement(); }
};

// The one place where a script's relaxation to a tolerance is chosen.
void relax(Diagram& d, const Run_description& run, After_step& after_step, Work_progress& work)
{
  Stoppable_lloyd steps{d, work};
  lloyd_until(steps, run.tolerance, run.most_steps, [&] { return after_step(); });
}

}  // namespace

void Scripted_diagram::lloyd(std::size_t steps, const py::object& progress)
{
  Work working(*this);
  run_interruptibly([&](Work_progress& work) {
    After_step after_step(*this, diagram, progress, work);
    for (std::size_t i = 0; i < steps; ++i) {
      after_step.starting();
      if (!diagram.lloyd(&work) || !after_step())
        break;
    }
  });
}

Relaxation_record Scripted_diagram::minimise(const Run_description& wanted,
                                             const py::object& progress)
{
  Work working(*this);
  Relaxation_record record;
  const std::size_t first = diagram.lloyd_iterations();
  const Clock::time_point start = Clock::now();
  run_interruptibly([&](Work_progress& work) {
    After_step after_step(*this, diagram, progress, work);
    after_step.starting();
    relax(diagram, wanted, after_step, work);
    record.stopped = after_step.told_to_stop() || work.stop_requested();
  });
  record.steps = record.evaluations = diagram.lloyd_iterations() - first;
  record.converged = !record.stopped && (diagram.number_of_vertices() < 3 ||
                                         (record.steps > 0 &&
                                          diagram.largest_displacement() < wanted.tolerance));
  record.seconds = std::chrono::duration<double>(Clock::now() - start).count();
  return record;
}
