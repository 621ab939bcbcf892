#include "files/outline_format.h"

#include <algorithm>
#include <cctype>
#include <filesystem>

Outline_format outline_format_of(const std::string& path)
{
  std::string extension = std::filesystem::path(path).extension().string();
  std::transform(extension.begin(), extension.end(), extension.begin(),
                 [](unsigned char c) { return char(std::tolower(c)); });
  if (extension == ".geojson" || extension == ".json")
    return Outline_format::geojson;
  if (extension == ".wkt")
    return Outline_format::wkt;
  throw File_error(path + ": a domain file is GeoJSON, named .geojson or .json, or well-known "
                          "text, named .wkt, and this one is named neither");
}
