#ifndef PLENKO_PLATFORM_CHART_WINDOW_H
#define PLENKO_PLATFORM_CHART_WINDOW_H

#include <memory>
#include <string>
#include <vector>

class CWnd;

// The right axis's quantities share its unit, and each is named apart.
struct Chart_labels {
  std::string title;
  std::string x_axis;
  std::string left_axis;
  std::string right_axis;
  std::vector<std::string> right_series;
};

// A window beside its owner plotting quantities that shrink by orders of
// magnitude against a whole-number x: one on a logarithmic axis on the
// left, and a few of one unit on another on the right. Values that are not
// positive are left out. It exists while its
// owner's window does, hidden until shown; each showing places it beside
// the owner's window, clear of its menus.
class Chart_window {
public:
  Chart_window(CWnd& owner, const Chart_labels& labels);
  ~Chart_window();

  void show(bool shown);
  bool is_shown() const;
  // right[k] for the k-th of the labels' right series.
  void set_points(const std::vector<double>& x, const std::vector<double>& left,
                  const std::vector<std::vector<double>>& right);

private:
  class Window;
  void create();

  CWnd& owner;
  const Chart_labels labels;
  std::unique_ptr<Window> window;
};

#endif
