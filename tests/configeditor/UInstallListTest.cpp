// The install list's rules on whole changes.ini texts before and after, without widgets.
#include "configeditor/rules/UInstallList.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <functional>

#include "platform/Exceptions.h"
#include "tests/configeditor/ScratchIni.h"
#include "tests/platform/FaultInjector.h"
#include "tests/support/IniText.h"

namespace quennet {
namespace {

using testing_support::Lines;

// Ini(text) gives an ini loaded from `text`, and Text() gives the file's whole text afterwards;
// every case compares these.
class InstallListTest : public testing_support::ScratchIniTest {};

// Each case loads `before`, adds one entry, then checks the returned flag and the whole resulting
// text. New folder keys and sections take the least free number, and new keys go at the end of
// their section. Folder names compare with case. An entry already listed with the same kind writes
// nothing and returns false. The other kind moves the file from its FileN key to a new ReplaceN
// key.
TEST_F(InstallListTest, Add) {
  struct Case {
    const char* name;
    std::string before;
    TInstallEntry entry;
    bool written;
    std::string after;
  };
  const std::string empty = Lines({"[InstallList]", "", "[Other]", "a=1"});
  // In "first add", install_folder0 goes before the empty line inside [InstallList], and the new
  // [install_folder0] section is appended after [Other]. In the last case, INSTALL_FOLDER0 and
  // file0 block number 0 whatever their case.
  const Case cases[] = {
      {"first add",
       empty,
       {"override", "a.2da", false},
       true,
       Lines({"[InstallList]", "install_folder0=override", "", "[Other]", "a=1",
              "[install_folder0]", "File0=a.2da"})},
      {"the same again",
       Lines({"[InstallList]", "install_folder0=override", "[install_folder0]", "File0=a.2da"}),
       {"override", "a.2da", false},
       false,
       Lines({"[InstallList]", "install_folder0=override", "[install_folder0]", "File0=a.2da"})},
      {"replace re-kinds",
       Lines({"[InstallList]", "install_folder0=override", "[install_folder0]", "File0=a.2da",
              "File1=b.2da"}),
       {"override", "a.2da", true},
       true,
       Lines({"[InstallList]", "install_folder0=override", "[install_folder0]", "File1=b.2da",
              "Replace0=a.2da"})},
      {"another case is another folder",
       Lines({"[InstallList]", "install_folder0=override", "[install_folder0]", "File0=a.2da"}),
       {"Override", "a.2da", false},
       true,
       Lines({"[InstallList]", "install_folder0=override", "install_folder1=Override",
              "[install_folder0]", "File0=a.2da", "[install_folder1]", "File0=a.2da"})},
      {"least free numbers, any case",
       Lines({"[InstallList]", "INSTALL_FOLDER0=x", "[INSTALL_FOLDER0]", "file0=c"}),
       {"y", "d", false},
       true,
       Lines({"[InstallList]", "INSTALL_FOLDER0=x", "install_folder1=y", "[INSTALL_FOLDER0]",
              "file0=c", "[install_folder1]", "File0=d"})},
  };
  // Ini(c.before) reloads the scratch file for each case, so no case sees an earlier case's
  // writes.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(c.written, AddInstallEntry(Ini(c.before), c.entry));
    EXPECT_EQ(c.after, Text());
  }
}

// Three things are skipped: a folder key with an empty value (install_folder1), a folder with no
// section (install_folder2), and a file key with an empty value (File1). Entries come back in file
// order, and a Replace key marks the replace kind.
TEST_F(InstallListTest, ReadingSkipsEmptyValuesAndMissingSections) {
  TKV_Inifile& ini =
      Ini(Lines({"[InstallList]", "install_folder0=override",
                 "install_folder1=", "install_folder2=gone", "[install_folder0]", "File0=a.2da",
                 "File1=", "Replace2=b.2da", "[install_folder1]", "File0=c.2da"}));
  const std::vector<TInstallEntry> expected = {{"override", "a.2da", false},
                                               {"override", "b.2da", true}};
  EXPECT_EQ(expected, ReadInstallList(ini));
}

// A listed file gets its new key while its old key is still there; then the old key is removed.
// Trace: b takes File2 with {File0, File1} taken and File1 goes. The empty name is skipped. c
// takes the freed File1. a takes File3 with {File0, File1, File2} taken and File0 goes. The second
// call creates folder 1 and numbers its Replace keys from 0.
TEST_F(InstallListTest, MassAddInOrderMovingListedFiles) {
  TKV_Inifile& ini = Ini(Lines({"[InstallList]", "install_folder0=override", "[install_folder0]",
                                "File0=a.2da", "File1=b.2da"}));
  AddInstallFiles(ini, "override", {"b.2da", "", "c.2da", "a.2da"}, false);
  EXPECT_EQ(Lines({"[InstallList]", "install_folder0=override", "[install_folder0]", "File2=b.2da",
                   "File1=c.2da", "File3=a.2da"}),
            Text());
  AddInstallFiles(ini, "new", {"x", "y", "z"}, true);
  EXPECT_EQ(Lines({"[InstallList]", "install_folder0=override", "install_folder1=new",
                   "[install_folder0]", "File2=b.2da", "File1=c.2da", "File3=a.2da",
                   "[install_folder1]", "Replace0=x", "Replace1=y", "Replace2=z"}),
            Text());
}

// How many times the file is made durable (once per write of the file) while `run` runs.
int WritesOfTheFile(const std::function<void()>& run) {
  // A fault with an empty action lets every fsync go through and only counts it; Hits() gives the
  // count.
  testing_support::ScopedFault counting(
      {.call = testing_support::SystemCall::Fsync, .action = [] {}});
  run();
  return counting.Hits();
}

// One WriteString sets how many fsyncs a single write of the file costs. Adding two files must
// cost exactly that many, so the batch is written once. Then, with fsync failing with EIO, the
// call throws and the file's text is still `before`.
TEST_F(InstallListTest, MassAddWritesTheFileOnceOrNotAtAll) {
  const std::string before = Lines({"[InstallList]", "install_folder0=override"});
  TKV_Inifile& ini = Ini(before);
  const int oneWrite = WritesOfTheFile([&] { ini.WriteString("Other", "k", "v"); });
  ASSERT_GT(oneWrite, 0);
  // Ini(before) restores the starting text before each part.
  Ini(before);
  EXPECT_EQ(oneWrite, WritesOfTheFile([&] {
              AddInstallFiles(scratch.Ini(), "new", {"x", "y"}, false);
            }));

  Ini(before);
  {
    testing_support::ScopedFault failingDisk(
        {.call = testing_support::SystemCall::Fsync, .error = EIO});
    EXPECT_THROW(AddInstallFiles(scratch.Ini(), "new", {"x", "y"}, false), platform::Exception);
  }
  EXPECT_EQ(before, Text());
}

// Deleting matches folder and file names without case ("OVERRIDE", "A.2DA") and searches every
// folder of that name. The entry's kind must match. A folder left empty loses its section and its
// key in [InstallList]. The remaining folders keep their numbers.
TEST_F(InstallListTest, Delete) {
  struct Case {
    const char* name;
    std::string before;
    TInstallEntry entry;
    bool deleted;
    std::string after;
  };
  const std::string twoFolders = Lines(
      {"[InstallList]", "install_folder0=override", "install_folder1=Override", "[install_folder0]",
       "File0=a.2da", "File1=b.2da", "[install_folder1]", "File0=c.2da", "Replace0=d.2da"});
  const Case cases[] = {
      {"in the first folder of that name",
       twoFolders,
       {"OVERRIDE", "A.2DA", false},
       true,
       Lines({"[InstallList]", "install_folder0=override", "install_folder1=Override",
              "[install_folder0]", "File1=b.2da", "[install_folder1]", "File0=c.2da",
              "Replace0=d.2da"})},
      {"in the second folder of that name",
       twoFolders,
       {"override", "c.2da", false},
       true,
       Lines({"[InstallList]", "install_folder0=override", "install_folder1=Override",
              "[install_folder0]", "File0=a.2da", "File1=b.2da", "[install_folder1]",
              "Replace0=d.2da"})},
      {"the other kind does not match",
       twoFolders,
       {"override", "d.2da", false},
       false,
       twoFolders},
      {"the last entry takes its folder",
       Lines({"[InstallList]", "install_folder0=override", "install_folder1=x", "[install_folder0]",
              "Replace0=a.2da", "[install_folder1]", "File0=b"}),
       {"override", "a.2da", true},
       true,
       Lines({"[InstallList]", "install_folder1=x", "[install_folder1]", "File0=b"})},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(c.deleted, DeleteInstallEntry(Ini(c.before), c.entry));
    EXPECT_EQ(c.after, Text());
  }
}

}  // namespace
}  // namespace quennet
