#ifndef PLENKO_PLATFORM_RESOURCE_TYPES_H
#define PLENKO_PLATFORM_RESOURCE_TYPES_H

#include <string>
#include <vector>

// A program's resources as the platform reads them: plain data, each piece
// found by its number.

// Window styles of a dialog template. A window without `app_window` is a
// dialog of its owner; one without `sizing_border` keeps its template size.
namespace style {
constexpr unsigned int caption = 1u << 0;
constexpr unsigned int system_menu = 1u << 1;
constexpr unsigned int sizing_border = 1u << 2;
constexpr unsigned int minimize_box = 1u << 3;
constexpr unsigned int maximize_box = 1u << 4;
constexpr unsigned int client_edge = 1u << 5;
constexpr unsigned int app_window = 1u << 6;  // shown in the task bar
constexpr unsigned int status_bar = 1u << 7;  // a status bar below the client area
constexpr unsigned int child = 1u << 8;       // a pane inside its owner's window
}  // namespace style

// The radio buttons of one dialog form one group: checking one unchecks the
// others. A check box is checked or not on its own. An edit box sends its
// number as a command when the user leaves it, and a drop-down list when the
// user picks an item.
enum class Control_kind {
  push_button,
  default_push_button,
  static_text,
  edit_box,
  icon,
  radio_button,
  check_box,
  drop_down_list
};

// Positions and sizes are in dialog units of the template's font.
struct Control_template {
  Control_kind kind;
  int id;             // -1: the control sends and exchanges nothing
  std::string text;
  unsigned int icon;  // the icon resource of an icon control
  int x, y, cx, cy;
};

// A template without controls leaves its whole client area to the program,
// which draws there and gets its mouse input.
struct Dialog_template {
  unsigned int id;
  std::string caption;
  int cx, cy;  // client area, dialog units
  std::string font;
  int point_size;
  unsigned int style;
  unsigned int menu;  // 0: no menu bar
  std::vector<Control_template> controls;
};

// An item's text may hold a tab: what follows it names the key beside it,
// which the menu shows as the menu's accelerator table has it. An '&' marks
// the next letter as the item's mnemonic.
struct Menu_item_template {
  std::string text;
  unsigned int command;  // 0: a separator
};

struct Popup_template {
  std::string text;
  std::vector<Menu_item_template> items;
};

struct Menu_template {
  unsigned int id;
  std::vector<Popup_template> popups;
  unsigned int keys = 0;  // the accelerator table whose keys the items show
};

// The pictures a tool bar's buttons show, drawn at whatever size it asks for.
enum class Tool_icon {
  none, random_points, grid_points, lloyd_step, run, repeat, minimise, stop, fit,
  voronoi_edges, delaunay_edges, centroids, convergence
};

// A button sends its command, the same as the menu item of that command,
// whose text names it; a command of 0 is a separator.
struct Tool_button_template {
  unsigned int command;
  Tool_icon icon;
};

struct Toolbar_template {
  unsigned int id;
  std::string caption;
  std::vector<Tool_button_template> buttons;
};

// Keys other than letters and digits, by their virtual-key numbers.
constexpr unsigned int VK_HOME = 0x24;
constexpr unsigned int VK_LEFT = 0x25;
constexpr unsigned int VK_UP = 0x26;
constexpr unsigned int VK_RIGHT = 0x27;
constexpr unsigned int VK_DOWN = 0x28;

namespace key_modifier {
constexpr unsigned int shift = 1u << 0;
constexpr unsigned int control = 1u << 1;
constexpr unsigned int alt = 1u << 2;
}  // namespace key_modifier

// `key` is a virtual key: for a letter, the upper-case letter. An entry
// matches only with exactly its modifiers held.
struct Accelerator_entry {
  unsigned int key;
  unsigned int modifiers;
  unsigned int command;
};

struct Accelerator_table {
  unsigned int id;
  std::vector<Accelerator_entry> entries;
};

struct String_entry {
  unsigned int id;
  std::string text;
};

// Icons are pictures of Voronoi cells in the unit square, y upwards, drawn
// at whatever size the desktop asks for.
struct Icon_point {
  float x, y;
};

struct Icon_cell {
  Icon_point generator;
  unsigned int fill;  // 0xRRGGBB
  std::vector<Icon_point> corners;
};

struct Icon_template {
  unsigned int id;
  std::vector<Icon_cell> cells;
};

struct Module_resources {
  std::vector<Dialog_template> dialogs;
  std::vector<Menu_template> menus;
  std::vector<Toolbar_template> toolbars;
  std::vector<Accelerator_table> accelerator_tables;
  std::vector<String_entry> strings;
  std::vector<Icon_template> icons;
};

// Defined by the program: the resources linked into it.
const Module_resources& module_resources();

#endif
