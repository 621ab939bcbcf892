#ifndef PLENKO_PLATFORM_SYSTEM_MENU_H
#define PLENKO_PLATFORM_SYSTEM_MENU_H

#include "app/platform/menu.h"

#include <QMenu>

class CWnd;
class QMenuBar;
class QToolButton;

// Linux window managers keep their window menu closed to programs, so a
// window gets one of its own: Restore, Move, Size, Minimize, Maximize and
// Close, then the items the program appends. Each item reaches the window as
// a system command. A button with the window's icon at the left of the menu
// bar opens it, and so does Alt+Space.
class System_menu : public CMenu {
public:
  System_menu(CWnd& owner, unsigned int window_style, QWidget* window);

  bool AppendMenu(unsigned int flags, unsigned int id, const std::string& text) override;

  void attach_to(QMenuBar& bar);
  void set_icon(const QIcon& icon);
  void popup();

private:
  void add_command(const QString& text, unsigned int id);
  void update_items();

  CWnd& owner;
  QWidget& window;
  QMenu menu;
  QToolButton* button = nullptr;
};

#endif
