/*
 * Builds the whole bar in one pass over the template, after which two signals drive it: a
 * triggered item sends its command, and a popup about to show has its items updated. Both
 * connections hold the owner by reference, so it must outlive the bar's use.
 */
#include "app/platform/menu_bar.h"

#include "app/platform/action_ui.h"
#include "app/platform/wnd.h"

#include <QAction>
#include <QMenu>

namespace {

void add_item(QMenu& popup, const Menu_item_template& item, HACCEL keys, CWnd& owner)
{
  if (item.command == 0) {
    popup.addSeparator();
    return;
  }
  QAction* action = popup.addAction(item_text(item.text, item.command, keys));
  action->setData(item.command);
  keep_keys(*action, keys);
  // Copied so that the connection holds the number itself and not a reference into the template.
  const unsigned int command = item.command;
  QObject::connect(action, &QAction::triggered, [&owner, command] { owner.SendCommand(command); });
}

void update_items(QMenu& popup, CWnd& owner)
{
  for (QAction* action : popup.actions()) {
    // add_item gave separators no command number, so there is nothing to ask the owner about.
    if (action->isSeparator())
      continue;
    update_action(*action, owner);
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
                     [popup, &owner] { update_items(*popup, owner); });
  }
  return bar;
}
