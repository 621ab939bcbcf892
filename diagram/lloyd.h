#ifndef PLENKO_LLOYD_H
#define PLENKO_LLOYD_H

#include "diagram/cells_ahead.h"
#include "diagram/moving_points.h"
#include "diagram/work_shares.h"

// One step of Lloyd's relaxation: every generator moves to the centroid of
// its cell within the square. Every centroid is computed first, because
// moving a generator changes its neighbours' cells.
template <class Gt, class Tds>
void Plenko<Gt, Tds>::lloyd()
{
  const std::size_t n = this->number_of_vertices();
  if (n < 3)
    return;
  centroids.resize(n);
  if (record_trajectories)
    record_trajectory();
  compute_all_centroids(centroids);
  if (this->dimension() == 2) {
    move_vertices(static_cast<Base&>(*this), centroids);
    changes += 2;  // as many as the rebuild below counts, whichever way a step goes
  } else {
    rebuild(centroids);
  }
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
  if (cached_revision != changes) {
    cached_centroids.resize(this->number_of_vertices());
    compute_all_centroids(cached_centroids);
    cached_revision = changes;
  }
  return cached_centroids;
}

// result[i] for the i-th generator in finite-vertex order; result is sized
// to the number of generators. The cells are read independently, so the
// generators are shared out over the cores in consecutive runs.
template <class Gt, class Tds>
void Plenko<Gt, Tds>::compute_all_centroids(std::vector<Point>& result) const
{
  share_out(this->finite_vertices_begin(), this->finite_vertices_end(), result.size(), 20000,
            [this, &result](Finite_vertices_iterator v, Finite_vertices_iterator end,
                            std::size_t i, std::size_t) {
              if (this->dimension() == 2)
                for (Cells_ahead ahead(v, end); v != end; ++v, ahead.next())
                  result[i++] = compute_centroid(v);
              else
                for (; v != end; ++v)
                  result[i++] = compute_centroid(v);
            });
}

// Once the trajectory reaches its budget, recording stops and says so
// through trajectory.full(); the step itself goes on.
template <class Gt, class Tds>
void Plenko<Gt, Tds>::record_trajectory()
{
  trajectory.record_step(this->points_begin(), this->number_of_vertices());
}

#endif
