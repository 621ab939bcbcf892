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
          {Control_kind::push_button, 2, "Cancel", 0, 159, 24, 50, 14},
          {Control_kind::static_text, -1, "Height", 0, 12, 12, 36, 8},
          {Control_kind::edit_box, IDC_EDIT_PERIOD_HEIGHT, "", 0, 60, 12, 60, 12},
          {Control_kind::static_text, -1, "from 0.25 to 4; the width is 1", 0, 12, 32, 140, 8},
      }};

  const Dialog_template stipples{
      IDD_DIALOG_STIPPLES, "Export stipples", 216, 62, "MS Shell Dlg", 8,
      style::caption | style::system_menu, 0,
      {
          {Control_kind::default_push_button, 1, "OK", 0, 159, 7, 50, 14},
          {Control_kind::push_button, 2, "Cancel", 0, 159, 24, 50, 14},
          {Control_kind::static_text, -1, "Dot radius", 0, 12, 10, 80, 8},
          {Control_kind::radio_button, IDC_RADIO_FIXED_RADIUS, "Fixed", 0, 12, 24, 140, 10},
          {Control_kind::radio_button, IDC_RADIO_TONE_RADIUS, "Tone: √ of the cell's mass", 0, 12,
           38, 140, 10},
      }};

  return {about, main_window, options, period, stipples};
}
