/*
 * Gathers the resource tables into one object, built on the first call and shared by later ones.
 */
#include "resources/tables.h"

const Module_resources& module_resources()
{
  static const Module_resources resources{dialog_templates(), menus(), toolbars(), accelerator_tables(),
                                          strings(), icons()};
  return resources;
}
