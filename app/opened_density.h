#ifndef PLENKO_OPENED_DENSITY_H
#define PLENKO_OPENED_DENSITY_H

#include "diagram/density.h"
#include "render/grey_levels.h"

#include <memory>
#include <string>

// The picture the window weighs its cells by, as the user opened it. Its
// luminance is kept, so that a new gamma weighs it again without reading
// the file, and with it the greys the view draws it in.
class Opened_density {
public:
  // Reads the picture at `path` and weighs it by `gamma`. Throws File_error
  // naming the file when it cannot be read or does not fit in memory.
  Opened_density(const std::string& path, double gamma);

  const std::string& path() const { return file; }
  std::string file_name() const;
  double gamma() const { return weighed_by; }
  const std::shared_ptr<const Density>& weights() const { return density; }
  const std::shared_ptr<const Grey_levels>& greys() const { return levels; }

  // The same picture weighed by another gamma; on std::bad_alloc it stays
  // as it was.
  void reweigh(double gamma);

private:
  std::string file;
  std::shared_ptr<const Luminance_image> luminance;
  double weighed_by;
  std::shared_ptr<const Density> density;
  std::shared_ptr<const Grey_levels> levels;
};

#endif
