/*
 * Builds the Pad to StrRef dialog: a fixed-size column of explanatory labels, the StrRef field
 * with a range label beside it, and OK and Cancel buttons. The caller sets the entry count and the
 * position before running the dialog modally. Each show the program starts refills the field with
 * a proposal and the range label from that count. Key presses on the field pass through
 * eventFilter, which lets only accepted number keys through and beeps at the rest. StrRefText
 * hands back the raw text for the caller to convert.
 */
#include "talktable/UPadForm.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QShowEvent>
#include <QVBoxLayout>

#include "platform/ui/KeyFilter.h"
#include "platform/ui/Services.h"
#include "talktable/UDialogParts.h"

namespace sorlith {

TPadEntriesForm::TPadEntriesForm(QWidget* parent) : QDialog(parent) {
  setObjectName(QStringLiteral("TPadEntriesForm"));
  setWindowTitle(QStringLiteral("Pad to StrRef"));

  auto* layout = new QVBoxLayout(this);
  layout->addWidget(MakeHeading(this, "Label1", "Pad to StrRef"));
  layout->addWidget(MakeLabel(this, "Label2",
                              "This function will let you insert blank entries into the TLK file "
                              "up until the StrRef you enter "
                              "below."));
  layout->addWidget(MakeLabel(
      this, "Label3",
      "This can be used to have your own range of entries that does not follow directly after the "
      "standard "));
  layout->addWidget(MakeLabel(this, "Label4",
                              "entries, making it easier to re-append your own strings after the "
                              "developers have released a "
                              "new "));
  layout->addWidget(
      MakeLabel(this, "Label5", "version of the game that alters the dialog.tlk file."));

  edStrRef = MakeEdit(this, "edStrRef");
  // Key presses on the field reach eventFilter first, so non-number keys can be dropped.
  edStrRef->installEventFilter(this);
  platform::RefuseInputMethodText(*edStrRef);
  platform::GuardPastes(*edStrRef, platform::AnyPaste);  // pasted text is not checked
  lblCurrent = MakeLabel(this, "lblCurrent", "");
  auto* fieldRow = new QHBoxLayout;
  fieldRow->addWidget(SetBold(MakeLabel(this, "Label6", "StrRef number to pad up to:")));
  fieldRow->addWidget(edStrRef);
  fieldRow->addWidget(lblCurrent);
  fieldRow->addStretch();
  layout->addLayout(fieldRow);

  btnOK = MakeButton(this, "btnOK", "&OK");
  btnCancel = MakeButton(this, "btnCancel", "&Cancel");
  // Enter cancels unless OK has the focus, so padding needs a deliberate choice.
  btnCancel->setDefault(true);
  connect(btnOK, &QPushButton::clicked, this, &QDialog::accept);
  connect(btnCancel, &QPushButton::clicked, this, &QDialog::reject);
  layout->addLayout(ButtonRow(btnOK, btnCancel));
  FixSize(this);
  GiveFixedBorder(*this);
  setTabOrder(edStrRef, btnOK);
  setTabOrder(btnOK, btnCancel);
}

void TPadEntriesForm::SetPosition(int left, int top) { PlaceFrameWhenShown(*this, {left, top}); }

std::string TPadEntriesForm::StrRefText() const { return TextOf(*edStrRef); }

void TPadEntriesForm::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  if (event->spontaneous()) return;  // the window system's show, not the program's
  FormShow();
}

void TPadEntriesForm::FormShow() {
  // With 300 entries the field proposes 301 and the label reads "(current range: 0 to 299)"; an
  // empty table shows "0 to -1".
  edStrRef->setText(QString::number(FEntryCount + 1));
  lblCurrent->setText(QStringLiteral("(current range: 0 to ") + QString::number(FEntryCount - 1) +
                      QStringLiteral(")"));
  edStrRef->setFocus(Qt::OtherFocusReason);
  // The new texts may need more room; the fixed border follows them at once.
  layout()->activate();
}

bool TPadEntriesForm::eventFilter(QObject* watched, QEvent* event) {
  if (watched == edStrRef && event->type() == QEvent::KeyPress &&
      !edStrRefKeyPress(static_cast<const QKeyEvent&>(*event))) {
    // Returning true consumes the key, so it never reaches the field.
    return true;
  }
  return QDialog::eventFilter(watched, event);
}

bool TPadEntriesForm::edStrRefKeyPress(const QKeyEvent& key) {
  if (platform::IsAcceptedNumberKey(key)) return true;
  platform::Beep();
  return false;
}

}  // namespace sorlith
