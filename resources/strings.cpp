#include "resources/resource.h"
#include "resources/tables.h"

std::vector<String_entry> strings()
{
  return {{IDS_ABOUTBOX, "&About Plenko..."},
          {IDS_TRAJECTORY_FULL,
           "The trajectories have filled their memory budget of %1 MiB, so recording "
           "has stopped; the relaxation goes on. Switch Trajectories off and on again "
           "to record afresh."}};
}
