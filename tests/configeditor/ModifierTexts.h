// What the modifier tests share: changes.ini texts written line by line with CR LF
// endings (tests/support/IniText.h), and binary 2DA files built byte by byte
// (tests/support/GameFileBuilders.h).
#pragma once

#include <string>
#include <vector>

#include "platform/Files.h"
#include "tests/support/GameFileBuilders.h"
#include "tests/support/IniText.h"

namespace testing_support {

// A section after the modifier's, which no command on the modifier may change.
inline const std::string kTail = Lines({"[n]", "x=1"});

// New-field sections reached through "AddField" keys of two GFF files' sections, at any
// depth, through a loop and back up to a file's section, beside an install folder.
inline const std::string kNewFieldTree = Lines({
    "[GFFList]",
    "File0=p.utc",
    "File1=q.utc",
    "[p.utc]",
    "Tag=1",
    "AddField0=nf_a",
    "AddField1=",
    "[nf_a]",
    "FieldType=Struct",
    "AddField0=nf_b",
    "AddField1=P.utc",  // leads back up
    "[nf_b]",
    "FieldType=List",
    "addfield0=nf_deep",  // names a section with no key yet
    "AddField1=NF_A",     // a loop in another case
    "[q.utc]",
    "AddField0=nf_b",
    "[InstallList]",
    "install_folder0=override",
});

inline void Write2da(const std::string& path, const std::vector<std::string>& columns) {
  platform::ReplaceFile(path, TwoDaWithColumns(columns));
}

}  // namespace testing_support
