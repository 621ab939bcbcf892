#ifndef PLENKO_PLATFORM_MENU_BAR_H
#define PLENKO_PLATFORM_MENU_BAR_H

#include "app/platform/resource_types.h"

#include <QMenuBar>

class CWnd;

// A menu bar from a menu template. Each item carries its command number:
// choosing it sends the command to `owner`, and each time a popup opens the
// owner's update handlers set its items' check marks.
QMenuBar* build_menu_bar(const Menu_template& menu, CWnd& owner, QWidget* parent);

#endif
