/*
 * The search dialog that gathers the criteria for an entry search. The constructor builds the
 * widgets, lays them out and connects their handlers. Criteria() then copies the boxes into a
 * TSearchCriteria for the matcher. Each show started by the program resets the interval to cover
 * the whole table, so SetEntryCount must be called before the show. The check boxes depend on one
 * another: word search turns exact match off and disables it, any-sound search empties and
 * disables the resref box, and search-all disables both interval fields.
 */
#include "talktable/USearchForm.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QShowEvent>
#include <QVBoxLayout>
#include <algorithm>

#include "platform/ui/Application.h"
#include "platform/ui/KeyFilter.h"
#include "platform/ui/Services.h"
#include "talktable/UDialogParts.h"

namespace sorlith {

// CreateComponents must run before LayOut and ConnectHandlers, because both of those use the
// widget pointers it fills in.
TSearchForm::TSearchForm(QWidget* parent) : QDialog(parent) {
  setObjectName(QStringLiteral("TSearchForm"));
  setWindowTitle(QStringLiteral("Search"));
  setWindowFlags(windowFlags() | Qt::WindowStaysOnTopHint);
  GiveFixedBorder(*this);
  IgnoreEscape(this);  // Cancel has no Esc binding
  CreateComponents();
  LayOut();
  ConnectHandlers();
}

void TSearchForm::CreateComponents() {
  bxSearch = Named(new QGroupBox(QStringLiteral(" Text "), this), "bxSearch");
  lblString = MakeLabel(bxSearch, "lblString", "Text string:");
  edString =
      WithToolTip(MakeEdit(bxSearch, "edString"),
                  "Text to search for among the TLK entries. The flags to the right determine how "
                  "this is used.");
  lblResref = MakeLabel(bxSearch, "lblResref", "Sound Resref:");
  edResref =
      WithToolTip(MakeEdit(bxSearch, "edResref"),
                  "Search for matching Resref (filename without suffix) of a sound associated with "
                  "a TLK entry. Max 16 characters.");
  // This matches the 16-character limit the tooltip states.
  edResref->setMaxLength(16);
  lblInterval1 = MakeLabel(bxSearch, "lblInterval1", "StrRef interval:");
  edStart = WithToolTip(MakeEdit(bxSearch, "edStart"), "Start entry of interval to search within.");
  edStart->setText(QStringLiteral("0"));
  // Both interval fields start disabled because search-all is checked below, before any handler is
  // connected, so cdSearchAllClick does not run to disable them.
  edStart->setEnabled(false);
  lblInterval2 = MakeLabel(bxSearch, "lblInterval2", "to");
  edStop = WithToolTip(MakeEdit(bxSearch, "edStop"), "End entry of interval to search within.");
  edStop->setText(QStringLiteral("0"));
  // Ten digits are enough for any unsigned 32-bit StrRef, up to 4294967295.
  edStop->setMaxLength(10);
  edStop->setEnabled(false);
  cdSearchAll = WithToolTip(MakeCheckBox(bxSearch, "cdSearchAll", "Search all entries"),
                            "Search in all entries in the currently loaded TLK file.");
  // This is set before ConnectHandlers, so toggled fires no handler here, and the disabled states
  // set above must already agree with it.
  cdSearchAll->setChecked(true);
  cbSoundSearch = MakeCheckBox(bxSearch, "cbSoundSearch", "Match entries with any sound");
  btnSearch = MakeButton(this, "btnSearch", "&Search");
  // As the default button, Search is pressed by Enter in any of the line edits.
  btnSearch->setDefault(true);

  bxFlags = Named(new QGroupBox(QStringLiteral(" Filters "), this), "bxFlags");
  cbMatchCase =
      WithToolTip(MakeCheckBox(bxFlags, "cbMatchCase", "Text is case sensitive"),
                  "The entered text string to search for must match big and small letters "
                  "as well. \"A\" and \"a\" will not match if this is checked.");
  cbNegate =
      WithToolTip(MakeCheckBox(bxFlags, "cbNegate", "Negate text match"),
                  "If checked, search for all strings that DO NOT contain the specified text "
                  "string.");
  cbExactMatch =
      WithToolTip(MakeCheckBox(bxFlags, "cbExactMatch", "Exact text match"),
                  "If checked, only strings that EXACTLY matches the specified text string "
                  "will be searched for.");
  cbFlagNew = WithToolTip(MakeCheckBox(bxFlags, "cbFlagNew", "New entries only"),
                          "If checked, the search will only return entries that have been added to "
                          "the TLK file since it was opened.");
  cbFilterBlank = WithToolTip(MakeCheckBox(bxFlags, "cbFilterBlank", "Filter blank strings"),
                              "Entries with blank strings will not be listed in the search results "
                              "even if they otherwise match the criteria.");
  cbWordSearch = WithToolTip(MakeCheckBox(bxFlags, "cbWordSearch", "Match individual words"),
                             "If checked, it will search for each entered word individually rather "
                             "than the whole phrase.");
  btnCancel = MakeButton(this, "btnCancel", "&Cancel");
  btnReset = MakeButton(this, "btnReset", "&Reset");

  QWidget* order[] = {edString,      edResref,      edStart,      edStop,    cdSearchAll,
                      cbSoundSearch, btnSearch,     cbMatchCase,  cbNegate,  cbExactMatch,
                      cbFlagNew,     cbFilterBlank, cbWordSearch, btnCancel, btnReset};
  // Each pair puts the second widget after the first, so the 15 widgets become one chain in 14
  // calls.
  for (size_t i = 0; i + 1 < std::size(order); ++i) setTabOrder(order[i], order[i + 1]);
}

void TSearchForm::LayOut() {
  auto* text = new QGridLayout(bxSearch);
  text->addWidget(lblString, 0, 0);
  // Spanning columns 1 to 3 makes the text boxes as wide as the start, "to" and stop row beneath
  // them.
  text->addWidget(edString, 0, 1, 1, 3);
  text->addWidget(lblResref, 1, 0);
  text->addWidget(edResref, 1, 1, 1, 3);
  text->addWidget(lblInterval1, 2, 0);
  text->addWidget(edStart, 2, 1);
  text->addWidget(lblInterval2, 2, 2);
  text->addWidget(edStop, 2, 3);
  text->addWidget(cdSearchAll, 3, 1, 1, 3);
  text->addWidget(cbSoundSearch, 4, 1, 1, 3);

  auto* flags = new QVBoxLayout(bxFlags);
  for (QCheckBox* box :
       {cbMatchCase, cbNegate, cbExactMatch, cbFlagNew, cbFilterBlank, cbWordSearch})
    flags->addWidget(box);

  auto* boxes = new QHBoxLayout;
  boxes->addWidget(bxSearch, 1);
  boxes->addWidget(bxFlags);
  auto* buttons = new QHBoxLayout;
  buttons->addWidget(btnSearch);
  buttons->addStretch(1);
  buttons->addWidget(btnReset);
  buttons->addWidget(btnCancel);
  auto* form = new QVBoxLayout(this);
  form->addLayout(boxes);
  form->addLayout(buttons);
  // The dialog is held at the size its layout asks for, so the user cannot resize it.
  form->setSizeConstraint(QLayout::SetFixedSize);
}

void TSearchForm::ConnectHandlers() {
  // toggled, not clicked: a box set by the program runs its handler as a click would.
  platform::Connect(cdSearchAll, &QCheckBox::toggled, this, [this](bool) { cdSearchAllClick(); });
  platform::Connect(cbWordSearch, &QCheckBox::toggled, this, [this](bool) { cbWordSearchClick(); });
  platform::Connect(cbSoundSearch, &QCheckBox::toggled, this,
                    [this](bool) { cbSoundSearchClick(); });
  platform::Connect(btnReset, &QPushButton::clicked, this, [this](bool) { btnResetClick(); });
  platform::Connect(btnSearch, &QPushButton::clicked, this, [this](bool) { btnSearchClick(); });
  platform::Connect(btnCancel, &QPushButton::clicked, this, [this](bool) { btnCancelClick(); });
  platform::InstallKeyFilter(
      *edStart, [this](const QKeyEvent& key) { return edStartKeyPress(key); },
      platform::WholeNumberPaste);
  platform::InstallKeyFilter(
      *edStop, [this](const QKeyEvent& key) { return edStopKeyPress(key); },
      platform::WholeNumberPaste);
}

void TSearchForm::SetPosition(int left, int top) { PlaceFrameWhenShown(*this, {left, top}); }

// The interval fields are not part of the criteria. The texts are taken exactly as typed, without
// trimming.
TSearchCriteria TSearchForm::Criteria() const {
  TSearchCriteria criteria;
  criteria.Text = TextOf(*edString);
  criteria.SoundResRef = TextOf(*edResref);
  criteria.MatchCase = cbMatchCase->isChecked();
  criteria.Negate = cbNegate->isChecked();
  criteria.ExactMatch = cbExactMatch->isChecked();
  criteria.FlagNew = cbFlagNew->isChecked();
  criteria.FilterBlank = cbFilterBlank->isChecked();
  criteria.WordSearch = cbWordSearch->isChecked();
  criteria.SoundSearch = cbSoundSearch->isChecked();
  return criteria;
}

void TSearchForm::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  if (event->spontaneous()) return;  // the window system's show, not the program's
  // This runs on every show the program makes, so the interval is reset each time while the other
  // criteria stay as they were left.
  platform::RunGuarded([this] { FormShow(); });
}

void TSearchForm::SetWholeTableInterval() {
  edStart->setText(QStringLiteral("0"));
  // With 100 entries the stop field becomes "99". With 0 entries, max(-1, 0) gives "0" rather than
  // "-1".
  edStop->setText(QString::number(std::max(FEntryCount - 1, 0)));
}

void TSearchForm::FormShow() {
  SetWholeTableInterval();
  edString->setFocus();
}

void TSearchForm::cdSearchAllClick() {
  const bool all = cdSearchAll->isChecked();
  // Unchecking leaves the whole-table values in place as the starting point for the user's own
  // interval.
  if (all) SetWholeTableInterval();
  edStart->setEnabled(!all);
  edStop->setEnabled(!all);
}

void TSearchForm::cbWordSearchClick() {
  if (cbWordSearch->isChecked()) {
    // Unchecking before disabling means that word search and exact match are never both on in the
    // criteria.
    cbExactMatch->setChecked(false);
    cbExactMatch->setEnabled(false);
  } else {
    cbExactMatch->setEnabled(true);
  }
}

void TSearchForm::cbSoundSearchClick() {
  if (cbSoundSearch->isChecked()) {
    // The box is cleared so that Criteria gives an empty SoundResRef while any-sound search is on.
    edResref->clear();
    edResref->setEnabled(false);
  } else {
    edResref->setEnabled(true);
    edResref->setFocus();
  }
}

void TSearchForm::btnResetClick() {
  // This covers the case where sound search was already unchecked, since the loop below fires no
  // toggled signal for a box that is already clear.
  edResref->setEnabled(true);
  edString->clear();
  edResref->clear();
  // If a box was checked, unchecking it fires its handler: clearing sound search enables edResref
  // and gives it focus, and clearing word search enables exact match.
  for (QCheckBox* box :
       {cbMatchCase, cbNegate, cbExactMatch, cbFlagNew, cbFilterBlank, cbWordSearch, cbSoundSearch})
    box->setChecked(false);
  cbExactMatch->setEnabled(true);
  // This is needed when search-all was already checked; if it was unchecked, the setChecked below
  // fires cdSearchAllClick, which does the same.
  SetWholeTableInterval();
  cdSearchAll->setChecked(true);
  edStart->setEnabled(false);
  edStop->setEnabled(false);
  // Focus is set last so that it wins over the focus cbSoundSearchClick may have moved to
  // edResref.
  edString->setFocus();
}

void TSearchForm::btnSearchClick() {
  // With no check set, Search accepts at once. When the check returns false, the dialog stays
  // open.
  if (!FSearchCheck || FSearchCheck()) done(QDialog::Accepted);
}
void TSearchForm::btnCancelClick() { done(QDialog::Rejected); }

// Both interval fields share one key rule.
bool TSearchForm::edStartKeyPress(const QKeyEvent& key) { return IntervalKeyPress(key); }
bool TSearchForm::edStopKeyPress(const QKeyEvent& key) { return IntervalKeyPress(key); }

// The paste keys never come here: the fields' paste rule takes whole numbers only.
bool TSearchForm::IntervalKeyPress(const QKeyEvent& key) {
  // Keys the platform accepts as number keys give true; any other key sounds a beep and gives
  // false.
  if (platform::IsAcceptedNumberKey(key)) return true;
  platform::Beep();
  return false;
}

}  // namespace sorlith
