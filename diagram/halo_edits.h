#ifndef PLENKO_HALO_EDITS_H
#define PLENKO_HALO_EDITS_H

#include "diagram/with_neighbours.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <utility>
#include <vector>

// ONE GENERATOR AT A TIME in the halo of a periodic triangulation (see
// Halo): the records name each copy's original by its place among the
// generators, which an insertion or a removal shifts for the generators
// after it; the copies of the generator itself come or go; and the faces
// that changed have their circles measured, every other circle being as it
// was, inside the band.

// The place of the generator g among the generators of t, in finite-vertex
// order. The library puts a new vertex in whatever slot is free, so it can
// only be counted.
template <class DT>
std::size_t generator_place(const DT& t, const Domain& domain, typename DT::Vertex_handle g)
{
  std::size_t place = 0;
  for (auto v = t.finite_vertices_begin(); typename DT::Vertex_handle(v) != g; ++v)
    place += in_period(domain, v->point());
  return place;
}

// The vertices around those in `going`, not going themselves: every face
// that removing them makes has its corners among these.
template <class DT>
std::vector<typename DT::Vertex_handle>
neighbours_staying(const DT& t, std::vector<typename DT::Vertex_handle> going)
{
  std::vector<typename DT::Vertex_handle> around = with_neighbours(t, going);
  std::sort(going.begin(), going.end());
  around.erase(std::remove_if(around.begin(), around.end(),
                              [&](typename DT::Vertex_handle v) {
                                return std::binary_search(going.begin(), going.end(), v);
                              }),
               around.end());
  return around;
}

template <class DT>
bool Halo<DT>::edits_locally(const DT& t) const
{
  return t.dimension() == 2 && !fence.empty() && copies.size() + fence.size() == placed &&
         local_edits_left > 0;
}

template <class DT>
std::pair<typename Halo<DT>::Vertex_handle, bool>
Halo<DT>::insert_generator(DT& t, const Domain& domain, const Point& p,
                           typename DT::Face_handle start)
{
  const std::size_t count = t.number_of_vertices();
  const Vertex_handle g = t.insert(p, start);
  if (t.number_of_vertices() == count)  // p was a generator already
    return {g, true};
  --local_edits_left;
  try {
    const std::size_t original = generator_place(t, domain, g);
    renumber_from(original, +1);
    std::vector<Vertex_handle> inserted{g};
    const bool all_new = insert_copies_of(t, domain, g, original, inserted);
    return {g, all_new && circles_fit_around(t, domain, inserted)};
  } catch (...) {
    records_lost(t, domain);
    throw;
  }
}

template <class DT>
bool Halo<DT>::remove_generator(DT& t, const Domain& domain, Vertex_handle g)
{
  --local_edits_left;
  try {
    const std::size_t original = generator_place(t, domain, g);
    const auto own = std::equal_range(
        copies.begin(), copies.end(), Copy{Vertex_handle(), original, Shift{0, 0}},
        [](const Copy& a, const Copy& b) { return a.original < b.original; });
    std::vector<Vertex_handle> going{g};
    for (auto c = own.first; c != own.second; ++c)
      going.push_back(c->vertex);
    const std::vector<Vertex_handle> around = neighbours_staying(t, going);
    copies.erase(own.first, own.second);
    renumber_from(original + 1, -1);
    for (const Vertex_handle v : going)
      t.remove(v);
    placed = copies.size() + fence.size();
    return t.number_of_vertices() > placed && circles_fit_around(t, domain, around);
  } catch (...) {
    records_lost(t, domain);
    throw;
  }
}

template <class DT>
void Halo<DT>::renumber_from(std::size_t original, std::ptrdiff_t by)
{
  for (Copy& c : copies)
    if (c.original >= original)
      c.original = std::size_t(std::ptrdiff_t(c.original) + by);
}

// The copies of g, the generator at `original`, inserted and recorded in
// order; false where one met a vertex already there.
template <class DT>
bool Halo<DT>::insert_copies_of(DT& t, const Domain& domain, Vertex_handle g,
                                std::size_t original, std::vector<Vertex_handle>& inserted)
{
  const std::size_t recorded = copies.size();
  bool all_new = true;
  for_each_copy(domain, g->point(), [&](Shift s, const Point& q) {
    const Vertex_handle v = insert_copy(t, Copy{Vertex_handle(), original, s}, q, near_the_band(q));
    if (v == Vertex_handle())
      all_new = false;
    else
      inserted.push_back(v);
  });
  std::inplace_merge(copies.begin(), copies.begin() + std::ptrdiff_t(recorded), copies.end(),
                     before_in_order);
  placed = copies.size() + fence.size();
  return all_new;
}

// A face by the post of the fence nearest p, a point in the band: the walk
// that locates p starts a few faces away instead of across the diagram.
template <class DT>
typename DT::Face_handle Halo<DT>::near_the_band(const Point& p) const
{
  const auto distance = [&](Vertex_handle v) {
    const double dx = double(v->point().x()) - p.x(), dy = double(v->point().y()) - p.y();
    return dx * dx + dy * dy;
  };
  return (*std::min_element(fence.begin(), fence.end(), [&](Vertex_handle a, Vertex_handle b) {
           return distance(a) < distance(b);
         }))->face();
}

// Every other circle through a generator fits in the band as before; the
// bound on their radii takes in the new ones.
template <class DT>
bool Halo<DT>::circles_fit_around(const DT& t, const Domain& domain,
                                  const std::vector<Vertex_handle>& vertices)
{
  Face_circles found;
  for (const Vertex_handle v : vertices) {
    const auto first = t.incident_faces(v);
    auto f = first;
    do
      found = widest(found, face_circle(t, domain, typename DT::Face_handle(f)));
    while (++f != first);
  }
  radius_bound = std::max(radius_bound, std::sqrt(found.radius_squared));
  return found.reach < band;
}

// Where an edit failed halfway, the records may name vertices gone: none is
// kept, and the copies are counted by their points, so that the next edit
// or step places them afresh.
template <class DT>
void Halo<DT>::records_lost(const DT& t, const Domain& domain)
{
  copies.clear();
  fence.clear();
  placed = 0;
  for (auto v = t.finite_vertices_begin(); v != t.finite_vertices_end(); ++v)
    placed += !in_period(domain, v->point());
}

#endif
