/*
 * Carries the document from one set of generators to the next. A fresh start is planned from
 * copies, made by prepare_start and then adopted, which hands the old points to Undo before the
 * new diagram is swapped in; edits change the diagram in place and return what they changed. The
 * run description repeats the diagram's domain, so domain changes pass through take_domain to keep
 * the two equal. Undo's present state is also what the saved mark is compared with, so a change
 * has to be noted there to count as unsaved.
 */
#include "document/document.h"

#include "diagram/fitted_domain.h"
#include "diagram/memory_budget.h"
#include "document/domain_file.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <limits>

Document::Document(Random_source random, std::size_t undo_bytes)
    : random(random), undo_history(undo_bytes)
{
  run.seed = random.last_seed();
}

bool Document::keeps_undo() const
{
  return undo_history.budget_bytes() > 0;
}

void Document::remember(const std::string& what)
{
  // With a budget of 0 no points are copied, and the present state keeps its number.
  if (keeps_undo())
    undo_history.record(diagram.points_begin(), diagram.points_end(), diagram.domain(), what);
}

namespace {

// Rows too many to count need all the memory there is, and more.
std::size_t square_of(std::size_t k)
{
  const std::size_t most = std::numeric_limits<std::size_t>::max();
  // Dividing avoids the overflow that multiplying first could cause: with a 64-bit size, k = 2^32
  // exceeds most / k = 2^32 - 1 and gives most. The max keeps k = 0 from dividing by zero.
  return k > most / std::max<std::size_t>(k, 1) ? most : k * k;
}

}  // namespace

Start_plan Document::plan(Start start) const
{
  // The random source is copied, so a plan that is never adopted leaves the document's own where
  // it was.
  Start_plan plan{std::move(start), run.domain, diagram.shared_density(), random, {}, 0};
  Start& s = plan.start;
  switch (s.kind) {
  case Start::random:
    if (s.adding)
      s.points.assign(diagram.points_begin(), diagram.points_end());
    if (s.seeding > 0)
      plan.random.skip_to_seeding(s.seeding);
    // Must come before the origin is built, which reads the seed and the ordinal of this seeding.
    plan.random.start_seeding();
    plan.generators = s.points.size() + s.count;
    // With generators added to others, the seed alone would not reproduce the set, so the origin
    // stays none.
    if (!s.adding)
      plan.origin = Generators_origin::seeded(plan.random.last_seed(),
                                              plan.random.seedings_started());
    break;
  case Start::grid: {
    // The root is cut to a whole number: a count of 10 gives side 3 and 9 generators.
    const auto side = static_cast<std::size_t>(std::sqrt(double(s.count)));
    plan.generators = square_of(side);
    plan.origin = Generators_origin::gridded(unsigned(std::min<std::size_t>(side, UINT_MAX)));
    break;
  }
  case Start::hexagonal: plan.generators = square_of(s.count); break;
  // Copies the top state without popping it; adopt moves the stacks. There must be a state to go
  // to, as can_undo or can_redo tells, and the history must not move between plan and adopt.
  case Start::undo:
  case Start::redo:
    s.points = s.kind == Start::undo ? undo_history.undo_points() : undo_history.redo_points();
    s.domain = s.kind == Start::undo ? undo_history.undo_domain() : undo_history.redo_domain();
    [[fallthrough]];
  case Start::given:
    plan.domain = s.domain.value_or(run.domain);
    plan.generators = s.points.size();
    break;
  // An empty start has no generators, and a file's are counted once prepare_start has read it.
  default: break;
  }
  require_memory_for(plan.generators);
  return plan;
}

Document::Change Document::adopt(Prepared_start& made)
{
  // The making was stopped: history, origin and diagram all stay as they are.
  if (!made.diagram)
    return {};
  const auto shown_begin = diagram.points_begin(), shown_end = diagram.points_end();
  // The shown points must be copied into the history before the swap below, while the diagram
  // still holds them.
  if (made.kind == Start::undo)
    undo_history.undo(shown_begin, shown_end, diagram.domain());
  else if (made.kind == Start::redo)
    undo_history.redo(shown_begin, shown_end, diagram.domain());
  else
    remember(made.what);
  Change change;
  change.replaced = true;
  // Compared before the swap, while the diagram still has its old domain.
  change.domain = !(made.diagram->domain() == diagram.domain());
  diagram.replace_generators_by(*made.diagram);
  take_domain();
  if (made.kind == Start::random)
    random = made.random;
  origin = made.origin;
  // Marked after the history moved on, so that the state compared with later is that of the loaded
  // points.
  if (made.kind == Start::file)
    saved.mark(present(), made.path);
  history = Measure_history();
  record_measures(0);
  return change;
}

Document::Change Document::start(Start s, Work_progress* progress)
{
  // Planning and making work on copies, so an exception from either leaves the document unchanged.
  Prepared_start made = prepare_start(plan(std::move(s)), progress);
  return adopt(made);
}

void Document::begin_history()
{
  // The new history numbers its states from 0 again, so the saved mark must be set anew.
  undo_history = Generator_history(undo_history.budget_bytes());
  saved.mark(present());
}

Document::Change Document::insert(const Point& p)
{
  diagram.insert(p);
  return edited();
}

Document::Change Document::edited()
{
  origin = Generators_origin();
  Change change;
  change.edited = true;
  return change;
}

Document::Change Document::emit_from_sources()
{
  if (sources.empty())
    return {};
  // A source placed before the domain changed may lie outside it: its
  // generators go where a dragged one would, into the domain.
  for (const Point& source : sources)
    diagram.insert(confined_point(diagram.domain(), source));
  // Gives the generators a new state, so they count as changed since the last save, but keeps no
  // points for Undo.
  undo_history.note_change();
  return edited();
}

Document::Change Document::set_domain(const Domain& domain, const std::string& what)
{
  // Returning before remember keeps a command without effect out of Undo's history.
  if (domain == diagram.domain())
    return {};
  remember(what);
  diagram.set_domain(domain);
  take_domain();
  Change change = edited();
  change.domain = true;
  return change;
}

Document::Change Document::open_domain(const std::string& path, const std::string& what)
{
  const Change change = set_domain(domain_in_file(path), what);
  // Set after set_domain, whose take_domain may clear it; recorded even when the outline was the
  // same already.
  run.domain_file = path;
  return change;
}

void Document::take_domain()
{
  // run.domain still holds the previous domain here, so this comparison must precede the
  // assignment below.
  if (!(diagram.domain() == run.domain) || !diagram.domain().region)
    run.domain_file.clear();
  run.domain = diagram.domain();
}

Document::Change Document::set_density(std::optional<Density_source> source)
{
  picture = std::move(source);
  diagram.set_density(picture ? picture->weights() : nullptr);
  run.density_image = picture ? picture->path() : std::string();
  Change change;
  change.density = true;
  return change;
}

Document::Change Document::set_gamma(double gamma)
{
  if (gamma == run.gamma)
    return {};
  Change change;
  // Without a picture that can be weighed again, gamma is recorded but the density is not reported
  // as changed.
  if (picture && picture->reweighable()) {
    picture->reweigh(gamma);
    diagram.set_density(picture->weights());
    change.density = true;
  }
  // Recorded last, so that if reweighing throws, the old gamma stands.
  run.gamma = gamma;
  return change;
}

bool Document::domain_fits_density() const
{
  if (!picture)
    return true;
  const Density& d = *picture->weights();
  return has_fitted_aspect(diagram.domain(), d.columns(), d.rows());
}

Document::Change Document::fit_domain_to_density()
{
  if (!picture)
    return {};
  const Density& d = *picture->weights();
  // Going through set_domain lets Undo take the fit back, and does nothing when the domain is this
  // rectangle already.
  return set_domain(rectangle_fitted_to(d.columns(), d.rows()));
}

void Document::record_measures(double seconds)
{
  history.record(measures_of(diagram, seconds));
}

std::shared_ptr<const Solved_power_cells> Document::power_cells() const
{
  const auto* capacity = relaxation.capacity_cells();
  // The method is checked as well, so cells solved earlier are not handed out after a switch to
  // another method.
  if (run.method != Relaxation_method::capacity || !capacity)
    return nullptr;
  return standing(capacity->solved_cells(), diagram);
}
