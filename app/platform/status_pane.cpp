/*
 * Paints a label's text cut to the pane's width and offers the whole text as a tooltip only while
 * it is cut. Painting and tooltip both ask shown_text(), so they agree on whether anything is
 * missing.
 */
#include "app/platform/status_pane.h"

#include <QHelpEvent>
#include <QPainter>
#include <QToolTip>

Status_pane::Status_pane(QWidget* parent) : QLabel(parent) {}

QSize Status_pane::minimumSizeHint() const
{
  // Width 0 lets a layout make the pane narrower than its text, which QLabel's own minimum would
  // prevent.
  return {0, QLabel::minimumSizeHint().height()};
}

QString Status_pane::shown_text() const
{
  return fontMetrics().elidedText(text(), Qt::ElideRight, contentsRect().width());
}

bool Status_pane::event(QEvent* event)
{
  if (event->type() != QEvent::ToolTip)
    return QLabel::event(event);
  if (shown_text() != text())
    QToolTip::showText(static_cast<QHelpEvent*>(event)->globalPos(), text(), this);
  else
    QToolTip::hideText();
  return true;
}

void Status_pane::paintEvent(QPaintEvent*)
{
  QPainter painter(this);
  painter.drawText(contentsRect(), Qt::AlignLeft | Qt::AlignVCenter, shown_text());
}
