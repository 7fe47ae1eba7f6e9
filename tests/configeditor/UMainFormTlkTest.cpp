// The talk-table token pane: File > Open filling the token list, listing an append.tlk,
// the preview, and adding, editing and deleting tokens, each checked on the whole
// changes.ini text.
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <QToolButton>

#include "configeditor/prompts/UEditTokenForm.h"
#include "talktable/UTLKFile.h"
#include "tests/configeditor/ModifierTexts.h"
#include "tests/configeditor/QuennetFixture.h"
#include "tests/support/Widgets.h"

namespace testing_support {
namespace {

using Rows = testing_support::GridCells;

// Three tokens StrRef0..StrRef2 with the values 10..12; most tests start from this text and
// compare the file with it after an action that must change nothing.
const std::string kThreeTokens =
    kHead + Lines({"[TLKList]", "StrRef0=10", "StrRef1=11", "StrRef2=12"});

// Fixture for the talk-table pane of the main window; the file dialog and modal stubs are given
// their answers before the click that opens them.
class QuennetTlkTest : public QuennetWindowTest {
 protected:
  // The pane is shown only once its tree node is selected after the file is opened.
  void OpenAndShowPane(const std::string& text) {
    OpenFile(text);
    Select(form->nodeTlk);
  }
  // An append.tlk with these texts at StrRef 0, 1, ...
  void WriteTalkTable(const std::string& name, const std::vector<std::string>& texts) {
    // Builds the table in memory and saves it under the test folder, so the form reads it like any
    // file the user picks.
    TTLKFileHandler table;
    table.NewFile();
    for (const std::string& text : texts) {
      auto entry = std::make_unique<TTLKString>();
      entry->SetText(text);
      table.AddEntry(std::move(entry));
    }
    table.SaveToFile(PathOf(name));
  }
  void ListTalkTable(const std::string& name) {
    // The file dialog stub must have its answer queued before the Open click asks for it.
    services.fileDialogs.Expect({PathOf(name)});
    form->btnOpenTlk->click();
  }
  // Queues a handler for the token prompt that first checks the number and StrRef the form filled
  // in, then types the new ones and presses Save or, with save false, Cancel.
  void ExpectTokenPrompt(const std::string& number, const std::string& strRef,
                         const std::string& shownNumber, const std::string& shownStrRef,
                         bool save = true) {
    // The handler runs later, when the form opens the dialog, so the [=] capture copies the
    // arguments instead of referring to them.
    services.modals.Expect("TEditTokenForm", [=](QDialog& dialog) {
      auto* token = Find<QLineEdit>(&dialog, "edToken");
      auto* value = Find<QLineEdit>(&dialog, "edStrRef");
      EXPECT_EQ(shownNumber, token->text().toStdString());
      EXPECT_EQ(shownStrRef, value->text().toStdString());
      token->setText(QString::fromStdString(number));
      value->setText(QString::fromStdString(strRef));
      Find<QPushButton>(&dialog, save ? "btnSave" : "btnCancel")->click();
    });
  }
  Rows Tokens() const { return GridRows(*form->gridTokens); }
};

// The counter starts at the number of tokens, 3 here, and Add stays disabled until a talk table is
// listed.
TEST_F(QuennetTlkTest, OpenFillsTheTokensAndSetsTheCounter) {
  OpenFile(kThreeTokens);
  EXPECT_EQ((Rows{{"StrRef0", "10"}, {"StrRef1", "11"}, {"StrRef2", "12"}}), Tokens());
  EXPECT_EQ(3, form->TokenCounter());
  EXPECT_FALSE(form->btnAddStrRef->isEnabled());
}

// Adding with gridTlk row 1 selected writes StrRef3=1: the counter 3 gives the token number and
// the selected row gives the value.
TEST_F(QuennetTlkTest, AddingDeletingAndAddingAgainCountsOn) {
  WriteTalkTable("append.tlk", {"zero", "one"});
  OpenAndShowPane(kThreeTokens);
  ListTalkTable("append.tlk");
  EXPECT_TRUE(form->btnAddStrRef->isEnabled());
  EXPECT_EQ((Rows{{"0", "zero"}, {"1", "one"}}), GridRows(*form->gridTlk));

  form->gridTlk->SetRow(1);
  form->btnAddStrRef->click();
  EXPECT_EQ(kThreeTokens + Lines({"StrRef3=1"}), ReadFile("changes.ini"));
  // The new token's row, 3, becomes the selected one in the token grid.
  EXPECT_EQ(3, form->gridTokens->Row());

  form->btnDelToken->click();
  // Deleting the new token does not give its number back: the next add below is StrRef4.
  EXPECT_EQ(kThreeTokens, ReadFile("changes.ini"));
  EXPECT_EQ((Rows{{"StrRef0", "10"}, {"StrRef1", "11"}, {"StrRef2", "12"}}), Tokens());

  // A double click on a talk-table row adds a token like the Add button.
  DoubleClickRow(*form->gridTlk, 0);
  EXPECT_EQ(kThreeTokens + Lines({"StrRef4=0"}), ReadFile("changes.ini"));
  QTest::keyClick(form->gridTlk, Qt::Key_Left, Qt::ControlModifier | Qt::ShiftModifier);
  QTest::keyClick(form->gridTlk, Qt::Key_Left,
                  Qt::ControlModifier | Qt::ShiftModifier | Qt::AltModifier);
  // Of the two key presses, only one adds a token: StrRef5=0 is the only new line.
  EXPECT_EQ(kThreeTokens + Lines({"StrRef4=0", "StrRef5=0"}), ReadFile("changes.ini"));
  EXPECT_EQ(6, form->TokenCounter());
}

// The next number skips a number already in use: once the pane is reshown the counter reads 2,
// StrRef2 is taken, so the add writes StrRef3=0 and the counter moves on to 4.
TEST_F(QuennetTlkTest, AnAddedTokenPassesOverTakenNumbers) {
  WriteTalkTable("append.tlk", {"zero"});
  OpenAndShowPane(kThreeTokens);
  ListTalkTable("append.tlk");
  form->gridTokens->SetRow(1);
  form->btnDelToken->click();
  // Leaving the pane and coming back reloads it; the two tokens that are left give a counter of 2.
  Select(form->nodeSettings);
  Select(form->nodeTlk);
  EXPECT_EQ(2, form->TokenCounter());
  form->btnAddStrRef->click();
  EXPECT_EQ(kHead + Lines({"[TLKList]", "StrRef0=10", "StrRef2=12", "StrRef3=0"}),
            ReadFile("changes.ini"));
  EXPECT_EQ(4, form->TokenCounter());
}

// Without a listed talk table the button, the key and the double click each add nothing and leave
// the counter at 3.
TEST_F(QuennetTlkTest, NothingIsAddedWithoutAListing) {
  OpenAndShowPane(kThreeTokens);
  form->btnAddStrRef->click();
  QTest::keyClick(form->gridTlk, Qt::Key_Left, Qt::ControlModifier | Qt::ShiftModifier);
  DoubleClickRow(*form->gridTlk, 0);
  EXPECT_EQ(kThreeTokens, ReadFile("changes.ini"));
  EXPECT_EQ(3, form->TokenCounter());
}

// The [TLKList] line stays while the grid shows one blank row; a delete on that row does nothing,
// and the counter stays at 1 after the pane is reshown.
TEST_F(QuennetTlkTest, DeletingTheOnlyTokenLeavesAnEmptyRow) {
  OpenAndShowPane(kHead + Lines({"[TLKList]", "StrRef0=10"}));
  form->btnDelToken->click();
  EXPECT_EQ(kHead + Lines({"[TLKList]"}), ReadFile("changes.ini"));
  EXPECT_EQ((Rows{{"", ""}}), Tokens());
  form->btnDelToken->click();
  Select(form->nodeSettings);
  Select(form->nodeTlk);
  EXPECT_EQ((Rows{{"", ""}}), Tokens());
  EXPECT_EQ(1, form->TokenCounter());
}

TEST_F(QuennetTlkTest, EditingATokenThroughThePrompt) {
  struct Case {
    const char* name;
    std::string number;
    std::string strRef;
    std::string after;
    Rows rows;
    bool warned;
  };
  // Each case edits row 2 (StrRef2=12). Moving onto a number in use warns and changes nothing; an
  // empty or non-numeric number changes nothing without a warning; the counter stays 3 in every
  // case.
  const Case cases[] = {
      {"in place",
       "2",
       "20",
       kHead + Lines({"[TLKList]", "StrRef0=10", "StrRef1=11", "StrRef2=20"}),
       {{"StrRef0", "10"}, {"StrRef1", "11"}, {"StrRef2", "20"}},
       false},
      {"to a new number",
       "7",
       "12",
       kHead + Lines({"[TLKList]", "StrRef0=10", "StrRef1=11", "StrRef7=12"}),
       {{"StrRef0", "10"}, {"StrRef1", "11"}, {"StrRef7", "12"}},
       false},
      // Trimmed as the file trims key names: " 0" would replace StrRef0.
      {"a number with blanks at its ends",
       " 7\t",
       "12",
       kHead + Lines({"[TLKList]", "StrRef0=10", "StrRef1=11", "StrRef7=12"}),
       {{"StrRef0", "10"}, {"StrRef1", "11"}, {"StrRef7", "12"}},
       false},
      {"onto another token with blanks at its ends",
       " 0 ",
       "12",
       kThreeTokens,
       {{"StrRef0", "10"}, {"StrRef1", "11"}, {"StrRef2", "12"}},
       true},
      {"onto another token",
       "0",
       "12",
       kThreeTokens,
       {{"StrRef0", "10"}, {"StrRef1", "11"}, {"StrRef2", "12"}},
       true},
      {"an empty number",
       "",
       "12",
       kThreeTokens,
       {{"StrRef0", "10"}, {"StrRef1", "11"}, {"StrRef2", "12"}},
       false},
      {"letters in the number",
       "x2",
       "12",
       kThreeTokens,
       {{"StrRef0", "10"}, {"StrRef1", "11"}, {"StrRef2", "12"}},
       false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Reopening the same text each round resets the file and the grid, so no case sees an earlier
    // one's changes.
    OpenAndShowPane(kThreeTokens);
    form->gridTokens->SetRow(2);
    // The prompt shows the number without the StrRef prefix, "2", and the value "12".
    ExpectTokenPrompt(c.number, c.strRef, "2", "12");
    if (c.warned) {
      services.messages.Expect(
          MessageKind::Warning,
          "String Token must be \"StrRef\" followed by a unique numeric value.");
    }
    DoubleClickRow(*form->gridTokens, 2);
    EXPECT_EQ(c.after, ReadFile("changes.ini"));
    EXPECT_EQ(c.rows, Tokens());
    EXPECT_EQ(3, form->TokenCounter());
  }
  // After the cases, the file is back at kThreeTokens; pressing Cancel leaves it there even though
  // new numbers were typed.
  ExpectTokenPrompt("9", "9", "2", "12", false);
  DoubleClickRow(*form->gridTokens, 2);
  EXPECT_EQ(kThreeTokens, ReadFile("changes.ini"));
}

// Only the StrRef box filters its input: of "3a" the 3 is taken and the "a" beeps once, while the
// token box takes "a1" with no beep.
TEST_F(QuennetTlkTest, TheStrRefBoxTakesDigitsOnly) {
  quennet::TEditTokenForm& prompt = *forms->EditTokenForm;
  EXPECT_EQ("Edit String Token", prompt.windowTitle().toStdString());
  prompt.edStrRef->setText(QStringLiteral("12"));
  QTest::keyClicks(prompt.edStrRef, QStringLiteral("3a"));
  EXPECT_EQ("123", prompt.edStrRef->text().toStdString());
  EXPECT_EQ(1, services.beep.Count());
  // Backspace removes the accepted 3, giving back "12".
  QTest::keyClick(prompt.edStrRef, Qt::Key_Backspace);
  EXPECT_EQ("12", prompt.edStrRef->text().toStdString());
  QTest::keyClicks(prompt.edToken, QStringLiteral("a1"));
  EXPECT_EQ("a1", prompt.edToken->text().toStdString());
  EXPECT_EQ(1, services.beep.Count());

  // Pasted text, by the keys, a middle click or a drop, must be digits as well.
  prompt.show();
  // Each of the three pastes is refused whole, "7x" included rather than cut to its digit, and
  // each beeps: the count goes from 1 to 4.
  services.clipboard.SetText("7x");
  QTest::keyClick(prompt.edStrRef, Qt::Key_V, Qt::ControlModifier);
  services.clipboard.SetSelectionText(QStringLiteral("139124Yes"));
  testing_support::MiddleClickPaste(*prompt.edStrRef);
  testing_support::DropText(*prompt.edStrRef, QStringLiteral("-1"));
  EXPECT_EQ("12", prompt.edStrRef->text().toStdString());
  EXPECT_EQ(4, services.beep.Count());
  // The cursor is moved to the end, so pasting "34" gives "1234".
  prompt.edStrRef->end(false);
  services.clipboard.SetText("34");
  QTest::keyClick(prompt.edStrRef, Qt::Key_V, Qt::ControlModifier);
  EXPECT_EQ("1234", prompt.edStrRef->text().toStdString());
  prompt.hide();
}

// The preview shows the entry's index, a colon and the text, with the stored CR LF shown as a
// single line break; listing a second table replaces the first table's rows.
TEST_F(QuennetTlkTest, PreviewAndASecondListing) {
  WriteTalkTable("a.tlk", {"zero", "one", "two", "three", "four", "five", "six", "seven", "eight",
                           "nine", "ten", "eleven", "first line\r\nsecond line"});
  WriteTalkTable("b.tlk", {"other"});
  OpenAndShowPane(kHead);
  ListTalkTable("a.tlk");
  ASSERT_EQ(13, form->gridTlk->RowCount());
  // Scrolling first puts row 12 on screen so the click lands on it.
  form->gridTlk->scrollToBottom();
  ClickRow(*form->gridTlk, 12);
  EXPECT_EQ("12:\nfirst line\nsecond line", form->txtEntry->toPlainText().toStdString());

  ListTalkTable("b.tlk");
  EXPECT_EQ((Rows{{"0", "other"}}), GridRows(*form->gridTlk));
  // The last request seen is the one of the second listing, and it carries the filter, default
  // name and title of the open dialog.
  const platform::FileDialogRequest& request = services.fileDialogs.Seen().back();
  EXPECT_EQ("TLK file (*.tlk)|*.tlk", request.filter);
  EXPECT_EQ("append.tlk", request.fileName);
  EXPECT_EQ("Select an append.tlk file to use...", request.title);
}

TEST_F(QuennetTlkTest, AnUnreadableTalkTableLeavesTheListEmpty) {
  WriteTalkTable("a.tlk", {"zero"});
  WriteFile("bad.tlk", "TLK V3.0 cut short");
  std::string sentence;
  // Reading bad.tlk directly gives the reader's own sentence, which the form's error must end
  // with.
  try {
    TTLKFileHandler table(PathOf("bad.tlk"));
  } catch (const platform::Exception& error) {
    sentence = error.what();
  }
  // Guards that the truncated file really fails to load; otherwise the expected error could never
  // come.
  ASSERT_FALSE(sentence.empty());
  OpenAndShowPane(kHead);
  ListTalkTable("a.tlk");
  services.messages.Expect(MessageKind::Error,
                           "The entries of " + PathOf("bad.tlk") + " cannot be read: " + sentence);
  ListTalkTable("bad.tlk");
  // After the failed read the list holds only the blank row, Add stays enabled and the cursor is
  // back to normal.
  EXPECT_EQ((Rows{{"", ""}}), GridRows(*form->gridTlk));
  EXPECT_TRUE(form->btnAddStrRef->isEnabled());
  EXPECT_EQ(platform::CursorShape::Normal, services.cursor.Current());
}

// A new file empties the token grid and the talk-table grid and sets the counter to 0.
TEST_F(QuennetTlkTest, NewEmptiesBothLists) {
  WriteTalkTable("a.tlk", {"zero"});
  OpenAndShowPane(kThreeTokens);
  ListTalkTable("a.tlk");
  NewFile("other.ini");
  EXPECT_EQ((Rows{{"", ""}}), Tokens());
  EXPECT_EQ((Rows{{"", ""}}), GridRows(*form->gridTlk));
  EXPECT_EQ(0, form->TokenCounter());
}

}  // namespace
}  // namespace testing_support
