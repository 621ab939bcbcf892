#include "diagram/edge_sweep.h"

#include <CGAL/Arr_curve_data_traits_2.h>
#include <CGAL/Arr_segment_traits_2.h>
#include <CGAL/Exact_predicates_exact_constructions_kernel.h>
#include <CGAL/Surface_sweep_2.h>
#include <CGAL/Surface_sweep_2/Default_visitor.h>

namespace {

// The sweep constructs the points where edges cross, so it needs exact
// constructions; every edge carries its place in the list.
typedef CGAL::Exact_predicates_exact_constructions_kernel Kernel;
typedef CGAL::Arr_curve_data_traits_2<CGAL::Arr_segment_traits_2<Kernel>, std::size_t> Traits;
typedef Traits::X_monotone_curve_2 Segment;
typedef Kernel::Point_2 Point;

// Notes the first meeting and stops the sweep there, as CGAL's own
// Do_interior_intersect_visitor does, but keeps which edges met.
class Meeting_visitor
    : public CGAL::Surface_sweep_2::Default_visitor<Meeting_visitor, Traits> {
  typedef CGAL::Surface_sweep_2::Default_visitor<Meeting_visitor, Traits> Base;

public:
  typedef Base::Event Event;
  typedef Base::Subcurve Subcurve;
  typedef Base::Status_line_iterator Status_line_iterator;
  using Base::update_event;

  // Two edges cross, or touch where neither ends.
  void update_event(Event*, Subcurve* a, Subcurve* b, bool)
  {
    found(a->last_curve().data(), b->last_curve().data());
  }
  // An edge ends inside the edge `a`.
  void update_event(Event* e, Subcurve* a)
  {
    if (!met)
      ending_inside = std::make_pair(a->last_curve().data(), e->point());
  }
  void found_overlap(Subcurve* a, Subcurve* b, Subcurve*)
  {
    found(a->last_curve().data(), b->last_curve().data());
  }
  bool after_handle_event(Event*, Status_line_iterator, bool)
  {
    if (met || ending_inside)
      this->surface_sweep()->stop_sweep();
    return true;
  }

  std::optional<std::pair<std::size_t, std::size_t>> met;
  std::optional<std::pair<std::size_t, Point>> ending_inside;

private:
  void found(std::size_t a, std::size_t b)
  {
    if (!met)
      met = std::make_pair(a, b);
  }
};

Point point(const Outline_point& p)
{
  return Point(p.x, p.y);
}

}  // namespace

std::optional<std::pair<std::size_t, std::size_t>> meeting_edges(const std::vector<Outline_edge>& edges)
{
  std::vector<Segment> segments;
  segments.reserve(edges.size());
  for (std::size_t i = 0; i < edges.size(); ++i)
    segments.emplace_back(Traits::Base_x_monotone_curve_2(point(edges[i].source), point(edges[i].target)), i);
  Traits traits;
  Meeting_visitor visitor;
  CGAL::Surface_sweep_2::Surface_sweep_2<Meeting_visitor> sweep(&traits, &visitor);
  sweep.sweep(segments.begin(), segments.end());
  if (visitor.met || !visitor.ending_inside)
    return visitor.met;
  // The edge that ends there: its end is one of the user's own doubles.
  const auto [inside, end] = *visitor.ending_inside;
  for (std::size_t i = 0; i < edges.size(); ++i)
    if (i != inside && (point(edges[i].source) == end || point(edges[i].target) == end))
      return std::make_pair(inside, i);
  return std::nullopt;
}
