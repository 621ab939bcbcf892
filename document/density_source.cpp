#include "document/density_source.h"

#include "diagram/density_sampling.h"
#include "diagram/memory_budget.h"
#include "files/density_picture.h"

#include <algorithm>
#include <filesystem>
#include <new>
#include <vector>

namespace {

// "The density picture x.png (13653 × 16000 pixels)".
std::string named(const std::string& what, std::size_t width, std::size_t height)
{
  return what + " (" + std::to_string(width) + " × " + std::to_string(height) + " pixels)";
}

// "… needs 6.4 GB; 1.9 GB are free", before any of it is made.
void require_memory(const std::string& name, std::size_t needed)
{
  const std::size_t free = available_memory();
  if (needed > free)
    throw Not_enough_memory(name + " needs " + memory_text(needed) + "; " + memory_text(free) +
                            " are free");
}

// What a density of a picture of width x height pixels keeps: its sums,
// padded to whole tiles, and the tables drawing by it builds; for a view
// also the luminance and the greys.
std::size_t memory_for_density(std::size_t width, std::size_t height, bool for_a_view)
{
  const std::size_t kept = Density::bytes_for(width, height) + memory_for_drawing(width, height);
  if (!for_a_view)
    return kept;
  return kept + width * height * sizeof(float) + Grey_levels::bytes_for(width, height);
}

std::shared_ptr<const Density> weighed_rows(Luminance_rows& rows, double gamma)
{
  std::vector<float> row(rows.width());
  auto density = std::make_shared<const Density>(rows.width(), rows.height(), gamma, [&] {
    rows.read_row(row.data());
    return row.data();
  });
  rows.finish();
  return density;
}

// Rows go straight into the density's sums, beside what the decoder
// holds, unless that is more than the luminance would take: then, as for
// a view, the picture is read whole first, and the decoder lets go of what
// it held before the sums are made.
bool read_whole_first(const Luminance_rows& rows, bool for_a_view)
{
  return for_a_view || rows.decoding_bytes() > rows.width() * rows.height() * sizeof(float);
}

}  // namespace

std::size_t memory_for_reading(const Luminance_rows& rows, bool for_a_view)
{
  const std::size_t kept = memory_for_density(rows.width(), rows.height(), for_a_view);
  if (!read_whole_first(rows, for_a_view))
    return rows.decoding_bytes() + kept;
  const std::size_t luminance = rows.width() * rows.height() * sizeof(float);
  return std::max(rows.decoding_bytes() + luminance, kept + (for_a_view ? 0 : luminance));
}

Density_source::Density_source(const std::string& path, double gamma, bool for_a_view)
    : file(path)
{
  Luminance_rows rows(path);
  const std::string name = named("The density picture " + path, rows.width(), rows.height());
  require_memory(name, memory_for_reading(rows, for_a_view));
  try {
    if (!read_whole_first(rows, for_a_view)) {
      density = weighed_rows(rows, gamma);
      return;
    }
    auto picture = std::make_shared<const Luminance_image>(read_luminance(rows));
    density = std::make_shared<const Density>(*picture, gamma);
    if (!for_a_view)
      return;
    levels = std::make_shared<const Grey_levels>(*picture);
    luminance = std::move(picture);
  } catch (const std::bad_alloc&) {
    throw Not_enough_memory(name + " needs more memory than there is");
  }
}

Density_source::Density_source(const Luminance_image& picture, double gamma)
{
  require_memory(named("The density array", picture.width, picture.height),
                 memory_for_density(picture.width, picture.height, false));
  density = std::make_shared<const Density>(picture, gamma);
}

std::string Density_source::file_name() const
{
  return std::filesystem::path(file).filename().string();
}

void Density_source::reweigh(double gamma)
{
  if (memory_for_density(luminance->width, luminance->height, false) > available_memory())
    throw std::bad_alloc();
  density = std::make_shared<const Density>(*luminance, gamma);
}
