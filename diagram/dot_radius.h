#ifndef PLENKO_DOT_RADIUS_H
#define PLENKO_DOT_RADIUS_H

// How a stipple picture sizes its dots: all alike, or each growing as the
// square root of its cell's mass, so that the ink a dot puts down follows
// the cell's share of the density (its area when no density is set).
enum class Dot_radius { fixed, tone };

#endif
