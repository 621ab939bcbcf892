/*
 * Describes the program's dialogs as plain data: for each one an id, caption, size, font, styles,
 * menu id and list of controls with their places. The dialogs are written out one by one, except
 * that the period's and the rectangle's share a helper; the resulting list goes to
 * module_resources(), which keeps it for the program's life. Control ids are what ties a field
 * here to the code that reads it. They are distinct within a dialog but not across dialogs: the
 * options and the side panel use the same four edit ids, so a control has to be looked up inside
 * its own window.
 */
#include "resources/resource.h"
#include "resources/tables.h"

namespace {

// The period's and the rectangle's: a height, as the domains may have it.
Dialog_template height_dialog(unsigned int id, const char* caption, int edit)
{
  // The label takes id -1 because it is fixed text, while the edit box gets the caller's id so
  // that its height can be read back. The range is only words here, so a changed limit has to be
  // written into this line by hand.
  return {id, caption, 216, 60, "MS Shell Dlg", 8, style::caption | style::system_menu, 0,
          {
              {Control_kind::default_push_button, 1, "OK", 0, 159, 7, 50, 14},
              {Control_kind::push_button, 2, "Cancel", 0, 159, 24, 50, 14},
              {Control_kind::static_text, -1, "Height", 0, 12, 12, 36, 8},
              {Control_kind::edit_box, edit, "", 0, 60, 12, 60, 12},
              {Control_kind::static_text, -1, "from 0.25 to 4; the width is 1", 0, 12, 32, 140, 8},
          }};
}

}  // namespace

// Each call builds the templates afresh and returns them by value; module_resources() calls it
// once, for its static object. A template left out of the final list would still compile, but
// would not reach the program's resources.
std::vector<Dialog_template> dialog_templates()
{
  // The icon control carries no text and names its picture by IDR_MAINFRAME, the id that icons()
  // gives the application's icon. In the other controls that place holds 0.
  const Dialog_template about{
      IDD_ABOUTBOX, "About Plenko", 235, 55, "MS Shell Dlg", 8,
      style::caption | style::system_menu, 0,
      {
          {Control_kind::icon, -1, "", IDR_MAINFRAME, 11, 17, 20, 20},
          {Control_kind::static_text, -1, "Plenko Version 1.0", 0, 40, 10, 119, 8},
          {Control_kind::static_text, -1, "Lloyd relaxation of Voronoi cells", 0, 40, 25, 119, 8},
          {Control_kind::default_push_button, 1, "OK", 0, 178, 7, 50, 16},
      }};

  // The list of controls is empty: this template gives the frame, its starting size and, through
  // IDR_MENU, the menu built in menus(). It is the one template here with a sizing border and with
  // minimise and maximise boxes.
  const Dialog_template main_window{
      IDD_PLENKO_DIALOG, "CGAL - 2D Voronoi diagram", 423, 376, "MS Shell Dlg", 8,
      style::caption | style::system_menu | style::sizing_border | style::minimize_box |
          style::maximize_box | style::client_edge | style::app_window | style::status_bar,
      IDR_MENU, {}};

  // Rows are 20 units apart, from 12 to 72, and the labels end by 56 so that they stay clear of
  // the edit boxes at 60. The last row ends at 84 of 142, which leaves room for more.
  const Dialog_template options{
      IDD_DIALOG_OPTIONS, "Options", 216, 142, "MS Shell Dlg", 8,
      style::caption | style::system_menu, 0,
      {
          {Control_kind::default_push_button, 1, "OK", 0, 159, 7, 50, 14},
          {Control_kind::push_button, 2, "Annuler", 0, 159, 24, 50, 14},
          {Control_kind::static_text, -1, "Generators", 0, 12, 12, 36, 8},
          {Control_kind::edit_box, IDC_EDIT_GENERATORS, "", 0, 60, 12, 42, 12},
          {Control_kind::static_text, -1, "Tolerance", 0, 12, 32, 40, 8},
          {Control_kind::edit_box, IDC_EDIT_TOLERANCE, "", 0, 60, 32, 42, 12},
          {Control_kind::static_text, -1, "Lloyd ω", 0, 12, 52, 40, 8},
          {Control_kind::edit_box, IDC_EDIT_OMEGA, "", 0, 60, 52, 42, 12},
          {Control_kind::static_text, -1, "Density γ", 0, 12, 72, 44, 8},
          {Control_kind::edit_box, IDC_EDIT_GAMMA, "", 0, 60, 72, 42, 12},
      }};

  // Only the dialog's id, its caption and the edit box's id differ from the rectangle's, so a
  // change of layout in height_dialog() shows in both.
  const Dialog_template period = height_dialog(IDD_DIALOG_PERIOD, "Period height", IDC_EDIT_PERIOD_HEIGHT);
  const Dialog_template rectangle =
      height_dialog(IDD_DIALOG_RECTANGLE, "Rectangle height", IDC_EDIT_RECTANGLE_HEIGHT);

  // Two ways to choose the size, as radio buttons: the first needs the number typed beside it, the
  // second needs none. The first button's 82 units end at 94, just short of its edit box at 96.
  const Dialog_template export_picture{
      IDD_DIALOG_EXPORT_PICTURE, "Export picture", 216, 62, "MS Shell Dlg", 8,
      style::caption | style::system_menu, 0,
      {
          {Control_kind::default_push_button, 1, "OK", 0, 159, 7, 50, 14},
          {Control_kind::push_button, 2, "Cancel", 0, 159, 24, 50, 14},
          {Control_kind::radio_button, IDC_RADIO_PICTURE_SIDE, "Longer side, pixels", 0, 12, 12, 82,
           10},
          {Control_kind::edit_box, IDC_EDIT_PICTURE_SIDE, "", 0, 96, 11, 50, 12},
          {Control_kind::radio_button, IDC_RADIO_AS_SHOWN, "As shown on screen", 0, 12, 32, 140, 10},
      }};

  // Three radio buttons choose how the size is given, and each has its own edit box on its row.
  // Edit boxes start one unit above the radio buttons and two above the labels so that the middles
  // line up: 11 + 12/2 and 12 + 10/2 are both 17, 111 + 12/2 and 113 + 8/2 both 117. The notes
  // that start with "empty:" tell the user that a blank field has a meaning, so blank there is an
  // answer and not a mistake.
  const Dialog_template export_svg{
      IDD_DIALOG_EXPORT_SVG, "Export SVG", 236, 190, "MS Shell Dlg", 8,
      style::caption | style::system_menu, 0,
      {
          {Control_kind::default_push_button, 1, "OK", 0, 179, 7, 50, 14},
          {Control_kind::push_button, 2, "Cancel", 0, 179, 24, 50, 14},
          {Control_kind::radio_button, IDC_RADIO_SVG_PIXELS, "Longer side, pixels", 0, 12, 12, 90,
           10},
          {Control_kind::edit_box, IDC_EDIT_SVG_PIXELS, "", 0, 104, 11, 64, 12},
          {Control_kind::radio_button, IDC_RADIO_SVG_PAGE, "Page", 0, 12, 30, 90, 10},
          {Control_kind::edit_box, IDC_EDIT_SVG_PAGE, "", 0, 104, 29, 64, 12},
          {Control_kind::static_text, -1, "A4, A3, letter, 210x297mm or 300mm", 0, 104, 43, 120, 8},
          {Control_kind::radio_button, IDC_RADIO_SVG_SCALE, "Scale, mm per unit", 0, 12, 58, 90,
           10},
          {Control_kind::edit_box, IDC_EDIT_SVG_SCALE, "", 0, 104, 57, 64, 12},
          {Control_kind::check_box, IDC_CHECK_OUTLINE, "Outline of the domain", 0, 12, 78, 150, 10},
          {Control_kind::static_text, -1, "Stipples' dots", 0, 12, 98, 150, 8},
          {Control_kind::static_text, -1, "Radius, mm", 0, 12, 113, 88, 8},
          {Control_kind::edit_box, IDC_EDIT_DOT_RADIUS, "", 0, 104, 111, 64, 12},
          {Control_kind::static_text, -1, "empty: 0.3 mean spacings", 0, 104, 125, 120, 8},
          {Control_kind::check_box, IDC_CHECK_TONE, "By tone: √ of the cell's mass", 0, 12, 140,
           150, 10},
          {Control_kind::static_text, -1, "Radius within, mm", 0, 12, 158, 88, 8},
          {Control_kind::edit_box, IDC_EDIT_LEAST_DOT, "", 0, 104, 156, 28, 12},
          {Control_kind::static_text, -1, "to", 0, 134, 158, 8, 8},
          {Control_kind::edit_box, IDC_EDIT_GREATEST_DOT, "", 0, 144, 156, 28, 12},
          {Control_kind::static_text, -1, "empty: no bound", 0, 104, 170, 120, 8},
      }};

  // Beside the view: the settings of the next run, each applied when the
  // user leaves its field or picks an item, and the readout, a row for each
  // measure, two lines high so that the longest wrap rather than cut.
  const Dialog_template side_panel{
      IDD_SIDE_PANEL, "Run", 120, 272, "MS Shell Dlg", 8, style::child, 0,
      {
          {Control_kind::static_text, -1, "Generators", 0, 6, 8, 46, 8},
          {Control_kind::edit_box, IDC_EDIT_GENERATORS, "", 0, 56, 6, 58, 12},
          {Control_kind::static_text, -1, "Method", 0, 6, 24, 46, 8},
          {Control_kind::drop_down_list, IDC_COMBO_METHOD, "", 0, 56, 22, 58, 12},
          {Control_kind::static_text, -1, "Lloyd ω", 0, 6, 40, 46, 8},
          {Control_kind::edit_box, IDC_EDIT_OMEGA, "", 0, 56, 38, 58, 12},
          {Control_kind::static_text, -1, "Tolerance", 0, 6, 56, 46, 8},
          {Control_kind::edit_box, IDC_EDIT_TOLERANCE, "", 0, 56, 54, 58, 12},
          {Control_kind::static_text, -1, "Density γ", 0, 6, 72, 46, 8},
          {Control_kind::edit_box, IDC_EDIT_GAMMA, "", 0, 56, 70, 58, 12},
          {Control_kind::static_text, -1, "Domain", 0, 6, 88, 46, 8},
          {Control_kind::drop_down_list, IDC_COMBO_DOMAIN, "", 0, 56, 86, 58, 12},
          {Control_kind::static_text, -1, "Readout", 0, 6, 106, 108, 8},
          {Control_kind::static_text, IDC_READOUT_FIRST + 0, "", 0, 6, 118, 108, 16},
          {Control_kind::static_text, IDC_READOUT_FIRST + 1, "", 0, 6, 135, 108, 16},
          {Control_kind::static_text, IDC_READOUT_FIRST + 2, "", 0, 6, 152, 108, 16},
          {Control_kind::static_text, IDC_READOUT_FIRST + 3, "", 0, 6, 169, 108, 16},
          {Control_kind::static_text, IDC_READOUT_FIRST + 4, "", 0, 6, 186, 108, 16},
          {Control_kind::static_text, IDC_READOUT_FIRST + 5, "", 0, 6, 203, 108, 16},
          {Control_kind::static_text, IDC_READOUT_FIRST + 6, "", 0, 6, 220, 108, 16},
          {Control_kind::static_text, IDC_READOUT_FIRST + 7, "", 0, 6, 237, 108, 16},
          {Control_kind::static_text, IDC_READOUT_FIRST + 8, "", 0, 6, 254, 108, 16},
      }};

  // The readout rows of the side panel take nine ids in a row from IDC_READOUT_FIRST, so those up
  // to + 8 must stay free of other uses. Row i stands at 118 + 17·i: the last, 8, at 254, ends at
  // 270 of the panel's 272, so a tenth needs a taller panel.
  return {about, main_window, options, period, rectangle, export_picture, export_svg, side_panel};
}
