// Every filtered number field of Sorlith refuses what is no digit, whatever the key
// carries it: Alt combinations, characters above Latin-1 and input-method text.
#include <QCheckBox>
#include <QInputMethodEvent>
#include <QKeyEvent>

#include "talktable/UEntryForm.h"
#include "talktable/UPadForm.h"
#include "talktable/USearchForm.h"
#include "tests/talktable/KeyPress.h"
#include "tests/talktable/MainWindowFixture.h"

namespace sorlith {
namespace {

using testing_support::Find;
using testing_support::PressKey;

// Adds nothing to MainWindowTest; the tests use its window, fake services and Load.
class KeyFilterTest : public testing_support::MainWindowTest {};

// Sends only a commit string, as an input method does when it finishes composing. This text
// reaches the field without any key event, so a key filter alone cannot stop it.
void CommitInputMethodText(QWidget& field, const QString& text) {
  QInputMethodEvent event;
  event.setCommitString(text);
  QApplication::sendEvent(&field, &event);
}

TEST_F(KeyFilterTest, NumberFieldsTakeOnlyDigits) {
  // Loads two entries first; each test does this before it gathers its fields.
  Load({{"a"}, {"b"}});
  form->SearchForm().cdSearchAll->setChecked(false);
  // Covers the main window's interval, the search dialog's interval, the entry dialog's three
  // number fields and the pad dialog's StrRef field.
  std::vector<QLineEdit*> fields = {
      form->edStart,
      form->edStop,
      Find<QLineEdit>(&form->SearchForm(), "edStart"),
      Find<QLineEdit>(&form->SearchForm(), "edStop"),
      Find<QLineEdit>(&form->EntryForm(), "edVolume"),
      Find<QLineEdit>(&form->EntryForm(), "edPitch"),
      Find<QLineEdit>(&form->EntryForm(), "edLength"),
      Find<QLineEdit>(&form->PadEntriesForm(), "edStrRef"),
  };
  // One key that every field must refuse: it must leave the text as it was and beep once. The name
  // is used only in failure messages. The last row pairs a digit key code with the text "(", so a
  // filter that passes on the key code alone fails the test.
  struct Refused {
    const char* name;
    int key;
    Qt::KeyboardModifiers modifiers;
    QString text;
  } const refused[] = {
      {"Alt+A", Qt::Key_A, Qt::AltModifier, QStringLiteral("a")},
      {"Alt+minus", Qt::Key_Minus, Qt::AltModifier, QStringLiteral("-")},
      {"l with stroke", 0x141, Qt::NoModifier, QString::fromUtf8("\xC5\x82")},
      {"euro sign", Qt::Key_unknown, Qt::NoModifier, QString::fromUtf8("\xE2\x82\xAC")},
      {"a digit key that types a letter", Qt::Key_5, Qt::NoModifier, QStringLiteral("(")},
  };
  for (QLineEdit* field : fields) {
    const std::string name =
        field->parentWidget()->objectName().toStdString() + "." + field->objectName().toStdString();
    // Starting from "1" with the cursor at the end, a digit that gets through is appended; the
    // closing Key_7 check expects "17".
    field->setText(QStringLiteral("1"));
    field->end(false);
    for (const Refused& key : refused) {
      // Beeps are counted before each key, so each refusal must add exactly one.
      const int beeps = services.beep.Count();
      PressKey(*field, key.key, key.modifiers, key.text);
      EXPECT_EQ("1", Text(field)) << name << ": " << key.name;
      EXPECT_EQ(beeps + 1, services.beep.Count()) << name << ": " << key.name;
    }
    // Both commits must be dropped, the digit as well as the letter, because the field turns input
    // methods off (checked just below).
    CommitInputMethodText(*field, QStringLiteral("5"));
    CommitInputMethodText(*field, QString::fromUtf8("\xC5\x82"));
    EXPECT_EQ("1", Text(field)) << name << ": input-method text";
    EXPECT_FALSE(field->testAttribute(Qt::WA_InputMethodEnabled)) << name;
    // A plain digit still types after all the refusals, so the filter refuses the bad keys without
    // blocking the good ones.
    PressKey(*field, Qt::Key_7, Qt::NoModifier, QStringLiteral("7"));
    EXPECT_EQ("17", Text(field)) << name;
  }
}

// A middle click's selection, the context menu's Paste and a drop follow the rule of
// the field's Ctrl+V: the interval fields take whole numbers only, the entry dialog's
// number fields nothing, the pad field anything.
TEST_F(KeyFilterTest, EveryPasteFollowsTheFieldsPasteRule) {
  // Uses the same setup as the key test, so the same eight fields are reachable.
  Load({{"a"}, {"b"}});
  form->SearchForm().cdSearchAll->setChecked(false);
  // A pasted string and whether the field takes it whole. If it is taken, the field holds exactly
  // that text and there is no beep. If it is refused, the field stays empty and beeps once. For
  // example, the search dialog's edStop takes "-5", while the entry dialog's fields refuse even
  // "12".
  struct Case {
    QLineEdit* field;
    const char* pasted;
    bool taken;
  } const cases[] = {
      {form->edStart, "139124Yes", false},
      {form->edStop, "12", true},
      {Find<QLineEdit>(&form->SearchForm(), "edStart"), "1 2", false},
      {Find<QLineEdit>(&form->SearchForm(), "edStop"), "-5", true},
      {Find<QLineEdit>(&form->EntryForm(), "edVolume"), "12", false},
      {Find<QLineEdit>(&form->EntryForm(), "edPitch"), "12", false},
      {Find<QLineEdit>(&form->EntryForm(), "edLength"), "1.5", false},
      {Find<QLineEdit>(&form->PadEntriesForm(), "edStrRef"), "12a", true},
  };
  // The three paths, tried in this order for each field. The middle click reads the fake
  // selection, the context menu's Paste reads the fake clipboard, and the drop carries its text in
  // its own mime data.
  const std::function<void(QLineEdit&, const char*)> ways[] = {
      [&](QLineEdit& field, const char* text) {
        services.clipboard.SetSelectionText(QString::fromLatin1(text));
        testing_support::MiddleClickPaste(field);
      },
      [&](QLineEdit& field, const char* text) {
        services.clipboard.SetText(text);
        testing_support::PasteFromContextMenu(field);
      },
      [](QLineEdit& field, const char* text) {
        testing_support::DropText(field, QString::fromLatin1(text));
      },
  };
  for (const Case& row : cases) {
    // The field's window is shown before its pastes. Any window other than the main form is hidden
    // again afterwards, so the next row's dialog is not left open beside it.
    row.field->window()->show();
    for (size_t way = 0; way < std::size(ways); ++way) {
      const std::string name = row.field->parentWidget()->objectName().toStdString() + "." +
                               row.field->objectName().toStdString() + ", way " +
                               std::to_string(way);
      // Clearing before each path lets the expected text be simply the pasted string or nothing.
      row.field->clear();
      const int beeps = services.beep.Count();
      ways[way](*row.field, row.pasted);
      EXPECT_EQ(row.taken ? row.pasted : "", Text(row.field)) << name;
      EXPECT_EQ(row.taken ? beeps : beeps + 1, services.beep.Count()) << name;
    }
    if (row.field->window() != form.get()) row.field->window()->hide();
  }
}

}  // namespace
}  // namespace sorlith
