#ifndef PLENKO_DOCUMENT_DENSITY_SOURCE_H
#define PLENKO_DOCUMENT_DENSITY_SOURCE_H

#include "diagram/density.h"
#include "files/luminance_rows.h"
#include "render/grey_levels.h"

#include <memory>
#include <string>

// The picture a density comes from and the density it gives at its gamma.
// For a view it keeps the picture's luminance, so that a new gamma weighs
// it again without reading the file, and the greys it is drawn in; a run
// without a view lets both go, since their memory is the density's own
// again.
class Density_source {
public:
  // Reads the picture at `path`, whole or not at all. Throws File_error
  // naming the file when it cannot be read or is damaged, and
  // Not_enough_memory naming it: with what it needs, before its pixels are
  // decoded, when that is more than the memory available, or when memory
  // runs out on the way.
  // Either way the picture is weighed by `gamma`, which the run
  // description keeps.
  Density_source(const std::string& path, double gamma, bool for_a_view);
  // A picture a script hands over, first row at the top, as a file's;
  // refused as a file's is when it cannot fit.
  Density_source(const Luminance_image& picture, double gamma);

  // Empty for a picture that came from no file.
  const std::string& path() const { return file; }
  std::string file_name() const;
  const std::shared_ptr<const Density>& weights() const { return density; }
  // None but for a view.
  const std::shared_ptr<const Grey_levels>& greys() const { return levels; }

  // Whether it kept its luminance, which reweigh needs.
  bool reweighable() const { return luminance != nullptr; }
  // The same picture weighed by another gamma, beside the old weights until
  // the new are made: std::bad_alloc, and it stays as it was, when they
  // cannot fit or run out of memory on the way.
  void reweigh(double gamma);

private:
  std::string file;
  std::shared_ptr<const Luminance_image> luminance;
  std::shared_ptr<const Density> density;
  std::shared_ptr<const Grey_levels> levels;
};

// The most memory reading the picture and keeping its density will take,
// in bytes, and its budget: what the density keeps, its sums of 24 bytes a
// pixel (padded to whole tiles of 64 x 8) and the tables drawing by it
// builds (1/8 byte), 24 1/8 bytes a pixel without a view; with one also
// the luminance (4 bytes) and the greys (1 1/3), 29 1/2 bytes a pixel;
// and what the decoder holds meanwhile (see Luminance_rows). A picture is
// refused when this is more than the memory available.
std::size_t memory_for_reading(const Luminance_rows& rows, bool for_a_view);

#endif
