/*
 * Saves generators and cells as GeoJSON in a temporary folder, parses the files with
 * nlohmann::json and compares them with the input. Numbers are compared for equality, so the
 * writers must print enough digits for these doubles to read back unchanged. fill_cell serves both
 * as the writer's callback and as the source of the expected values. The last test makes a save
 * fail part way and looks at what is left in the folder.
 */
#include "files/cell_file.h"

#include "tests/files/temporary_folder.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <cmath>
#include <filesystem>
#include <stdexcept>

using nlohmann::json;

namespace {

json written(const std::string& path)
{
  return json::parse(Temporary_folder::contents(path));
}

// Twice the signed area of a written ring, which repeats its first position last.
double twice_area(const json& ring)
{
  // Shoelace sum: a counter-clockwise ring comes out positive, a clockwise one negative. The
  // closed unit square gives 0 + 1 + 1 + 0 = 2.
  double sum = 0;
  for (std::size_t i = 0; i + 1 < ring.size(); ++i)
    sum += ring[i][0].get<double>() * ring[i + 1][1].get<double>() -
           ring[i + 1][0].get<double>() * ring[i][1].get<double>();
  return sum;
}

const Outline_point generators[] = {{0.1, 2.0 / 3}, {-123456.789, 1e-300}, {1e15, -0.0}};

TEST(CellFile, GeneratorsAreExactGeoJsonPoints)
{
  Temporary_folder folder;
  const std::string path = folder.file("points.geojson");
  Work_progress progress;
  save_generators_geojson(3, [](std::size_t i) { return generators[i]; }, path, &progress);
  EXPECT_EQ(progress.fraction(), 1);
  const json file = written(path);
  EXPECT_EQ(file["type"], "FeatureCollection");
  ASSERT_EQ(file["features"].size(), 3u);
  for (std::size_t i = 0; i < 3; ++i) {
    const json& feature = file["features"][i];
    EXPECT_EQ(feature["type"], "Feature");
    EXPECT_TRUE(feature["properties"].is_object());
    EXPECT_EQ(feature["geometry"]["type"], "Point");
    EXPECT_EQ(feature["geometry"]["coordinates"][0].get<double>(), generators[i].x);
    EXPECT_EQ(feature["geometry"]["coordinates"][1].get<double>(), generators[i].y);
  }
}

// A square cell; a cell cut in two, one piece holed, its rings given
// turning the wrong way; and a cell with no piece at all.
void fill_cell(std::size_t i, Exported_cell& cell)
{
  cell.pieces.clear();
  if (i == 0)
    cell.pieces.push_back({{{0, 0}, {1, 0}, {1, 1}, {0, 1}}, {}});
  if (i == 1) {
    // The shell runs clockwise and the hole counter-clockwise, so the writer has to reverse both.
    // The first corner stays first: the shell comes out as (2,0), (5,0), (5,3), (2,3) and (2,0)
    // again.
    cell.pieces.push_back({{{2, 0}, {2, 3}, {5, 3}, {5, 0}}, {{{3, 1}, {4, 1}, {4, 2}, {3, 2}}}});
    cell.pieces.push_back({{{7, 0}, {8, 0}, {7, 1}}, {}});
  }
  cell.area = 1.0 / 3 + double(i);
  cell.mass = 0.1 * double(i);
  cell.sides = 4 + i;
}

TEST(CellFile, CellsArePolygonsOrMultiPolygonsWithTheirMeasures)
{
  Temporary_folder folder;
  const std::string path = folder.file("cells.geojson");
  save_cells_geojson(3, fill_cell, path);
  const json features = written(path)["features"];
  ASSERT_EQ(features.size(), 3u);
  EXPECT_EQ(features[0]["geometry"]["type"], "Polygon");
  EXPECT_EQ(features[1]["geometry"]["type"], "MultiPolygon");
  // A cell without pieces still gets its feature, with a null geometry, so features keep in step
  // with cell numbers.
  EXPECT_TRUE(features[2]["geometry"].is_null());
  for (std::size_t i = 0; i < 3; ++i) {
    Exported_cell cell;
    fill_cell(i, cell);
    EXPECT_EQ(features[i]["properties"]["area"].get<double>(), cell.area);
    EXPECT_EQ(features[i]["properties"]["mass"].get<double>(), cell.mass);
    EXPECT_EQ(features[i]["properties"]["sides"].get<std::size_t>(), cell.sides);
  }
  const json holed = features[1]["geometry"]["coordinates"][0];
  EXPECT_EQ(holed[0], json::parse("[[2,0],[5,0],[5,3],[2,3],[2,0]]"));
  EXPECT_EQ(holed[1], json::parse("[[3,1],[3,2],[4,2],[4,1],[3,1]]"));
  for (const json& piece : features[1]["geometry"]["coordinates"]) {
    EXPECT_GT(twice_area(piece[0]), 0);
    for (std::size_t h = 1; h < piece.size(); ++h)
      EXPECT_LT(twice_area(piece[h]), 0);
  }
}

TEST(CellFile, AFailedSaveLeavesTheOldFile)
{
  Temporary_folder folder;
  const std::string path = folder.write("cells.geojson", "old");
  // The returned callback captures by copy, as it outlives both arguments. A NaN value becomes the
  // area of cell number bad; with another value that cell throws.
  const auto failing_at = [](std::size_t bad, double value) {
    return [=](std::size_t i, Exported_cell& cell) {
      fill_cell(0, cell);
      if (i == bad && std::isnan(value))
        cell.area = value;
      else if (i == bad)
        throw std::runtime_error("no cell");
    };
  };
  // An exception from the callback comes out of the save, here after 70000 good cells; NaN, which
  // JSON cannot write, gives a File_error.
  EXPECT_THROW(save_cells_geojson(100000, failing_at(70000, 0), path), std::runtime_error);
  EXPECT_THROW(save_cells_geojson(10, failing_at(5, std::nan("")), path), File_error);
  EXPECT_EQ(Temporary_folder::contents(path), "old");
  // One entry in the folder means that the failed saves left no partial file beside the old one.
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder.path), {}), 1);
}

}  // namespace
