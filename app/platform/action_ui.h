#ifndef PLENKO_PLATFORM_ACTION_UI_H
#define PLENKO_PLATFORM_ACTION_UI_H

#include "app/platform/cmd_ui.h"
#include "app/platform/resources.h"

#include <QString>

#include <string>

class CWnd;
class QAction;

// The item's own text up to its tab, and the command's key from `keys`, so
// that the menus show the keys that work, all written alike; without a
// table, the key the text itself names.
QString item_text(const std::string& text, unsigned int command, HACCEL keys);

// The action that a menu item and a tool button of one command share, as
// the command's update handler sees it.
class Action_ui : public CCmdUI {
public:
  Action_ui(QAction& action, unsigned int id, HACCEL keys);

  void SetCheck(int check) override;
  // An exclusive group is what the menu draws a round mark for; the
  // handlers, not the group, decide which item of the choice holds it.
  void SetRadio(bool on) override;
  void SetText(const std::string& text) override;
  void Enable(bool on) override;

private:
  QAction& action;
  HACCEL keys;
};

// The accelerator table whose keys the action's text shows, kept on the
// action, so that a tool button sharing it shows the same keys.
void keep_keys(QAction& action, HACCEL keys);

// Asks `owner` for the state of the action's command, which the action
// carries.
void update_action(QAction& action, CWnd& owner);

#endif
