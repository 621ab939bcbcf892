#include "app/platform/menu_bar.h"

#include "app/platform/dialog_window.h"
#include "app/platform/resources.h"
#include "app/platform/virtual_keys.h"
#include "app/platform/wnd.h"

#include <QAction>
#include <QActionGroup>
#include <QMenu>

namespace {

// The item's own text up to its tab, and the command's key from the table,
// so that the menus show the keys that work, all written alike.
QString item_text(const std::string& text, unsigned int command, HACCEL keys)
{
  const QString label = QString::fromStdString(text.substr(0, text.find('\t')));
  const QString key = key_text(keys, command);
  return key.isEmpty() ? label : label + QLatin1Char('\t') + key;
}

class Action_ui : public CCmdUI {
public:
  Action_ui(QAction& action, unsigned int id, HACCEL keys) : CCmdUI(id), action(action), keys(keys)
  {
  }

  void SetCheck(int check) override
  {
    action.setCheckable(true);
    action.setChecked(check != 0);
  }

  // An exclusive group is what the menu draws a round mark for; the
  // handlers, not the group, decide which item of the choice holds it.
  void SetRadio(bool on) override
  {
    if (!action.actionGroup())
      (new QActionGroup(action.parent()))->addAction(&action);
    SetCheck(on ? 1 : 0);
  }

  void SetText(const std::string& text) override { action.setText(item_text(text, id, keys)); }

  void Enable(bool on) override { action.setEnabled(on); }

private:
  QAction& action;
  HACCEL keys;
};

void add_item(QMenu& popup, const Menu_item_template& item, HACCEL keys, CWnd& owner)
{
  if (item.command == 0) {
    popup.addSeparator();
    return;
  }
  QAction* action = popup.addAction(item_text(item.text, item.command, keys));
  action->setData(item.command);
  const unsigned int command = item.command;
  QObject::connect(action, &QAction::triggered, [&owner, command] { owner.SendCommand(command); });
}

void update_items(QMenu& popup, HACCEL keys, CWnd& owner)
{
  for (QAction* action : popup.actions()) {
    if (action->isSeparator())
      continue;
    Action_ui ui(*action, action->data().toUInt(), keys);
    Dialog_window::update_command(owner, ui);
  }
}

}  // namespace

QMenuBar* build_menu_bar(const Menu_template& menu, CWnd& owner, QWidget* parent)
{
  auto* bar = new QMenuBar(parent);
  const HACCEL keys = LoadAccelerators(menu.keys);
  for (const Popup_template& popup_template : menu.popups) {
    QMenu* popup = bar->addMenu(QString::fromStdString(popup_template.text));
    for (const Menu_item_template& item : popup_template.items)
      add_item(*popup, item, keys, owner);
    QObject::connect(popup, &QMenu::aboutToShow,
                     [popup, keys, &owner] { update_items(*popup, keys, owner); });
  }
  return bar;
}
