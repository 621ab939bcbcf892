#ifndef PLENKO_PYTHON_RUN_ARGUMENTS_H
#define PLENKO_PYTHON_RUN_ARGUMENTS_H

#include "diagram/run_description.h"
#include "document/density_source.h"

#include <pybind11/pybind11.h>

#include <optional>
#include <string>

// The keyword arguments a script describes its run with, read into the run
// description that the window and the batch mode share. Unknown names and
// values out of range raise ValueError, so a script learns it before any
// work starts.

// A run's description, with its density read from the picture or the
// array that describes it.
struct Scripted_run {
  Run_description run;
  std::optional<Density_source> density;
};

// `domain` is a kind's name, "square", "periodic" or "rectangle"; or a
// polygon domain: the path of a GeoJSON or well-known text file (a str
// ending .geojson, .json or .wkt, or any os.PathLike), a GeoJSON dict, or
// any object with __geo_interface__, as shapely geometries and geopandas
// frames have. A bad outline raises ValueError naming the polygon, the
// ring and the place; a file that cannot be read, FileError.
// `density` is None, the path of a picture (a str or any os.PathLike), or
// a 2-D array of luminance in [0, 1] with its first row at the top, as a
// picture's pixels: 0 is black, the densest. A "rectangle" without a
// height is the one the density's picture fills.
Scripted_run run_with_domain(const pybind11::object& domain, std::optional<double> height,
                             const pybind11::object& density, std::optional<double> gamma);

// `method` and `stop` as the script spells them: "lloyd", "overrelaxed",
// "quasi-newton"; "gradient", "largest-displacement". Empty leaves the
// description's own.
void set_relaxation(Run_description& run, const std::string& method, const std::string& stop,
                    std::optional<double> omega, std::optional<unsigned int> memory);

std::string domain_name(const Domain& domain);

#endif
