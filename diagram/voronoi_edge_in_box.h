#ifndef PLENKO_VORONOI_EDGE_IN_BOX_H
#define PLENKO_VORONOI_EDGE_IN_BOX_H

#include <limits>

// The Voronoi edge dual to e, cut to the closed box [x0, x1] x [y0, y1].
// It lies on the bisector of the edge's generators p and q, between the
// circumcentres of the faces on either side. The face (p, q, r) whose
// corner r sits left of p -> q bounds the edge from above in t, the face on
// the right from below; an infinite face bounds nothing, and below
// dimension 2 the edge is the whole bisector. Which bound a face gives comes
// from the triangulation, so no rounding can turn an edge around.
template <class Gt, class Tds>
bool Plenko<Gt, Tds>::voronoi_edge_in_box(const Edge& e, double x0, double y0, double x1,
                                          double y1, Voronoi_stretch& stretch) const
{
  using voronoi_edge_detail::circumcentre_parameter;
  using voronoi_edge_detail::clip_axis;
  const Face_handle left = e.first;
  const int i = e.second;
  const Point& p = left->vertex(this->ccw(i))->point();
  const Point& q = left->vertex(this->cw(i))->point();

  double lo = -std::numeric_limits<double>::infinity();
  double hi = std::numeric_limits<double>::infinity();
  if (this->dimension() == 2) {
    if (!this->is_infinite(left))
      hi = circumcentre_parameter(p, q, left->vertex(i)->point());
    const Face_handle right = left->neighbor(i);
    if (!this->is_infinite(right))
      lo = circumcentre_parameter(p, q, right->vertex(this->mirror_index(left, i))->point());
  }

  const double mx = (double(p.x()) + q.x()) / 2, my = (double(p.y()) + q.y()) / 2;
  const double dx = -(double(q.y()) - p.y()), dy = double(q.x()) - p.x();
  if (!clip_axis(mx, dx, x0, x1, lo, hi) || !clip_axis(my, dy, y0, y1, lo, hi))
    return false;
  stretch = {mx + lo * dx, my + lo * dy, mx + hi * dx, my + hi * dy};
  return true;
}


#endif
