#ifndef PLENKO_CENTROID_H
#define PLENKO_CENTROID_H

#include "diagram/clipped_cell.h"

#include <CGAL/number_utils.h>

// Adds area times centroid of t to the weighted sum and returns the area,
// unsigned, so the triangle's orientation never matters.
template <class Gt, class Tds>
typename Plenko<Gt, Tds>::FT Plenko<Gt, Tds>::accumulate_triangle(const Triangle& t,
                                                                  Vector& weighted_sum)
{
  const FT a = CGAL::abs(t.area());
  weighted_sum = weighted_sum + a * (CGAL::centroid(t) - CGAL::ORIGIN);
  return a;
}

// True when every Voronoi vertex of v's cell is a finite circumcentre in the
// closed square; the cell, their convex hull, then lies in the square too.
template <class Gt, class Tds>
bool Plenko<Gt, Tds>::cell_inside_domain(Vertex_handle v) const
{
  const Face_circulator first = this->incident_faces(v);
  if (first == nullptr)
    return true;
  Face_circulator f = first;
  do {
    if (this->is_infinite(f) || !in_domain(this->dual(f)))
      return false;
  } while (++f != first);
  return true;
}

// The centroid, under uniform density, of v's Voronoi cell cut down to the
// closed unit square. A cell that misses the square has no centroid; its
// generator then stays where it is.
template <class Gt, class Tds>
typename Plenko<Gt, Tds>::Point Plenko<Gt, Tds>::compute_centroid(Vertex_handle v) const
{
  if (this->dimension() == 2 && cell_inside_domain(v))
    return interior_cell_centroid(v);
  return clipped_cell_centroid(v);
}

template <class Gt, class Tds>
typename Plenko<Gt, Tds>::Point
Plenko<Gt, Tds>::centroid_or(const Point& fallback, FT area, const Vector& weighted_sum)
{
  if (!(area > 0))
    return fallback;
  return Point(weighted_sum.x() / area, weighted_sum.y() / area);
}

// A fan from the first Voronoi vertex over the convex cell: for n faces
// around v, the triangles (c0, c[k-1], c[k]) for k = 2 .. n-1.
template <class Gt, class Tds>
typename Plenko<Gt, Tds>::Point Plenko<Gt, Tds>::interior_cell_centroid(Vertex_handle v) const
{
  FT area = 0;
  Vector weighted_sum = CGAL::NULL_VECTOR;
  const Face_circulator f0 = this->incident_faces(v);
  const Point c0 = this->dual(f0);
  Face_circulator f = f0;
  Point previous = this->dual(++f);
  while (++f != f0) {
    const Point c = this->dual(f);
    area += accumulate_triangle(Triangle(c0, previous, c), weighted_sum);
    previous = c;
  }
  return centroid_or(v->point(), area, weighted_sum);
}

// The square cut by the bisector between v and each Delaunay neighbour:
// exactly v's Voronoi cell within the square, in any dimension and wherever
// v lies, then covered by a fan from its first corner.
template <class Gt, class Tds>
typename Plenko<Gt, Tds>::Point Plenko<Gt, Tds>::clipped_cell_centroid(Vertex_handle v) const
{
  const Point& g = v->point();
  std::vector<Point> cell = {Point(0, 0), Point(1, 0), Point(1, 1), Point(0, 1)};
  for (const Point& n : delaunay_neighbours(v))
    cell = clip_to_nearer_half_plane(cell, g, n);

  FT area = 0;
  Vector weighted_sum = CGAL::NULL_VECTOR;
  for (std::size_t k = 2; k < cell.size(); ++k)
    area += accumulate_triangle(Triangle(cell[0], cell[k - 1], cell[k]), weighted_sum);
  return centroid_or(g, area, weighted_sum);
}

// In a Delaunay triangulation these neighbours alone bound v's Voronoi cell;
// in dimension 1 they are v's two neighbours along the line.
template <class Gt, class Tds>
std::vector<typename Plenko<Gt, Tds>::Point>
Plenko<Gt, Tds>::delaunay_neighbours(Vertex_handle v) const
{
  std::vector<Point> neighbours;
  const Vertex_circulator first = this->incident_vertices(v);
  if (first == nullptr)
    return neighbours;
  Vertex_circulator n = first;
  do {
    if (!this->is_infinite(n))
      neighbours.push_back(n->point());
  } while (++n != first);
  return neighbours;
}

#endif
