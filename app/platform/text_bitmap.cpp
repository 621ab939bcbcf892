/*
 * Draws a line of text into an off-screen image at the window's device pixel ratio, then copies
 * the pixels out as packed RGB bytes, bottom row first.
 */
#include "app/platform/text_bitmap.h"

#include "app/platform/dialog_window.h"
#include "app/platform/wnd.h"

#include <QApplication>
#include <QFontMetricsF>
#include <QImage>
#include <QPainter>

#include <algorithm>
#include <cmath>

Text_bitmap DrawTextBitmap(CWnd& window, const std::string& text)
{
  const Dialog_window* frame = Dialog_window::of(&window);
  const QFont font = frame ? frame->font() : QApplication::font();
  const qreal ratio = window.GetDevicePixelRatio();
  const QString shown = QString::fromStdString(text);
  const QFontMetricsF metrics(font);
  const QSizeF size(metrics.horizontalAdvance(shown), metrics.height());
  // Rounded up so that a fraction of a pixel is not cut off: a width of 40.3 at ratio 1.5 is
  // 60.45, which gives 61 pixels.
  QImage image(int(std::ceil(size.width() * ratio)), int(std::ceil(size.height() * ratio)),
               QImage::Format_RGB888);
  // With the ratio set, the painter works in layout units, so font and rectangle below need no
  // scaling.
  image.setDevicePixelRatio(ratio);
  image.fill(Qt::white);
  {
    // The inner block ends the painter before the image's pixels are read.
    QPainter painter(&image);
    painter.setFont(font);
    painter.setPen(Qt::black);
    painter.drawText(QRectF(QPointF(0, 0), size), Qt::AlignLeft | Qt::AlignVCenter, shown);
  }
  Text_bitmap bitmap;
  bitmap.width = image.width();
  bitmap.height = image.height();
  bitmap.rgb.reserve(std::size_t(bitmap.width) * std::size_t(bitmap.height) * 3);
  for (int row = image.height() - 1; row >= 0; --row) {
    const uchar* line = image.constScanLine(row);
    // QImage pads its lines to a multiple of four bytes, so only the pixels are copied: 183 of 184
    // bytes for a width of 61.
    bitmap.rgb.insert(bitmap.rgb.end(), line, line + std::size_t(bitmap.width) * 3);
  }
  return bitmap;
}
