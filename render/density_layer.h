#ifndef PLENKO_RENDER_DENSITY_LAYER_H
#define PLENKO_RENDER_DENSITY_LAYER_H

#include "diagram/placed_density.h"
#include "render/grey_levels.h"
#include "render/pixel_density.h"
#include "render/view.h"

#include <memory>

// The density's picture where it weighs the domain, pixel for pixel of the
// client area (see draw_pixel_picture): each pixel the grey of the picture
// beneath its centre, read from the level whose pixels are about its own
// size, and white where the domain lies beyond the picture. On a torus the
// picture repeats with the period, onto the copies too.
Pixel_picture density_picture(const Grey_levels& greys, const Placed_density& placement,
                              const View& view);

// The density's picture kept from frame to frame, and painted again only
// when the view, the picture or the domain it lies in changed.
class Density_layer {
public:
  const Pixel_picture& picture(const std::shared_ptr<const Grey_levels>& greys,
                               const Placed_density& placement, const View& view);

private:
  Pixel_picture pixels;
  // Held weakly: a new picture cannot take the address of one still held.
  std::weak_ptr<const Grey_levels> painted;
  Domain painted_domain;
  View painted_view;
};

#endif
