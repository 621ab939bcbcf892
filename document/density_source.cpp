#include "document/density_source.h"

#include "files/density_picture.h"

#include <filesystem>
#include <new>

Density_source::Density_source(const std::string& path, double gamma, bool for_a_view)
    : file(path)
{
  try {
    auto picture = std::make_shared<const Luminance_image>(read_luminance(path));
    density = std::make_shared<const Density>(*picture, gamma);
    if (!for_a_view)
      return;
    levels = std::make_shared<const Grey_levels>(*picture);
    luminance = std::move(picture);
  } catch (const std::bad_alloc&) {
    throw File_error(path + ": the picture needs more memory than there is");
  }
}

Density_source::Density_source(const Luminance_image& picture, double gamma)
    : density(std::make_shared<const Density>(picture, gamma))
{
}

std::string Density_source::file_name() const
{
  return std::filesystem::path(file).filename().string();
}

void Density_source::reweigh(double gamma)
{
  density = std::make_shared<const Density>(*luminance, gamma);
}
