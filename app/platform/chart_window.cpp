#include "app/platform/chart_window.h"

#include "app/platform/dialog_window.h"

#include <QChart>
#include <QChartView>
#include <QLineSeries>
#include <QLogValueAxis>
#include <QPointer>
#include <QValueAxis>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>

class Chart_window::Window {
public:
  Window(QWidget* parent, const Chart_labels& labels, double reference) : reference_value(reference)
  {
    widget = new QWidget(parent, Qt::Tool);
    widget->setObjectName(QStringLiteral("chart_window"));
    widget->setWindowTitle(QString::fromStdString(labels.title));
    widget->resize(560, 380);
    auto* chart = new QChart();
    linear = named(new QLineSeries(), labels.linear_axis);
    line = named(new QLineSeries(), labels.reference);
    logarithmic = named(new QLineSeries(), labels.log_axis);
    for (QLineSeries* series : {linear, line, logarithmic})
      chart->addSeries(series);
    line->setPen(QPen(Qt::gray, 1, Qt::DashLine));

    x_axis = titled(new QValueAxis(), labels.x_axis);
    x_axis->setLabelFormat(QStringLiteral("%d"));
    linear_axis = titled(new QValueAxis(), labels.linear_axis);
    log_axis = titled(new QLogValueAxis(), labels.log_axis);
    log_axis->setLabelFormat(QStringLiteral("%.0e"));
    chart->addAxis(x_axis, Qt::AlignBottom);
    chart->addAxis(linear_axis, Qt::AlignLeft);
    chart->addAxis(log_axis, Qt::AlignRight);
    for (QLineSeries* series : {linear, line}) {
      series->attachAxis(x_axis);
      series->attachAxis(linear_axis);
    }
    logarithmic->attachAxis(x_axis);
    logarithmic->attachAxis(log_axis);

    view = new QChartView(chart, widget);
    view->setRenderHint(QPainter::Antialiasing);
    auto* layout = new QVBoxLayout(widget);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(view);
  }

  ~Window() { delete widget.data(); }

  void set_points(const std::vector<double>& x, const std::vector<double>& values,
                  const std::vector<double>& positive)
  {
    QList<QPointF> linear_points, log_points;
    double low = reference_value, high = reference_value;
    double log_low = 1, log_high = 1;
    bool any_positive = false;
    for (std::size_t i = 0; i < x.size(); ++i) {
      linear_points.append(QPointF(x[i], values[i]));
      low = std::min(low, values[i]);
      high = std::max(high, values[i]);
      if (positive[i] > 0) {
        log_points.append(QPointF(x[i], positive[i]));
        log_low = any_positive ? std::min(log_low, positive[i]) : positive[i];
        log_high = any_positive ? std::max(log_high, positive[i]) : positive[i];
        any_positive = true;
      }
    }
    const double last = x.empty() ? 1 : std::max(1.0, x.back());
    linear->replace(linear_points);
    logarithmic->replace(log_points);
    line->replace({QPointF(0, reference_value), QPointF(last, reference_value)});
    x_axis->setRange(0, last);
    const double margin = std::max(1e-6, (high - low) * 0.05);
    linear_axis->setRange(low - margin, high + margin);
    log_axis->setRange(std::pow(10, std::floor(std::log10(log_low))),
                       std::pow(10, std::ceil(std::log10(log_high)) + (log_low == log_high)));
  }

  QPointer<QWidget> widget;

private:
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

  const double reference_value;
  QChartView* view = nullptr;
  QLineSeries *linear = nullptr, *line = nullptr, *logarithmic = nullptr;
  QValueAxis *x_axis = nullptr, *linear_axis = nullptr;
  QLogValueAxis* log_axis = nullptr;
};

Chart_window::Chart_window(CWnd& owner, const Chart_labels& labels, double reference)
    : owner(owner), labels(labels), reference(reference)
{
}

Chart_window::~Chart_window() = default;

// The window goes with its owner's: a chart of a closed window is made anew.
void Chart_window::create()
{
  Dialog_window* parent = Dialog_window::of(&owner);
  if (!window || !window->widget)
    window = parent ? std::make_unique<Window>(parent, labels, reference) : nullptr;
}

void Chart_window::show(bool shown)
{
  create();
  if (window)
    window->widget->setVisible(shown);
}

bool Chart_window::is_shown() const
{
  return window && window->widget && window->widget->isVisible();
}

void Chart_window::set_points(const std::vector<double>& x, const std::vector<double>& linear,
                              const std::vector<double>& logarithmic)
{
  create();
  if (window)
    window->set_points(x, linear, logarithmic);
}
