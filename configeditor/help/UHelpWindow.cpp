/*
 * Turns help text written in short lines into one line per paragraph, and builds the window and
 * the memo that show it. ReflowHelpText walks the text line by line and uses StandsAlone and
 * StartsItem to decide whether each line joins the one before it with a space or starts a line of
 * its own. NewHelpMemo applies the reflow before showing the text, and MakeHelpWindow sets up the
 * window the memo sits in.
 */
#include "configeditor/help/UHelpWindow.h"

#include <QFont>
#include <QGuiApplication>
#include <QPlainTextEdit>
#include <QScreen>
#include <algorithm>

#include "platform/ui/FormParts.h"

namespace quennet {

namespace {

// Headings' rules, indented examples and empty lines stand as they are.
bool StandsAlone(std::string_view line) {
  return line.empty() || line.front() == ' ' || line.find_first_not_of('=') == line.npos;
}

// "Label: ...", "Index token: ...": an item of a list, on a line of its own.
bool StartsItem(std::string_view line) {
  const size_t colon = line.find(':');
  // This is only called for lines that StandsAlone rejects, which are never empty, so front()
  // always has a character.
  if (colon == line.npos || line.front() < 'A' || line.front() > 'Z') return false;
  const std::string_view head = line.substr(0, colon);
  // For example, "Index token: ..." has one space before the colon and is an item, while "Values
  // must be of the right type for the field: ..." has nine and is joined on.
  return std::count(head.begin(), head.end(), ' ') < 4;
}

}  // namespace

// For example, "a", "b", an empty line and "c" give "a b", the empty line and "c": b joins a with
// a space, the empty line keeps its break, and c follows it on a line of its own.
std::string ReflowHelpText(std::string_view text) {
  std::string result;
  std::string_view previous;
  bool first = true;
  while (true) {
    const size_t end = text.find('\n');
    const std::string_view line = text.substr(0, end);
    if (!first && !StandsAlone(previous) && !StandsAlone(line) && !StartsItem(line)) {
      result += ' ';
    } else if (!first) {
      result += '\n';
    }
    result += line;
    first = false;
    previous = line;
    if (end == text.npos) break;
    text.remove_prefix(end + 1);
  }
  return result;
}

void MakeHelpWindow(QDialog& window, int clientWidth, int clientHeight) {
  window.setWindowFlags(Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                        Qt::WindowStaysOnTopHint);
  window.setWindowTitle(QStringLiteral("Information"));
  window.setModal(false);
  window.setMinimumSize(400, 350);
  window.resize(clientWidth, clientHeight);
  platform::CentreOnDesktop(window);
}

QPlainTextEdit* NewHelpMemo(QWidget* parent, const char* name, const char* text) {
  auto* memo = new QPlainTextEdit(parent);
  memo->setObjectName(QString::fromLatin1(name));
  memo->setReadOnly(true);
  memo->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  QFont font(QStringLiteral("Courier New"));
  font.setStyleHint(QFont::TypeWriter);
  font.setFixedPitch(true);
  memo->setFont(font);
  // The paragraphs wrap at the memo's width, whatever its font and size.
  memo->setLineWrapMode(QPlainTextEdit::WidgetWidth);
  memo->setPlainText(QString::fromLatin1(ReflowHelpText(text)));
  return memo;
}

}  // namespace quennet
