/*
 * The shared dialog of the row modifiers that name a row by an identifier: an identifier group
 * with a type box, an identifier box and Set, and a column/value group whose value box the base
 * binds to the token list. LoadModifier refills the boxes and the list from the section without
 * writing to changes.ini. Set and Close write the identifier through StoreIdentifier, while the
 * store and edit buttons pass the column box to the base's StoreColumnValue and EditColumnValue.
 * The type box's first entry is the row index, whose box takes digits only.
 */
#include "configeditor/modifiers/U2daRowIdentifierForm.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>

#include "configeditor/help/UInfoCopyForm.h"
#include "configeditor/parts/UDropDownCombo.h"
#include "configeditor/parts/UPaneParts.h"
#include "configeditor/rules/U2daModifierKeys.h"
#include "platform/ui/Application.h"
#include "platform/ui/Codec.h"

namespace quennet {

namespace {

// Headline and grid heading stay empty because the opener sets them through SetOpenerTexts; only
// the two lines passed to RowExplanation differ from the other row dialogs.
TModifierDialogLayout RowIdentifierLayout() {
  return {"",
          RowExplanation("any file. Useful for copying an existing column value to ",
                         "other columns, or updating index references to other lines."),
          "",
          "Store changed column value.",
          "Edit selected column value.",
          "btnDeleteKey",
          "btnClose",
          ""};
}

}  // namespace

// The groups must exist before BindValueBox, which needs the cbColValue that
// CreateChangeValueGroup makes. Releasing Ctrl+Shift+Right in the column box or the value box
// stores the pair, as the store button does.
T2daRowIdentifierForm::T2daRowIdentifierForm(QWidget* parent, const char* name,
                                             std::vector<std::string> identifierNames,
                                             const TRowIdentifierHints& hints,
                                             std::vector<std::string> fixedTokens)
    : T2daModifierForm(parent, name, RowIdentifierLayout()),
      btnDeleteKey(&DeleteButton()),
      btnClose(&CloseButton()),
      FIdentifierNames(std::move(identifierNames)) {
  CreateIdentifierGroup(hints);
  CreateChangeValueGroup(hints);
  BindValueBox(*cbColValue, std::move(fixedTokens));
  platform::Connect(btnSetIdx, &QPushButton::clicked, this, [this] { btnSetIdxClick(); });
  FilterTypedCharacters(edIdx, [this](QChar typed) { return edIdxKeyPress(typed); });
  OnCtrlShiftKeyRelease(cbColLabel, Qt::Key_Right, [this] { btnAddToListClick(); });
  OnCtrlShiftKeyRelease(cbColValue, Qt::Key_Right, [this] { btnAddToListClick(); });
}

void T2daRowIdentifierForm::CreateIdentifierGroup(const TRowIdentifierHints& hints) {
  using platform::Hinted;
  using platform::Named;
  boxIdentifier = Named(new QGroupBox(this), "boxIdentifier");
  cbIdxType = Hinted(Named(new QComboBox(boxIdentifier), "cbIdxType"), hints.identifierType);
  cbIdxType->setMinimumContentsLength(10);  // "LabelIndex", filled by the load
  edIdx = Hinted(Named(new QLineEdit(boxIdentifier), "edIdx"), hints.identifierValue);
  btnSetIdx = NewTextButton(boxIdentifier, "btnSetIdx", "&Set", hints.setIdentifier);
  // With auto-default off, Set does not take over Enter when it has the focus.
  btnSetIdx->setAutoDefault(false);
  auto* layout = new QHBoxLayout(boxIdentifier);
  layout->addWidget(cbIdxType);
  // Only the identifier box stretches, so it takes the width the group has beyond the type box and
  // Set.
  layout->addWidget(edIdx, 1);
  layout->addWidget(btnSetIdx);
}

void T2daRowIdentifierForm::CreateChangeValueGroup(const TRowIdentifierHints& hints) {
  // The opener gives the group its caption.
  const TColumnGroup values = NewColumnGroup(
      this, {"", "boxChangeValue", "cbColLabel", hints.column, "btnLoadCols", hints.loadColumns});
  boxChangeValue = values.group;
  cbColLabel = values.columnBox;
  btnLoadCols = values.loadButton;
  cbColValue = AddValueRow(values, hints.value);
}

// The constructor leaves the group captions empty, so they come from the opener here; the base
// then sets the rest of the texts.
void T2daRowIdentifierForm::SetOpenerTexts(const TOpenerTexts& texts) {
  boxIdentifier->setTitle(QString::fromLatin1(texts.identifierCaption));
  boxChangeValue->setTitle(QString::fromLatin1(texts.changeValueCaption));
  T2daModifierForm::SetOpenerTexts(texts);
}

// Order matters: CommonLoadSteps empties the list and the value box, the type box is refilled and
// set to its first entry, and only then does the stored identifier replace that choice.
// ShowIdentifier only displays, so loading writes nothing.
void T2daRowIdentifierForm::LoadModifier() {
  CommonLoadSteps();
  edIdx->clear();
  LoadColumnBoxes();
  cbIdxType->clear();
  for (const std::string& name : FIdentifierNames) cbIdxType->addItem(platform::ToQt(name));
  cbIdxType->setCurrentIndex(0);
  const TRowIdentifier identifier = LoadRowIdentifier(*IniFile(), ModifierSection());
  ShowIdentifier(identifier.name, identifier.value);
  std::vector<std::string> keys = IniFile()->ReadSection(ModifierSection());
  // The section's first key is left out of the list; ListKeys fills rows from the rest and skips
  // what IsHiddenKey rejects.
  if (!keys.empty()) keys.erase(keys.begin());
  ListKeys(keys, [this](const std::string& key) { return IsHiddenKey(key); });
}

// Selects the type by its position in FIdentifierNames: with names {"RowIndex", "RowLabel"}, the
// name "RowLabel" selects item 1. The match is exact, so a name that differs only in case also
// shows no type.
void T2daRowIdentifierForm::ShowIdentifier(const std::string& name, const std::string& value) {
  // A type the dialog does not offer (CopyRow's "LabelIndex") shows no type.
  const auto offered = std::find(FIdentifierNames.begin(), FIdentifierNames.end(), name);
  cbIdxType->setCurrentIndex(offered == FIdentifierNames.end()
                                 ? -1
                                 : static_cast<int>(offered - FIdentifierNames.begin()));
  edIdx->setText(platform::ToQt(value));
}

// Writes first and then shows, so the boxes match what changes.ini holds.
void T2daRowIdentifierForm::SetRowIdentifier(const std::string& key, const std::string& value) {
  quennet::SetRowIdentifier(*IniFile(), ModifierSection(), key, value);
  ShowIdentifier(key, value);
}

// Returns false only when the typed value cannot be stored, and that keeps Close from closing. An
// empty value, or a type that RowIdentifierName does not map to itself, writes nothing but still
// returns true.
bool T2daRowIdentifierForm::StoreIdentifier() {
  const std::string type = ComboText(*cbIdxType);
  // The box is named by the identifier it holds, shown beside it.
  const std::optional<std::string> value = StorableValue(this, edIdx->text(), type);
  if (!value) return false;
  if (RowIdentifierName(type) == type && !value->empty()) SetRowIdentifier(type, *value);
  return true;
}

void T2daRowIdentifierForm::btnSetIdxClick() { StoreIdentifier(); }

// A value the code page cannot store keeps the dialog open, so that it can be mended.
void T2daRowIdentifierForm::btnCloseClick() {
  if (StoreIdentifier()) accept();
}

// With the first type selected, only digits and backspace pass, so typing "a" is refused with a
// beep. Any other type lets every character through.
TTypedCharVerdict T2daRowIdentifierForm::edIdxKeyPress(QChar typed) const {
  // Only a row index is a number.
  const bool rowIndex = cbIdxType->currentIndex() == 0;
  if (!rowIndex || (typed >= u'0' && typed <= u'9') || typed == u'\b') return {};
  return {TTypedCharVerdict::Action::Refuse, {}};
}

void T2daRowIdentifierForm::btnAddToListClick() { StoreColumnValue(*cbColLabel); }
void T2daRowIdentifierForm::btnEditColValueClick() { EditColumnValue(*cbColLabel); }

// The copy help window, if there is one, is hidden along with the dialog.
void T2daRowIdentifierForm::hideEvent(QHideEvent* event) {
  T2daModifierForm::hideEvent(event);
  if (FCopyHelp) FCopyHelp->hide();
}

}  // namespace quennet
