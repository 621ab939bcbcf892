/*
 * Guards a script's document against overlapping calls. A Work object claims the `working` flag
 * for the length of a call, while tell() sets `teller` and `pausing` around the progress callable,
 * so that its thread may come back in for calls that change nothing. Reads pass when no call holds
 * the flag or while the callable runs.
 */
#include "python/scripted_diagram.h"

#include "python/interruptible.h"
#include "python/step_history.h"

namespace py = pybind11;

// The GIL, which every call holds here, keeps `teller` from changing meanwhile.
Scripted_diagram::Work::Work(Scripted_diagram& d, bool changing)
    : d(d), owned(!d.working.exchange(true))
{
  // The exchange returns the former value, so only the call that found the flag clear owns it; a
  // nested call's destructor leaves it set.
  if (owned)
    return;
  if (!d.pausing || d.teller != std::this_thread::get_id())
    throw std::runtime_error("this diagram is busy with a call from another thread");
  if (changing)
    throw std::runtime_error("a progress callable cannot change the diagram it hears of; "
                             "answering False stops the run");
}

Scripted_diagram::Scripted_diagram(const Scripted_run& described, Random_source random)
    : document(random)
{
  document.run = described.run;
  document.set_domain(described.run.domain);
  if (described.density)
    document.set_density(*described.density);
}

const Document& Scripted_diagram::for_reading() const
{
  if (working && !pausing)
    throw std::runtime_error("this diagram is busy with a call from another thread");
  return document;
}

std::size_t Scripted_diagram::start(Start start)
{
  Work working(*this, true);
  Start_plan plan = document.plan(std::move(start));
  std::size_t merged = 0;
  run_interruptibly([&](Work_progress& progress) {
    Prepared_start made = prepare_start(std::move(plan), &progress);
    merged = made.merged;
    document.adopt(made);
  });
  return merged;
}

bool Scripted_diagram::tell(const py::object& progress)
{
  // Declared first and so destroyed last, after the Python objects below have dropped their
  // references.
  py::gil_scoped_acquire held;
  teller = std::this_thread::get_id();
  pausing = true;
  try {
    const Step_record& last = document.history.steps.back();
    const py::object answer = progress(last.step, row_of(last));
    // None, as a callable that only prints answers, goes on; any other
    // answer by its truth, so that numpy's False stops as False does.
    const bool go_on = answer.is_none() || py::bool_(answer);
    pausing = false;
    return go_on;
  } catch (...) {
    // Left set, this would let reads through while a later step changes the triangulation.
    pausing = false;
    throw;
  }
}
