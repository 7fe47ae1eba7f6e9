/*
 * Implements the scripted fakes. Each queue-based fake first records the request in its seen list.
 * It then pops the front expectation, checks it and returns the scripted answer. With its queue
 * empty it adds a non-fatal test failure and returns a declining answer, so the code under test
 * keeps running. ScopedFakeServices saves the installed services and folder picker, installs its
 * own members, and restores the saved ones after checking its queues, so it must outlive every use
 * of the services.
 */
#include "tests/support/FakeServices.h"

#include <gtest/gtest.h>

#include "platform/ui/Codec.h"

namespace testing_support {

namespace {
// Turns a kind into text so that an EXPECT_EQ failure prints a readable kind rather than an enum
// value; "?" is returned only for a value matching none of the four cases.
const char* KindName(platform::MessageKind kind) {
  switch (kind) {
    case platform::MessageKind::Warning:
      return "warning";
    case platform::MessageKind::Information:
      return "information";
    case platform::MessageKind::Confirmation:
      return "confirmation";
    case platform::MessageKind::Error:
      return "error";
  }
  return "?";
}
}  // namespace

void ScriptedMessages::Expect(platform::MessageKind kind, std::string text,
                              platform::MessageAnswer answer, std::function<void()> whileShown) {
  FExpected.push_back({kind, std::move(text), answer, std::move(whileShown)});
}

platform::MessageAnswer ScriptedMessages::Show(QWidget*, const platform::MessageRequest& request) {
  // Recorded before any check, so Seen also lists boxes that were not expected.
  FSeen.push_back({request.kind, request.caption, request.text, request.topLeft});
  if (FExpected.empty()) {
    ADD_FAILURE() << "Unexpected " << KindName(request.kind) << " box \"" << request.caption
                  << "\": " << request.text;
    // An unexpected confirmation is answered No and any other box Ok.
    return request.kind == platform::MessageKind::Confirmation ? platform::MessageAnswer::No
                                                               : platform::MessageAnswer::Ok;
  }
  // Copied out before pop_front, which destroys the front element.
  Expected expected = FExpected.front();
  FExpected.pop_front();
  EXPECT_EQ(KindName(expected.kind), std::string(KindName(request.kind))) << request.text;
  EXPECT_EQ(expected.text, request.text);
  // Runs before the answer is returned, while the box counts as shown.
  if (expected.whileShown) expected.whileShown();
  return expected.answer;
}

void ScriptedFileDialogs::Expect(std::vector<std::string> paths) {
  FExpected.push_back(std::move(paths));
}

std::vector<std::string> ScriptedFileDialogs::Run(QWidget*,
                                                  const platform::FileDialogRequest& request) {
  FSeen.push_back(request);
  if (FExpected.empty()) {
    ADD_FAILURE() << "Unexpected file dialog \"" << request.title << "\" with name "
                  << request.fileName;
    // An empty list is what a cancelled dialog returns.
    return {};
  }
  auto paths = FExpected.front();
  FExpected.pop_front();
  return paths;
}

void ScriptedModals::Expect(std::string dialogName, Script script) {
  FExpected.emplace_back(std::move(dialogName), std::move(script));
}

int ScriptedModals::Run(QDialog& dialog) {
  // The dialog's object name is what Expect matches against.
  const std::string name = dialog.objectName().toStdString();
  FSeen.push_back(name);
  if (FExpected.empty()) {
    ADD_FAILURE() << "Unexpected modal dialog " << name;
    return QDialog::Rejected;
  }
  auto [expectedName, script] = FExpected.front();
  FExpected.pop_front();
  EXPECT_EQ(expectedName, name);
  // Preset so that a script which never sets a result leaves Rejected.
  dialog.setResult(QDialog::Rejected);
  // Shown for real so the dialog's show handling runs before the script works its widgets.
  dialog.show();
  if (script) script(dialog);
  // Closes a dialog the script left open, so the next Run starts from a hidden dialog.
  if (dialog.isVisible()) dialog.done(QDialog::Rejected);
  return dialog.result();
}

std::optional<QString> FakeClipboard::PasteText(platform::PasteSource source) const {
  if (source == platform::PasteSource::Clipboard) return platform::ToQt(FText);
  // Any source other than the clipboard reads the selection, which is empty when SetSelectionText
  // was never called or was given none.
  return FSelection;
}

// The flags are ignored; only the title is recorded.
std::string ScriptedFolderPicker::PickFolder(const std::string& title, uint32_t) {
  FTitles.push_back(title);
  if (FExpected.empty()) {
    ADD_FAILURE() << "Unexpected folder picker \"" << title << "\"";
    return {};
  }
  std::string folder = FExpected.front();
  FExpected.pop_front();
  return folder;
}

ScopedFakeServices::ScopedFakeServices()
    : FPrevious(platform::CurrentServices()), FPreviousPicker(platform::CurrentFolderPicker()) {
  platform::InstallServices({&messages, &fileDialogs, &modals, &cursor, &beep, &clipboard});
  platform::SetFolderPicker(&folderPicker);
}

ScopedFakeServices::~ScopedFakeServices() {
  // Checked while the fakes are still installed, before the previous services return.
  ExpectAllUsed();
  platform::InstallServices(FPrevious);
  platform::SetFolderPicker(FPreviousPicker);
}

void ScopedFakeServices::ExpectAllUsed() const {
  EXPECT_EQ(0u, messages.Pending()) << "expected message boxes were not shown";
  EXPECT_EQ(0u, fileDialogs.Pending()) << "expected file dialogs were not shown";
  EXPECT_EQ(0u, modals.Pending()) << "expected modal dialogs were not run";
  EXPECT_EQ(0u, folderPicker.Pending()) << "expected folder pickers were not shown";
}

}  // namespace testing_support
