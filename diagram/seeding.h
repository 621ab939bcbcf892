#ifndef PLENKO_SEEDING_H
#define PLENKO_SEEDING_H

#include "diagram/density_sampling.h"
#include "diagram/grid_triangulation.h"
#include "diagram/memory_budget.h"
#include "diagram/random_source.h"

#include <CGAL/spatial_sort.h>

#include <algorithm>
#include <cmath>
#include <vector>

// Coordinates k / 32767 reach both sides of the square: a draw of 0 lands on
// the left or bottom side, a draw of 32767 on the right or top.
inline float random_coordinate(Random_source& source)
{
  return static_cast<float>(double(source.draw()) / Random_source::max_draw);
}

// The next `count` points of the random source, in the order drawn.
template <class Point>
std::vector<Point> draw_random_points(std::size_t count, Random_source& source)
{
  std::vector<Point> points;
  points.reserve(count);
  for (std::size_t i = 0; i < count; ++i) {
    const float y = random_coordinate(source);  // y is drawn first
    const float x = random_coordinate(source);
    points.emplace_back(x, y);
  }
  return points;
}

// The points that lie in the domain, in their order: a polygon's seeding
// draws in its rectangle and keeps these.
template <class Point>
void keep_inside(const Domain& domain, std::vector<Point>& points)
{
  points.erase(std::remove_if(points.begin(), points.end(),
                              [&domain](const Point& p) { return !domain.contains(p.x(), p.y()); }),
               points.end());
}

// Where points are drawn for a domain: a polygon's rectangle, or the
// domain itself.
inline Domain drawing_box(const Domain& domain)
{
  return domain.kind == Domain::polygon ? Domain::rectangle_of(domain.height) : domain;
}

// `count` points from `draw(k)`, which draws k more in the domain's
// rectangle: all of them, or in a polygon those inside it, drawing on
// until there are enough. A sliver of a polygon that the draws hardly ever
// hit gets the last ones at their nearest points of it instead.
template <class Point, class Draw>
std::vector<Point> drawn_inside(const Domain& domain, std::size_t count, Draw draw)
{
  std::vector<Point> points = draw(count);
  if (domain.kind != Domain::polygon)
    return points;
  keep_inside(domain, points);
  for (int round = 0; points.size() < count; ++round) {
    std::vector<Point> more = draw(count - points.size());
    if (round < 64)
      keep_inside(domain, more);
    else
      for (Point& p : more)
        p = confined_point(domain, p);
    points.insert(points.end(), more.begin(), more.end());
  }
  return points;
}

// Points drawn uniformly in the unit square; any other rectangle stretches
// them to its height, and a polygon keeps those inside.
template <class Point>
std::vector<Point> random_points_in(const Domain& domain, std::size_t count,
                                    Random_source& source)
{
  const Domain box = drawing_box(domain);
  return drawn_inside<Point>(domain, count, [&](std::size_t k) {
    std::vector<Point> points = draw_random_points<Point>(k, source);
    if (domain.kind != Domain::square)
      for (Point& p : points)
        p = confined_point<Point>(box, p.x(), p.y() * domain.height);
    return points;
  });
}

// A new seeding of `count` random generators, added to those there are
// unless they are cleared first. Throws Not_enough_memory, before anything
// changes, when they clearly cannot fit.
template <class Gt, class Tds>
void Plenko<Gt, Tds>::generate_random(unsigned int count, bool clear_first, Random_source& source)
{
  require_memory_for(count + (clear_first ? 0 : this->number_of_vertices()));
  if (clear_first)
    this->clear();
  restart_measures();
  source.start_seeding();
  std::vector<Point> points = random_generators(count, source);
  insert_distinct_random(points, this->number_of_vertices() + count, source);
}

// Inserts the drawn points, then draws on from the same source until there
// are `target` generators: a drawn point that falls on a generator merges
// with it, and whoever asks for n random generators expects n. The first
// draws are those of `points` whatever follows. Returns false when asked to
// stop first.
template <class Gt, class Tds>
bool Plenko<Gt, Tds>::insert_distinct_random(std::vector<Point>& points, std::size_t target,
                                              Random_source& source, Work_progress* progress)
{
  for (;;) {
    if (!insert_generators(points, progress))
      return false;
    const std::size_t n = this->number_of_vertices();
    if (n >= target)
      return true;
    points = random_generators(target - n, source);
  }
}

template <class Gt, class Tds>
std::vector<typename Plenko<Gt, Tds>::Point>
Plenko<Gt, Tds>::random_generators(std::size_t count, Random_source& source) const
{
  if (!placed_density)
    return random_points_in<Point>(the_domain, count, source);
  const Domain box = drawing_box(the_domain);
  return drawn_inside<Point>(the_domain, count, [&](std::size_t k) {
    std::vector<Point> points;
    points.reserve(k);
    for (const Pixel_point& p : draw_by_density(*placed_density, k, source))
      points.push_back(confined_point<Point>(box, p.x, p.y));
    return points;
  });
}

// Cell centres of the largest n x n grid with n * n <= count, produced by
// repeated float addition of the step, so they carry its accumulated rounding.
template <class Gt, class Tds>
void Plenko<Gt, Tds>::generate_grid(unsigned int count, bool clear_first)
{
  require_memory_for(count + (clear_first ? 0 : this->number_of_vertices()));
  if (clear_first)
    this->clear();
  restart_measures();
  const unsigned int n = static_cast<unsigned int>(std::sqrt(double(count)));
  if (n == 0)
    return;
  const float nf = static_cast<float>(n);
  const float step = static_cast<float>(1.0 / nf);
  const float offset = static_cast<float>(0.5 / nf);

  // Columns and rows share one sequence of coordinates.
  std::vector<FT> coordinates(n);
  FT c = offset;
  for (FT& coordinate : coordinates) {
    coordinate = c;
    c += step;
  }

  // Rows rise by the height: the grid fills the domain's rectangle.
  std::vector<FT> rows(coordinates);
  if (the_domain.height != 1)
    for (FT& y : rows)
      y = static_cast<FT>(y * the_domain.height);

  if (this->number_of_vertices() == 0 && n >= 2 && the_domain.bounded() &&
      the_domain.kind != Domain::polygon) {
    triangulate_grid(coordinates, rows);
    return;
  }
  std::vector<Point> points;
  points.reserve(std::size_t(n) * n);
  for (FT x : coordinates)
    for (FT y : rows)
      points.emplace_back(x, y);
  keep_inside(the_domain, points);
  insert_generators(points);
}

// `rows` offset rows of `rows` generators each, a quarter spacing in from
// the left on even rows and three quarters on odd ones: in a period of
// height sqrt(3)/2 with an even number of rows, a regular hexagonal
// lattice; in a rectangle, offset rows cut by the sides as any cell is.
template <class Gt, class Tds>
void Plenko<Gt, Tds>::generate_hexagonal(unsigned int rows, bool clear_first)
{
  require_memory_for(std::size_t(rows) * rows + (clear_first ? 0 : this->number_of_vertices()));
  if (clear_first)
    this->clear();
  restart_measures();
  const double height = the_domain.height;
  std::vector<Point> points;
  points.reserve(std::size_t(rows) * rows);
  for (unsigned int j = 0; j < rows; ++j)
    for (unsigned int i = 0; i < rows; ++i)
      points.emplace_back(static_cast<float>((i + (j % 2 ? 0.75 : 0.25)) / rows),
                          static_cast<float>((j + 0.5) * height / rows));
  keep_inside(the_domain, points);
  insert_generators(points);
}

// Every bulk insertion (seeding and the Lloyd rebuild) goes through here.
// Points already present are merged with the existing generator. The points
// are reordered in place along a space-filling curve, in rounds each a
// hundred times the one before. Returns false when asked to stop before the
// last point went in.
//
// The rounds decide where faces lie in memory, and with them how long every
// later pass over the cells waits on it. A face is made where a point goes
// in and only ever flipped nearby, so the faces of the last round follow the
// curve, and so do their neighbours. With the library's usual rounds of a
// quarter, the faces of the earlier rounds end up flipped all over the
// square: a third of all neighbours then lie far apart in memory, and a
// pass over the cells takes a third longer.
template <class Gt, class Tds>
bool Plenko<Gt, Tds>::insert_generators(std::vector<Point>& points, Work_progress* progress)
{
  if (points.empty())
    return true;  // the sort reads the first point to size its box
  const double round_ratio = 0.01;
  CGAL::spatial_sort(points.begin(), points.end(), this->geom_traits(),
                     CGAL::Hilbert_sort_middle_policy(), 0, 0, round_ratio);
  return insert_in_order(points, progress);
}

// Each point located from the face of the one before: points in spatial
// order keep every walk short. New vertices follow the old ones in the
// library's vertex order, so a run in spatial order added to generators in
// spatial order keeps them so, close enough for the next walk. A request to
// stop is heard between runs of points, each short enough to take a few
// milliseconds.
template <class Gt, class Tds>
bool Plenko<Gt, Tds>::insert_in_order(const std::vector<Point>& points, Work_progress* progress)
{
  ++changes;
  lift_halo();
  const bool all_in = insert_runs(points, progress);
  place_halo();
  return all_in;
}

template <class Gt, class Tds>
bool Plenko<Gt, Tds>::insert_runs(const std::vector<Point>& points, Work_progress* progress)
{
  const std::size_t run = 16384;
  if (progress)
    progress->start(points.size());
  Face_handle hint;
  for (std::size_t i = 0; i < points.size(); i += run) {
    if (stop_requested(progress))
      return false;
    const std::size_t end = std::min(points.size(), i + run);
    for (std::size_t k = i; k < end; ++k)
      hint = Base::insert(placed(points[k]), hint)->face();
    if (progress)
      progress->advance(end - i);
  }
  return true;
}

// The successor's generators become this diagram's, and it takes these in
// exchange, to be thrown away where that costs the window nothing. The
// relaxation starts again; the trajectory and its recording switch stay.
// Centroids the successor computed ahead come along with its generators.
template <class Gt, class Tds>
void Plenko<Gt, Tds>::replace_generators_by(Plenko& successor)
{
  const bool centroids_ahead = successor.cached_revision == successor.changes;
  Base::swap(successor);
  std::swap(the_domain, successor.the_domain);
  std::swap(placed_density, successor.placed_density);
  std::swap(halo, successor.halo);
  std::swap(generators_in_spatial_order, successor.generators_in_spatial_order);
  cached_centroids.swap(successor.cached_centroids);
  std::swap(cached_sums, successor.cached_sums);
  ++changes;
  cached_revision = centroids_ahead ? changes : std::size_t(-1);
  successor.cached_revision = std::size_t(-1);
  restart_measures();
}

#endif
