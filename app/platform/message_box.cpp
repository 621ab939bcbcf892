/*
 * Both entry points run show_box and differ only in where the title comes from. The type picks the
 * buttons and the icon, shown_text lays out the text, and the button Qt reports is turned back
 * into its ID number through the same list that made the buttons.
 */
#include "app/platform/message_box.h"

#include "app/platform/dialog.h"
#include "app/platform/win_app.h"

#include <QAbstractButton>
#include <QApplication>
#include <QMessageBox>

#include <utility>

namespace {

// The buttons of each type in the order of their answers, with the desktop's
// own role for each, so that it places them where its users look.
std::vector<std::pair<QMessageBox::StandardButton, int>> buttons_of(unsigned int type)
{
  // The low four bits hold the button type and the icon flags start above them: MB_YESNO |
  // MB_ICONQUESTION is 4 + 32 = 36, and 36 & 0xF is 4 again. A type matching neither test gets the
  // OK button.
  if ((type & 0xF) == MB_YESNOCANCEL)
    return {{QMessageBox::Save, IDYES}, {QMessageBox::Discard, IDNO}, {QMessageBox::Cancel, IDCANCEL}};
  if ((type & 0xF) == MB_YESNO)
    return {{QMessageBox::Yes, IDYES}, {QMessageBox::No, IDNO}};
  return {{QMessageBox::Ok, IDOK}};
}

// Lines with a tab become rows of a table whose cells never wrap, so that
// each key stays beside what it does; other lines stay paragraphs.
QString shown_text(const std::string& text)
{
  const QString plain = QString::fromStdString(text);
  if (!plain.contains(QLatin1Char('\t')))
    return plain;
  QString html;
  bool in_table = false;
  for (const QString& line : plain.split(QLatin1Char('\n'))) {
    const QStringList cells = line.split(QLatin1Char('\t'));
    if (cells.size() > 1 && !in_table)
      html += QStringLiteral("<table cellspacing=\"0\" cellpadding=\"1\">");
    else if (cells.size() == 1 && in_table)
      html += QStringLiteral("</table>");
    // Remembers whether a table is open, so that neighbouring lines with tabs share one:
    // "Keys\nA\tadd\nB\tback" becomes a paragraph and then a single table of two rows.
    in_table = cells.size() > 1;
    if (!in_table) {
      // Escaped because the result is read as HTML, where a '<' in the message would otherwise
      // start a tag.
      html += QStringLiteral("<p>") + line.toHtmlEscaped() + QStringLiteral("</p>");
      continue;
    }
    html += QStringLiteral("<tr>");
    for (const QString& cell : cells)
      html += QStringLiteral("<td style=\"white-space:pre; padding-right:12px\">") +
              cell.toHtmlEscaped() + QStringLiteral("</td>");
    html += QStringLiteral("</tr>");
  }
  // A text ending in a row with tabs has had no later line to close its table.
  return in_table ? html + QStringLiteral("</table>") : html;
}

int show_box(const std::string& text, const QString& title, unsigned int type,
             const std::vector<std::string>& captions)
{
  const QMessageBox::Icon icon = (type & MB_ICONEXCLAMATION) ? QMessageBox::Warning
                                 : (type & MB_ICONQUESTION)  ? QMessageBox::Question
                                                             : QMessageBox::NoIcon;
  // An open modal dialog comes first, so that the box lies over it; with no active window either,
  // the box has no parent.
  QWidget* front = QApplication::activeModalWidget();
  if (!front)
    front = QApplication::activeWindow();
  const auto buttons = buttons_of(type);
  QMessageBox::StandardButtons standard;
  for (const auto& button : buttons)
    standard |= button.first;
  QMessageBox box(icon, title, shown_text(text), standard, front);
  // Bounded by both lists: surplus captions are ignored, and buttons without one keep the
  // desktop's words.
  for (std::size_t i = 0; i < buttons.size() && i < captions.size(); ++i)
    box.button(buttons[i].first)->setText(QString::fromStdString(captions[i]));
  // The last pair in buttons_of is the Escape answer, so the order of those lists matters.
  box.setEscapeButton(buttons.back().first);
  const int answer = box.exec();
  for (const auto& button : buttons) {
    if (button.first == answer)
      return button.second;
  }
  return buttons.back().second;
}

}  // namespace

int AfxMessageBox(const std::string& text, unsigned int type, const std::vector<std::string>& captions)
{
  return show_box(text, AfxGetApp() ? QString::fromUtf8(AfxGetApp()->name) : QString(), type,
                  captions);
}

int MessageBox(const std::string& text, const std::string& title, unsigned int type)
{
  return show_box(text, QString::fromStdString(title), type, {});
}
