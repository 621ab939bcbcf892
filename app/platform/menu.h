#ifndef PLENKO_PLATFORM_MENU_H
#define PLENKO_PLATFORM_MENU_H

#include <string>

constexpr unsigned int MF_STRING = 0;
constexpr unsigned int MF_SEPARATOR = 1;

// A window's system menu, to which a dialog may append its own items; they
// reach the dialog as system commands.
class CMenu {
public:
  virtual ~CMenu() = default;
  virtual bool AppendMenu(unsigned int flags, unsigned int id = 0, const std::string& text = {}) = 0;
};

#endif
