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
  if (record_trajectories)
    record_trajectory();
  take_cell_centroids(centroids);
  const Displacement moved = displacement_to(centroids);
  const std::size_t steps = iterations + 1;

  // Each centroid lies near its generator, so centroids in the order of
  // generators that follow a space-filling curve follow it too.
  const bool in_spatial_order = generators_in_spatial_order;
  clear();
  if (in_spatial_order)
    insert_in_order(centroids);
  else
    insert_generators(centroids);
  iterations = steps;  // the clear above started the measures again
  last_step = moved;
}

// The centroids of the current diagram, computed only when it changed since
// they were last asked for: a frame redraws them all, often over an
// unchanged diagram.
template <class Gt, class Tds>
const std::vector<typename Plenko<Gt, Tds>::Point>& Plenko<Gt, Tds>::cell_centroids() const
{
  if (cached_revision != changes) {
    cached_centroids.resize(this->number_of_vertices());
    cached_second_moment = compute_all_centroids(cached_centroids);
    cached_revision = changes;
  }
  return cached_centroids;
}

// The centroids of the current cells, sized to the generators: taken over
// from the cache when a frame or a measure already computed them.
template <class Gt, class Tds>
void Plenko<Gt, Tds>::take_cell_centroids(std::vector<Point>& result)
{
  if (cached_revision == changes) {
    result.swap(cached_centroids);
    cached_revision = std::size_t(-1);
    return;
  }
  result.resize(this->number_of_vertices());
  compute_all_centroids(result);
}

// result[i] for the i-th generator in finite-vertex order; result is sized
// to the number of generators. The cells are read independently, so the
// generators are shared out over the cores in consecutive runs. Returns the
// sum of the cells' second moments, added share by share in a fixed order.
template <class Gt, class Tds>
double Plenko<Gt, Tds>::compute_all_centroids(std::vector<Point>& result) const
{
  const std::size_t n = result.size();
  const std::size_t smallest_share = 20000;  // below this a thread costs more than it saves
  const std::size_t workers =
      std::clamp<std::size_t>(n / smallest_share, 1, std::max(1u, std::thread::hardware_concurrency()));

  const auto compute = [this, &result](Finite_vertices_iterator v, Finite_vertices_iterator end,
                                       std::size_t i) {
    double second = 0;
    for (; v != end; ++v) {
      const Cell_moments m = cell_moments(v);
      result[i++] = centroid_or(v->point(), m.area, m.first);
      second += m.second;
    }
    return second;
  };
  std::vector<std::future<double>> shares;
  Finite_vertices_iterator first = this->finite_vertices_begin();
  std::size_t begin = 0;
  for (std::size_t w = 1; w < workers; ++w) {
    const std::size_t end = n * w / workers;
    const Finite_vertices_iterator last = std::next(first, end - begin);
    shares.push_back(std::async(std::launch::async, compute, first, last, begin));
    first = last;
    begin = end;
  }
  double second = compute(first, this->finite_vertices_end(), begin);
  for (auto& share : shares)
    second += share.get();  // rethrows what a worker threw
  return second;
}

template <class Gt, class Tds>
void Plenko<Gt, Tds>::record_trajectory()
{
  for (auto v = this->finite_vertices_begin(); v != this->finite_vertices_end(); ++v)
    trajectory.push_back(v->point());
}

#endif
