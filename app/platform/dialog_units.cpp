#include "app/platform/dialog_units.h"

#include <QFontMetrics>

Dialog_units::Dialog_units(const QFont& font)
{
  // The average width is taken over both alphabets, rounded, as dialog units
  // have always been measured; a font's own average width is often wider.
  const QFontMetrics metrics(font);
  const int alphabet = metrics.horizontalAdvance(
      QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz"));
  base_x = (alphabet / 26 + 1) / 2;
  base_y = metrics.height();
}

QSize Dialog_units::size(int cx, int cy) const
{
  return {(cx * base_x + 2) / 4, (cy * base_y + 4) / 8};
}

QRect Dialog_units::rect(int x, int y, int cx, int cy) const
{
  const QSize origin = size(x, y);
  return {QPoint(origin.width(), origin.height()), size(cx, cy)};
}
