/*
 * Parses a GeoJSON text with nlohmann's library, then walks the document to collect its polygons.
 * Geojson_reader goes down from top() through features and geometries to rings, carrying the path
 * of the member at hand so that fail() can name it. Each polygon found is added to `read`,
 * whatever object it came from. The first fault throws, so an outline is returned only when the
 * whole walk succeeds.
 */
#include "files/geojson_outline.h"

#include "files/quoted_text.h"
#include "files/whole_text.h"

#include <nlohmann/json.hpp>

using nlohmann::json;

namespace {

// Walks the GeoJSON objects; `where` is the member at hand, as a path
// from the top ("features[2].geometry"), empty at the top itself.
class Geojson_reader {
public:
  explicit Geojson_reader(const std::string& path) : path(path) {}

  void top(const json& value)
  {
    // type_of also checks that the value is an object, so it comes before member(), which would
    // report a non-object as merely lacking the name.
    const std::string type = type_of(value, "");
    if (type == "FeatureCollection") {
      const json& features = array(member(value, "features", ""), "features");
      for (std::size_t i = 0; i < features.size(); ++i)
        feature(features[i], "features[" + std::to_string(i) + "]");
    } else if (type == "Feature") {
      feature(value, "");
    } else {
      // Any other type is tried as a bare geometry, so an unknown one is refused there.
      geometry(value, "");
    }
  }

  // The outline's polygons and `places` grow in step: places[k] tells where polygons[k] was found,
  // which read_outline relies on in its messages.
  Outline_in_file read;

private:
  void feature(const json& value, const std::string& where)
  {
    // The leading :: keeps argument-dependent lookup from bringing in std::quoted for a
    // std::string.
    if (type_of(value, where) != "Feature")
      fail(where, "is a " + ::quoted(type_of(value, where)) + ", not a Feature");
    const json& shape = member(value, "geometry", where);
    if (!shape.is_null())
      geometry(shape, inside(where, "geometry"));
  }

  void geometry(const json& value, const std::string& where)
  {
    const std::string type = type_of(value, where);
    if (type == "Polygon") {
      polygon(member(value, "coordinates", where), inside(where, "coordinates"));
    } else if (type == "MultiPolygon") {
      const json& polygons = array(member(value, "coordinates", where), inside(where, "coordinates"));
      for (std::size_t i = 0; i < polygons.size(); ++i)
        polygon(polygons[i], inside(where, "coordinates") + "[" + std::to_string(i) + "]");
    } else if (type == "GeometryCollection") {
      const json& parts = array(member(value, "geometries", where), inside(where, "geometries"));
      for (std::size_t i = 0; i < parts.size(); ++i)
        geometry(parts[i], inside(where, "geometries") + "[" + std::to_string(i) + "]");
    } else if (type == "Point" || type == "MultiPoint" || type == "LineString" ||
               type == "MultiLineString") {
      // One such geometry refuses the whole file, even beside good polygons; it is not skipped.
      fail(where, "a " + type + " is not a polygon: a domain is made of Polygons and MultiPolygons");
    } else {
      fail(where, "the type " + ::quoted(type) + " is not a GeoJSON geometry");
    }
  }

  void polygon(const json& value, const std::string& where)
  {
    const json& rings = array(value, where);
    // An empty polygon adds neither an outline polygon nor a place, so the two lists stay in step.
    if (rings.empty())
      return;
    Outline_polygon polygon;
    // The first ring is the shell and the rest are holes, whichever way they turn.
    polygon.shell = ring(rings[0], where + "[0]");
    for (std::size_t i = 1; i < rings.size(); ++i)
      polygon.holes.push_back(ring(rings[i], where + "[" + std::to_string(i) + "]"));
    read.outline.polygons.push_back(std::move(polygon));
    read.places.push_back("is at " + where);
  }

  // Corners are kept as the file gives them, the closing one included: a closed square yields
  // five, the last equal to the first.
  Outline_ring ring(const json& value, const std::string& where) const
  {
    Outline_ring corners;
    const json& positions = array(value, where);
    for (std::size_t i = 0; i < positions.size(); ++i) {
      const std::string at = where + "[" + std::to_string(i) + "]";
      const json& position = array(positions[i], at);
      // The size is tested first because indexing a const json array past its end is undefined.
      // [1, 2, 30] passes, and its 30 is never read.
      if (position.size() < 2 || !position[0].is_number() || !position[1].is_number())
        fail(at, "a position needs two numbers, x and y");
      corners.push_back({position[0].get<double>(), position[1].get<double>()});
    }
    return corners;
  }

  std::string type_of(const json& value, const std::string& where) const
  {
    if (!value.is_object())
      fail(where, "is not a GeoJSON object");
    const json& type = member(value, "type", where);
    if (!type.is_string())
      fail(inside(where, "type"), "is not a string");
    return type.get<std::string>();
  }

  // The reference points into the parsed document, which must outlive its use; geojson_outline
  // keeps the document until the walk is over.
  const json& member(const json& value, const char* name, const std::string& where) const
  {
    const auto found = value.find(name);
    if (found == value.end())
      fail(where, std::string("has no \"") + name + "\"");
    return *found;
  }

  const json& array(const json& value, const std::string& where) const
  {
    if (!value.is_array())
      fail(where, "is not an array");
    return value;
  }

  // inside("", "geometry") is "geometry", and inside("features[2]", "geometry") is
  // "features[2].geometry".
  static std::string inside(const std::string& where, const char* name)
  {
    return where.empty() ? name : where + "." + name;
  }

  [[noreturn]] void fail(const std::string& where, const std::string& why) const
  {
    // For example "a.json: features[2].geometry: is not an array"; an empty `where` reads "the top
    // object".
    throw File_error(path + ": " + (where.empty() ? "the top object" : where) + ": " + why);
  }

  const std::string path;
};

// nlohmann's own message without its prefix "[json.exception.parse_error.101]
// parse error at line 1, column 5: ", whose place we give in our own way,
// and without the "; last read: '...'" that would show the file's bytes
// raw on a terminal.
std::string syntax_complaint(const json::parse_error& error)
{
  std::string message = error.what();
  const std::size_t column = message.find("column ");
  // The search starts at "column " to find the colon that ends the place. A message without a
  // column is cut after its first ": ", and one without any colon is kept whole.
  const std::size_t colon = message.find(": ", column == std::string::npos ? 0 : column);
  if (colon != std::string::npos)
    message.erase(0, colon + 2);
  const std::size_t last_read = message.find("; last read: ");
  // When there is no "last read" part, last_read is npos and substr keeps everything.
  return message.substr(0, last_read);
}

}  // namespace

Outline_in_file geojson_outline(const std::string& path, const std::string& text)
{
  json value;
  try {
    value = json::parse(text);
  } catch (const json::parse_error& error) {
    // nlohmann counts the byte it stopped at from 1.
    const std::size_t offset = error.byte > 0 ? error.byte - 1 : 0;
    throw File_error(path + ":" + text_position(text, offset) + ": " + syntax_complaint(error));
  }
  Geojson_reader reader(path);
  reader.top(value);
  // A plain return would copy `read`, since it is a member and not itself a local variable.
  return std::move(reader.read);
}
