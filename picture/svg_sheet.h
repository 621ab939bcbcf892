#ifndef PLENKO_PICTURE_SVG_SHEET_H
#define PLENKO_PICTURE_SVG_SHEET_H

#include "picture/svg_paper.h"
#include "picture/svg_text.h"

// What every SVG picture starts and ends with: the page white over the
// viewBox, the domain's outline when asked for, and a group in domain
// coordinates, y upwards, that the picture's own elements go in.
void start_svg_sheet(Svg_text& svg, const Svg_frame& frame, const Svg_paper& paper,
                     const Domain& domain);
void end_svg_sheet(Svg_text& svg);

#endif
