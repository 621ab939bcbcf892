#include "app/platform/picture_window.h"

#include "app/platform/dialog_window.h"
#include "app/platform/place_beside.h"

#include <QImage>
#include <QLabel>
#include <QPixmap>
#include <QPointer>
#include <QVBoxLayout>

class Picture_window::Window {
public:
  Window(QWidget* parent, const std::string& title, const std::string& name) : owner(parent)
  {
    // A window of its own, as the convergence chart is: the user decides
    // which of the two is in front.
    widget = new QWidget(nullptr, Qt::Window);
    widget->setObjectName(QString::fromStdString(name));
    widget->setWindowTitle(QString::fromStdString(title));
    picture = new QLabel(widget);
    picture->setObjectName(QStringLiteral("picture"));
    picture->setAlignment(Qt::AlignCenter);
    text = new QLabel(widget);
    text->setObjectName(QStringLiteral("text"));
    text->setWordWrap(true);
    auto* layout = new QVBoxLayout(widget);
    layout->addWidget(picture, 1);
    layout->addWidget(text);
    QObject::connect(parent, &QObject::destroyed, widget, [this] { delete widget.data(); });
  }

  ~Window() { delete widget.data(); }

  void set_picture(int width, int height, const std::vector<unsigned char>& rgb,
                   const std::string& words)
  {
    // The label keeps a copy: the rows may go once this returns.
    const QImage image(rgb.data(), width, height, 3 * width, QImage::Format_RGB888);
    const bool resized = picture->pixmap().size() != image.size();
    picture->setPixmap(QPixmap::fromImage(image.copy()));
    text->setText(QString::fromStdString(words));
    // Shown before its first picture, the window grows to take it, and is
    // placed again so that it stays on the screen, in front as it was.
    if (resized && widget->isVisible()) {
      widget->adjustSize();
      place_beside(*widget, *owner);
      widget->raise();
    }
  }

  QPointer<QWidget> widget;

private:
  QWidget* const owner;
  QLabel* picture = nullptr;
  QLabel* text = nullptr;
};

Picture_window::Picture_window(CWnd& owner, std::string title, std::string name)
    : owner(owner), title(std::move(title)), name(std::move(name))
{
}

Picture_window::~Picture_window() = default;

// The window goes with its owner's: one of a closed window is made anew.
void Picture_window::create()
{
  Dialog_window* parent = Dialog_window::of(&owner);
  if (!window || !window->widget)
    window = parent ? std::make_unique<Window>(parent, title, name) : nullptr;
}

void Picture_window::show(bool shown)
{
  create();
  if (!window)
    return;
  if (shown && !window->widget->isVisible()) {
    window->widget->adjustSize();
    place_beside(*window->widget, *Dialog_window::of(&owner));
  }
  window->widget->setVisible(shown);
}

bool Picture_window::is_shown() const
{
  return window && window->widget && window->widget->isVisible();
}

void Picture_window::set_picture(int width, int height, const std::vector<unsigned char>& rgb,
                                 const std::string& text)
{
  create();
  if (window)
    window->set_picture(width, height, rgb, text);
}
