#ifndef PLENKO_RESOURCES_TABLES_H
#define PLENKO_RESOURCES_TABLES_H

#include "app/platform/resource_types.h"

#include <vector>

// One function per kind of resource, gathered by module_resources().
std::vector<Dialog_template> dialog_templates();
std::vector<Menu_template> menus();
std::vector<Toolbar_template> toolbars();
std::vector<Accelerator_table> accelerator_tables();
std::vector<String_entry> strings();
std::vector<Icon_template> icons();

#endif
