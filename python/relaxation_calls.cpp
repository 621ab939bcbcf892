#include "python/scripted_diagram.h"

#include "diagram/relaxation.h"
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
  const Clock::time_point start = Clock::now();
  run_interruptibly([&](Work_progress& work) {
    After_step after_step(*this, diagram, progress, work);
    after_step.starting();
    const Relaxation_report report =
        relax_until(diagram, wanted, [&] { return after_step(); }, &work);
    record.steps = report.steps;
    record.evaluations = report.evaluations;
    record.converged = report.converged || diagram.number_of_vertices() < 3;
    record.stopped = after_step.told_to_stop() || work.stop_requested();
    record.gradient = diagram.gradient();
  });
  record.seconds = std::chrono::duration<double>(Clock::now() - start).count();
  return record;
}
