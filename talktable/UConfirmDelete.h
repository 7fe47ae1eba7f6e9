// The confirmation shown before a talk-table entry is deleted. Cancel is the default
// and Esc button and has the focus, so a stray Enter keeps the entry.
#pragma once

#include <QDialog>

class QLabel;
class QPushButton;

namespace sorlith {

class TConfirmDelete : public QDialog {
  Q_OBJECT

 public:
  explicit TConfirmDelete(QWidget* parent = nullptr);

  int EntryNumber() const { return FEntryNumber; }
  void SetEntryNumber(int value) { FEntryNumber = value; }
  // Where the dialog's frame stands when it shows: its top left on the screen.
  void SetPosition(int left, int top);

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  void FormShow();

  int FEntryNumber = 0;
  QLabel* lblHeader = nullptr;
  QPushButton* btnOk = nullptr;
  QPushButton* btnCancel = nullptr;
};

}  // namespace sorlith
