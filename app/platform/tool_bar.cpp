/*
 * Builds a tool bar from a template out of the actions that the window's menu bar already holds,
 * so the menu must be filled before Create() runs. A button whose command has no menu item is left
 * out. After that, an idle callback keeps the state and tooltip of each action up to date through
 * the shared Bar.
 */
#include "app/platform/tool_bar.h"

#include "app/platform/action_ui.h"
#include "app/platform/dialog_window.h"
#include "app/platform/idle_update.h"
#include "app/platform/item_text.h"
#include "app/platform/resources.h"
#include "app/platform/tool_icons.h"

#include <QAction>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPointer>
#include <QToolBar>

namespace {

// Looks one level deep, at the direct items of each popup, and returns the first match. Items
// inside nested submenus are not found.
QAction* menu_action(QWidget& window, unsigned int command)
{
  if (auto* menu_bar = window.findChild<QMenuBar*>())
    for (QAction* popup : menu_bar->actions())
      if (popup->menu())
        for (QAction* item : popup->menu()->actions())
          if (!item->isSeparator() && item->data().toUInt() == command)
            return item;
  return nullptr;
}

}  // namespace

struct CToolBar::Bar {
  // Becomes null when Qt deletes the tool bar together with its parent, which is why each use
  // tests it first.
  QPointer<QToolBar> widget;
  CWnd* owner = nullptr;

  void update() const
  {
    if (!widget)
      return;
    for (QAction* action : widget->actions()) {
      if (action->isSeparator())
        continue;
      update_action(*action, *owner);
      // Set after update_action(), so the tooltip comes from the text the action has by then.
      action->setToolTip(QString::fromStdString(item_tooltip(action->text().toStdString())));
    }
  }
};

CToolBar::CToolBar() = default;
CToolBar::~CToolBar() = default;

bool CToolBar::Create(CWnd* owner, unsigned int toolbar_id)
{
  Dialog_window* window = Dialog_window::of(owner);
  const Toolbar_template* resource = FindToolbar(toolbar_id);
  // Checked before `bar` is replaced, so a failed call leaves an earlier bar as it was.
  if (!window || !window->frame() || !resource)
    return false;
  bar = std::make_unique<Bar>();
  bar->owner = owner;
  bar->widget = new QToolBar(QString::fromStdString(resource->caption), window->frame());
  QToolBar& tools = *bar->widget;
  tools.setObjectName(QStringLiteral("tool_bar_%1").arg(toolbar_id));
  for (const Tool_button_template& button : resource->buttons) {
    // Command 0 marks a gap between groups of buttons.
    if (button.command == 0) {
      tools.addSeparator();
      continue;
    }
    if (QAction* action = menu_action(*window, button.command)) {
      // The action is shared, so this icon belongs to the menu item as well.
      action->setIcon(tool_icon(button.icon));
      tools.addAction(action);
    }
  }
  window->frame()->addToolBar(Qt::TopToolBarArea, &tools);
  window->fit_docked();
  Bar* state = bar.get();
  update_when_idle(tools, [state] { state->update(); });
  // Updates once at once, so the buttons do not wait for the first idle moment to show their
  // state.
  state->update();
  return true;
}

void CToolBar::ShowWindow(bool shown)
{
  if (bar && bar->widget)
    bar->widget->setVisible(shown);
}

bool CToolBar::IsWindowVisible() const
{
  // isHidden() rather than isVisible(): a bar that was not hidden itself counts as visible even
  // while its window is not on screen yet.
  return bar && bar->widget && !bar->widget->isHidden();
}
