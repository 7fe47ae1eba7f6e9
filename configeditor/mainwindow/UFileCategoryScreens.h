// The screen half of the three listed-file categories (2DA, GFF, soundset files): the
// tree node, the "&Modifiers" item, the tree pop-up's items, the background hints and
// the remove command's warning. What a rule needs of a category is in
// rules/UFileCategories.h.
#pragma once

#include <array>

#include "configeditor/rules/UFileCategories.h"

namespace quennet {

struct TFileCategoryScreen {
  TFileKind kind;
  // The category's fixed tree node: its text and position.
  const char* nodeText;
  int nodePosition;
  // "&Modifiers" item: component name, text, Ctrl + this letter.
  const char* menuItemName;
  const char* menuItemText;
  char shortcutLetter;
  // The tree pop-up's add and delete items.
  const char* addItemName;
  const char* addItemText;
  const char* deleteItemName;
  const char* deleteItemText;
  // Background hints: the category has file nodes / has none.
  const char* selectFileHint;
  const char* addFilesHint;
  // The remove command without a file node of the category selected.
  const char* noFileSelectedWarning;
};

// In the order of kFileCategories.
inline constexpr std::array<TFileCategoryScreen, 3> kFileCategoryScreens = {{
    {.kind = TFileKind::TwoDa,
     .nodeText = "2DA Files",
     .nodePosition = 3,
     .menuItemName = "mnuAdd2da",
     .menuItemText = "Add 2&DA File...",
     .shortcutLetter = 'D',
     .addItemName = "Add2dafile1",
     .addItemText = "Add 2da file...",
     .deleteItemName = "Delete2dafile1",
     .deleteItemText = "Delete 2da file...",
     .selectFileHint = "Select a 2DA file to edit in the list to the left.",
     .addFilesHint = "Use the Modifiers menu to add new 2DA files..",
     .noFileSelectedWarning = "No 2da file has been selected in the list to be deleted"},
    {.kind = TFileKind::Gff,
     .nodeText = "GFF Files",
     .nodePosition = 4,
     .menuItemName = "mnuAddGff",
     .menuItemText = "Add &GFF File...",
     .shortcutLetter = 'G',
     .addItemName = "AddGFFFile1",
     .addItemText = "Add GFF File...",
     .deleteItemName = "DeleteGFFfile1",
     .deleteItemText = "Delete GFF file...",
     .selectFileHint = "Select a GFF file to edit in the list to the left.",
     .addFilesHint = "Use the Modifiers menu to add new GFF files..",
     .noFileSelectedWarning = "No GFF format file has been selected in the list to be deleted"},
    {.kind = TFileKind::Ssf,
     .nodeText = "Soundset Files",
     .nodePosition = 6,
     .menuItemName = "AddSSFFile2",
     .menuItemText = "Add &SSF File...",
     .shortcutLetter = 'U',
     .addItemName = "AddSSFFile1",
     .addItemText = "Add SSF File...",
     .deleteItemName = "DeleteSSFFile1",
     .deleteItemText = "Delete SSF File...",
     .selectFileHint = "Select a SSF file to edit in the list to the left.",
     .addFilesHint = "Use the Modifiers menu to add new SSF files..",
     .noFileSelectedWarning = "No SSF format file has been selected in the list to be deleted"},
}};

constexpr const TFileCategoryScreen& ScreenOf(TFileKind kind) {
  for (const TFileCategoryScreen& screen : kFileCategoryScreens) {
    if (screen.kind == kind) return screen;
  }
  return kFileCategoryScreens.front();
}

}  // namespace quennet
