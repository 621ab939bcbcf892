#include "diagram/power_diagram.h"

#include "diagram/density_along.h"
#include "diagram/power_cell_in_region.h"
#include "diagram/spatial_order.h"

#include <CGAL/Exact_predicates_inexact_constructions_kernel.h>
#include <CGAL/Regular_triangulation_2.h>
#include <CGAL/Regular_triangulation_face_base_2.h>
#include <CGAL/Regular_triangulation_vertex_base_2.h>
#include <CGAL/Triangulation_vertex_base_with_info_2.h>

#include <cmath>
#include <stdexcept>
#include <utility>

namespace {

// Double coordinates and weights, so that every float position and double
// weight given is held exactly, with exact predicates.
typedef CGAL::Exact_predicates_inexact_constructions_kernel K;
typedef CGAL::Regular_triangulation_vertex_base_2<K> Rvb;
typedef CGAL::Triangulation_vertex_base_with_info_2<std::size_t, K, Rvb> Vb;
typedef CGAL::Regular_triangulation_face_base_2<K> Fb;
typedef CGAL::Triangulation_data_structure_2<Vb, Fb> Tds;
typedef CGAL::Regular_triangulation_2<K, Tds> Regular;

bool finite(const Weighted_generator& g)
{
  return std::isfinite(g.x) && std::isfinite(g.y) && std::isfinite(g.weight);
}

}  // namespace

struct Power_diagram::Triangulation {
  Regular t;
  std::vector<Regular::Vertex_handle> vertex_of;  // null for a hidden generator
  std::vector<std::size_t> order;                 // of the copies, as they are inserted
};

Power_diagram::Power_diagram(const Domain& domain, std::shared_ptr<const Density> density)
  : the_domain(domain), regular(std::make_unique<Triangulation>())
{
  if (density)
    placed.emplace(std::move(density), domain);
  if (domain.region)
    region_total = region_mass(*domain.region, this->density());
}

Power_diagram::~Power_diagram() = default;
Power_diagram::Power_diagram(Power_diagram&&) noexcept = default;
Power_diagram& Power_diagram::operator=(Power_diagram&&) noexcept = default;

double Power_diagram::mass() const
{
  if (the_domain.region)
    return region_total;
  return placed ? placed->mass() : the_domain.area();
}

void Power_diagram::assign(std::vector<Weighted_generator> generators)
{
  for (const Weighted_generator& g : generators)
    if (!finite(g))
      throw std::invalid_argument("A generator's position and weight must be finite");
  all = std::move(generators);
  const std::vector<Offset> offsets = copies();
  std::vector<K::Point_2> points;
  points.reserve(all.size() * offsets.size());
  for (const Offset& o : offsets)
    for (const Weighted_generator& g : all)
      points.emplace_back(g.x + o.x, g.y + o.y);
  regular->order = spatial_order<K>(points);
  triangulate();
}

void Power_diagram::set_weights(const std::vector<double>& weights)
{
  if (weights.size() != all.size())
    throw std::invalid_argument("There must be one weight for each generator");
  for (double w : weights)
    if (!std::isfinite(w))
      throw std::invalid_argument("A generator's weight must be finite");
  for (std::size_t i = 0; i < all.size(); ++i)
    all[i].weight = weights[i];
  triangulate();
}

std::vector<double> Power_diagram::weights() const
{
  std::vector<double> w;
  w.reserve(all.size());
  for (const Weighted_generator& g : all)
    w.push_back(g.weight);
  return w;
}

// On the torus, the eight copies of the period around it: a cell, however
// its weight has grown, reaches no further than its neighbours' copies.
std::vector<Power_diagram::Offset> Power_diagram::copies() const
{
  if (the_domain.bounded())
    return {{0, 0}};
  std::vector<Offset> offsets{{0, 0}};
  for (int i = -1; i <= 1; ++i)
    for (int j = -1; j <= 1; ++j)
      if (i != 0 || j != 0)
        offsets.push_back({i * the_domain.width(), j * the_domain.height});
  return offsets;
}

// Built afresh, in the spatial order found once for the positions, each
// point located from the last: quicker than moving weights one by one,
// which every Newton step changes, and the weights alone change between
// one triangulation and the next, so the order holds for every one. The
// k-th copy of generator i has the number k n + i.
void Power_diagram::triangulate()
{
  const std::size_t n = all.size();
  const std::vector<Offset> offsets = copies();
  regular->t.clear();
  Regular::Face_handle hint;
  for (std::size_t c : regular->order) {
    const Weighted_generator& g = all[c % n];
    const Offset& o = offsets[c / n];
    const Regular::Vertex_handle v =
        regular->t.insert(Regular::Weighted_point(K::Point_2(g.x + o.x, g.y + o.y), g.weight), hint);
    if (v != Regular::Vertex_handle()) {
      v->info() = c;
      hint = v->face();
    }
  }
  // A generator the library found hidden, or dropped as a copy of another
  // with no more weight, has no vertex among the finite ones.
  regular->vertex_of.assign(n, Regular::Vertex_handle());
  visible.assign(n, 0);
  for (auto v = regular->t.finite_vertices_begin(); v != regular->t.finite_vertices_end(); ++v)
    if (v->info() < n) {
      regular->vertex_of[v->info()] = v;
      visible[v->info()] = 1;
    }
}

std::size_t Power_diagram::hidden_count() const
{
  std::size_t hidden = 0;
  for (char v : visible)
    hidden += !v;
  return hidden;
}

// The domain cut by the radical line between i and each of its neighbours
// in the regular triangulation, which alone bound its power cell. On the
// torus the cell is whole, cut from the three periods around it, and may
// reach beyond the period; a polygon domain's region cuts the result where
// it is measured.
Power_cell Power_diagram::cell(std::size_t i) const
{
  const Regular::Vertex_handle v = regular->vertex_of[i];
  if (v == Regular::Vertex_handle())
    return Power_cell();
  const double w = the_domain.width(), h = the_domain.height;
  Power_cell c;
  if (the_domain.bounded())
    c.corners = {{0, 0}, {w, 0}, {w, h}, {0, h}};
  else
    c.corners = {{-w, -h}, {2 * w, -h}, {2 * w, 2 * h}, {-w, 2 * h}};
  c.across.assign(4, Power_cell::no_neighbour);
  const Weighted_generator& g = all[i];
  const auto first = regular->t.incident_vertices(v);
  if (first == nullptr)
    return c;
  auto n = first;
  do {
    if (regular->t.is_infinite(n))
      continue;
    const K::Point_2& q = n->point().point();
    c = clip_to_lesser_power(c, g.x, g.y, g.weight, q.x(), q.y(), n->point().weight(),
                             n->info() % all.size());
  } while (!c.empty() && ++n != first);
  return c;
}

Moments_about Power_diagram::moments(std::size_t i, const Power_cell& cell) const
{
  if (cell.empty())
    return Moments_about();
  const Weighted_generator& g = all[i];
  if (the_domain.region)
    return moments_in_region(*the_domain.region, density(), cell, g.x, g.y);
  if (placed) {
    std::vector<K::Point_2> corners;
    corners.reserve(cell.corners.size());
    for (const Power_cell::Corner& c : cell.corners)
      corners.emplace_back(c.x, c.y);
    return placed->moments(corners, K::Point_2(g.x, g.y), K::Point_2(g.x, g.y));
  }
  const K::Point_2 p(g.x, g.y);
  const K::Point_2 c0(cell.corners[0].x, cell.corners[0].y);
  Moments_about m;
  for (std::size_t k = 2; k < cell.corners.size(); ++k)
    m += moments_about(p, c0, K::Point_2(cell.corners[k - 1].x, cell.corners[k - 1].y),
                       K::Point_2(cell.corners[k].x, cell.corners[k].y));
  return m;
}

double Power_diagram::side_mass(const Power_cell& cell, std::size_t k) const
{
  const Power_cell::Corner& a = cell.corners[k];
  const Power_cell::Corner& b = cell.corners[(k + 1) % cell.corners.size()];
  if (the_domain.region)
    return mass_along_in_region(*the_domain.region, density(), a, b);
  if (placed)
    return density_along(*placed, Pixel_point{a.x, a.y}, Pixel_point{b.x, b.y});
  return std::hypot(b.x - a.x, b.y - a.y);
}

std::string hidden_generators_text(std::size_t hidden)
{
  if (hidden == 0)
    return std::string();
  return std::to_string(hidden) + (hidden == 1 ? " hidden generator" : " hidden generators");
}
