// The keyboard and mouse contract that every list pane of the main window shares, as
// one table of panes and one of keys: with exactly Ctrl and Shift held, Up in an entry
// box stores, Down in the list takes the row it was pressed on into the boxes, a
// double click takes its row; other modifiers and a hidden pane do nothing. And the
// rule of every list of the program, its dialogs' too: Tab leaves it.
#include <QApplication>
#include <QComboBox>
#include <QHeaderView>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QTableView>
#include <QTableWidget>
#include <QTest>
#include <QToolButton>
#include <functional>
#include <memory>

#include "configeditor/editors/UFormNewGFF.h"
#include "configeditor/parts/UDropDownCombo.h"
#include "talktable/UTLKFile.h"
#include "tests/configeditor/ModifierTexts.h"
#include "tests/configeditor/QuennetFixture.h"
#include "tests/support/Widgets.h"

namespace testing_support {
namespace {

using quennet::TMainForm;

// The contract needs exactly these two modifiers, no more and no fewer.
const Qt::KeyboardModifiers kCtrlShift = Qt::ControlModifier | Qt::ShiftModifier;

// These overloads let each pane's `taken` lambda read a line edit or a combo box in the same way.
std::string TextOf(const QLineEdit* box) { return box->text().toStdString(); }
std::string TextOf(const QComboBox* box) { return box->currentText().toStdString(); }

// One pane of the table: the file that gives it entries, how to reach its tree node, list and
// entry box, and the texts its first two entry rows show when taken.
struct ListPane {
  const char* name;
  std::string file;
  std::function<QTreeWidgetItem*(TMainForm&)> node;
  std::function<platform::StringGrid*(TMainForm&)> list;
  // The first row of the list that holds an entry.
  int firstRow;
  std::function<QWidget*(TMainForm&)> entryBox;
  // Fills the boxes with an entry that is not listed yet.
  std::function<void(TMainForm&)> typeEntry;
  // The box that shows which row was taken, emptied before each key.
  std::function<std::string(TMainForm&)> taken;
  std::function<void(TMainForm&)> emptyTaken;
  std::string firstRowText;
  std::string secondRowText;
};

// The press goes to either the pane's list or its entry box.
enum class Target { List, EntryBox };
enum class Outcome { TakesFirstRow, TakesSecondRow, Stores, Nothing };

// A `key` of 0 stands for a double click on the second entry row instead of a key press. With
// `paneShown` false, the settings node is selected just before the press.
struct Key {
  const char* name;
  Target target;
  int key;
  Qt::KeyboardModifiers modifiers;
  bool paneShown;
  Outcome outcome;
};

// Only exactly Ctrl+Shift acts: adding Alt or dropping Shift does nothing. With another pane
// selected, neither key acts.
const Key kKeys[] = {
    {"Ctrl+Shift+Down in the list", Target::List, Qt::Key_Down, kCtrlShift, true,
     Outcome::TakesFirstRow},
    {"a double click on the second row", Target::List, 0, {}, true, Outcome::TakesSecondRow},
    {"Ctrl+Alt+Shift+Down in the list", Target::List, Qt::Key_Down, kCtrlShift | Qt::AltModifier,
     true, Outcome::Nothing},
    {"Ctrl+Down in the list", Target::List, Qt::Key_Down, Qt::ControlModifier, true,
     Outcome::Nothing},
    {"Ctrl+Shift+Up in the entry box", Target::EntryBox, Qt::Key_Up, kCtrlShift, true,
     Outcome::Stores},
    {"Ctrl+Alt+Shift+Up in the entry box", Target::EntryBox, Qt::Key_Up,
     kCtrlShift | Qt::AltModifier, true, Outcome::Nothing},
    {"Ctrl+Shift+Down while another pane shows", Target::List, Qt::Key_Down, kCtrlShift, false,
     Outcome::Nothing},
    {"Ctrl+Shift+Up while another pane shows", Target::EntryBox, Qt::Key_Up, kCtrlShift, false,
     Outcome::Nothing},
};

// The table is built once, on first use. The soundset pane's first entry row is 1, while the other
// panes start at 0. The GFF and soundset panes use the first child of their tree node.
const std::vector<ListPane>& Panes() {
  static const std::vector<ListPane> panes = {
      {"install list",
       kHead + Lines({"[InstallList]", "install_folder0=override", "[install_folder0]",
                      "File0=a.2da", "File1=b.2da"}),
       [](TMainForm& f) { return f.nodeInstall; }, [](TMainForm& f) { return f.gridInstall; }, 0,
       [](TMainForm& f) { return f.edFileName; },
       [](TMainForm& f) {
         // This entry is not in the file yet, so storing it is sure to change changes.ini.
         f.edFolderName->setText("override");
         f.edFileName->setText("c.2da");
       },
       [](TMainForm& f) { return TextOf(f.edFileName); },
       [](TMainForm& f) { f.edFileName->clear(); }, "a.2da", "b.2da"},
      {"compile list", kHead + Lines({"[CompileList]", "File0=a.nss", "File1=b.nss"}),
       [](TMainForm& f) { return f.nodeScript; }, [](TMainForm& f) { return f.gridScript; }, 0,
       [](TMainForm& f) { return f.edScriptDest; },
       [](TMainForm& f) { f.edScriptName->setText("c.nss"); },
       [](TMainForm& f) { return TextOf(f.edScriptName); },
       [](TMainForm& f) { f.edScriptName->clear(); }, "a.nss", "b.nss"},
      {"GFF field changes",
       kHead + Lines({"[GFFList]", "File0=p.utc", "[p.utc]", "Tag=abc", "Name=x"}),
       [](TMainForm& f) { return f.nodeGff->child(0); }, [](TMainForm& f) { return f.gridGffMod; },
       0, [](TMainForm& f) { return f.cbGffValue; },
       [](TMainForm& f) {
         f.edGffField->setEditText("Comment");
         f.cbGffValue->setEditText("y");
       },
       [](TMainForm& f) { return TextOf(f.edGffField); },
       [](TMainForm& f) { f.edGffField->setEditText(""); }, "Tag", "Name"},
      {"soundset entries",
       kHead + Lines({"[SSFList]", "File0=a.ssf", "[a.ssf]", "Death=1", "Search=7"}),
       [](TMainForm& f) { return f.nodeSsf->child(0); }, [](TMainForm& f) { return f.gridSSF; }, 1,
       [](TMainForm& f) { return f.cbSSFValue; },
       [](TMainForm& f) {
         f.cbSSFEntry->setCurrentText("Pain 1");
         f.cbSSFValue->setEditText("42");
       },
       [](TMainForm& f) { return TextOf(f.cbSSFEntry); },
       [](TMainForm& f) { f.cbSSFEntry->setCurrentIndex(-1); }, "Death", "Search"},
  };
  return panes;
}

class QuennetListPaneTest : public QuennetWindowTest {
 protected:
  // Key 0 becomes a double click on view row 1. Any other key is sent to the list or to the entry
  // box with the case's modifiers.
  void Press(const ListPane& pane, const Key& key) {
    platform::StringGrid& list = *pane.list(*form);
    if (key.key == 0) {
      // The second entry's row of the view (a fixed first row is the view's header).
      testing_support::DoubleClickRow(list, 1);
      return;
    }
    QWidget* target = key.target == Target::List ? &list : pane.entryBox(*form);
    QTest::keyClick(target, static_cast<Qt::Key>(key.key), key.modifiers);
  }
};

// Every pane is paired with every key, and each pair starts from a freshly opened file. The key
// has stored exactly when the file on disk differs from the text that was opened. Entry-box keys
// are judged only on that. List keys must also leave the taken box showing the first row's text,
// the second row's text, or nothing.
TEST_F(QuennetListPaneTest, EveryListPaneKeepsTheKeyboardContract) {
  for (const ListPane& pane : Panes()) {
    for (const Key& key : kKeys) {
      SCOPED_TRACE(std::string(pane.name) + ", " + key.name);
      OpenFile(pane.file);
      Select(pane.node(*form));
      // Down acts on this row; the list's current row must still be this row after the press.
      pane.list(*form)->SetRow(pane.firstRow);
      if (key.target == Target::EntryBox) {
        pane.typeEntry(*form);
      } else {
        // The taken box is emptied, so a key that does nothing leaves it showing "".
        pane.emptyTaken(*form);
      }
      // The other pane is selected after the boxes are filled, so the hidden pane still holds its
      // contents.
      if (!key.paneShown) Select(form->nodeSettings);
      Press(pane, key);
      const bool stored = ReadFile("changes.ini") != pane.file;
      EXPECT_EQ(key.outcome == Outcome::Stores, stored);
      if (key.target == Target::EntryBox) continue;
      const std::string taken = pane.taken(*form);
      switch (key.outcome) {
        case Outcome::TakesFirstRow:
          EXPECT_EQ(pane.firstRowText, taken);
          EXPECT_EQ(pane.firstRow, pane.list(*form)->Row()) << "the press kept the row";
          break;
        case Outcome::TakesSecondRow:
          EXPECT_EQ(pane.secondRowText, taken);
          break;
        case Outcome::Nothing:
          EXPECT_EQ("", taken);
          break;
        case Outcome::Stores:
          break;
      }
    }
  }
}

// Two new fields; the ExoLocString field's lang0 and lang3 give its localized-string list two
// rows.
const std::string kGffWithNewFields =
    kHead + Lines({"[GFFList]", "File0=p.utc", "[p.utc]", "AddField0=nf", "AddField1=ng", "[nf]",
                   "FieldType=ExoLocString", "Label=Name", "StrRef=5", "lang0=Hi", "lang3=Ho",
                   "[ng]", "FieldType=Byte", "Label=Plot", "Value=1"});

using ListCheck = std::function<void(QTableView&)>;

// A list of the program in a file that gives it rows, and how it is shown: `show` hands
// it to the check.
struct AnyList {
  const char* name;
  std::string file;
  std::function<void(const ListCheck&)> show;
};

class QuennetEveryListTest : public QuennetWindowTest {
 protected:
  // Selecting the tree node shows the pane, and then the check runs on its list.
  void ShowPaneList(QTreeWidgetItem* node, QTableView& list, const ListCheck& check) {
    Select(node);
    check(list);
  }
  // The next modal dialog, active, is prepared and its list `listName` checked.
  void ExpectDialogList(const char* dialogName, const char* listName,
                        const std::function<void(QDialog&)>& prepare, const ListCheck& check) {
    // The handler runs later, when the named dialog is shown modally, so the lambda copies its
    // arguments. It activates the dialog, prepares it, checks the list, and accepts the dialog so
    // the modal loop ends.
    services.modals.Expect(dialogName, [=](QDialog& dialog) {
      dialog.activateWindow();
      EXPECT_TRUE(QTest::qWaitForWindowActive(&dialog));
      if (prepare) prepare(dialog);
      check(*testing_support::Find<QTableView>(&dialog, listName));
      dialog.accept();
    });
  }
  // Writes a three-entry talk table to append.tlk and queues that path as the file dialog's
  // answer. It then clicks btnOpenTlk, so gridTlk lists three rows.
  void ListTalkTable() {
    TTLKFileHandler table;
    table.NewFile();
    for (const char* text : {"zero", "one", "two"}) {
      auto entry = std::make_unique<TTLKString>();
      entry->SetText(text);
      table.AddEntry(std::move(entry));
    }
    table.SaveToFile(PathOf("append.tlk"));
    services.fileDialogs.Expect({PathOf("append.tlk")});
    form->btnOpenTlk->click();
  }

  // Every list here has at least two rows. `show` reaches the list, directly or through its
  // dialog, and calls the check once.
  std::vector<AnyList> EveryList() {
    return {
        {"tokens", kHead + Lines({"[TLKList]", "StrRef0=10", "StrRef1=11", "StrRef2=12"}),
         [this](const ListCheck& check) { ShowPaneList(form->nodeTlk, *form->gridTokens, check); }},
        {"append.tlk", kHead,
         [this](const ListCheck& check) {
           Select(form->nodeTlk);
           ListTalkTable();
           check(*form->gridTlk);
         }},
        {"install",
         kHead + Lines({"[InstallList]", "install_folder0=override", "[install_folder0]",
                        "File0=a.2da", "File1=b.2da", "Replace0=c.2da"}),
         [this](const ListCheck& check) {
           ShowPaneList(form->nodeInstall, *form->gridInstall, check);
         }},
        {"compile", kHead + Lines({"[CompileList]", "File0=a.nss", "File1=b.nss", "File2=c.nss"}),
         [this](const ListCheck& check) {
           ShowPaneList(form->nodeScript, *form->gridScript, check);
         }},
        {"2DA modifiers",
         kHead +
             Lines({"[2DAList]", "Table0=spells.2da", "[spells.2da]", "AddRow0=a", "ChangeRow0=b",
                    "AddRow1=c", "[a]", "label=x", "[b]", "RowIndex=1", "[c]", "label=z"}),
         [this](const ListCheck& check) {
           ShowPaneList(form->node2da->child(0), *form->grid2daMod, check);
         }},
        {"a 2DA dialog's values",
         kHead + Lines({"[2DAList]", "Table0=spells.2da", "[spells.2da]", "AddRow0=a", "[a]",
                        "label=x", "range=3", "name=y"}),
         [this](const ListCheck& check) {
           Select(form->node2da->child(0));
           // The expectation is registered before the double click because the row dialog runs
           // modally inside that click.
           ExpectDialogList("TMod2DARowForm", "grid2daMod", {}, check);
           testing_support::DoubleClickRow(*form->grid2daMod, 0);
         }},
        {"GFF field changes",
         kHead + Lines({"[GFFList]", "File0=p.utc", "[p.utc]", "Tag=abc", "Name=x", "Plot=1"}),
         [this](const ListCheck& check) {
           ShowPaneList(form->nodeGff->child(0), *form->gridGffMod, check);
         }},
        {"new fields", kGffWithNewFields,
         [this](const ListCheck& check) {
           Select(form->nodeGff->child(0));
           ExpectDialogList("TFormNewGFF", "gridFields", {}, check);
           form->btnNewField->click();
         }},
        {"a new field's localized strings", kGffWithNewFields,
         [this](const ListCheck& check) {
           Select(form->nodeGff->child(0));
           // Row 1 is the first field's row (row 0 is the header). Clicking Edit loads that field,
           // so gridLocStr shows its two language strings.
           auto editFirstField = [](QDialog& dialog) {
             auto& editor = static_cast<quennet::TFormNewGFF&>(dialog);
             editor.gridFields->SetRow(1);
             editor.btnEdit->click();
           };
           ExpectDialogList("TFormNewGFF", "gridLocStr", editFirstField, check);
           form->btnNewField->click();
         }},
        {"soundset entries",
         kHead + Lines({"[SSFList]", "File0=a.ssf", "[a.ssf]", "Death=1", "Search=7", "Pain 1=3"}),
         [this](const ListCheck& check) {
           ShowPaneList(form->nodeSsf->child(0), *form->gridSSF, check);
         }},
    };
  }
};

// Tab and Shift+Tab go to another control and leave the list's current row and cell as
// they were, in every list of the program.
TEST_F(QuennetEveryListTest, TabLeavesEveryList) {
  // Qt reports Shift+Tab as Key_Backtab with Shift held.
  const std::pair<Qt::Key, Qt::KeyboardModifiers> keys[] = {{Qt::Key_Tab, Qt::NoModifier},
                                                            {Qt::Key_Backtab, Qt::ShiftModifier}};
  for (const AnyList& list : EveryList()) {
    SCOPED_TRACE(list.name);
    OpenFile(list.file);
    int checked = 0;
    // `checked` must end at 1; a `show` that never reached its list would otherwise pass silently.
    list.show([&](QTableView& view) {
      ++checked;
      ASSERT_GE(view.model()->rowCount(), 2) << "a list with rows to move to";
      for (const auto& [key, modifiers] : keys) {
        SCOPED_TRACE(key == Qt::Key_Tab ? "Tab" : "Shift+Tab");
        // The current cell is reset to (1, 0) and focus put back on the view before each key. Each
        // key must then move focus elsewhere without changing the current cell.
        view.setCurrentIndex(view.model()->index(1, 0));
        view.setFocus();
        ASSERT_EQ(&view, view.window()->focusWidget());
        QTest::keyClick(&view, key, modifiers);
        EXPECT_NE(&view, view.window()->focusWidget());
        const QModelIndex current = view.currentIndex();
        EXPECT_EQ(std::make_pair(1, 0), std::make_pair(current.row(), current.column()))
            << "the current cell (row, column) stays";
      }
    });
    EXPECT_EQ(1, checked);
  }
}

// The columns of every list fit its view inside the vertical scroll bar, so that a click
// never scrolls the first column out of sight: the main window's lists at its least and
// at a larger size.
TEST_F(QuennetEveryListTest, ColumnsFitTheViewInsideItsScrollBar) {
  for (const AnyList& list : EveryList()) {
    // Each list is checked at the window's minimum size and at 1000x700. The window is resized
    // before the file is opened.
    for (const QSize& size : {form->minimumSize(), QSize(1000, 700)}) {
      SCOPED_TRACE(std::string(list.name) + " at " + std::to_string(size.width()) + "x" +
                   std::to_string(size.height()));
      form->resize(size);
      OpenFile(list.file);
      list.show([&](QTableView& view) {
        // The columns' layout, then the scroll bar it shows or hides.
        QApplication::processEvents();
        QApplication::processEvents();
        const int columns = view.model()->columnCount();
        int total = 0;
        // The section widths are summed and compared with the viewport width, which leaves out the
        // vertical scroll bar.
        for (int col = 0; col < columns; ++col) total += view.horizontalHeader()->sectionSize(col);
        EXPECT_LE(total, view.viewport()->width());
        EXPECT_FALSE(view.horizontalScrollBar()->isVisible());
        // A click on the last column of row 1 would scroll the view sideways if the columns were
        // too wide, so the first column must stay at viewport position 0.
        const QRect last = view.visualRect(view.model()->index(1, columns - 1));
        QTest::mouseClick(view.viewport(), Qt::LeftButton, {}, last.center());
        EXPECT_EQ(0, view.horizontalHeader()->sectionViewportPosition(0))
            << "the first column stays in sight";
      });
    }
  }
}

}  // namespace
}  // namespace testing_support
