/*
 * Lists the main toolbar's buttons, each a command id with an icon; the ids are those of menu
 * items, so a button and its item send the same command.
 */
#include "resources/resource.h"
#include "resources/tables.h"

std::vector<Toolbar_template> toolbars()
{
  // An entry with id 0 and no icon is a separator: the three part generators, algorithms, fitting
  // the view and what the view shows.
  const Toolbar_template main_tools{
      IDR_TOOLBAR,
      "Tools",
      {
          {ID_GENERATORS_RANDOM, Tool_icon::random_points},
          {ID_GENERATORS_ONAGRID, Tool_icon::grid_points},
          {0, Tool_icon::none},
          {ID_ALGORITHMS_LLOYD, Tool_icon::lloyd_step},
          {ID_ALGORITHMS_LLOYDUNTILCONVERGED, Tool_icon::run},
          {ID_ALGORITHMS_LLOYDREPEAT, Tool_icon::repeat},
          {ID_ALGORITHMS_MINIMISE, Tool_icon::minimise},
          {ID_ALGORITHMS_STOP, Tool_icon::stop},
          {0, Tool_icon::none},
          {ID_VIEW_FIT, Tool_icon::fit},
          {0, Tool_icon::none},
          {ID_VIEW_VORONOIEDGES, Tool_icon::voronoi_edges},
          {ID_VIEW_DELAUNAYEDGES, Tool_icon::delaunay_edges},
          {ID_VIEW_CENTROIDS, Tool_icon::centroids},
          {ID_VIEW_CONVERGENCE, Tool_icon::convergence},
      }};
  return {main_tools};
}
