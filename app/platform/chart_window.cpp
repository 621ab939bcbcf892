#include "app/platform/chart_window.h"

#include "app/platform/dialog_window.h"
#include "app/platform/place_beside.h"

#include <QChart>
#include <QChartView>
#include <QLegend>
#include <QLineSeries>
#include <QLogValueAxis>
#include <QPointer>
#include <QValueAxis>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>

namespace {

// A step of 1, 2 or 5 times a power of ten, so that the x axis has at most
// `ticks` intervals and labels only whole numbers.
double whole_tick_interval(double span, int ticks)
{
  double interval = 1;
  // Tries 1, 2, 5, 10, 20, 50 and so on until `ticks` intervals cover the span: for a span of 100
  // and 8 ticks, 10 reaches only 80, so the interval is 20.
  for (double decade = 1;; decade *= 10)
    for (double factor : {1.0, 2.0, 5.0})
      if ((interval = factor * decade) * ticks >= span)
        return interval;
}

// Whole decades around the positive values.
struct Decades {
  double low = 0, high = 0;
  bool any = false;

  void add(double value)
  {
    // The first value replaces both zeros, which have no logarithm and would otherwise stay as the
    // low end.
    low = any ? std::min(low, value) : value;
    high = any ? std::max(high, value) : value;
    any = true;
  }

  void set_range(QLogValueAxis& axis) const
  {
    // With nothing to plot the axis still needs a positive range that is not empty.
    if (!any)
      return axis.setRange(1, 10);
    // Values from 0.003 to 0.2 give an axis from 0.001 to 1. A lone value gets one more decade,
    // since 100 by itself would otherwise give the empty range from 100 to 100.
    axis.setRange(std::pow(10, std::floor(std::log10(low))),
                  std::pow(10, std::ceil(std::log10(high)) + (low == high)));
  }
};

}  // namespace

class Chart_window::Window {
public:
  Window(QWidget* parent, const Chart_labels& labels)
  {
    // A window of its own, not a tool window of the parent's, which desktops
    // keep above it: the user decides which of the two is in front.
    widget = new QWidget(nullptr, Qt::Window);
    widget->setObjectName(QStringLiteral("chart_window"));
    widget->setWindowTitle(QString::fromStdString(labels.title));
    widget->resize(640, 420);
    auto* chart = new QChart();
    left = named(new QLineSeries(), labels.left_axis);
    chart->addSeries(left);
    for (const std::string& name : labels.right_series) {
      right.push_back(named(new QLineSeries(), name));
      chart->addSeries(right.back());
    }
    // Below the plot the legend has the chart's whole width for its names.
    chart->legend()->setAlignment(Qt::AlignBottom);

    x_axis = titled(new QValueAxis(), labels.x_axis);
    x_axis->setLabelFormat(QStringLiteral("%d"));
    x_axis->setTickType(QValueAxis::TicksDynamic);
    left_axis = log_axis(labels.left_axis);
    right_axis = log_axis(labels.right_axis);
    chart->addAxis(x_axis, Qt::AlignBottom);
    chart->addAxis(left_axis, Qt::AlignLeft);
    chart->addAxis(right_axis, Qt::AlignRight);
    left->attachAxis(x_axis);
    left->attachAxis(left_axis);
    for (QLineSeries* series : right) {
      series->attachAxis(x_axis);
      series->attachAxis(right_axis);
    }

    view = new QChartView(chart, widget);
    view->setRenderHint(QPainter::Antialiasing);
    auto* layout = new QVBoxLayout(widget);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(view);
    QObject::connect(parent, &QObject::destroyed, widget, [this] { delete widget.data(); });
  }

  // When the parent has already deleted the widget the pointer is null, and deleting null does
  // nothing.
  ~Window() { delete widget.data(); }

  void set_points(const std::vector<double>& x, const std::vector<double>& left_values,
                  const std::vector<std::vector<double>>& right_values)
  {
    plot(*left, x, left_values, Decades()).set_range(*left_axis);
    Decades right_decades;
    // Each series passes on the decades widened so far, so that the shared axis covers them all.
    for (std::size_t k = 0; k < right.size() && k < right_values.size(); ++k)
      right_decades = plot(*right[k], x, right_values[k], right_decades);
    right_decades.set_range(*right_axis);

    const double first = x.empty() ? 0 : x.front();
    // Takes x as ascending. The axis is at least 1 wide, so that a single point at 5 shows from 5
    // to 6.
    const double last = x.empty() ? 1 : std::max(first + 1, x.back());
    x_axis->setRange(first, last);
    x_axis->setTickAnchor(first);
    x_axis->setTickInterval(whole_tick_interval(last - first, 8));
  }

  // Becomes null by itself when Qt destroys the widget with its parent.
  QPointer<QWidget> widget;

private:
  static constexpr int few_points = 50;

  // The positive values of one series, and the decades they widen.
  static Decades plot(QLineSeries& series, const std::vector<double>& x,
                      const std::vector<double>& values, Decades decades)
  {
    QList<QPointF> points;
    // Each series needs a value for every x; one that is left out joins its neighbours by a
    // straight line.
    for (std::size_t i = 0; i < x.size(); ++i)
      if (values[i] > 0) {
        points.append(QPointF(x[i], values[i]));
        decades.add(values[i]);
      }
    series.replace(points);
    // A line needs two points: markers show the first ones alone.
    series.setPointsVisible(points.size() <= few_points);
    return decades;
  }

  template <class Series>
  static Series* named(Series* series, const std::string& name)
  {
    series->setName(QString::fromStdString(name));
    return series;
  }

  template <class Axis>
  static Axis* titled(Axis* axis, const std::string& title)
  {
    axis->setTitleText(QString::fromStdString(title));
    return axis;
  }

  static QLogValueAxis* log_axis(const std::string& title)
  {
    QLogValueAxis* axis = titled(new QLogValueAxis(), title);
    axis->setLabelFormat(QStringLiteral("%.0e"));
    return axis;
  }

  QChartView* view = nullptr;
  QLineSeries* left = nullptr;
  std::vector<QLineSeries*> right;
  QValueAxis* x_axis = nullptr;
  QLogValueAxis *left_axis = nullptr, *right_axis = nullptr;
};

Chart_window::Chart_window(CWnd& owner, const Chart_labels& labels) : owner(owner), labels(labels)
{
}

Chart_window::~Chart_window() = default;

// The window goes with its owner's: a chart of a closed window is made anew.
void Chart_window::create()
{
  Dialog_window* parent = Dialog_window::of(&owner);
  // A window made anew has no points until the next set_points(), and without a dialog window for
  // the owner there is none at all.
  if (!window || !window->widget)
    window = parent ? std::make_unique<Window>(parent, labels) : nullptr;
}

void Chart_window::show(bool shown)
{
  create();
  if (!window)
    return;
  if (shown && !window->widget->isVisible())
    place_beside(*window->widget, *Dialog_window::of(&owner));
  window->widget->setVisible(shown);
}

bool Chart_window::is_shown() const
{
  return window && window->widget && window->widget->isVisible();
}

void Chart_window::set_points(const std::vector<double>& x, const std::vector<double>& left,
                              const std::vector<std::vector<double>>& right)
{
  // Also makes the window when it was never shown, so points set while it is hidden are there once
  // it appears.
  create();
  if (window)
    window->set_points(x, left, right);
}
