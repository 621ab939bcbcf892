#ifndef PLENKO_FOLDS_H
#define PLENKO_FOLDS_H

#include <vector>

// After its vertices have moved, a triangulation is still a triangulation of
// its points if nothing folded over: every finite face still turns
// counter-clockwise and the hull still bulges outwards at every vertex.
// Both are local tests, but together they rule out any overlap: faces that
// all keep their orientation cover the inside of their boundary exactly as
// often as the boundary winds around it, and a boundary that turns one way
// only winds once.

template <class DT>
bool folded(const DT& t, typename DT::Face_handle f)
{
  return t.orientation(f->vertex(0)->point(), f->vertex(1)->point(), f->vertex(2)->point()) !=
         CGAL::LEFT_TURN;
}

// Adds the corners of f to `out` if f folded.
template <class DT>
void add_if_folded(const DT& t, typename DT::Face_handle f,
                   std::vector<typename DT::Vertex_handle>& out)
{
  if (!t.is_infinite(f) && folded(t, f))
    for (int i = 0; i < 3; ++i)
      out.push_back(f->vertex(i));
}

// Adds to `out` the three hull vertices around every place where the hull,
// walked clockwise, turns left or doubles back. Running straight on is no
// fold: generators often line up along a side of the square.
template <class DT>
void add_hull_folds(const DT& t, std::vector<typename DT::Vertex_handle>& out)
{
  const auto first = t.incident_vertices(t.infinite_vertex());
  auto p = first, q = first, r = first;
  ++q, ++r, ++r;
  do {
    const CGAL::Orientation turn = t.orientation(p->point(), q->point(), r->point());
    if (turn == CGAL::LEFT_TURN ||
        (turn == CGAL::COLLINEAR && !t.collinear_between(p->point(), q->point(), r->point())))
      out.insert(out.end(), {p, q, r});
    ++p, ++q, ++r;
  } while (p != first);
}

#endif
