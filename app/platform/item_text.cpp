/*
 * Splits an item's text at its first tab: "&Open\tCtrl+O" gives the name "Open" and the tooltip
 * "Open (Ctrl+O)".
 */
#include "app/platform/item_text.h"

std::string item_name(const std::string& item_text)
{
  const std::string name = item_text.substr(0, item_text.find('\t'));
  std::string shown;
  for (std::size_t i = 0; i < name.size(); ++i) {
    // The character after the mark is taken as it stands, so "&&" leaves one '&'; an '&' at the
    // very end is kept.
    if (name[i] == '&' && i + 1 < name.size())
      ++i;
    shown += name[i];
  }
  return shown;
}

std::string item_tooltip(const std::string& item_text)
{
  const std::size_t tab = item_text.find('\t');
  const std::string name = item_name(item_text);
  if (tab == std::string::npos || tab + 1 == item_text.size())
    return name;
  return name + " (" + item_text.substr(tab + 1) + ")";
}
