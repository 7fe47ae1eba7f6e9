/*
 * Provides the shared dialog for 2DA modifiers and a filter that judges typed, composed and pasted
 * characters of line edits. The dialog has an input side and a list side. The input side holds a
 * headline, explanation lines, the parts callers insert with AddInputPart, and Close. The list
 * side holds a key/value grid of the modifier section with store, edit and delete buttons. Storing
 * and deleting change FIniFile's modifier section and the grid together. BindValueBox must run
 * before the methods that use FValueBox. SetTabOrder supplies the widget focused when the dialog
 * is shown.
 */
#include "configeditor/modifiers/U2daModifierForm.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

#include "configeditor/parts/UDropDownCombo.h"
#include "configeditor/parts/UPaneParts.h"
#include "platform/ui/Application.h"
#include "platform/ui/Codec.h"
#include "platform/ui/FormParts.h"
#include "platform/ui/KeyFilter.h"
#include "platform/ui/KeyValueList.h"
#include "platform/ui/Services.h"
#include "platform/ui/StringGrid.h"
#include "platform/ui/TypedText.h"

namespace quennet {

namespace {

// `text` with each character judged: the text to insert, or none when a character is
// refused.
std::optional<QString> JudgedText(const QString& text,
                                  const std::function<TTypedCharVerdict(QChar)>& judge) {
  // Pass keeps a character, Replace substitutes the verdict's replacement, and the first Refuse
  // rejects all of the text. If a judge maps space to underscore and refuses "!", "a b" gives
  // "a_b" and "a!" gives none; empty text gives empty text.
  QString judged;
  for (QChar c : text) {
    const TTypedCharVerdict verdict = judge(c);
    if (verdict.action == TTypedCharVerdict::Action::Refuse) return std::nullopt;
    judged += verdict.action == TTypedCharVerdict::Action::Replace ? verdict.replacement : c;
  }
  return judged;
}

// Owned by the edit it watches through the QObject parent, so it is deleted with that edit.
class TypedCharFilter : public QObject {
 public:
  TypedCharFilter(QLineEdit* edit, std::function<TTypedCharVerdict(QChar)> judge)
      : QObject(edit), FEdit(edit), FJudge(std::move(judge)) {}

  // Returning true swallows the event; keys that type no character and all other event types go on
  // to the edit.
  bool eventFilter(QObject* watched, QEvent* event) override {
    bool handled = false;
    if (event->type() == QEvent::KeyPress) {
      const auto& key = static_cast<const QKeyEvent&>(*event);
      if (!TypesACharacter(key)) return false;
      // TypesACharacter has checked that the key text is not empty, so front() is valid; only its
      // first character is judged.
      platform::RunGuarded([&] { handled = Judge(key.text().front()); });
    } else if (event->type() == QEvent::InputMethod) {
      auto& input = static_cast<QInputMethodEvent&>(*event);
      platform::RunGuarded([&] { handled = JudgeCommit(input); });
    } else {
      return QObject::eventFilter(watched, event);
    }
    return handled;
  }

 private:
  // The program's one key classifier decides what types a character; keys that move,
  // delete forward or belong to the dialog (Enter, Esc, Tab) pass.
  static bool TypesACharacter(const QKeyEvent& key) {
    return platform::ClassifyKey(key) != platform::TypedKey::NoCharacter && !key.text().isEmpty();
  }
  // Input-method text (dead keys, compose) is judged character by character: any
  // refused character drops the whole commit.
  bool JudgeCommit(QInputMethodEvent& input) {
    // A commit with no text, such as one carrying only preedit text, passes. Text that the judge
    // leaves unchanged also passes as is; changed text is inserted directly and the event
    // swallowed.
    const QString commit = input.commitString();
    if (commit.isEmpty()) return false;
    const std::optional<QString> typed = JudgedText(commit, FJudge);
    if (!typed) {
      platform::Beep();
      return true;
    }
    if (*typed == commit) return false;
    FEdit->insert(*typed);
    return true;
  }
  // Pass lets the edit insert the character; Refuse beeps and drops it; Replace inserts the
  // replacement at the cursor instead.
  bool Judge(QChar typed) {
    const TTypedCharVerdict verdict = FJudge(typed);
    switch (verdict.action) {
      case TTypedCharVerdict::Action::Pass:
        return false;
      case TTypedCharVerdict::Action::Refuse:
        platform::Beep();
        return true;
      case TTypedCharVerdict::Action::Replace:
        FEdit->insert(QString(verdict.replacement));
        return true;
    }
    return false;
  }

  QLineEdit* FEdit = nullptr;
  std::function<TTypedCharVerdict(QChar)> FJudge;
};

}  // namespace

// Nine lines: the caller's two lines are the fifth and sixth, and the seventh is blank.
std::vector<TModifierDialogLayout::TLine> RowExplanation(const char* fifthLine,
                                                         const char* sixthLine) {
  return {{"If you set the Column label to 2DAMEMORY followed"},
          {"by a memory slot number, and then set the Value to"},
          {"the label of a column, the value in that column in the 2da"},
          {"will be stored. It can then be assigned to another column in"},
          {fifthLine},
          {sixthLine},
          {""},
          {"2DAMEMORY slots with a value previously assigned to "},
          {"them show up in the Token List of the Value box below."}};
}

// Keys and input-method commits go through the event filter; pasted text goes through GuardPastes.
// The filter gets a copy of judge before judge is moved into the paste handler, so swapping these
// two steps would leave the filter with an empty function.
void FilterTypedCharacters(QLineEdit* edit, std::function<TTypedCharVerdict(QChar)> judge) {
  edit->installEventFilter(new TypedCharFilter(edit, judge));
  // Pasted text is judged as typed, character by character (the paste keys included).
  platform::GuardPastes(*edit, [judge = std::move(judge)](const QString& pasted) {
    return JudgedText(pasted, judge);
  });
}

// Only the request's mode and must-exist flags are set once here; the fields that differ by use
// are filled each time a file is asked for.
T2daModifierForm::T2daModifierForm(QWidget* parent, const char* name,
                                   const TModifierDialogLayout& layout)
    : QDialog(parent) {
  platform::Named(this, name);
  OpenDlg.mode = platform::FileDialogRequest::Mode::Open;
  OpenDlg.pathMustExist = true;
  OpenDlg.fileMustExist = true;

  auto* sides = new QHBoxLayout(this);
  sides->addWidget(CreateInputSide(layout), 1);
  sides->addWidget(CreateListSide(layout));
  platform::IgnoreEscape(this);
  platform::GiveFixedBorder(*this);

  platform::Connect(btnAddToList, &QToolButton::clicked, this, [this] { btnAddToListClick(); });
  platform::Connect(btnEditColValue, &QToolButton::clicked, this,
                    [this] { btnEditColValueClick(); });
  platform::Connect(FDeleteButton, &QToolButton::clicked, this, [this] { DeleteColumnValue(); });
  platform::Connect(grid2daMod, &QAbstractItemView::doubleClicked, this,
                    [this] { btnEditColValueClick(); });
  // Releasing Ctrl+Shift+Left on the grid edits the selected row, as the edit button and a double
  // click do.
  OnCtrlShiftKeyRelease(grid2daMod, Qt::Key_Left, [this] { btnEditColValueClick(); });
  platform::Connect(FCloseButton, &QPushButton::clicked, this, [this] { btnCloseClick(); });
}

// Lays out the headline, one label per explanation line (dark red when highlighted), a stretch and
// Close, in that order. AddInputPart relies on the stretch and Close being the last two items.
QWidget* T2daModifierForm::CreateInputSide(const TModifierDialogLayout& layout) {
  auto* side = new QWidget(this);
  lblHeadline = platform::MakeHeading(side, "lblHeadline", layout.headline);
  lblHeadline->setEnabled(false);
  FCloseButton = NewTextButton(side, layout.closeButtonName, "&Close", layout.closeHint);
  FCloseButton->setDefault(true);

  FInputParts = new QVBoxLayout(side);
  FInputParts->setContentsMargins(0, 0, 0, 0);
  FInputParts->addWidget(lblHeadline);
  for (const TModifierDialogLayout::TLine& line : layout.explanation) {
    QLabel* label = platform::MakeLabel(side, "", line.text);
    if (line.highlighted) platform::SetDarkRed(label);
    FInputParts->addWidget(label);
  }
  FInputParts->addStretch(1);
  FInputParts->addWidget(FCloseButton, 0, Qt::AlignLeft);
  return side;
}

QWidget* T2daModifierForm::CreateListSide(const TModifierDialogLayout& layout) {
  auto* side = new QWidget(this);
  lblGridHeading = platform::MakeLabel(side, "lblGridHeading", layout.gridHeading);
  FDeleteButton = NewImageButton(side, layout.deleteButtonName, TButtonImage::Delete,
                                 "Delete selected column value.");
  btnAddToList = NewImageButton(side, "btnAddToList", TButtonImage::Add, layout.storeHint);
  btnEditColValue = NewImageButton(side, "btnEditColValue", TButtonImage::Edit, layout.editHint);
  grid2daMod = NewKeyValueGrid(side, "grid2daMod", "");
  grid2daMod->setMinimumSize(300, 330);

  auto* heading = new QHBoxLayout;
  heading->addWidget(lblGridHeading, 1);
  heading->addWidget(FDeleteButton);
  auto* buttons = new QVBoxLayout;
  buttons->addStretch(1);
  buttons->addWidget(btnAddToList);
  buttons->addWidget(btnEditColValue);
  buttons->addStretch(1);
  auto* list = new QVBoxLayout;
  list->addLayout(heading);
  list->addWidget(grid2daMod, 1);
  auto* layoutOfSide = new QHBoxLayout(side);
  layoutOfSide->setContentsMargins(0, 0, 0, 0);
  layoutOfSide->addLayout(buttons);
  layoutOfSide->addLayout(list, 1);
  return side;
}

// With the headline, three explanation lines, stretch and Close, count() is 6, so the first part
// goes in at index 4, after the lines; each later part follows the one before.
void T2daModifierForm::AddInputPart(QWidget* part) {
  // Below the earlier parts, above the stretch and Close.
  FInputParts->insertWidget(FInputParts->count() - 2, part);
}

// The size is remembered so SetOpenerTexts can apply it again after new texts change the labels.
void T2daModifierForm::FixSize(QSize least) {
  FLeastSize = least;
  platform::FixSizeAtLeast(this, least.width(), least.height());
}

// Chains the given inputs, then the store, edit, grid, delete and Close widgets in that order.
// inputs must hold at least one widget, because its first becomes the widget focused on show.
void T2daModifierForm::SetTabOrder(const std::vector<QWidget*>& inputs) {
  std::vector<QWidget*> order = inputs;
  order.insert(order.end(),
               {btnAddToList, btnEditColValue, grid2daMod, FDeleteButton, FCloseButton});
  for (size_t i = 0; i + 1 < order.size(); ++i) setTabOrder(order[i], order[i + 1]);
  FFirstInput = inputs.front();
}

// The texts are read as Latin-1.
void T2daModifierForm::SetOpenerTexts(const TOpenerTexts& texts) {
  lblHeadline->setText(QString::fromLatin1(texts.headline));
  lblGridHeading->setText(QString::fromLatin1(texts.gridHeading));
  FixSize(FLeastSize);
}

// FValueBox is dereferenced by CommonLoadSteps, StoreColumnValue, EditColumnValue and
// cbValueDropDown, so this must run first. The tokens are kept for each drop-down.
void T2daModifierForm::BindValueBox(TDropDownCombo& valueBox,
                                    std::vector<std::string> fixedTokens) {
  FValueBox = &valueBox;
  FFixedTokens = std::move(fixedTokens);
  FValueBox->SetOnDropDown([this] { cbValueDropDown(); });
}

// Row 0 holds the Column label, the editable box and the load button, and column 1 takes the spare
// width. The layout is returned so AddValueRow can fill row 1.
TColumnGroup T2daModifierForm::NewColumnGroup(QWidget* parent, const TColumnGroupNames& names) {
  auto* group =
      platform::Named(new QGroupBox(QString::fromLatin1(names.title), parent), names.name);
  QComboBox* columnBox = NewEditableCombo(group, names.columnBox, names.columnHint);
  QToolButton* load = NewImageButton(group, names.loadButton, TButtonImage::Open, names.loadHint);
  auto* layout = new QGridLayout(group);
  layout->setColumnStretch(1, 1);
  layout->addWidget(platform::Hinted(platform::MakeLabel(group, "", "Column:"), names.columnHint),
                    0, 0);
  layout->addWidget(columnBox, 0, 1);
  layout->addWidget(load, 0, 2);
  return {group, columnBox, load, layout};
}

// Every value box made here gets the object name cbColValue.
TDropDownCombo* T2daModifierForm::AddValueRow(const TColumnGroup& group, const char* valueHint) {
  auto* valueBox = NewEditableCombo<TDropDownCombo>(group.group, "cbColValue", valueHint);
  group.layout->addWidget(
      platform::Hinted(platform::MakeLabel(group.group, "", "Value:"), valueHint), 1, 0);
  group.layout->addWidget(valueBox, 1, 1);
  return valueBox;
}

// Empties the grid and the value box's items and text before a modifier is shown.
void T2daModifierForm::CommonLoadSteps() {
  platform::KeyValueList(*grid2daMod).ShowRows({});
  FitKeyColumn();
  FValueBox->clear();
  FValueBox->clearEditText();
}

// Keys that hidden accepts, and keys whose value is empty in the modifier section, are left out.
// The first row is selected afterwards.
void T2daModifierForm::ListKeys(const std::vector<std::string>& keys,
                                const std::function<bool(const std::string&)>& hidden) {
  TIniReadScope reading(*FIniFile);
  platform::KeyValueRows rows;
  for (const std::string& key : keys) {
    if (hidden(key)) continue;
    std::string value = FIniFile->ReadString(FModifierSection, key, "");
    if (!value.empty()) rows.emplace_back(key, std::move(value));
  }
  platform::KeyValueList(*grid2daMod).ShowRows(rows);
  grid2daMod->SetRow(0);
  FitKeyColumn();
}

void T2daModifierForm::FitKeyColumn() { SetKeyValueColumns(*grid2daMod, kKeyColumnWidth); }

// A refused key name is reported and nothing is stored. Otherwise the grid row is stored before
// the ini row.
bool T2daModifierForm::StoreRow(const std::string& key, const std::string& value) {
  if (std::optional<std::string> refusal = RefusedKeyName(key)) {
    platform::ShowWarning(this, *refusal);
    return false;
  }
  platform::KeyValueList(*grid2daMod).Store(key, value);
  FitKeyColumn();
  StoreModifierRow(*FIniFile, FModifierSection, key, value);
  return true;
}

// A refusal from either check, or an empty key or value, leaves both boxes as typed. After a
// successful store both are emptied and focus returns to the column box for the next pair.
void T2daModifierForm::StoreColumnValue(QComboBox& columnBox) {
  const std::optional<std::string> key = platform::StorableText(this, columnBox.currentText());
  if (!key) return;
  const std::optional<std::string> value = StorableValue(this, FValueBox->currentText(), "Value:");
  if (!value || key->empty() || value->empty()) return;
  if (!StoreRow(*key, *value)) return;
  EmptyComboText(columnBox);
  EmptyComboText(*FValueBox);
  columnBox.setFocus();
}

// Copies the selected row into the boxes; nothing is written until the pair is stored again.
void T2daModifierForm::EditColumnValue(QComboBox& columnBox) {
  const int row = grid2daMod->Row();
  SetComboText(columnBox, std::string(grid2daMod->Cell(0, row)), true);
  SetComboText(*FValueBox, std::string(grid2daMod->Cell(1, row)), false);
  FValueBox->setFocus();
}

// A blank row has an empty key and is ignored.
void T2daModifierForm::DeleteColumnValue() {
  const int row = grid2daMod->Row();
  const std::string key(grid2daMod->Cell(0, row));
  if (key.empty()) return;
  // A delete removes the first line of the name: a second one comes to light in its row.
  if (std::string next = DeleteModifierRow(*FIniFile, FModifierSection, key); !next.empty()) {
    grid2daMod->SetCell(1, row, next);
    return;
  }
  platform::KeyValueList(*grid2daMod).RemoveSelected();
}

// Tokens are rebuilt on every drop-down from the ini file, the fixed tokens, the 2DA name and the
// modifier section; the hourglass covers only that step.
void T2daModifierForm::cbValueDropDown() {
  std::vector<std::string> tokens;
  {
    platform::HourglassCursor hourglass;
    tokens = ValueTokens(*FIniFile, FFixedTokens, FFileName2da, FModifierSection);
  }
  ReplaceComboItems(*FValueBox, tokens);
}

// The dialog is centred on each show. Focus goes to the first input given to SetTabOrder, or
// nowhere if SetTabOrder never ran.
void T2daModifierForm::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  platform::CentreOnDesktop(*this);
  if (FFirstInput) FFirstInput->setFocus(Qt::OtherFocusReason);
}

}  // namespace quennet
