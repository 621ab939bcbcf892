#ifndef PLENKO_SPATIAL_ORDER_H
#define PLENKO_SPATIAL_ORDER_H

#include <CGAL/property_map.h>
#include <CGAL/spatial_sort.h>
#include <CGAL/Spatial_sort_traits_adapter_2.h>

#include <cstddef>
#include <numeric>
#include <vector>

// The indices of `points` in the library's spatial order, in which each
// point lies near the one before: walks that locate the points one after
// another, each from the last, stay short. The points keep their places.
template <class Gt, class Point>
std::vector<std::size_t> spatial_order(const std::vector<Point>& points)
{
  typedef CGAL::Spatial_sort_traits_adapter_2<
      Gt, typename CGAL::Pointer_property_map<Point>::const_type>
      By_index;
  if (points.empty())
    return {};  // the property map would take the address of a first point
  std::vector<std::size_t> order(points.size());
  std::iota(order.begin(), order.end(), 0);
  CGAL::spatial_sort(order.begin(), order.end(), By_index(CGAL::make_property_map(points)));
  return order;
}

#endif
