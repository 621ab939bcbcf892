// The drawing operations are instantiated once, here, so that only this
// library compiles against OpenGL and the diagram headers stay free of it.
#include "diagram/diagram.h"
#include "render/circumcircle_drawing.h"
#include "render/overlay_drawing.h"
#include "render/triangulation_drawing.h"

template void Diagram::draw_generators(float, float, float, float) const;
template void Diagram::draw_delaunay_edges(float, float, float, float) const;
template void Diagram::draw_voronoi_edges(float, float, float, float) const;
template void Diagram::draw_centroids(float, float, float) const;
template void Diagram::draw_trajectories() const;
template void Diagram::draw_circumcircles(Vertex_handle, float, float, float, float) const;
template void Diagram::draw_circle(const Point&, float, unsigned int) const;
