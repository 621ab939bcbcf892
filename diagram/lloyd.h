#ifndef PLENKO_LLOYD_H
#define PLENKO_LLOYD_H

#include <algorithm>
#include <future>
#include <iterator>
#include <thread>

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

  // Each centroid lies near its generator, so centroids in the order of
  // generators that follow a space-filling curve follow it too.
  const bool in_spatial_order = generators_in_spatial_order;
  clear();
  if (in_spatial_order)
    insert_in_order(centroids);
  else
    insert_generators(centroids);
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
  const std::size_t n = result.size();
  const std::size_t smallest_share = 20000;  // below this a thread costs more than it saves
  const std::size_t workers =
      std::clamp<std::size_t>(n / smallest_share, 1, std::max(1u, std::thread::hardware_concurrency()));

  const auto compute = [this, &result](Finite_vertices_iterator v, Finite_vertices_iterator end,
                                       std::size_t i) {
    for (; v != end; ++v)
      result[i++] = compute_centroid(v);
  };
  std::vector<std::future<void>> shares;
  Finite_vertices_iterator first = this->finite_vertices_begin();
  std::size_t begin = 0;
  for (std::size_t w = 1; w < workers; ++w) {
    const std::size_t end = n * w / workers;
    const Finite_vertices_iterator last = std::next(first, end - begin);
    shares.push_back(std::async(std::launch::async, compute, first, last, begin));
    first = last;
    begin = end;
  }
  compute(first, this->finite_vertices_end(), begin);
  for (auto& share : shares)
    share.get();  // rethrows what a worker threw
}

// Once the trajectory reaches its budget, recording stops and says so
// through trajectory.full(); the step itself goes on.
template <class Gt, class Tds>
void Plenko<Gt, Tds>::record_trajectory()
{
  trajectory.record_step(this->points_begin(), this->number_of_vertices());
}

#endif
