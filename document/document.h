#ifndef PLENKO_DOCUMENT_DOCUMENT_H
#define PLENKO_DOCUMENT_DOCUMENT_H

#include "diagram/diagram.h"
#include "diagram/random_source.h"
#include "diagram/relaxation.h"
#include "diagram/run_description.h"
#include "document/density_source.h"
#include "document/generator_history.h"
#include "document/generators_origin.h"
#include "document/measure_history.h"
#include "document/saved_state.h"
#include "document/start.h"

#include <cstddef>
#include <list>
#include <memory>
#include <optional>
#include <string>

// What the user works on, whichever front end shows it: the diagram; the
// run description, the one record of the domain, the density and its
// gamma, the method and its parameters, the stop rule, the tolerance, the
// step limit and the seed; the picture the density comes from; where the
// generators came from and the random source that seeds them; the
// measures of their relaxation; and, for a window, Undo's history, the
// saved state and the sources. The diagram is swapped into, never
// replaced, so a reference to it stays valid for the document's life.
//
// Whatever changes the document says what it changed, so that a window
// follows every change in one place.
class Document {
public:
  typedef Diagram::Point Point;
  typedef Relaxation<Diagram> Run;

  struct Change {
    bool replaced = false;  // new generators: handles into the old are gone
    bool edited = false;    // some generators added, moved or removed
    bool domain = false;
    bool density = false;
  };

  // Undo's history keeps its states within `undo_bytes`; none without.
  explicit Document(Random_source random, std::size_t undo_bytes = 0);

  Diagram diagram;
  Run_description run;
  Random_source random;
  Generators_origin origin;
  Measure_history history;
  Generator_history undo_history;
  std::list<Point> sources;  // oldest first
  // The run a window steps in stretches between its frames.
  Run relaxation;

  // STARTING AFRESH
  // A start is planned here, made by prepare_start, which may run on
  // another thread meanwhile, and adopted by one call. Planning throws
  // Not_enough_memory when the generators clearly cannot fit.
  Start_plan plan(Start start) const;
  // The generators shown before are left in `made`'s diagram, to be thrown
  // away wherever that costs least. Undo's history keeps them, or steps
  // back or on for a start of Undo or Redo.
  Change adopt(Prepared_start& made);
  // Planned, made and adopted at once.
  Change start(Start start, Work_progress* progress = nullptr);
  bool can_undo() const { return undo_history.can_undo(); }
  // What a window opens on: nothing to undo, and nothing changed.
  void begin_history();
  bool can_redo() const { return undo_history.can_redo(); }

  // EDITS
  // Before a command changes the generators: keeps them for Undo, with
  // the command's name, `what`, for Undo and Redo to say.
  void remember(const std::string& what = {});
  Change insert(const Point& p);
  // After the generators were changed through the diagram itself.
  Change edited();
  // Every source adds a generator where it lies, or at the nearest point of
  // the domain for one outside it; Undo does not take these back.
  Change emit_from_sources();
  // Keeps the generators, wrapped into a period or projected onto the rectangle.
  Change set_domain(const Domain& domain, const std::string& what = {});
  // The polygon of a domain file's outline, as set_domain sets it; the run
  // records the file. Throws File_error, and then nothing changes.
  Change open_domain(const std::string& path, const std::string& what = {});
  // Weighs the cells by the picture, weighed by the run's gamma, or
  // uniformly.
  Change set_density(std::optional<Density_source> source);
  // Weighs the density's picture again; on std::bad_alloc nothing changes.
  Change set_gamma(double gamma);
  // Whether the domain has the aspect of the density's picture, so that
  // the picture fills it without white margins; true without a density.
  bool domain_fits_density() const;
  // The rectangle the picture fills, as set_domain makes it; nothing
  // without a density.
  Change fit_domain_to_density();
  const std::optional<Density_source>& density_source() const { return picture; }

  // RELAXATION, by the run description
  Run relaxation_until_converged() const { return Run::until_converged(run); }
  Run lloyd_steps(std::size_t steps) const { return Run::lloyd_steps(run, steps); }
  Run steps(std::size_t steps) const { return Run::steps(run, steps); }
  // The measures of the generators as they stand, after a step that took
  // `seconds`, into the history.
  void record_measures(double seconds);
  // What the cells are under the capacity method once its weights are
  // solved: the power cells of the generators as they stand. Null under
  // another method, before the run's first solve, and once the generators
  // changed since. Read it only while no step runs beside: the run's
  // copies share what it comes from.
  std::shared_ptr<const Solved_power_cells> power_cells() const;

  // SAVED STATE: whether the generators shown are those last saved or
  // loaded; Undo back to them makes them unchanged again.
  Generator_history::State present() const { return undo_history.present(); }
  void mark_saved(Generator_history::State state, const std::string& path)
  {
    saved.mark(state, path);
  }
  bool changed_since_saved() const { return saved.changed(present()); }
  // The file last saved to or loaded from; empty before any.
  const std::string& saved_path() const { return saved.path(); }

private:
  bool keeps_undo() const;
  // The run's domain becomes the diagram's; a file it was read from
  // stays recorded while the outline is the same.
  void take_domain();

  std::optional<Density_source> picture;
  Saved_state saved;
};

#endif
