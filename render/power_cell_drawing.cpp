#include "render/power_cell_drawing.h"

#include "diagram/polygon_region.h"
#include "render/view_vertices.h"

#include <GL/gl.h>

#include <algorithm>

namespace {

struct Shift {
  double x, y;
};

// A whole cell of the torus shows wherever one of its copies meets the period.
std::vector<Shift> periods_around(const Domain& domain)
{
  if (domain.bounded())
    return {{0, 0}};
  std::vector<Shift> shifts;
  for (int j = -1; j <= 1; ++j)
    for (int i = -1; i <= 1; ++i)
      shifts.push_back({i * domain.width(), j * domain.height});
  return shifts;
}

View::Box within_domain(const Domain& domain, const View::Box& b)
{
  return {std::max(b.x0, 0.0), std::max(b.y0, 0.0), std::min(b.x1, domain.width()),
          std::min(b.y1, domain.height)};
}

bool empty(const View::Box& b)
{
  return !(b.x0 <= b.x1 && b.y0 <= b.y1);
}

// Liang and Barsky's clipping: the part of the side whose parameter t in
// [0, 1] lies on the box's side of all four of its lines.
bool cut_to_box(Power_side& s, const View::Box& b)
{
  const double dx = s.x1 - s.x0, dy = s.y1 - s.y0;
  const double towards[4] = {-dx, dx, -dy, dy};
  const double room[4] = {s.x0 - b.x0, b.x1 - s.x0, s.y0 - b.y0, b.y1 - s.y0};
  double t0 = 0, t1 = 1;
  for (int k = 0; k < 4; ++k) {
    if (towards[k] == 0) {
      if (room[k] < 0)
        return false;
      continue;
    }
    const double t = room[k] / towards[k];
    if (towards[k] < 0)
      t0 = std::max(t0, t);
    else
      t1 = std::min(t1, t);
  }
  if (t0 > t1)
    return false;
  s = {s.x0 + t0 * dx, s.y0 + t0 * dy, s.x0 + t1 * dx, s.y0 + t1 * dy};
  return true;
}

View::Box box_of(const Power_cell& c, const Shift& s)
{
  View::Box b{c.corners[0].x, c.corners[0].y, c.corners[0].x, c.corners[0].y};
  for (const Power_cell::Corner& k : c.corners)
    b = {std::min(b.x0, k.x), std::min(b.y0, k.y), std::max(b.x1, k.x), std::max(b.y1, k.y)};
  return {b.x0 + s.x, b.y0 + s.y, b.x1 + s.x, b.y1 + s.y};
}

// A cell bounded by its neighbours alone, and in a polygon domain within
// the region: an outline may cut a cell whose corners all lie inside it.
bool inner(const Power_cell& c, const Domain& domain)
{
  if (c.empty() || std::any_of(c.across.begin(), c.across.end(), [](const Power_cell::Side& s) {
        return s.neighbour == Power_cell::no_neighbour.neighbour;
      }))
    return false;
  const View::Box b = box_of(c, {0, 0});
  return !domain.region || domain.region->box_inside(b.x0, b.y0, b.x1, b.y1);
}

bool overlap(const View::Box& a, const View::Box& b)
{
  return a.x0 <= b.x1 && b.x0 <= a.x1 && a.y0 <= b.y1 && b.y0 <= a.y1;
}

// A copy that only touches the box has nothing to fill there.
bool overlap_inside(const View::Box& a, const View::Box& b)
{
  return a.x0 < b.x1 && b.x0 < a.x1 && a.y0 < b.y1 && b.y0 < a.y1;
}

}  // namespace

// A side shared with a lower-numbered generator was visited from its cell.
void for_each_power_side(const Power_diagram& p, const View::Box& box,
                         const std::function<void(const Power_side&)>& visit)
{
  const std::vector<Shift> shifts = periods_around(p.domain());
  for (std::size_t i = 0; i < p.size(); ++i) {
    const Power_cell c = p.cell(i);
    for (std::size_t k = 0; k < c.across.size(); ++k) {
      const std::size_t j = c.across[k].neighbour;
      if (j == Power_cell::no_neighbour.neighbour || j < i)
        continue;
      const Power_cell::Corner& a = c.corners[k];
      const Power_cell::Corner& b = c.corners[(k + 1) % c.corners.size()];
      for (const Shift& s : shifts) {
        Power_side side{a.x + s.x, a.y + s.y, b.x + s.x, b.y + s.y};
        if (cut_to_box(side, box))
          visit(side);
      }
    }
  }
}

std::vector<float> visible_power_edges(const Power_diagram& p, const View& view,
                                       const View::Box& wanted)
{
  const View::Box box = within_domain(p.domain(), wanted);
  View_vertices out(view);
  if (!empty(box))
    for_each_power_side(p, box, [&](const Power_side& s) {
      out.add(s.x0, s.y0);
      out.add(s.x1, s.y1);
    });
  return out.take();
}

// Each cell a fan of triangles from its first corner: a power cell is
// convex, but need not hold its generator. The view cuts the copies.
Sided_cells visible_power_cells_by_sides(const Power_diagram& p, const View& view,
                                         const View::Box& wanted)
{
  const View::Box box = within_domain(p.domain(), wanted);
  const std::vector<Shift> shifts = periods_around(p.domain());
  View_vertices out(view);
  std::vector<float> rgb;
  for (std::size_t i = 0; i < p.size(); ++i) {
    const Power_cell c = p.cell(i);
    if (!inner(c, p.domain()))
      continue;
    float colour[3];
    side_colour(int(c.corners.size()), colour);
    for (const Shift& s : shifts) {
      if (!overlap_inside(box_of(c, s), box))
        continue;
      for (std::size_t k = 2; k < c.corners.size(); ++k)
        for (std::size_t corner : {std::size_t(0), k - 1, k}) {
          out.add(c.corners[corner].x + s.x, c.corners[corner].y + s.y);
          rgb.insert(rgb.end(), colour, colour + 3);
        }
    }
  }
  return {out.take(), std::move(rgb)};
}

Side_counts count_power_sides(const Power_diagram& p)
{
  Side_counts counts;
  for (std::size_t i = 0; i < p.size(); ++i) {
    const Power_cell c = p.cell(i);
    if (!inner(c, p.domain()))
      continue;
    ++counts.cells;
    counts.five += c.corners.size() == 5;
    counts.six += c.corners.size() == 6;
    counts.seven += c.corners.size() == 7;
  }
  return counts;
}

std::vector<float> visible_hidden_generators(const Power_diagram& p, const View& view,
                                             const View::Box& wanted)
{
  View_vertices out(view);
  for (std::size_t i = 0; i < p.size(); ++i) {
    const Weighted_generator& g = p.generators()[i];
    if (p.hidden(i) && overlap({g.x, g.y, g.x, g.y}, wanted))
      out.add(g.x, g.y);
  }
  return out.take();
}

std::vector<Diagram::Point> power_centroids_as_points(const Solved_power_cells& cells)
{
  std::vector<Diagram::Point> points;
  points.reserve(cells.centroids.size());
  for (const Power_cell::Corner& c : cells.centroids)
    points.emplace_back(float(c.x), float(c.y));
  return points;
}

void draw_power_edges(const Power_diagram& p, float width, float r, float g, float b)
{
  glColor3f(r, g, b);
  glLineWidth(width);
  glBegin(GL_LINES);
  for_each_power_side(p, within_domain(p.domain(), {0, 0, p.domain().width(), p.domain().height}),
                      [](const Power_side& s) {
                        glVertex2d(s.x0, s.y0);
                        glVertex2d(s.x1, s.y1);
                      });
  glEnd();
}
