/*
 * A Qt layout that wraps its panes into rows. The measuring and the placing share one routine,
 * arrange, so the height promised by heightForWidth matches the rows setGeometry then makes. The
 * layout owns its items but not the widgets in them.
 */
#include "app/platform/pane_flow.h"

#include <QWidget>

#include <algorithm>

Pane_flow::Pane_flow(QWidget* parent, int least_rows) : QLayout(parent), least_rows(least_rows)
{
  setContentsMargins(0, 0, 0, 0);
}

Pane_flow::~Pane_flow()
{
  // QLayout leaves the items to its subclass. takeAt returns null once the list is empty, which
  // ends the loop.
  while (QLayoutItem* item = takeAt(0))
    delete item;
}

void Pane_flow::addItem(QLayoutItem* item)
{
  items.append(item);
}

int Pane_flow::count() const
{
  return int(items.size());
}

QLayoutItem* Pane_flow::itemAt(int index) const
{
  // Gives null beyond the end, which is how Qt's own loops over a layout know to stop.
  return items.value(index);
}

QLayoutItem* Pane_flow::takeAt(int index)
{
  return index >= 0 && index < items.size() ? items.takeAt(index) : nullptr;
}

// One row holding every pane, in the rows kept at least.
QSize Pane_flow::sizeHint() const
{
  int width = 0;
  for (const QLayoutItem* item : items)
    if (!item->isEmpty())
      width += item->sizeHint().width();
  return {width, least_rows * row_height()};
}

// A row for each pane, the widest setting the width.
QSize Pane_flow::minimumSize() const
{
  QSize size(0, least_rows * row_height());
  for (const QLayoutItem* item : items)
    if (!item->isEmpty())
      size = size.expandedTo(item->sizeHint());
  return size;
}

Qt::Orientations Pane_flow::expandingDirections() const
{
  return {};
}

bool Pane_flow::hasHeightForWidth() const
{
  return true;
}

int Pane_flow::heightForWidth(int width) const
{
  // Measures without moving anything. With rows 20 high, two rows needed and three kept at least,
  // the answer is 60.
  return std::max(arrange(QRect(0, 0, width, 0), false), least_rows * row_height());
}

// Hidden panes too: a row is as high whatever it holds.
int Pane_flow::row_height() const
{
  int height = 0;
  // Asks the widget itself, because the layout item of a hidden widget reports an empty size.
  for (const QLayoutItem* item : items)
    if (const QWidget* pane = item->widget())
      height = std::max(height, pane->sizeHint().height());
  return height;
}

void Pane_flow::setGeometry(const QRect& rect)
{
  QLayout::setGeometry(rect);
  arrange(rect, true);
}

int Pane_flow::arrange(const QRect& rect, bool place) const
{
  int x = rect.x(), y = rect.y(), row_height = 0;
  for (QLayoutItem* item : items) {
    if (item->isEmpty())
      continue;
    const QSize pane = item->sizeHint();
    // QRect's right edge is x + width - 1, hence the + 1. In a width of 100, panes 60, 30 and 40
    // wide end at 60, 90 and 130, so the third starts a new row. A pane first in its row never
    // wraps, however wide, which would only leave an empty row above it.
    if (x > rect.x() && x + pane.width() > rect.right() + 1) {
      x = rect.x();
      y += row_height;
      row_height = 0;
    }
    if (place)
      item->setGeometry(QRect(QPoint(x, y), pane));
    x += pane.width();
    row_height = std::max(row_height, pane.height());
  }
  return y + row_height - rect.y();
}
