#include "files/outline_file.h"

#include "diagram/outline_checks.h"
#include "files/geojson_outline.h"
#include "files/outline_format.h"
#include "files/whole_text.h"
#include "files/wkt_outline.h"

namespace {

// What a reader builds from each byte of its file at most: a JSON
// document's values and arrays take some ten times the text's bytes, the
// outline's doubles a few.
constexpr std::size_t memory_per_json_byte = 16;
constexpr std::size_t memory_per_wkt_byte = 2;

Outline_in_file outline_in(const std::string& path)
{
  if (outline_format_of(path) == Outline_format::geojson)
    return geojson_outline(path, whole_text(path, memory_per_json_byte));
  return wkt_outline(path, whole_text(path, memory_per_wkt_byte));
}

}  // namespace

Outline read_outline(const std::string& path)
{
  const Outline_in_file given = outline_in(path);
  try {
    return checked_outline(given.outline);
  } catch (const Outline_error& error) {
    std::string where;
    if (error.polygon > 0 && given.places.size() > 1)
      where = " (polygon " + std::to_string(error.polygon) + " " + given.places[error.polygon - 1] + ")";
    throw File_error(path + ": " + error.what() + where);
  }
}
