#include "python/point_arrays.h"

#include "files/point_file.h"
#include "python/real_numbers.h"

#include <cmath>

namespace py = pybind11;

namespace {

std::string coordinates(double x, double y)
{
  return "(" + py::repr(py::float_(x)).cast<std::string>() + ", " +
         py::repr(py::float_(y)).cast<std::string>() + ")";
}

void check_point(double x, double y, std::size_t row, const Domain& domain)
{
  const std::string point = "point " + std::to_string(row) + " " + coordinates(x, y);
  if (!std::isfinite(x) || !std::isfinite(y))
    throw py::value_error(point + " is not finite");
  // judged as the float the diagram keeps, as the point files judge theirs
  if (!domain.contains(static_cast<float>(x), static_cast<float>(y)))
    throw py::value_error(point + " lies outside " + domain_description(domain));
}

py::array_t<double> rows_of(const std::vector<Diagram::Point>& points)
{
  py::array_t<double> array({points.size(), std::size_t(2)});
  auto rows = array.mutable_unchecked<2>();
  for (py::ssize_t i = 0; i < rows.shape(0); ++i) {
    rows(i, 0) = points[i].x();
    rows(i, 1) = points[i].y();
  }
  return array;
}

}  // namespace

std::vector<Diagram::Point> points_from_array(const py::object& given, const Domain& domain)
{
  const Real_array array = real_array(given, "points");
  if (array.ndim() != 2 || array.shape(1) != 2) {
    std::string shape;
    for (py::ssize_t k = 0; k < array.ndim(); ++k)
      shape += (k ? ", " : "") + std::to_string(array.shape(k));
    throw py::value_error("points must be an (n, 2) array, not one of shape (" + shape +
                          (array.ndim() == 1 ? ",)" : ")"));
  }
  const auto rows = array.unchecked<2>();
  std::vector<Diagram::Point> points;
  points.reserve(std::size_t(rows.shape(0)));
  for (py::ssize_t i = 0; i < rows.shape(0); ++i) {
    check_point(rows(i, 0), rows(i, 1), std::size_t(i), domain);
    points.emplace_back(float(rows(i, 0)), float(rows(i, 1)));
  }
  return points;
}

py::array_t<double> generators_array(const Diagram& d)
{
  py::array_t<double> array({d.number_of_vertices(), std::size_t(2)});
  double* out = array.mutable_data();
  for (auto v = d.finite_vertices_begin(); v != d.finite_vertices_end(); ++v) {
    *out++ = v->point().x();
    *out++ = v->point().y();
  }
  return array;
}

py::array_t<double> centroids_array(const Diagram& d)
{
  return rows_of(d.cell_centroids());
}

py::tuple cells_arrays(const Diagram& d)
{
  std::vector<Diagram::Point> corners;
  py::array_t<std::int64_t> starts(py::ssize_t(d.number_of_vertices() + 1));
  std::int64_t* start = starts.mutable_data();
  for (auto v = d.finite_vertices_begin(); v != d.finite_vertices_end(); ++v) {
    *start++ = std::int64_t(corners.size());
    const std::vector<Diagram::Point> cell = d.cell_polygon(v);
    corners.insert(corners.end(), cell.begin(), cell.end());
  }
  *start = std::int64_t(corners.size());
  return py::make_tuple(rows_of(corners), starts);
}

py::array_t<int> sides_array(const Diagram& d)
{
  py::array_t<int> sides(py::ssize_t(d.number_of_vertices()));
  int* out = sides.mutable_data();
  for (auto v = d.finite_vertices_begin(); v != d.finite_vertices_end(); ++v)
    *out++ = int(d.cell_polygon(v).size());
  return sides;
}
