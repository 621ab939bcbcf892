#ifndef PLENKO_PLATFORM_CHART_WINDOW_H
#define PLENKO_PLATFORM_CHART_WINDOW_H

#include <memory>
#include <string>
#include <vector>

class CWnd;

struct Chart_labels {
  std::string title;
  std::string x_axis;
  std::string linear_axis;     // left
  std::string log_axis;        // right
  std::string reference;       // the horizontal line on the linear axis
};

// A window beside its owner plotting two quantities against a common x:
// one on a linear scale with a labelled horizontal reference line, one on a
// logarithmic scale, where values that are not positive are left out. It
// exists while its owner's window does, hidden until shown.
class Chart_window {
public:
  Chart_window(CWnd& owner, const Chart_labels& labels, double reference);
  ~Chart_window();

  void show(bool shown);
  bool is_shown() const;
  void set_points(const std::vector<double>& x, const std::vector<double>& linear,
                  const std::vector<double>& logarithmic);

private:
  class Window;
  void create();

  CWnd& owner;
  const Chart_labels labels;
  const double reference;
  std::unique_ptr<Window> window;
};

#endif
