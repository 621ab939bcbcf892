#ifndef PLENKO_PLATFORM_DATA_EXCHANGE_H
#define PLENKO_PLATFORM_DATA_EXCHANGE_H

#include <string>

class CDialog;

// One run of a dialog's DoDataExchange. A check that fails tells the user
// why and calls Fail; the exchanges after it do nothing, and the control
// that failed gets the focus with its whole text selected.
class CDataExchange {
public:
  CDataExchange(CDialog& dialog, bool save_and_validate);

  void Fail();
  bool failed() const { return has_failed; }
  // Tells the user why the last exchange's field is refused, in a box
  // captioned with the field's name, and fails.
  void Fail(const std::string& why, unsigned int type);

  CDialog& dialog;
  const bool save_and_validate;
  int last_control = -1;  // the control of the last exchange, which a check refers to

private:
  bool has_failed = false;
};

// A count in an edit box, written as "%u" writes it and read as "%u" reads
// it: leading blanks are skipped, digits are read up to the first other
// character, and a minus sign wraps the number around as an unsigned value;
// the digits may go on with a power of ten, as in "1e6". A number too large
// for 32 bits reads as the largest one. The field holds
// what was read even when a later check refuses it: a dialog's caller takes
// its fields only when it ends with OK.
void DDX_Text(CDataExchange* dx, int control_id, unsigned int& value);
void DDV_MinMaxUInt(CDataExchange* dx, unsigned int value, unsigned int min, unsigned int max);

// A real number in an edit box, written with the shortest digits that give
// it back and read as strtod reads it, with nothing but blanks after it.
void DDX_Text(CDataExchange* dx, int control_id, double& value);
void DDV_MinMaxDouble(CDataExchange* dx, double value, double min, double max);

// The place of the chosen item in a drop-down list: 0 for the first, -1 for none.
void DDX_CBIndex(CDataExchange* dx, int control_id, int& index);

// Which of the radio buttons first_id .. first_id + count - 1 is checked,
// as its place among them: 0 for the first, -1 for none.
void DDX_Radio(CDataExchange* dx, int first_id, int count, int& value);

// Whether the check box is checked.
void DDX_Check(CDataExchange* dx, int control_id, bool& value);

#endif
