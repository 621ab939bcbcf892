/*
 * Reads a picture once and derives from its luminance both the density and the greys; only the
 * density depends on gamma.
 */
#include "app/opened_density.h"

#include "files/density_picture.h"

#include <filesystem>
#include <new>

Opened_density::Opened_density(const std::string& path, double gamma)
  : file(path), weighed_by(gamma)
{
  try {
    auto picture = std::make_shared<const Luminance_image>(read_luminance(path));
    density = std::make_shared<const Density>(*picture, gamma);
    levels = std::make_shared<const Grey_levels>(*picture);
    luminance = std::move(picture);
  } catch (const std::bad_alloc&) {
    throw File_error(path + ": the picture needs more memory than there is");
  }
}

std::string Opened_density::file_name() const
{
  return std::filesystem::path(file).filename().string();
}

void Opened_density::reweigh(double gamma)
{
  // The new density is complete before it replaces the old one, and gamma follows last, so a throw
  // leaves the two matching.
  density = std::make_shared<const Density>(*luminance, gamma);
  weighed_by = gamma;
}
