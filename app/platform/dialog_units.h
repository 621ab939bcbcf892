#ifndef PLENKO_PLATFORM_DIALOG_UNITS_H
#define PLENKO_PLATFORM_DIALOG_UNITS_H

#include <QFont>
#include <QRect>
#include <QSize>

// Dialog templates measure in units of their font, so a dialog keeps its
// proportions whatever font the desktop substitutes: a quarter of the
// average character width across, an eighth of the character height down.
class Dialog_units {
public:
  explicit Dialog_units(const QFont& font);

  QSize size(int cx, int cy) const;
  QRect rect(int x, int y, int cx, int cy) const;

private:
  int base_x;
  int base_y;
};

#endif
