/*
 * Checks the file formats against shapely and geopandas, in both directions. The first test writes
 * an outline, cells and points with our savers and runs a Python script that loads them and
 * asserts their areas and measures. The second has Python write country outlines, reads them with
 * read_outline and compares areas. Both talk to Python through files in a temporary folder and an
 * exit status, and are skipped where the packages do not import.
 */
#include "files/cell_file.h"
#include "files/outline_file.h"

#include "tests/files/temporary_folder.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

namespace {

// The status is 0 only if both imports work. PLENKO_PYTHON has to be a string literal, as it is
// joined to the rest of the command at compile time.
bool python_has_shapely_and_geopandas()
{
  return std::system(PLENKO_PYTHON " -c 'import shapely, geopandas' >/dev/null 2>&1") == 0;
}

// A 4 by 4 square with a unit hole and a half-unit triangle apart.
const Outline outline{{{{{0, 0}, {4, 0}, {4, 4}, {0, 4}}, {{{1, 1}, {1, 2}, {2, 2}, {2, 1}}}},
                       {{{10, 0}, {11, 0}, {10, 1}}, {}}}};

// What QGIS and geopandas users would run on the files: each must load,
// be valid, and hold the areas and measures written.
const char* const check = R"(
import json, sys, warnings, geopandas, shapely.geometry, shapely.wkt
warnings.filterwarnings('ignore', 'Geometry is in a geographic CRS')  # the numbers are plain ones here
folder = sys.argv[1]
domain = shapely.geometry.shape(json.load(open(folder + '/domain.geojson')))
assert domain.is_valid and domain.geom_type == 'MultiPolygon' and domain.area == 15.5, domain
assert shapely.wkt.loads(open(folder + '/domain.wkt').read()).equals(domain)
assert geopandas.read_file(folder + '/domain.geojson').area.sum() == 15.5
cells = geopandas.read_file(folder + '/cells.geojson')
assert len(cells) == 2 and cells.is_valid.all()
assert list(cells.geom_type) == ['Polygon', 'MultiPolygon'], list(cells.geom_type)
assert (cells.area == cells['area']).all(), (list(cells.area), list(cells['area']))
assert list(cells['sides']) == [4, 7] and list(cells['mass']) == [0.25, 0.125]
points = geopandas.read_file(folder + '/points.geojson')
assert list(points.geometry.x) == [0.5, 2.5] and list(points.geometry.y) == [0.5, 1.0 / 3]
)";

// The second cell is the whole outline, of area 16 - 1 + 0.5 = 15.5. The areas and masses here are
// exact in binary, which lets the script compare them for equality.
void fill_cell(std::size_t i, Exported_cell& cell)
{
  cell = i == 0 ? Exported_cell{{{{{0, 0}, {1, 0}, {1, 1}, {0, 1}}, {}}}, 1, 0.25, 4}
                : Exported_cell{outline.polygons, 15.5, 0.125, 7};
}

TEST(GisReaders, ShapelyAndGeopandasLoadOurFiles)
{
  if (!python_has_shapely_and_geopandas())
    GTEST_SKIP() << "python3 with shapely and geopandas is not installed";
  Temporary_folder folder;
  save_outline(outline, folder.file("domain.geojson"));
  save_outline(outline, folder.file("domain.wkt"));
  save_cells_geojson(2, fill_cell, folder.file("cells.geojson"));
  // Gives (0.5, 0.5) and (2.5, 1/3). A third has no finite expansion, so it comes back equal only
  // if enough digits were written.
  save_generators_geojson(2, [](std::size_t i) { return Outline_point{0.5 + 2.0 * double(i), i ? 1.0 / 3 : 0.5}; },
                          folder.file("points.geojson"));
  const std::string script = folder.write("check.py", check);
  // A failed assert makes Python exit with a nonzero status. The command goes through a shell, so
  // the folder's path must hold no spaces.
  EXPECT_EQ(std::system((PLENKO_PYTHON " " + script + " " + folder.path.string()).c_str()), 0);
}

// Outlines as maps hold them: islands by the dozen, lakes, and corners a
// hair apart where two borders were joined.
const char* const countries = R"(
import sys, geopandas
world = geopandas.read_file(geopandas.datasets.get_path('naturalearth_lowres'))
for name in ['United States of America', 'Canada', 'Russia', 'Somalia', 'Chile', 'Antarctica', 'Lesotho']:
    shape = world[world['name'] == name].geometry.iloc[0]
    file = sys.argv[1] + '/' + name.replace(' ', '_')
    open(file + '.geojson', 'w').write(geopandas.GeoSeries([shape]).to_json())
    open(file + '.wkt', 'w').write(shape.wkt)
    open(file + '.area', 'w').write(repr(shape.area))
)";

TEST(GisReaders, NaturalEarthCountriesLoad)
{
  if (!python_has_shapely_and_geopandas())
    GTEST_SKIP() << "python3 with shapely and geopandas is not installed";
  Temporary_folder folder;
  const std::string script = folder.write("countries.py", countries);
  ASSERT_EQ(std::system((PLENKO_PYTHON " " + script + " " + folder.path.string()).c_str()), 0);
  // These must match the names in the script, with underscores for the spaces.
  for (const char* name : {"United_States_of_America", "Canada", "Russia", "Somalia", "Chile", "Antarctica", "Lesotho"}) {
    SCOPED_TRACE(name);
    // Python's repr writes a float so that it reads back as the same double, so no accuracy is
    // lost here.
    const double area = std::stod(Temporary_folder::contents(folder.file(std::string(name) + ".area")));
    for (const char* extension : {".geojson", ".wkt"}) {
      const Outline outline = read_outline(folder.file(name + std::string(extension)));
      // The reader turns shells counter-clockwise and holes clockwise, so holes count as negative
      // and a plain sum subtracts them. The outline at the top would give 32 - 2 + 1 = 31, and
      // half of that is 15.5.
      double twice = 0;
      for (const Outline_polygon& polygon : outline.polygons) {
        twice += twice_signed_area(polygon.shell);
        for (const Outline_ring& hole : polygon.holes)
          twice += twice_signed_area(hole);
      }
      // Corners a float step of the extent apart merged, the rest as written.
      EXPECT_NEAR(twice / 2, area, 1e-7 * area) << extension;
    }
  }
}

}  // namespace
