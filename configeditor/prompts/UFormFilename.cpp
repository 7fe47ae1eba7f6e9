/*
 * A modal prompt that asks for the name of a file to add modifiers for, either typed or taken from
 * a picked file. Ask sets the heading and description for the kind word it is given, runs the
 * dialog, and returns the trimmed name. It returns nothing when the dialog is cancelled or the
 * trimmed name is one that IsNoFileName rejects. OK accepts only when StorableValue lets the typed
 * text through. Every show centres the prompt and empties the box, so an earlier name never
 * carries over.
 */
#include "configeditor/prompts/UFormFilename.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

#include "configeditor/parts/UPaneParts.h"
#include "configeditor/rules/UFileCategories.h"
#include "configeditor/rules/UFileKinds.h"
#include "configeditor/rules/UKeyNumbering.h"
#include "platform/ui/Application.h"
#include "platform/ui/Codec.h"
#include "platform/ui/FormParts.h"

namespace quennet {

TFormFilename::TFormFilename(QWidget* parent) : QDialog(parent) {
  setObjectName(QStringLiteral("TFormFilename"));
  setWindowTitle(QStringLiteral("Specify file name"));
  lblTitle = platform::MakeHeading(this, "lblTitle", "");
  lblDescription = platform::MakeLabel(this, "lblDescription", "");
  edFilename = platform::Named(new QLineEdit(this), "edFilename");
  btnOpen = NewImageButton(this, "btnOpen", TButtonImage::Open, "Select file to get name from");
  btnOK = platform::MakeButton(this, "btnOK", "&OK");
  btnOK->setDefault(true);
  btnCancel = platform::MakeButton(this, "btnCancel", "&Cancel");

  // The picker request is set up once and reused on every click; fileMustExist keeps the picker
  // from returning a name that does not exist.
  dlgOpen.mode = platform::FileDialogRequest::Mode::Open;
  dlgOpen.filter = "All files (*.*)|*.*";
  dlgOpen.title = "Please select a file to get name from";
  dlgOpen.fileMustExist = true;

  auto* entry = new QHBoxLayout;
  entry->addWidget(new QLabel(QStringLiteral("Filename:"), this));
  entry->addWidget(edFilename, 1);
  entry->addWidget(btnOpen);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(lblTitle);
  layout->addWidget(lblDescription);
  layout->addLayout(entry);
  layout->addLayout(platform::ButtonRow(btnOK, btnCancel));
  // The labels are filled before the size is fixed, so the sizing sees their text; each Ask sets
  // them again for its own word.
  SetFileType("2DA");
  platform::FixSizeAtLeast(this, 460, 0);
  platform::GiveFixedBorder(*this);

  platform::Connect(btnOpen, &QToolButton::clicked, this, [this] { btnOpenClick(); });
  // A name the file cannot store is refused by name; the prompt stays open.
  platform::Connect(btnOK, &QPushButton::clicked, this, [this] {
    // No position is passed, so a refusal warning is centred. The returned value is discarded: Ask
    // reads the box again and trims it.
    if (StorableValue(this, edFilename->text(), "Filename:")) accept();
  });
  platform::Connect(btnCancel, &QPushButton::clicked, this, [this] { reject(); });
}

void TFormFilename::SetFileType(const std::string& word) {
  lblTitle->setText(platform::ToQt("Add " + word + " file"));
  lblDescription->setText(platform::ToQt("Please specify the name, with file-extension, of a " +
                                         word + " file to add modifiers for:"));
}

std::string TFormFilename::GetFilename() const { return platform::TextOf(*edFilename); }

std::optional<std::string> TFormFilename::Ask(const std::string& word) {
  SetFileType(word);
  if (platform::RunModal(*this) != QDialog::Accepted) return std::nullopt;
  // Trimming happens only here, after acceptance, so StorableValue judged the untrimmed text.
  std::string name = TrimmedName(GetFilename());
  if (IsNoFileName(name)) return std::nullopt;
  return name;
}

void TFormFilename::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  platform::RunGuarded([this] { FormShow(); });
}

void TFormFilename::FormShow() {
  platform::CentreOnDesktop(*this);
  // Emptying on show, not in Ask, means a reopened prompt never offers the last name.
  edFilename->clear();
  edFilename->setFocus();
}

void TFormFilename::btnOpenClick() {
  std::vector<std::string> chosen = platform::RunFileDialog(this, dlgOpen);
  // Only the first chosen path is used, cut to its bare file name; a cancelled picker leaves the
  // box as it was.
  if (!chosen.empty()) edFilename->setText(platform::ToQt(BareFileName(chosen.front())));
}

}  // namespace quennet
