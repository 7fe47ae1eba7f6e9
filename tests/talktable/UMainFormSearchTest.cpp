/*
 * Drives Tools > Search on the main window through the search dialog and checks the listed hits,
 * the status text, the results flag and what the dialog keeps between uses. Tests load a small
 * table and register the expected TSearchForm dialog and any warning before triggering the action.
 * Afterwards they compare grid cells, listed StrRefs and window state. Refused criteria must keep
 * the dialog open with its input and leave grid, memo and status as they were. The last test calls
 * the static word rule directly.
 */
#include <QCheckBox>
#include <QProgressBar>
#include <QPushButton>

#include "talktable/USearchForm.h"
#include "tests/talktable/MainWindowFixture.h"

namespace sorlith {
namespace {

using platform::MessageKind;
using testing_support::Find;

// The comment numbers are StrRefs. Entries 0, 2 and 4 hold "hello" in different cases, 0 and 3
// have ResRefs beginning with "vo_", entry 4 has a CR LF, and entry 5 is empty.
const std::vector<testing_support::TlkEntry> kTable = {
    {"Hello there.", "vo_hello"},    // 0
    {"Farewell."},                   // 1
    {"HELLO"},                       // 2
    {"Good day to you.", "vo_day"},  // 3
    {"Say hello\r\nto him."},        // 4
    {""},                            // 5
};

class SearchCommandTest : public testing_support::MainWindowTest {
 protected:
  // Runs Tools > Search; `fill` works the dialog, which is then ended with "&Search".
  void Search(const std::function<void(TSearchForm&)>& fill) {
    // Registered before the trigger, because the dialog is handled inside it.
    services.modals.Expect("TSearchForm", [&](QDialog& dialog) {
      auto& search = static_cast<TSearchForm&>(dialog);
      fill(search);
      search.btnSearch->click();
    });
    form->Search1->trigger();
  }
};

TEST_F(SearchCommandTest, RefusedWithoutATable) {
  services.messages.Expect(MessageKind::Warning,
                           "Error! No TLK file is currently open. There is nothing to search in.");
  form->Search1Click();
  // With no table, no dialog is shown at all.
  EXPECT_TRUE(services.modals.Seen().empty());
}

// "ł" would become "?" and list every entry holding a question mark.
TEST_F(SearchCommandTest, ASearchTextOutsideTheCodePageIsRefused) {
  Load({{"What?"}, {"\xB3"}, {"plain"}});
  Show("0", "2");
  const auto before = State();
  // Runs the same refusal for the text field and the ResRef field through a pointer to member.
  for (QLineEdit* TSearchForm::*field : {&TSearchForm::edString, &TSearchForm::edResref}) {
    services.messages.Expect(MessageKind::Warning,
                             "The character \"\xC5\x82\" (U+0142) cannot be stored in the "
                             "Windows-1252 code page of the files. Nothing was changed.");
    Search([&](TSearchForm& search) {
      // Reset first, because criteria stay between uses and the previous pass left its refused
      // text in the other field.
      search.btnResetClick();
      (search.*field)->setText(QString::fromUtf8("\xC5\x82"));
    });
    EXPECT_EQ(before, State());
    EXPECT_FALSE(form->SearchResultsShown());
  }
}

TEST_F(SearchCommandTest, ListsTheHitsAndPlacesTheDialog) {
  Load(kTable);
  form->move(100, 80);
  Search([&](TSearchForm& search) {
    EXPECT_EQ(form->pos() + QPoint(32, 64), search.pos());
    // The stop field defaults to 5, the last StrRef.
    EXPECT_EQ("5", Text(search.edStop));
    search.edString->setText("hello");
  });
  // Matching ignores case by default, so "Hello", "HELLO" and "Say hello" are all hits.
  EXPECT_EQ((std::vector<std::string>{"0", "2", "4"}), ListedStrRefs());
  EXPECT_EQ("StrRef", form->grid->Cell(0, 0));
  EXPECT_EQ("Say hello\nto him.", form->grid->Cell(1, 3)) << "carriage returns removed";
  // Row 0 is the header; column 2 holds the ResRef of the first hit.
  EXPECT_EQ("vo_hello", form->grid->Cell(2, 1));
  EXPECT_EQ("Search completed. 3 matches found to specified criteria.", form->StatusText());
  EXPECT_TRUE(form->SearchResultsShown());
  EXPECT_TRUE(form->grid->isEnabled());
  EXPECT_EQ(form->grid, form->focusWidget());
  EXPECT_EQ("", platform::FromQt(form->txtDisplay->toPlainText())) << "until a row is picked";
  // The progress bar is back at 0 once the search ends.
  EXPECT_EQ(0, form->pbar->value());
}

TEST_F(SearchCommandTest, CriteriaStayBetweenUsesButTheIntervalIsReset) {
  Load(kTable);
  Search([](TSearchForm& search) {
    search.edString->setText("hello");
    search.cbMatchCase->setChecked(true);
    search.cdSearchAll->setChecked(false);
    search.edStart->setText("1");
    search.edStop->setText("3");
  });
  // With match case on, no entry from 1 to 3 holds "hello": entry 2 has it only in upper case.
  EXPECT_TRUE(ListedStrRefs().empty());
  Search([](TSearchForm& search) {
    EXPECT_EQ("hello", Text(search.edString));
    EXPECT_TRUE(search.cbMatchCase->isChecked());
    EXPECT_FALSE(search.cdSearchAll->isChecked());
    // The interval comes back as the whole table, 0 to 5, while search all stays unchecked.
    EXPECT_EQ("0", Text(search.edStart));
    EXPECT_EQ("5", Text(search.edStop));
  });
  // With match case still on over 0 to 5, only entry 4 matches; entry 0 begins with an upper-case
  // H.
  EXPECT_EQ((std::vector<std::string>{"4"}), ListedStrRefs());
  const auto before = State();
  services.modals.Expect("TSearchForm",
                         [](QDialog& dialog) { Find<QPushButton>(&dialog, "btnCancel")->click(); });
  form->Search1->trigger();
  EXPECT_EQ(before, State()) << "Cancel searches nothing";
}

TEST_F(SearchCommandTest, NoHitsShowsAMessageAndKeepsTheResultsFlag) {
  Load(kTable);
  Search([](TSearchForm& search) { search.edString->setText("zebra"); });
  EXPECT_EQ(1, form->grid->ColCount());
  EXPECT_EQ("No entries matching the specified criteria were found!", form->grid->Cell(0, 0));
  // With no hits the grid becomes one disabled cell holding the message.
  EXPECT_FALSE(form->grid->isEnabled());
  EXPECT_EQ("Search completed. No matching results found.", form->StatusText());
  EXPECT_FALSE(form->SearchResultsShown());
  Search([](TSearchForm& search) { search.edString->setText("hello"); });
  EXPECT_TRUE(form->SearchResultsShown());
  Search([](TSearchForm& search) { search.edString->setText("zebra"); });
  EXPECT_TRUE(form->SearchResultsShown()) << "a search without hits leaves the flag";
  Show("0", "1");
  // Show lists an interval and clears the flag.
  EXPECT_FALSE(form->SearchResultsShown());
}

TEST_F(SearchCommandTest, RefusalsLeaveGridMemoAndStatus) {
  Load(kTable);
  Show("0", "3");
  // Selecting a row fills the memo, so the state comparison covers the memo as well.
  SelectStrRef(2);
  struct Case {
    const char* start;
    const char* stop;
    const char* warning;
  };
  // Each case is refused with its own warning: a start above the stop, a stop past the last StrRef
  // 5, a negative start, a negative stop, an empty field, or text that is not a number.
  const Case cases[] = {
      {"3", "2", "ERROR! Invalid start value of interval to search!"},
      {"0", "6", "ERROR! Oi! Invalid end value of interval to search!"},
      {"-1", "2", "ERROR! Invalid start value of interval to search!"},
      {"0", "-5", "ERROR! Oi! Invalid end value of interval to search!"},
      {"0", "", "Error! You can only use numbers when specifying an interval to search in!"},
      {"1x", "2", "Error! You can only use numbers when specifying an interval to search in!"},
  };
  for (const Case& row : cases) {
    const auto before = State();
    ASSERT_NE("", before.memo);
    services.messages.Expect(MessageKind::Warning, row.warning);
    Search([&](TSearchForm& search) {
      search.edString->setText("hello");
      search.cdSearchAll->setChecked(false);
      search.edStart->setText(row.start);
      search.edStop->setText(row.stop);
    });
    EXPECT_EQ(before, State()) << row.start << ".." << row.stop;
  }
}

// The search's checks run while its dialog is open: a refusal keeps it open with its
// criteria and the focus on the box at fault; a corrected search then runs.
TEST_F(SearchCommandTest, ARefusedSearchKeepsTheDialogOpen) {
  Load(kTable);
  struct Case {
    const char* field;
    QString refused;
    const char* corrected;
    const char* warning;
  } const cases[] = {
      {"edString", QString::fromUtf8("hel\xC5\x82"), "hello",
       "The character \"\xC5\x82\" (U+0142) cannot be stored in the Windows-1252 code page of "
       "the files. Nothing was changed."},
      {"edResref", QString::fromUtf8("vo_\xE2\x86\x92"), "vo_",
       "The character \"\xE2\x86\x92\" (U+2192) cannot be stored in the Windows-1252 code page "
       "of the files. Nothing was changed."},
      {"edStart", "1x", "0",
       "Error! You can only use numbers when specifying an interval to search in!"},
      {"edStop", "", "5",
       "Error! You can only use numbers when specifying an interval to search in!"},
      {"edStart", "6", "0", "ERROR! Invalid start value of interval to search!"},
      {"edStop", "9", "5", "ERROR! Oi! Invalid end value of interval to search!"},
  };
  for (const Case& row : cases) {
    services.messages.Expect(MessageKind::Warning, row.warning);
    services.modals.Expect("TSearchForm", [&](QDialog& shown) {
      auto& search = static_cast<TSearchForm&>(shown);
      // Reset clears what the previous case left, because criteria stay between uses.
      search.btnResetClick();
      search.edString->setText("hello");
      search.cbMatchCase->setChecked(true);
      search.cdSearchAll->setChecked(false);
      auto* field = Find<QLineEdit>(&search, row.field);
      field->setText(row.refused);
      search.btnSearch->click();
      ASSERT_TRUE(search.isVisible()) << row.field;
      EXPECT_EQ(row.refused, field->text()) << row.field;
      EXPECT_TRUE(search.cbMatchCase->isChecked()) << row.field;
      EXPECT_FALSE(search.cdSearchAll->isChecked()) << row.field;
      EXPECT_EQ(field, search.focusWidget()) << row.field;
      field->setText(QString::fromLatin1(row.corrected));
      // Match case is turned off before the corrected search, so entry 2's "HELLO" counts again.
      search.cbMatchCase->setChecked(false);
      search.btnSearch->click();
      EXPECT_FALSE(search.isVisible()) << row.field;
    });
    form->Search1->trigger();
    // Text and ResRef criteria combine: only entry 0 holds "hello" and has a ResRef matching
    // "vo_", while every other correction lists all three hello entries.
    const std::vector<std::string> hits = std::string(row.field) == "edResref"
                                              ? std::vector<std::string>{"0"}
                                              : std::vector<std::string>{"0", "2", "4"};
    EXPECT_EQ(hits, ListedStrRefs()) << row.field;
  }
}

TEST_F(SearchCommandTest, NewOnlyAfterAnAddAndAModify) {
  Load(kTable);
  Search([](TSearchForm& search) {
    search.btnReset->click();
    search.cbFlagNew->setChecked(true);
  });
  // Straight after loading, no entry is new.
  EXPECT_TRUE(ListedStrRefs().empty());
  Entry(1).SetText("Farewell, friend.");
  form->TalkTable().ModifyEntry(Entry(1));
  // The modify marks entry 1 new and the add appends StrRef 6; the next search reuses the kept
  // criteria and lists both.
  form->TalkTable().AddEntry(std::make_unique<TTLKString>());
  Search([](TSearchForm&) {});
  EXPECT_EQ((std::vector<std::string>{"1", "6"}), ListedStrRefs());
}

TEST_F(SearchCommandTest, AnEmptyTableFindsNothing) {
  form->New1Click();
  Search([](TSearchForm& search) {
    search.btnReset->click();
    // After a reset, the stop field of an empty table shows 0.
    EXPECT_EQ("0", Text(search.edStop));
  });
  EXPECT_EQ("Search completed. No matching results found.", form->StatusText());
}

TEST_F(SearchCommandTest, WordsMatchIsTheSearchRule) {
  // Each query word must appear as a whole word, in any order: "day, good sir!" matches, while
  // "goodness daylight" holds the letters only inside longer words.
  EXPECT_TRUE(TMainForm::WordsMatch("good day", "day, good sir!"));
  EXPECT_FALSE(TMainForm::WordsMatch("good day", "goodness daylight"));
}

}  // namespace
}  // namespace sorlith
