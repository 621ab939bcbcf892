/*
 * Holds the texts that the program looks up by id: status bar panes, progress lines, chart labels,
 * messages, file filters, undo names and the shortcut help. Many are patterns whose %1, %2 and so
 * on are filled in when shown, so the numbers, not their order in the text, tie a pattern to its
 * values. Texts may therefore be reworded freely as long as each number keeps its meaning. Symbols
 * such as ω, × and √ stand in ordinary literals, so the file's encoding must be kept when it is
 * saved.
 */
#include "resources/resource.h"
#include "resources/tables.h"

// A number may occur twice: in "%1 generators (%2 × %2 grid)" the values 144 and 12 give "144
// generators (12 × 12 grid)". A percent sign with no digit after it is meant to be shown, as in
// "Seeding %1%". Some values are words: the 3 of a third seeding arrives as "3rd", giving "seed 7,
// 3rd seeding". Singular forms have entries of their own, since a pattern cannot drop the plural;
// "1 repeated point merged" thus takes one value where its plural takes two.
std::vector<String_entry> strings()
{
  // File filters are pairs of a description and its patterns, split by | and ended by ||; a
  // missing half would shift the pairs after it. Menu texts repeat the mnemonic and key of the
  // item in menus(), as "&Random by density\tR" does. The IDS_DID_ names are worded to follow
  // "&Undo %1", as in "Undo Lloyd step". In the shortcut help a tab parts key from meaning;
  // adjacent literals join with nothing between, so a broken sentence needs its space before the
  // quote. The energy chart subtracts 5/(18√3), about 0.1604, the hexagonal value.
  return {
      {IDS_ABOUTBOX, "&About Plenko..."},
      {IDS_POINT_FILTER, "Point files (*.csv;*.txt)|*.csv;*.txt|All files (*)|*||"},
      {IDS_PICTURE_FILTER, "PNG picture (*.png)|*.png|JPEG picture (*.jpg;*.jpeg)|*.jpg;*.jpeg|SVG picture (*.svg)|*.svg||"},
      {IDS_STATUS_GENERATORS, "%1 generators"},
      {IDS_STATUS_ONE_GENERATOR, "1 generator"},
      {IDS_STATUS_GRID, "%1 generators (%2 × %2 grid)"},
      {IDS_STATUS_ITERATIONS, "iteration %1"},
      {IDS_STATUS_ENERGY, "n·E %1"},
      {IDS_STATUS_DISPLACEMENT, "moved ≤ %1, mean %2, gradient %3 spacings"},
      {IDS_STATUS_STEP_TIME, "step %1 s"},
      {IDS_STATUS_RUNNING, "Lloyd running"},
      {IDS_STATUS_CURSOR, "x %1, y %2"},
      {IDS_STATUS_SEED, "seed %1, %2 seeding"},
      {IDS_STATUS_MERGED, "%1, %2 repeated points merged"},
      {IDS_STATUS_MERGED_ONE, "%1, 1 repeated point merged"},
      {IDS_NOT_ENOUGH_MEMORY, "Not enough memory for %1 generators: they need about %2."},
      {IDS_UNTIL_CONVERGED, "Lloyd until &converged (tolerance %1)\tU"},
      {IDS_CHART_TITLE, "Convergence"},
      {IDS_CHART_ITERATION, "iteration"},
      {IDS_CHART_ENERGY, "n·E − 5/(18√3) (hexagonal)"},
      {IDS_CHART_DISPLACEMENT, "largest displacement"},
      {IDS_CHART_GRADIENT, "gradient"},
      {IDS_CHART_SPACINGS, "mean spacings"},
      {IDS_TRAJECTORY_FULL,
       "The trajectories have filled their memory budget of %1 MiB, so recording "
       "has stopped; the relaxation goes on. Switch Trajectories off and on again "
       "to record afresh."},
      {IDS_ADD_SOURCE_WAITING, "Click where the source should go."},
      {IDS_EDGES_HIDDEN, "Edges hidden at this zoom: cells are smaller than 3 pixels."},
      {IDS_SIX_SIDED_SHARE, "Six-sided cells: %1% of the cells inside the square."},
      {IDS_SIX_SIDED_ALL, "Six-sided cells: %1% of all cells."},
      {IDS_SIDE_COUNTS, "Five-sided: %1, seven-sided: %2."},
      {IDS_PROGRESS_LLOYD, "Lloyd %1 / %2"},
      {IDS_PROGRESS_REPEAT, "Lloyd (repeat): step %1"},
      {IDS_PROGRESS_CONVERGING, "Lloyd until converged: step %1"},
      {IDS_PROGRESS_SEEDING, "Seeding %1%"},
      {IDS_PROGRESS_LOADING, "Loading %1%"},
      {IDS_PROGRESS_SAVING, "Saving points…"},
      {IDS_PROGRESS_EXPORTING, "Exporting the picture…"},
      {IDS_CANCEL_WORK, "Cancel"},
      {IDS_SHORTCUTS,
       "Keyboard shortcuts\n\n"
       "R\trandom generators, by the density while one is set\n"
       "G\tgenerators on a grid\n"
       "L\tone Lloyd step\n"
       "Ctrl+L\tLloyd steps on and off\n"
       "U\tLloyd until converged: the gradient below the tolerance\n"
       "Escape\tstop the work under way\n"
       "O\toptions (number of generators, tolerance, over-relaxation ω, density γ)\n"
       "C, V, D\tcentroids, Voronoi edges, Delaunay edges\n"
       "Home\tfit the square to the window\n"
       "Arrows\tpan\n"
       "Ctrl+O\topen points\n"
       "Ctrl+S\tsave points\n"
       "Ctrl+E\texport the picture\n"
       "Ctrl+Z\tundo\n"
       "Ctrl+Shift+Z\tredo\n"
       "Ctrl+Q\tquit\n\n"
       "Mouse: a left click or drag adds generators, a right drag moves the "
       "nearest one, the wheel zooms, the middle button pans.\n\n"
       "Density: File > Open density image… weighs the cells by a PNG or JPEG "
       "picture, darker denser by the γ set in Options; R then draws the "
       "generators by it, View > Density shows it under the diagram, and "
       "File > Clear density makes the cells uniform again. Domain > Fit to "
       "picture makes the domain the rectangle the picture fills."},
      {IDS_HISTORY_FILTER, "CSV log (*.csv)|*.csv||"},
      {IDS_SAVE_CHANGES, "Save changes?"},
      {IDS_SAVE_BUTTON, "Save"},
      {IDS_DISCARD_BUTTON, "Discard"},
      {IDS_CANCEL_BUTTON, "Cancel"},
      {IDS_STATE_NOT_KEPT, "Not enough memory to keep the last state for Undo."},
      {IDS_PROGRESS_RESTORING, "Restoring %1%"},
      {IDS_PROGRESS_MINIMISING, "Minimising energy: iteration %1, gradient %2"},
      {IDS_OMEGA_RANGE, "Please enter an over-relaxation ω of at least 1 and less than 2."},
      {IDS_DOMAIN_FILTER, "Domain outlines (*.geojson;*.json;*.wkt)|*.geojson;*.json;*.wkt|All files (*)|*||"},
      {IDS_DID_OPEN_DOMAIN, "Open domain"},
      {IDS_CLICK_OUTSIDE_DOMAIN, "Outside the domain: no generator added."},
      {IDS_SOURCE_OUTSIDE_DOMAIN, "Outside the domain: no source placed."},
      {IDS_MASS_ERROR, "mass error %1"},
      {IDS_DENSITY_FILTER, "PNG and JPEG pictures (*.png;*.jpg;*.jpeg)|*.png;*.jpg;*.jpeg|All files (*)|*||"},
      {IDS_PROGRESS_READING_DENSITY, "Reading the density image…"},
      {IDS_STATUS_DENSITY, "density %1, γ %2"},
      {IDS_RANDOM, "&Random\tR"},
      {IDS_RANDOM_BY_DENSITY, "&Random by density\tR"},
      {IDS_DENSITY_NO_MEMORY,
       "Not enough memory to weigh %1 by γ %2: the density stays weighed by γ %3."},
      {IDS_FIT_TO_PICTURE,
       "%1 is %2 × %3 pixels, not of the domain's shape: the domain around it would "
       "count as white and take dots of its own.\n\nFit the domain to the picture, "
       "a rectangle 1 wide and %4 tall?"},
      {IDS_DRAW_BY_DENSITY, "R draws generators by the density"},
      {IDS_CENTROIDS_HIDDEN, "Centroids hidden at this zoom: cells are smaller than 3 pixels."},
      {IDS_EDGES_AND_CENTROIDS_HIDDEN,
       "Edges and centroids hidden at this zoom: cells are smaller than 3 pixels."},
      {IDS_PAGE_CHECK, "Please enter a page: %1."},
      {IDS_OPTIONAL_MM_CHECK, "Please enter a length from %1 to %2 mm, or nothing."},
      {IDS_UNDO, "&Undo"},
      {IDS_UNDO_WHAT, "&Undo %1"},
      {IDS_REDO, "&Redo"},
      {IDS_REDO_WHAT, "&Redo %1"},
      {IDS_DID_CLEAR, "Clear"},
      {IDS_DID_RANDOM, "Random generators"},
      {IDS_DID_GRID, "Grid"},
      {IDS_DID_ADD_RANDOM, "Add random"},
      {IDS_DID_HEXAGONAL, "Hexagonal lattice"},
      {IDS_DID_OPEN, "Open points"},
      {IDS_DID_ADD_GENERATORS, "Added generators"},
      {IDS_DID_MOVE, "Generator move"},
      {IDS_DID_LLOYD_STEP, "Lloyd step"},
      {IDS_DID_LLOYD_RUN, "Lloyd run"},
      {IDS_DID_MINIMISE, "Energy minimisation"},
      {IDS_DID_DOMAIN, "Domain change"},
      {IDS_POINTS_FILE_NAME, "points-%1.csv"},
      {IDS_HISTORY_FILE_NAME, "history.csv"},
      {IDS_METHOD_LLOYD, "Lloyd"},
      {IDS_METHOD_OVERRELAXED, "Over-relaxed Lloyd"},
      {IDS_METHOD_QUASINEWTON, "Quasi-Newton"},
      {IDS_METHOD_CAPACITY, "Capacity-constrained"},
      {IDS_SPECTRUM_TITLE, "Spectrum"},
      {IDS_SPECTRUM_CAPTION,
       "%1 generators: peak %2 at %3 principal frequencies, power below half of it %4, "
       "normalised minimum distance %5"},
      {IDS_SPECTRUM_TOO_FEW, "No spectrum of fewer than two generators"},
      {IDS_PROGRESS_SPECTRUM, "Measuring the spectrum"},
  };
}
