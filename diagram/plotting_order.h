#ifndef PLENKO_PLOTTING_ORDER_H
#define PLENKO_PLOTTING_ORDER_H

#include "diagram/dot.h"

// The order for a pen plotter to draw the dots in: a short path visiting
// each once. It starts from the Hilbert order and shortens it by 2-opt
// moves (a stretch of the path reversed) and Or-opt moves (a run of up to
// three dots moved elsewhere), each joining a dot to one of its nearest
// neighbours. Every move shortens the path, so it is never longer than the
// Hilbert order. The moves tried are bounded, and so is the stretch of
// path each may rearrange: the time grows about as n log n.
Dot_order plotting_order(const std::vector<Dot>& dots);

// The length of the pen's way from the first dot of `order` to its last.
double pen_travel(const std::vector<Dot>& dots, const Dot_order& order);

#endif
