#include "app/platform/place_beside.h"

#include <QMainWindow>
#include <QMenuBar>
#include <QScreen>
#include <QWidget>

#include <algorithm>

namespace {

constexpr int gap = 8;

int clamped(int value, int low, int high)
{
  return std::max(low, std::min(value, high));
}

}  // namespace

QPoint place_beside(const QSize& size, const QRect& owner, int clear_above, const QRect& room)
{
  const int top = clamped(owner.top(), room.top(), room.bottom() + 1 - size.height());
  if (owner.right() + gap + size.width() <= room.right() + 1)
    return {owner.right() + 1 + gap, top};
  if (owner.left() - gap - size.width() >= room.left())
    return {owner.left() - gap - size.width(), top};
  const int left = clamped(owner.right() + 1 - size.width(), room.left(), room.right() + 1 - size.width());
  return {left, clamped(clear_above, room.top(), std::max(room.top(), room.bottom() + 1 - size.height()))};
}

void place_beside(QWidget& window, const QWidget& owner)
{
  const QScreen* screen = owner.screen();
  if (!screen)
    return;
  const QRect frame = owner.frameGeometry();
  // Below the menu bar, and below the tool bars too where the client area
  // lies in a frame of docked bars.
  int clear_above = owner.geometry().top();
  if (const auto* docks = owner.findChild<QMainWindow*>(); docks && docks->centralWidget())
    clear_above = docks->centralWidget()->mapToGlobal(QPoint(0, 0)).y();
  else if (const auto* bar = owner.findChild<QMenuBar*>())
    clear_above += bar->geometry().bottom() + 1;
  // The frame the window manager adds around the window is not known until
  // it is shown: its title bar is taken to be as high as the owner's.
  const QSize decoration = frame.size() - owner.geometry().size();
  window.move(place_beside(window.size() + decoration, frame, clear_above, screen->availableGeometry()));
}
