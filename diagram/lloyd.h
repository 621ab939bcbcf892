#ifndef PLENKO_LLOYD_H
#define PLENKO_LLOYD_H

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

  std::size_t i = 0;
  for (auto v = this->finite_vertices_begin(); v != this->finite_vertices_end(); ++v)
    centroids[i++] = compute_centroid(v);

  this->clear();
  insert_generators(centroids.begin(), centroids.end());
}

template <class Gt, class Tds>
void Plenko<Gt, Tds>::record_trajectory()
{
  for (auto v = this->finite_vertices_begin(); v != this->finite_vertices_end(); ++v)
    trajectory.push_back(v->point());
}

#endif
