/*
 * Fills the SVG dialog from `paper` and reads it back, in the direction that save_and_validate
 * sets. The sizing, the side and the kind of dots pass through locals, because their types differ
 * from what the controls exchange. The two helpers return at once after a failure, so that one bad
 * entry does not bring up their messages too.
 */
#include "app/dialog_export_svg.h"

#include "app/platform/data_exchange.h"
#include "app/platform/message_box.h"
#include "app/readout_text.h"
#include "picture/picture.h"
#include "resources/resource.h"

namespace {

bool blank(const std::string& text)
{
  // An empty text is blank as well, since the search then finds nothing.
  return text.find_first_not_of(" \t") == std::string::npos;
}

}  // namespace

CDialogExportSvg::CDialogExportSvg(CWnd* parent) : CDialog(IDD_DIALOG_EXPORT_SVG, parent) {}

// The radio buttons stand in the order of Svg_paper's sizings.
void CDialogExportSvg::DoDataExchange(CDataExchange* dx)
{
  CDialog::DoDataExchange(dx);
  int sizing = int(paper.sizing);
  DDX_Radio(dx, IDC_RADIO_SVG_PIXELS, 3, sizing);
  unsigned int side = unsigned(paper.side);
  DDX_Text(dx, IDC_EDIT_SVG_PIXELS, side);
  DDV_MinMaxUInt(dx, side, 1, largest_picture_side);
  exchange_page(dx);
  DDX_Text(dx, IDC_EDIT_SVG_SCALE, paper.mm_per_unit);
  DDV_MinMaxDouble(dx, paper.mm_per_unit, Svg_paper::least_mm, Svg_paper::greatest_mm);
  DDX_Check(dx, IDC_CHECK_OUTLINE, paper.outline);
  exchange_millimetres(dx, IDC_EDIT_DOT_RADIUS, paper.dot_radius);
  bool tone = paper.dots == Dot_radius::tone;
  DDX_Check(dx, IDC_CHECK_TONE, tone);
  exchange_millimetres(dx, IDC_EDIT_LEAST_DOT, paper.least_dot);
  exchange_millimetres(dx, IDC_EDIT_GREATEST_DOT, paper.greatest_dot);
  // The locals reach `paper` only when nothing failed. The page size may have changed by then, so
  // `paper` holds a consistent choice only after OK.
  if (dx->save_and_validate && !dx->failed()) {
    // A negative index matches no sizing and must not be cast, so it becomes pixels.
    paper.sizing = sizing < 0 ? Svg_paper::pixels : Svg_paper::Sizing(sizing);
    paper.side = int(side);
    paper.dots = tone ? Dot_radius::tone : Dot_radius::fixed;
  }
}

void CDialogExportSvg::exchange_page(CDataExchange* dx)
{
  if (dx->failed())
    return;
  // The text is read without a DDX function, so the control is recorded here by hand, before Fail
  // can be called.
  dx->last_control = IDC_EDIT_SVG_PAGE;
  if (!dx->save_and_validate) {
    SetDlgItemText(IDC_EDIT_SVG_PAGE, page_name(paper.page_size));
    return;
  }
  const std::optional<Page_size> page = page_named(GetDlgItemText(IDC_EDIT_SVG_PAGE));
  if (!page) {
    AfxMessageBox(format_resource(IDS_PAGE_CHECK, {page_names}), MB_ICONEXCLAMATION | MB_OK);
    dx->Fail();
    return;
  }
  paper.page_size = *page;
}

// Empty for none.
void CDialogExportSvg::exchange_millimetres(CDataExchange* dx, int control_id,
                                            std::optional<double>& value)
{
  if (dx->failed())
    return;
  if (!dx->save_and_validate) {
    SetDlgItemText(control_id, value ? shortest_digits(*value) : std::string());
    return;
  }
  // Tested before DDX_Text, which would otherwise have to read a number from an empty field.
  if (blank(GetDlgItemText(control_id))) {
    value.reset();
    return;
  }
  double mm = 0;
  DDX_Text(dx, control_id, mm);
  // Negating the whole range test also refuses NaN, for which both comparisons are false.
  if (!dx->failed() && !(Svg_paper::least_mm <= mm && mm <= Svg_paper::greatest_mm)) {
    AfxMessageBox(format_resource(IDS_OPTIONAL_MM_CHECK,
                                  {shortest_digits(Svg_paper::least_mm), shortest_digits(Svg_paper::greatest_mm)}),
                  MB_ICONEXCLAMATION | MB_OK);
    dx->Fail();
  }
  if (!dx->failed())
    value = mm;
}
