#ifndef PLENKO_LLOYD_H
#define PLENKO_LLOYD_H

#include "diagram/cells_ahead.h"
#include "diagram/moving_points.h"
#include "diagram/work_shares.h"

// One step of Lloyd's relaxation: every generator moves to the centroid of
// its cell within the square. Every centroid is computed first, because
// moving a generator changes its neighbours' cells. A request to stop is
// heard until the triangulation's first flip: the step then returns false,
// having changed nothing but emptied `centroids`. After it, the step goes
// to its end.
template <class Gt, class Tds>
bool Plenko<Gt, Tds>::lloyd(Work_progress* progress)
{
  const std::size_t n = this->number_of_vertices();
  if (n < 3)
    return true;
  if (!take_cell_centroids(centroids, progress)) {
    centroids.clear();
    return false;
  }
  const std::size_t steps = iterations + 1;
  Displacement moved;
  if (this->dimension() == 2) {
    std::vector<Point> before;
    if (!move_generators(centroids, before, progress)) {
      centroids.clear();
      return false;
    }
    moved = displacement(before.begin(), centroids);
    if (record_trajectories)
      trajectory.record_step(before.begin(), before.size());
    changes += 2;  // as many as the rebuild below counts, whichever way a step goes
  } else {
    moved = displacement(this->points_begin(), centroids);
    if (record_trajectories)
      record_trajectory();
    rebuild(centroids);
  }
  iterations = steps;  // a rebuild's clear started the measures again
  last_step = moved;
  return true;
}

// Every generator to its target at once, through the moving-vertices step;
// `before` gets the points they had. On the torus the targets wrap into the
// period, and the halo is lifted for the step and placed again after it,
// so the step moves generators alone and their copies follow. False when
// asked to stop before the first flip, with the generators where they were.
template <class Gt, class Tds>
bool Plenko<Gt, Tds>::move_generators(const std::vector<Point>& targets, std::vector<Point>& before,
                                      Work_progress* progress)
{
  Base& generators = *this;
  if (the_domain.kind == Domain::square)
    return move_vertices(generators, targets, before, progress);
  std::vector<Point> wrapped;
  wrapped.reserve(targets.size());
  for (const Point& p : targets)
    wrapped.push_back(confined_point(the_domain, p));
  lift_halo();
  bool moved = true;
  if (generators.dimension() == 2)
    moved = move_vertices(generators, wrapped, before, progress);
  else {
    before.assign(Base::points_begin(), Base::points_end());
    generators.clear();
    generators.insert(wrapped.begin(), wrapped.end());
  }
  place_halo();
  return moved;
}

// Generators all on one line have no faces to move them by.
template <class Gt, class Tds>
void Plenko<Gt, Tds>::rebuild(const std::vector<Point>& points)
{
  // Each centroid lies near its generator, so centroids in the order of
  // generators that follow a space-filling curve follow it too.
  const bool in_spatial_order = generators_in_spatial_order;
  clear();
  if (in_spatial_order)
    insert_in_order(points);
  else {
    std::vector<Point> sorted = points;
    insert_generators(sorted);
  }
}

// The centroids of the current diagram, computed only when it changed since
// they were last asked for: a frame redraws them all, often over an
// unchanged diagram.
template <class Gt, class Tds>
const std::vector<typename Plenko<Gt, Tds>::Point>& Plenko<Gt, Tds>::cell_centroids() const
{
  take_cell_centroids_ahead(nullptr);
  return cached_centroids;
}

// Computes the centroids of the current cells before anyone asks, for the
// energy and the next step to find ready. False when asked to stop first:
// nothing is kept then.
template <class Gt, class Tds>
bool Plenko<Gt, Tds>::take_cell_centroids_ahead(const Work_progress* progress) const
{
  if (cached_revision == changes)
    return true;
  cached_revision = std::size_t(-1);
  cached_centroids.resize(this->number_of_vertices());
  cached_second_moment = compute_all_centroids(cached_centroids, progress);
  if (stop_requested(progress))
    return false;
  cached_revision = changes;
  return true;
}

// The centroids of the current cells, sized to the generators: taken over
// from the cache when a frame or a measure already computed them. False
// when asked to stop before all were computed.
template <class Gt, class Tds>
bool Plenko<Gt, Tds>::take_cell_centroids(std::vector<Point>& result,
                                           const Work_progress* progress)
{
  if (cached_revision == changes) {
    result.swap(cached_centroids);
    cached_revision = std::size_t(-1);
    return true;
  }
  result.resize(this->number_of_vertices());
  compute_all_centroids(result, progress);
  return !stop_requested(progress);
}

// result[i] for the i-th generator in finite-vertex order; result is sized
// to the number of generators. The cells are read independently, so the
// generators are shared out over the cores in pieces. Returns the sum of the
// cells' second moments, added piece by piece in a fixed order. Once asked
// to stop, the pieces not yet begun are left out.
template <class Gt, class Tds>
double Plenko<Gt, Tds>::compute_all_centroids(std::vector<Point>& result,
                                               const Work_progress* progress) const
{
  std::vector<double> second_of_piece(number_of_pieces(result.size(), 20000), 0.0);
  share_out(this->finite_vertices_begin(), this->finite_vertices_end(), result.size(), 20000,
            [this, &result, &second_of_piece, progress](Finite_vertices_iterator v,
                                                        Finite_vertices_iterator end,
                                                        std::size_t i, std::size_t piece) {
              if (stop_requested(progress))
                return;
              double second = 0;
              const auto take = [&](Finite_vertices_iterator w) {
                const Cell_moments m = cell_moments(w);
                result[i++] = centroid_or(w->point(), m.area, m.first);
                second += m.second;
              };
              if (this->dimension() == 2)
                for (Cells_ahead ahead(v, end); v != end; ++v, ahead.next())
                  take(v);
              else
                for (; v != end; ++v)
                  take(v);
              second_of_piece[piece] = second;
            });
  double second = 0;
  for (double piece : second_of_piece)
    second += piece;  // in the order of the pieces, whichever thread took them
  return second;
}

// Once the trajectory reaches its budget, recording stops and says so
// through trajectory.full(); the step itself goes on.
template <class Gt, class Tds>
void Plenko<Gt, Tds>::record_trajectory()
{
  trajectory.record_step(this->points_begin(), this->number_of_vertices());
}

#endif
