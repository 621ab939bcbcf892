#ifndef PLENKO_CENTROID_H
#define PLENKO_CENTROID_H

#include "diagram/circumcentre.h"
#include "diagram/clipped_cell.h"
#include "diagram/faces_around.h"
#include "diagram/second_moment.h"

#include <CGAL/number_utils.h>

#include <algorithm>
#include <cmath>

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
// closed rectangle; the cell, their convex hull, then lies in it too.
// The circumcentres are taken in double and rounded once, since the float
// construction divides by zero on the nearly flat faces that clicks along a
// line of pixels make.
template <class Gt, class Tds>
bool Plenko<Gt, Tds>::cell_inside_domain(Vertex_handle v) const
{
  Cell_vertices unused;
  Cell_corners unused_corners;
  return the_domain.kind == Domain::periodic || this->dimension() < 2 ||
         interior_cell_vertices(v, unused, unused_corners);
}

// Collects the Voronoi vertices of v's cell, counter-clockwise from the
// circumcentre of v's own face, as long as they show an interior cell: as
// floats, and in `corners` unrounded.
template <class Gt, class Tds>
bool Plenko<Gt, Tds>::interior_cell_vertices(Vertex_handle v, Cell_vertices& vertices,
                                             Cell_corners& corners) const
{
  Cell_faces faces;
  if (!finite_faces_around(*this, v, faces))
    return false;
  for (const Face_handle f : faces) {
    Point c;
    Exact_corner exact;
    if (!circumcentre_in_domain(f->vertex(0)->point(), f->vertex(1)->point(),
                                f->vertex(2)->point(), the_domain.height, c, exact))
      return false;
    vertices.push_back(c);
    corners.push_back(exact);
  }
  return the_domain.kind != Domain::polygon || inside_region(corners);
}

// Whether a convex cell with these corners lies wholly inside the polygon
// domain, as nearly every cell of a large diagram does: the box around
// them then does.
template <class Gt, class Tds>
bool Plenko<Gt, Tds>::inside_region(const Cell_corners& corners) const
{
  double x0 = HUGE_VAL, y0 = HUGE_VAL, x1 = -HUGE_VAL, y1 = -HUGE_VAL;
  for (const Exact_corner& c : corners) {
    x0 = std::min(x0, c.x());
    y0 = std::min(y0, c.y());
    x1 = std::max(x1, c.x());
    y1 = std::max(y1, c.y());
  }
  return the_domain.region->box_inside(x0, y0, x1, y1);
}

// The Voronoi vertices of a generator's cell on the torus, counter-clockwise:
// the halo makes every cell complete, wherever its vertices lie. As floats,
// and in `corners` unrounded.
template <class Gt, class Tds>
void Plenko<Gt, Tds>::complete_cell_vertices(Vertex_handle v, Cell_vertices& vertices,
                                             Cell_corners& corners) const
{
  Cell_faces faces;
  finite_faces_around(*this, v, faces);
  for (const Face_handle f : faces) {
    const Circumcentre c =
        circumcentre(f->vertex(0)->point(), f->vertex(1)->point(), f->vertex(2)->point());
    vertices.emplace_back(static_cast<float>(c.x), static_cast<float>(c.y));
    corners.push_back(Exact_corner{c});
  }
}

// The centroid, under the density or uniform, of v's Voronoi cell cut down
// to the closed rectangle, or whole on the torus. A cell that misses the
// rectangle has no centroid; its generator then stays where it is.
template <class Gt, class Tds>
typename Plenko<Gt, Tds>::Point Plenko<Gt, Tds>::compute_centroid(Vertex_handle v) const
{
  const Cell_moments m = cell_moments(v);
  return centroid_or(v->point(), m.area, m.first);
}

// `ahead` is the generator of a cell to be read a few cells on, whose
// pixels a weighed cell asks for meanwhile.
template <class Gt, class Tds>
typename Plenko<Gt, Tds>::Cell_moments Plenko<Gt, Tds>::cell_moments(Vertex_handle v,
                                                                    const Point& ahead) const
{
  if (the_domain.kind == Domain::periodic && this->dimension() == 2) {
    Cell_vertices vertices;
    Cell_corners corners;
    complete_cell_vertices(v, vertices, corners);
    return measured(vertices, corners, v->point(), ahead);
  }
  if (this->dimension() == 2) {
    Cell_vertices vertices;
    Cell_corners corners;
    if (interior_cell_vertices(v, vertices, corners))
      return measured(vertices, corners, v->point(), ahead);
  }
  if (the_domain.kind == Domain::polygon)
    return cut_moments(v, ahead);
  return measured(clipped_cell<Point>(v), clipped_cell<Exact_point>(v), v->point(), ahead);
}

// Under uniform density, the fan; under a density, its integrals over the
// cell with its corners as exact as they are known.
template <class Gt, class Tds>
template <class Polygon, class Exact_polygon>
typename Plenko<Gt, Tds>::Cell_moments
Plenko<Gt, Tds>::measured(const Polygon& polygon, const Exact_polygon& exact, const Point& g,
                          const Point& ahead) const
{
  if (!placed_density)
    return fan_moments(polygon, exact, g);
  return weighed(exact, g, ahead);
}

// The mass in place of the area, and the mass times the centroid as the
// first moment, so that the centroid is taken from them as from a uniform
// cell's.
template <class Gt, class Tds>
template <class Exact_polygon>
typename Plenko<Gt, Tds>::Cell_moments
Plenko<Gt, Tds>::weighed(const Exact_polygon& exact, const Point& g, const Point& ahead) const
{
  const Moments_about about = placed_density->moments(exact, g, ahead);
  const double mx = about.area * g.x() + about.first_x, my = about.area * g.y() + about.first_y;
  return Cell_moments{FT(about.area), Vector(FT(mx), FT(my)), about};
}

// v's cell within the rectangle, or whole on the torus, counter-clockwise: the
// same polygon that cell_moments measures, but for a cell that a polygon
// domain's boundary may cut, which is this polygon cut further (see
// cell_pieces). Where four or more generators share a circle, its centre
// stands once for each face that has it.
template <class Gt, class Tds>
std::vector<typename Plenko<Gt, Tds>::Point> Plenko<Gt, Tds>::cell_polygon(Vertex_handle v) const
{
  if (this->dimension() == 2) {
    Cell_vertices vertices;
    Cell_corners corners;
    if (the_domain.kind == Domain::periodic) {
      complete_cell_vertices(v, vertices, corners);
      return std::vector<Point>(vertices.begin(), vertices.end());
    }
    if (interior_cell_vertices(v, vertices, corners))
      return std::vector<Point>(vertices.begin(), vertices.end());
  }
  return clipped_cell<Point>(v);
}

template <class Gt, class Tds>
typename Plenko<Gt, Tds>::Point
Plenko<Gt, Tds>::centroid_or(const Point& fallback, FT area, const Vector& weighted_sum)
{
  if (!(area > 0))
    return fallback;
  return Point(weighted_sum.x() / area, weighted_sum.y() / area);
}

// A fan from the first vertex over a convex polygon: for n vertices, the
// triangles (p0, p[k-1], p[k]) for k = 2 .. n-1. Area and first moment are
// summed in single precision, as the centroid is everywhere; the moments about
// the generator in double, over the same cell with its corners as exact as
// they are known, since n of them make up the energy and its gradient. The
// two polygons need not have as many corners: where a bisector passes
// through a corner, as on every grid, one clipping keeps the corner and the
// other cuts it into two that nearly coincide. So each is fanned over its
// own corners.
template <class Gt, class Tds>
template <class Polygon, class Exact_polygon>
typename Plenko<Gt, Tds>::Cell_moments Plenko<Gt, Tds>::fan_moments(const Polygon& polygon,
                                                                   const Exact_polygon& exact,
                                                                   const Point& g)
{
  Cell_moments m{0, CGAL::NULL_VECTOR, {}};
  for (std::size_t k = 2; k < polygon.size(); ++k)
    m.area += accumulate_triangle(Triangle(polygon[0], polygon[k - 1], polygon[k]), m.first);
  for (std::size_t k = 2; k < exact.size(); ++k)
    m.about += moments_about(g, exact[0], exact[k - 1], exact[k]);
  return m;
}

// The rectangle cut by the bisector between v and each Delaunay neighbour:
// exactly v's Voronoi cell within it, in any dimension and wherever v
// lies. In float for the centroid, which every cell takes in single
// precision; in double for the moments about the generator.
template <class Gt, class Tds>
template <class P>
std::vector<P> Plenko<Gt, Tds>::clipped_cell(Vertex_handle v) const
{
  const P g(v->point().x(), v->point().y());
  const auto top = static_cast<typename CGAL::Kernel_traits<P>::Kernel::FT>(the_domain.height);
  std::vector<P> cell = {P(0, 0), P(1, 0), P(1, top), P(0, top)};
  for (const Point& n : delaunay_neighbours(v))
    cell = clip_to_nearer_half_plane(cell, g, P(n.x(), n.y()));
  return cell;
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
