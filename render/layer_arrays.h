#ifndef PLENKO_RENDER_LAYER_ARRAYS_H
#define PLENKO_RENDER_LAYER_ARRAYS_H

#include "diagram/capacity_relaxation.h"
#include "diagram/diagram.h"
#include "render/cells_by_sides.h"
#include "render/pixel_density.h"
#include "render/vertex_grid.h"
#include "render/view.h"

#include <cstddef>
#include <memory>
#include <vector>

// The vertex arrays of the layers a frame shows, kept from frame to frame
// and built again only when the generators or the view changed.
class Layer_arrays {
public:
  // A plain function pointer, so a builder gets its input through the arguments; a lambda with
  // captures will not convert to it.
  typedef std::vector<float> (*Builder)(const Diagram&, const Vertex_grid&, const View&,
                                        const View::Box&);

  const std::vector<float>& voronoi_edges(const Diagram& d, const View& view);
  const std::vector<float>& delaunay_edges(const Diagram& d, const View& view);
  const std::vector<float>& generators(const Diagram& d, const View& view);
  const std::vector<float>& centroid_rings(const Diagram& d, const View& view);
  const std::vector<float>& stipples(const Diagram& d, const View& view);
  const Sided_cells& cells_by_sides(const Diagram& d, const View& view);
  const Pixel_picture& generator_density(const Diagram& d, const View& view);
  const Pixel_picture& defect_share(const Diagram& d, const View& view);

  // The same layers of a capacity run's power cells, built again when the
  // cells or the view changed.
  typedef std::shared_ptr<const Solved_power_cells> Power_cells;
  const std::vector<float>& power_edges(const Power_cells& cells, const View& view);
  const Sided_cells& power_cells_by_sides(const Power_cells& cells, const View& view);
  const std::vector<float>& hidden_generators(const Power_cells& cells, const View& view);
  const std::vector<Diagram::Point>& power_centroids(const Power_cells& cells);
  const std::vector<float>& power_centroid_rings(const Power_cells& cells, const View& view);

private:
  struct Layer {
    std::vector<float> xy;
    // The largest size_t stands for "never built", so the first request builds whatever its view.
    std::size_t revision = std::size_t(-1);
    View view;
  };

  const std::vector<float>& current(Layer& layer, const Diagram& d, const View& view,
                                    Builder build);
  struct Picture {
    Pixel_picture pixels;
    std::size_t revision = std::size_t(-1);
    View view;
  };
  typedef Pixel_picture (*Painter)(const Diagram&, const Vertex_grid&, const View&);
  const Pixel_picture& current(Picture& picture, const Diagram& d, const View& view, Painter paint);
  const Vertex_grid& grid_of(const Diagram& d);

  // Known by the cells it was built from, which it does not keep alive:
  // the run frees them at its next solve.
  template <class T>
  struct Power_layer {
    T built;
    std::weak_ptr<const Solved_power_cells> of;
    View view;
    bool fresh = false;
  };
  template <class T, class Build>
  const T& current(Power_layer<T>& layer, const Power_cells& cells, const View& view, Build build);

  Layer voronoi, delaunay, points, rings, dots;
  Picture density, defects;
  Sided_cells cells;
  std::size_t cells_revision = std::size_t(-1);
  View cells_view;
  std::unique_ptr<Vertex_grid> grid;
  std::size_t grid_revision = std::size_t(-1);
  Power_layer<std::vector<float>> power_sides, hidden, power_rings;
  Power_layer<Sided_cells> power_sided;
  Power_layer<std::vector<Diagram::Point>> centres;
};

#endif
