/*
 * Looks resources up by number in the lists that module_resources() returns, with one linear
 * search shared by all the kinds. Most lookups hand out a pointer to the entry itself, while the
 * two text lookups return strings of their own.
 */
#include "app/platform/resources.h"

namespace {

template <class Resource>
const Resource* find(const std::vector<Resource>& resources, unsigned int id)
{
  // The first entry with the number wins; a later one with the same number is never reached.
  for (const Resource& resource : resources) {
    if (resource.id == id)
      return &resource;
  }
  return nullptr;
}

}  // namespace

const Dialog_template* FindDialogTemplate(unsigned int id)
{
  return find(module_resources().dialogs, id);
}

const Menu_template* FindMenu(unsigned int id)
{
  return find(module_resources().menus, id);
}

const Toolbar_template* FindToolbar(unsigned int id)
{
  return find(module_resources().toolbars, id);
}

// Searches the direct items of each popup in order and takes the first with the command. An empty
// result can also mean an item whose text is empty.
std::string GetMenuString(unsigned int menu_id, unsigned int command)
{
  if (const Menu_template* menu = FindMenu(menu_id))
    for (const Popup_template& popup : menu->popups)
      for (const Menu_item_template& item : popup.items)
        if (item.command == command)
          return item.text;
  return {};
}

HICON LoadIcon(unsigned int id)
{
  return find(module_resources().icons, id);
}

HACCEL LoadAccelerators(unsigned int id)
{
  return find(module_resources().accelerator_tables, id);
}

std::string LoadString(unsigned int id)
{
  const String_entry* entry = find(module_resources().strings, id);
  return entry ? entry->text : std::string();
}
