/*
 * Builds the entry dialog's widgets, layout and handlers once. Before each use the opener calls
 * ResetFields or ShowEntry, sets the entry number, the position and the save check, and then runs
 * the dialog. ShowEntry keeps the texts it displayed in FShown, so each Read method returns an
 * untouched field's stored value exactly and parses only fields the user edited. Save passes
 * through done(), which first refills emptied number fields and then asks the save check, keeping
 * the dialog open when the check refuses. Key filters let only digits into the variance fields,
 * and digits plus one decimal separator into the sound length.
 */
#include "talktable/UEntryForm.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QShowEvent>
#include <QTextDocument>
#include <QVBoxLayout>
#include <cmath>
#include <limits>

#include "formats/UKV_Common.h"
#include "platform/Conversions.h"
#include "platform/Locale.h"
#include "platform/ui/Application.h"
#include "platform/ui/Codec.h"
#include "platform/ui/KeyFilter.h"
#include "platform/ui/Services.h"
#include "talktable/UDialogParts.h"

namespace sorlith {

namespace {

// Centred, so each two-line caption stands over the field in the grid row below it.
QLabel* TwoLineLabel(QWidget* parent, const char* name, const char* caption) {
  QLabel* label = MakeLabel(parent, name, caption);
  label->setAlignment(Qt::AlignCenter);
  return label;
}

// Zero written with the locale's separator, for example "0,0" where the separator is a comma. It
// is the text an unset sound length shows.
std::string ZeroLengthText() { return std::string("0") + platform::DecimalSeparator() + "0"; }

}  // namespace

TEntryForm::TEntryForm(QWidget* parent) : QDialog(parent) {
  setObjectName(QStringLiteral("TEntryForm"));
  setWindowFlags(windowFlags() | Qt::WindowStaysOnTopHint);
  GiveFixedBorder(*this);
  CreateComponents();
  LayOut();
  ConnectHandlers();
}

void TEntryForm::CreateComponents() {
  boxText = Named(new QGroupBox(QStringLiteral(" Entry Text "), this), "boxText");
  txtString = Named(new QPlainTextEdit(boxText), "txtString");
  btnSave = MakeButton(this, "btnSave", "&Save");
  // Enter pressed in one of the line fields saves.
  btnSave->setDefault(true);
  btnCancel = MakeButton(this, "btnCancel", "&Cancel");

  boxFlags = Named(new QGroupBox(QStringLiteral(" Flags "), this), "boxFlags");
  cbText = WithToolTip(MakeCheckBox(boxFlags, "cbText", "Text present"),
                       "This appears to be checked for all entries containing a string in the TSL "
                       "dialog.tlk.");
  cbSound = WithToolTip(MakeCheckBox(boxFlags, "cbSound", "Sound present"),
                        "This appears to be checked for all entries containing a string in the TSL "
                        "dialog.tlk even if no sound is specified.");
  cbLength =
      WithToolTip(MakeCheckBox(boxFlags, "cbLength", "Sound length present"),
                  "This appears to be checked for all entries containing a string in the TSL "
                  "dialog.tlk even if no sound length is specified.");
  // A new entry starts with all three flags set, as ResetFields sets them again.
  for (QCheckBox* box : {cbText, cbSound, cbLength}) box->setChecked(true);

  boxResref = Named(new QGroupBox(QStringLiteral(" Sound Resref "), this), "boxResref");
  edResref = Named(new QLineEdit(boxResref), "edResref");
  // The same 16 as the ResRef's bytes, which ReadSoundResRef fills from this text.
  edResref->setMaxLength(16);
  edResref->setToolTip(
      QStringLiteral("Resref ( filename without suffix) of a sound associated "
                     "with this string entry. Max 16 characters."));

  boxSound = Named(new QGroupBox(QStringLiteral(" Sound settings "), this), "boxSound");
  lblVolume = TwoLineLabel(boxSound, "lblVolume", "Volume\nVariance");
  edVolume = WithToolTip(MakeEdit(boxSound, "edVolume", "0"),
                         "Volume variance appears to be set to 0 for all entries in the TSL "
                         "dialog.tlk. Probably unused.");
  lblPitch = TwoLineLabel(boxSound, "lblPitch", "Pitch\nVariance");
  edPitch = WithToolTip(MakeEdit(boxSound, "edPitch", "0"),
                        "Pitch variance appears to be set to 0 for all entries in the TSL "
                        "dialog.tlk. Probably unused.");
  lblLength = TwoLineLabel(boxSound, "lblLength", "Sound\nLength");
  edLength = WithToolTip(MakeEdit(boxSound, "edLength", "0"),
                         "Sound length appears to be set to 0.0 for all entries in the TSL "
                         "dialog.tlk. Probably unused.");

  QWidget* order[] = {txtString, btnSave,  btnCancel, cbText,  cbSound,
                      cbLength,  edResref, edVolume,  edPitch, edLength};
  // Chains each widget to the next one, so Tab runs through the memo, the two buttons, the flags,
  // the resref and then the three number fields.
  for (size_t i = 0; i + 1 < std::size(order); ++i) setTabOrder(order[i], order[i + 1]);
  // Tab moves on from the memo instead of typing a tab character.
  txtString->setTabChangesFocus(true);
}

void TEntryForm::LayOut() {
  auto* text = new QVBoxLayout(boxText);
  text->addWidget(txtString);
  // The form is fixed at its layout's size, so this minimum is what gives the memo its room.
  txtString->setMinimumSize(420, 160);

  auto* flags = new QVBoxLayout(boxFlags);
  for (QCheckBox* box : {cbText, cbSound, cbLength}) flags->addWidget(box);
  auto* resref = new QVBoxLayout(boxResref);
  resref->addWidget(edResref);
  // Wide enough to show the field's full 16 characters.
  FitCharacters(*edResref, 16);
  auto* sound = new QGridLayout(boxSound);
  sound->addWidget(lblVolume, 0, 0);
  sound->addWidget(lblPitch, 0, 1);
  sound->addWidget(lblLength, 0, 2);
  sound->addWidget(edVolume, 1, 0);
  sound->addWidget(edPitch, 1, 1);
  sound->addWidget(edLength, 1, 2);

  auto* settings = new QHBoxLayout;
  settings->addWidget(boxFlags);
  settings->addWidget(boxResref);
  settings->addWidget(boxSound);
  auto* buttons = new QHBoxLayout;
  buttons->addStretch(1);
  buttons->addWidget(btnSave);
  buttons->addWidget(btnCancel);
  auto* form = new QVBoxLayout(this);
  form->addWidget(boxText, 1);
  form->addLayout(settings);
  form->addLayout(buttons);
  // The dialog takes its layout's size hint and cannot be resized by hand; content that needs more
  // room grows it.
  form->setSizeConstraint(QLayout::SetFixedSize);
}

void TEntryForm::ConnectHandlers() {
  // Both buttons end through done(), where Save must also pass the save check.
  platform::Connect(btnSave, &QPushButton::clicked, this, [this](bool) { accept(); });
  platform::Connect(btnCancel, &QPushButton::clicked, this, [this](bool) { reject(); });
  // The number fields take no paste, as they take no Ctrl+V.
  platform::InstallKeyFilter(
      *edVolume, [this](const QKeyEvent& key) { return edVolumeKeyPress(key); }, platform::NoPaste);
  platform::InstallKeyFilter(
      *edPitch, [this](const QKeyEvent& key) { return edPitchKeyPress(key); }, platform::NoPaste);
  platform::InstallKeyFilter(
      *edLength, [this](const QKeyEvent& key) { return edLengthKeyPress(key); }, platform::NoPaste);
  // Every edit checks the wrap mode again, because a typed or pasted run without blanks may begin
  // or end the slow case.
  connect(txtString, &QPlainTextEdit::textChanged, this, [this] { FitWrapModeToText(*txtString); });
}

void TEntryForm::SetPosition(int left, int top) { PlaceFrameWhenShown(*this, {left, top}); }

std::string TEntryForm::SoundLengthText(float value) {
  // ShowEntry keeps this text, and ReadSoundLength compares against it to tell whether the field
  // is still untouched.
  return platform::FormatGeneral(value, 2, 2, platform::DecimalSeparator());
}

void TEntryForm::ResetFields() {
  // With the shown values forgotten, every Read method parses its field again, so a new entry
  // never picks up the previous entry's stored numbers.
  FShown.reset();
  txtString->clear();
  for (QCheckBox* box : {cbText, cbSound, cbLength}) box->setChecked(true);
  edVolume->setText(QStringLiteral("0"));
  edPitch->setText(QStringLiteral("0"));
  edLength->setText(platform::ToQt(ZeroLengthText()));
  edResref->clear();
}

void TEntryForm::ShowEntry(const TTLKString& entry) {
  // The wrap mode is chosen before the text goes in, so a long text without blanks is never laid
  // out with word wrapping.
  ShowPlainText(*txtString, platform::AsLines(entry.GetText()));
  // Bits 1, 2 and 4 of the flags are the three boxes, the same bits that ReadFlags builds back.
  // Other bits are not shown.
  cbText->setChecked(entry.GetFlags() & 1);
  cbSound->setChecked(entry.GetFlags() & 2);
  cbLength->setChecked(entry.GetFlags() & 4);
  TShownValues shown;
  shown.VolumeVariance = entry.GetVolumeVariance();
  shown.VolumeText = platform::UIntToStr(shown.VolumeVariance);
  shown.PitchVariance = entry.GetPitchVariance();
  shown.PitchText = platform::UIntToStr(shown.PitchVariance);
  shown.SoundLength = entry.GetSoundLength();
  // Each value is kept together with its text. For example, a length stored with more digits than
  // the two shown keeps all of them if the field is left as shown.
  shown.SoundLengthText = SoundLengthText(shown.SoundLength);
  edVolume->setText(platform::ToQt(shown.VolumeText));
  edPitch->setText(platform::ToQt(shown.PitchText));
  edLength->setText(platform::ToQt(shown.SoundLengthText));
  const auto& resRef = entry.GetSoundResRef();
  const std::string_view bytes(resRef.data(), resRef.size());
  // The ResRef is a fixed byte array. Only the bytes before the first NUL are shown, and all 16
  // when it holds no NUL.
  edResref->setText(platform::ToQt(bytes.substr(0, bytes.find('\0'))));
  // Set last, so FShown describes only what the fields hold now.
  FShown = shown;
}

std::optional<float> TEntryForm::ReadSoundLength() const {
  const std::string text = TextOf(*edLength);
  // Untouched: the stored value, not the two-digit text it was shown as.
  if (FShown && text == FShown->SoundLengthText) return FShown->SoundLength;
  // Parsed as a double, so the range check below can refuse values a float cannot hold. Written as
  // !(x <= max), that check refuses NaN too.
  const std::optional<double> value = platform::TryStrToFloat(text, platform::DecimalSeparator());
  // Beyond the range of a 32-bit float it is no sound length either.
  if (!value || !(std::fabs(*value) <= std::numeric_limits<float>::max())) return std::nullopt;
  return static_cast<float>(*value);
}

std::optional<uint32_t> TEntryForm::ReadVolumeVariance() const {
  const std::string text = TextOf(*edVolume);
  // For example, "7" shown and still "7" returns the stored 7, while "07" is parsed anew and also
  // gives 7.
  if (FShown && text == FShown->VolumeText) return FShown->VolumeVariance;
  // An edited field is parsed; per the header, it reads as none when it does not hold a 32-bit
  // unsigned number.
  return platform::TryStrToUInt32(text);
}

std::optional<uint32_t> TEntryForm::ReadPitchVariance() const {
  const std::string text = TextOf(*edPitch);
  if (FShown && text == FShown->PitchText) return FShown->PitchVariance;
  return platform::TryStrToUInt32(text);
}

uint32_t TEntryForm::ReadFlags() const {
  // The inverse of ShowEntry's bit tests. Bits other than 1, 2 and 4 come back cleared.
  return (cbText->isChecked() ? 1u : 0u) | (cbSound->isChecked() ? 2u : 0u) |
         (cbLength->isChecked() ? 4u : 0u);
}

TTLKString::ResRef TEntryForm::ReadSoundResRef() const {
  const std::string text = TextOf(*edResref);
  // Zero-filled first, so text shorter than the ResRef is padded with NULs. Bytes past its size
  // are dropped.
  TTLKString::ResRef resRef{};
  for (size_t i = 0; i < resRef.size() && i < text.size(); ++i) resRef[i] = text[i];
  return resRef;
}

std::string TEntryForm::ReadText() const {
  // toRawText keeps non-breaking spaces; its paragraph separators are the line breaks.
  QString text = txtString->document()->toRawText();
  // Both separators become "\n" and any "\r" left in the text is removed, so every line break is
  // stored as a lone "\n".
  text.replace(QChar::ParagraphSeparator, QLatin1Char('\n'));
  text.replace(QChar::LineSeparator, QLatin1Char('\n'));
  return ReplaceAll(platform::FromQt(text), "\r", "");
}

void TEntryForm::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  if (event->spontaneous()) return;  // the window system's show, not the program's
  platform::RunGuarded([this] { FormShow(); });
}

void TEntryForm::FormShow() {
  // For example, entry 12 shows the title " Entry Text (12) ", read at each show from the number
  // the opener set.
  boxText->setTitle(QStringLiteral(" Entry Text (%1) ").arg(FEntryNumber));
  txtString->setFocus();
}

void TEntryForm::done(int result) {
  // Runs for every result first, so fields the user emptied already read as zero when the save
  // check reads them.
  platform::RunGuarded([this] { FormClose(); });
  if (result == QDialog::Accepted && FSaveCheck) {
    bool accepted = false;
    platform::RunGuarded([&] { accepted = FSaveCheck(); });
    // Returning without QDialog::done keeps the dialog open with everything typed.
    if (!accepted) return;
  }
  QDialog::done(result);
}

void TEntryForm::FormClose() {
  // Emptied fields get the same zero texts that ResetFields puts in them.
  if (edVolume->text().isEmpty()) edVolume->setText(QStringLiteral("0"));
  if (edPitch->text().isEmpty()) edPitch->setText(QStringLiteral("0"));
  if (edLength->text().isEmpty()) edLength->setText(platform::ToQt(ZeroLengthText()));
}

bool TEntryForm::edVolumeKeyPress(const QKeyEvent& key) { return VarianceKeyPress(key); }
bool TEntryForm::edPitchKeyPress(const QKeyEvent& key) { return VarianceKeyPress(key); }

bool TEntryForm::VarianceKeyPress(const QKeyEvent& key) {
  const platform::TypedKey kind = platform::ClassifyKey(key);
  // Digits, Backspace and keys that type no character are let through. Any other typed character
  // beeps and is refused.
  if (kind == platform::TypedKey::Digit || kind == platform::TypedKey::Backspace ||
      kind == platform::TypedKey::NoCharacter)
    return true;
  platform::Beep();
  return false;
}

bool TEntryForm::edLengthKeyPress(const QKeyEvent& key) {
  const platform::TypedKey kind = platform::ClassifyKey(key);
  if (kind == platform::TypedKey::Digit || kind == platform::TypedKey::Backspace ||
      kind == platform::TypedKey::NoCharacter)
    return true;
  const char separator = platform::DecimalSeparator();
  // The separator is let in only while the text holds none. For example, with "1.5" already typed,
  // a second "." beeps.
  if (kind == platform::TypedKey::Character &&
      platform::TypedCharacter(key) == static_cast<unsigned char>(separator) &&
      !edLength->text().contains(QLatin1Char(separator)))
    return true;
  platform::Beep();
  return false;
}

}  // namespace sorlith
