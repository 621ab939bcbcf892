#include "files/point_file.h"
#include "tests/batch/text_lines.h"
#include "tests/files/temporary_folder.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <sys/wait.h>

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <set>
#include <sstream>

// The batch mode in a polygon domain read from a file: a run by every
// method, its results in the outline's own coordinates, and bad domains
// refused by file, ring and place before anything is written.

namespace {

typedef Diagram::Point Point;

struct Outcome {
  int status;
  std::string err;
};

Outcome plenko(const Temporary_folder& folder, const std::string& arguments)
{
  const std::string err = folder.file("stderr");
  const std::string command = "cd '" + folder.path.string() + "' && env -u DISPLAY -u WAYLAND_DISPLAY " +
                              PLENKO_EXECUTABLE + " " + arguments + " >/dev/null 2>" + err;
  const int status = std::system(command.c_str());
  return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, Temporary_folder::contents(err)};
}

// A field 40 m by 20 m round a pond 20 m by 10 m, in GeoJSON.
const char* const field_with_a_pond =
    R"({"type":"Feature","properties":{},"geometry":{"type":"Polygon","coordinates":)"
    R"([[[100,200],[140,200],[140,220],[100,220],[100,200]],)"
    R"([[110,205],[110,215],[130,215],[130,205],[110,205]]]}})";
const double field_area = 40 * 20 - 20 * 10;

nlohmann::json json_in(const Temporary_folder& folder, const std::string& name)
{
  return nlohmann::json::parse(Temporary_folder::contents(folder.file(name)));
}

std::vector<double> energies_logged(const Temporary_folder& folder)
{
  std::vector<double> energies;
  std::istringstream log(Temporary_folder::contents(folder.file("log.csv")));
  std::string line;
  std::getline(log, line);  // the header
  while (std::getline(log, line)) {
    std::istringstream fields(line);
    std::string step, n, energy;
    std::getline(fields, step, ',');
    std::getline(fields, n, ',');
    std::getline(fields, energy, ',');
    energies.push_back(std::stod(energy));
  }
  return energies;
}

}  // namespace

// Random generators drawn inside the field and relaxed by each method stay
// inside it; the cells add up to the field, in the file's metres; the
// point file loads back into the same field.
TEST(PolygonBatch, RelaxesInTheDomainAndWritesInItsCoordinates)
{
  Temporary_folder folder;
  folder.write("field.geojson", field_with_a_pond);
  for (const char* method : {"lloyd", "overrelaxed --omega 1.5", "quasi-newton", "capacity"}) {
    SCOPED_TRACE(method);
    const Outcome run = plenko(folder, std::string("--batch --domain field.geojson --random 400 --seed 5 "
                                                   "--steps 30 --log log.csv --save g.csv "
                                                   "--cells cells.geojson --svg p.svg --method ") +
                                           method);
    ASSERT_EQ(run.status, 0) << run.err;
    Domain domain;
    const std::vector<Point> points = read_points(folder.file("g.csv"), domain);
    ASSERT_EQ(domain.kind, Domain::polygon);
    EXPECT_DOUBLE_EQ(domain.region->user_area(), field_area);
    EXPECT_EQ(points.size(), 400u);

    const nlohmann::json cells = json_in(folder, "cells.geojson");
    ASSERT_EQ(cells["features"].size(), 400u);
    double area = 0;
    for (const nlohmann::json& cell : cells["features"]) {
      area += cell["properties"]["area"].get<double>();
      EXPECT_EQ(cell["properties"]["area"], cell["properties"]["mass"]);
      const nlohmann::json& corner = cell["geometry"]["coordinates"][0][0];
      const double x = cell["geometry"]["type"] == "Polygon" ? corner[0].get<double>() : corner[0][0].get<double>();
      EXPECT_TRUE(100 <= x && x <= 140) << x;
    }
    EXPECT_NEAR(area, field_area, 1e-9 * field_area);

    const std::vector<double> energies = energies_logged(folder);
    ASSERT_EQ(energies.size(), 31u);
    EXPECT_LT(energies.back(), energies.front());
    if (std::string(method) == "quasi-newton")
      for (std::size_t i = 1; i < energies.size(); ++i)
        EXPECT_LE(energies[i], energies[i - 1]) << "step " << i;
    EXPECT_NEAR(energies.back(), 5 / (18 * std::sqrt(3.0)), 0.01);  // nearly hexagons
    EXPECT_NE(Temporary_folder::contents(folder.file("p.svg")).find("<path class=\"outside\""),
              std::string::npos);
  }

  const Outcome again = plenko(folder, "--batch --load g.csv --save h.geojson");
  ASSERT_EQ(again.status, 0) << again.err;
  const nlohmann::json points = json_in(folder, "h.geojson");
  ASSERT_EQ(points["features"].size(), 400u);
  for (const nlohmann::json& point : points["features"]) {
    const double x = point["geometry"]["coordinates"][0], y = point["geometry"]["coordinates"][1];
    EXPECT_TRUE(100 <= x && x <= 140 && 200 <= y && y <= 220 && !(110 < x && x < 130 && 205 < y && y < 215))
        << x << " " << y;
  }
}

// A grid keeps its points in the domain; a well-known text file is a
// domain as GeoJSON is.
TEST(PolygonBatch, AGridKeepsThePointsInsideAWellKnownTextDomain)
{
  Temporary_folder folder;
  folder.write("l.wkt", "POLYGON ((0 0, 2 0, 2 1, 1 1, 1 2, 0 2, 0 0))\n");
  const Outcome run = plenko(folder, "--batch --domain l.wkt --grid 400 --save g.csv");
  ASSERT_EQ(run.status, 0) << run.err;
  const std::vector<Point> points = read_points(folder.file("g.csv"));
  EXPECT_EQ(points.size(), 300u);  // three quarters of the 20 x 20 grid over the box
}

// A bad domain ends the run with status 1, naming the file and the place,
// and nothing is written; a --cells that is no GeoJSON is refused first.
TEST(PolygonBatch, BadDomainsAreRefusedByFileAndPlaceBeforeAnyResult)
{
  const struct {
    const char* file;
    const char* contents;
    const char* error;
  } cases[] = {
      {"bow.wkt", "POLYGON ((0 0, 2 2, 2 0, 0 2, 0 0))", "plenko: bow.wkt: polygon 1, shell crosses itself"},
      {"hole.geojson",
       R"({"type":"Polygon","coordinates":[[[0,0],[4,0],[4,4],[0,4],[0,0]],[[5,5],[6,5],[6,6],[5,5]]]})",
       "plenko: hole.geojson: polygon 1, hole 1"},
      {"empty.json", R"({"type":"FeatureCollection","features":[]})", "plenko: empty.json: "},
      {"text.wkt", "POLYGON ((0 0, 1 x))", "plenko: text.wkt:"},
  };
  for (const auto& c : cases) {
    Temporary_folder folder;
    folder.write(c.file, c.contents);
    const Outcome run = plenko(folder, std::string("--batch --domain ") + c.file +
                                           " --random 50 --steps 1 --save g.csv --cells c.geojson");
    EXPECT_EQ(run.status, 1) << c.file;
    EXPECT_EQ(run.err.substr(0, std::strlen(c.error)), c.error) << run.err;
    EXPECT_FALSE(std::filesystem::exists(folder.file("g.csv"))) << c.file;
    EXPECT_FALSE(std::filesystem::exists(folder.file("c.geojson"))) << c.file;
  }

  Temporary_folder folder;
  folder.write("square.wkt", "POLYGON ((0 0, 1 0, 1 1, 0 1, 0 0))");
  Outcome run = plenko(folder, "--batch --domain square.wkt --cells c.csv");
  EXPECT_EQ(run.status, 1);
  EXPECT_EQ(run.err, "plenko: c.csv: the cells are saved as GeoJSON, in a file named .geojson or .json\n");
  run = plenko(folder, "--batch --domain square.wkt --height 0.5");
  EXPECT_EQ(run.status, 2);
  EXPECT_EQ(lines(run.err).at(0), "plenko: --height: is the height of --domain periodic or rectangle");
  run = plenko(folder, "--batch --domain torus");
  EXPECT_EQ(run.status, 2);
  EXPECT_EQ(lines(run.err).at(0), "plenko: --domain: \"torus\" is not one of square, periodic, rectangle or a .geojson .json "
                                 ".wkt file");
  run = plenko(folder, "--batch --domain missing.wkt");
  EXPECT_EQ(run.status, 1);
  EXPECT_EQ(run.err.substr(0, 20), "plenko: missing.wkt:");
}
