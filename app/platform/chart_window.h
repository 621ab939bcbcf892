#ifndef PLENKO_PLATFORM_CHART_WINDOW_H
#define PLENKO_PLATFORM_CHART_WINDOW_H

#include <memory>
#include <string>
#include <vector>

class CWnd;

struct Chart_labels {
  std::string title;
  std::string x_axis;
  std::string left_axis;
  std::string right_axis;
};

// A window beside its owner plotting two quantities that shrink by orders
// of magnitude against a whole-number x, each on a logarithmic axis of its
// own; values that are not positive are left out. It exists while its
// owner's window does, hidden until shown.
class Chart_window {
public:
  Chart_window(CWnd& owner, const Chart_labels& labels);
  ~Chart_window();

  void show(bool shown);
  bool is_shown() const;
  void set_points(const std::vector<double>& x, const std::vector<double>& left,
                  const std::vector<double>& right);

private:
  class Window;
  void create();

  CWnd& owner;
  const Chart_labels labels;
  std::unique_ptr<Window> window;
};

#endif
