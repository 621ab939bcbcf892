#include "picture/picture.h"

#include "picture/svg_sheet.h"
#include "render/outline_drawing.h"
#include "render/power_cell_drawing.h"

#include <cstdio>

#include <string>

namespace {

typedef Diagram::Point Point;

// Squares of `size` pixels centred on the points, as OpenGL draws points.
class Squares {
public:
  Squares(Svg_text& svg, float size, const Svg_frame& frame)
      : svg(svg), side(size / float(frame.pixels_per_unit))
  {
  }

  void operator()(const Point& p)
  {
    svg << "M" << Point(p.x() - side / 2, p.y() - side / 2) << "h" << side << "v" << side << "h"
        << -side << "z";
  }

private:
  Svg_text& svg;
  const float side;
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

// As the window draws them: each edge's part inside the domain, built in
// double precision.
void voronoi_edges(Svg_text& svg, const Diagram& d)
{
  const Domain_size size = domain_size(d.domain());
  svg << "<path stroke=\"#000000\" d=\"";
  for (auto e = d.finite_edges_begin(); e != d.finite_edges_end(); ++e) {
    Voronoi_stretch s;
    if (d.voronoi_edge_in_box(*e, 0, 0, size.width, size.height, s))
      line(svg, Point(float(s.x0), float(s.y0)), Point(float(s.x1), float(s.y1)));
  }
  svg << "\"/>\n";
}

void power_edges(Svg_text& svg, const Power_diagram& p)
{
  svg << "<path stroke=\"#000000\" d=\"";
  for_each_power_side(p, {0, 0, p.domain().width(), p.domain().height}, [&](const Power_side& s) {
    line(svg, Point(float(s.x0), float(s.y0)), Point(float(s.x1), float(s.y1)));
  });
  svg << "\"/>\n";
}

void generators(Svg_text& svg, const Diagram& d, const Svg_frame& frame)
{
  svg << "<path fill=\"#000000\" d=\"";
  Squares square(svg, 3, frame);
  for (auto v = d.finite_vertices_begin(); v != d.finite_vertices_end(); ++v)
    square(v->point());
  svg << "\"/>\n";
}

void centroids(Svg_text& svg, const std::vector<Point>& centres)
{
  svg << "<g fill=\"none\" stroke=\"#ff0000\">\n";
  for (const Point& c : centres)
    svg << "<circle cx=\"" << c.x() << "\" cy=\"" << c.y() << "\" r=\"0.005\"/>\n";
  svg << "</g>\n";
}

void trajectories(Svg_text& svg, const Diagram& d, const Svg_frame& frame)
{
  svg << "<path fill=\"#ff0000\" d=\"";
  Squares square(svg, 1, frame);
  for (const Point& p : d.trajectory)
    square(p);
  svg << "\"/>\n";
}

std::string grey_colour(float grey)
{
  char colour[8];
  const int level = int(grey * 255 + 0.5f);
  std::snprintf(colour, sizeof colour, "#%02x%02x%02x", level, level, level);
  return colour;
}

// Each ring of the region as a closed subpath: its edges run on, ring
// after ring, each ring closing on its first corner.
void rings_path(Svg_text& svg, const Polygon_region& region)
{
  const Polygon_region::Edge* first = nullptr;
  for (const Polygon_region::Edge& e : region.edges()) {
    if (!first) {
      first = &e;
      svg << "M" << e.ax << " " << e.ay;
    }
    if (e.bx == first->ax && e.by == first->ay) {
      svg << "Z";
      first = nullptr;
    } else
      svg << "L" << e.bx << " " << e.by;
  }
}

// A polygon domain as the window shows it: the rest of its rectangle
// shaded, even-odd over the rectangle and every ring, and its outline.
void domain_outline(Svg_text& svg, const Domain& domain, const Svg_frame& frame)
{
  if (!domain.region)
    return;
  svg << "<path class=\"outside\" fill=\"" << grey_colour(outline_shade_grey)
      << "\" fill-rule=\"evenodd\" stroke=\"none\" d=\"M0 0H1V" << domain.height << "H0Z";
  rings_path(svg, *domain.region);
  svg << "\"/>\n<path class=\"domain\" fill=\"none\" stroke=\"" << grey_colour(outline_line_grey)
      << "\" stroke-width=\"" << 1.5 / frame.pixels_per_unit << "\" d=\"";
  rings_path(svg, *domain.region);
  svg << "\"/>\n";
}

}  // namespace

// The domain at its aspect, y upwards, the layers cut to it; lines are a
// pixel wide, as the window draws them, in domain units: renderers and
// plotters that know no non-scaling strokes draw them so too.
void save_svg(const Diagram& diagram, const Frame_layers& layers, const Svg_paper& paper,
              const std::string& path)
{
  check_picture_format(path, {Picture_format::svg});
  const Svg_frame frame = svg_frame(paper, diagram.domain());
  Svg_text svg(path);
  start_svg_sheet(svg, frame, paper, diagram.domain());
  const Domain_size size = domain_size(diagram.domain());
  svg << "<clipPath id=\"domain\"><rect width=\"" << size.width << "\" height=\"" << size.height
      << "\"/></clipPath>\n<g clip-path=\"url(#domain)\" fill=\"none\" stroke-width=\""
      << 1 / frame.pixels_per_unit << "\">\n";
  if (layers.delaunay_edges)
    delaunay_edges(svg, diagram);
  const Solved_power_cells* power = layers.power_cells.get();
  if (layers.voronoi_edges && power)
    power_edges(svg, power->cells);
  else if (layers.voronoi_edges)
    voronoi_edges(svg, diagram);
  if (layers.generators)
    generators(svg, diagram, frame);
  if (layers.centroids)
    centroids(svg, power ? power_centroids_as_points(*power) : diagram.cell_centroids());
  if (layers.trajectories)
    trajectories(svg, diagram, frame);
  domain_outline(svg, diagram.domain(), frame);
  svg << "</g>\n";
  end_svg_sheet(svg);
  svg.commit();
}
