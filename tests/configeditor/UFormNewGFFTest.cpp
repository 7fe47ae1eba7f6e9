// The new-field editor, opened from the GFF pane and worked through its widgets, with
// the label prompt and nested editors scripted; each action is checked on the whole
// changes.ini text.
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QTableWidget>
#include <QTest>
#include <QToolButton>
#include <functional>

#include "configeditor/editors/UFormNewGFF.h"
#include "configeditor/help/UInfoForm.h"
#include "platform/ui/StringGrid.h"
#include "tests/configeditor/ModifierTexts.h"
#include "tests/configeditor/QuennetFixture.h"

namespace testing_support {
namespace {

using quennet::TFormNewGFF;
using Rows = std::vector<std::vector<std::string>>;

// The refusal that each in-use label draws from the label prompt; the editor shows it as a warning
// and keeps Save disabled.
const char* kNotUnique =
    "The entered modifier label is not unique! Please try again with another label that is not "
    "already in use.";

// Each test opens a changes file, selects one GFF file in the tree and clicks the pane's New Field
// button; modal dialogs are run by scripts registered with services.modals, and expected messages
// are registered with services.messages before the action that raises them.
class NewGffFieldTest : public QuennetWindowTest {
 protected:
  // The selected child decides which file section the pane and the editor work on; a name with a
  // folder lets a test remove that folder later.
  void OpenAndSelect(const std::string& text, const std::string& fileName = "p.utc",
                     const std::string& name = "changes.ini") {
    OpenFile(text, name);
    SelectChild(form->nodeGff, fileName);
  }

  // The next editor (top-level or nested) runs `script`, then closes unless it did.
  void ExpectEditor(std::function<void(TFormNewGFF&)> script) {
    // The expectation is registered by class name, so the cast to the editor type holds; clicking
    // OK only when the script left the editor open ends its modal run either way.
    services.modals.Expect("TFormNewGFF", [script](QDialog& dialog) {
      auto& editor = static_cast<TFormNewGFF&>(dialog);
      script(editor);
      if (editor.isVisible()) editor.btnOK->click();
    });
  }
  void RunEditor(std::function<void(TFormNewGFF&)> script) {
    // The expectation must be registered before the click, since the click runs the editor modally
    // and returns only after it closes.
    ExpectEditor(std::move(script));
    form->btnNewField->click();
  }
  // New with `label` typed into the label prompt.
  void New(TFormNewGFF& editor, const std::string& label) {
    // The prompt must open empty with its own title and caption; the label is typed as given, so
    // trimming and uniqueness are left to the editor's own checks.
    services.modals.Expect("TNewLabelForm", [label](QDialog& dialog) {
      EXPECT_EQ("New Modifier Label", Find<QLabel>(&dialog, "lblTitle")->text().toStdString());
      EXPECT_EQ("Add GFF Field - Specify Modifier Label", dialog.windowTitle().toStdString());
      auto* edit = Find<QLineEdit>(&dialog, "edModLabel");
      EXPECT_EQ("", edit->text().toStdString());
      edit->setText(QString::fromStdString(label));
      Find<QPushButton>(&dialog, "btnSave")->click();
    });
    editor.btnNew->click();
  }
  static void ChooseType(TFormNewGFF& editor, const char* type) {
    const int index = editor.cbFieldType->findText(QString::fromLatin1(type));
    ASSERT_GE(index, 0) << type;
    editor.cbFieldType->setCurrentIndex(index);
    // setCurrentIndex alone does not emit activated, which Qt sends only for user choices, so the
    // signal is emitted by hand to run the editor's type handler that enables and disables the
    // inputs.
    emit editor.cbFieldType->activated(index);
  }
  static void Set(QLineEdit* edit, const std::string& text) {
    edit->setText(QString::fromStdString(text));
  }
  // Row 0 is the header row that FieldRows skips, so row 1 is the first listed modifier.
  static void SelectRow(TFormNewGFF& editor, int row) { editor.gridFields->SetRow(row); }
  // Each row reads four cells: the parent key, the modifier section, the field type and the field
  // label, for example AddField0, nf_byte, Byte, Plot.
  static Rows FieldRows(TFormNewGFF& editor) {
    Rows rows;
    for (int row = 1; row < editor.gridFields->RowCount(); ++row) {
      std::vector<std::string> cells;
      for (int col = 0; col < 4; ++col) cells.emplace_back(editor.gridFields->Cell(col, row));
      rows.push_back(cells);
    }
    return rows;
  }
  // Column 0 holds the language number and column 1 the text; the table takes ownership of the new
  // items.
  static void SetLocalized(TFormNewGFF& editor, const Rows& rows) {
    editor.gridLocStr->setRowCount(static_cast<int>(rows.size()));
    for (size_t row = 0; row < rows.size(); ++row)
      for (size_t col = 0; col < 2; ++col)
        editor.gridLocStr->setItem(static_cast<int>(row), static_cast<int>(col),
                                   new QTableWidgetItem(QString::fromStdString(rows[row][col])));
  }
  // A cell with no item reads as an empty string, so blank rows compare as two empty cells.
  static Rows Localized(TFormNewGFF& editor) {
    Rows rows;
    for (int row = 0; row < editor.gridLocStr->rowCount(); ++row) {
      std::vector<std::string> cells;
      for (int col = 0; col < 2; ++col) {
        const QTableWidgetItem* item = editor.gridLocStr->item(row, col);
        cells.push_back(item ? item->text().toStdString() : "");
      }
      rows.push_back(cells);
    }
    return rows;
  }
  // Unlike the editor's list, the pane grid has no header row to skip; each row is one key and its
  // value in the selected file's section.
  Rows PaneRows() const {
    Rows rows;
    for (int row = 0; row < form->gridGffMod->RowCount(); ++row)
      rows.push_back({std::string(form->gridGffMod->Cell(0, row)),
                      std::string(form->gridGffMod->Cell(1, row))});
    return rows;
  }
  // Reads the file from disk, so each check covers what was actually saved rather than the
  // editor's state.
  std::string File() const { return ReadFile("changes.ini"); }
};

// Save stays disabled until New names a section; New only fills the title, and the first save
// appends AddField0 after the existing Tag key and writes FieldType, Path, Label and Value in that
// order.
TEST_F(NewGffFieldTest, AByteIsSavedOnceInItsKeyOrder) {
  OpenAndSelect(kHeadListingGff + Lines({"[p.utc]", "Tag=1"}));
  RunEditor([this](TFormNewGFF& editor) {
    EXPECT_EQ("Add GFF Field [p.utc / ]", editor.windowTitle().toStdString());
    EXPECT_FALSE(editor.btnSave->isEnabled());
    New(editor, "nf_byte");
    EXPECT_EQ("Add GFF Field [p.utc / nf_byte]", editor.windowTitle().toStdString());
    EXPECT_EQ(kHeadListingGff + Lines({"[p.utc]", "Tag=1"}), File()) << "New writes nothing";
    ChooseType(editor, "Byte");
    Set(editor.edLabel, "Plot");
    Set(editor.edValue, "5");
    editor.btnSave->click();
    const std::string saved =
        kHeadListingGff + Lines({"[p.utc]", "Tag=1", "AddField0=nf_byte", "[nf_byte]",
                                 "FieldType=Byte", "Path=", "Label=Plot", "Value=5"});
    EXPECT_EQ(saved, File());
    editor.btnSave->click();
    EXPECT_EQ(saved, File()) << "a second save adds no key";
    EXPECT_EQ((Rows{{"AddField0", "nf_byte", "Byte", "Plot"}}), FieldRows(editor));
  });
  // The pane is read again after the editor closes, so it lists the new parent key after Tag.
  EXPECT_EQ((Rows{{"Tag", "1"}, {"AddField0", "nf_byte"}}), PaneRows());
}

// The columns are at least their designed widths and as wide as their texts need, such
// as the long labels the GFF compare makes; showing the list writes nothing.
TEST_F(NewGffFieldTest, ListColumnsFitTheirTexts) {
  // Minimum widths of the key, section, type and label columns; a column may grow past them but
  // never shrink below.
  const int designed[] = {70, 120, 100, 110};
  struct Case {
    const char* name;
    std::string text;
  };
  const Case cases[] = {
      {"short texts", kHeadListingGff + Lines({"[p.utc]", "AddField0=nf", "[nf]", "FieldType=Byte",
                                               "Label=Plot", "Value=1"})},
      {"a compare's long label",
       kHeadListingGff +
           Lines({"[p.utc]", "AddField0=p_utc_ItemList_12_EquippedRes_Struct_3", "AddField12345=x",
                  "[p_utc_ItemList_12_EquippedRes_Struct_3]", "FieldType=ExoLocString",
                  "Label=ACertainlyLongLabel", "[x]", "FieldType=Byte"})},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    OpenAndSelect(c.text);
    RunEditor([&](TFormNewGFF& editor) {
      const platform::StringGrid& grid = *editor.gridFields;
      // sizeHintForColumn is protected in QTableView, so it is called through the
      // QAbstractItemView base, where it is public.
      const QAbstractItemView& view = grid;
      for (int col = 0; col < 4; ++col) {
        SCOPED_TRACE(col);
        EXPECT_GE(grid.ColWidth(col), designed[col]);
        EXPECT_GE(grid.ColWidth(col), view.sizeHintForColumn(col)) << "no text is cut";
      }
    });
    // Opening the editor and laying out its list must leave the file exactly as written.
    EXPECT_EQ(c.text, File());
  }
}

// At the editor's size every column of the list can be read: the designed columns fit
// its view, and where the compare's long labels widen them, a horizontal scroll bar
// reaches the rest.
TEST_F(NewGffFieldTest, EveryColumnCanBeReadAtTheEditorsSize) {
  struct Case {
    const char* name;
    std::string text;
    bool scrolls;
  };
  // Whether the case's columns are expected to overflow the view and need the scroll bar.
  const Case cases[] = {
      {"short texts",
       kHeadListingGff + Lines({"[p.utc]", "AddField0=nf", "[nf]", "FieldType=Byte", "Label=Plot"}),
       false},
      {"a compare's long label",
       kHeadListingGff + Lines({"[p.utc]", "AddField0=p_utc_ItemList_12_EquippedRes_Struct_3_Name",
                                "[p_utc_ItemList_12_EquippedRes_Struct_3_Name]",
                                "FieldType=ExoLocString", "Label=ACertainlyLongLabel"}),
       true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    OpenAndSelect(c.text);
    RunEditor([&](TFormNewGFF& editor) {
      // The columns' layout, then the scroll bar it shows or hides.
      QApplication::processEvents();
      QApplication::processEvents();
      const platform::StringGrid& grid = *editor.gridFields;
      int total = 0;
      // Sum of all column widths, at least the designed 70 + 120 + 100 + 110 = 400 pixels.
      for (int col = 0; col < grid.ColCount(); ++col) total += grid.ColWidth(col);
      const bool scrollBar = grid.horizontalScrollBar()->isVisible();
      EXPECT_EQ(c.scrolls, scrollBar);
      // Columns may overflow the viewport only when the scroll bar is shown to reach them.
      EXPECT_TRUE(total <= grid.viewport()->width() || scrollBar)
          << total << " px of columns in a view of " << grid.viewport()->width();
      if (!scrollBar) return;
      // Scrolled fully right, the last column's right edge must lie inside the viewport, so no
      // column stays partly hidden.
      grid.horizontalScrollBar()->setValue(grid.horizontalScrollBar()->maximum());
      const int last = grid.ColCount() - 1;
      EXPECT_LE(grid.columnViewportPosition(last) + grid.ColWidth(last), grid.viewport()->width())
          << "the scroll bar reaches the last column";
    });
  }
}

// The type and label set after New are discarded when the editor closes without Save.
TEST_F(NewGffFieldTest, NewThenCloseWritesNothing) {
  const std::string text = kHeadListingGff + Lines({"[p.utc]", "Tag=1"});
  OpenAndSelect(text);
  RunEditor([this](TFormNewGFF& editor) {
    New(editor, "nf");
    ChooseType(editor, "Int");
    Set(editor.edLabel, "X");
  });
  EXPECT_EQ(text, File());
}

// Both AddField0 and the lowercase addfield1 count as taken, so the new key gets 2; the path is
// written verbatim with its backslash, and an ExoString with no value still writes an empty Value
// key.
TEST_F(NewGffFieldTest, TheParentKeyTakesTheLeastFreeNumber) {
  const std::string head = kHeadListingGff + Lines({"[p.utc]", "AddField0=a", "addfield1=b"});
  OpenAndSelect(head);
  RunEditor([this](TFormNewGFF& editor) {
    New(editor, "c");
    ChooseType(editor, "ExoString");
    Set(editor.edLabel, "Tag");
    Set(editor.edPath, "Sub\\0");
    editor.btnSave->click();
  });
  EXPECT_EQ(head + Lines({"AddField2=c", "[c]", "FieldType=ExoString", "Path=Sub\\0", "Label=Tag",
                          "Value="}),
            File());
}

// The prompt refuses labels that match, case-insensitively, an existing modifier section, a
// reserved name, a listed GFF file in either spelling or a listed 2DA file; each refusal leaves
// Save disabled.
TEST_F(NewGffFieldTest, LabelsAModifierMayNotTake) {
  const std::string text =
      kHeadListingGff + Lines({"File1=q.utc", "[p.utc]", "AddField0=sib", "[sib]", "FieldType=Byte",
                               "[2DAList]", "Table0=x.2da"});
  OpenAndSelect(text);
  RunEditor([this](TFormNewGFF& editor) {
    for (const char* label : {"SIB", "settings", "P.utc", "Q.UTC", "x.2da"}) {
      SCOPED_TRACE(label);
      services.messages.Expect(MessageKind::Warning, kNotUnique);
      New(editor, label);
      EXPECT_FALSE(editor.btnSave->isEnabled());
    }
    // Names no section can have: a value naming them would read back otherwise.
    for (const char* label : {"a]b", "a<#LF#>b", "<#CR#>"}) {
      SCOPED_TRACE(label);
      // value_or makes the expectation fail visibly should RefusedSectionName accept the label.
      services.messages.Expect(MessageKind::Warning,
                               RefusedSectionName(label).value_or("not refused"));
      New(editor, label);
      EXPECT_FALSE(editor.btnSave->isEnabled());
    }
    // Inner blanks are allowed and kept in the section name.
    New(editor, "with blanks");
    EXPECT_TRUE(editor.btnSave->isEnabled());
    EXPECT_EQ("with blanks", editor.GetModifierSection());
  });
  // No accepted label was ever saved, so the file is unchanged.
  EXPECT_EQ(text, File());
}

// A label is trimmed as changes.ini trims section names before it is checked: padded,
// the name of a file just added or of an empty fixed section is still in use, as the
// modifier's keys would land in that section.
TEST_F(NewGffFieldTest, LabelsAreCheckedAsTheFileWouldHoldThem) {
  const std::string text = kHeadListingGff + Lines({"File1=a.utc", "[p.utc]", "AddField0=sib",
                                                    "[sib]", "FieldType=Byte", "[InstallList]"});
  OpenAndSelect(text);
  RunEditor([this](TFormNewGFF& editor) {
    // Each padded label trims to a listed file, the empty InstallList section, a modifier section
    // or the selected file, so all four are refused.
    for (const char* label : {"a.utc ", "InstallList ", "\tsib", " p.utc"}) {
      SCOPED_TRACE(label);
      services.messages.Expect(MessageKind::Warning, kNotUnique);
      New(editor, label);
      EXPECT_FALSE(editor.btnSave->isEnabled());
    }
    New(editor, "  fresh ");
    EXPECT_TRUE(editor.btnSave->isEnabled());
    // The section name is stored trimmed.
    EXPECT_EQ("fresh", editor.GetModifierSection());
  });
  EXPECT_EQ(text, File());
}

// A field label must be 1 to 16 characters long and unique among modifiers on the same path; the
// sibling [sib] already holds Plot on path Root.
TEST_F(NewGffFieldTest, FieldLabelChecks) {
  const std::string text =
      kHeadListingGff + Lines({"[p.utc]", "AddField0=sib", "[sib]", "FieldType=Byte", "Path=Root",
                               "Label=Plot", "Value=1"});
  OpenAndSelect(text);
  RunEditor([this, text](TFormNewGFF& editor) {
    New(editor, "nf");
    ChooseType(editor, "Byte");
    Set(editor.edValue, "1");
    struct Case {
      std::string label;
      const char* path;
      const char* warning;
    };
    const Case refused[] = {
        {std::string(17, 'L'), "Root", "The field label can be at most 16 characters long!"},
        {"", "Root", "You must specify a field label!"},
        {"Plot", "Root",
         "Another field at the same tree-level has already been added with this label!"},
    };
    // Each refused save warns and leaves the file as loaded.
    for (const Case& c : refused) {
      SCOPED_TRACE(c.warning);
      Set(editor.edLabel, c.label);
      Set(editor.edPath, c.path);
      services.messages.Expect(MessageKind::Warning, c.warning);
      editor.btnSave->click();
      EXPECT_EQ(text, File());
    }
    Set(editor.edLabel, "Plot");
    Set(editor.edPath, "Other");
    editor.btnSave->click();  // the same label on another path
    // The accepted field takes AddField1 after sib's key, and its section follows sib's.
    EXPECT_EQ(
        kHeadListingGff + Lines({"[p.utc]", "AddField0=sib", "AddField1=nf", "[sib]",
                                 "FieldType=Byte", "Path=Root", "Label=Plot", "Value=1", "[nf]",
                                 "FieldType=Byte", "Path=Other", "Label=Plot", "Value=1"}),
        File());
    editor.btnSave->click();  // saving it again does not clash with itself
  });
}

// A Byte must be 0 to 255, so 256 is refused; a StrRef must be -1 to 4294967295, so -2 is refused;
// with no type chosen, nothing saves.
TEST_F(NewGffFieldTest, AValueOutsideItsTypeIsRefused) {
  const std::string text = kHeadListingGff + Lines({"[p.utc]", "Tag=1"});
  OpenAndSelect(text);
  RunEditor([this, text](TFormNewGFF& editor) {
    New(editor, "nf");
    ChooseType(editor, "Byte");
    Set(editor.edLabel, "B");
    Set(editor.edValue, "256");
    services.messages.Expect(MessageKind::Warning,
                             "Invalid value specified! It must be a number between 0 and 255!");
    editor.btnSave->click();
    ChooseType(editor, "ExoLocString");
    Set(editor.edLabel, "Name");
    Set(editor.edStrRef, "-2");
    services.messages.Expect(
        MessageKind::Warning,
        "Invalid StrRef specified! A StrRef must be a number between -1 and 4294967295!");
    editor.btnSave->click();
    // Index -1 clears the type choice, the same state a fresh editor starts in.
    editor.cbFieldType->setCurrentIndex(-1);
    services.messages.Expect(MessageKind::Warning, "No valid Field Type has been set!");
    editor.btnSave->click();
  });
  EXPECT_EQ(text, File());
}

// The value is given as the UTF-8 bytes of one character that the warning reports as outside
// Windows-1252; the whole save is refused.
TEST_F(NewGffFieldTest, TextsOutsideTheCodePageAreRefused) {
  OpenAndSelect(kHeadListingGff);
  RunEditor([this](TFormNewGFF& editor) {
    New(editor, "nf");
    ChooseType(editor, "ExoString");
    Set(editor.edLabel, "Tag");
    editor.edValue->setText(QString::fromUtf8("\xC5\xBBo"));
    services.messages.Expect(MessageKind::Warning,
                             "The character \"\xC5\xBB\" (U+017B) cannot be stored in the "
                             "Windows-1252 code page of the files. Nothing was changed.");
    editor.btnSave->click();
  });
  EXPECT_EQ(kHeadListingGff, File());
}

TEST_F(NewGffFieldTest, AValueLongerThanAValueReadsBackIsRefused) {
  OpenAndSelect(kHeadListingGff);
  RunEditor([this](TFormNewGFF& editor) {
    New(editor, "nf");
    ChooseType(editor, "ExoString");
    Set(editor.edLabel, "Tag");
    // 2048 characters; TooLongValueWarning gives the warning for the Value: field, and value_or
    // makes a mismatch appear if it judges the text short enough.
    const std::string tooLong(2048, 'v');
    Set(editor.edValue, tooLong);
    services.messages.Expect(MessageKind::Warning,
                             TooLongValueWarning("Value:", tooLong).value_or("not refused"));
    editor.btnSave->click();
  });
  EXPECT_EQ(kHeadListingGff, File());
}

// Choosing Struct enables the type ID and memory token and disables the value; its label limit
// uses its own capitalised wording.
TEST_F(NewGffFieldTest, StructTokensAndLabels) {
  OpenAndSelect(kHeadListingGff);
  RunEditor([this](TFormNewGFF& editor) {
    New(editor, "st");
    ChooseType(editor, "Struct");
    EXPECT_TRUE(editor.edTypeId->isEnabled());
    EXPECT_TRUE(editor.edMemToken->isEnabled());
    EXPECT_FALSE(editor.edValue->isEnabled());
    Set(editor.edTypeId, "ListIndex");
    Set(editor.edLabel, std::string(17, 'S'));
    services.messages.Expect(MessageKind::Warning,
                             "The Field Label can be at most 16 characters long!");
    editor.btnSave->click();
    EXPECT_EQ(kHeadListingGff, File());

    Set(editor.edLabel, "");  // a Struct may have an empty label
    // The lowercase memory token is refused while the uppercase form is accepted later; the
    // warning names only that token, and the rest of the modifier, path token included, is still
    // saved.
    Set(editor.edMemToken, "2damemory1");
    Set(editor.edPathToken, "2DAMEMORY2abc");
    services.messages.Expect(MessageKind::Warning,
                             "Index Token field must either be blank or contain a 2DAMEMORY# "
                             "token! ListIndex token not saved!");
    editor.btnSave->click();
    EXPECT_EQ(kHeadListingGff +
                  Lines({"[p.utc]", "AddField0=st", "[st]", "FieldType=Struct",
                         "Path=", "Label=", "TypeId=ListIndex", "2DAMEMORY2abc=!FieldPath"}),
              File());

    // With a valid memory token, the path token 2DAMEMORYx is refused with its own warning,
    // whereas 2DAMEMORY2abc was accepted.
    Set(editor.edMemToken, "2DAMEMORY1");
    Set(editor.edPathToken, "2DAMEMORYx");
    services.messages.Expect(MessageKind::Warning,
                             "Path Token field must either be blank or contain a 2DAMEMORY# "
                             "token! FieldPath token not saved!");
    editor.btnSave->click();
    Set(editor.edPathToken, "2DAMEMORY2abc");
    editor.btnSave->click();  // the same path token again goes to the end
    // The memory token is written as 2DAMEMORY1=ListIndex, and the path token saved again follows
    // it.
    EXPECT_EQ(kHeadListingGff + Lines({"[p.utc]", "AddField0=st", "[st]", "FieldType=Struct",
                                       "Path=", "Label=", "TypeId=ListIndex",
                                       "2DAMEMORY1=ListIndex", "2DAMEMORY2abc=!FieldPath"}),
              File());
  });
}

// Loading fills the grid only from lang keys followed by a number (lang0, lang5); on save those
// keys and Lang9x are dropped, language is kept, and grid rows are written in order: a row without
// a language number is skipped, while one with empty text still writes lang3=.
TEST_F(NewGffFieldTest, LocalizedStringsReplaceTheOldLangKeys) {
  const std::string head = kHeadListingGff + Lines({"[p.utc]", "AddField0=loc"});
  OpenAndSelect(head + Lines({"[loc]", "FieldType=ExoLocString", "Path=", "Label=Name", "StrRef=5",
                              "lang0=old", "Lang9x=gone", "language=kept", "lang5=gone too"}));
  RunEditor([this](TFormNewGFF& editor) {
    SelectRow(editor, 1);
    editor.btnEdit->click();
    EXPECT_EQ("5", editor.edStrRef->text().toStdString());
    EXPECT_EQ((Rows{{"0", "old"}, {"5", "gone too"}}), Localized(editor));
    SetLocalized(editor, {{"0", "Hi"}, {"", "Ho"}, {"3", ""}});
    editor.btnSave->click();
  });
  EXPECT_EQ(head + Lines({"[loc]", "FieldType=ExoLocString", "Path=", "Label=Name", "StrRef=5",
                          "language=kept", "lang0=Hi", "lang3="}),
            File());
}

// Add appends a row after the first and makes it the current row.
TEST_F(NewGffFieldTest, LocalizedStringRows) {
  OpenAndSelect(kHeadListingGff);
  RunEditor([this](TFormNewGFF& editor) {
    New(editor, "loc");
    ChooseType(editor, "ExoLocString");
    editor.btnAddStr->click();
    EXPECT_EQ(2, editor.gridLocStr->rowCount());
    EXPECT_EQ(1, editor.gridLocStr->currentRow());
    editor.btnDelStr->click();
    editor.btnDelStr->click();  // the only row left is emptied and kept
    EXPECT_EQ((Rows{{"", ""}}), Localized(editor));
  });
}

// A nested editor opens 10 pixels right of and below its parent and titles itself with the parent
// section; a sub-field has no Path key, and its parent key goes into the parent modifier's
// section.
TEST_F(NewGffFieldTest, SubFieldsOfAStructAndOfAList) {
  OpenAndSelect(kHeadListingGff);
  RunEditor([this](TFormNewGFF& outer) {
    New(outer, "st");
    ChooseType(outer, "Struct");
    Set(outer.edTypeId, "7");
    Set(outer.edLabel, "Sub");
    // The nested expectation is registered before Add Field is clicked, so it runs inside the
    // outer script.
    ExpectEditor([this, &outer](TFormNewGFF& nested) {
      EXPECT_EQ(outer.pos() + QPoint(10, 10), nested.pos());
      EXPECT_EQ("Add GFF Field [st / ]", nested.windowTitle().toStdString());
      New(nested, "st_byte");
      ChooseType(nested, "Byte");
      EXPECT_FALSE(nested.edPath->isEnabled()) << "a sub-field has no path";
      Set(nested.edLabel, "B");
      Set(nested.edValue, "1");
      nested.btnSave->click();
      New(nested, "st_struct");
      ChooseType(nested, "Struct");
      EXPECT_FALSE(nested.edMemToken->isEnabled());
      Set(nested.edTypeId, "ListIndex");
      // A Struct inside a Struct may not use ListIndex, and its memory token stays disabled.
      services.messages.Expect(
          MessageKind::Warning,
          "Invalid Type ID specified! Only STRUCTs added to a LIST have a List Index.");
      nested.btnSave->click();
    });
    outer.btnAddField->click();
    EXPECT_TRUE(outer.findChildren<TFormNewGFF*>().empty()) << "the nested editor is freed";

    // For a List, the nested editor fixes the type to Struct, disables the type choice and enables
    // the memory token; the lowercase listindex is accepted as the type ID.
    New(outer, "lst");
    ChooseType(outer, "List");
    Set(outer.edLabel, "Items");
    ExpectEditor([this](TFormNewGFF& nested) {
      New(nested, "elem");
      EXPECT_EQ("Struct", nested.cbFieldType->currentText().toStdString());
      EXPECT_FALSE(nested.cbFieldType->isEnabled());
      EXPECT_TRUE(nested.edMemToken->isEnabled());
      Set(nested.edTypeId, "listindex");
      Set(nested.edMemToken, "2DAMEMORY4");
      nested.btnSave->click();
    });
    outer.btnAddField->click();
  });
  // The file shows each outer modifier saved ahead of its sub-field, with the sub-field's key
  // added last in the parent's section and no Path key in sub-field sections.
  EXPECT_EQ(kHeadListingGff + Lines({"[p.utc]",
                                     "AddField0=st",
                                     "AddField1=lst",
                                     "[st]",
                                     "FieldType=Struct",
                                     "Path=",
                                     "Label=Sub",
                                     "TypeId=7",
                                     "AddField0=st_byte",
                                     "[st_byte]",
                                     "FieldType=Byte",
                                     "Label=B",
                                     "Value=1",
                                     "[lst]",
                                     "FieldType=List",
                                     "Path=",
                                     "Label=Items",
                                     "AddField0=elem",
                                     "[elem]",
                                     "FieldType=Struct",
                                     "Label=",
                                     "TypeId=listindex",
                                     "2DAMEMORY4=ListIndex"}),
            File());
}

// Add Field needs the list's label first; without one it warns and opens no nested editor, and no
// editor expectation is registered.
TEST_F(NewGffFieldTest, AListWithoutLabelOpensNoNestedEditor) {
  OpenAndSelect(kHeadListingGff);
  RunEditor([this](TFormNewGFF& editor) {
    New(editor, "lst");
    ChooseType(editor, "List");
    services.messages.Expect(MessageKind::Warning, "You must specify a field label!");
    editor.btnAddField->click();
  });
  EXPECT_EQ(kHeadListingGff, File());
}

// The changes file lives in its own folder, so the test can delete that folder mid-edit and make
// the nested save fail.
TEST_F(NewGffFieldTest, ANestedEditorIsFreedWhenAWriteInsideItFails) {
  ASSERT_TRUE(QDir(folder.path()).mkdir("mod"));
  OpenAndSelect(kHeadListingGff, "p.utc", "mod/changes.ini");
  const std::string path = PathOf("mod/changes.ini");
  RunEditor([&](TFormNewGFF& outer) {
    New(outer, "st");
    ChooseType(outer, "Struct");
    Set(outer.edTypeId, "1");
    ExpectEditor([&](TFormNewGFF& nested) {
      New(nested, "b");
      ChooseType(nested, "Byte");
      Set(nested.edLabel, "B");
      Set(nested.edValue, "1");
      // Removing the folder under the open editors makes the nested save's write fail with an
      // error that names the file's path.
      ASSERT_TRUE(QDir(folder.path() + "/mod").removeRecursively());
      services.messages.Expect(MessageKind::Error, MissingIniFileSentence(path).Bytes());
      nested.btnSave->click();
    });
    outer.btnAddField->click();
    // Although its write failed, the nested editor is freed once it closes.
    EXPECT_TRUE(outer.findChildren<TFormNewGFF*>().empty());
    // The GFF pane's list, read again when the editor closes, says so too.
    services.messages.Expect(MessageKind::Error, MissingIniFileSentence(path).Bytes());
  });
}

// Decided: the editor starts fresh each time, so a save cannot write the modifier
// edited last into another file's section.
TEST_F(NewGffFieldTest, TheEditorStartsFreshEachTime) {
  // The first run edits p.utc's modifier; the second opens for q.utc and must show nothing of it:
  // no section, Save and type disabled, empty fields and one blank list row.
  const std::string text =
      kHeadListingGff + Lines({"File1=q.utc", "[p.utc]", "AddField0=a", "[a]", "FieldType=Byte",
                               "Path=", "Label=A", "Value=1"});
  OpenAndSelect(text);
  RunEditor([this](TFormNewGFF& editor) {
    SelectRow(editor, 1);
    editor.btnEdit->click();
    EXPECT_EQ("A", editor.edLabel->text().toStdString());
    EXPECT_EQ("Byte", editor.cbFieldType->currentText().toStdString());
  });
  OpenAndSelect(text, "q.utc");
  RunEditor([](TFormNewGFF& editor) {
    EXPECT_EQ("", editor.GetModifierSection());
    EXPECT_FALSE(editor.btnSave->isEnabled());
    EXPECT_FALSE(editor.cbFieldType->isEnabled());
    EXPECT_EQ(-1, editor.cbFieldType->currentIndex());
    EXPECT_EQ("", editor.edLabel->text().toStdString());
    EXPECT_TRUE(editor.edPathToken->isEnabled());
    EXPECT_EQ("Add GFF Field [q.utc / ]", editor.windowTitle().toStdString());
    EXPECT_EQ((Rows{{"", "", "", ""}}), FieldRows(editor));
  });
  EXPECT_EQ(text, File());
}

// Decided: deleting the modifier being edited resets the editor, so a save cannot
// re-create it without its sub-fields; the pane's list shows the delete, so a move
// re-creates nothing either.
TEST_F(NewGffFieldTest, DeletingTheEditedModifier) {
  // Deleting st after a Yes answer removes its parent key, its section and its sub-field's [inner]
  // section, leaving A and B next to each other.
  const std::string text =
      kHeadListingGff + Lines({"[p.utc]", "A=1", "AddField0=st", "B=2", "[st]", "FieldType=Struct",
                               "Path=", "Label=", "TypeId=0", "AddField0=inner", "[inner]",
                               "FieldType=Byte", "Label=X", "Value=1"});
  OpenAndSelect(text);
  RunEditor([this](TFormNewGFF& editor) {
    SelectRow(editor, 1);
    editor.btnEdit->click();
    EXPECT_EQ("st", editor.GetModifierSection());
    services.messages.Expect(MessageKind::Confirmation,
                             "Are you sure you wish to remove the selected Field modifier \"st\"?",
                             MessageAnswer::Yes);
    editor.btnDelete->click();
    EXPECT_EQ("", editor.GetModifierSection());
    EXPECT_FALSE(editor.btnSave->isEnabled());
    EXPECT_EQ((Rows{{"", "", "", ""}}), FieldRows(editor));
  });
  EXPECT_EQ(kHeadListingGff + Lines({"[p.utc]", "A=1", "B=2"}), File());
  EXPECT_EQ((Rows{{"A", "1"}, {"B", "2"}}), PaneRows());
  // Pane row 1 is B, since the pane has no header row; moving it up swaps it with A.
  form->gridGffMod->SetRow(1);
  form->btnMoveGffModUp->click();
  EXPECT_EQ(kHeadListingGff + Lines({"[p.utc]", "B=2", "A=1"}), File());
}

// With another row selected, No keeps b, Yes removes its key and section, and the modifier being
// edited stays loaded with Save enabled.
TEST_F(NewGffFieldTest, DeletingAnotherModifierKeepsTheEdit) {
  const std::string text =
      kHeadListingGff + Lines({"[p.utc]", "AddField0=a", "AddField1=b", "[a]", "FieldType=Byte",
                               "Label=A", "[b]", "FieldType=Byte", "Label=B"});
  OpenAndSelect(text);
  RunEditor([this](TFormNewGFF& editor) {
    SelectRow(editor, 1);
    editor.btnEdit->click();
    SelectRow(editor, 2);
    services.messages.Expect(MessageKind::Confirmation,
                             "Are you sure you wish to remove the selected Field modifier \"b\"?",
                             MessageAnswer::No);
    editor.btnDelete->click();
    services.messages.Expect(MessageKind::Confirmation,
                             "Are you sure you wish to remove the selected Field modifier \"b\"?",
                             MessageAnswer::Yes);
    editor.btnDelete->click();
    EXPECT_EQ("a", editor.GetModifierSection());
    EXPECT_TRUE(editor.btnSave->isEnabled());
  });
  EXPECT_EQ(kHeadListingGff + Lines({"[p.utc]", "AddField0=a", "[a]", "FieldType=Byte", "Label=A"}),
            File());
}

// Field types are matched case-sensitively, so byte is invalid: loading warns and the later save
// warns too. With an empty list, Edit on its blank row and then Save each give their own warning.
TEST_F(NewGffFieldTest, LoadingWarnings) {
  const std::string text =
      kHeadListingGff + Lines({"[p.utc]", "AddField0=bad", "[bad]", "FieldType=byte"});
  OpenAndSelect(text);
  RunEditor([this](TFormNewGFF& editor) {
    SelectRow(editor, 1);
    services.messages.Expect(
        MessageKind::Warning,
        "Invalid Field Type data \"byte\" encountered! Not a valid field type!");
    editor.btnEdit->click();
    services.messages.Expect(MessageKind::Warning, "No valid Field Type has been set!");
    editor.btnSave->click();
  });
  OpenAndSelect(kHeadListingGff);
  RunEditor([this](TFormNewGFF& editor) {
    services.messages.Expect(MessageKind::Warning,
                             "Unable to load field type data! Something is probably wrong with "
                             "the data format in changes.ini...");
    editor.btnEdit->click();  // the empty row
    services.messages.Expect(
        MessageKind::Warning,
        "Error! I seem to have lost track of which section is being edited! Oh oh..");
    editor.btnSave->click();
  });
}

// The main window's info button opens the help first; the editor's info button then shows the
// new-field page and, pressed again, hides the help.
TEST_F(NewGffFieldTest, HelpButtonTogglesTheNewFieldPage) {
  OpenAndSelect(kHeadListingGff);
  quennet::TInfoForm& help = *forms->InfoForm;
  form->btnInfo->click();
  RunEditor([&help](TFormNewGFF& editor) {
    editor.btnNewFieldInfo->click();
    EXPECT_EQ(help.txtGFFInfo, help.ShownPage());
    editor.btnNewFieldInfo->click();
    EXPECT_FALSE(help.isVisible());
  });
}

}  // namespace
}  // namespace testing_support
