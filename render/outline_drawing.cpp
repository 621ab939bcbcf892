/*
 * Shades the part of a domain's rectangle outside its polygon region, then strokes the region's
 * outline. GLU's tessellator turns the rectangle and the region's rings into triangles in domain
 * coordinates, which are kept until another region is drawn. Each draw passes them and the edges
 * through the view afresh; a domain without a region draws nothing.
 */
#include "render/outline_drawing.h"
#include "render/view_drawing.h"
#include "render/view_vertices.h"

#include <GL/gl.h>
#include <GL/glu.h>

#include <array>
#include <deque>

namespace {

// Reaches the callbacks through the data pointer given to gluTessBeginPolygon. The deque leaves
// earlier corners in place as more are pushed, where a vector could move them.
struct Tessellation {
  std::vector<double> triangles;
  std::deque<std::array<GLdouble, 3>> corners;  // stable while the tessellator holds them
};

void GLAPIENTRY take_vertex(void* vertex, void* data)
{
  const GLdouble* v = static_cast<const GLdouble*>(vertex);
  auto& triangles = static_cast<Tessellation*>(data)->triangles;
  triangles.push_back(v[0]);
  triangles.push_back(v[1]);
}

// Where rings touch or overlap, the tessellator asks for the point where
// they meet.
void GLAPIENTRY combine(GLdouble coords[3], void*[4], GLfloat[4], void** out, void* data)
{
  auto& corners = static_cast<Tessellation*>(data)->corners;
  corners.push_back({coords[0], coords[1], 0});
  *out = corners.back().data();
}

// Asking for edge flags makes the tessellator give separate triangles alone.
void GLAPIENTRY edge_flag(GLboolean, void*) {}
void GLAPIENTRY no_begin(GLenum, void*) {}
void GLAPIENTRY no_end(void*) {}

}  // namespace

std::vector<double> triangles_outside(const Polygon_region& region)
{
  Tessellation t;
  GLUtesselator* tess = gluNewTess();
  gluTessCallback(tess, GLU_TESS_BEGIN_DATA, reinterpret_cast<_GLUfuncptr>(no_begin));
  gluTessCallback(tess, GLU_TESS_VERTEX_DATA, reinterpret_cast<_GLUfuncptr>(take_vertex));
  gluTessCallback(tess, GLU_TESS_END_DATA, reinterpret_cast<_GLUfuncptr>(no_end));
  gluTessCallback(tess, GLU_TESS_EDGE_FLAG_DATA, reinterpret_cast<_GLUfuncptr>(edge_flag));
  gluTessCallback(tess, GLU_TESS_COMBINE_DATA, reinterpret_cast<_GLUfuncptr>(combine));
  // A point in the region lies within the rectangle and one ring, an even two, and is left out; a
  // point in a hole of the region lies within three and is shaded.
  gluTessProperty(tess, GLU_TESS_WINDING_RULE, GLU_TESS_WINDING_ODD);
  gluTessNormal(tess, 0, 0, 1);
  gluTessBeginPolygon(tess, &t);
  const auto contour = [&](const std::vector<std::array<double, 2>>& ring) {
    gluTessBeginContour(tess);
    for (const auto& p : ring) {
      t.corners.push_back({p[0], p[1], 0});
      // The first pointer is read as the position, the second is what take_vertex gets back.
      gluTessVertex(tess, t.corners.back().data(), t.corners.back().data());
    }
    gluTessEndContour(tess);
  };
  const double h = region.height();
  contour({{0, 0}, {1, 0}, {1, h}, {0, h}});
  std::vector<std::array<double, 2>> ring;
  const auto& edges = region.edges();
  for (std::size_t i = 0; i < edges.size(); ++i) {
    ring.push_back({edges[i].ax, edges[i].ay});
    // Edges must come ring by ring, end to end. The comparison is exact, so the last edge has to
    // end on the very doubles the ring began with.
    const bool closes = edges[i].bx == ring.front()[0] && edges[i].by == ring.front()[1];
    if (closes) {
      contour(ring);
      ring.clear();
    }
  }
  gluTessEndPolygon(tess);
  gluDeleteTess(tess);
  return std::move(t.triangles);
}

const std::vector<double>& Outline_drawing::outside(
    const std::shared_ptr<const Polygon_region>& region)
{
  // Compares addresses, not shapes. Holding the shared pointer keeps the old region alive, so a
  // new one cannot turn up at its address and pass for it.
  if (region != tessellated) {
    outside_triangles = triangles_outside(*region);
    tessellated = region;
  }
  return outside_triangles;
}

void Outline_drawing::draw(const Domain& domain, const View& view, float line_width)
{
  if (!domain.region)
    return;
  View_vertices shade(view);
  const std::vector<double>& triangles = outside(domain.region);
  for (std::size_t i = 0; i + 1 < triangles.size(); i += 2)
    shade.add(triangles[i], triangles[i + 1]);
  const std::vector<float> xy = shade.take();
  // Two floats a vertex in, three greys out: 12 coordinates are 6 vertices and need 18 values.
  draw_filled_triangles(xy, std::vector<float>(xy.size() / 2 * 3, outline_shade_grey));
  View_vertices lines(view);
  for (const Polygon_region::Edge& e : domain.region->edges()) {
    lines.add(e.ax, e.ay);
    lines.add(e.bx, e.by);
  }
  draw_lines(lines.take(), line_width, outline_line_grey, outline_line_grey, outline_line_grey);
}
