/*
 * Lets a command's update handler change a QAction through the CCmdUI interface. The action itself
 * carries the command's id in its data and its key table in a property, so update_action needs no
 * more than the action and the owner to ask.
 */
#include "app/platform/action_ui.h"

#include "app/platform/dialog_window.h"
#include "app/platform/virtual_keys.h"

#include <QAction>
#include <QActionGroup>

namespace {

const char* const keys_property = "accelerators";

HACCEL keys_of(const QAction& action)
{
  // An action without the property gives a null table, and item_text then falls back to the key in
  // the text.
  return static_cast<HACCEL>(action.property(keys_property).value<const void*>());
}

}  // namespace

QString item_text(const std::string& text, unsigned int command, HACCEL keys)
{
  const std::size_t tab = text.find('\t');
  // Without a tab, npos makes substr take the whole text.
  const QString label = QString::fromStdString(text.substr(0, tab));
  const QString key = keys ? key_text(keys, command)
                    : tab == std::string::npos ? QString()
                                               : QString::fromStdString(text.substr(tab + 1));
  return key.isEmpty() ? label : label + QLatin1Char('\t') + key;
}

Action_ui::Action_ui(QAction& action, unsigned int id, HACCEL keys)
    : CCmdUI(id), action(action), keys(keys)
{
}

void Action_ui::SetCheck(int check)
{
  action.setCheckable(true);
  action.setChecked(check != 0);
}

void Action_ui::SetRadio(bool on)
{
  // A group is made once per action and belongs to the action's parent; an action already in one
  // stays there.
  if (!action.actionGroup())
    (new QActionGroup(action.parent()))->addAction(&action);
  SetCheck(on ? 1 : 0);
}

void Action_ui::SetText(const std::string& text)
{
  action.setText(item_text(text, id, keys));
}

void Action_ui::Enable(bool on)
{
  action.setEnabled(on);
}

void keep_keys(QAction& action, HACCEL keys)
{
  action.setProperty(keys_property, QVariant::fromValue(static_cast<const void*>(keys)));
}

void update_action(QAction& action, CWnd& owner)
{
  Action_ui ui(action, action.data().toUInt(), keys_of(action));
  Dialog_window::update_command(owner, ui);
}
