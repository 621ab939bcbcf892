#ifndef PLENKO_DLG_H
#define PLENKO_DLG_H

#include "app/platform/dialog.h"
#include "diagram/diagram.h"

#include <cstdint>
#include <list>

// The main window. Its whole client area is one OpenGL surface showing the
// unit square, stretched over it; the dialog owns the diagram it shows and
// the state of the user's interaction with it.
class CPlenkoDlg : public CDialog {
public:
  explicit CPlenkoDlg(CWnd* parent = nullptr);

  Diagram diagram;
  Diagram::Vertex_handle selected_vertex{};
  bool show_voronoi_edges = true;
  bool show_delaunay_edges = false;
  bool show_generators = true;
  bool show_centroids = false;
  bool lloyd_repeat = false;
  std::uint32_t generator_count = 20;
  bool add_source_armed = false;
  bool show_trajectories = false;
  std::list<CPoint> sources;  // oldest first
  HGLRC gl_context = nullptr;
  std::int32_t pixel_format = 0;
  std::int32_t right_button_down = 0;
  std::int32_t left_button_down = 0;
  HICON icon;

protected:
  bool OnInitDialog() override;
  void DoDataExchange(CDataExchange* dx) override;
  int OnCreate() override;
  void OnSize(int cx, int cy) override;
  void OnPaint() override;
  void OnDestroy() override;

private:
  bool set_pixel_format(HDC dc);
  void DrawScene();
};

#endif
