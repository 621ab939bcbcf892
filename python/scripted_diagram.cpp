/*
 * Keeps calls on one diagram from overlapping. A call that changes or writes it holds a Work from
 * start to end, and reads are refused meanwhile. The changes run on run_interruptibly's thread
 * without the GIL; tell takes it back to call the script, and lets reads through for that long.
 */
#include "python/scripted_diagram.h"

#include "python/interruptible.h"

namespace py = pybind11;

Scripted_diagram::Work::Work(Scripted_diagram& d) : d(d)
{
  // Tests and sets in one step, so only one of two threads gets the claim. When this throws, the
  // destructor does not run, and the holder's claim stands.
  if (d.working.exchange(true))
    throw std::runtime_error("this diagram is busy with a call from another thread");
}

Scripted_diagram::Scripted_diagram(const Scripted_run& described)
    : run(described.run), diagram(Diagram::Successor())
{
  diagram.set_domain(run.domain);
  diagram.set_density(described.density);
}

const Diagram& Scripted_diagram::for_reading() const
{
  if (working && !pausing)
    throw std::runtime_error("this diagram is busy with a call from another thread");
  return diagram;
}

// A start cut short leaves no diagram behind: the script gets none.
void Scripted_diagram::start(std::vector<Diagram::Point> points)
{
  Work working(*this);
  run_interruptibly([&](Work_progress& progress) {
    if (diagram.insert_generators(points, &progress))
      history.record(diagram, 0);
  });
}

void Scripted_diagram::start_random(std::size_t count)
{
  Work working(*this);
  run_interruptibly([&](Work_progress& progress) {
    std::vector<Diagram::Point> points = diagram.random_generators(count, random_source());
    if (diagram.insert_distinct_random(points, count, random_source(), &progress))
      history.record(diagram, 0);
  });
}

void Scripted_diagram::start_seeded(void (Diagram::*seeding)(unsigned int, bool),
                                    unsigned int count)
{
  Work working(*this);
  run_interruptibly([&](Work_progress&) {
    (diagram.*seeding)(count, true);
    history.record(diagram, 0);
  });
}

bool Scripted_diagram::tell(const py::object& progress)
{
  py::gil_scoped_acquire held;
  // Up only while the callable runs; both ways out lower it before the step goes on.
  pausing = true;
  try {
    const py::object answer = progress(history.last_step(), history.last_row());
    pausing = false;
    // Only the object False stops the work: None, which a callable without a return gives, and 0
    // let it go on.
    return answer.ptr() != Py_False;
  } catch (...) {
    pausing = false;
    throw;
  }
}
