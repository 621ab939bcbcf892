/*
 * Moves values between a dialog's controls and its fields, in the direction save_and_validate
 * gives, and checks them on the way back. Each DDX function records its control in last_control
 * before it can fail, and the DDV check after it relies on that to name the field. Once one step
 * has failed, the later ones return at once, so the user sees one message per run and last_control
 * still points at the culprit.
 */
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

// The digits from `i` on, moving `i` past them; past 32 bits, one more
// than the largest 32-bit value.
std::uint64_t read_digits(const std::string& text, std::size_t& i)
{
  // Capping at 4294967296 after each digit keeps the next step, at most ten times that plus 9,
  // well inside 64 bits, however long the text is. The loop still moves past all the digits, so
  // the caller finds what follows them.
  constexpr std::uint64_t beyond = std::uint64_t(std::numeric_limits<unsigned int>::max()) + 1;
  std::uint64_t value = 0;
  for (; i < text.size() && std::isdigit(static_cast<unsigned char>(text[i])); ++i)
    value = std::min(beyond, value * 10 + std::uint64_t(text[i] - '0'));
  return value;
}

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
  std::uint64_t magnitude = read_digits(text, i);
  // The letter counts as an exponent only with a digit right after it: "1e6" gives 1000000, while
  // "2e" and "2e-1" both give 2.
  if (i + 1 < text.size() && (text[i] == 'e' || text[i] == 'E') &&
      std::isdigit(static_cast<unsigned char>(text[i + 1]))) {
    ++i;
    std::uint64_t power = read_digits(text, i);
    // Stops as soon as the value is zero or too large, so a huge power costs little:
    // "1e4000000000" ends after ten turns and "0e4000000000" after none.
    for (; power > 0 && 0 < magnitude && magnitude <= largest; --power)
      magnitude = std::min(largest + 1, magnitude * 10);
  }
  // Tested before the sign is applied, so "-5000000000" gives 4294967295 too, while "-5" wraps
  // around to 4294967291.
  if (magnitude > largest)
    return static_cast<unsigned int>(largest);
  const auto value = static_cast<unsigned int>(magnitude);
  return negative ? 0u - value : value;
}

std::optional<double> read_double(const std::string& text)
{
  char* end = nullptr;
  const double value = std::strtod(text.c_str(), &end);
  // An end that has not moved means no number was found, as in an empty field. The finite test
  // refuses "inf" and "nan", and also "1e999", which strtod turns into infinity.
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

// The format must contain both %1 and %2, since replace throws when find comes back with npos.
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

// The caption is the label of last_control, so this must be called before another exchange moves
// it on. Without a label the text goes out through AfxMessageBox, which takes no caption here.
void CDataExchange::Fail(const std::string& why, unsigned int type)
{
  const std::string field = dialog.GetDlgItemLabel(last_control);
  if (field.empty())
    AfxMessageBox(why, type);
  else
    MessageBox(why, field, type);
  Fail();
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
  // On unreadable text the field keeps its old value, as it is assigned only after a successful
  // read.
  const std::optional<unsigned int> read = read_unsigned(dx->dialog.GetDlgItemText(control_id));
  if (!read) {
    dx->Fail("Please enter a positive integer.", MB_OK);
    return;
  }
  value = *read;
}

// Belongs right after the DDX_Text of the same value, because it gets no control id of its own.
// Both bounds are allowed, and nothing is checked while the controls are being filled.
void DDV_MinMaxUInt(CDataExchange* dx, unsigned int value, unsigned int min, unsigned int max)
{
  if (dx->failed() || !dx->save_and_validate || (min <= value && value <= max))
    return;
  dx->Fail(range_message("Please enter an integer between %1 and %2.", std::to_string(min),
                         std::to_string(max)),
           MB_ICONEXCLAMATION | MB_OK);
}

// The buttons' ids must be consecutive. With first_id 100, count 3 and value 1, button 101 is
// checked and 100 and 102 are passed false.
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

void DDX_Check(CDataExchange* dx, int control_id, bool& value)
{
  if (dx->failed())
    return;
  dx->last_control = control_id;
  if (dx->save_and_validate)
    value = dx->dialog.IsDlgButtonChecked(control_id);
  else
    dx->dialog.CheckDlgButton(control_id, value);
}

// The list must have its items before it is filled from the field, as an index cannot choose an
// item that is not there yet.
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
    dx->Fail("Please enter a number.", MB_OK);
    return;
  }
  value = *read;
}

void DDV_MinMaxDouble(CDataExchange* dx, double value, double min, double max)
{
  if (dx->failed() || !dx->save_and_validate || (min <= value && value <= max))
    return;
  dx->Fail(range_message("Please enter a number between %1 and %2.", shortest(min), shortest(max)),
           MB_ICONEXCLAMATION | MB_OK);
}
