// The compile list pane: adding, re-kinding, editing and removing scripts with their
// destination, the two pickers and the help page, each checked on the whole
// changes.ini text.
#include <QCheckBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTest>
#include <QToolButton>

#include "configeditor/help/UInfoForm.h"
#include "tests/configeditor/ModifierTexts.h"
#include "tests/configeditor/QuennetFixture.h"
#include "tests/support/Widgets.h"

namespace testing_support {
namespace {

using Rows = testing_support::GridCells;

// The modifier pair shared by the key cases below.
const Qt::KeyboardModifiers kCtrlShift = Qt::ControlModifier | Qt::ShiftModifier;

class QuennetScriptTest : public QuennetWindowTest {
 protected:
  // Selecting the script node is what lets the pane's buttons and keys act.
  void OpenAndShowPane(const std::string& text) {
    OpenFile(text);
    Select(form->nodeScript);
  }
  void Type(const std::string& name, const std::string& destination, bool replace) {
    form->edScriptName->setText(QString::fromStdString(name));
    form->edScriptDest->setText(QString::fromStdString(destination));
    form->cbScriptReplace->setChecked(replace);
  }
  // Each row holds the key as stored in CompileList and its value.
  Rows List() const { return GridRows(*form->gridScript); }
};

// A script whose destination goes into a section of its name is checked before anything
// is written: a name changes.ini cannot hold as a section is refused with the reason,
// nothing is written and the boxes keep it for mending. Without a destination the same
// name is only a value, and is listed.
TEST_F(QuennetScriptTest, AScriptNameItsSectionCannotHoldWritesNothing) {
  const std::string before = kHead + Lines({"[CompileList]", "File0=a.nss"});
  OpenAndShowPane(before);
  // A destination other than override would be written under a section named after the script, and
  // a section name cannot hold "]".
  Type("e[1].nss", "mymod.erf", false);
  services.messages.Expect(
      MessageKind::Warning,
      "The section name \"e[1].nss\" cannot be stored in an INI file: it holds \"]\".");
  form->btnAddScript->click();
  EXPECT_EQ(before, ReadFile("changes.ini"));
  EXPECT_EQ((Rows{{"File0", "a.nss"}}), List());
  EXPECT_EQ("e[1].nss", form->edScriptName->text().toStdString());
  EXPECT_EQ("mymod.erf", form->edScriptDest->text().toStdString());

  // The destination "override" needs no section, so the same name is accepted as a plain value
  // under File1.
  Type("e[1].nss", "override", false);
  form->btnAddScript->click();
  EXPECT_EQ(kHead + Lines({"[CompileList]", "File0=a.nss", "File1=e[1].nss"}),
            ReadFile("changes.ini"));
  EXPECT_EQ((Rows{{"File0", "a.nss"}, {"File1", "e[1].nss"}}), List());
}

TEST_F(QuennetScriptTest, AddingScripts) {
  // The way the add is triggered: the button, Ctrl+Shift+Up in either box, or those keys with Alt,
  // which must add nothing.
  enum class How { Button, KeyInName, KeyInDestination, KeyWithAlt };
  struct Case {
    const char* name;
    std::string before;
    std::string script;
    std::string destination;
    bool replace;
    How how;
    std::string after;
  };
  // One File entry and one Replace entry. Several cases start from this and expect it back
  // unchanged.
  const std::string listed = Lines({"[CompileList]", "File0=a.nss", "Replace0=b.nss"});
  // Re-adding a.nss as the same kind writes nothing, not even its destination. Adding it as the
  // other kind removes File0 and appends Replace1. A name differing only in case, or a lower-case
  // existing key, gets the next index. A destination of "Override" in any case, or an empty one,
  // removes !Destination; the section is removed only when nothing else is left in it.
  const Case cases[] = {
      {"first add", Lines({"[CompileList]"}), "a.nss", "", false, How::Button,
       Lines({"[CompileList]", "File0=a.nss"})},
      {"a replace entry", Lines({"[CompileList]", "File0=a.nss"}), "b.nss", "override", true,
       How::Button, listed},
      {"the same kind again", listed, "a.nss", "x.mod", false, How::Button, listed},
      {"the other kind", listed, "a.nss", "", true, How::Button,
       Lines({"[CompileList]", "Replace0=b.nss", "Replace1=a.nss"})},
      {"another case", listed, "A.nss", "", false, How::Button, listed + Lines({"File1=A.nss"})},
      {"a lower-case key", Lines({"[CompileList]", "file0=a.nss"}), "b.nss", "", false, How::Button,
       Lines({"[CompileList]", "file0=a.nss", "File1=b.nss"})},
      {"a destination", Lines({"[CompileList]"}), " c.nss ", "x.mod", false, How::Button,
       Lines({"[CompileList]", "File0=c.nss", "[c.nss]", "!Destination=x.mod"})},
      {"Override deletes it", Lines({"[CompileList]", "[c.nss]", "!Destination=x.mod"}), "c.nss",
       "Override", false, How::Button, Lines({"[CompileList]", "File0=c.nss"})},
      {"an empty destination deletes it",
       Lines({"[CompileList]", "[c.nss]", "!Destination=x.mod", "Other=1"}), "c.nss", "", true,
       How::Button, Lines({"[CompileList]", "Replace0=c.nss", "[c.nss]", "Other=1"})},
      {"Ctrl+Shift+Up in the name", Lines({"[CompileList]"}), "a.nss", "", false, How::KeyInName,
       Lines({"[CompileList]", "File0=a.nss"})},
      {"Ctrl+Shift+Up in the destination", Lines({"[CompileList]"}), "a.nss", "", false,
       How::KeyInDestination, Lines({"[CompileList]", "File0=a.nss"})},
      {"Ctrl+Alt+Shift+Up", Lines({"[CompileList]"}), "a.nss", "", false, How::KeyWithAlt,
       Lines({"[CompileList]"})},
      {"an empty name", Lines({"[CompileList]"}), " ", "x.mod", false, How::Button,
       Lines({"[CompileList]"})},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Each case opens its own file, so earlier cases leave nothing behind.
    OpenAndShowPane(kHead + c.before);
    Type(c.script, c.destination, c.replace);
    switch (c.how) {
      case How::Button:
        form->btnAddScript->click();
        break;
      case How::KeyInName:
        QTest::keyClick(form->edScriptName, Qt::Key_Up, kCtrlShift);
        break;
      case How::KeyInDestination:
        QTest::keyClick(form->edScriptDest, Qt::Key_Up, kCtrlShift);
        break;
      case How::KeyWithAlt:
        QTest::keyClick(form->edScriptDest, Qt::Key_Up, kCtrlShift | Qt::AltModifier);
        break;
    }
    EXPECT_EQ(kHead + c.after, ReadFile("changes.ini"));
    // The name box is cleared only when the file changed, while the destination box always keeps
    // its text.
    const bool changed = c.before != c.after;
    EXPECT_EQ(changed ? "" : c.script, form->edScriptName->text().toStdString());
    EXPECT_EQ(c.destination, form->edScriptDest->text().toStdString());
  }
}

TEST_F(QuennetScriptTest, NamesLongerThanAValueReadsBackAreRefused) {
  OpenAndShowPane(kHead);
  // 2044 + 4 characters gives 2048, one more than the 2,047 that are read back.
  const std::string tooLong = std::string(2044, 'n') + ".nss";
  for (auto [name, destination, caption] :
       {std::tuple{tooLong, std::string("x.mod"), "File name:"},
        std::tuple{std::string("a.nss"), tooLong, "Destination:"}}) {
    services.messages.Expect(MessageKind::Warning,
                             TooLongValueWarning(caption, tooLong).value_or("not refused"));
    form->edScriptName->setText(QString::fromStdString(name));
    form->edScriptDest->setText(QString::fromStdString(destination));
    form->btnAddScript->click();
  }
  EXPECT_EQ(kHead, ReadFile("changes.ini"));
}

TEST_F(QuennetScriptTest, NamesOutsideTheCodePageAreRefused) {
  OpenAndShowPane(kHead);
  const std::string warning =
      "The character \"\xCE\xA9\" (U+03A9) cannot be stored in the Windows-1252 code page of "
      "the files. Nothing was changed.";
  // The character appears inside the name in the first pair and makes up the whole destination in
  // the second. Each click must raise exactly one warning.
  for (auto [name, destination] :
       {std::pair{"a\xCE\xA9.nss", "x.mod"}, std::pair{"a.nss", "\xCE\xA9"}}) {
    services.messages.Expect(MessageKind::Warning, warning);
    form->edScriptName->setText(QString::fromUtf8(name));
    form->edScriptDest->setText(QString::fromUtf8(destination));
    form->btnAddScript->click();
  }
  EXPECT_EQ(kHead, ReadFile("changes.ini"));
}

TEST_F(QuennetScriptTest, TheListShowsEveryKeyAndSelectsTheNewOne) {
  // An empty File0 value is still listed, and keys are shown as they are stored.
  OpenAndShowPane(kHead + Lines({"[CompileList]", "File0=", "Replace0=b.nss"}));
  EXPECT_EQ((Rows{{"File0", ""}, {"Replace0", "b.nss"}}), List());
  Type("c.nss", "", false);
  form->btnAddScript->click();
  EXPECT_EQ((Rows{{"File0", ""}, {"Replace0", "b.nss"}, {"File1", "c.nss"}}), List());
  // The new File1 row at index 2 becomes the selected row.
  EXPECT_EQ(2, form->gridScript->Row());
}

TEST_F(QuennetScriptTest, EditTakesTheRowIntoTheBoxes) {
  OpenAndShowPane(kHead + Lines({"[CompileList]", "File0=a.nss", "Replace0=b.nss", "[b.nss]",
                                 "!Destination=Modules\\x.mod"}));
  // Row 1 is Replace0=b.nss, and its destination is read from the [b.nss] section.
  DoubleClickRow(*form->gridScript, 1);
  EXPECT_EQ("b.nss", form->edScriptName->text().toStdString());
  EXPECT_EQ("Modules\\x.mod", form->edScriptDest->text().toStdString());
  EXPECT_TRUE(form->cbScriptReplace->isChecked());
  form->gridScript->SetRow(0);
  // a.nss has no section, so the destination box shows "override".
  form->btnEditScript->click();
  EXPECT_EQ("a.nss", form->edScriptName->text().toStdString());
  EXPECT_EQ("override", form->edScriptDest->text().toStdString());
  EXPECT_FALSE(form->cbScriptReplace->isChecked());
}

// The press of the key must not move the selection before its release reads it.
TEST_F(QuennetScriptTest, CtrlShiftDownTakesTheRowItWasPressedOn) {
  OpenAndShowPane(kHead + Lines({"[CompileList]", "File0=a.nss", "File1=b.nss"}));
  form->gridScript->SetRow(0);
  // Had the press moved the selection, b.nss would have been taken instead of a.nss.
  QTest::keyClick(form->gridScript, Qt::Key_Down, kCtrlShift);
  EXPECT_EQ("a.nss", form->edScriptName->text().toStdString());
  EXPECT_EQ(0, form->gridScript->Row());
}

TEST_F(QuennetScriptTest, RemovingKeepsTheDestination) {
  const std::string before = kHead + Lines({"[CompileList]", "File0=a.nss", "File1=b.nss",
                                            "[a.nss]", "!Destination=x.mod"});
  OpenAndShowPane(before);
  // The two spaces before "from" are part of the text, which must match exactly.
  const std::string question = "Are you sure you wish to remove the file \"a.nss\"  from the list?";
  services.messages.Expect(MessageKind::Confirmation, question, MessageAnswer::No);
  form->btnDelScript->click();
  EXPECT_EQ(before, ReadFile("changes.ini"));
  services.messages.Expect(MessageKind::Confirmation, question, MessageAnswer::Yes);
  // The [a.nss] section with its destination stays after the removal, and File1 is not renumbered.
  form->btnDelScript->click();
  EXPECT_EQ(kHead + Lines({"[CompileList]", "File1=b.nss", "[a.nss]", "!Destination=x.mod"}),
            ReadFile("changes.ini"));
  EXPECT_EQ((Rows{{"File1", "b.nss"}}), List());
}

TEST_F(QuennetScriptTest, ThePickers) {
  OpenAndShowPane(kHead);
  // Only the bare name of the picked path is kept.
  services.fileDialogs.Expect({"/src/k_inc.nss"});
  form->btnGetScriptName->click();
  EXPECT_EQ("k_inc.nss", form->edScriptName->text().toStdString());
  EXPECT_EQ("NWScript Source files (*.nss)|*.nss", services.fileDialogs.Seen().back().filter);
  // Cancelling the script picker keeps the earlier name.
  services.fileDialogs.ExpectCancel();
  form->btnGetScriptName->click();
  EXPECT_EQ("k_inc.nss", form->edScriptName->text().toStdString());

  services.fileDialogs.Expect({"/mods/x.mod"});
  form->btnGetDestName->click();
  EXPECT_EQ("x.mod", form->edScriptDest->text().toStdString());
  EXPECT_EQ("erf", services.fileDialogs.Seen().back().defaultExtension);
  EXPECT_EQ("Select an ERF format file to get the name of...",
            services.fileDialogs.Seen().back().title);
  // Cancelling the destination picker sets "override" rather than keeping x.mod.
  services.fileDialogs.ExpectCancel();
  form->btnGetDestName->click();
  EXPECT_EQ("override", form->edScriptDest->text().toStdString());
  // The pickers only fill boxes; nothing is written.
  EXPECT_EQ(kHead, ReadFile("changes.ini"));
}

TEST_F(QuennetScriptTest, TheHelpButtonTogglesTheCompilePage) {
  OpenAndShowPane(kHead);
  quennet::TInfoForm& info = *forms->InfoForm;
  // The install page is showing first, so the click below switches pages instead of hiding the
  // form.
  info.TogglePage(info.txtInstallInfo);
  form->btnScriptInfo->click();
  EXPECT_EQ(info.txtScriptInfo, info.ShownPage());
  form->btnScriptInfo->click();
  EXPECT_FALSE(info.isVisible());
}

}  // namespace
}  // namespace testing_support
