/*
 * Carries points and cells between numpy and the diagram. Points coming in are converted by
 * diagram_point and checked row by row, and the first bad row ends the call with an exception, so
 * no partial set gets out. Going out, generators, centroids and whole cell polygons pass through
 * user_point, while the rings of cell pieces are copied as they come. The functions that walk the
 * finite vertices do so in the same order, so entry i of one result and entry i of another concern
 * the same generator while the diagram stays unchanged.
 */
#include "python/point_arrays.h"

#include "files/point_file.h"
#include "files/user_coordinates.h"
#include "python/real_numbers.h"

#include <cmath>

namespace py = pybind11;

namespace {

std::string coordinates(double x, double y)
{
  // Python's repr gives the shortest digits that read back as the same double, so the message
  // shows 1e-09 where std::to_string would show 0.000000.
  return "(" + py::repr(py::float_(x)).cast<std::string>() + ", " +
         py::repr(py::float_(y)).cast<std::string>() + ")";
}

// The generator at (x, y) in the domain's coordinates, judged as the float
// the diagram keeps, as the point files judge theirs.
Diagram::Point checked_point(double x, double y, std::size_t row, const Domain& domain)
{
  const std::string point = "point " + std::to_string(row) + " " + coordinates(x, y);
  // Tested before the conversion, so that NaN and infinities get a message of their own and do not
  // reach diagram_point.
  if (!std::isfinite(x) || !std::isfinite(y))
    throw py::value_error(point + " is not finite");
  const Outline_point p = diagram_point(domain, {x, y});
  // Rounding comes before the containment test and can decide it. On the unit square 1.00000001
  // becomes 1 and is accepted; on a torus 0.99999999 also becomes 1, which is the far side and
  // lies outside.
  const Diagram::Point kept(static_cast<float>(p.x), static_cast<float>(p.y));
  if (!domain.contains(kept.x(), kept.y()))
    throw py::value_error(point + " lies outside " + domain_description(domain));
  return kept;
}

py::array_t<double> rows_of(const std::vector<Diagram::Point>& points, const Domain& domain)
{
  // The cast gives both extents one type, which the braced shape needs. No points give an array of
  // shape (0, 2).
  py::array_t<double> array({points.size(), std::size_t(2)});
  auto rows = array.mutable_unchecked<2>();
  for (py::ssize_t i = 0; i < rows.shape(0); ++i) {
    const Outline_point p = user_point(domain, points[i].x(), points[i].y());
    rows(i, 0) = p.x;
    rows(i, 1) = p.y;
  }
  return array;
}

py::array_t<double> ring_rows(const Outline_ring& ring)
{
  py::array_t<double> array({ring.size(), std::size_t(2)});
  auto rows = array.mutable_unchecked<2>();
  for (py::ssize_t i = 0; i < rows.shape(0); ++i) {
    rows(i, 0) = ring[std::size_t(i)].x;
    rows(i, 1) = ring[std::size_t(i)].y;
  }
  return array;
}

// [x, y] positions of a ring closed as GeoJSON closes it.
py::list geojson_ring(const Outline_ring& ring)
{
  py::list positions;
  // Runs one past the end and wraps round to repeat the first point: three corners give the
  // indices 0, 1, 2, 0. The ring must not be empty, since its size is the divisor.
  for (std::size_t i = 0; i <= ring.size(); ++i) {
    const Outline_point& p = ring[i % ring.size()];
    positions.append(py::make_tuple(p.x, p.y));
  }
  return positions;
}

py::list geojson_polygon(const Outline_polygon& piece)
{
  py::list rings;
  // The shell has to come first, as GeoJSON tells it from the holes by position alone.
  rings.append(geojson_ring(piece.shell));
  for (const Outline_ring& hole : piece.holes)
    rings.append(geojson_ring(hole));
  return rings;
}

py::dict geojson_geometry(const std::vector<Outline_polygon>& pieces)
{
  py::dict geometry;
  // A Polygon's coordinates are nested one level less than a MultiPolygon's. No pieces at all also
  // take the second path and give a MultiPolygon with an empty list.
  if (pieces.size() == 1) {
    geometry["type"] = "Polygon";
    geometry["coordinates"] = geojson_polygon(pieces.front());
    return geometry;
  }
  py::list polygons;
  for (const Outline_polygon& piece : pieces)
    polygons.append(geojson_polygon(piece));
  geometry["type"] = "MultiPolygon";
  geometry["coordinates"] = polygons;
  return geometry;
}

}  // namespace

std::vector<Diagram::Point> points_from_array(const py::object& given, const Domain& domain)
{
  const Real_array array = real_array(given, "points");
  // The number of dimensions is tested first, so that shape(1) is not asked of a 1-D array.
  if (array.ndim() != 2 || array.shape(1) != 2) {
    std::string shape;
    for (py::ssize_t k = 0; k < array.ndim(); ++k)
      shape += (k ? ", " : "") + std::to_string(array.shape(k));
    // The shape is spelled as Python spells a tuple, with the trailing comma for one dimension:
    // (5,) but (2, 3, 4).
    throw py::value_error("points must be an (n, 2) array, not one of shape (" + shape +
                          (array.ndim() == 1 ? ",)" : ")"));
  }
  const auto rows = array.unchecked<2>();
  std::vector<Diagram::Point> points;
  points.reserve(std::size_t(rows.shape(0)));
  for (py::ssize_t i = 0; i < rows.shape(0); ++i) {
    points.push_back(checked_point(rows(i, 0), rows(i, 1), std::size_t(i), domain));
  }
  return points;
}

py::array_t<double> generators_array(const Diagram& d)
{
  py::array_t<double> array({d.number_of_vertices(), std::size_t(2)});
  // The pointer is not checked against the array's end: the loop must visit exactly
  // number_of_vertices() vertices and write two values for each.
  double* out = array.mutable_data();
  for (auto v = d.finite_vertices_begin(); v != d.finite_vertices_end(); ++v) {
    const Outline_point p = user_point(d.domain(), v->point().x(), v->point().y());
    *out++ = p.x;
    *out++ = p.y;
  }
  return array;
}

py::array_t<double> centroids_array(const Diagram& d)
{
  return rows_of(d.cell_centroids(), d.domain());
}

py::tuple cells_arrays(const Diagram& d)
{
  std::vector<Diagram::Point> corners;
  // One entry more than there are cells, so that cell i's corners run from starts[i] up to but not
  // including starts[i + 1]. Cells of 4 and 5 corners give 0, 4, 9.
  py::array_t<std::int64_t> starts(py::ssize_t(d.number_of_vertices() + 1));
  std::int64_t* start = starts.mutable_data();
  for (auto v = d.finite_vertices_begin(); v != d.finite_vertices_end(); ++v) {
    *start++ = std::int64_t(corners.size());
    const std::vector<Diagram::Point> cell = d.cell_polygon(v);
    corners.insert(corners.end(), cell.begin(), cell.end());
  }
  *start = std::int64_t(corners.size());
  return py::make_tuple(rows_of(corners, d.domain()), starts);
}

py::list cell_pieces_lists(const Diagram& d)
{
  py::list cells;
  for (auto v = d.finite_vertices_begin(); v != d.finite_vertices_end(); ++v) {
    // Made anew for each cell: append stores a reference, so one shared list would show the same
    // pieces under every cell.
    py::list pieces;
    for (const Outline_polygon& piece : d.cell_pieces(v).pieces) {
      py::list rings;
      rings.append(ring_rows(piece.shell));
      for (const Outline_ring& hole : piece.holes)
        rings.append(ring_rows(hole));
      pieces.append(rings);
    }
    cells.append(pieces);
  }
  return cells;
}

py::dict cells_geojson(const Diagram& d)
{
  py::list features;
  for (auto v = d.finite_vertices_begin(); v != d.finite_vertices_end(); ++v) {
    // Cut once per cell, so the properties and the geometry describe the same pieces.
    const Cell_pieces cell = d.cell_pieces(v);
    py::dict properties, feature;
    properties["area"] = cell.area;
    properties["mass"] = cell.mass;
    properties["sides"] = cell.sides;
    feature["type"] = "Feature";
    feature["properties"] = properties;
    feature["geometry"] = geojson_geometry(cell.pieces);
    features.append(feature);
  }
  py::dict collection;
  collection["type"] = "FeatureCollection";
  collection["features"] = features;
  return collection;
}

py::array_t<int> sides_array(const Diagram& d)
{
  py::array_t<int> sides(py::ssize_t(d.number_of_vertices()));
  int* out = sides.mutable_data();
  const bool cut = d.domain().kind == Domain::polygon;
  for (auto v = d.finite_vertices_begin(); v != d.finite_vertices_end(); ++v)
    *out++ = int(cut ? d.cell_pieces(v).sides : d.cell_polygon(v).size());
  return sides;
}
