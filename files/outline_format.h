#ifndef PLENKO_FILES_OUTLINE_FORMAT_H
#define PLENKO_FILES_OUTLINE_FORMAT_H

#include "files/file_error.h"

#include <array>
#include <optional>
#include <string>
#include <string_view>

// A domain file is GeoJSON when named .geojson or .json, well-known text
// when named .wkt, in any case; any other name throws File_error.
enum class Outline_format { geojson, wkt };

struct Outline_extension {
  std::string_view extension;
  Outline_format format;
};

inline constexpr std::array<Outline_extension, 3> outline_extensions{{
    {".geojson", Outline_format::geojson},
    {".json", Outline_format::geojson},
    {".wkt", Outline_format::wkt},
}};

Outline_format outline_format_of(const std::string& path);
// None for a name without a domain file's extension.
std::optional<Outline_format> outline_format_named(const std::string& path);

#endif
