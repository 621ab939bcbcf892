#ifndef PLENKO_PLATFORM_RESOURCES_H
#define PLENKO_PLATFORM_RESOURCES_H

#include "app/platform/resource_types.h"

#include <string>

// Handles of loaded resources: the resource data itself, which lives as
// long as the program, so nothing is ever freed.
typedef const Icon_template* HICON;
typedef const Accelerator_table* HACCEL;

// Each returns null, or an empty string, when the program has no such resource.
const Dialog_template* FindDialogTemplate(unsigned int id);
const Menu_template* FindMenu(unsigned int id);
const Toolbar_template* FindToolbar(unsigned int id);
// The text of the item of `command` in menu `menu_id`.
std::string GetMenuString(unsigned int menu_id, unsigned int command);
HICON LoadIcon(unsigned int id);
HACCEL LoadAccelerators(unsigned int id);
std::string LoadString(unsigned int id);

#endif
