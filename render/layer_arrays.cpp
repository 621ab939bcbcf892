/*
 * Caches what each layer draws and rebuilds it only when its key changes. Diagram layers are keyed
 * by the diagram's revision and the view, and share one vertex grid; power layers are keyed by the
 * owner of the solved cells and the view. The public methods hand their cache slot and build
 * function to an overload of current, except cells_by_sides, which makes the same check itself.
 * The returned references point into the caches, so a later rebuild of the same layer changes what
 * they show.
 */
#include "render/layer_arrays.h"

#include "render/power_cell_drawing.h"
#include "render/visible_layers.h"

const std::vector<float>& Layer_arrays::current(Layer& layer, const Diagram& d,
                                                const View& view, Builder build)
{
  if (layer.revision != d.revision() || layer.view != view) {
    // The key is stored only after the build: if that throws, the old key stays and the next call
    // tries again.
    layer.xy = build(d, grid_of(d), view, view.to_build());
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
  // The view is not part of this key, so panning or zooming reuses the grid.
  if (!grid || grid_revision != d.revision()) {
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
  // The leading :: picks the free painter; without it the name would find this member function.
  return current(density, d, view, ::generator_density);
}

const Pixel_picture& Layer_arrays::defect_share(const Diagram& d, const View& view)
{
  return current(defects, d, view, ::defect_share);
}

// The same cells as before: sharing their owner, even one since freed,
// whose record the layer's weak pointer keeps from being reused.
template <class T, class Build>
const T& Layer_arrays::current(Power_layer<T>& layer, const Power_cells& cells, const View& view,
                               Build build)
{
  const bool same = !layer.of.owner_before(cells) && !cells.owner_before(layer.of);
  // An empty weak pointer and an empty shared pointer count as the same owner, so `fresh`, not the
  // comparison, tells that a layer was never built.
  if (!layer.fresh || !same || layer.view != view) {
    layer.built = build();
    layer.of = cells;
    layer.view = view;
    layer.fresh = true;
  }
  return layer.built;
}

const std::vector<float>& Layer_arrays::power_edges(const Power_cells& cells, const View& view)
{
  // Capturing by reference holds because current runs the lambda before it returns and does not
  // store it.
  return current(power_sides, cells, view,
                 [&] { return visible_power_edges(cells->cells, view, view.to_build()); });
}

const Sided_cells& Layer_arrays::power_cells_by_sides(const Power_cells& cells, const View& view)
{
  return current(power_sided, cells, view,
                 [&] { return visible_power_cells_by_sides(cells->cells, view, view.to_build()); });
}

const std::vector<float>& Layer_arrays::hidden_generators(const Power_cells& cells,
                                                          const View& view)
{
  return current(hidden, cells, view,
                 [&] { return visible_hidden_generators(cells->cells, view, view.to_build()); });
}

const std::vector<Diagram::Point>& Layer_arrays::power_centroids(const Power_cells& cells)
{
  // Centroids do not depend on the view, so a constant default one is passed and new cells alone
  // cause a rebuild.
  return current(centres, cells, View(), [&] { return power_centroids_as_points(*cells); });
}

const std::vector<float>& Layer_arrays::power_centroid_rings(const Power_cells& cells,
                                                             const View& view)
{
  // Takes the centroids from their own cache: a changed view rebuilds the rings but not the
  // centroids.
  return current(power_rings, cells, view, [&] {
    return centroid_ring_lines(power_centroids(cells), view, view.to_build());
  });
}
