/*
 * Tests TLanguageForm, the dialog that picks a talk table's language id from a fixed drop-down.
 * The item texts use each language's own name followed by its id, while LanguageName gives English
 * names for confirmations. SetLanguageId preselects an item before each modal run, and
 * SelectedIndex reports the item left chosen. Modal runs are scripted by queuing a handler on the
 * fake modals before RunModal.
 */
#include "talktable/ULanguageForm.h"

#include <gtest/gtest.h>

#include <QComboBox>
#include <QPushButton>
#include <QTest>

#include "tests/support/FakeServices.h"
#include "tests/support/Widgets.h"

namespace {

using testing_support::Find;
using testing_support::ScopedFakeServices;

TEST(TLanguageFormTest, ListsTheSixLanguagesInIdOrder) {
  sorlith::TLanguageForm dialog;
  auto* edLanguage = Find<QComboBox>(&dialog, "edLanguage");
  // The list cannot be edited, so only the six listed ids can be picked.
  EXPECT_FALSE(edLanguage->isEditable());
  QStringList items;
  for (int i = 0; i < edLanguage->count(); ++i) items << edLanguage->itemText(i);
  EXPECT_EQ(QStringList({"English (0)", QString::fromUtf8("Français (1)"), "Deutsch (2)",
                         "Italiano (3)", QString::fromUtf8("Español (4)"), "Polski (5)"}),
            items);
  EXPECT_EQ("Set TLK file language ID", dialog.windowTitle().toStdString());
}

TEST(TLanguageFormTest, NamesInTheConfirmation) {
  const std::vector<std::string> expected{"English", "French",  "German",
                                          "Italian", "Spanish", "Polish"};
  for (size_t id = 0; id < expected.size(); ++id)
    EXPECT_EQ(expected[id], sorlith::TLanguageForm::LanguageName(static_cast<int>(id)));
}

// Each use of one dialog in turn: the id it is given and the item shown selected.
TEST(TLanguageFormTest, PreselectsTheTablesIdOrKeepsTheLastChoice) {
  struct Use {
    int64_t languageId;
    int selected;
  };
  // Trace: 9 on a new dialog selects nothing (-1), then 3 selects 3. Ids out of range (9,
  // 4294967295) keep the previous choice 3, and 6 later keeps 5. Each run is accepted, so the
  // shown selection becomes the result.
  const Use uses[] = {{9, -1}, {3, 3}, {9, 3}, {4294967295LL, 3}, {0, 0}, {5, 5}, {6, 5}};
  ScopedFakeServices fakes;
  sorlith::TLanguageForm dialog;
  for (const Use& use : uses) {
    SCOPED_TRACE(use.languageId);
    dialog.SetLanguageId(use.languageId);
    fakes.modals.Expect("TLanguageForm", [&](QDialog& shown) {
      auto* edLanguage = Find<QComboBox>(&shown, "edLanguage");
      EXPECT_EQ(use.selected, edLanguage->currentIndex());
      EXPECT_EQ(edLanguage, shown.focusWidget());
      Find<QPushButton>(&shown, "btnSave")->click();
    });
    ASSERT_EQ(QDialog::Accepted, platform::RunModal(dialog));
    EXPECT_EQ(use.selected, dialog.SelectedIndex());
  }
}

TEST(TLanguageFormTest, ChoosingAnItemGivesItsIndex) {
  ScopedFakeServices fakes;
  sorlith::TLanguageForm dialog;
  dialog.SetLanguageId(3);
  fakes.modals.Expect("TLanguageForm", [](QDialog& shown) {
    Find<QComboBox>(&shown, "edLanguage")->setCurrentIndex(5);
    // Return in the focused drop-down accepts the dialog with the newly chosen 5 instead of the
    // preselected 3.
    QTest::keyClick(shown.focusWidget(), Qt::Key_Return);
  });
  ASSERT_EQ(QDialog::Accepted, platform::RunModal(dialog));
  EXPECT_EQ(5, dialog.SelectedIndex());
}

TEST(TLanguageFormTest, EscDoesNothingAndCancelRejects) {
  ScopedFakeServices fakes;
  sorlith::TLanguageForm dialog;
  fakes.modals.Expect("TLanguageForm", [](QDialog& shown) {
    // Esc leaves the dialog open; only Cancel rejects it.
    QTest::keyClick(&shown, Qt::Key_Escape);
    EXPECT_TRUE(shown.isVisible());
    Find<QPushButton>(&shown, "btnCancel")->click();
  });
  EXPECT_EQ(QDialog::Rejected, platform::RunModal(dialog));
}

}  // namespace
