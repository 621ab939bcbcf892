#include "python/scripted_diagram.h"

#include "document/seconds_since.h"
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
  After_step(Scripted_diagram& s, Document& d, const py::object& progress)
      : s(s), d(d), progress(progress), since(Clock::now())
  {
  }

  bool told_to_stop() const { return told; }

  bool operator()()
  {
    d.diagram.energy();  // the pass the next step takes its centroids from
    d.record_measures(seconds_since(since));
    told = !progress.is_none() && !s.tell(progress);
    since = Clock::now();
    return !told;
  }

private:
  Scripted_diagram& s;
  Document& d;
  const py::object& progress;
  Clock::time_point since;
  bool told = false;
};

}  // namespace

// Steps asked of too few generators change nothing, with a warning that says so.
// A capacity run's power cells are what the pictures then draw, while the
// generators they were solved for stand.
Relaxation_record Scripted_diagram::relax(Document::Run relaxation, const py::object& progress)
{
  if (too_few_to_relax(document.diagram) && relaxation.most_steps() > 0 &&
      PyErr_WarnEx(PyExc_UserWarning, too_few_generators_message, 1) != 0)
    throw py::error_already_set();
  Work working(*this, true);
  Relaxation_record record;
  const Clock::time_point start = Clock::now();
  run_interruptibly([&](Work_progress& work) {
    After_step after_step(*this, document, progress);
    static_cast<Relaxation_report&>(record) =
        ::relax(document.diagram, relaxation, [&] { return after_step(); }, &work);
    record.converged = record.converged || document.diagram.number_of_vertices() < 3;
    record.stopped = after_step.told_to_stop() || work.stop_requested();
    record.gradient = document.diagram.gradient();
    power_cells = record.capacity ? record.capacity->cells : nullptr;
  });
  record.seconds = seconds_since(start);
  return record;
}

void Scripted_diagram::lloyd(std::size_t steps, const py::object& progress)
{
  relax(document.lloyd_steps(steps), progress);
}

Relaxation_record Scripted_diagram::minimise(const Run_description& wanted,
                                             const py::object& progress)
{
  return relax(Document::Run::until_converged(wanted), progress);
}
