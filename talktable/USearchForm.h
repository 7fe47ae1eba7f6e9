// The search dialog of Sorlith. Created once and reused: its criteria stay as the user
// left them from one search to the next; every show resets only the interval to the
// whole table.
#pragma once

#include <QDialog>
#include <cstdint>
#include <functional>

#include "talktable/USearchCriteria.h"

class QCheckBox;
class QGroupBox;
class QKeyEvent;
class QLabel;
class QLineEdit;
class QPushButton;

namespace sorlith {

class TSearchForm : public QDialog {
  Q_OBJECT

 public:
  explicit TSearchForm(QWidget* parent = nullptr);

  // The open table's entry count, set before every show.
  int32_t EntryCount() const { return FEntryCount; }
  void SetEntryCount(int32_t value) { FEntryCount = value; }
  // Where the dialog's frame stands when it shows: its top left on the screen.
  void SetPosition(int left, int top);

  // The opener's check of the input when Search is pressed. False keeps the dialog open
  // with its criteria: the check has said why and put the focus on the box at fault.
  void SetSearchCheck(std::function<bool()> check) { FSearchCheck = std::move(check); }

  // The texts as typed and the seven check boxes.
  TSearchCriteria Criteria() const;

  void FormShow();
  void cdSearchAllClick();
  void cbWordSearchClick();
  void cbSoundSearchClick();
  void btnResetClick();
  void btnSearchClick();
  void btnCancelClick();
  bool edStartKeyPress(const QKeyEvent& key);
  bool edStopKeyPress(const QKeyEvent& key);

  QGroupBox* bxSearch = nullptr;
  QLabel* lblString = nullptr;
  QLineEdit* edString = nullptr;
  QLabel* lblResref = nullptr;
  QLineEdit* edResref = nullptr;
  QLabel* lblInterval1 = nullptr;
  QLineEdit* edStart = nullptr;
  QLabel* lblInterval2 = nullptr;
  QLineEdit* edStop = nullptr;
  QCheckBox* cdSearchAll = nullptr;
  QCheckBox* cbSoundSearch = nullptr;
  QPushButton* btnSearch = nullptr;
  QGroupBox* bxFlags = nullptr;
  QCheckBox* cbMatchCase = nullptr;
  QCheckBox* cbNegate = nullptr;
  QCheckBox* cbExactMatch = nullptr;
  QCheckBox* cbFlagNew = nullptr;
  QCheckBox* cbFilterBlank = nullptr;
  QCheckBox* cbWordSearch = nullptr;
  QPushButton* btnCancel = nullptr;
  QPushButton* btnReset = nullptr;

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  void CreateComponents();
  void LayOut();
  void ConnectHandlers();
  void SetWholeTableInterval();
  bool IntervalKeyPress(const QKeyEvent& key);

  int32_t FEntryCount = 0;
  std::function<bool()> FSearchCheck;
};

}  // namespace sorlith
