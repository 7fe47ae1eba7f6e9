// The help windows: the page toggle, "&Close", closing on File > Open, and staying
// usable while a window-modal dialog of the main window runs.
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QTest>
#include <algorithm>
#include <string>

#include "configeditor/help/UHelpWindow.h"
#include "configeditor/help/UInfoCopyForm.h"
#include "configeditor/help/UInfoForm.h"
#include "configeditor/prompts/UModLabelForm.h"
#include "configeditor/rules/UNewFieldSections.h"
#include "tests/configeditor/QuennetFixture.h"

namespace testing_support {
namespace {

// Every test in this fixture works on the one info dialog that `forms` holds. The `info` reference
// is bound when the fixture is built.
class QuennetHelpTest : public QuennetTest {
 protected:
  quennet::TInfoForm& info = *forms->InfoForm;
};

// Both help dialogs must pass the same checks: no parent widget, kept above other windows, no
// close button in the title bar, not modal, titled "Information", and hidden when the fixture
// starts.
TEST_F(QuennetHelpTest, HelpWindowsAreParentlessToolWindowsOnTop) {
  for (QDialog* window : {static_cast<QDialog*>(forms->InfoForm.get()),
                          static_cast<QDialog*>(forms->InfoCopyForm.get())}) {
    EXPECT_EQ(nullptr, window->parentWidget());
    EXPECT_TRUE(window->windowFlags().testFlag(Qt::WindowStaysOnTopHint));
    EXPECT_FALSE(window->windowFlags().testFlag(Qt::WindowCloseButtonHint));
    EXPECT_FALSE(window->isModal());
    EXPECT_EQ("Information", window->windowTitle().toStdString());
    EXPECT_FALSE(window->isVisible());
  }
  // The two dialogs have the same width and differ only in height.
  EXPECT_EQ(QSize(592, 474), info.size());
  EXPECT_EQ(QSize(592, 417), forms->InfoCopyForm->size());
}

// The first search finds two source sentences on one line right after a line break, which shows
// that wrapped lines were joined into a paragraph. The other searches show that a heading keeps
// its "=====" underline and an indented example keeps its own line.
TEST_F(QuennetHelpTest, ParagraphsWrapAtTheMemosWidth) {
  const std::string page = info.txtInfo->toPlainText().toStdString();
  EXPECT_NE(std::string::npos,
            page.find("\nThe list shows the field changes Orvandel makes to the selected GFF file, "
                      "in the order they are applied. The buttons beside it"))
      << page;
  EXPECT_NE(std::string::npos, page.find("Modifying GFF files:\n=====")) << "headings stay";
  EXPECT_NE(std::string::npos, page.find("for example\n    Modules\\305NAR.rim\n"));
  // The memo wraps at its widget's width, and the window's maximum width is above 600, so it can
  // grow past its starting width of 592.
  EXPECT_EQ(QPlainTextEdit::WidgetWidth, info.txtInfo->lineWrapMode());
  EXPECT_GT(info.maximumWidth(), 600) << "the window can be widened";
}

// Traced: "one\ntwo" joins to "one two" and "Value: a\nb" joins to "Value: a b". The title, its
// "===" underline, the empty line, "Label: c", the indented "    example" and "after" each stay on
// their own line.
TEST(HelpTextTest, ReflowKeepsItemsExamplesAndEmptyLines) {
  EXPECT_EQ("Title:\n===\none two\n\nValue: a b\nLabel: c\n    example\nafter\n",
            quennet::ReflowHelpText("Title:\n===\none\ntwo\n\nValue: a\nb\nLabel: c\n    "
                                    "example\nafter\n"));
}

// Every range the new-field page gives ("Byte 0 to 255") is the one the editor checks:
// both ends are accepted and the numbers just outside refused.
TEST_F(QuennetHelpTest, TheNewFieldPageGivesTheRangesTheEditorChecks) {
  // simplified() turns every run of whitespace, line breaks included, into one space, so a range
  // that wrapping split over two lines still matches the pattern.
  const QString page = info.txtGFFInfo->toPlainText().simplified();
  static const QRegularExpression range(QStringLiteral("(\\w+) (-?\\d+) to (-?\\d+)"));
  int ranges = 0;
  for (const QRegularExpressionMatch& match : range.globalMatch(page)) {
    const std::string type = match.captured(1).toStdString();
    SCOPED_TRACE(match.captured(0).toStdString());
    // A match whose first word is not a field type word is some other "x to y" phrase in the text;
    // it is skipped and not counted.
    if (std::find_if(quennet::kFieldTypeWords.begin(), quennet::kFieldTypeWords.end(),
                     [&](const char* word) { return type == word; }) ==
        quennet::kFieldTypeWords.end()) {
      continue;
    }
    ++ranges;
    const long long low = match.captured(2).toLongLong();
    const long long high = match.captured(3).toLongLong();
    // For "Byte 0 to 255", CheckValue must return an empty message for 0 and 255, and a message
    // for -1 and 256.
    for (long long accepted : {low, high})
      EXPECT_EQ("", quennet::CheckValue(type, std::to_string(accepted))) << accepted;
    for (long long refused : {low - 1, high + 1})
      EXPECT_NE("", quennet::CheckValue(type, std::to_string(refused))) << refused;
  }
  // At least five typed ranges must be found, so a page reworded past the pattern fails here
  // instead of passing with nothing checked.
  EXPECT_GE(ranges, 5) << page.toStdString();
  EXPECT_EQ("", quennet::CheckValue("Char", "x"));
  EXPECT_TRUE(page.contains(QStringLiteral("Char a single character"))) << page.toStdString();
}

// TogglePage on the page that is already shown hides the window. On any other page it shows the
// window with only that page visible, even when the window is already open. Button1 hides the
// window, and a later toggle opens it again.
TEST_F(QuennetHelpTest, EachButtonTogglesItsPage) {
  info.TogglePage(info.txtScriptInfo);
  EXPECT_EQ(info.txtScriptInfo, info.ShownPage());
  info.TogglePage(info.txtScriptInfo);
  EXPECT_FALSE(info.isVisible());

  info.TogglePage(info.txtInstallInfo);
  info.TogglePage(info.txtScriptInfo);
  EXPECT_TRUE(info.isVisible());
  EXPECT_EQ(info.txtScriptInfo, info.ShownPage());
  for (QPlainTextEdit* other : {info.txtInfo, info.txtInstallInfo, info.txtGFFInfo})
    EXPECT_FALSE(other->isVisible());

  info.TogglePage(info.txtInfo);
  info.TogglePage(info.txtGFFInfo);
  EXPECT_EQ(info.txtGFFInfo, info.ShownPage());
  info.TogglePage(info.txtGFFInfo);
  EXPECT_FALSE(info.isVisible());

  info.TogglePage(info.txtInfo);
  info.Button1->click();
  EXPECT_FALSE(info.isVisible());
  info.TogglePage(info.txtInstallInfo);
  EXPECT_EQ(info.txtInstallInfo, info.ShownPage());
}

// Opening a file and starting a new one each hide a help window that was showing.
TEST_F(QuennetHelpTest, NewAndOpenCloseTheHelpWindow) {
  info.TogglePage(info.txtInfo);
  OpenFile("[Settings]\r\nFileExists=1\r\n");
  EXPECT_FALSE(info.isVisible());
  info.TogglePage(info.txtInfo);
  NewFile("new.ini");
  EXPECT_FALSE(info.isVisible());
}

// Toggle alternates the copy-row help between shown and hidden; btnClose also hides it.
TEST_F(QuennetHelpTest, CopyRowHelpToggles) {
  quennet::TInfoCopyForm& copy = *forms->InfoCopyForm;
  copy.Toggle();
  EXPECT_TRUE(copy.isVisible());
  copy.Toggle();
  EXPECT_FALSE(copy.isVisible());
  copy.Toggle();
  copy.btnClose->click();
  EXPECT_FALSE(copy.isVisible());
}

// Clicks go through the window handles, as the user's do, so that modal blocking
// applies: the main window is blocked, the help window is not.
TEST_F(QuennetHelpTest, HelpStaysUsableUnderAWindowModalDialog) {
  // The main window must be shown and exposed so that its window handle receives real mouse
  // events.
  NewFile();
  ASSERT_TRUE(ShowWindow());
  info.TogglePage(info.txtInfo);
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&info));
  QDialog& dialog = *forms->NewLabelForm;
  // A window-modal dialog blocks only its parent window, here the main window.
  dialog.setWindowModality(Qt::WindowModal);
  dialog.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));

  // The spy counts clicks on btnSetReset. The click is sent to the button's centre, mapped into
  // the form's coordinates, through the form's window handle.
  QSignalSpy reset(form->btnSetReset, &QPushButton::clicked);
  QTest::mouseClick(form->windowHandle(), Qt::LeftButton, {},
                    form->btnSetReset->mapTo(form, form->btnSetReset->rect().center()));
  EXPECT_EQ(0, reset.count()) << "the main window is blocked";

  // The same kind of click on Button1 of the parentless help window gets through and hides the
  // window.
  QTest::mouseClick(info.windowHandle(), Qt::LeftButton, {},
                    info.Button1->mapTo(&info, info.Button1->rect().center()));
  EXPECT_FALSE(info.isVisible());
  dialog.hide();
}

}  // namespace
}  // namespace testing_support
