#include "resources/resource.h"
#include "resources/tables.h"

std::vector<Dialog_template> dialog_templates()
{
  const Dialog_template about{
      IDD_ABOUTBOX, "About Plenko", 235, 55, "MS Shell Dlg", 8,
      style::caption | style::system_menu, 0,
      {
          {Control_kind::icon, -1, "", IDR_MAINFRAME, 11, 17, 20, 20},
          {Control_kind::static_text, -1, "Plenko Version 1.0", 0, 40, 10, 119, 8},
          {Control_kind::static_text, -1, "Lloyd relaxation of Voronoi cells", 0, 40, 25, 119, 8},
          {Control_kind::default_push_button, 1, "OK", 0, 178, 7, 50, 16},
      }};

  const Dialog_template main_window{
      IDD_PLENKO_DIALOG, "CGAL - 2D Voronoi diagram", 423, 376, "MS Shell Dlg", 8,
      style::caption | style::system_menu | style::sizing_border | style::minimize_box |
          style::maximize_box | style::client_edge | style::app_window | style::status_bar,
      IDR_MENU, {}};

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

  const Dialog_template period{
      IDD_DIALOG_PERIOD, "Period height", 216, 60, "MS Shell Dlg", 8,
      style::caption | style::system_menu, 0,
      {
          {Control_kind::default_push_button, 1, "OK", 0, 159, 7, 50, 14},
          {Control_kind::push_button, 2, "Annuler", 0, 159, 24, 50, 14},
          {Control_kind::static_text, -1, "Height", 0, 12, 12, 36, 8},
          {Control_kind::edit_box, IDC_EDIT_PERIOD_HEIGHT, "", 0, 60, 12, 60, 12},
          {Control_kind::static_text, -1, "from 0.25 to 4; the width is 1", 0, 12, 32, 140, 8},
      }};

  const Dialog_template stipples{
      IDD_DIALOG_STIPPLES, "Export stipples", 216, 62, "MS Shell Dlg", 8,
      style::caption | style::system_menu, 0,
      {
          {Control_kind::default_push_button, 1, "OK", 0, 159, 7, 50, 14},
          {Control_kind::push_button, 2, "Annuler", 0, 159, 24, 50, 14},
          {Control_kind::static_text, -1, "Dot radius", 0, 12, 10, 80, 8},
          {Control_kind::radio_button, IDC_RADIO_FIXED_RADIUS, "Fixed", 0, 12, 24, 140, 10},
          {Control_kind::radio_button, IDC_RADIO_TONE_RADIUS, "Tone: √ of the cell's mass", 0, 12,
           38, 140, 10},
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

  return {about, main_window, options, period, stipples, side_panel};
}
