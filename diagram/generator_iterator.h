#ifndef PLENKO_GENERATOR_ITERATOR_H
#define PLENKO_GENERATOR_ITERATOR_H

#include "diagram/period.h"

#include <CGAL/Point_2.h>
#include <CGAL/iterator.h>

// Copies of the generators share the triangulation with them in a periodic
// domain; whatever counts, saves, draws or moves the generators passes over
// the vertices and points of the triangulation through this filter.
struct Leave_out_copies {
  const Domain* domain = nullptr;

  template <class Iterator>
  bool operator()(const Iterator& it) const
  {
    return domain->kind == Domain::periodic && !in_period(*domain, point_of(*it));
  }

private:
  template <class Vertex>
  static auto point_of(const Vertex& v) -> decltype(v.point())
  {
    return v.point();
  }
  template <class Kernel>
  static const CGAL::Point_2<Kernel>& point_of(const CGAL::Point_2<Kernel>& p)
  {
    return p;
  }
};

// The generators among the finite vertices, each usable as its handle.
template <class Vertex_iterator, class Vertex_handle>
class Generator_iterator : public CGAL::Filter_iterator<Vertex_iterator, Leave_out_copies> {
  typedef CGAL::Filter_iterator<Vertex_iterator, Leave_out_copies> Filter;

public:
  Generator_iterator() = default;
  Generator_iterator(Vertex_iterator end, const Leave_out_copies& p, Vertex_iterator current)
      : Filter(end, p, current)
  {
  }
  Generator_iterator& operator++()
  {
    Filter::operator++();
    return *this;
  }
  Generator_iterator operator++(int)
  {
    Generator_iterator before = *this;
    Filter::operator++();
    return before;
  }
  operator Vertex_handle() const { return this->base(); }
};

#endif
