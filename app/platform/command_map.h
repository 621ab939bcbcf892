#ifndef PLENKO_PLATFORM_COMMAND_MAP_H
#define PLENKO_PLATFORM_COMMAND_MAP_H

#include "app/platform/cmd_ui.h"

#include <cstddef>

// One row of a window's command table: the member that handles a command
// and, if the command's menu item shows a check mark, the member that says
// whether it does.
template <class Window>
struct Command_entry {
  unsigned int id;
  void (Window::*on_command)();
  void (Window::*on_update)(CCmdUI*);
};

// Runs the row of `id`: its update member when `ui` is given, else its
// command member. False when no row of the table has a member for that.
template <class Window, std::size_t N>
bool dispatch_command(Window& window, const Command_entry<Window> (&table)[N], unsigned int id,
                      CCmdUI* ui)
{
  for (const Command_entry<Window>& entry : table) {
    if (entry.id != id)
      continue;
    if (ui && entry.on_update) {
      (window.*entry.on_update)(ui);
      return true;
    }
    if (!ui && entry.on_command) {
      (window.*entry.on_command)();
      return true;
    }
  }
  return false;
}

#endif
