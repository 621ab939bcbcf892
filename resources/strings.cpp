#include "resources/resource.h"
#include "resources/tables.h"

std::vector<String_entry> strings()
{
  return {{IDS_ABOUTBOX, "&About Plenko..."}};
}
