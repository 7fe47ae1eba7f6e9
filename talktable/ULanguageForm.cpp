/*
 * Fills the language list from a fixed table whose row order is the language id, so the index of a
 * chosen item is its id. The opener sets the id and the position and runs the dialog. Each show
 * that the program makes selects that id and focuses the list, and SelectedIndex then reads the
 * choice back.
 */
#include "talktable/ULanguageForm.h"

#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QShowEvent>
#include <QVBoxLayout>
#include <array>

#include "talktable/UDialogParts.h"

namespace sorlith {

namespace {
struct Language {
  const char* item;
  const char* name;
};
// Row n is id n. The item is the list's text with its id, and the name is the word used in the
// confirmation.
constexpr std::array<Language, TLanguageForm::kLanguageCount> kLanguages{{
    {"English (0)", "English"},
    {"Français (1)", "French"},
    {"Deutsch (2)", "German"},
    {"Italiano (3)", "Italian"},
    {"Español (4)", "Spanish"},
    {"Polski (5)", "Polish"},
}};
}  // namespace

TLanguageForm::TLanguageForm(QWidget* parent) : QDialog(parent) {
  setObjectName(QStringLiteral("TLanguageForm"));
  setWindowTitle(QStringLiteral("Set TLK file language ID"));

  edLanguage = Named(new QComboBox(this), "edLanguage");
  edLanguage->setEditable(false);
  // Added in table order, which keeps each item's index equal to its language id.
  for (const Language& language : kLanguages) edLanguage->addItem(QString::fromUtf8(language.item));
  // Nothing is chosen until the first show picks the table's id.
  edLanguage->setCurrentIndex(-1);

  btnSave = MakeButton(this, "btnSave", "&Save");
  btnCancel = MakeButton(this, "btnCancel", "&Cancel");
  // Save is the default, so Enter confirms the selected language.
  btnSave->setDefault(true);
  connect(btnSave, &QPushButton::clicked, this, &QDialog::accept);
  connect(btnCancel, &QPushButton::clicked, this, &QDialog::reject);

  auto* layout = new QVBoxLayout(this);
  layout->addWidget(
      MakeLabel(this, "Label1", "Please specify what language id this TLK file uses:"));
  layout->addWidget(edLanguage);
  layout->addLayout(ButtonRow(btnSave, btnCancel));
  FixSize(this);
  GiveFixedBorder(*this);
  IgnoreEscape(this);  // the dialog has no Esc button
  setTabOrder(edLanguage, btnSave);
  setTabOrder(btnSave, btnCancel);
}

void TLanguageForm::SetPosition(int left, int top) { PlaceFrameWhenShown(*this, {left, top}); }

// -1 stays possible only until a show has selected an id in range.
int TLanguageForm::SelectedIndex() const { return edLanguage->currentIndex(); }

std::string TLanguageForm::LanguageName(int id) {
  // Ids outside 0 to 5, such as 6 or -1, give an empty name.
  if (id < 0 || id >= kLanguageCount) return {};
  return kLanguages[static_cast<size_t>(id)].name;
}

void TLanguageForm::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  if (event->spontaneous()) return;  // the window system's show, not the program's
  FormShow();
}

void TLanguageForm::FormShow() {
  // Another id names no item: the list keeps the choice of its last use.
  if (FLanguageId >= 0 && FLanguageId < kLanguageCount) {
    // For example, id 3 selects "Italiano (3)".
    edLanguage->setCurrentIndex(static_cast<int>(FLanguageId));
  }
  edLanguage->setFocus(Qt::OtherFocusReason);
}

}  // namespace sorlith
