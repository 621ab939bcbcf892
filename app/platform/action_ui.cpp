#include "app/platform/action_ui.h"

#include "app/platform/dialog_window.h"

#include <QAction>

Action_ui::Action_ui(QAction& action, unsigned int id) : CCmdUI(id), action(action) {}

void Action_ui::SetCheck(int check)
{
  action.setCheckable(true);
  action.setChecked(check != 0);
}

void Action_ui::SetText(const std::string& text)
{
  action.setText(QString::fromStdString(text));
}

void Action_ui::Enable(bool on)
{
  action.setEnabled(on);
}

void update_action(QAction& action, CWnd& owner)
{
  Action_ui ui(action, action.data().toUInt());
  Dialog_window::update_command(owner, ui);
}
