#ifndef PLENKO_PLATFORM_CMD_UI_H
#define PLENKO_PLATFORM_CMD_UI_H

#include <string>

// A menu item as its command's update handler sees it, each time the menu opens.
class CCmdUI {
public:
  explicit CCmdUI(unsigned int id) : id(id) {}
  virtual ~CCmdUI() = default;

  virtual void SetCheck(int check = 1) = 0;  // 0 clears the check mark
  // One of a choice: a round mark where the menu can draw one, a check
  // mark otherwise.
  virtual void SetRadio(bool on = true) { SetCheck(on ? 1 : 0); }
  virtual void SetText(const std::string& text) = 0;
  virtual void Enable(bool on = true) = 0;  // a disabled item shows greyed

  const unsigned int id;
};

#endif
