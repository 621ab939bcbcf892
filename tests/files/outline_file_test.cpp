/*
 * Reads and writes outlines as GeoJSON and well-known text, the format being chosen by the file's
 * extension. Tables pair each good text with the outline it must give and each bad one with the
 * complaint it must raise, down to the line and column or the JSON path. Further tests cover
 * inputs that must be refused early, and outlines that must survive saving and loading unchanged.
 * Since read_outline also checks and turns the rings, the expected outlines are written in that
 * checked form.
 */
#include "files/outline_file.h"

#include "diagram/outline_checks.h"

#include "tests/files/temporary_folder.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <ostream>

// Outlines shown corner by corner when they differ.
void PrintTo(const Outline& outline, std::ostream* out)
{
  // GoogleTest finds PrintTo through the namespace of its argument, so the function has to stay
  // outside the unnamed namespace below. Without it a failed comparison would not list the
  // corners.
  const auto print = [out](const char* what, const Outline_ring& ring) {
    *out << "\n " << what << ":";
    for (const Outline_point& p : ring)
      *out << " (" << p.x << ", " << p.y << ")";
  };
  for (const Outline_polygon& polygon : outline.polygons) {
    print("shell", polygon.shell);
    for (const Outline_ring& hole : polygon.holes)
      print(" hole", hole);
  }
}

namespace {

// The square [0,4]^2 with the hole [1,2]^2, and the square [10,11]^2, as
// the checks turn them: shells counter-clockwise, holes clockwise, each
// corner once.
const Outline_polygon holed{{{0, 0}, {4, 0}, {4, 4}, {0, 4}}, {{{1, 1}, {1, 2}, {2, 2}, {2, 1}}}};
const Outline_polygon island{{{10, 0}, {11, 0}, {11, 1}, {10, 1}}, {}};

// A text under the name shown when it fails, with the outline it must read as once its rings are
// turned.
struct Domain_text {
  const char* name;
  std::string text;
  Outline outline;
};

// The shell and hole turning either way, closed as RFC 7946 asks or not.
const std::string holed_json =
    R"({"type": "Polygon", "coordinates": [[[0, 0], [0, 4], [4, 4], [4, 0], [0, 0]],
                                           [[1, 1], [1, 2], [2, 2], [2, 1]]]})";

// Built from holed, island and holed_json, which must stay above it: globals of one file are
// initialised in the order they are defined. The cases also fix what is passed over without
// complaint: altitudes, even where only some points have them, a null geometry, and the empty
// polygon that ends the multipolygon. A reversed ring keeps its first corner, so (0,0), (0,4),
// (4,4), (4,0) becomes (0,0), (4,0), (4,4), (0,4).
const Domain_text geojson_texts[] = {
    {"a polygon", holed_json, Outline{{holed}}},
    {"a feature", R"({"type": "Feature", "properties": {"name": "x"}, "geometry":)" +
                      holed_json + "}",
     Outline{{holed}}},
    {"a multipolygon with altitudes",
     R"({"type": "MultiPolygon", "coordinates": [
          [[[0, 0, 7], [4, 0, 7], [4, 4, 7], [0, 4, 7], [0, 0, 7]], [[1, 1], [2, 1], [2, 2], [1, 2], [1, 1]]],
          [[[10, 0], [10, 1], [11, 1], [11, 0], [10, 0]]], []]})",
     Outline{{holed, island}}},
    {"a feature collection", R"({"type": "FeatureCollection", "features": [
          {"type": "Feature", "properties": null, "geometry": null},
          {"type": "Feature", "properties": {}, "geometry":)" + holed_json + R"(},
          {"type": "Feature", "properties": {}, "geometry": {"type": "MultiPolygon", "coordinates":
            [[[[10, 0], [11, 0], [11, 1], [10, 1], [10, 0]]]]}}]})",
     Outline{{holed, island}}},
    {"a geometry collection", R"({"type": "GeometryCollection", "geometries": [)" +
                                  holed_json + R"(,
          {"type": "Polygon", "coordinates": [[[10, 0], [11, 0], [11, 1], [10, 1], [10, 0]]]}]})",
     Outline{{holed, island}}},
};

// Here the SRID prefix, EMPTY members and the Z and M numbers are passed over. Z or ZM may stand
// apart from the name or joined to it, letters may be small, and the last text leaves its ring
// open. Three numbers a point are accepted without a Z as long as every point has three.
const Domain_text wkt_texts[] = {
    {"as shapely prints it",
     "POLYGON ((0 0, 0 4, 4 4, 4 0, 0 0), (1 1, 1 2, 2 2, 2 1, 1 1))", Outline{{holed}}},
    {"as PostGIS prints it",
     "SRID=4326;MULTIPOLYGON(((0 0,4 0,4 4,0 4,0 0),(1 1,2 1,2 2,1 2,1 1)),((10 0,11 0,11 1,10 1,10 0)))",
     Outline{{holed, island}}},
    {"with Z, on lines of its own, in small letters",
     "multipolygon z (\n  ((0 0 1, 4 0 1, 4 4 1, 0 4 1, 0 0 1),\n   (1 1 1, 1 2 1, 2 2 1, 2 1 1, 1 1 1)),\n"
     "  EMPTY,\n  ((10 0 2, 11 0 2, 11 1 2, 10 1 2, 10 0 2)))\n",
     Outline{{holed, island}}},
    {"with ZM in the name",
     "POLYGONZM((10 0 1 2,11 0 1 2,11 1 1 2,10 1 1 2,10 0 1 2))", Outline{{island}}},
    {"with undeclared altitudes", "POLYGON((10 0 5,11 0 5,11 1 5,10 1 5))", Outline{{island}}},
};

TEST(OutlineFile, ReadsGeoJsonAsRfc7946HasIt)
{
  Temporary_folder folder;
  for (const Domain_text& given : geojson_texts) {
    SCOPED_TRACE(given.name);
    EXPECT_EQ(read_outline(folder.write("domain.geojson", given.text)), given.outline);
  }
  // An extension in capitals counts as well.
  EXPECT_EQ(read_outline(folder.write("domain.JSON", holed_json)), Outline{{holed}});
}

TEST(OutlineFile, ReadsWktAsShapelyAndPostgisPrintIt)
{
  Temporary_folder folder;
  for (const Domain_text& given : wkt_texts) {
    SCOPED_TRACE(given.name);
    EXPECT_EQ(read_outline(folder.write("domain.wkt", given.text)), given.outline);
  }
}

// The complaint is a part of the message to look for, beginning with the bare file name, since the
// folder differs from run to run. The contents are a std::string so that one of them can hold a
// NUL byte.
struct Bad_file {
  const char* name;
  std::string contents;
  const char* complaint;
};

// The hole around (9, 9) lies outside the triangle at (5, 5). The complaint counts polygons from 1
// through the whole file but gives the JSON path with indices from 0, so polygon 2 is found at
// features[1].
const std::string two_polygons_second_bad =
    R"({"type": "FeatureCollection", "features": [
      {"type": "Feature", "properties": {}, "geometry": {"type": "Polygon", "coordinates": [[[0, 0], [1, 0], [0, 1]]]}},
      {"type": "Feature", "properties": {}, "geometry": {"type": "Polygon", "coordinates":
        [[[5, 5], [6, 5], [6, 6]], [[9, 9], [9, 8], [8, 8]]]}}]})";

// Lines and columns count from 1, and a text that ends too soon is reported one past its last
// character: 60 characters of JSON fail at column 61, and the 29 of the unclosed POLYGON at column
// 30. Faults of shape found after parsing, such as the crossing at (5.5, 5.5), name polygon, ring
// and corner instead, with the polygon's place in the file added where there are several. A nan
// passes the number parser and is refused only there, while 1e999 is refused while parsing. The
// NUL case needs its explicit length of 26, or the string would end at the NUL.
const Bad_file bad_files[] = {
    {"f.geojson", "{\n  \"type\": \"Polygon\",\n  \"coordinates\": [[[0, 0], [1, 0],, [0, 1]]]\n}",
     "f.geojson:3:35: syntax error while parsing value - unexpected ','"},
    {"f.geojson", holed_json.substr(0, 60), "f.geojson:1:61: syntax error while parsing value - unexpected end of input"},
    {"f.geojson", "[1, 2]", "f.geojson: the top object: is not a GeoJSON object"},
    {"f.geojson", R"({"type": "Point", "coordinates": [0, 0]})",
     "f.geojson: the top object: a Point is not a polygon: a domain is made of Polygons and MultiPolygons"},
    {"f.geojson", R"({"type": "FeatureCollection", "features": [)" "\n" R"({"type": "Feature", "geometry": )" +
                      holed_json + R"(}, {"type": "Feature", "geometry": {"type": "LineString", "coordinates": []}}]})",
     "f.geojson: features[1].geometry: a LineString is not a polygon"},
    {"f.geojson", R"({"type": "Polygon", "coordinates": [[[0, 0], [1, 0], [1], [0, 1]]]})",
     "f.geojson: coordinates[0][2]: a position needs two numbers, x and y"},
    {"f.geojson", R"({"type": "Polygon", "coordinates": [[[0, 0], [1, 0], ["1", 1], [0, 1]]]})",
     "f.geojson: coordinates[0][2]: a position needs two numbers, x and y"},
    {"f.geojson", R"({"type": "MultiPolygon", "coordinates": [[[[0, 0], [1, 0], [0, 1]]], 7]})",
     "f.geojson: coordinates[1]: is not an array"},
    {"f.geojson", R"({"type": "Polygonn", "coordinates": []})",
     "f.geojson: the top object: the type \"Polygonn\" is not a GeoJSON geometry"},
    {"f.geojson", R"({"type": "Feature", "properties": {}})", "f.geojson: the top object: has no \"geometry\""},
    {"f.geojson", R"({"type": "FeatureCollection", "features": []})", "f.geojson: the outline holds no polygon"},
    {"f.geojson", two_polygons_second_bad,
     "f.geojson: polygon 2, hole 1 lies outside its shell (polygon 2 is at features[1].geometry.coordinates)"},
    {"f.json", "{\"type\": \"Polygon\", \"coordinates\": [[[0, 0], [1, 0], [0, \"\xff\"]]]}",
     "f.json:1:59: syntax error while parsing value - invalid string: ill-formed UTF-8 byte"},
    {"f.wkt", "POLYGON ((0 0, 1 0, 1 1, 0 0)", "f.wkt:1:30: the text ends where \")\" is missing"},
    {"f.wkt", "  LINESTRING (0 0, 1 1)",
     "f.wkt:1:3: \"LINESTRING\" is not POLYGON or MULTIPOLYGON: a domain is made of polygons"},
    {"f.wkt", "POLYGON ((0 0, 1 0,\n 1 abc, 0 0))", "f.wkt:2:4: \"abc\" is not a number"},
    {"f.wkt", "POLYGON ((0 0, 1 0 1, 1 1, 0 0))", "f.wkt:1:16: a point of 3 numbers where every point has 2"},
    {"f.wkt", "POLYGON Z ((0 0, 1 0, 1 1, 0 0))", "f.wkt:1:13: a point of 2 numbers where every point has 3"},
    {"f.wkt", "POLYGON ((0 0, 1e999 0, 1 1, 0 0))", "f.wkt:1:16: \"1e999\" is out of the range of double precision"},
    {"f.wkt", "POLYGON ((0 0, 1 0, 1 1, 0 0)) x", "f.wkt:1:32: more follows the end of the POLYGON"},
    {"f.wkt", "POLYGON [(0 0, 1 0, 1 1, 0 0)]", "f.wkt:1:9: \"[\" where \"(\" belongs"},
    {"f.wkt", "SRID=;POLYGON ((0 0, 1 0, 1 1))", "f.wkt:1:6: SRID= needs a number and a semicolon"},
    {"f.wkt", "POLYGON EMPTY", "f.wkt: the outline holds no polygon"},
    {"f.wkt", "MULTIPOLYGON (((0 0, 1 0, 0 1)),\n ((5 5, 6 6, 6 5, 5 6)))",
     "f.wkt: polygon 2, shell crosses itself: its edges from corner 1 to 2 and from corner 3 to 4 meet at "
     "(5.5, 5.5) (polygon 2 begins at line 2, column 2)"},
    {"f.wkt", "POLYGON ((0 0, 1 0, nan 1))", "f.wkt: polygon 1, shell, corner 3 (nan, 1) is not a finite point"},
    {"f.wkt", std::string("POLYGON (\0(0 0, 1 0, 1 1))", 26), "f.wkt:1:10: a NUL byte: this is not a text file"},
    {"f.txt", "POLYGON ((0 0, 1 0, 1 1))",
     "f.txt: a domain file is GeoJSON, named .geojson or .json, or well-known text, named .wkt, and this one "
     "is named neither"},
};

TEST(OutlineFile, BadFilesNameTheFileAndThePlace)
{
  Temporary_folder folder;
  for (const Bad_file& bad : bad_files) {
    // The contents identify the case, as the file names repeat.
    SCOPED_TRACE(bad.contents);
    const std::string path = folder.write(bad.name, bad.contents);
    try {
      read_outline(path);
      ADD_FAILURE() << "read";
    } catch (const File_error& error) {
      const std::string complaint = error.what();
      // The message has to open with the full path, while the expected complaint may stand
      // anywhere after it.
      EXPECT_EQ(complaint.rfind(folder.path.string(), 0), 0u) << complaint;
      EXPECT_NE(complaint.find(bad.complaint), std::string::npos) << complaint;
    }
  }
}

TEST(OutlineFile, RefusesWhatIsNoFileOrTooLargeBeforeReadingIt)
{
  Temporary_folder folder;
  // The folder is named .wkt so that it is not turned away for its extension.
  std::filesystem::create_directory(folder.file("folder.wkt"));
  EXPECT_THROW(read_outline(folder.file("missing.geojson")), File_error);
  EXPECT_THROW(read_outline(folder.file("folder.wkt")), File_error);
  // A sparse terabyte: refused for its size, without a byte of it read.
  const std::string huge = folder.write("huge.geojson", "{");
  // The cast comes before the shift, as 1 << 40 would overflow an int. Growing the file this way
  // writes no data, so on a file system with sparse files it takes next to no space.
  std::filesystem::resize_file(huge, std::uintmax_t(1) << 40);
  try {
    read_outline(huge);
    ADD_FAILURE() << "read";
  } catch (const File_error& error) {
    EXPECT_NE(std::string(error.what()).find("would need more memory than is left"), std::string::npos)
        << error.what();
  }
  // A device that tells no size and never ends, refused at its first block.
  std::filesystem::create_symlink("/dev/zero", folder.file("zero.wkt"));
  // The link lends the device a .wkt name.
  EXPECT_THROW(read_outline(folder.file("zero.wkt")), File_error);
}

// Corners that no short decimal writes exactly, far out and close in.
Outline awkward_outline(std::size_t corners)
{
  // The shell is a circle of radius 3000 about (100000, -20000). The hole is an ellipse about the
  // same centre, with half-axes of 1000/3 and 1000/7, well inside it; its negated angle makes it
  // run clockwise. The island starts at x = 110000, clear of the shell's edge at 103000, so the
  // polygons do not touch. At least 3 corners are needed to make rings.
  Outline_ring shell, hole, island;
  for (std::size_t i = 0; i < corners; ++i) {
    const double angle = 2 * M_PI * double(i) / double(corners);
    shell.push_back({1e5 + 3e3 * std::cos(angle), -2e4 + 3e3 * std::sin(angle)});
    hole.push_back({1e5 + 1e3 * std::cos(-angle) / 3, -2e4 + 1e3 * std::sin(-angle) / 7});
  }
  island = {{1.1e5, 0.1}, {1.1e5 + 1e3 / 3, 0.1}, {1.1e5, 700.7}};
  // What is read back has been through the checks, so the outline goes through them too before it
  // is saved; otherwise the two could differ in form though the file was exact.
  return checked_outline(Outline{{{shell, {hole}}, {island, {}}}});
}

TEST(OutlineFile, SavedOutlinesReadBackExactly)
{
  Temporary_folder folder;
  const Outline outline = awkward_outline(1000);
  const Outline single{{outline.polygons[0]}};
  for (const char* name : {"domain.geojson", "domain.wkt"}) {
    SCOPED_TRACE(name);
    save_outline(outline, folder.file(name));
    EXPECT_EQ(read_outline(folder.file(name)), outline);
    // Saves over the longer file just read, so anything left of the old contents would spoil the
    // reading.
    save_outline(single, folder.file(name));
    EXPECT_EQ(read_outline(folder.file(name)), single);
  }
  // The file last held the single polygon, which is to be written as a POLYGON and not as a
  // MULTIPOLYGON of one.
  EXPECT_EQ(Temporary_folder::contents(folder.file("domain.wkt")).substr(0, 10), "POLYGON ((");
  EXPECT_THROW(save_outline(Outline{}, folder.file("empty.wkt")), File_error);
  EXPECT_THROW(save_outline(outline, folder.file("domain.svg")), File_error);
  // The refused save of an outline without polygons must not leave an empty file behind.
  EXPECT_FALSE(std::filesystem::exists(folder.file("empty.wkt")));
}

// Written and read back, and checked on the way in, in about n log n.
TEST(OutlineFile, AHundredThousandCornersLoad)
{
  Temporary_folder folder;
  // With this many corners neighbours lie about 0.19 apart on the shell and as little as 0.009 on
  // the hole. The island adds 3, so each file holds 200003 corners, and a check of every edge
  // against every other would take some 20 thousand million pairs.
  const Outline outline = awkward_outline(100000);
  for (const char* name : {"large.geojson", "large.wkt"}) {
    save_outline(outline, folder.file(name));
    EXPECT_EQ(read_outline(folder.file(name)), outline) << name;
  }
}

}  // namespace
