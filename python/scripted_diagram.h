#ifndef PLENKO_PYTHON_SCRIPTED_DIAGRAM_H
#define PLENKO_PYTHON_SCRIPTED_DIAGRAM_H

#include "diagram/relaxation.h"
#include "document/document.h"
#include "python/run_arguments.h"

#include <pybind11/pybind11.h>

#include <atomic>
#include <cstdint>
#include <optional>

// What a relaxation did, how long it took, and the gradient it left.
struct Relaxation_record : Relaxation_report {
  double seconds = 0, gradient = 0;
};

// A document as a script holds it: the generators, the description of the
// run they take part in, and the history of their steps. Calls that change
// it run without the GIL and stop on Ctrl+C (see run_interruptibly); one at
// a time, so that another thread's call meanwhile raises RuntimeError
// rather than find the triangulation half changed. The progress callable a
// step calls may read the diagram: between steps it is whole.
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
  // For a write that the GIL is released around, such as a file.
  template <class Write>
  void writing(Write write)
  {
    Work working(*this);
    pybind11::gil_scoped_release unlocked;
    write(static_cast<const Diagram&>(document.diagram));
  }

  const Run_description& run() const { return document.run; }
  std::optional<std::uint32_t> seed;  // as the script gave it

private:
  class Work {
  public:
    explicit Work(Scripted_diagram& d);
    ~Work() { d.working = false; }

  private:
    Scripted_diagram& d;
  };
  Relaxation_record relax(Document::Run relaxation, const pybind11::object& progress);

  Document document;
  std::atomic<bool> working{false}, pausing{false};
};

#endif
