/*
 * Serves each layer from a cache and rebuilds it only when it is asked for with another diagram
 * revision or another view. The public methods pair a cache slot with its builder and hand both to
 * one of the `current` overloads, while the cells by sides make the same test inline. All builders
 * share one grid that depends on the revision alone, so a pan or zoom rebuilds the layers asked
 * for but not the grid.
 */
#include "render/layer_arrays.h"

#include "render/visible_layers.h"

const std::vector<float>& Layer_arrays::current(Layer& layer, const Diagram& d,
                                                const View& view, Builder build)
{
  if (layer.revision != d.revision() || layer.view != view) {
    layer.xy = build(d, grid_of(d), view, view.to_build());
    // Stamped only after the build has returned: if it throws, the old stamp stays and the next
    // call builds again.
    layer.revision = d.revision();
    layer.view = view;
  }
  return layer.xy;
}

const Pixel_picture& Layer_arrays::current(Picture& picture, const Diagram& d, const View& view,
                                           Painter paint)
{
  if (picture.revision != d.revision() || picture.view != view) {
    picture.pixels = paint(d, grid_of(d), view);
    picture.revision = d.revision();
    picture.view = view;
  }
  return picture.pixels;
}

const Vertex_grid& Layer_arrays::grid_of(const Diagram& d)
{
  if (!grid || grid_revision != d.revision()) {
    // The new grid is complete before the assignment frees the old one.
    grid = std::make_unique<Vertex_grid>(d);
    grid_revision = d.revision();
  }
  return *grid;
}

const std::vector<float>& Layer_arrays::voronoi_edges(const Diagram& d, const View& view)
{
  return current(voronoi, d, view, visible_voronoi_edges);
}

const std::vector<float>& Layer_arrays::delaunay_edges(const Diagram& d, const View& view)
{
  return current(delaunay, d, view, visible_delaunay_edges);
}

const std::vector<float>& Layer_arrays::generators(const Diagram& d, const View& view)
{
  return current(points, d, view, visible_generators);
}

const std::vector<float>& Layer_arrays::centroid_rings(const Diagram& d, const View& view)
{
  return current(rings, d, view, visible_centroid_rings);
}

const std::vector<float>& Layer_arrays::stipples(const Diagram& d, const View& view)
{
  return current(dots, d, view, visible_stipples);
}

const Sided_cells& Layer_arrays::cells_by_sides(const Diagram& d, const View& view)
{
  if (cells_revision != d.revision() || cells_view != view) {
    cells = visible_cells_by_sides(d, grid_of(d), view, view.to_build());
    cells_revision = d.revision();
    cells_view = view;
  }
  return cells;
}

const Pixel_picture& Layer_arrays::generator_density(const Diagram& d, const View& view)
{
  // The leading :: picks the free function; the bare name would find this member instead.
  return current(density, d, view, ::generator_density);
}

const Pixel_picture& Layer_arrays::defect_share(const Diagram& d, const View& view)
{
  return current(defects, d, view, ::defect_share);
}
