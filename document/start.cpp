/*
 * Describes starts and turns a planned one into a diagram ready to be adopted. The factories fill
 * in a Start; prepare_start reads the file if there is one, sets domain and density on a new
 * diagram, and lets make insert the generators by kind. It works on its own plan and touches no
 * document, and a request to stop comes back as a result without a diagram.
 */
#include "document/start.h"

#include "diagram/memory_budget.h"
#include "files/point_file.h"

#include <cmath>
#include <new>

Start Start::random_generators(std::size_t count, unsigned int seeding)
{
  Start s;
  s.kind = random;
  s.count = count;
  s.seeding = seeding;
  return s;
}

Start Start::added_random(std::size_t count)
{
  Start s = random_generators(count);
  s.adding = true;
  return s;
}

Start Start::on_a_grid(std::size_t count)
{
  Start s;
  s.kind = grid;
  s.count = count;
  return s;
}

Start Start::hexagonal_rows(std::size_t rows)
{
  Start s;
  s.kind = hexagonal;
  s.count = rows;
  return s;
}

Start Start::at(std::vector<Diagram::Point> points)
{
  Start s;
  s.kind = given;
  s.points = std::move(points);
  return s;
}

Start Start::from_file(const std::string& path, std::optional<Domain> domain)
{
  Start s;
  s.kind = file;
  s.path = path;
  s.domain = domain;
  return s;
}

namespace {

// The file's points, in the domain asked for or in the file's own.
std::vector<Diagram::Point> file_points(const Start& start, Domain& domain)
{
  Domain named;
  std::vector<Diagram::Point> points;
  try {
    points = read_points(start.path, named);
  } catch (const std::bad_alloc&) {
    // The number of points isn't known yet, so the error names the file rather than a count.
    throw File_error(start.path + ": not enough memory to read it");
  }
  // A domain asked for overrides the file's, and the points are then brought into it.
  domain = start.domain.value_or(named);
  if (start.domain)
    for (Diagram::Point& p : points)
      p = confined_point(domain, p);
  return points;
}

// Inserts the start's generators into `d`; false when asked to stop first.
bool make(Start_plan& plan, Diagram& d, Prepared_start& made, Work_progress* progress)
{
  Start& start = plan.start;
  switch (start.kind) {
  case Start::empty: return true;
  case Start::grid: d.generate_grid(unsigned(start.count), true); return true;
  case Start::hexagonal: d.generate_hexagonal(unsigned(start.count), true); return true;
  case Start::random: {
    // Draws from made.random, not the plan's copy, so that adopt takes over the source as it
    // stands after the draws.
    const std::vector<Diagram::Point> drawn = d.random_generators(start.count, made.random);
    start.points.insert(start.points.end(), drawn.begin(), drawn.end());
    return d.insert_distinct_random(start.points, plan.generators, made.random, progress);
  }
  default: {
    const std::size_t given = start.points.size();
    const bool all_in = d.insert_generators(start.points, progress);
    // Repeated points share a vertex: 100 points that leave 97 vertices give 3 merged.
    made.merged = given - d.number_of_vertices();
    return all_in;
  }
  }
}

}  // namespace

Prepared_start prepare_start(Start_plan plan, Work_progress* progress)
{
  Prepared_start made{plan.start.kind, nullptr, plan.random, plan.origin, 0, plan.start.what,
                      plan.start.path};
  // A reference, so that the handler below sees the count a file start fills in.
  std::size_t& generators = plan.generators;
  try {
    if (plan.start.kind == Start::file) {
      plan.start.points = file_points(plan.start, plan.domain);
      generators = plan.start.points.size();
      require_memory_for(generators);
    }
    auto d = std::make_unique<Diagram>();
    d->set_domain(plan.domain);
    d->set_density(plan.density);
    // When either step is stopped, made goes back with a null diagram, which adopt takes as no
    // change.
    if (!make(plan, *d, made, progress) || !d->take_cell_centroids_ahead(progress))
      return made;
    // Has to follow make, which counts the merged points.
    if (plan.start.kind == Start::file)
      made.origin = Generators_origin::loaded(plan.start.path, made.merged);
    made.diagram = std::move(d);
  } catch (const std::bad_alloc&) {
    // The count can be 0, as for an empty start, so at least 1 is reported.
    throw Not_enough_memory(std::max<std::size_t>(generators, 1));
  }
  return made;
}
