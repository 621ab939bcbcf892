/*
 * Measures the spectrum and pair distances of a diagram's generators and packs the figures for
 * Python. Every call goes through measured(), which takes the points and the domain out of the
 * diagram while the interpreter lock is held, then runs the measure with the lock released. The
 * measure returns plain C++ values, and numpy arrays and dicts are built from them only once the
 * lock is held again.
 */
#include "python/periodogram_calls.h"

#include "diagram/pair_correlation.h"
#include "diagram/sample_points.h"

#include <pybind11/numpy.h>

#include <vector>

namespace py = pybind11;

namespace {

template <class Value>
py::array_t<Value> column(const std::vector<Value>& values)
{
  py::array_t<Value> a(py::ssize_t(values.size()));
  std::copy(values.begin(), values.end(), a.mutable_data());
  return a;
}

// A frequency reach of -reach..reach at steps of 1 / scale.
py::array_t<double> frequencies(int reach, double scale)
{
  std::vector<double> f;
  // Counting in integers gives exactly 2 * reach + 1 values with zero in the middle: reach 2 at
  // scale 4 gives -0.5, -0.25, 0, 0.25, 0.5.
  for (int k = -reach; k <= reach; ++k)
    f.push_back(k / scale);
  return column(f);
}

template <class Measure>
auto measured(const Diagram& d, Measure measure)
{
  // Both are read before the lock goes; after that the measure is handed these two locals and not
  // the diagram.
  const std::vector<Sample_point> points = sample_points(d);
  const Domain domain = d.domain();
  // The measures' std::invalid_argument reaches Python as ValueError.
  py::gil_scoped_release let_go;
  return measure(points, domain);
}

Pair_measures pairs_of(const Diagram& d, const Pair_settings& settings)
{
  return measured(d, [&](const std::vector<Sample_point>& points, const Domain& domain) {
    return pair_measures(points, domain, settings);
  });
}

}  // namespace

py::dict spectrum_of(const Diagram& d, double reach, double ring_width)
{
  const Spectrum s = measured(d, [&](const std::vector<Sample_point>& points, const Domain& domain) {
    return spectrum(points, domain, {reach, ring_width});
  });
  const Periodogram& p = s.periodogram;
  // An empty power gives a 0 by 0 array without asking for rows() or columns(). Otherwise power
  // must hold rows times columns values, row after row, as the copy below fills the array in that
  // order.
  py::array_t<double> picture({py::ssize_t(p.power.empty() ? 0 : p.rows()),
                               py::ssize_t(p.power.empty() ? 0 : p.columns())});
  std::copy(p.power.begin(), p.power.end(), picture.mutable_data());
  py::dict result;
  result["frequency"] = column(s.radial.frequency);
  result["power"] = column(s.radial.power);
  result["anisotropy"] = column(s.radial.anisotropy);
  result["vectors"] = column(s.radial.vectors);
  result["periodogram"] = picture;
  result["kx"] = p.power.empty() ? column(std::vector<double>()) : frequencies(p.kx_reach, 1);
  // Waves that fit a period of this height lie 1 / height apart, so at height 2 and ky_reach 2 the
  // rows stand at -1, -0.5, 0, 0.5, 1, while kx goes in whole steps.
  result["ky"] = p.power.empty() ? column(std::vector<double>()) : frequencies(p.ky_reach, p.height);
  result["principal_frequency"] = s.principal_frequency;
  result["reach"] = s.reach;
  result["ring_width"] = s.radial.ring_width;
  result["peak"] = s.peak;
  result["peak_frequency"] = s.peak_frequency;
  result["low_frequency_power"] = s.low_frequency_power;
  return result;
}

py::dict rdf_of(const Diagram& d, double reach, std::size_t bins)
{
  const Pair_measures m = pairs_of(d, {reach, bins});
  py::dict result;
  result["radius"] = column(m.rdf.radius);
  result["g"] = column(m.rdf.g);
  result["spacing"] = m.rdf.spacing;
  return result;
}

double min_distance_of(const Diagram& d)
{
  return pairs_of(d, {}).normalised_minimum_distance;
}
