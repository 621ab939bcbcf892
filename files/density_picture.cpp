/*
 * Gathers the luminance rows of a picture into one array, top row first, with pixel i of row j at
 * j * width + i.
 */
#include "files/density_picture.h"

Luminance_image read_luminance(Luminance_rows& rows)
{
  Luminance_image image{rows.width(), rows.height(), {}};
  image.values.resize(image.width * image.height);
  for (std::size_t j = 0; j < image.height; ++j)
    rows.read_row(&image.values[j * image.width]);
  // Damage found after the last row throws here, before the image is returned.
  rows.finish();
  return image;
}
