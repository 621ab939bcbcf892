#ifndef PLENKO_DOCUMENT_DENSITY_SOURCE_H
#define PLENKO_DOCUMENT_DENSITY_SOURCE_H

#include "diagram/density.h"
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
  // Reads the picture at `path`. Throws File_error naming the file when it
  // cannot be read or does not fit in memory.
  // Either way the picture is weighed by `gamma`, which the run
  // description keeps.
  Density_source(const std::string& path, double gamma, bool for_a_view);
  // A picture a script hands over, first row at the top, as a file's.
  Density_source(const Luminance_image& picture, double gamma);

  // Empty for a picture that came from no file.
  const std::string& path() const { return file; }
  std::string file_name() const;
  const std::shared_ptr<const Density>& weights() const { return density; }
  // None but for a view.
  const std::shared_ptr<const Grey_levels>& greys() const { return levels; }

  // Whether it kept its luminance, which reweigh needs.
  bool reweighable() const { return luminance != nullptr; }
  // The same picture weighed by another gamma; on std::bad_alloc it stays
  // as it was.
  void reweigh(double gamma);

private:
  std::string file;
  std::shared_ptr<const Luminance_image> luminance;
  std::shared_ptr<const Density> density;
  std::shared_ptr<const Grey_levels> levels;
};

#endif
