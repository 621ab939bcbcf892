/*
 * Turns the parsed options into an Opening and later hands it to a document. open_as_asked sets up
 * a temporary document with take_run, so that the start is planned under the same domain and
 * density that take_opening later gives the real one. The seed must be set before either call, as
 * take_run dereferences it.
 */
#include "command_line/opening.h"

#include "document/domain_file.h"

namespace {

Start start_asked(const Run_options& o)
{
  // A file comes before hex, and hex before grid. A fitted domain counts as asked for, since
  // open_as_asked has already stored it in `run.domain`.
  if (!o.load.empty())
    return Start::from_file(o.load, o.domain_asked || o.fit_density
                                        ? std::optional<Domain>(o.run.domain)
                                        : std::nullopt);
  if (o.hex > 0)
    return Start::hexagonal_rows(o.hex);
  if (o.grid > 0)
    return Start::on_a_grid(o.grid);
  return Start::random_generators(o.random, o.seeding);
}

// Whatever the document held before, it now holds the run described, in
// its domain and weighed by its density; the seed starts its random source.
Document::Change take_run(Document& document, const Opening& opening)
{
  document.random = Random_source::started_from(*opening.run.seed);
  document.run = opening.run;
  Document::Change change = document.set_domain(opening.run.domain);
  change.density = document.set_density(opening.density).density;
  return change;
}

}  // namespace

Opening open_as_asked(const Run_options& options, bool for_a_view,
                      const std::function<void(const Start_plan&)>& check)
{
  Run_options asked = options;
  Run_description& run = asked.run;
  if (!run.domain_file.empty() && !run.domain.region)
    run.domain = domain_in_file(run.domain_file);
  Opening opening{run, std::nullopt, {}};
  if (!run.density_image.empty())
    opening.density.emplace(run.density_image, run.gamma, for_a_view);
  Document planning(Random_source::started_from(*run.seed));
  take_run(planning, opening);
  if (options.fit_density) {
    planning.fit_domain_to_density();
    // Both copies need the fitted domain: start_asked reads `asked`, and the document later takes
    // `opening.run`.
    opening.run.domain = asked.run.domain = planning.run.domain;
  }
  Start_plan plan = planning.plan(start_asked(asked));
  if (check)
    check(plan);
  opening.start = prepare_start(std::move(plan));
  return opening;
}

Document::Change take_opening(Document& document, Opening& opening)
{
  const Document::Change described = take_run(document, opening);
  Document::Change change = document.adopt(opening.start);
  // take_run may already have changed the domain before adopt, so a change reported by either
  // counts.
  change.domain = change.domain || described.domain;
  change.density = described.density;
  return change;
}
