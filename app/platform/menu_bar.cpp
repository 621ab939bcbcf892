#include "app/platform/menu_bar.h"

#include "app/platform/dialog_window.h"
#include "app/platform/wnd.h"

#include <QAction>
#include <QActionGroup>
#include <QMenu>

namespace {

class Action_ui : public CCmdUI {
public:
  Action_ui(QAction& action, unsigned int id) : CCmdUI(id), action(action) {}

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

  void SetText(const std::string& text) override { action.setText(QString::fromStdString(text)); }

  void Enable(bool on) override { action.setEnabled(on); }

private:
  QAction& action;
};

void add_item(QMenu& popup, const Menu_item_template& item, CWnd& owner)
{
  if (item.command == 0) {
    popup.addSeparator();
    return;
  }
  QAction* action = popup.addAction(QString::fromStdString(item.text));
  action->setData(item.command);
  const unsigned int command = item.command;
  QObject::connect(action, &QAction::triggered, [&owner, command] { owner.SendCommand(command); });
}

void update_items(QMenu& popup, CWnd& owner)
{
  for (QAction* action : popup.actions()) {
    if (action->isSeparator())
      continue;
    Action_ui ui(*action, action->data().toUInt());
    Dialog_window::update_command(owner, ui);
  }
}

}  // namespace

QMenuBar* build_menu_bar(const Menu_template& menu, CWnd& owner, QWidget* parent)
{
  auto* bar = new QMenuBar(parent);
  for (const Popup_template& popup_template : menu.popups) {
    QMenu* popup = bar->addMenu(QString::fromStdString(popup_template.text));
    for (const Menu_item_template& item : popup_template.items)
      add_item(*popup, item, owner);
    QObject::connect(popup, &QMenu::aboutToShow, [popup, &owner] { update_items(*popup, owner); });
  }
  return bar;
}
