#ifndef PLENKO_RENDER_SIDE_LEGEND_H
#define PLENKO_RENDER_SIDE_LEGEND_H

#include "render/pixel_density.h"
#include "render/view.h"

#include <string>
#include <vector>

// A key to the colours of cells by number of sides, in the bottom left
// corner of the view and the same size at every zoom: a swatch for each
// colour with its number of sides beside it. Drawn after the frame, so
// that the margin may hold it.

// The rows' labels, top first: ">7", "7", "6", "5", "<5".
const std::vector<std::string>& side_legend_labels();

// `labels` holds each label written in the window's font, in that order,
// at the view's device pixels; the swatches and the gaps between them
// grow with the view's pixel ratio to match.
void draw_side_legend(const View& view, const std::vector<Pixel_picture>& labels);

#endif
