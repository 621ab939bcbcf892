#ifndef PLENKO_PLATFORM_PANE_FLOW_H
#define PLENKO_PLATFORM_PANE_FLOW_H

#include <QLayout>
#include <QList>

// Lays panes out left to right, each as wide as it asks, and starts a new
// row where the next would not fit: a narrow window shows every pane whole
// on more rows rather than cutting them off. Hidden panes take no room.
// The rows kept at least keep the panes' room from changing while their
// texts come and go, which would move whatever lies above them.
class Pane_flow : public QLayout {
public:
  Pane_flow(QWidget* parent, int least_rows);
  ~Pane_flow() override;

  void addItem(QLayoutItem* item) override;
  int count() const override;
  QLayoutItem* itemAt(int index) const override;
  QLayoutItem* takeAt(int index) override;
  QSize sizeHint() const override;
  QSize minimumSize() const override;
  Qt::Orientations expandingDirections() const override;
  bool hasHeightForWidth() const override;
  int heightForWidth(int width) const override;
  void setGeometry(const QRect& rect) override;

private:
  // The height the panes take in `width`; they are moved there when `place`.
  int arrange(const QRect& rect, bool place) const;

  int row_height() const;

  const int least_rows;
  QList<QLayoutItem*> items;
};

#endif
