/*
 * Builds the delete confirmation once, in the constructor. The opener then sets the entry number
 * and the position and runs the dialog, so the same dialog serves every delete. Each show that the
 * program makes writes that number into the heading and puts the focus back on Cancel. OK accepts;
 * Cancel and Esc reject.
 */
#include "talktable/UConfirmDelete.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLayout>
#include <QPushButton>
#include <QShowEvent>
#include <QVBoxLayout>

#include "talktable/UDialogParts.h"

namespace sorlith {

TConfirmDelete::TConfirmDelete(QWidget* parent) : QDialog(parent) {
  setObjectName(QStringLiteral("TConfirmDelete"));
  setWindowTitle(QStringLiteral("Confirm Delete Entry"));

  lblHeader = MakeHeading(this, "lblHeader", "Delete entry");
  QLabel* warning = SetDarkRed(SetBold(MakeLabel(this, "Label1", "Warning:")));
  auto* firstLine = new QHBoxLayout;
  firstLine->addWidget(warning);
  firstLine->addWidget(MakeLabel(
      this, "Label2", "Deleting a TLK entry will automatically adjust the StrRef values of all"));
  firstLine->addStretch();

  auto* texts = new QVBoxLayout;
  texts->addWidget(
      MakeLabel(this, "Label3", "other entries that comes after it in the TLK table!"));
  texts->addWidget(
      MakeLabel(this, "Label4", "Only click OK below if you are very sure of what you are doing."));
  texts->addWidget(SetDarkRed(
      MakeLabel(this, "Label5",
                "If you delete one of the standard entries you run the risk of messing up a")));
  texts->addWidget(SetDarkRed(MakeLabel(this, "Label6", "lot of text that appears in the game.")));

  btnOk = MakeButton(this, "btnOk", "&OK");
  btnCancel = MakeButton(this, "btnCancel", "&Cancel");
  // Enter presses Cancel, so a confirmation made by reflex keeps the entry.
  btnCancel->setDefault(true);
  // Accept is the only path to a delete; every other way out of the dialog ends in reject.
  connect(btnOk, &QPushButton::clicked, this, &QDialog::accept);
  // QDialog sends Esc to reject(), which is Cancel's result.
  connect(btnCancel, &QPushButton::clicked, this, &QDialog::reject);

  auto* layout = new QVBoxLayout(this);
  layout->addWidget(lblHeader);
  layout->addLayout(firstLine);
  layout->addLayout(texts);
  layout->addLayout(ButtonRow(btnOk, btnCancel));
  FixSize(this);
  GiveFixedBorder(*this);
  setTabOrder(btnOk, btnCancel);
}

// Placed now as far as the frame is known, and again when the dialog next shows.
void TConfirmDelete::SetPosition(int left, int top) { PlaceFrameWhenShown(*this, {left, top}); }

void TConfirmDelete::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  if (event->spontaneous()) return;  // the window system's show, not the program's
  FormShow();
}

void TConfirmDelete::FormShow() {
  // For example, entry 42 reads "Delete entry #42". The number is read here and not in the
  // constructor, so the one that counts is the number set before this show.
  lblHeader->setText(QStringLiteral("Delete entry #") + QString::number(FEntryNumber));
  // Set at every show, so Cancel is focused again even if the last use left the focus on OK.
  btnCancel->setFocus(Qt::OtherFocusReason);
  // The new texts may need more room; the fixed border follows them at once.
  layout()->activate();
}

}  // namespace sorlith
