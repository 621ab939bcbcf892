#ifndef PLENKO_LLOYD_H
#define PLENKO_LLOYD_H

#include "diagram/cells_ahead.h"
#include "diagram/fewest_generators.h"
#include "diagram/moving_points.h"
#include "diagram/period.h"
#include "diagram/work_shares.h"

// One step of Lloyd's relaxation: every generator moves to the centroid of
// its cell within the domain, or by omega times as far, as near as the
// domain allows. Every centroid is computed first, because moving a
// generator changes its neighbours' cells. A request to stop is heard until
// the triangulation's first flip: the step then returns false, having
// changed nothing but emptied `centroids`. After it, the step goes to its
// end. A step that cannot get its memory throws std::bad_alloc, with the
// generators where they were and `centroids` emptied too.
template <class Gt, class Tds>
bool Plenko<Gt, Tds>::lloyd(Work_progress* progress, double omega)
{
  if (too_few_to_relax(*this))
    return true;
  std::vector<Point> before;
  bool moved = false;
  try {
    if (take_cell_centroids(centroids, progress)) {
      aim(centroids, omega);
      moved = move_generators(centroids, before, progress);
    }
  } catch (...) {
    centroids.clear();
    throw;
  }
  if (!moved) {
    centroids.clear();
    return false;
  }
  count_step(before, centroids);
  return true;
}

// The step's targets in place of the centroids in `targets`: z + omega (c - z)
// for each generator z and its centroid c, as near as the domain allows. On
// the torus a centroid beyond a side wraps, and one outside a polygon goes
// to its nearest point; otherwise, with omega 1, the centroids are the
// targets to the last bit.
template <class Gt, class Tds>
void Plenko<Gt, Tds>::aim(std::vector<Point>& targets, double omega) const
{
  if (omega == 1) {
    if (the_domain.kind == Domain::periodic || the_domain.kind == Domain::polygon)
      share_out(targets.begin(), targets.end(), targets.size(), 50000,
                [this](auto p, auto end, std::size_t, std::size_t) {
                  for (; p != end; ++p)
                    *p = confined_point(the_domain, *p);
                });
    return;
  }
  auto target = targets.begin();
  for (auto v = this->finite_vertices_begin(); v != this->finite_vertices_end(); ++v, ++target) {
    const double x = v->point().x() + omega * (double(target->x()) - v->point().x());
    const double y = v->point().y() + omega * (double(target->y()) - v->point().y());
    *target = confined_point<Point>(the_domain, x, y);
  }
}

// Every generator to its target within the domain, all at once; `before`
// gets the points they had. False when asked to stop before the first flip,
// with the generators where they were.
template <class Gt, class Tds>
bool Plenko<Gt, Tds>::move_generators(const std::vector<Point>& targets, std::vector<Point>& before,
                                      Work_progress* progress)
{
  const bool moved = the_domain.kind == Domain::periodic ? move_on_torus(targets, before, progress)
                                                         : move_in_rectangle(targets, before, progress);
  if (moved)
    changes += 2;  // as many as a rebuild counts, whichever way a step goes
  return moved;
}

// The moving-vertices step where the triangulation has faces, a rebuild
// where it has none.
template <class Gt, class Tds>
bool Plenko<Gt, Tds>::move_in_rectangle(const std::vector<Point>& targets, std::vector<Point>& before,
                                     Work_progress* progress)
{
  if (this->dimension() == 2)
    return move_vertices(static_cast<Base&>(*this), targets, before, progress);
  before.assign(this->points_begin(), this->points_end());
  // A rebuild's clear starts the measures again.
  const auto keep_measures = [this, steps = iterations, last = last_step] {
    iterations = steps;
    last_step = last;
  };
  try {
    rebuild(targets);
  } catch (...) {
    rebuild(before);
    keep_measures();
    throw;
  }
  keep_measures();
  return true;
}

// On the torus the copies move with their originals in the same step; the
// few that leave the band are removed after it, and those that enter it
// inserted. Where they cannot follow, as where a target lies beyond the
// period and must wrap first, the halo is lifted for the step and placed
// again after it, so the step moves generators alone. Where memory runs
// out, the generators stay where they were, or, once they have all moved,
// the copies are placed afresh around them.
template <class Gt, class Tds>
bool Plenko<Gt, Tds>::move_on_torus(const std::vector<Point>& targets, std::vector<Point>& before,
                                    Work_progress* progress)
{
  Base& t = *this;
  if (t.dimension() == 2 && halo.plan_step(t, the_domain, targets)) {
    bool moved = false;
    try {
      moved = move_vertices(t, halo.step_targets(), before, progress);
    } catch (const Rebuilt_after_failure&) {
      place_halo_afresh();
      throw;
    }
    try {
      halo.finish_move(before, the_domain);
      if (moved)
        halo.settle(t, the_domain, least_band());
    } catch (const std::bad_alloc&) {
      // The generators have moved: the step ends with their copies placed afresh.
      halo.leave_generators_alone(before);
      place_halo_afresh();
    }
    return moved;
  }
  std::vector<Point> wrapped = targets;
  for (Point& p : wrapped)
    p = confined_point(the_domain, p);
  std::vector<Point> generators(points_begin(), points_end());
  bool moved = true;
  try {
    lift_halo();
    if (t.dimension() == 2)
      moved = move_vertices(t, wrapped, before, progress);
    else {
      before.assign(Base::points_begin(), Base::points_end());
      t.clear();
      t.insert(wrapped.begin(), wrapped.end());
    }
  } catch (...) {
    t.clear();
    t.insert(generators.begin(), generators.end());
    place_halo_afresh();
    throw;
  }
  try {
    place_halo();
  } catch (const std::bad_alloc&) {
    place_halo_afresh();
  }
  return moved;
}

// One evaluation of F and its gradient: one update of the triangulation and
// one centroid pass, whose centroids the next step and the measures take
// from the cache.
template <class Gt, class Tds>
bool Plenko<Gt, Tds>::move_and_measure(const std::vector<Point>& targets,
                                       std::vector<Point>& before, std::vector<double>& gradient,
                                       Work_progress* progress)
{
  if (!move_generators(targets, before, progress))
    return false;
  cached_revision = std::size_t(-1);
  cached_centroids.resize(this->number_of_vertices());
  cached_sums = compute_all_centroids(cached_centroids, nullptr, &gradient);
  cached_revision = changes;
  return true;
}

// A step of any method moved the generators from `before` to `after`, both
// in finite-vertex order; where generators merged there is no telling who
// went where, and the last step's displacements stay as they were.
template <class Gt, class Tds>
void Plenko<Gt, Tds>::count_step(const std::vector<Point>& before, const std::vector<Point>& after)
{
  ++iterations;
  if (before.size() == after.size())
    last_step = displacement(before.begin(), after);
  if (record_trajectories)
    trajectory.record_step(before.begin(), before.size());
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
  cached_sums = compute_all_centroids(cached_centroids, progress);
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
// to the number of generators. With `gradient`, also the gradient of F, two
// entries per generator: dF/dz = 2 m (z - c) = -2 (first moment about z).
// The cells are read independently, so the generators are shared out over
// the cores in pieces. Returns the sums of the cells' moments, added piece
// by piece in a fixed order. Once asked to stop, the pieces not yet begun
// are left out.
template <class Gt, class Tds>
typename Plenko<Gt, Tds>::Cell_sums
Plenko<Gt, Tds>::compute_all_centroids(std::vector<Point>& result, const Work_progress* progress,
                                       std::vector<double>* gradient) const
{
  if (gradient)
    gradient->resize(2 * result.size());
  // Waiting helpers take up a few thousand uniform cells sooner than the
  // caller alone would compute them: ten thousand generators are measured
  // on four cores. A cell weighed by a picture reads the pixels along its
  // boundary, many times the work of a uniform cell, so is worth a thread
  // in smaller shares still.
  const std::size_t smallest_share = placed_density ? 2000 : 2500;
  std::vector<Cell_sums> sums_of_piece(number_of_pieces(result.size(), smallest_share));
  share_out(this->finite_vertices_begin(), this->finite_vertices_end(), result.size(), smallest_share,
            [this, &result, &sums_of_piece, progress, gradient](Finite_vertices_iterator v,
                                                                Finite_vertices_iterator end,
                                                                std::size_t i, std::size_t piece) {
              if (stop_requested(progress))
                return;
              Cell_sums sums;
              const auto take = [&](Finite_vertices_iterator w, const Point& ahead) {
                const Cell_moments m = cell_moments(w, ahead);
                if (gradient) {
                  (*gradient)[2 * i] = -2 * m.about.first_x;
                  (*gradient)[2 * i + 1] = -2 * m.about.first_y;
                }
                result[i++] = centroid_or(w->point(), m.area, m.first);
                sums.second += m.about.second;
                sums.area += m.about.area;
                sums.first_squared +=
                    m.about.first_x * m.about.first_x + m.about.first_y * m.about.first_y;
              };
              if (this->dimension() == 2)
                for (Cells_ahead ahead(v, end); v != end; ++v, ahead.next())
                  take(v, ahead.generator(v->point()));
              else
                for (; v != end; ++v)
                  take(v, v->point());
              sums_of_piece[piece] = sums;
            });
  Cell_sums all;
  for (const Cell_sums& piece : sums_of_piece) {  // in the order of the pieces, whichever thread took them
    all.second += piece.second;
    all.area += piece.area;
    all.first_squared += piece.first_squared;
  }
  return all;
}

// Once the trajectory reaches its budget, recording stops and says so
// through trajectory.full(); the step itself goes on.
template <class Gt, class Tds>
void Plenko<Gt, Tds>::record_trajectory()
{
  trajectory.record_step(this->points_begin(), this->number_of_vertices());
}

#endif
