#ifndef PLENKO_PLATFORM_TOOL_BAR_H
#define PLENKO_PLATFORM_TOOL_BAR_H

#include <memory>

class CWnd;

// A row of buttons along the top of a window's client area, from a tool
// bar template, one for each command of it that the window's menu holds. A button and the menu item of its command are one action:
// they send the same command, and the command's update handler enables and
// checks both, asked while the program idles as the menu asks when it opens. A button's tooltip is its item's text, name and key.
class CToolBar {
public:
  CToolBar();
  ~CToolBar();

  // False when the owner has no window or no tool bar has that number.
  bool Create(CWnd* owner, unsigned int toolbar_id);
  void ShowWindow(bool shown);
  bool IsWindowVisible() const;

private:
  struct Bar;
  std::unique_ptr<Bar> bar;
};

#endif
