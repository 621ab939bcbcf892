#ifndef PLENKO_DIALOG_EXPORT_SVG_H
#define PLENKO_DIALOG_EXPORT_SVG_H

#include "app/platform/dialog.h"
#include "picture/svg_paper.h"

// Asks how an SVG lies on paper: its size in pixels, a page or a scale,
// the domain's outline, and the radius of the stipples' dots. The caller
// sets `paper` before opening the dialog and reads it back only when it
// ends with OK.
class CDialogExportSvg : public CDialog {
public:
  explicit CDialogExportSvg(CWnd* parent = nullptr);

  Svg_paper paper;

protected:
  void DoDataExchange(CDataExchange* dx) override;

private:
  void exchange_page(CDataExchange* dx);
  void exchange_millimetres(CDataExchange* dx, int control_id, std::optional<double>& value);
};

#endif
