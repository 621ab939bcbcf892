#include "resources/resource.h"
#include "resources/tables.h"

std::vector<String_entry> strings()
{
  return {{IDS_ABOUTBOX, "&About Plenko..."},
          {IDS_TRAJECTORY_FULL,
           "The trajectories have filled their memory budget of %1 MiB, so recording "
           "has stopped; the relaxation goes on. Switch Trajectories off and on again "
           "to record afresh."},
          {IDS_ADD_SOURCE_WAITING, "Click where the source should go."},
          {IDS_EDGES_HIDDEN, "Edges hidden at this zoom: cells are smaller than 3 pixels."},
          {IDS_SIX_SIDED_SHARE, "Six-sided cells: %1% of the cells inside the square."}};
}
