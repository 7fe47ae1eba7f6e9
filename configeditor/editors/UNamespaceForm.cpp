/*
 * Edits the setup list of a namespaces.ini: the list holds one item per setup label, and the pane
 * beside it holds the fields of the selected setup. Showing the editor opens the file through a
 * fresh accessor and hiding it frees that accessor, so every handler first checks that the
 * accessor is there. A selection change loads the chosen setup into the pane. Add and Delete
 * change the file at once, while field edits reach it only through Save, which also clears the
 * selection. Where the code clears or removes items, the list's signals are blocked so those
 * changes load nothing; Add selects its new item unblocked so that the usual loading runs.
 */
#include "configeditor/editors/UNamespaceForm.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSignalBlocker>
#include <QToolButton>
#include <QVBoxLayout>

#include "configeditor/parts/UIcons.h"
#include "configeditor/parts/UPaneParts.h"
#include "configeditor/prompts/UModLabelForm.h"
#include "configeditor/rules/UKeyNumbering.h"
#include "configeditor/rules/USetupList.h"
#include "platform/Files.h"
#include "platform/ui/Application.h"
#include "platform/ui/Codec.h"
#include "platform/ui/FormParts.h"

namespace quennet {

namespace {

// The plain caption. listNSSelectItem appends the selected label in brackets, and ShowNoSetup
// restores this text.
constexpr char kCaption[] = "Setup List/Namespace Editor";

// The description box: Enter does not insert a line (the installer shows a short
// text), Ctrl+Enter does; pasted text keeps its line breaks.
class DescriptionKeys : public QObject {
 public:
  using QObject::QObject;

  bool eventFilter(QObject* watched, QEvent* event) override {
    // Only key presses are filtered, so paste and every other event reach the box untouched; that
    // is why pasted line breaks survive.
    if (event->type() != QEvent::KeyPress) return QObject::eventFilter(watched, event);
    const auto& key = static_cast<const QKeyEvent&>(*event);
    // Keys other than Return and Enter go on to the box unchanged.
    if (key.key() != Qt::Key_Return && key.key() != Qt::Key_Enter) return false;
    if (key.modifiers() & Qt::ControlModifier) {
      // A bare line feed goes in here; EditedFields later turns each one into CR LF for the file.
      static_cast<QPlainTextEdit*>(watched)->insertPlainText(QStringLiteral("\n"));
    }
    // Both Enter keys are consumed with or without Ctrl, so the box never handles them itself, and
    // plain Enter does nothing.
    return true;
  }
};

// A click on an empty part of the list takes the selection away.
class EmptyClickDeselects : public QObject {
 public:
  // Because the filter is parented to the list, it is destroyed along with it.
  explicit EmptyClickDeselects(QListWidget* list) : QObject(list), FList(list) {}

  // The filter is installed on the viewport, so the press position is in viewport coordinates,
  // which are the ones indexAt expects. A press on no item clears the selection, which fires
  // itemSelectionChanged and lets listNSSelectItem show no setup. The event is still passed on to
  // the list.
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() == QEvent::MouseButtonPress &&
        !FList->indexAt(static_cast<QMouseEvent*>(event)->position().toPoint()).isValid()) {
      FList->clearSelection();
    }
    return QObject::eventFilter(watched, event);
  }

 private:
  QListWidget* FList = nullptr;
};

QLabel* NewFieldLabel(QWidget* parent, const char* name, const char* text, const char* hint) {
  return platform::Hinted(platform::MakeLabel(parent, name, text), hint);
}

}  // namespace

TNamespaceForm::TNamespaceForm(TNewLabelForm& labelPrompt, QWidget* parent)
    : QDialog(parent), FLabelPrompt(labelPrompt) {
  setObjectName(QStringLiteral("TNamespaceForm"));
  setWindowTitle(QString::fromLatin1(kCaption));
  lblbList = new QLabel(QStringLiteral("Setup groups:"), this);
  lblbList->setObjectName(QStringLiteral("lblbList"));
  listNS = new QListWidget(this);
  listNS->setObjectName(QStringLiteral("listNS"));
  listNS->setViewMode(QListView::ListMode);
  listNS->setSelectionMode(QAbstractItemView::SingleSelection);
  listNS->setEditTriggers(QAbstractItemView::NoEditTriggers);
  platform::SetHint(listNS, "Select a setup to edit in this list.");
  listNS->viewport()->installEventFilter(new EmptyClickDeselects(listNS));
  btnAdd = NewImageButton(this, "btnAdd", TButtonImage::Add, "Add a new Setup.");
  btnDelete = NewImageButton(this, "btnDelete", TButtonImage::Delete, "Delete the selected Setup");
  // The pane is built before the layout below, which places paneEdit.
  CreateEditPane();

  auto* buttons = new QHBoxLayout;
  buttons->addWidget(lblbList);
  buttons->addStretch(1);
  buttons->addWidget(btnAdd);
  buttons->addWidget(btnDelete);
  auto* list = new QVBoxLayout;
  list->addLayout(buttons);
  list->addWidget(listNS, 1);
  auto* layout = new QHBoxLayout(this);
  layout->addLayout(list, 2);
  layout->addWidget(paneEdit, 3);
  // The dialog starts at the layout's preferred size, grown to at least 594 by 299 wherever it is
  // smaller.
  resize(sizeHint().expandedTo(QSize(594, 299)));
  platform::GiveFixedBorder(*this);
  ConnectHandlers();
}

TNamespaceForm::~TNamespaceForm() = default;

void TNamespaceForm::CreateEditPane() {
  paneEdit = new QWidget(this);
  paneEdit->setObjectName(QStringLiteral("paneEdit"));
  const char* iniHint = "Name of the INI file containing patcher instructions for this Setup.";
  const char* infoHint =
      "Name of the RTF file containing main window instruction text for this setup.";
  const char* dataHint =
      "Name of a folder within the \"orvandeldata\" folder where the data files for this Setup "
      "are located. Leave blank to use orvandeldata.";
  const char* nameHint =
      "Name of this setup, displayed in the selection menu when Orvandel starts.";
  const char* descriptionHint =
      "Short descriptive text of this Setup, shown when the user selects this Setup in the "
      "dropdown menu in Orvandel.";
  lblIniName = NewFieldLabel(paneEdit, "lblIniName", "Config file name:", iniHint);
  edIniName = platform::Hinted(platform::Named(new QLineEdit(paneEdit), "edIniName"), iniHint);
  btnSelINI = NewImageButton(paneEdit, "btnSelINI", TButtonImage::Open, iniHint);
  lblInfoName = NewFieldLabel(paneEdit, "lblInfoName", "Info file name:", infoHint);
  edInfoName = platform::Hinted(platform::Named(new QLineEdit(paneEdit), "edInfoName"), infoHint);
  btnSelInfo = NewImageButton(paneEdit, "btnSelInfo", TButtonImage::Open, infoHint);
  lblDataPath = NewFieldLabel(paneEdit, "lblDataPath", "Data sub-folder:", dataHint);
  edDataPath = platform::Hinted(platform::Named(new QLineEdit(paneEdit), "edDataPath"), dataHint);
  lblName = NewFieldLabel(paneEdit, "lblName", "Setup name:", nameHint);
  edName = platform::Hinted(platform::Named(new QLineEdit(paneEdit), "edName"), nameHint);
  lblDescription = NewFieldLabel(paneEdit, "lblDescription", "Setup Description:", descriptionHint);
  edDescription = new QPlainTextEdit(paneEdit);
  edDescription->setObjectName(QStringLiteral("edDescription"));
  platform::SetHint(edDescription, descriptionHint);
  edDescription->setTabChangesFocus(true);
  edDescription->installEventFilter(new DescriptionKeys(edDescription));
  btnSave = new QPushButton(QStringLiteral("<< &Save changes"), paneEdit);
  btnSave->setObjectName(QStringLiteral("btnSave"));
  // The button never turns into the dialog's default button when it takes focus; saving takes a
  // click or its Alt+S mnemonic.
  btnSave->setAutoDefault(false);
  platform::SetHint(btnSave, "Save the data entered or modified for this Setup.");

  auto* grid = new QGridLayout(paneEdit);
  grid->addWidget(lblIniName, 0, 0);
  grid->addWidget(edIniName, 0, 1);
  grid->addWidget(btnSelINI, 0, 2);
  grid->addWidget(lblInfoName, 1, 0);
  grid->addWidget(edInfoName, 1, 1);
  grid->addWidget(btnSelInfo, 1, 2);
  grid->addWidget(lblDataPath, 2, 0);
  grid->addWidget(edDataPath, 2, 1, 1, 2);
  grid->addWidget(lblName, 3, 0);
  grid->addWidget(edName, 3, 1, 1, 2);
  grid->addWidget(lblDescription, 4, 0, Qt::AlignTop);
  grid->addWidget(edDescription, 4, 1, 1, 2);
  grid->addWidget(btnSave, 5, 1, 1, 2, Qt::AlignRight);
  // Only the description row grows when the pane gets taller.
  grid->setRowStretch(4, 1);
  // Tab runs through the text inputs in the order they are shown, from the config file name down
  // to the description.
  setTabOrder(edIniName, edInfoName);
  setTabOrder(edInfoName, edDataPath);
  setTabOrder(edDataPath, edName);
  setTabOrder(edName, edDescription);
}

void TNamespaceForm::ConnectHandlers() {
  // Every selection change goes through listNSSelectItem, whether it comes from a click, from
  // Add's setCurrentItem or from EmptyClickDeselects.
  platform::Connect(listNS, &QListWidget::itemSelectionChanged, this,
                    [this] { listNSSelectItem(); });
  platform::Connect(btnAdd, &QToolButton::clicked, this, [this] { btnAddClick(); });
  platform::Connect(btnDelete, &QToolButton::clicked, this, [this] { btnDeleteClick(); });
  platform::Connect(btnSave, &QPushButton::clicked, this, [this] { btnSaveClick(); });
  platform::Connect(btnSelINI, &QToolButton::clicked, this, [this] { btnSelINIClick(); });
  platform::Connect(btnSelInfo, &QToolButton::clicked, this, [this] { btnSelInfoClick(); });
}

void TNamespaceForm::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  platform::RunGuarded([this] { FormShow(); });
}

void TNamespaceForm::hideEvent(QHideEvent* event) {
  QDialog::hideEvent(event);
  // Freeing the accessor on hide makes every handler's null check stop work until the next show.
  FormHide();
}

void TNamespaceForm::FormShow() {
  // Without a file name nothing is opened, and FSetupIni stays as it was: null after any hide, so
  // the handlers do nothing. The list keeps its old items.
  if (FSetupFileName.empty()) return;
  // A new accessor is made on each show; the assignment frees the previous one, if any.
  FSetupIni = std::make_unique<TKV_Inifile>(FSetupFileName, TMissingIniFile::Refuse);
  ClearEditFields();
  // The list is refilled before ShowNoSetup, so the editor opens with every setup listed and none
  // selected.
  FillSetupList();
  ShowNoSetup();
}

void TNamespaceForm::FormHide() { FSetupIni.reset(); }

void TNamespaceForm::FillSetupList() {
  TIniReadScope reading(*FSetupIni);
  // Signals are blocked so that clearing and refilling do not reach listNSSelectItem.
  const QSignalBlocker quiet(listNS);
  listNS->clear();
  for (const std::string& label : ReadSetupLabels(*FSetupIni)) AddListItem(label);
}

QListWidgetItem* TNamespaceForm::AddListItem(const std::string& label) {
  auto* item = new QListWidgetItem(FileNodeIcon(), platform::ToQt(label), listNS);
  return item;
}

// The browse buttons go with the fields: without a setup they have nothing to fill.
void TNamespaceForm::SetEditEnabled(bool enabled) {
  for (QWidget* widget : std::initializer_list<QWidget*>{
           lblIniName, edIniName, lblInfoName, edInfoName, lblDataPath, edDataPath, lblName, edName,
           lblDescription, edDescription, btnSave, btnSelINI, btnSelInfo}) {
    widget->setEnabled(enabled);
  }
}

void TNamespaceForm::ClearEditFields() {
  for (QLineEdit* field : {edIniName, edInfoName, edDataPath, edName}) field->clear();
  edDescription->clear();
}

void TNamespaceForm::ShowNoSetup() {
  ClearEditFields();
  SetEditEnabled(false);
  setWindowTitle(QString::fromLatin1(kCaption));
}

std::string TNamespaceForm::SelectedLabel() const {
  const QList<QListWidgetItem*> selected = listNS->selectedItems();
  // With single selection the front item is the only one. An empty string stands for no selection,
  // and each caller tests for it.
  return selected.isEmpty() ? std::string() : platform::FromQt(selected.front()->text());
}

// Collects each input into one TSetupFields and passes the field's label text along with it. It
// stops at the first text that StorableValue refuses.
std::optional<TSetupFields> TNamespaceForm::EditedFields() {
  TSetupFields fields;
  // The file keeps CR LF: the description is judged with the line breaks it stores.
  QString description = edDescription->toPlainText();
  // For example, "one", a line feed and "two" are checked and stored as "one", CR LF and "two".
  description.replace(QLatin1Char('\n'), QStringLiteral("\r\n"));
  const std::tuple<const QString, const QLabel*, std::string*> typed[] = {
      {edIniName->text(), lblIniName, &fields.iniName},
      {edInfoName->text(), lblInfoName, &fields.infoName},
      {edDataPath->text(), lblDataPath, &fields.dataPath},
      {edName->text(), lblName, &fields.name},
      {description, lblDescription, &fields.description}};
  for (const auto& [text, label, field] : typed) {
    std::optional<std::string> stored = StorableValue(this, text, platform::FromQt(label->text()));
    // Fields already converted are dropped with the local, and nothing reaches the file.
    if (!stored) return std::nullopt;
    *field = std::move(*stored);
  }
  return fields;
}

void TNamespaceForm::listNSSelectItem() {
  // Selection changes are ignored while the editor is hidden or has no open file.
  if (!isVisible() || FSetupIni == nullptr) return;
  const std::string label = SelectedLabel();
  // An empty label means the selection was cleared, for example by a click on an empty part of the
  // list.
  if (label.empty()) {
    ShowNoSetup();
    return;
  }
  ClearEditFields();
  SetEditEnabled(true);
  // For example, a setup labelled Main gives "Setup List/Namespace Editor [Main]".
  setWindowTitle(platform::ToQt(std::string(kCaption) + " [" + label + "]"));
  const TSetupFields fields = ReadSetup(*FSetupIni, label);
  edIniName->setText(platform::ToQt(fields.iniName));
  edInfoName->setText(platform::ToQt(fields.infoName));
  edName->setText(platform::ToQt(fields.name));
  edDataPath->setText(platform::ToQt(fields.dataPath));
  // The file keeps line breaks as CR LF.
  edDescription->setPlainText(platform::AsLines(fields.description));
}

void TNamespaceForm::btnAddClick() {
  if (FSetupIni == nullptr) return;
  // The loop repeats until a label passes SetupLabelProblem; cancelling the prompt or giving an
  // empty label adds nothing.
  std::string label;
  for (;;) {
    // The prompt shows what its last use left in it.
    if (platform::RunModal(FLabelPrompt, *this) != QDialog::Accepted) return;
    label = FLabelPrompt.GetLabel();
    if (label.empty()) return;
    const std::optional<std::string> problem = SetupLabelProblem(*FSetupIni, label);
    if (!problem) break;
    // After the warning the prompt opens again so the label can be changed.
    platform::ShowWarning(this, *problem);
  }
  if (!AddSetup(*FSetupIni, label)) {
    platform::ShowWarning(this, kSetupLabelTakenWarning);  // taken by another program since
    return;
  }
  // Selecting the new item is not signal-blocked, so listNSSelectItem first loads the new setup
  // into the pane. The default names set after it stay in the inputs and reach the file only
  // through Save.
  listNS->setCurrentItem(AddListItem(label));
  edIniName->setText(QStringLiteral("changes.ini"));
  edInfoName->setText(QStringLiteral("info.rtf"));
  edIniName->setFocus();
  edIniName->selectAll();
}

void TNamespaceForm::btnDeleteClick() {
  const QList<QListWidgetItem*> selected = listNS->selectedItems();
  if (FSetupIni == nullptr || selected.isEmpty()) return;
  const std::string label = platform::FromQt(selected.front()->text());
  if (platform::AskYesNo(this, "Are you sure you wish to delete the Setup \"" + label + "\"?") !=
      platform::MessageAnswer::Yes) {
    return;
  }
  // The pane is emptied and disabled before the setup is removed, so it never shows a deleted
  // setup.
  ShowNoSetup();
  DeleteSetup(*FSetupIni, label);
  // The item is removed with the list's signals blocked, so its removal reaches no handler. The
  // current item and the selection are then reset so that nothing stays marked.
  const QSignalBlocker quiet(listNS);
  delete selected.front();
  listNS->setCurrentItem(nullptr);
  listNS->clearSelection();
}

void TNamespaceForm::btnSaveClick() {
  const std::string label = SelectedLabel();
  if (FSetupIni == nullptr || label.empty()) return;
  const std::optional<TSetupFields> fields = EditedFields();
  // EditedFields has already warned about a refused character.
  if (!fields) return;
  if (std::optional<std::string> problem = SetupFieldsProblem(*fields)) {
    platform::ShowWarning(this, *problem);
    return;
  }
  SaveSetup(*FSetupIni, label, *fields);
  // After saving, focus goes to the list and the selection is cleared without a signal;
  // ShowNoSetup then empties the pane itself.
  listNS->setFocus();
  {
    const QSignalBlocker quiet(listNS);
    listNS->setCurrentItem(nullptr);
    listNS->clearSelection();
  }
  ShowNoSetup();
}

void TNamespaceForm::BrowseInto(QLineEdit& field, const char* title, const char* filter,
                                const char* extension, const char* defaultName) {
  // Resetting the request keeps the settings of the other browse button from carrying over.
  dlgOpen = {};
  dlgOpen.mode = platform::FileDialogRequest::Mode::Open;
  dlgOpen.title = title;
  dlgOpen.filter = filter;
  dlgOpen.defaultExtension = extension;
  dlgOpen.fileName = field.text().isEmpty() ? std::string(defaultName) : platform::TextOf(field);
  dlgOpen.initialDirectory = platform::ExtractFilePath(FSetupFileName);
  const std::vector<std::string> chosen = platform::RunFileDialog(this, dlgOpen);
  if (chosen.empty()) return;
  // Only the bare name of the first chosen file goes into the field.
  field.setText(platform::PathToQt(BareFileName(chosen.front())));
  field.setFocus();
  field.selectAll();
}

void TNamespaceForm::btnSelINIClick() {
  // Defaults to changes.ini, the same name Add puts into new setups; the info button below does
  // the same with info.rtf.
  BrowseInto(*edIniName, "Select an INI installer config file to use for this setup:",
             "INI files (*.ini)|*.ini", "ini", "changes.ini");
}

void TNamespaceForm::btnSelInfoClick() {
  BrowseInto(*edInfoName, "Select an RTF file to use as main window information text:",
             "Rich Text Format files (*.rtf)|*.rtf", "rtf", "info.rtf");
}

}  // namespace quennet
