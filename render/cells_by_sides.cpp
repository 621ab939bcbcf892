#include "render/cells_by_sides.h"

#include "diagram/circumcentre.h"
#include "render/view_vertices.h"

#include <boost/container/small_vector.hpp>

#include <algorithm>

namespace {

typedef boost::container::small_vector<Circumcentre, 12> Corners;

// Whether the cell's box lies in the polygon: an outline may cut a cell
// whose corners all lie inside it.
bool inside_the_outline(const Polygon_region& region, const Corners& corners)
{
  double x0 = corners[0].x, y0 = corners[0].y, x1 = x0, y1 = y0;
  for (const Circumcentre& c : corners) {
    x0 = std::min(x0, c.x), x1 = std::max(x1, c.x);
    y0 = std::min(y0, c.y), y1 = std::max(y1, c.y);
  }
  return region.box_inside(x0, y0, x1, y1);
}

// The Voronoi vertices of v's cell, counter-clockwise, when the whole cell
// lies inside the domain. On a torus every cell is whole, and one that
// crosses a side shows whole on both: its copy's is the other.
bool inner_cell(const Diagram& d, Diagram::Vertex_handle v, Corners& corners)
{
  const bool anywhere = d.domain().kind == Domain::periodic;
  const Diagram::Face_circulator first = d.incident_faces(v);
  Diagram::Face_circulator f = first;
  do {
    if (d.is_infinite(f))
      return false;
    const Circumcentre c =
        circumcentre(f->vertex(0)->point(), f->vertex(1)->point(), f->vertex(2)->point());
    if (!anywhere && !(0 <= c.x && c.x <= 1 && 0 <= c.y && c.y <= d.domain().height))
      return false;
    corners.push_back(c);
  } while (++f != first);
  const Polygon_region* region = d.domain().region.get();
  return !region || inside_the_outline(*region, corners);
}

}  // namespace

void side_colour(int sides, float rgb[3])
{
  static const float six[3] = {0.93f, 0.93f, 0.9f}, five[3] = {0.35f, 0.6f, 1.0f},
                     seven[3] = {1.0f, 0.55f, 0.2f}, fewer[3] = {0.1f, 0.2f, 0.55f},
                     more[3] = {0.6f, 0.15f, 0.05f};
  const float* c = sides == 6 ? six : sides == 5 ? five : sides == 7 ? seven
                 : sides < 5  ? fewer
                              : more;
  for (int k = 0; k < 3; ++k)
    rgb[k] = c[k];
}

// Each cell a fan of triangles from its generator, which lies inside it.
Sided_cells visible_cells_by_sides(const Diagram& d, const Vertex_grid& grid, const View& view,
                                   const View::Box& wanted)
{
  View_vertices out(view);
  std::vector<float> rgb;
  if (d.dimension() < 2)
    return {};
  grid.for_each(grid.reaching(wanted), [&](const Vertex_grid::Entry& e) {
    Corners corners;
    if (!inner_cell(d, e.vertex, corners))
      return;
    float colour[3];
    side_colour(int(corners.size()), colour);
    const Diagram::Point& g = e.vertex->point();
    for (std::size_t k = 0; k < corners.size(); ++k) {
      const Circumcentre& a = corners[k];
      // The modulo closes the fan: with six corners, k = 5 pairs corner 5 with corner 0, which
      // makes six triangles, 18 vertices and 54 colour values.
      const Circumcentre& b = corners[(k + 1) % corners.size()];
      out.add(g.x(), g.y());
      out.add(a.x, a.y);
      out.add(b.x, b.y);
      for (int n = 0; n < 3; ++n)
        rgb.insert(rgb.end(), colour, colour + 3);
    }
  });
  return {out.take(), std::move(rgb)};
}

int sides_inside(const Diagram& d, Diagram::Vertex_handle v)
{
  Corners corners;
  return inner_cell(d, v, corners) ? int(corners.size()) : 0;
}

Side_counts count_sides(const Diagram& d)
{
  Side_counts counts;
  if (d.dimension() < 2)
    return counts;
  for (auto v = d.finite_vertices_begin(); v != d.finite_vertices_end(); ++v) {
    Corners corners;
    if (inner_cell(d, v, corners)) {
      ++counts.cells;
      counts.six += corners.size() == 6;
      counts.five += corners.size() == 5;
      counts.seven += corners.size() == 7;
    }
  }
  return counts;
}

double six_sided_share(const Diagram& d)
{
  return count_sides(d).six_sided_share();
}
