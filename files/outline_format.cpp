/*
 * Chooses a domain file's format from its name alone, without opening it. outline_format_named
 * looks the extension up in outline_extensions, and outline_format_of turns a missing answer into
 * a File_error.
 */
#include "files/outline_format.h"

#include "files/lower_case.h"

#include <filesystem>

std::optional<Outline_format> outline_format_named(const std::string& path)
{
  // Only the last extension counts: "plan.GeoJSON" gives ".geojson", but "plan.json.gz" gives
  // ".gz" and matches nothing. The table must stay in lower case to match.
  const std::string extension = lower_case(std::filesystem::path(path).extension().string());
  for (const Outline_extension& e : outline_extensions)
    if (e.extension == extension)
      return e.format;
  return std::nullopt;
}

Outline_format outline_format_of(const std::string& path)
{
  if (const std::optional<Outline_format> format = outline_format_named(path))
    return *format;
  throw File_error(path + ": a domain file is GeoJSON, named .geojson or .json, or well-known "
                          "text, named .wkt, and this one is named neither");
}
