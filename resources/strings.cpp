#include "resources/resource.h"
#include "resources/tables.h"

std::vector<String_entry> strings()
{
  return {
      {IDS_ABOUTBOX, "&About Plenko..."},
      {IDS_POINT_FILTER, "Point files (*.csv;*.txt)|*.csv;*.txt|All files (*)|*||"},
      {IDS_PICTURE_FILTER, "PNG picture (*.png)|*.png|SVG picture (*.svg)|*.svg||"},
      {IDS_STATUS_GENERATORS, "%1 generators"},
      {IDS_STATUS_GRID, "%1 generators (%2 × %2 grid)"},
      {IDS_STATUS_ITERATIONS, "iteration %1"},
      {IDS_STATUS_ENERGY, "n·E %1"},
      {IDS_STATUS_DISPLACEMENT, "moved at most %1, mean %2 spacings, gradient %3"},
      {IDS_STATUS_STEP_TIME, "step %1 s"},
      {IDS_STATUS_RUNNING, "Lloyd running"},
      {IDS_STATUS_CURSOR, "x %1, y %2"},
      {IDS_STATUS_SEED, "seed %1"},
      {IDS_UNTIL_CONVERGED, "Lloyd until converged (tolerance %1)\tU"},
      {IDS_CHART_TITLE, "Convergence"},
      {IDS_CHART_ITERATION, "iteration"},
      {IDS_CHART_ENERGY, "energy n·E"},
      {IDS_CHART_DISPLACEMENT, "largest displacement (spacings)"},
      {IDS_CHART_HEXAGONAL, "hexagonal optimum 5/(18√3) ≈ 0.160375"},
      {IDS_TRAJECTORY_FULL,
       "The trajectories have filled their memory budget of %1 MiB, so recording "
       "has stopped; the relaxation goes on. Switch Trajectories off and on again "
       "to record afresh."},
      {IDS_ADD_SOURCE_WAITING, "Click where the source should go."},
      {IDS_EDGES_HIDDEN, "Edges hidden at this zoom: cells are smaller than 3 pixels."},
      {IDS_SIX_SIDED_SHARE, "Six-sided cells: %1% of the cells inside the square."},
      {IDS_PROGRESS_LLOYD, "Lloyd %1 / %2"},
      {IDS_PROGRESS_REPEAT, "Lloyd (repeat): step %1"},
      {IDS_PROGRESS_CONVERGING, "Lloyd until converged: step %1"},
      {IDS_PROGRESS_SEEDING, "Seeding %1%"},
      {IDS_PROGRESS_LOADING, "Loading %1%"},
      {IDS_PROGRESS_SAVING, "Saving points…"},
      {IDS_PROGRESS_EXPORTING, "Exporting the picture…"},
      {IDS_CANCEL_WORK, "Cancel"},
  };
}
