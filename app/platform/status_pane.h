#ifndef PLENKO_PLATFORM_STATUS_PANE_H
#define PLENKO_PLATFORM_STATUS_PANE_H

#include <QLabel>

// A pane of a status bar, which keeps one line however narrow the window:
// a text longer than the pane ends in an ellipsis and shows whole as the
// pane's tooltip.
class Status_pane : public QLabel {
public:
  explicit Status_pane(QWidget* parent);

  QSize minimumSizeHint() const override;

protected:
  bool event(QEvent* event) override;
  void paintEvent(QPaintEvent* event) override;

private:
  QString shown_text() const;
};

#endif
