/*
 * Tells a picture's format from the extension of its path and refuses paths whose format a caller
 * does not allow. picture_format maps extension to format and extensions() maps back for the error
 * message, so a new format or spelling must be added to both.
 */
#include "picture/picture.h"

#include "files/file_error.h"

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <vector>

namespace {

std::vector<std::string> extensions(Picture_format format)
{
  switch (format) {
  case Picture_format::png: return {".png"};
  case Picture_format::jpeg: return {".jpg", ".jpeg"};
  case Picture_format::svg: return {".svg"};
  default: return {};
  }
}

// ".png, .jpg or .jpeg"
std::string listed(const std::vector<std::string>& names)
{
  // The first name gets no separator and the last gets " or ", so a single name stands alone.
  std::string text;
  for (std::size_t i = 0; i < names.size(); ++i)
    text += (i == 0 ? "" : i + 1 == names.size() ? " or " : ", ") + names[i];
  return text;
}

}  // namespace

Picture_format picture_format(const std::string& path)
{
  // The extension includes its dot: "a.PNG" gives ".PNG". A file named just ".png" has no
  // extension by this rule and comes out as unknown.
  std::string extension = std::filesystem::path(path).extension().string();
  // The parameter is unsigned char because std::tolower is undefined for negative values other
  // than EOF.
  std::transform(extension.begin(), extension.end(), extension.begin(),
                 [](unsigned char c) { return char(std::tolower(c)); });
  if (extension == ".png")
    return Picture_format::png;
  if (extension == ".jpg" || extension == ".jpeg")
    return Picture_format::jpeg;
  if (extension == ".svg")
    return Picture_format::svg;
  return Picture_format::unknown;
}

void check_picture_format(const std::string& path, std::initializer_list<Picture_format> allowed)
{
  if (std::find(allowed.begin(), allowed.end(), picture_format(path)) != allowed.end())
    return;
  std::vector<std::string> names;
  for (const Picture_format format : allowed)
    for (const std::string& name : extensions(format))
      names.push_back(name);
  throw File_error(path + ": cannot be saved: the name must end in " + listed(names));
}
