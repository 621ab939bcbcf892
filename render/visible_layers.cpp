#include "render/visible_layers.h"

#include "diagram/circumcentre.h"
#include "diagram/stipple_dots.h"
#include "render/view_vertices.h"

#include <CGAL/number_type_config.h>

#include <cmath>

namespace {

const double ring_radius = 0.005f;  // the float constant, widened
const int ring_segments = 20;
const int circle_segments = 100;

bool empty(const View::Box& b)
{
  return !(b.x0 <= b.x1 && b.y0 <= b.y1);
}

View::Box grown(const View::Box& b, double by)
{
  return {b.x0 - by, b.y0 - by, b.x1 + by, b.y1 + by};
}

bool contains(const View::Box& b, double x, double y)
{
  return b.x0 <= x && x <= b.x1 && b.y0 <= y && y <= b.y1;
}

bool overlaps(const View::Box& b, const Diagram::Point& p, const Diagram::Point& q)
{
  return std::fmin(p.x(), q.x()) <= b.x1 && std::fmax(p.x(), q.x()) >= b.x0 &&
         std::fmin(p.y(), q.y()) <= b.y1 && std::fmax(p.y(), q.y()) >= b.y0;
}

// A margin of `pixels` around the view, in domain units.
double pixels_in_domain(const View& view, double pixels)
{
  return pixels / std::fmin(view.scale_x(), view.scale_y());
}

// n chords P0 P1, P1 P2, ..., P(n-1) P0 around (cx, cy).
void add_circle(View_vertices& out, double cx, double cy, double radius, int n)
{
  const double step = 2 * CGAL_PI / n;
  for (int k = 0; k < n; ++k) {
    out.add(cx + radius * std::cos(k * step), cy + radius * std::sin(k * step));
    out.add(cx + radius * std::cos((k + 1) * step), cy + radius * std::sin((k + 1) * step));
  }
}

// Every finite edge with an end among the generators near `box`, once: an
// edge between two of them is taken from the end with the lower address.
// Below dimension 2, and when the box takes in every generator, all finite
// edges are simply walked.
template <class Visit>
void for_each_edge_reaching(const Diagram& d, const Vertex_grid& grid, const View::Box& box,
                            Visit visit)
{
  const Vertex_grid::Cells cells = grid.reaching(box);
  if (d.dimension() < 2 || grid.covers_all(cells)) {
    for (auto e = d.finite_edges_begin(); e != d.finite_edges_end(); ++e)
      visit(*e);
    return;
  }
  grid.for_each(cells, [&](const Vertex_grid::Entry& entry) {
    const Diagram::Vertex_handle v = entry.vertex;
    const Diagram::Edge_circulator first = d.incident_edges(v);
    Diagram::Edge_circulator e = first;
    do {
      if (d.is_infinite(*e))
        continue;
      const Diagram::Vertex_handle a = e->first->vertex(d.ccw(e->second));
      const Diagram::Vertex_handle w = a == v ? e->first->vertex(d.cw(e->second)) : a;
      const bool w_near =
          cells.contain(grid.cell_x(w->point().x()), grid.cell_y(w->point().y()));
      if (!w_near || &*v < &*w)
        visit(*e);
    } while (++e != first);
  });
}

}  // namespace

std::vector<float> visible_voronoi_edges(const Diagram& d, const Vertex_grid& grid,
                                         const View& view, const View::Box& wanted)
{
  const View::Box box = {std::fmax(wanted.x0, 0), std::fmax(wanted.y0, 0),
                         std::fmin(wanted.x1, 1), std::fmin(wanted.y1, d.domain().height)};
  View_vertices out(view);
  if (empty(box))
    return out.take();
  for_each_edge_reaching(d, grid, box, [&](const Diagram::Edge& e) {
    Voronoi_stretch s;
    if (d.voronoi_edge_in_box(e, box.x0, box.y0, box.x1, box.y1, s)) {
      out.add(s.x0, s.y0);
      out.add(s.x1, s.y1);
    }
  });
  return out.take();
}

std::vector<float> visible_delaunay_edges(const Diagram& d, const Vertex_grid& grid,
                                          const View& view, const View::Box& wanted)
{
  View_vertices out(view);
  for_each_edge_reaching(d, grid, wanted, [&](const Diagram::Edge& e) {
    const Diagram::Point& p = e.first->vertex(d.ccw(e.second))->point();
    const Diagram::Point& q = e.first->vertex(d.cw(e.second))->point();
    if (overlaps(wanted, p, q)) {
      out.add(p.x(), p.y());
      out.add(q.x(), q.y());
    }
  });
  return out.take();
}

std::vector<float> visible_generators(const Diagram&, const Vertex_grid& grid,
                                      const View& view, const View::Box& wanted)
{
  const View::Box box = grown(wanted, pixels_in_domain(view, 2));
  View_vertices out(view);
  grid.for_each(grid.reaching(box), [&](const Vertex_grid::Entry& e) {
    const Diagram::Point& p = e.vertex->point();
    if (contains(box, p.x(), p.y()))
      out.add(p.x(), p.y());
  });
  return out.take();
}

std::vector<float> visible_stipples(const Diagram& d, const Vertex_grid& grid, const View& view,
                                    const View::Box& wanted)
{
  return visible_generators(d, grid, view, grown(wanted, fixed_dot_radius(d)));
}

// A centroid lies in its generator's cell, so the generators near the box
// bring every centroid in it.
std::vector<float> visible_centroid_rings(const Diagram& d, const Vertex_grid& grid,
                                          const View& view, const View::Box& wanted)
{
  const View::Box box = grown(wanted, ring_radius + pixels_in_domain(view, 2));
  const std::vector<Diagram::Point>& centroids = d.cell_centroids();
  View_vertices out(view);
  grid.for_each(grid.reaching(box), [&](const Vertex_grid::Entry& e) {
    const Diagram::Point& c = centroids[e.index];
    if (contains(box, c.x(), c.y()))
      add_circle(out, c.x(), c.y(), ring_radius, ring_segments);
  });
  return out.take();
}

std::vector<float> centroid_ring_lines(const std::vector<Diagram::Point>& centres,
                                       const View& view, const View::Box& wanted)
{
  const View::Box box = grown(wanted, ring_radius + pixels_in_domain(view, 2));
  View_vertices out(view);
  for (const Diagram::Point& c : centres)
    if (contains(box, c.x(), c.y()))
      add_circle(out, c.x(), c.y(), ring_radius, ring_segments);
  return out.take();
}

// The centre is found in double: a nearly flat triangle has no float one.
// Its circle, nearly a line through the triangle, is drawn while its
// radius stays well within what a float holds.
std::vector<float> circumcircle_lines(const Diagram& d, Diagram::Vertex_handle v,
                                      const View& view)
{
  const double largest_radius = 1e30;
  View_vertices out(view);
  const Diagram::Face_circulator first = d.incident_faces(v);
  if (first == nullptr)
    return out.take();
  Diagram::Face_circulator f = first;
  do {
    if (d.is_infinite(f))
      continue;
    const Diagram::Point& p1 = f->vertex(1)->point();
    const Circumcentre c = circumcentre(f->vertex(0)->point(), p1, f->vertex(2)->point());
    const double radius = std::hypot(c.x - p1.x(), c.y - p1.y());
    if (radius < largest_radius)
      add_circle(out, c.x, c.y, radius, circle_segments);
  } while (++f != first);
  return out.take();
}
