#ifndef PLENKO_HILBERT_ORDER_H
#define PLENKO_HILBERT_ORDER_H

#include "diagram/dot.h"

// The dots in the order a Hilbert curve through their bounding square
// meets them: neighbours along the curve are near in the plane, so the
// path is short, within a constant factor of the shortest.
Dot_order hilbert_order(const std::vector<Dot>& dots);

#endif
