/*
 * Drives the table editor's main window through its menus, shortcuts, fields, grid and dialogs,
 * and checks what the window then shows: caption, status panel, grid cells, memo and the state of
 * its controls. MainFormTest extends the shared window fixture by activating the window and adding
 * helpers that fill the interval fields, click Show, and read grid columns or the enabled state of
 * the table controls. File dialogs, message boxes, modal dialogs, clipboard, cursor and beep go
 * through fake services. Each test queues the answers for dialogs and questions before the action
 * that raises them, then checks what the fakes saw. Most tests first load or create a table,
 * because the interval fields and most commands stay disabled until one is open.
 */
#include "talktable/UMainForm.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QKeySequence>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QScrollBar>
#include <QSizeGrip>
#include <QStatusBar>
#include <QStatusTipEvent>
#include <QTest>
#include <QTextBlock>
#include <filesystem>

#include "platform/Files.h"
#include "platform/ui/Codec.h"
#include "talktable/UConfirmDelete.h"
#include "talktable/UEntryForm.h"
#include "talktable/ULanguageForm.h"
#include "talktable/UPadForm.h"
#include "talktable/USearchForm.h"
#include "tests/support/FakeServices.h"
#include "tests/support/TlkBytes.h"
#include "tests/support/Widgets.h"
#include "tests/talktable/ExampleTable.h"
#include "tests/talktable/MainWindowFixture.h"

namespace sorlith {
namespace {

namespace fs = std::filesystem;
using platform::MessageAnswer;
using platform::MessageKind;
using testing_support::Find;
using testing_support::TlkEntry;

// After a file loads, the grid's single cell shows this text until an interval is shown.
const char* const kIntervalMessage =
    "Please specify a StrRef interval of strings to display. Bigger interval uses more memory "
    "and time.";
// Asked on quit or close only while the table has unsaved changes; the quit test counts how often
// it appears.
const char* const kQuitQuestion =
    "Are you sure you wish to quit? Any unsaved information in the currently open TLK file will "
    "be lost.";

// Builds count entries with text only, so each text names its own StrRef; Numbered(3) gives "Text
// 0", "Text 1" and "Text 2", and a grid row can be matched to its StrRef.
std::vector<TlkEntry> Numbered(int count) {
  std::vector<TlkEntry> entries;
  for (int i = 0; i < count; ++i) entries.push_back({"Text " + std::to_string(i)});
  return entries;
}

// The window is active: the shortcut and focus tests need it.
class MainFormTest : public testing_support::MainWindowTest {
 protected:
  // The base SetUp runs first so that form exists. If the window never becomes active, the ASSERT
  // stops the test, since shortcut and focus checks would otherwise fail for unrelated reasons.
  void SetUp() override {
    MainWindowTest::SetUp();
    form->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(form.get()));
  }

  // Shows the interval by a click on the button.
  void Show(const char* start, const char* stop) {
    // The texts are set directly rather than typed, so values the key filter would refuse, such as
    // "x1" or "-5", still reach the show step that the refusal cases check.
    form->edStart->setText(QString::fromLatin1(start));
    form->edStop->setText(QString::fromLatin1(stop));
    // A real mouse click, so a disabled button or a modal dialog can stop it, unlike a direct call
    // to btnShowClick.
    QTest::mouseClick(form->btnShow, Qt::LeftButton);
  }
  // Reads column col from the top, header row included; once an interval is shown, Column(0)
  // starts with "StrRef".
  std::vector<std::string> Column(int col) const {
    std::vector<std::string> cells;
    for (int row = 0; row < form->grid->RowCount(); ++row)
      cells.emplace_back(form->grid->Cell(col, row));
    return cells;
  }
  // True only when every table control is on.
  bool TableControlsEnabled() const {
    return form->btnShow->isEnabled() && form->edStart->isEnabled() && form->edStop->isEnabled() &&
           form->Tools1->isEnabled() && form->Save1->isEnabled() && form->Save2->isEnabled() &&
           form->Setlanguage1->isEnabled();
  }
  // Requires each control to be off. Negating TableControlsEnabled would also pass when only one
  // of them is off.
  bool TableControlsDisabled() const {
    return !form->btnShow->isEnabled() && !form->edStart->isEnabled() &&
           !form->edStop->isEnabled() && !form->Tools1->isEnabled() && !form->Save1->isEnabled() &&
           !form->Save2->isEnabled() && !form->Setlanguage1->isEnabled();
  }
};

TEST_F(MainFormTest, CommandLineRule) {
  // The upper-case name shows that the rule accepts the extension whatever its case.
  const std::string upper = Write("DIALOG.TLK", testing_support::TlkFile(Numbered(1)));
  // Valid TLK bytes under a .bak name, so this case is refused for its name and not for its
  // content.
  const std::string backup = Write("dialog.tlk.bak", testing_support::TlkFile(Numbered(1)));
  // A folder whose name ends in .tlk; it must be refused even though the name matches.
  fs::create_directory(PathOf("folder.tlk"));
  struct Case {
    std::vector<std::string> args;
    bool opens;
  } cases[] = {
      {{"Sorlith"}, false},
      {{"Sorlith", upper}, true},
      {{"Sorlith", upper, "extra"}, true},
      {{"Sorlith", backup}, false},
      {{"Sorlith", PathOf("missing.tlk")}, false},
      {{"Sorlith", PathOf("folder.tlk")}, false},
      {{"Sorlith", "tlk"}, false},
  };
  // c is non-const, so arg.data() yields the char* that main's argv holds. The pointers point into
  // c.args and are used only within this iteration.
  for (Case& c : cases) {
    std::vector<char*> argv;
    for (std::string& arg : c.args) argv.push_back(arg.data());
    // The trace prints the last argument, which names the failing case.
    EXPECT_EQ(c.opens, ShouldOpenAtStartUp(static_cast<int>(argv.size()), argv.data()))
        << c.args.back();
  }
}

TEST_F(MainFormTest, StartsWithNothingOpen) {
  EXPECT_EQ("Sorlith v1.0.4b (TLK file editor)", form->windowTitle().toStdString());
  // With nothing open, every table control is disabled and the grid shows a single message cell.
  EXPECT_TRUE(TableControlsDisabled());
  EXPECT_FALSE(form->grid->isEnabled());
  EXPECT_FALSE(form->lblInterval1->isEnabled());
  EXPECT_TRUE(form->lblMax->text().isEmpty());
  EXPECT_EQ(1, form->grid->ColCount());
  EXPECT_EQ("Please use the menu to open a TLK file to display.", form->grid->Cell(0, 0));
  // The one message column fills the grid's width less 6.
  EXPECT_EQ(form->grid->width() - 6, form->grid->ColWidth(0));
  EXPECT_TRUE(form->txtDisplay->isReadOnly());
  // The menus, their shortcuts and separators.
  std::vector<std::string> file;
  // A separator is written as "-", and any other action as its object name and shortcut. An action
  // without a shortcut keeps the trailing space, as in "New1 ".
  for (QAction* action : form->File1->actions())
    file.push_back(action->isSeparator() ? "-"
                                         : action->objectName().toStdString() + " " +
                                               action->shortcut().toString().toStdString());
  EXPECT_EQ(
      (std::vector<std::string>{"New1 ", "Open1 Ctrl+O", "-", "Save2 Ctrl+S", "Save1 Ctrl+Alt+S",
                                "-", "Setlanguage1 Ctrl+L", "-", "Quit1 Ctrl+Q"}),
      file);
  std::vector<std::string> tools;
  // The Tools menu is compared by visible texts, including their & mnemonic markers.
  for (QAction* action : form->Tools1->actions())
    tools.push_back(action->isSeparator() ? "-" : action->text().toStdString());
  EXPECT_EQ((std::vector<std::string>{"S&earch...", "-", "&New entry...", "&Edit selected entry...",
                                      "Delete selected entry...", "-", "Pad to StrRef...", "-",
                                      "Append file..."}),
            tools);
  // Only the Edit menu's shape is checked: five actions, the fourth of them a separator.
  EXPECT_EQ(5u, form->Edit1->actions().size());
  EXPECT_TRUE(form->Edit1->actions()[3]->isSeparator());
}

TEST_F(MainFormTest, LoadReadiesTheIntervalFields) {
  // Five entries have StrRefs 0 to 4, so start reads 0, stop reads 4, and the label shows the
  // largest StrRef (the count minus one) as "(4 max.)".
  const std::string path = Load(Numbered(5));
  EXPECT_EQ("Sorlith v1.0.4b (" + path + ")", form->windowTitle().toStdString());
  EXPECT_EQ("Opened file " + path + ". TLK  V3.0. 5 entries read.", form->StatusText());
  EXPECT_EQ("(4 max.)", form->lblMax->text().toStdString());
  // The max label stays greyed while the fields around it are enabled.
  EXPECT_FALSE(form->lblMax->isEnabled());
  EXPECT_EQ("0", Text(form->edStart));
  EXPECT_EQ("4", Text(form->edStop));
  EXPECT_EQ(kIntervalMessage, form->grid->Cell(0, 0));
  EXPECT_FALSE(form->grid->isEnabled());
  EXPECT_TRUE(TableControlsEnabled());
  EXPECT_TRUE(form->lblInterval1->isEnabled());

  // Hovering a menu item clears temporary status messages; the status panel stays.
  QStatusTipEvent tip(QString{});
  // The event goes to the window the way a hover over a menu item would send it. The unchanged
  // text shows that the load message is not a temporary status bar message that the event could
  // wipe.
  QApplication::sendEvent(form.get(), &tip);
  EXPECT_EQ("Opened file " + path + ". TLK  V3.0. 5 entries read.", form->StatusText());

  // With one entry the largest StrRef is 0, so both the max label and the stop field read 0.
  Load(Numbered(1), "one.tlk");
  EXPECT_EQ("(0 max.)", form->lblMax->text().toStdString());
  EXPECT_EQ("0", Text(form->edStop));
}

// Paths are the file system's bytes (UTF-8 here); the caption, status and messages
// show the name the user sees in the file dialog.
TEST_F(MainFormTest, TextsShowAPathAsTheFileSystemNamesIt) {
  // The literal is split so that the hex escape ends before the plain letters that follow; the
  // name is compared only after conversion by PathToQt.
  const std::string path = Load(Numbered(2),
                                "Donn\xC3\xA9"
                                "es.tlk");
  // PathToQt converts the file system's bytes into the QString that the caption, status and
  // messages are compared with.
  const QString shown = platform::PathToQt(path);
  ASSERT_TRUE(
      shown.endsWith(QString::fromUtf8("Donn\xC3\xA9"
                                       "es.tlk")));
  EXPECT_EQ((QStringLiteral("Sorlith v1.0.4b (") + shown + QStringLiteral(")")).toStdString(),
            form->windowTitle().toStdString());
  EXPECT_EQ(
      (QStringLiteral("Opened file ") + shown + QStringLiteral(". TLK  V3.0. 2 entries read."))
          .toStdString(),
      form->bpanelText->text().toStdString());
  // Save as, back to the same path, must report the same converted name in the status panel.
  services.fileDialogs.Expect({path});
  form->Save1->trigger();
  EXPECT_EQ(
      (QStringLiteral("Saved file ") + shown + QStringLiteral(". TLK  V3.0. 2 entries written."))
          .toStdString(),
      form->bpanelText->text().toStdString());
}

// A long path is shortened in its middle so that the status text fits beside the size
// grip and its end, the entry count, stays readable; the status text stays whole.
TEST_F(MainFormTest, ALongPathInTheStatusIsShortenedInItsMiddle) {
  // A folder name of 120 characters makes the path too long for the status panel at every tested
  // width.
  const std::string folder(120, 'd');
  fs::create_directories(FFolder / folder);
  const std::string path = Load(Numbered(2), folder + "/table.tlk");
  const std::string whole = "Opened file " + path + ". TLK  V3.0. 2 entries read.";
  EXPECT_EQ(whole, form->StatusText());
  auto* grip = form->bpanel->findChild<QSizeGrip*>();
  ASSERT_NE(nullptr, grip);
  // Narrow, then wide, then narrower again, so that the elision is recomputed both when the window
  // grows and when it shrinks.
  for (const int width : {612, 900, 700}) {
    form->resize(width, form->height());
    // processEvents lets the layout settle after the resize before any geometry is read.
    QApplication::processEvents();
    SCOPED_TRACE(width);
    EXPECT_LE(form->bpanelText->geometry().right(), grip->geometry().left());
    const QString shown = form->bpanelText->ShownText();
    // The shown text's pixel width must fit the label's contents rectangle.
    EXPECT_LE(form->bpanelText->fontMetrics().horizontalAdvance(shown),
              form->bpanelText->contentsRect().width());
    // The start of the sentence and the first 8 characters of the path stay visible; the middle of
    // the path gives way.
    EXPECT_TRUE(
        shown.startsWith(QStringLiteral("Opened file ") + platform::PathToQt(path).left(8)));
    EXPECT_TRUE(shown.endsWith(QStringLiteral("/table.tlk. TLK  V3.0. 2 entries read.")));
    // QChar(0x2026) is the horizontal ellipsis.
    EXPECT_TRUE(shown.contains(QChar(0x2026))) << "elided in the middle";
  }
  // A text that fits is shown unchanged, with no ellipsis.
  form->SetStatusText("Short.");
  EXPECT_EQ("Short.", form->bpanelText->ShownText().toStdString());
}

// Shows nothing; keeps what each box would show.
class ShownMessages : public platform::MessageService {
 public:
  // Records each message's text and answers Ok, whatever the kind, so no box waits for a person.
  platform::MessageAnswer Show(QWidget*, const platform::MessageRequest& request) override {
    shown.push_back(platform::MessageText(request).toStdString());
    return platform::MessageAnswer::Ok;
  }
  std::vector<std::string> shown;
};

// A path holding characters outside the code page ("Å") shows whole in the caption,
// the status text, a warning and the default error box: the sentence is decoded from
// the code page, the path as the file system names it.
TEST_F(MainFormTest, PathsOutsideTheCodePageShowWhole) {
  // The folder is created first because the table file is written inside it.
  fs::create_directories(FFolder /
                         "\xC3\x9C"
                         "ber");
  const std::string path = Load(Numbered(2),
                                "\xC3\x9C"
                                "ber/\xC5\x82\xC3\xB3"
                                "d\xC5\xBA.tlk");
  // The comparisons below use the UTF-8 std::string of the converted path.
  const std::string shown = platform::PathToQt(path).toStdString();  // UTF-8 here
  ASSERT_NE(std::string::npos, shown.find("\xC3\x9C"
                                          "ber/\xC5\x82\xC3\xB3"
                                          "d\xC5\xBA.tlk"));
  EXPECT_EQ("Sorlith v1.0.4b (" + shown + ")", form->windowTitle().toStdString());
  EXPECT_EQ("Opened file " + shown + ". TLK  V3.0. 2 entries read.",
            form->bpanelText->text().toStdString());

  // A copy of the current services with only the message service swapped for the recorder; it is
  // reinstalled so that the next two boxes are collected instead of scripted.
  ShownMessages boxes;
  platform::Services installed = platform::CurrentServices();
  installed.messages = &boxes;
  platform::InstallServices(installed);
  // A path that does not exist gives the load error box, the first one recorded.
  form->LoadFile(path + ".missing");
  const std::string missing = platform::PathToQt(path + ".missing").toStdString();
  // A folder under the scratch area that is never created, so the save cannot create its file.
  const std::string folder = PathOf(
                                 "\xC5\x81\xC3\xB3"
                                 "d\xC5\xBA") +
                             "/t.tlk";
  services.fileDialogs.Expect({folder});
  form->Save1->trigger();  // the folder does not exist: the default error box
  // The fixture's scripted message service goes back before the checks, so that later messages
  // reach it again.
  installed.messages = &services.messages;
  platform::InstallServices(installed);

  ASSERT_EQ(2u, boxes.shown.size());
  EXPECT_EQ("ERROR! Unable to load specified file \"" + missing + "\"", boxes.shown[0]);
  // find returning 0 checks the prefix only; whatever reason follows the quoted path is left
  // unchecked.
  EXPECT_EQ(0u, boxes.shown[1].find("Cannot create file \"" +
                                    platform::PathToQt(folder).toStdString() + "\". "))
      << boxes.shown[1];
}

// Open and Append share the open dialog, which starts where the last choice was made;
// the save dialog refuses a folder that does not exist.
TEST_F(MainFormTest, TheDialogsRememberTheirFolderAndTheSaveDialogNeedsOne) {
  fs::create_directories(FFolder / "one");
  const std::string first = Write("one/a.tlk", testing_support::TlkFile(Numbered(2)));
  // Open and then Append pick the same two-entry file. The appended entries follow StrRefs 0 and
  // 1, hence "from 2 to 3".
  services.fileDialogs.Expect({first});
  form->Open1->trigger();
  services.fileDialogs.Expect({first});
  services.messages.Expect(MessageKind::Information,
                           "Appended " + first + " to open file. Added 2 entries from 2 to 3.");
  form->Appendfile1->trigger();
  // The append left the table modified, so the third Open asks first; after Yes, its dialog is
  // cancelled.
  services.messages.Expect(MessageKind::Confirmation,
                           "Opening another TLK file will close the currently open one, causing "
                           "any unsaved changes to be lost. Still continue?",
                           MessageAnswer::Yes);
  services.fileDialogs.ExpectCancel();
  form->Open1->trigger();
  // Three dialog requests were made. The first had no folder to remember; the next two start in
  // "one/", trailing separator included.
  const auto& seen = services.fileDialogs.Seen();
  ASSERT_EQ(3u, seen.size());
  EXPECT_EQ("", seen[0].initialDirectory);
  EXPECT_EQ(PathOf("one/"), seen[1].initialDirectory);
  EXPECT_EQ(PathOf("one/"), seen[2].initialDirectory);
  // The save dialog's request requires the chosen folder to exist.
  EXPECT_TRUE(form->SaveTlkFile().pathMustExist);
}

// Restoring a minimised window is a show of the window system's: the show step must not
// run again and turn the listing into a message.
TEST_F(MainFormTest, RestoringAMinimisedWindowLeavesTheGrid) {
  // New followed by Show 0..0 gives the three-column listing of a header row and one empty row,
  // which a second run of the show step would turn back into a one-column message.
  form->New1Click();
  Show("0", "0");
  ASSERT_EQ(3, form->grid->ColCount());
  const std::vector<std::string> before = Column(0);
  // Minimising and then restoring goes through window states; processEvents lets the window system
  // deliver the resulting show.
  form->setWindowState(Qt::WindowMinimized);
  QApplication::processEvents();
  form->setWindowState(Qt::WindowNoState);
  form->show();
  QApplication::processEvents();
  EXPECT_EQ(3, form->grid->ColCount());
  // Column 0 matches the listing taken before the window was minimised.
  EXPECT_EQ(before, Column(0));
}

TEST_F(MainFormTest, OpenRefusalsAndCancel) {
  services.fileDialogs.ExpectCancel();
  // Ctrl+O reaches Open through its shortcut because the window is active.
  QTest::keyClick(form.get(), Qt::Key_O, Qt::ControlModifier);
  EXPECT_EQ("No valid file opened!", form->StatusText());
  ASSERT_EQ(1u, services.fileDialogs.Seen().size());
  // The default request: proposed name dialog.tlk, a filter in "label|pattern" form, and a file
  // that must exist.
  EXPECT_EQ("dialog.tlk", services.fileDialogs.Seen()[0].fileName);
  EXPECT_EQ("TLK file|*.tlk", services.fileDialogs.Seen()[0].filter);
  EXPECT_TRUE(services.fileDialogs.Seen()[0].fileMustExist);

  const std::string good = Load(Numbered(3));
  const std::string status = form->StatusText();
  // Text that is not a valid table, so loading fails with the type mismatch warning.
  const std::string bad = Write("bad.tlk", "tlk V3.0 nonsense");
  services.fileDialogs.Expect({bad});
  services.messages.Expect(MessageKind::Warning,
                           "ERROR! Type mismatch. Specified file is not a valid TLK file!");
  form->Open1->trigger();
  // The failed open closes the table that was open before, yet the caption and status panel keep
  // showing it.
  EXPECT_TRUE(TableControlsDisabled());
  EXPECT_EQ(status, form->StatusText()) << "status and caption keep what they showed";
  EXPECT_EQ("Sorlith v1.0.4b (" + good + ")", form->windowTitle().toStdString());
  EXPECT_FALSE(form->TalkTable().IsOpen());
  // The cursor turns to the hourglass while loading and back to normal afterwards, with one event
  // pump in between.
  EXPECT_EQ(platform::CursorShape::Normal, services.cursor.Current());
  EXPECT_EQ((std::vector<platform::CursorShape>{platform::CursorShape::Hourglass,
                                                platform::CursorShape::Normal}),
            services.cursor.History());
  EXPECT_EQ(1, services.cursor.Pumps());

  services.messages.Expect(MessageKind::Warning,
                           "ERROR! Unable to load specified file \"" + PathOf("gone.tlk") + "\"");
  // LoadFile is called directly with a missing path, so no file dialog is involved.
  form->LoadFile(PathOf("gone.tlk"));
  // Message boxes sit at the window's left edge + 64 and top edge + 128.
  EXPECT_EQ(form->pos() + QPoint(64, 128), services.messages.Seen().back().topLeft);
  EXPECT_EQ("Warning", services.messages.Seen().back().caption);
}

TEST_F(MainFormTest, OpenFocusesTheStartField) {
  // After Open chooses a file, focus goes to the start field, ready for an interval to be typed.
  const std::string path = Write("a.tlk", testing_support::TlkFile(Numbered(2)));
  services.fileDialogs.Expect({path});
  form->Open1->trigger();
  EXPECT_EQ(form->edStart, QApplication::focusWidget());
  EXPECT_EQ(2u, form->TalkTable().EntryCount());
}

TEST_F(MainFormTest, NewTable) {
  form->New1->trigger();
  // A new table has no path, so the caption keeps the text it shows with nothing open.
  EXPECT_EQ("Created new blank TLK File. TLK  V3.0", form->StatusText());
  EXPECT_EQ("(0 max.)", form->lblMax->text().toStdString());
  EXPECT_EQ("0", Text(form->edStart));
  EXPECT_EQ("0", Text(form->edStop));
  EXPECT_EQ("No entries present. Please use the Tools menu to add new entries.",
            form->grid->Cell(0, 0));
  EXPECT_TRUE(TableControlsEnabled());
  EXPECT_EQ("Sorlith v1.0.4b (TLK file editor)", form->windowTitle().toStdString());

  // An empty table lists a header row and one empty row.
  Show("0", "0");
  // Even with zero entries, Show builds the three-column listing.
  EXPECT_EQ(3, form->grid->ColCount());
  EXPECT_EQ(2, form->grid->RowCount());
  EXPECT_EQ("", form->grid->Cell(0, 1));
  EXPECT_EQ("Displaying entries between StrRef 0 to 0 out of a total of 0 entries.",
            form->StatusText());

  // The new table is modified: a second New asks first.
  const char* question =
      "Creating a new TLK file will close the currently open one, causing any unsaved changes to "
      "be lost. Still continue?";
  // With one entry added, answering No keeps it (count 1), and answering Yes replaces the table
  // with an empty one (count 0).
  form->TalkTable().AddEntry(std::make_unique<TTLKString>());
  services.messages.Expect(MessageKind::Confirmation, question, MessageAnswer::No);
  form->New1->trigger();
  EXPECT_EQ(1u, form->TalkTable().EntryCount());
  services.messages.Expect(MessageKind::Confirmation, question, MessageAnswer::Yes);
  form->New1->trigger();
  EXPECT_EQ(0u, form->TalkTable().EntryCount());

  services.messages.Expect(MessageKind::Confirmation,
                           "Opening another TLK file will close the currently open one, causing "
                           "any unsaved changes to be lost. Still continue?",
                           MessageAnswer::No);
  // After the Yes, Open asks again. No file dialog answer is queued, so the No must end the
  // command at the question.
  form->Open1->trigger();
}

TEST_F(MainFormTest, IntervalDisplay) {
  Load(Numbered(10));
  // Stop 99 lies past the last StrRef, 9, so it is clamped and the field is rewritten. Rows 3..9
  // make 7 cells, plus the "StrRef" header.
  Show("3", "99");
  EXPECT_EQ("9", Text(form->edStop));
  EXPECT_EQ((std::vector<std::string>{"StrRef", "3", "4", "5", "6", "7", "8", "9"}), Column(0));
  EXPECT_EQ("Text 3", form->grid->Cell(1, 1));
  EXPECT_EQ(1, form->grid->FixedRows());
  EXPECT_EQ(1, form->grid->FixedCols());
  // The StrRef and sound columns are fixed at 64 and 128; the text column takes the viewport width
  // less 200.
  EXPECT_EQ(64, form->grid->ColWidth(0));
  EXPECT_EQ(form->grid->viewport()->width() - 200, form->grid->ColWidth(1));
  EXPECT_EQ(128, form->grid->ColWidth(2));
  EXPECT_TRUE(form->grid->isEnabled());
  // The progress bar returns to 0 once the listing is built.
  EXPECT_EQ(0, form->pbar->value());
  EXPECT_EQ("Displaying entries between StrRef 3 to 9 out of a total of 10 entries.",
            form->StatusText());
  // The memo shows the current row, here StrRef 3, as "StrRef :", a blank line, then the text.
  EXPECT_EQ("3 :\n\nText 3", form->txtDisplay->toPlainText().toStdString());
  // The flag is set so that the refusals below can be shown to keep it and the later valid Show to
  // clear it.
  form->SetSearchResultsShown(true);

  struct Refusal {
    const char* start;
    const char* stop;
    const char* message;
  } refusals[] = {
      {"5", "2", "ERROR! Invalid start value of interval to display!"},
      {"-5", "3", "ERROR! Invalid start value of interval to display!"},
      {"0", "-5", "ERROR! Oi! Invalid end value of interval to display!"},
  };
  // The three cases are a start past the stop, a negative start and a negative stop. Each raises a
  // warning and leaves the grid and the flag as they were.
  for (const Refusal& r : refusals) {
    services.messages.Expect(MessageKind::Warning, r.message);
    Show(r.start, r.stop);
    EXPECT_EQ("3", form->grid->Cell(0, 1)) << "the grid keeps its contents";
    EXPECT_TRUE(form->SearchResultsShown());
  }

  // A non-numeric start raises an error-kind box carrying the conversion's message.
  services.messages.Expect(MessageKind::Error, "'x1' is not a valid integer value");
  Show("x1", "3");

  // StrRefs 0..9 give 10 rows plus the header, 11 in all, and the search flag is cleared.
  Show("0", "9");
  EXPECT_FALSE(form->SearchResultsShown());
  EXPECT_EQ(11, form->grid->RowCount());
}

TEST_F(MainFormTest, EnterInAnIntervalFieldShows) {
  // Four entries: Return in the stop field shows StrRefs 0..3, so 5 rows with the header.
  Load(Numbered(4));
  form->edStop->setFocus();
  QTest::keyClick(form->edStop, Qt::Key_Return);
  EXPECT_EQ(5, form->grid->RowCount());
}

TEST_F(MainFormTest, TheFullDisplayQuestion) {
  // The table is filled through its handler, with no file written; 136001 entries carry StrRefs 0
  // to 136000.
  TTLKFileHandler& table = form->TalkTable();
  table.NewFile();
  for (int i = 0; i < 136001; ++i) {
    auto entry = std::make_unique<TTLKString>();
    entry->SetText("x");
    table.AddEntry(std::move(entry));
  }
  form->edStart->setText("0");
  form->edStop->setText("136000");
  // Showing exactly 0..136000 gives 136001 rows plus the header, 136002, and no question is asked.
  form->btnShowClick();  // last StrRef exactly 136000: no question
  EXPECT_EQ(136002, form->grid->RowCount());

  // One more entry makes 136002 entries with last StrRef 136001, so a stop of 999999 now raises
  // the size question.
  table.AddEntry(std::make_unique<TTLKString>());
  const std::string question =
      "Are you sure you wish to display all 136002 entries at once? It will take about 30 seconds "
      "to make the list and requires 240 MB of free RAM. It is probably better to use a narrower "
      "interval or do a search. Continue anyway?";
  form->edStop->setText("999999");
  // A marker text, so the No answer can be shown to leave the status untouched.
  form->SetStatusText("before");
  services.messages.Expect(MessageKind::Confirmation, question, MessageAnswer::No);
  form->btnShowClick();
  EXPECT_EQ("999999", Text(form->edStop));
  EXPECT_EQ(136002, form->grid->RowCount());
  // After No, the stop text, the grid and the status are all unchanged.
  EXPECT_EQ("before", form->StatusText());

  services.messages.Expect(MessageKind::Confirmation, question, MessageAnswer::Yes);
  form->btnShowClick();
  // After Yes, stop is clamped to 136001, giving 136002 rows plus the header, 136003; the last row
  // holds StrRef 136001.
  EXPECT_EQ("136001", Text(form->edStop));
  EXPECT_EQ(136003, form->grid->RowCount());
  EXPECT_EQ("136001", form->grid->Cell(0, 136002));
}

// Tab and Shift+Tab leave the grid for the controls around it and keep its row, so that
// the keyboard reaches every control; the arrows move within the grid.
TEST_F(MainFormTest, TabLeavesTheGridAndArrowsMoveWithin) {
  Load(Numbered(5));
  Show("0", "4");
  // Each case gives the key, its modifiers, whether focus leaves the grid, and the StrRef of the
  // current row afterwards.
  const struct {
    Qt::Key key;
    Qt::KeyboardModifiers modifiers;
    bool leaves;
    uint32_t strRef;
  } cases[] = {{Qt::Key_Tab, Qt::NoModifier, true, 2},
               {Qt::Key_Backtab, Qt::ShiftModifier, true, 2},
               {Qt::Key_Down, Qt::NoModifier, false, 3},
               {Qt::Key_Up, Qt::NoModifier, false, 1}};
  for (const auto& c : cases) {
    SCOPED_TRACE(QKeySequence(c.key | c.modifiers).toString().toStdString());
    // Every case starts from StrRef 2 with focus in the grid, so the cases stay independent.
    SelectStrRef(2);
    form->grid->setFocus();
    ASSERT_TRUE(form->grid->hasFocus());
    QTest::keyClick(form->grid, c.key, c.modifiers);
    // A key that leaves the grid must take focus from it; an arrow must keep it there.
    EXPECT_NE(c.leaves, form->grid->hasFocus());
    EXPECT_EQ(std::to_string(c.strRef), form->grid->Cell(0, form->grid->Row()));
    // The current index stays in column 0, so the whole row remains selected.
    EXPECT_EQ(0, form->grid->currentIndex().column()) << "the row stays selected whole";
  }
}

TEST_F(MainFormTest, MemoAndGridText) {
  // The first entry holds CR LF and a sound name; the second holds text alone.
  Load({{"A\r\nB", "snd_12"}, {"plain"}});
  Show("0", "1");
  // CR LF shows in the cell as a single line feed.
  EXPECT_EQ("A\nB", form->grid->Cell(1, 1));
  EXPECT_EQ("snd_12", form->grid->Cell(2, 1));
  // The memo heading puts the sound name in parentheses; without one it reads "1 :".
  EXPECT_EQ("0 (snd_12):\n\nA\nB", form->txtDisplay->toPlainText().toStdString());
  // Row 2 is StrRef 1, because row 0 is the header.
  form->grid->SetRow(2);
  EXPECT_EQ("1 :\n\nplain", form->txtDisplay->toPlainText().toStdString());
}

// With the vertical scroll bar shown the three columns still fit the visible area, so
// the StrRef column keeps its first digit after Ctrl+End.
TEST_F(MainFormTest, ColumnsFitTheVisibleAreaAndRowsTheFont) {
  // Enough rows that the vertical scroll bar appears, which the ASSERT confirms.
  Load(Numbered(200));
  Show("0", "199");
  QApplication::processEvents();
  ASSERT_TRUE(form->grid->verticalScrollBar()->isVisible());
  // The three widths together must fit the viewport, which narrows when the scroll bar shows.
  const int total = form->grid->ColWidth(0) + form->grid->ColWidth(1) + form->grid->ColWidth(2);
  EXPECT_LE(total, form->grid->viewport()->width());
  EXPECT_EQ(64, form->grid->ColWidth(0));
  EXPECT_EQ(128, form->grid->ColWidth(2));
  // Row heights follow the font rather than a fixed number.
  EXPECT_GE(form->grid->rowHeight(1), form->grid->fontMetrics().height());
}

// A megabyte without a line break is shown in paragraphs of at most 4096 characters,
// so that only what is visible is laid out; Copy gives the entry's text.
TEST_F(MainFormTest, ThePreviewOfAHugeTextCopiesItWhole) {
  // 10000 x characters with a y at index 5000, a line of 5000 z characters, then "end"; the first
  // line exceeds 4096 characters twice.
  std::string huge(10000, 'x');
  huge[5000] = 'y';
  const std::string text = huge + "\n" + std::string(5000, 'z') + "\nend";
  Load({{text}});
  Show("0", "0");
  const std::string memo = "0 :\n\n" + text;
  // Blocks 0 and 1 are the heading and the blank line, so block 2 starts the text. The 4097 counts
  // the block's separator.
  EXPECT_LE(form->txtDisplay->document()->findBlockByNumber(2).length(), 4097);
  form->txtDisplay->setFocus();
  form->txtDisplay->selectAll();
  // Copying the whole memo yields the heading plus the original text, without the added breaks.
  form->Copy1Click();
  EXPECT_EQ(memo, services.clipboard.Text());
  // Across the break after the first 4096 characters (which takes one position).
  QTextCursor cursor = form->txtDisplay->textCursor();
  // "0 :\n\n" takes 5 positions, so position 5 starts the text. Positions 4095 to 4106 span 11
  // positions, one of them the added break, and yield the 10 characters from text offset 4090.
  cursor.setPosition(5 + 4090);
  cursor.setPosition(5 + 4100 + 1, QTextCursor::KeepAnchor);
  form->txtDisplay->setTextCursor(cursor);
  form->Copy1Click();
  EXPECT_EQ(text.substr(4090, 10), services.clipboard.Text());
}

// A long run without a blank is laid out in quadratic time when wrapped at word
// boundaries; such a text is wrapped anywhere, in the memo and in the entry dialog.
TEST_F(MainFormTest, AnUnbrokenTextIsWrappedAnywhere) {
  // 5000 characters without a blank.
  const std::string unbroken(5000, 'x');
  Load({{"a few words"}, {unbroken}, {"more words"}});
  Show("0", "2");
  // Text with blanks keeps word-boundary wrapping, and the mode switches per row as the selection
  // moves.
  EXPECT_EQ(QTextOption::WrapAtWordBoundaryOrAnywhere, form->txtDisplay->wordWrapMode());
  form->grid->SetRow(2);
  EXPECT_EQ(QTextOption::WrapAnywhere, form->txtDisplay->wordWrapMode());
  form->grid->SetRow(3);
  EXPECT_EQ(QTextOption::WrapAtWordBoundaryOrAnywhere, form->txtDisplay->wordWrapMode());

  // The entry dialog's memo is found by its object name.
  auto* memo = Find<QPlainTextEdit>(&form->EntryForm(), "txtString");
  TTLKString entry;
  entry.SetText(unbroken);
  form->EntryForm().ShowEntry(entry);
  EXPECT_EQ(QTextOption::WrapAnywhere, memo->wordWrapMode());
  // Setting short text directly restores word wrapping, so the mode follows the memo's content and
  // not only ShowEntry.
  memo->setPlainText(QStringLiteral("short words"));
  EXPECT_EQ(QTextOption::WrapAtWordBoundaryOrAnywhere, memo->wordWrapMode());
}

TEST_F(MainFormTest, KeyFiltersAndPaste) {
  // With a table loaded the interval fields are enabled and accept keys.
  Load(Numbered(20));
  form->edStart->setFocus();
  form->edStart->clear();
  // The letter is refused with one beep; the digits are kept.
  QTest::keyClicks(form->edStart, "1a2");
  EXPECT_EQ("12", Text(form->edStart));
  EXPECT_EQ(1, services.beep.Count());
  // Backspace passes silently, while Ctrl+B and the minus sign are refused in the start field. The
  // beeps total 3: a, Ctrl+B and minus.
  QTest::keyClick(form->edStart, Qt::Key_Backspace);
  QTest::keyClick(form->edStart, Qt::Key_B, Qt::ControlModifier);
  QTest::keyClick(form->edStart, Qt::Key_Minus);
  QTest::keyClick(form->edStart, Qt::Key_Left);  // moves, no beep
  EXPECT_EQ("1", Text(form->edStart));
  EXPECT_EQ(3, services.beep.Count());

  // Ctrl+A, C, X, V reach the Edit menu although a line edit has the focus.
  QTest::keyClick(form->edStart, Qt::Key_A, Qt::ControlModifier);
  EXPECT_EQ("1", form->edStart->selectedText().toStdString());
  QTest::keyClick(form->edStart, Qt::Key_C, Qt::ControlModifier);
  EXPECT_EQ("1", services.clipboard.Text());

  form->edStop->setFocus();
  form->edStop->setText("7");
  form->edStop->selectAll();
  // The paste of "12a" is refused whole: the field keeps "7" and beeps, the fourth beep.
  services.clipboard.SetText("12a");
  QTest::keyClick(form->edStop, Qt::Key_V, Qt::ControlModifier);
  EXPECT_EQ("7", Text(form->edStop));
  EXPECT_EQ(4, services.beep.Count());
  // The stop field accepts "-5" by paste; the show step refuses it later, as IntervalDisplay
  // checks.
  services.clipboard.SetText("-5");
  QTest::keyClick(form->edStop, Qt::Key_V, Qt::ControlModifier);
  EXPECT_EQ("-5", Text(form->edStop));
  services.clipboard.SetText("12345678901234");
  form->edStop->clear();
  services.clipboard.SetText("0x7FFFFFFF");
  QTest::keyClick(form->edStop, Qt::Key_V, Qt::ControlModifier);
  EXPECT_EQ("0x7FFFFFFF", Text(form->edStop)) << "the conversion reads hexadecimal too";
  form->edStop->selectAll();
  // Ctrl+X empties the field and puts its text on the clipboard.
  QTest::keyClick(form->edStop, Qt::Key_X, Qt::ControlModifier);
  EXPECT_EQ("", Text(form->edStop));
  EXPECT_EQ("0x7FFFFFFF", services.clipboard.Text());

  // Cut in the read-only memo copies.
  Show("0", "1");
  form->txtDisplay->setFocus();
  QTest::keyClick(form->txtDisplay, Qt::Key_A, Qt::ControlModifier);
  // Cut in the read-only memo only copies: the text stays and no beep follows, so the count is
  // still 4.
  QTest::keyClick(form->txtDisplay, Qt::Key_X, Qt::ControlModifier);
  EXPECT_EQ("0 :\n\nText 0", services.clipboard.Text());
  EXPECT_EQ("0 :\n\nText 0", form->txtDisplay->toPlainText().toStdString());
  EXPECT_EQ(4, services.beep.Count());
}

TEST_F(MainFormTest, QuitAndCloseAskOnceAboutUnsavedChanges) {
  // Straight after a load nothing is unsaved, so Quit closes without asking.
  Load(Numbered(2));
  form->Quit1->trigger();  // nothing unsaved: ends at once
  EXPECT_FALSE(form->isVisible());
  form->show();

  // The added entry marks the table as unsaved.
  form->TalkTable().AddEntry(std::make_unique<TTLKString>());
  services.messages.Expect(MessageKind::Confirmation, kQuitQuestion, MessageAnswer::No);
  form->Quit1->trigger();
  EXPECT_TRUE(form->isVisible());
  EXPECT_EQ(3u, form->TalkTable().EntryCount());

  services.messages.Expect(MessageKind::Confirmation, kQuitQuestion, MessageAnswer::No);
  // close() returns false because the No refused the close.
  EXPECT_FALSE(form->close());
  EXPECT_TRUE(form->isVisible());

  services.messages.Expect(MessageKind::Confirmation, kQuitQuestion, MessageAnswer::Yes);
  form->Quit1->trigger();
  EXPECT_FALSE(form->isVisible());
  // The three questions are two answered No and one Yes; the quit that closed the window asked
  // once and not again on close.
  EXPECT_EQ(3u, services.messages.Seen().size()) << "one question for the quit";
}

TEST_F(MainFormTest, SaveAfterSaveAsWritesTheOpenedFile) {
  const std::string path = Load(Numbered(2));
  // Two loaded entries plus one makes 3.
  form->TalkTable().AddEntry(std::make_unique<TTLKString>());
  services.fileDialogs.Expect({PathOf("other.tlk")});
  form->Save1->trigger();
  // The save-as dialog proposes the opened path and prompts before overwriting.
  EXPECT_EQ(path, services.fileDialogs.Seen().back().fileName);
  EXPECT_TRUE(services.fileDialogs.Seen().back().overwritePrompt);
  EXPECT_EQ("Saved file " + PathOf("other.tlk") + ". TLK  V3.0. 3 entries written.",
            form->StatusText());
  // A successful Save as clears the modified flag.
  EXPECT_FALSE(form->TalkTable().Modified());

  form->TalkTable().AddEntry(std::make_unique<TTLKString>());
  form->Save2->trigger();  // no dialog: the opened file exists
  EXPECT_EQ("Saved file " + path + ". TLK  V3.0. 4 entries written.", form->StatusText());
  // Fresh handlers read both files back: the opened one has 4 entries and the copy keeps 3.
  EXPECT_EQ(4u, TTLKFileHandler(path).EntryCount());
  EXPECT_EQ(3u, TTLKFileHandler(PathOf("other.tlk")).EntryCount());
}

TEST_F(MainFormTest, MenuShortcutsWinOverAFocusedField) {
  const std::string path = Load(Numbered(2));
  form->TalkTable().AddEntry(std::make_unique<TTLKString>());
  form->edStart->setFocus();
  // Ctrl+S saves even while a line edit has focus, and the key filter does not beep.
  QTest::keyClick(form->edStart, Qt::Key_S, Qt::ControlModifier);
  EXPECT_EQ("Saved file " + path + ". TLK  V3.0. 3 entries written.", form->StatusText());
  EXPECT_EQ(0, services.beep.Count());
  // A one-row interval keeps a plain progress bar (no busy indicator).
  Show("1", "1");
  EXPECT_LT(form->pbar->minimum(), form->pbar->maximum());
}

// A dialog with a fixed border offers Close alone: minimised, it would hide the program
// behind it with nothing to bring it back.
TEST_F(MainFormTest, FixedDialogsOfferOnlyClose) {
  // Each dialog is paired with whether it must stay on top; only the search and entry forms do.
  const std::pair<QDialog*, bool> dialogs[] = {
      {&form->SearchForm(), true},      {&form->EntryForm(), true},
      {&form->LanguageForm(), false},   {&form->ConfirmDelete(), false},
      {&form->PadEntriesForm(), false},
  };
  for (const auto& [dialog, onTop] : dialogs) {
    testing_support::ExpectOnlyClose(*dialog);
    EXPECT_EQ(onTop, bool(dialog->windowFlags() & Qt::WindowStaysOnTopHint))
        << dialog->objectName().toStdString();
  }
}

// The program runs its dialogs window-modal: each must block the main window, or a
// command of the window could pull the table from under an open dialog.
TEST_F(MainFormTest, AWindowModalDialogBlocksTheMainWindow) {
  Load(Numbered(3));
  // All five dialogs the window owns.
  const std::vector<QDialog*> dialogs = {&form->SearchForm(), &form->EntryForm(),
                                         &form->LanguageForm(), &form->ConfirmDelete(),
                                         &form->PadEntriesForm()};
  // The button's centre in window coordinates. The click goes to the window handle, as the window
  // system delivers it, where modality applies.
  const QPoint button = form->btnShow->mapTo(form.get(), form->btnShow->rect().center());
  for (QDialog* dialog : dialogs) {
    SCOPED_TRACE(dialog->objectName().toStdString());
    dialog->setWindowModality(Qt::WindowModal);
    dialog->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(dialog));
    QTest::mouseClick(form->windowHandle(), Qt::LeftButton, {}, button);
    // The grid still has its single message column, so the click never reached Show.
    EXPECT_EQ(1, form->grid->ColCount());  // Show interval did not run
    dialog->hide();
  }
  // With no dialog open the same click reaches the button.
  QTest::mouseClick(form->windowHandle(), Qt::LeftButton, {}, button);
  EXPECT_EQ(3, form->grid->ColCount());
}

TEST_F(MainFormTest, SaveOfANewTableAsksForAName) {
  // A new table with no entries.
  form->New1->trigger();
  services.messages.Expect(MessageKind::Warning,
                           "ERROR! There is no current data in the TLK file to write!");
  // Saving an empty table warns, yet the dialog still shows with "untitled.tlk"; nothing is
  // written to the chosen x.tlk.
  services.fileDialogs.Expect({PathOf("x.tlk")});
  form->Save2->trigger();
  EXPECT_EQ("untitled.tlk", services.fileDialogs.Seen().back().fileName);
  EXPECT_FALSE(platform::FileExists(PathOf("x.tlk")));

  // With one entry a Save runs, and a cancelled dialog leaves the table modified.
  form->TalkTable().AddEntry(std::make_unique<TTLKString>());
  services.fileDialogs.ExpectCancel();
  form->Save2->trigger();
  EXPECT_TRUE(form->TalkTable().Modified());
}

// An untitled.tlk in the current folder belongs to someone else: a new table's Save
// asks for a name (the dialog asks before replacing a file) until the table has been
// saved, and then writes where it was saved.
TEST_F(MainFormTest, SaveOfANewTableNeverReplacesAnUntitledFileUnasked) {
  // A foreign untitled.tlk with 5 entries; its bytes are kept for comparison.
  const std::string earlier = Write("untitled.tlk", testing_support::TlkFile(Numbered(5)));
  const std::string earlierBytes = scratch.Read("untitled.tlk");
  // The working folder becomes the scratch area, where a bare untitled.tlk would hit the foreign
  // file. Back restores it on every exit, including an early return from a failed ASSERT.
  const fs::path previousFolder = fs::current_path();
  fs::current_path(scratch.Path());
  struct Back {
    fs::path folder;
    ~Back() { fs::current_path(folder); }
  } back{previousFolder};

  const auto addEntryAndSave = [&] {
    form->TalkTable().AddEntry(std::make_unique<TTLKString>());
    form->Save2->trigger();
  };
  // Both Save and Save as are tried as the first save of a new table.
  for (QAction* firstSave : {form->Save2, form->Save1}) {
    SCOPED_TRACE(firstSave->objectName().toStdString());
    // On the second pass the table may still be modified, in which case New asks first.
    if (form->TalkTable().Modified())
      services.messages.Expect(MessageKind::Confirmation,
                               "Creating a new TLK file will close the currently open one, causing "
                               "any unsaved changes to be lost. Still continue?",
                               MessageAnswer::Yes);
    form->New1->trigger();
    form->TalkTable().AddEntry(std::make_unique<TTLKString>());
    // The file name comes from the action's object name, as in "Save2.tlk".
    const std::string mine = PathOf(firstSave->objectName().toStdString() + ".tlk");
    services.fileDialogs.Expect({mine});
    const size_t asksBefore = services.fileDialogs.Seen().size();
    firstSave->trigger();
    // Both commands open the dialog for a new table.
    ASSERT_EQ(asksBefore + 1, services.fileDialogs.Seen().size()) << "the save dialog shows";
    const platform::FileDialogRequest& asked = services.fileDialogs.Seen().back();
    EXPECT_EQ("untitled.tlk", asked.fileName);
    EXPECT_TRUE(asked.overwritePrompt);
    // The foreign file's bytes are untouched.
    EXPECT_EQ(earlierBytes, scratch.Read("untitled.tlk"));
    EXPECT_EQ(1u, TTLKFileHandler(mine).EntryCount());

    addEntryAndSave();  // no dialog: the table has been saved
    EXPECT_EQ(2u, TTLKFileHandler(mine).EntryCount());
    EXPECT_EQ("Saved file " + mine + ". TLK  V3.0. 2 entries written.", form->StatusText());
    services.fileDialogs.Expect({PathOf("copy.tlk")});
    form->Save1->trigger();
    addEntryAndSave();  // after Save as, still where it was saved first
    // The own file gains its third entry, while the copy keeps the 2 it had when written.
    EXPECT_EQ(3u, TTLKFileHandler(mine).EntryCount());
    EXPECT_EQ(2u, TTLKFileHandler(PathOf("copy.tlk")).EntryCount());
  }
  // At the end the foreign file still has its path and bytes.
  EXPECT_EQ(earlierBytes, scratch.Read("untitled.tlk"));
  EXPECT_EQ(earlier, PathOf("untitled.tlk"));
}

// Each dialog's frame stands at its place beside the window's frame, on its first
// showing as on the next.
TEST_F(MainFormTest, DialogsStandByTheirFramesOnEveryShowing) {
  Load(Numbered(3));
  Show("0", "2");
  // A known position: the frame's top-left becomes (120, 90).
  form->move(120, 90);
  struct Case {
    QAction* command;
    const char* dialog;
    QPoint offset;
  } const cases[] = {
      {form->Search1, "TSearchForm", {32, 64}},
      {form->Newentry1, "TEntryForm", {32, 64}},
      {form->Editrow1, "TEntryForm", {32, 64}},
      {form->Deleteselected1, "TConfirmDelete", {100, 128}},
      {form->PadtoStrRef1, "TPadEntriesForm", {32, 64}},
      {form->Setlanguage1, "TLanguageForm", {100, 128}},
  };
  // Two passes, with the window moved by (7, 5) between them, so a position kept from the first
  // showing would fail the second.
  for (int showing = 1; showing <= 2; ++showing) {
    for (const Case& row : cases) {
      // Queues a check for the named dialog. Its frame must sit at the window frame's top-left
      // plus the offset, for the search form (120, 90) + (32, 64) = (152, 154) on the first pass.
      services.modals.Expect(row.dialog, [&](QDialog& dialog) {
        EXPECT_EQ(form->frameGeometry().topLeft() + row.offset, dialog.frameGeometry().topLeft())
            << row.dialog << ", showing " << showing;
      });
      row.command->trigger();
    }
    form->move(form->pos() + QPoint(7, 5));
  }
}

TEST_F(MainFormTest, FailedSaveKeepsTheOldFileAndReportsNoSuccess) {
  // Two entries loaded; the file's bytes are kept for comparison.
  const std::string path = Load(Numbered(2));
  const std::string before = platform::ReadWholeFile(path);
  form->TalkTable().AddEntry(std::make_unique<TTLKString>());
  form->SetStatusText("before");
  // A directory as the target, so creating the file fails with the system's "Is a directory" text.
  fs::create_directory(PathOf("dir.tlk"));
  services.fileDialogs.Expect({PathOf("dir.tlk")});
  services.messages.Expect(MessageKind::Error,
                           "Cannot create file \"" + PathOf("dir.tlk") + "\". Is a directory");
  form->Save1->trigger();
  // The failure leaves the status, the modified flag and the old file all unchanged.
  EXPECT_EQ("before", form->StatusText());
  EXPECT_TRUE(form->TalkTable().Modified());
  EXPECT_EQ(before, platform::ReadWholeFile(path));
}

// Renders the window with the example table to a picture a person can look at.
TEST_F(MainFormTest, Screenshot) {
  // The example table is written to a file and loaded through LoadFile.
  const std::string path = Write("example.tlk", testing_support::ExampleTable());
  form->resize(760, 560);
  form->LoadFile(path);
  Show("0", "21");
  form->grid->SetRow(2);
  QApplication::processEvents();
  // The picture goes into a screenshots folder under the folder named by MT_BINARY_DIR.
  const fs::path folder = fs::path(MT_BINARY_DIR) / "screenshots";
  fs::create_directories(folder);
  const QString file = QString::fromStdString((folder / "sorlith_main.png").string());
  // ASSERT makes a failed write fail the test.
  ASSERT_TRUE(form->grab().save(file));
}

}  // namespace
}  // namespace sorlith
