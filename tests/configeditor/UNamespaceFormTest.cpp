// The setup-list editor and File > Setup Lists: the new file, the open checks, adding,
// deleting and saving setups, each checked on the whole namespaces.ini text.
#include <sys/stat.h>
#include <unistd.h>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <QToolButton>

#include <filesystem>
#include <functional>

#include "configeditor/editors/UNamespaceForm.h"
#include "configeditor/prompts/UModLabelForm.h"
#include "configeditor/rules/USetupList.h"
#include "tests/configeditor/ModifierTexts.h"
#include "tests/configeditor/QuennetFixture.h"

namespace testing_support {
namespace {

// The text of a brand-new list. Tests compare a file against it to show that nothing more was
// written.
const std::string kNewList = quennet::NewSetupListText("10.12.2026");
// The warning given for a label already in use; the tests show that setup sections and the list's
// own "Namespaces" section both count.
const char kTaken[] = "This label is already used by another Setup! Please pick another.";

// One editor object from forms is reused for every opening within a test, so its state after
// hiding matters.
class QuennetSetupListTest : public QuennetTest {
 protected:
  quennet::TNamespaceForm& editor = *forms->NamespaceForm;

  // File > Setup Lists > Open on a file holding `text`; `steps` work the editor.
  void OpenList(const std::string& text, std::function<void()> steps,
                const std::string& name = "namespaces.ini") {
    WriteFile(name, text);
    // The fake file dialog and the modal answer are queued before the trigger, which runs the
    // editor's modal through them.
    services.fileDialogs.Expect({PathOf(name)});
    ExpectEditor(std::move(steps));
    form->SetupsOpen->trigger();
  }
  void ExpectEditor(std::function<void()> steps) {
    services.modals.Expect("TNamespaceForm", [this, steps](QDialog&) {
      // Checked while the editor is shown; the test of New checks that it goes back to null once
      // the editor is hidden.
      EXPECT_NE(nullptr, editor.SetupIni());
      if (steps) steps();
    });
  }
  // The label prompt answers with `typed` (Save) or is cancelled.
  void ExpectLabel(const std::string& typed, bool save = true) {
    // Answers only the next prompt. Tests that expect a refusal queue a second ExpectLabel,
    // because the prompt asks again after the warning.
    services.modals.Expect("TNewLabelForm", [typed, save](QDialog& dialog) {
      auto* edit = Find<QLineEdit>(&dialog, "edModLabel");
      edit->setText(QString::fromStdString(typed));
      Find<QPushButton>(&dialog, save ? "btnSave" : "btnCancel")->click();
    });
  }
  void Add(const std::string& label) {
    ExpectLabel(label);
    editor.btnAdd->click();
  }
  // The ASSERT returns only from this helper, and the calling test goes on.
  void SelectSetup(const std::string& label) {
    auto found = editor.listNS->findItems(QString::fromStdString(label), Qt::MatchExactly);
    ASSERT_FALSE(found.isEmpty()) << label;
    editor.listNS->setCurrentItem(found.front());
  }
  std::vector<std::string> ListedLabels() const {
    std::vector<std::string> labels;
    for (int i = 0; i < editor.listNS->count(); ++i)
      labels.push_back(editor.listNS->item(i)->text().toStdString());
    return labels;
  }
  // The editor with no setup selected: the base title, every setup field and the Save and browse
  // buttons disabled, and all text empty.
  void ExpectNoSetupShown() {
    EXPECT_EQ("Setup List/Namespace Editor", editor.windowTitle().toStdString());
    EXPECT_TRUE(editor.listNS->selectedItems().isEmpty());
    for (QWidget* widget : std::initializer_list<QWidget*>{
             editor.edIniName, editor.edInfoName, editor.edDataPath, editor.edName,
             editor.edDescription, editor.btnSave, editor.btnSelINI, editor.btnSelInfo}) {
      EXPECT_FALSE(widget->isEnabled()) << widget->objectName().toStdString();
    }
    for (QLineEdit* field : {editor.edIniName, editor.edInfoName, editor.edDataPath, editor.edName})
      EXPECT_EQ("", field->text().toStdString());
    EXPECT_EQ("", editor.edDescription->toPlainText().toStdString());
  }
  // The description goes through fromUtf8, so a test can pass UTF-8 bytes for characters outside
  // the code page.
  void Fill(const std::string& iniName, const std::string& infoName, const std::string& name,
            const std::string& description) {
    editor.edIniName->setText(QString::fromStdString(iniName));
    editor.edInfoName->setText(QString::fromStdString(infoName));
    editor.edName->setText(QString::fromStdString(name));
    editor.edDescription->setPlainText(QString::fromUtf8(description));
  }
};

TEST_F(QuennetSetupListTest, NewWritesTheListAndRemindsOfTheName) {
  struct Case {
    const char* name;
    bool reminded;
  };
  // The reminder depends on the name without regard to case: NameSpaces.INI gets none, setups.ini
  // gets one.
  for (const Case& c :
       {Case{"namespaces.ini", false}, Case{"NameSpaces.INI", false}, Case{"setups.ini", true}}) {
    SCOPED_TRACE(c.name);
    services.fileDialogs.Expect({PathOf(c.name)});
    if (c.reminded) {
      services.messages.Expect(
          MessageKind::Information,
          "The Setup List file must be named \"namespaces.ini\" for Orvandel "
          "to recognize it. Remember to rename it before attempting to use it.");
    }
    ExpectEditor([this] {
      ExpectNoSetupShown();
      EXPECT_TRUE(ListedLabels().empty());
    });
    form->SetupsNew->trigger();
    // Whatever the name, New writes exactly the text of a new list.
    EXPECT_EQ(kNewList, ReadFile(c.name));
    EXPECT_EQ(nullptr, editor.SetupIni()) << "freed when the editor is hidden";
  }
  // The first Save dialog offers namespaces.ini and asks before overwriting.
  EXPECT_EQ("namespaces.ini", services.fileDialogs.Seen().front().fileName);
  EXPECT_TRUE(services.fileDialogs.Seen().front().overwritePrompt);
}

TEST_F(QuennetSetupListTest, OpenRefusesWithOneWarning) {
  // The text that New writes is itself refused by Open as not a valid list.
  WriteFile("namespaces.ini", kNewList);
  services.fileDialogs.Expect({PathOf("namespaces.ini")});
  services.messages.Expect(
      MessageKind::Warning,
      "The opened file is not a valid Setup/Namespace file! Unable to edit it.");
  form->SetupsOpen->trigger();

  // A missing file gets its own warning and no editor opens.
  services.fileDialogs.Expect({PathOf("missing.ini")});
  services.messages.Expect(MessageKind::Warning,
                           "The selected file could not be opened. Unable to proceed.");
  form->SetupsOpen->trigger();

  // The Open dialog's filter uses |-separated pairs and offers namespaces.ini.
  const platform::FileDialogRequest& request = services.fileDialogs.Seen().front();
  EXPECT_EQ("INI files (*.ini)|*.ini|All files (*.*)|*.*", request.filter);
  EXPECT_EQ("namespaces.ini", request.fileName);
  EXPECT_FALSE(request.title.empty());
}

// A good setup list that the user may not read is refused with the system's reason, not
// as no setup list.
TEST_F(QuennetSetupListTest, OpenRefusesAnUnreadableFileWithTheSystemsReason) {
  // Skipped under root, where the mode bits would not stop the read.
  if (::geteuid() == 0) GTEST_SKIP() << "root reads every file";
  const std::string text = Lines({"[Namespaces]", "Namespace1=main", "[main]", "Name=m"});
  WriteFile("namespaces.ini", text);
  ::chmod(PathOf("namespaces.ini").c_str(), 0200);
  services.fileDialogs.Expect({PathOf("namespaces.ini")});
  // The warning holds the system's reason, not the "not a valid Setup/Namespace file" text.
  services.messages.Expect(MessageKind::Warning, "Cannot open file \"" + PathOf("namespaces.ini") +
                                                     "\". Permission denied");
  form->SetupsOpen->trigger();
  ::chmod(PathOf("namespaces.ini").c_str(), 0600);
  // Read after the mode is restored, to show the refused open wrote nothing.
  EXPECT_EQ(text, ReadFile("namespaces.ini"));
}

// A label is trimmed as the file trims section names before it is checked: a padded
// "Namespaces" would write the setup's keys into the list's own section.
TEST_F(QuennetSetupListTest, LabelsAreCheckedAsTheFileWouldHoldThem) {
  // A list whose only slot is empty; further down it takes a trimmed label.
  const std::string empty = Lines({"; a list", "[Namespaces]", "Namespace1="});
  const std::string listed = Lines({"[Namespaces]", "Namespace1=main", "[main]", "Name=m"});
  struct Case {
    const char* name;
    std::string before;
    const char* typed;
  };
  const Case cases[] = {
      {"the list's own section", listed, " namespaces"},
      {"a setup's section", listed, "\tMAIN  "},
  };
  // Each case is refused with kTaken, the repeated prompt is cancelled, and the file keeps its
  // bytes.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    OpenList(c.before, [&] {
      ExpectLabel(c.typed);
      services.messages.Expect(MessageKind::Warning, kTaken);
      ExpectLabel("", false);
      editor.btnAdd->click();
    });
    EXPECT_EQ(c.before, ReadFile("namespaces.ini"));
  }
  // A new list's section holds no key yet.
  services.fileDialogs.Expect({PathOf("namespaces.ini")});
  // On a fresh list, "Namespaces " trims to the list's own section name and is refused even though
  // that section has no key yet.
  ExpectEditor([this] {
    ExpectLabel("Namespaces ");
    services.messages.Expect(MessageKind::Warning, kTaken);
    ExpectLabel("", false);
    editor.btnAdd->click();
  });
  form->SetupsNew->trigger();
  EXPECT_EQ(kNewList, ReadFile("namespaces.ini"));

  // " extra " is stored trimmed as Namespace2, after the empty Namespace1, with a new section of
  // five empty keys.
  OpenList(empty, [this] {
    Add(" extra ");
    EXPECT_EQ((std::vector<std::string>{"extra"}), ListedLabels());
  });
  EXPECT_EQ(empty + Lines({"Namespace2=extra", "[extra]",
                           "IniName=", "InfoName=", "DataPath=", "Name=", "Description="}),
            ReadFile("namespaces.ini"));
}

// A label names the setup's section: one that the file cannot hold as a section name is
// refused with the reason before anything is written, and the prompt asks again.
TEST_F(QuennetSetupListTest, ALabelItsSectionCannotHoldWritesNothing) {
  const std::string listed = Lines({"[Namespaces]", "Namespace1=main", "[main]", "Name=m"});
  // "x]y" gets the reason for the "]" and no setup is added.
  OpenList(listed, [&] {
    ExpectLabel("x]y");
    services.messages.Expect(
        MessageKind::Warning,
        "The section name \"x]y\" cannot be stored in an INI file: it holds \"]\".");
    ExpectLabel("", false);
    editor.btnAdd->click();
    EXPECT_EQ((std::vector<std::string>{"main"}), ListedLabels());
  });
  EXPECT_EQ(listed, ReadFile("namespaces.ini"));
}

// Trace: A, B and C take Namespace2 to Namespace4. Deleting B frees Namespace3, which D then
// takes; the key is appended after Namespace4 and the sections are appended in order, with B's
// section gone.
TEST_F(QuennetSetupListTest, AddingAndDeletingSetups) {
  const std::string empty = Lines({"; a list", "[Namespaces]", "Namespace1=", ""});
  OpenList(empty, [this] {
    Add("A");
    // A new setup is shown at once: its label in the title, the default file names, and the INI
    // name selected so typing replaces it.
    EXPECT_EQ("Setup List/Namespace Editor [A]", editor.windowTitle().toStdString());
    EXPECT_EQ("changes.ini", editor.edIniName->text().toStdString());
    EXPECT_EQ("info.rtf", editor.edInfoName->text().toStdString());
    EXPECT_TRUE(editor.edIniName->hasSelectedText());
    EXPECT_TRUE(editor.btnSave->isEnabled());
    Add("B");
    Add("C");
    SelectSetup("B");
    services.messages.Expect(MessageKind::Confirmation,
                             "Are you sure you wish to delete the Setup \"B\"?",
                             MessageAnswer::Yes);
    editor.btnDelete->click();
    ExpectNoSetupShown();
    // With nothing selected, Delete asks nothing, as no Confirmation is queued.
    editor.btnDelete->click();  // nothing selected: no question
    Add("D");
    EXPECT_EQ((std::vector<std::string>{"A", "C", "D"}), ListedLabels());
  });
  const std::string keys = "IniName=\r\nInfoName=\r\nDataPath=\r\nName=\r\nDescription=\r\n";
  EXPECT_EQ(Lines({"; a list", "[Namespaces]", "Namespace1=", "Namespace2=A", "Namespace4=C",
                   "Namespace3=D", "", "[A]"}) +
                keys + "[C]\r\n" + keys + "[D]\r\n" + keys,
            ReadFile("namespaces.ini"));
}

// namespaces.ini removed while the editor is open: add, delete and save write nothing
// (no new file holding one setup) and say so, naming the path; so does showing a setup.
TEST_F(QuennetSetupListTest, ACommandOnARemovedListWritesNothingAndSaysSo) {
  const std::string before = Lines({"[Namespaces]", "Namespace1=A", "[A]", "Name=m"});
  OpenList(before, [this] {
    // The message is built while the file still exists; every later command must show the same
    // text.
    const std::string refusal = MissingIniFileSentence(PathOf("namespaces.ini")).Bytes();
    std::filesystem::remove(PathOf("namespaces.ini"));
    ExpectLabel("B");
    services.messages.Expect(MessageKind::Error, refusal);
    editor.btnAdd->click();
    // Queued before SelectSetup: showing a setup on the removed file gives the same error.
    services.messages.Expect(MessageKind::Error, refusal);
    SelectSetup("A");
    Fill("x.ini", "a.rtf", "Main", "text");
    services.messages.Expect(MessageKind::Error, refusal);
    editor.btnSave->click();
    services.messages.Expect(MessageKind::Confirmation,
                             "Are you sure you wish to delete the Setup \"A\"?",
                             MessageAnswer::Yes);
    services.messages.Expect(MessageKind::Error, refusal);
    editor.btnDelete->click();
    // No command recreated the file.
    EXPECT_FALSE(std::filesystem::exists(PathOf("namespaces.ini")));
  });
}

TEST_F(QuennetSetupListTest, TakenEmptyAndCancelledLabels) {
  const std::string one = Lines({"[Namespaces]", "Namespace1=Main", "[Main]", "Name=m"});
  OpenList(one, [this] {
    // MAIN matches Main without regard to case, and "namespaces" matches the list's section; each
    // gets kTaken and the prompt asks again until "x" is cancelled.
    ExpectLabel("MAIN");
    services.messages.Expect(MessageKind::Warning, kTaken);
    ExpectLabel("namespaces");
    services.messages.Expect(MessageKind::Warning, kTaken);
    ExpectLabel("x", false);
    editor.btnAdd->click();
    // An empty label saved adds nothing and shows no message, since none is queued.
    ExpectLabel("");
    editor.btnAdd->click();
  });
  EXPECT_EQ(one, ReadFile("namespaces.ini"));

  WriteFile("fresh.ini", kNewList);
  services.fileDialogs.Expect({PathOf("fresh.ini")});
  services.messages.Expect(
      MessageKind::Warning,
      "The opened file is not a valid Setup/Namespace file! Unable to edit it.");
  form->SetupsOpen->trigger();
  services.fileDialogs.Expect({PathOf("new.ini")});
  services.messages.Expect(MessageKind::Information,
                           "The Setup List file must be named \"namespaces.ini\" for Orvandel to "
                           "recognize it. Remember to rename it before attempting to use it.");
  // On a new list saved as new.ini, the reminder comes first; after the taken label, an empty
  // label saved ends the prompt.
  ExpectEditor([this] {
    ExpectLabel("Namespaces");
    services.messages.Expect(MessageKind::Warning, kTaken);
    ExpectLabel("", true);
    editor.btnAdd->click();
  });
  form->SetupsNew->trigger();
  EXPECT_EQ(kNewList, ReadFile("new.ini"));
}

// A label that cannot name a section is refused before anything is written, with the
// reason, and the prompt asks again.
TEST_F(QuennetSetupListTest, ALabelNoSectionCanHaveIsRefused) {
  const std::string one = Lines({"[Namespaces]", "Namespace1=Main", "[Main]", "Name=m"});
  // "]" and the file's own line-break escapes cannot appear in a section name. If
  // RefusedSectionName gave no text, "not refused" would fail the expectation.
  for (const char* label : {"a]b", "a<#LF#>b", "<#CR#>"}) {
    SCOPED_TRACE(label);
    OpenList(one, [this, label] {
      ExpectLabel(label);
      services.messages.Expect(MessageKind::Warning,
                               RefusedSectionName(label).value_or("not refused"));
      ExpectLabel("x", false);
      editor.btnAdd->click();
      EXPECT_EQ((std::vector<std::string>{"Main"}), ListedLabels());
    });
    EXPECT_EQ(one, ReadFile("namespaces.ini"));
  }
}

TEST_F(QuennetSetupListTest, SavingASetup) {
  const std::string before = Lines({"[Namespaces]", "Namespace1=A", "[A]", "DataPath=old"});
  OpenList(before, [this] {
    SelectSetup("A");
    EXPECT_EQ("old", editor.edDataPath->text().toStdString());
    // "a.in" is not an INI name, so Save warns and leaves the fields as typed.
    Fill("a.in", "a.rtf", "Main", "text");
    services.messages.Expect(MessageKind::Warning,
                             "The Config File Name box must be set to the name of an INI file "
                             "with Orvandel configuration settings!");
    editor.btnSave->click();
    EXPECT_EQ("Main", editor.edName->text().toStdString()) << "the fields stay";

    // " Main " is stored with its spaces, as the final file shows, but the field reads it back
    // trimmed.
    Fill("x.ini", "a.rtf", " Main ", "first");
    editor.edDescription->moveCursor(QTextCursor::End);
    QTest::keyClick(editor.edDescription, Qt::Key_Return);
    QTest::keyClick(editor.edDescription, Qt::Key_Return, Qt::ControlModifier);
    QTest::keyClicks(editor.edDescription, QStringLiteral("second"));
    // A save that succeeds clears the selection.
    editor.btnSave->click();
    ExpectNoSetupShown();

    SelectSetup("A");
    EXPECT_EQ("first\nsecond", editor.edDescription->toPlainText().toStdString());
    EXPECT_EQ("Main", editor.edName->text().toStdString()) << "the accessor trims as it reads";
    // A click near the bottom of the empty list area clears the selection too.
    QTest::mouseClick(editor.listNS->viewport(), Qt::LeftButton, {},
                      QPoint(5, editor.listNS->viewport()->height() - 5));
    ExpectNoSetupShown();
  });
  // The new keys are appended after DataPath=old, which stays because Fill does not touch it; the
  // description's break is stored as <#CR#><#LF#>.
  EXPECT_EQ(Lines({"[Namespaces]", "Namespace1=A", "[A]", "DataPath=old", "IniName=x.ini",
                   "InfoName=a.rtf", "Name= Main ", "Description=first<#CR#><#LF#>second"}),
            ReadFile("namespaces.ini"));
}

// The description's line breaks are stored as CR LF escapes, 12 characters each: a text of
// 600 typed characters is refused when it would be stored as more than 2,047.
TEST_F(QuennetSetupListTest, ATextLongerThanAValueReadsBackIsRefused) {
  const std::string before = Lines({"[Namespaces]", "Namespace1=A"});
  OpenList(before, [this] {
    SelectSetup("A");
    std::string description;
    // 300 lines of "x\n": 300 x's plus 300 breaks at 12 stored characters each gives 300 + 3600 =
    // 3900, which is over the 2,047 that are read back.
    for (int i = 0; i < 300; ++i) description += "x\n";
    Fill("x.ini", "a.rtf", "Main", description);
    services.messages.Expect(
        MessageKind::Warning,
        "The text in \"Setup Description:\" would be stored as 3900 characters (each line "
        "break as 6), more than the 2,047 characters of a value that are read back. Nothing was "
        "changed.");
    editor.btnSave->click();
    // A 2048-character name is refused with the text TooLongValueWarning builds for that field.
    Fill("x.ini", "a.rtf", std::string(2048, 'n'), "d");
    services.messages.Expect(
        MessageKind::Warning,
        TooLongValueWarning("Setup name:", std::string(2048, 'n')).value_or("not refused"));
    editor.btnSave->click();
  });
  EXPECT_EQ(before, ReadFile("namespaces.ini"));
}

TEST_F(QuennetSetupListTest, FieldsOutsideTheCodePageAreRefused) {
  const std::string before = Lines({"[Namespaces]", "Namespace1=A"});
  OpenList(before, [this] {
    SelectSetup("A");
    // A character outside Windows-1252, as named in the expected message, refuses the save, and
    // the file is not touched.
    Fill("x.ini", "a.rtf", "Main", "Zeta \xCE\xA9");
    services.messages.Expect(MessageKind::Warning,
                             "The character \"\xCE\xA9\" (U+03A9) cannot be stored in the "
                             "Windows-1252 code page of the files. Nothing was changed.");
    editor.btnSave->click();
    EXPECT_EQ("Main", editor.edName->text().toStdString()) << "the fields stay";
  });
  EXPECT_EQ(before, ReadFile("namespaces.ini"));
}

TEST_F(QuennetSetupListTest, BrowseButtonsStartInTheListsFolder) {
  OpenList(Lines({"[Namespaces]", "Namespace1=A"}), [this] {
    SelectSetup("A");
    services.fileDialogs.Expect({"/elsewhere/setup2.ini"});
    editor.btnSelINI->click();
    // Only the file name of the chosen path is kept in the box.
    EXPECT_EQ("setup2.ini", editor.edIniName->text().toStdString());
    const platform::FileDialogRequest& ini = services.fileDialogs.Seen().back();
    EXPECT_EQ("changes.ini", ini.fileName);
    // The browse dialog starts in the list's folder and offers changes.ini while the box is empty.
    EXPECT_EQ(folder.path().toStdString() + "/", ini.initialDirectory);
    EXPECT_EQ("INI files (*.ini)|*.ini", ini.filter);
    editor.edInfoName->setText(QStringLiteral("old.rtf"));
    // A cancelled browse keeps the typed name, which the dialog was offered as its file name.
    services.fileDialogs.ExpectCancel();
    editor.btnSelInfo->click();
    EXPECT_EQ("old.rtf", editor.edInfoName->text().toStdString());
    EXPECT_EQ("old.rtf", services.fileDialogs.Seen().back().fileName);
    EXPECT_EQ("Select an RTF file to use as main window information text:",
              services.fileDialogs.Seen().back().title);
  });
  // Browsing saves nothing.
  EXPECT_EQ(Lines({"[Namespaces]", "Namespace1=A"}), ReadFile("namespaces.ini"));
}

}  // namespace
}  // namespace testing_support
