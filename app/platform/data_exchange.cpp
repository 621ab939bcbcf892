#include "app/platform/data_exchange.h"

#include "app/platform/dialog.h"
#include "app/platform/message_box.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <cstdint>
#include <limits>
#include <optional>
#include <string>

namespace {

// As "%u" reads: blanks, an optional sign, then at least one digit.
std::optional<unsigned int> read_unsigned(const std::string& text)
{
  std::size_t i = 0;
  while (i < text.size() && std::isspace(static_cast<unsigned char>(text[i])))
    ++i;
  const bool negative = i < text.size() && text[i] == '-';
  if (i < text.size() && (text[i] == '-' || text[i] == '+'))
    ++i;
  if (i == text.size() || !std::isdigit(static_cast<unsigned char>(text[i])))
    return std::nullopt;

  constexpr std::uint64_t largest = std::numeric_limits<unsigned int>::max();
  std::uint64_t magnitude = 0;
  for (; i < text.size() && std::isdigit(static_cast<unsigned char>(text[i])); ++i)
    magnitude = std::min(largest + 1, magnitude * 10 + std::uint64_t(text[i] - '0'));
  if (magnitude > largest)
    return static_cast<unsigned int>(largest);
  const auto value = static_cast<unsigned int>(magnitude);
  return negative ? 0u - value : value;
}

std::optional<double> read_double(const std::string& text)
{
  char* end = nullptr;
  const double value = std::strtod(text.c_str(), &end);
  if (end == text.c_str() || !std::isfinite(value))
    return std::nullopt;
  while (*end && std::isspace(static_cast<unsigned char>(*end)))
    ++end;
  return *end ? std::nullopt : std::optional<double>(value);
}

std::string shortest(double value)
{
  char digits[32];
  return std::string(digits, std::to_chars(digits, digits + sizeof digits, value).ptr);
}

std::string range_message(const char* format, const std::string& min, const std::string& max)
{
  std::string message = format;
  message.replace(message.find("%1"), 2, min);
  message.replace(message.find("%2"), 2, max);
  return message;
}

}  // namespace

CDataExchange::CDataExchange(CDialog& dialog, bool save_and_validate)
    : dialog(dialog), save_and_validate(save_and_validate)
{
}

void CDataExchange::Fail()
{
  has_failed = true;
}

void CDataExchange::Report(const std::string& text, unsigned int type) const
{
  const std::string field = dialog.FieldName(last_control);
  AfxMessageBox(field.empty() ? text : field + ": " + text, type);
}

void DDX_Text(CDataExchange* dx, int control_id, unsigned int& value)
{
  if (dx->failed())
    return;
  dx->last_control = control_id;
  if (!dx->save_and_validate) {
    dx->dialog.SetDlgItemText(control_id, std::to_string(value));
    return;
  }
  const std::optional<unsigned int> read = read_unsigned(dx->dialog.GetDlgItemText(control_id));
  if (!read) {
    dx->Report("Please enter a positive integer.", MB_OK);
    dx->Fail();
    return;
  }
  value = *read;
}

void DDV_MinMaxUInt(CDataExchange* dx, unsigned int value, unsigned int min, unsigned int max)
{
  if (dx->failed() || !dx->save_and_validate || (min <= value && value <= max))
    return;
  dx->Report(range_message("Please enter an integer between %1 and %2.", std::to_string(min),
                           std::to_string(max)),
             MB_ICONEXCLAMATION | MB_OK);
  dx->Fail();
}

void DDX_Radio(CDataExchange* dx, int first_id, int count, int& value)
{
  if (dx->failed())
    return;
  dx->last_control = first_id;
  if (!dx->save_and_validate) {
    for (int k = 0; k < count; ++k)
      dx->dialog.CheckDlgButton(first_id + k, k == value);
    return;
  }
  value = -1;
  for (int k = 0; k < count; ++k)
    if (dx->dialog.IsDlgButtonChecked(first_id + k))
      value = k;
}

void DDX_CBIndex(CDataExchange* dx, int control_id, int& index)
{
  if (dx->failed())
    return;
  dx->last_control = control_id;
  if (dx->save_and_validate)
    index = dx->dialog.GetCurSel(control_id);
  else
    dx->dialog.SetCurSel(control_id, index);
}

void DDX_Text(CDataExchange* dx, int control_id, double& value)
{
  if (dx->failed())
    return;
  dx->last_control = control_id;
  if (!dx->save_and_validate) {
    dx->dialog.SetDlgItemText(control_id, shortest(value));
    return;
  }
  const std::optional<double> read = read_double(dx->dialog.GetDlgItemText(control_id));
  if (!read) {
    dx->Report("Please enter a number.", MB_OK);
    dx->Fail();
    return;
  }
  value = *read;
}

void DDV_MinMaxDouble(CDataExchange* dx, double value, double min, double max)
{
  if (dx->failed() || !dx->save_and_validate || (min <= value && value <= max))
    return;
  dx->Report(range_message("Please enter a number between %1 and %2.", shortest(min), shortest(max)),
             MB_ICONEXCLAMATION | MB_OK);
  dx->Fail();
}
