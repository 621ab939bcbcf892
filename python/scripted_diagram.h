#ifndef PLENKO_PYTHON_SCRIPTED_DIAGRAM_H
#define PLENKO_PYTHON_SCRIPTED_DIAGRAM_H

#include "diagram/relaxation.h"
#include "document/document.h"
#include "python/run_arguments.h"

#include <pybind11/pybind11.h>

#include <atomic>
#include <cstdint>
#include <memory>
#include <optional>
#include <thread>

// What a relaxation did, how long it took, and the gradient it left.
struct Relaxation_record : Relaxation_report {
  double seconds = 0, gradient = 0;
};

// A document as a script holds it: the generators, the description of the
// run they take part in, and the history of their steps. Calls that change
// it run without the GIL and stop on Ctrl+C (see run_interruptibly); one at
// a time, so that another thread's call meanwhile raises RuntimeError
// rather than find the triangulation half changed. The progress callable a
// step calls may read the diagram and write its files, since between steps
// it is whole; a change from it raises RuntimeError.
class Scripted_diagram {
public:
  Scripted_diagram(const Scripted_run& described, Random_source random);

  // Starts the generators afresh, as the batch mode and the window do;
  // returns the repeated points merged. A start cut short leaves no
  // generators behind: the script gets no diagram.
  std::size_t start(Start start);

  void lloyd(std::size_t steps, const pybind11::object& progress);
  // The relaxation `wanted` describes, from the generators as they are.
  Relaxation_record minimise(const Run_description& wanted, const pybind11::object& progress);
  // Hands the last row of the history to the script's callable; false
  // when it answered False.
  bool tell(const pybind11::object& progress);

  const Document& for_reading() const;
  // For a write that the GIL is released around, such as a file. From the
  // progress callable it stays held: other threads may read the diagram
  // then, and a read fills the diagram's caches, which a picture reads.
  template <class Write>
  void writing(Write write)
  {
    Work working(*this, false);
    std::optional<pybind11::gil_scoped_release> unlocked;
    if (working.holds())
      unlocked.emplace();
    write(static_cast<const Diagram&>(document.diagram));
  }

  // The power cells of the last capacity run, while its generators stand.
  std::shared_ptr<const Solved_power_cells> shown_power_cells() const
  {
    return standing(power_cells, for_reading().diagram);
  }

  const Run_description& run() const { return document.run; }
  std::optional<std::uint32_t> seed;  // as the script gave it

private:
  // A call's hold on the diagram; `changing` when the call changes it.
  class Work {
  public:
    Work(Scripted_diagram& d, bool changing);
    ~Work()
    {
      if (owned)
        d.working = false;
    }
    // False for a call from the progress callable, within the call it serves.
    bool holds() const { return owned; }

  private:
    Scripted_diagram& d;
    bool owned;
  };
  Relaxation_record relax(Document::Run relaxation, const pybind11::object& progress);

  Document document;
  std::shared_ptr<const Solved_power_cells> power_cells;
  std::atomic<bool> working{false}, pausing{false};
  std::thread::id teller;  // the thread the progress callable runs on, while it runs
};

#endif
