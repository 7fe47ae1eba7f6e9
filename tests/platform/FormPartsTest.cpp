/*
 * Tests the FormParts widget helpers, which build labelled controls, add hints, lay out button
 * rows and fix dialog behaviour and size. Make* calls give a widget its object name and text, and
 * Hinted and WithToolTip return the widget they were given with its type kept, so the calls nest.
 * Parented widgets are freed with their parent; a widget or layout made without one is deleted by
 * the test.
 */
#include "platform/ui/FormParts.h"

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QDialog>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QVBoxLayout>

namespace platform {
namespace {

TEST(FormPartsTest, HintIsStatusTipAndToolTip) {
  // The button has no parent, so the test deletes it at the end.
  QPushButton* button = Hinted(MakeButton(nullptr, "btnGo", "&Go"), "Runs it.");
  EXPECT_EQ("btnGo", button->objectName().toStdString());
  EXPECT_EQ("Runs it.", button->statusTip().toStdString());
  EXPECT_EQ("Runs it.", button->toolTip().toStdString());
  delete button;
}

// A dialog's tool tip must not reach its window's status bar, which keeps its text.
TEST(FormPartsTest, ToolTipAloneLeavesTheStatusTipEmpty) {
  QWidget parent;
  QLineEdit* edit = WithToolTip(MakeEdit(&parent, "edVolume", "0"), "Volume variance.");
  EXPECT_EQ("edVolume", edit->objectName().toStdString());
  EXPECT_EQ("0", edit->text().toStdString());
  EXPECT_EQ("Volume variance.", edit->toolTip().toStdString());
  EXPECT_EQ("", edit->statusTip().toStdString());
  // A null hint leaves the tool tip empty rather than setting a blank one.
  QCheckBox* box = WithToolTip(MakeCheckBox(&parent, "cbSound", "Sound present"), nullptr);
  EXPECT_EQ("Sound present", box->text().toStdString());
  EXPECT_EQ("", box->toolTip().toStdString());
}

TEST(FormPartsTest, HeadingIsLargerAndBold) {
  QWidget parent;
  QLabel* plain = MakeLabel(&parent, "lblPlain", "  two blanks");
  QLabel* heading = MakeHeading(&parent, "lblHeading", "Title");
  EXPECT_EQ("  two blanks", plain->text().toStdString());
  EXPECT_TRUE(heading->font().bold());
  // Both labels share one parent, so they start from the same inherited font, and the comparison
  // shows only what MakeHeading changed.
  EXPECT_GT(heading->font().pointSizeF(), plain->font().pointSizeF());
}

TEST(FormPartsTest, ButtonRowPutsTheButtonsRightInOrder) {
  QWidget parent;
  QPushButton* first = MakeButton(&parent, "a", "A");
  QPushButton* second = MakeButton(&parent, "b", "B");
  QHBoxLayout* row = ButtonRow(first, second);
  // A leading stretch spacer pushes the buttons to the right, then the buttons follow in argument
  // order.
  ASSERT_EQ(3, row->count());
  EXPECT_NE(nullptr, row->itemAt(0)->spacerItem());
  EXPECT_EQ(first, row->itemAt(1)->widget());
  EXPECT_EQ(second, row->itemAt(2)->widget());
  // The layout has no parent widget, so the test frees it; the buttons stay owned by parent.
  delete row;
}

TEST(FormPartsTest, IgnoredEscapeLeavesTheDialogOpen) {
  QDialog plain;
  QDialog ignoring;
  IgnoreEscape(&ignoring);
  // Both dialogs get the same content and the same Esc press, and only the IgnoreEscape call
  // differs, so the plain one shows that Esc would otherwise close the dialog.
  for (QDialog* dialog : {&plain, &ignoring}) {
    auto* layout = new QVBoxLayout(dialog);
    layout->addWidget(MakeButton(dialog, "btnOK", "OK"));
    dialog->show();
    // A key click reaches the dialog only once its window is exposed.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(dialog));
    QTest::keyClick(dialog, Qt::Key_Escape);
  }
  EXPECT_FALSE(plain.isVisible()) << "a dialog closes on Esc by default";
  EXPECT_TRUE(ignoring.isVisible());
}

TEST(FormPartsTest, FixedSizeAtLeastTheDesignedSize) {
  QDialog dialog;
  auto* layout = new QVBoxLayout(&dialog);
  layout->addWidget(MakeLabel(&dialog, "lbl", "text"));
  // The width is kept as given, while a height of 10 is below what the label needs, so the dialog
  // grows to its size hint; equal minimum and maximum sizes mean it cannot be resized.
  FixSizeAtLeast(&dialog, 460, 10);
  EXPECT_EQ(460, dialog.width());
  EXPECT_EQ(dialog.minimumSize(), dialog.maximumSize());
  EXPECT_GE(dialog.height(), dialog.sizeHint().height());
}

// At any font and with text margins, the box shows that many of the widest characters
// whole: with the cursor after the last, the first stands at the left edge.
TEST(FormPartsTest, FittedBoxShowsItsCharactersWhole) {
  struct Case {
    double pointSize;
    QMargins textMargins;
  } const cases[] = {{9, {}}, {14, {}}, {22, {}}, {11, {6, 0, 9, 0}}};
  for (const Case& row : cases) {
    QLineEdit edit;
    QFont font = edit.font();
    font.setPointSizeF(row.pointSize);
    edit.setFont(font);
    edit.setTextMargins(row.textMargins);
    // Room for 16 characters; each test string is 16 copies of one wide character.
    FitCharacters(edit, 16);
    edit.show();
    for (const char* text : {"WWWWWWWWWWWWWWWW", "@@@@@@@@@@@@@@@@", "mmmmmmmmmmmmmmmm"}) {
      edit.setText(QString::fromLatin1(text));
      // Moves the cursor after the last character without selecting, so the box must scroll to
      // show the end.
      edit.end(false);
      edit.grab();  // the box scrolls its text as it paints
      // If position 0 is still at the left edge, no leading character scrolled out of view, so all
      // 16 fit.
      EXPECT_EQ(0, edit.cursorPositionAt(QPoint(0, edit.height() / 2)))
          << row.pointSize << " pt, " << text;
    }
  }
}

}  // namespace
}  // namespace platform
