// The modifier-label prompt as each of its openers shows it: the main window, the
// setup-list editor, the new-field editor and a nested one. At every opening it belongs
// to the window that opened it, is the active window and has the keyboard focus in its
// box, so that what the user types and Enter reach it.
#include <QApplication>
#include <QDialog>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTest>
#include <QToolButton>
#include <QWindow>
#include <functional>

#include "configeditor/editors/UFormNewGFF.h"
#include "configeditor/editors/UNamespaceForm.h"
#include "configeditor/prompts/UModLabelForm.h"
#include "tests/configeditor/ModifierTexts.h"
#include "tests/configeditor/QuennetFixture.h"

namespace testing_support {
namespace {

using quennet::TFormNewGFF;

class QuennetLabelPromptTest : public QuennetWindowTest {
 protected:
  // The next label prompt is checked as shown for `opener`, and the label typed into
  // whatever has the focus, ended by Enter.
  void ExpectPromptFor(const std::function<QWidget*()>& opener, const std::string& label) {
    services.modals.Expect("TNewLabelForm", [=](QDialog& prompt) {
      QWidget* owner = opener();
      ASSERT_NE(nullptr, owner);
      EXPECT_EQ(owner, prompt.parentWidget()) << "owned by the window that opened it";
      ASSERT_NE(nullptr, prompt.windowHandle());
      EXPECT_EQ(owner->windowHandle(), prompt.windowHandle()->transientParent());
      // As the modal loop would, the window system's events of the showing are handled.
      QApplication::processEvents();
      EXPECT_EQ(&prompt, QApplication::activeWindow());
      auto* box = Find<QLineEdit>(&prompt, "edModLabel");
      EXPECT_EQ(box, QApplication::focusWidget());
      QWidget* focused = QApplication::focusWidget();
      ASSERT_NE(nullptr, focused);
      QTest::keyClicks(focused, QString::fromStdString(label));
      QTest::keyClick(focused, Qt::Key_Return);
      EXPECT_FALSE(prompt.isVisible()) << "Enter saved the label";
    });
  }
  // The prompt is back with the main window, which owns it for the program's lifetime.
  void ExpectPromptReturned() { EXPECT_EQ(form, forms->NewLabelForm->parentWidget()); }
  void OpenEditorOn(const std::string& text, std::function<void(TFormNewGFF&)> script) {
    OpenFile(text);
    SelectChild(form->nodeGff, "p.utc");
    services.modals.Expect("TFormNewGFF", [script](QDialog& dialog) {
      script(static_cast<TFormNewGFF&>(dialog));
      dialog.accept();
    });
    form->btnNewField->click();
  }
};

TEST_F(QuennetLabelPromptTest, FromTheMainWindow) {
  OpenFile(kHead + Lines({"[2DAList]", "Table0=spells.2da"}));
  SelectChild(form->node2da, "spells.2da");
  for (const char* label : {"first", "second"}) {
    SCOPED_TRACE(label);
    ExpectPromptFor([this] { return form; }, label);
    ExpectDialog("TMod2DARowForm");
    form->btn2daAddRow->setFocus();
    form->btn2daAddRow->click();
    ExpectPromptReturned();
  }
  EXPECT_EQ(kHead + Lines({"[2DAList]", "Table0=spells.2da", "[spells.2da]", "AddRow0=first",
                           "AddRow1=second"}),
            ReadFile("changes.ini"));
}

TEST_F(QuennetLabelPromptTest, FromTheSetupListEditor) {
  quennet::TNamespaceForm& editor = *forms->NamespaceForm;
  services.fileDialogs.Expect({PathOf("namespaces.ini")});
  services.modals.Expect("TNamespaceForm", [&](QDialog&) {
    for (const char* label : {"first", "second"}) {
      SCOPED_TRACE(label);
      ExpectPromptFor([&editor] { return &editor; }, label);
      editor.listNS->setFocus();
      editor.btnAdd->click();
      ExpectPromptReturned();
    }
    EXPECT_EQ(2, editor.listNS->count());
  });
  form->SetupsNew->trigger();
}

TEST_F(QuennetLabelPromptTest, FromTheNewFieldEditorAndANestedOne) {
  const std::string text = kHead + Lines({"[GFFList]", "File0=p.utc"});
  OpenEditorOn(text, [this](TFormNewGFF& outer) {
    ExpectPromptFor([&outer] { return &outer; }, "st");
    outer.btnNew->click();
    ExpectPromptReturned();
    EXPECT_EQ("st", outer.GetModifierSection());
    outer.cbFieldType->setCurrentIndex(outer.cbFieldType->findText(QStringLiteral("Struct")));
    emit outer.cbFieldType->activated(outer.cbFieldType->currentIndex());
    outer.edTypeId->setText(QStringLiteral("7"));
    outer.edLabel->setText(QStringLiteral("Sub"));
    services.modals.Expect("TFormNewGFF", [this](QDialog& dialog) {
      auto& nested = static_cast<TFormNewGFF&>(dialog);
      for (const char* label : {"inner", "other"}) {
        SCOPED_TRACE(label);
        ExpectPromptFor([&nested] { return &nested; }, label);
        nested.gridFields->setFocus();
        nested.btnNew->click();
        ExpectPromptReturned();
        EXPECT_EQ(label, nested.GetModifierSection());
      }
    });
    outer.btnAddField->click();
  });
}

}  // namespace
}  // namespace testing_support
