/*
 * A modal prompt for the label of a new modifier. Ask empties the box, sets the heading and window
 * title from its arguments, runs the dialog, and returns the trimmed label, or nothing on cancel.
 * Save accepts only when StorableValue lets the typed text through, so text the file cannot store
 * keeps the prompt open behind a warning. An accepted box holding only spaces gives an empty
 * string, not nothing. The uniqueness the text asks for is left to the caller.
 */
#include "configeditor/prompts/UModLabelForm.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "configeditor/parts/UPaneParts.h"
#include "configeditor/rules/UFileKinds.h"
#include "platform/ui/Application.h"
#include "platform/ui/Codec.h"
#include "platform/ui/FormParts.h"
#include "platform/ui/Services.h"

namespace quennet {

namespace {

// One label per line, so these breaks set the width of the dialog.
const char* const kExplanation[] = {
    "Please specify a label for this new modifier. This can be any alphanumerical string you want,",
    "as long as it doesn't contain any spaces. You should probably name it something that will ",
    "help you remember what it's used for.",
};

}  // namespace

TNewLabelForm::TNewLabelForm(QWidget* parent) : QDialog(parent) {
  setObjectName(QStringLiteral("TNewLabelForm"));
  setWindowTitle(QStringLiteral("Specify modifier label"));
  lblTitle = platform::MakeHeading(this, "lblTitle", "Add new modifier");

  // QLabel shows this as rich text because it contains tags, which gives the dark red bold prefix
  // and the forced line break.
  auto* important = new QLabel(
      QStringLiteral("<b><font color=\"#800000\">IMPORTANT! </font></b>The modifier label must "
                     "be unique, no two modifiers in the same config file<br>may have the same "
                     "label!"),
      this);
  // A sunken horizontal line separates the explanation from the entry row.
  auto* rule = new QFrame(this);
  rule->setFrameShape(QFrame::HLine);
  rule->setFrameShadow(QFrame::Sunken);
  edModLabel = platform::Named(new QLineEdit(this), "edModLabel");
  btnSave = platform::MakeButton(this, "btnSave", "&Save");
  btnSave->setDefault(true);
  btnCancel = platform::MakeButton(this, "btnCancel", "&Cancel");

  auto* entry = new QHBoxLayout;
  entry->addWidget(new QLabel(QStringLiteral("Specify modifier label:"), this));
  entry->addWidget(edModLabel, 1);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(lblTitle);
  for (const char* line : kExplanation)
    layout->addWidget(new QLabel(QString::fromLatin1(line), this));
  layout->addWidget(important);
  layout->addWidget(rule);
  layout->addLayout(entry);
  layout->addLayout(platform::ButtonRow(btnSave, btnCancel));
  // The size is fixed at the size hint, which is set by the widest explanation label.
  setFixedSize(sizeHint());
  platform::GiveFixedBorder(*this);

  // A label the file cannot store is refused by name; the prompt stays open.
  platform::Connect(btnSave, &QPushButton::clicked, this, [this] {
    if (StorableValue(this, edModLabel->text(), "Specify modifier label:")) accept();
  });
  platform::Connect(btnCancel, &QPushButton::clicked, this, [this] { reject(); });
}

// The label is trimmed only when read, after StorableValue has judged the untrimmed text.
std::string TNewLabelForm::GetLabel() const { return TrimmedName(platform::TextOf(*edModLabel)); }

std::optional<std::string> TNewLabelForm::Ask(const std::string& title,
                                              const std::string& caption) {
  // Unlike the file name prompt, this one empties its box in Ask rather than on show, and does so
  // before the new titles are set.
  edModLabel->clear();
  lblTitle->setText(platform::ToQt(title));
  setWindowTitle(platform::ToQt(caption));
  if (platform::RunModal(*this) != QDialog::Accepted) return std::nullopt;
  return GetLabel();
}

void TNewLabelForm::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  platform::RunGuarded([this] { FormShow(); });
}

void TNewLabelForm::FormShow() {
  platform::CentreOnDesktop(*this);
  edModLabel->setFocus();
}

}  // namespace quennet
