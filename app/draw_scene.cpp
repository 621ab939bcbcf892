#include "app/plenko_dlg.h"
#include "app/platform/text_bitmap.h"
#include "diagram/stipple_dots.h"
#include "render/centroid_rings.h"
#include "render/dot_drawing.h"
#include "render/frame.h"
#include "render/side_legend.h"
#include "render/view_drawing.h"
#include "render/view_vertices.h"
#include "render/visible_layers.h"

#include <GL/gl.h>

#include <algorithm>
#include <cmath>

// Layers in stacking order: with no depth test, each one paints over the
// ones before it. The rings set no width: they take the width in force.
// The density's picture lies beneath them all. Cells a few pixels wide show
// as pictures of how densely their generators lie, or how many of them are
// not hexagons: their edges and points would only paint the picture black,
// and their centroids' rings, wider than the cells, red.
// Stipples show the generators alone. Under the capacity method, once its
// weights are solved, the cells are the power cells: their edges, their
// sides and their centroids, and the generators they hide are marked in magenta.
void CPlenkoDlg::DrawScene()
{
  follow_domain();
  load_view_projection(view);
  clear_view(view);
  if (density_shown())
    draw_density();
  const bool edges_hidden = !show_stipples && cells_too_small_for_edges();
  if (show_stipples)
    draw_tiles(view, [this] { draw_stipples(); });
  else
    draw_diagram(edges_hidden, document.power_cells());
  dim_copies(view);
  outline_drawing.draw(diagram.domain(), view, view.device_pixels(1.5f));
  if (show_trajectories) {
    // Recorded points are plain floats; the translation is exact enough
    // for one-pixel dots at every zoom short of the deepest.
    glTranslated(-view.centre().x, -view.centre().y, 0);
    diagram.draw_trajectories();
    glLoadIdentity();
  }
  if (!lloyd_repeat && selected_vertex != Diagram::Vertex_handle() && right_button_down &&
      left_button_down)
    draw_lines(circumcircle_lines(diagram, selected_vertex, view), view.device_pixels(2), 0, 1, 0);
  draw_sources();
  end_view_frame();
  if (show_cells_by_sides)
    draw_side_legend(view, side_legend_pictures());
  glFlush();
  show_view_status(edges_hidden);
}

// Over the density's picture, the pictures of small cells darken it rather
// than hide it.
void CPlenkoDlg::draw_diagram(bool edges_hidden, const Layer_arrays::Power_cells& power)
{
  const auto draw_picture = density_shown() ? multiply_pixel_picture : draw_pixel_picture;
  if (show_cells_by_sides && edges_hidden)
    draw_picture(layers.defect_share(diagram, view));
  if (show_generators && edges_hidden && !show_cells_by_sides)
    draw_picture(layers.generator_density(diagram, view));
  draw_tiles(view, [&] { draw_layers(edges_hidden, power); });
}

void CPlenkoDlg::draw_density()
{
  if (const Placed_density* placement = diagram.density_placement())
    draw_pixel_picture(density_layer.picture(document.density_source()->greys(), *placement, view));
}

// Dots of the fixed radius as the view scales it, however small: at least
// a pixel each.
void CPlenkoDlg::draw_stipples()
{
  draw_dots(layers.stipples(diagram, view), float(fixed_dot_radius(diagram)),
            std::min(view.scale_x(), view.scale_y()));
}

void CPlenkoDlg::draw_layers(bool edges_hidden, const Layer_arrays::Power_cells& power)
{
  if (edges_hidden)
    return;
  if (show_cells_by_sides) {
    const Sided_cells& cells =
        power ? layers.power_cells_by_sides(power, view) : layers.cells_by_sides(diagram, view);
    draw_filled_triangles(cells.xy, cells.rgb);
  }
  if (show_delaunay_edges)
    draw_lines(layers.delaunay_edges(diagram, view), view.device_pixels(1), 0, 0, 1);
  if (show_voronoi_edges)
    draw_lines(power ? layers.power_edges(power, view) : layers.voronoi_edges(diagram, view),
               view.device_pixels(1), 0, 0, 0);
  if (show_generators && power)
    draw_points(layers.hidden_generators(power, view), view.device_pixels(7), 0.85f, 0, 0.85f);
  if (show_generators)
    draw_points(layers.generators(diagram, view), view.device_pixels(3), 0, 0, 0);
  if (show_centroids && power)
    draw_centroid_rings(
        layers.power_centroids(power),
        [&]() -> const std::vector<float>& { return layers.power_centroid_rings(power, view); },
        view, 1, 0, 0);
  else if (show_centroids)
    draw_centroid_rings(layers, diagram, view, 1, 0, 0);
}

// The key's labels in the window's own font, as sharp as its other text.
std::vector<Pixel_picture> CPlenkoDlg::side_legend_pictures()
{
  std::vector<Pixel_picture> pictures;
  for (const std::string& label : side_legend_labels()) {
    Text_bitmap text = DrawTextBitmap(*this, label);
    pictures.push_back({text.width, text.height, std::move(text.rgb)});
  }
  return pictures;
}

// What pictures and batch mode draw of the whole domain.
Frame_layers CPlenkoDlg::shown_layers() const
{
  return {show_delaunay_edges, show_voronoi_edges, show_generators, show_centroids,
          show_trajectories, document.power_cells()};
}

// Generators spread over the square stand 1 / sqrt(n) apart.
bool CPlenkoDlg::cells_too_small_for_edges() const
{
  const double smallest_cell_pixels = 3;
  const std::size_t n = diagram.number_of_vertices();
  const double scale = std::min(view.scale_x(), view.scale_y());
  return n > 0 && scale / std::sqrt(double(n)) < smallest_cell_pixels;
}

// A small orange square around each source, the same size at every zoom.
void CPlenkoDlg::draw_sources() const
{
  const double half = view.device_pixels(4);
  const double half_x = half / view.scale_x(), half_y = half / view.scale_y();
  View_vertices corners(view);
  for (const Diagram::Point& s : document.sources) {
    const double x0 = s.x() - half_x, x1 = s.x() + half_x;
    const double y0 = s.y() - half_y, y1 = s.y() + half_y;
    const double square[][2] = {{x0, y0}, {x1, y0}, {x1, y1}, {x0, y1}};
    for (int k = 0; k < 4; ++k) {
      corners.add(square[k][0], square[k][1]);
      corners.add(square[(k + 1) % 4][0], square[(k + 1) % 4][1]);
    }
  }
  draw_lines(corners.take(), view.device_pixels(1), 1, 0.5f, 0);
}
