#ifndef PLENKO_PLATFORM_ACTION_UI_H
#define PLENKO_PLATFORM_ACTION_UI_H

#include "app/platform/cmd_ui.h"

class CWnd;
class QAction;

// The action that a menu item and a tool button of one command share, as
// the command's update handler sees it.
class Action_ui : public CCmdUI {
public:
  Action_ui(QAction& action, unsigned int id);

  void SetCheck(int check) override;
  void SetText(const std::string& text) override;
  void Enable(bool on) override;

private:
  QAction& action;
};

// Asks `owner` for the state of the action's command, which the action carries.
void update_action(QAction& action, CWnd& owner);

#endif
