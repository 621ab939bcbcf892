#include "picture/picture.h"

#include "picture/svg_text.h"

#include <string>

namespace {

typedef Diagram::Point Point;

// Squares of `size` pixels centred on the points, as OpenGL draws points.
class Squares {
public:
  Squares(Svg_text& svg, float size, int width, int height)
      : svg(svg), w(size / float(width)), h(size / float(height))
  {
  }

  void operator()(const Point& p)
  {
    svg << "M" << Point(p.x() - w / 2, p.y() - h / 2) << "h" << w << "v" << h << "h" << -w << "z";
  }

private:
  Svg_text& svg;
  const float w, h;
};

void line(Svg_text& svg, const Point& from, const Point& to)
{
  svg << "M" << from << "L" << to;
}

void delaunay_edges(Svg_text& svg, const Diagram& d)
{
  svg << "<path stroke=\"#0000ff\" d=\"";
  for (auto e = d.finite_edges_begin(); e != d.finite_edges_end(); ++e)
    line(svg, e->first->vertex(Diagram::ccw(e->second))->point(),
         e->first->vertex(Diagram::cw(e->second))->point());
  svg << "\"/>\n";
}

// As the window draws them: each edge's part inside the square, built in
// double precision.
void voronoi_edges(Svg_text& svg, const Diagram& d)
{
  svg << "<path stroke=\"#000000\" d=\"";
  for (auto e = d.finite_edges_begin(); e != d.finite_edges_end(); ++e) {
    Voronoi_stretch s;
    if (d.voronoi_edge_in_box(*e, 0, 0, 1, d.domain().height, s))
      line(svg, Point(float(s.x0), float(s.y0)), Point(float(s.x1), float(s.y1)));
  }
  svg << "\"/>\n";
}

void generators(Svg_text& svg, const Diagram& d, int width, int height)
{
  svg << "<path fill=\"#000000\" d=\"";
  Squares square(svg, 3, width, height);
  for (auto v = d.finite_vertices_begin(); v != d.finite_vertices_end(); ++v)
    square(v->point());
  svg << "\"/>\n";
}

void centroids(Svg_text& svg, const Diagram& d)
{
  svg << "<g fill=\"none\" stroke=\"#ff0000\">\n";
  for (const Point& c : d.cell_centroids())
    svg << "<circle cx=\"" << c.x() << "\" cy=\"" << c.y() << "\" r=\"0.005\"/>\n";
  svg << "</g>\n";
}

void trajectories(Svg_text& svg, const Diagram& d, int width, int height)
{
  svg << "<path fill=\"#ff0000\" d=\"";
  Squares square(svg, 1, width, height);
  for (const Point& p : d.trajectory)
    square(p);
  svg << "\"/>\n";
}

}  // namespace

// The unit square is stretched over the picture as over the window
// (preserveAspectRatio none), with y upwards; strokes keep their width in
// pixels whatever the stretch.
void save_svg(const Diagram& diagram, const Frame_layers& layers, int width, int height,
              const std::string& path)
{
  check_picture_format(path, {Picture_format::svg});
  Svg_text svg(path);
  svg << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
      << "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" << width << "\" height=\"" << height
      << "\" viewBox=\"0 0 1 1\" preserveAspectRatio=\"none\">\n"
      << "<style>path, circle { vector-effect: non-scaling-stroke; stroke-width: 1px }</style>\n"
      << "<rect width=\"1\" height=\"1\" fill=\"#ffffff\"/>\n"
      << "<g transform=\"matrix(1 0 0 -1 0 1)\">\n";
  if (layers.delaunay_edges)
    delaunay_edges(svg, diagram);
  if (layers.voronoi_edges)
    voronoi_edges(svg, diagram);
  if (layers.generators)
    generators(svg, diagram, width, height);
  if (layers.centroids)
    centroids(svg, diagram);
  if (layers.trajectories)
    trajectories(svg, diagram, width, height);
  svg << "</g>\n</svg>\n";
  svg.commit();
}
