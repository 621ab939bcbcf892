#ifndef PLENKO_RENDER_SIDE_LEGEND_H
#define PLENKO_RENDER_SIDE_LEGEND_H

#include "render/view.h"

// A key to the colours of cells by number of sides, in the bottom left
// corner of the view and the same size at every zoom: a swatch for each
// colour with its number of sides beside it ("<5", 5, 6, 7, ">7"). Drawn
// after the frame, so that the margin may hold it.
void draw_side_legend(const View& view);

#endif
