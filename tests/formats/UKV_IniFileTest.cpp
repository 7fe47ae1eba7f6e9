// The INI accessor on real files: whole-file texts before and after each operation.
// Write failures are provoked without chmod (the tests may run as root): a path inside
// a folder that does not exist, a folder or a FIFO in the file's place, or a fault
// injected into the writes of the atomic replace.
#include <fcntl.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <sstream>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "formats/UKV_IniFile.h"
#include "platform/Exceptions.h"
#include "platform/PrivateProfile.h"
#include "platform/ProfileText.h"
#include "tests/platform/FaultInjector.h"
#include "tests/support/Raises.h"
#include "tests/support/ScratchFolder.h"

namespace {

using ::testing::ElementsAre;

// Fixture giving each test a fresh scratch folder and helpers that write and read whole files as
// raw bytes, so line endings and byte-order marks reach the disk and come back unchanged.
class IniFileTest : public ::testing::Test {
 protected:
  void WriteFile(const std::string& content) { WriteFileAt(FPath, content); }
  static void WriteFileAt(const std::string& path, const std::string& content) {
    // The temporary stream is flushed and closed at the end of this statement, so the bytes are on
    // disk before the accessor under test opens the path; trunc drops any longer earlier content.
    std::ofstream(path, std::ios::binary | std::ios::trunc) << content;
  }
  std::string ReadFile() const { return ReadFileAt(FPath); }
  // A path that cannot be opened gives an empty string rather than an error; the edit cases rely
  // on this when they expect "" for a file that was never created.
  static std::string ReadFileAt(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream content;
    content << in.rdbuf();
    return content.str();
  }
  // Returns 0 when stat fails. Comparing inode numbers tells whether the file was replaced by the
  // atomic rewrite or left alone, which comparing the bytes alone cannot show.
  ino_t InodeOf(const std::string& path) const {
    struct stat info {};
    return ::stat(path.c_str(), &info) == 0 ? info.st_ino : 0;
  }

  // Declared before the two paths below, since members are initialized in declaration order and
  // both paths ask the folder for its path.
  testing_support::ScratchFolder scratch;
  std::string FFolder = scratch.Path();
  // Only a path: no test finds a file here until it writes one.
  std::string FPath = scratch.PathOf("changes.ini");
};

// One edit scenario: the file text before (or no file), one operation on a fresh accessor, and the
// exact bytes expected afterwards.
struct EditCase {
  const char* name;
  std::optional<std::string> before;  // nothing: there is no file
  std::function<void(TKV_Inifile&)> edit;
  std::string after;
};

// Each case starts from a clean slate: the old file is removed, the "before" text is written if
// there is one, and a new accessor is made, so no case inherits state from the one before. The
// check is on the whole file, not on what the accessor reports.
void RunEditCases(const std::string& path, const std::vector<EditCase>& cases) {
  for (const EditCase& c : cases) {
    std::filesystem::remove(path);
    if (c.before) std::ofstream(path, std::ios::binary) << *c.before;
    TKV_Inifile ini(path);
    c.edit(ini);
    std::ifstream in(path, std::ios::binary);
    std::ostringstream content;
    content << in.rdbuf();
    // The case name goes with the failure, so one table can hold many scenarios and still point at
    // the one that broke.
    EXPECT_EQ(c.after, content.str()) << c.name;
  }
}

// Builders for the common edits; the lambdas capture their arguments by value, so they stay valid
// after the temporaries in the case tables are gone.
auto Write(std::string section, std::string key, std::string value) {
  return [=](TKV_Inifile& ini) { ini.WriteString(section, key, value); };
}
auto Delete(std::string section, std::string key) {
  return [=](TKV_Inifile& ini) { ini.DeleteKey(section, key); };
}
auto Erase(std::string section) {
  return [=](TKV_Inifile& ini) { ini.EraseSection(section); };
}

// Writes change only the line they must and insert new lines where a reader expects them; every
// other byte, including comments, blanks, odd lines, LF-only endings and the byte-order mark, is
// kept. Values are stored as given, except that line breaks become escapes and a NUL ends the
// value.
TEST_F(IniFileTest, WritesPlaceKeysAndKeepEveryOtherLine) {
  RunEditCases(
      FPath,
      {
          {"a missing file is created", std::nullopt, Write("Settings", "Version", "1"),
           "[Settings]\r\nVersion=1\r\n"},
          {"an empty file", "", Write("S", "k", "v"), "[S]\r\nk=v\r\n"},
          {"an existing key keeps its place", "[A]\r\nx=1\r\ny=2\r\n[B]\r\nz=3\r\n",
           Write("A", "x", "9"), "[A]\r\nx=9\r\ny=2\r\n[B]\r\nz=3\r\n"},
          {"a new key follows the last key of its section",
           "[A]\r\nx=1\r\n\r\n; about B\r\n[B]\r\nz=3\r\n", Write("A", "n", "5"),
           "[A]\r\nx=1\r\nn=5\r\n\r\n; about B\r\n[B]\r\nz=3\r\n"},
          {"a new section goes after every line", "[A]\r\nx=1\r\n; end\r\n\r\n",
           Write("C", "k", "v"), "[A]\r\nx=1\r\n; end\r\n\r\n[C]\r\nk=v\r\n"},
          {"a last line without a line break", "[A]\r\nx=1", Write("A", "y", "2"),
           "[A]\r\nx=1\r\ny=2\r\n"},
          {"a last section line without a line break", "[A]", Write("A", "y", "2"),
           "[A]\r\ny=2\r\n"},
          {"names compare without case; the stored name stays", "[Sec]\r\nKey=1\r\n",
           Write("SEC", "KEY", "2"), "[Sec]\r\nKey=2\r\n"},
          {"LF-only lines are kept, new lines get CR LF", "[A]\nx=1\n[B]\ny=2\n",
           Write("B", "z", "3"), "[A]\nx=1\n[B]\ny=2\nz=3\r\n"},
          {"a replaced line keeps its line ending", "[A]\nx=1\ny=2\n", Write("A", "x", "7"),
           "[A]\nx=7\ny=2\n"},
          {"a section line without keys receives the key", "[A]\r\n; none yet\r\n[B]\r\nk=1\r\n",
           Write("a", "n", "1"), "[A]\r\nn=1\r\n; none yet\r\n[B]\r\nk=1\r\n"},
          {"a comment is never a key", "[A]\r\n;x=1\r\nx y\r\n", Write("A", "x", "2"),
           "[A]\r\nx=2\r\n;x=1\r\nx y\r\n"},
          {"blanks and odd lines stay byte for byte",
           "  [ A ]  \r\n  k  =  v  \r\n\tjunk line\r\n=empty\r\n", Write("A", "new", "1"),
           "  [ A ]  \r\n  k  =  v  \r\n\tjunk line\r\n=empty\r\nnew=1\r\n"},
          {"the value is written as given", "", Write("S", "k", " spaced \"value\" "),
           "[S]\r\nk= spaced \"value\" \r\n"},
          {"line breaks are escaped", "", Write("S", "k", "a\r\nb"), "[S]\r\nk=a<#CR#><#LF#>b\r\n"},
          {"a leading line feed is escaped", "", Write("S", "k", "\nx"), "[S]\r\nk=<#LF#>x\r\n"},
          {"a value is cut at its first NUL", "", Write("S", "k", std::string("ab\0cd", 5)),
           "[S]\r\nk=ab\r\n"},
          {"a section that stands twice is its first block", "[A]\r\nx=1\r\n[B]\r\n[a]\r\ny=2\r\n",
           Write("A", "z", "3"), "[A]\r\nx=1\r\nz=3\r\n[B]\r\n[a]\r\ny=2\r\n"},
          {"the first of two keys of one name is written", "[A]\r\nx=1\r\nX=2\r\n",
           Write("A", "x", "3"), "[A]\r\nx=3\r\nX=2\r\n"},
          {"a byte-order mark stays in front", "\xEF\xBB\xBF[A]\r\nx=1\r\n", Write("A", "y", "2"),
           "\xEF\xBB\xBF[A]\r\nx=1\r\ny=2\r\n"},
          {"integers in decimal", "", [](TKV_Inifile& ini) { ini.WriteInteger("S", "n", -7); },
           "[S]\r\nn=-7\r\n"},
          {"truth values as 1 and 0", "",
           [](TKV_Inifile& ini) {
             // True is stored as 1 and false as 0, each on its own line in call order.
             ini.WriteBool("S", "t", true);
             ini.WriteBool("S", "f", false);
           },
           "[S]\r\nt=1\r\nf=0\r\n"},
          {"a name written twice in two cases leaves one key", "",
           [](TKV_Inifile& ini) {
             // Key names match without case: the second write finds "key" and replaces its value,
             // while the first spelling stays on disk.
             ini.WriteString("S", "key", "first");
             ini.WriteString("S", "KEY", "second");
           },
           "[S]\r\nkey=second\r\n"},
      });
}

// Removals take out exactly the key line, or a section's headers and key lines, while comments and
// other sections stay; an absent name changes nothing.
TEST_F(IniFileTest, DeletesAndErasesLeaveTheRestAsItWas) {
  RunEditCases(
      FPath,
      {
          {"a key line goes", "[A]\r\nx=1\r\ny=2\r\n", Delete("a", "X"), "[A]\r\ny=2\r\n"},
          {"the last key leaves the section line", "[A]\r\nx=1\r\n[B]\r\ny=2\r\n", Delete("A", "x"),
           "[A]\r\n[B]\r\ny=2\r\n"},
          {"the line that counts goes", "[A]\r\nx=1\r\nX=2\r\n", Delete("A", "x"),
           "[A]\r\nX=2\r\n"},
          {"an absent key changes nothing", "[A]\r\nx=1", Delete("A", "y"), "[A]\r\nx=1"},
          {"a key of another section stays", "[A]\r\nx=1\r\n[B]\r\nx=2\r\n", Delete("B", "x"),
           "[A]\r\nx=1\r\n[B]\r\n"},
          {"a section goes, its comments stay", "; head\r\n[A]\r\nx=1\r\n; c\r\n\r\n[B]\r\ny=2\r\n",
           Erase("a"), "; head\r\n; c\r\n[B]\r\ny=2\r\n"},
          {"every section of the name goes", "[A]\r\nx=1\r\n[B]\r\ny=2\r\n[A]\r\nz=3\r\n",
           Erase("A"), "[B]\r\ny=2\r\n"},
          {"an absent section changes nothing", "[A]\r\nx=1", Erase("B"), "[A]\r\nx=1"},
          {"deleting in a missing file creates nothing", std::nullopt, Delete("A", "x"), ""},
      });
  // The last case deleted a key from a missing file; that must not have created one.
  EXPECT_FALSE(std::filesystem::exists(FPath));
}

// A removal that finds nothing must not rewrite at all; the unchanged inode shows that no
// replacement file was renamed over the original.
TEST_F(IniFileTest, NothingToRemoveDoesNotRewriteTheFile) {
  WriteFile("[A]\r\nx=1\r\n");
  ino_t before = InodeOf(FPath);
  TKV_Inifile ini(FPath);
  ini.DeleteKey("A", "y");
  ini.DeleteKey("B", "x");
  ini.EraseSection("B");
  EXPECT_EQ(before, InodeOf(FPath));
}

struct ReadCase {
  std::string content;
  std::string section, key;
  std::string expected;
};

// Reads trim blanks around names and values, strip one pair of matching quotes, decode only the
// upper-case escapes, ignore lines before the first header and every later block of a section, and
// take a header up to its first "]". For example "k=\"half'" keeps both quotes because they
// differ, and "[A] ; the a section" still names A.
TEST_F(IniFileTest, ReadsFollowThePrivateProfileConventions) {
  const ReadCase cases[] = {
      {"[A]\r\nk=v\r\n", "A", "k", "v"},
      {"\xEF\xBB\xBF[A]\r\nk=v\r\n", "A", "k", "v"},
      {"  [ A ]  \r\n  k  =  v w  \r\n", "a", "K", "v w"},
      {"[A]\nk=v", "A", "k", "v"},
      {"[A]\r\nk=\"quoted\"\r\n", "A", "k", "quoted"},
      {"[A]\r\nk='quoted'\r\n", "A", "k", "quoted"},
      {"[A]\r\nk=\"half'\r\n", "A", "k", "\"half'"},
      {"[A]\r\nk=\"\r\n", "A", "k", "\""},
      {"[A]\r\nk=a=b\r\n", "A", "k", "a=b"},
      {"[A]\r\nk=\r\n", "A", "k", ""},
      {"[A]\r\n;k=v\r\n", "A", "k", "default"},
      {"[A]\r\nk v\r\n", "A", "k v", "default"},
      {"k=v\r\n[A]\r\n", "A", "k", "default"},
      {"[A]\r\nk=v\r\n", "B", "k", "default"},
      {"[A]\r\nk=first\r\nK=second\r\n", "A", "k", "first"},
      {"[A]\r\n[B]\r\n[A]\r\nk=v\r\n", "A", "k", "default"},
      {"[A]\r\nk=first\r\n[A]\r\nk=v\r\n", "A", "k", "first"},
      {"[A\r\nk=v\r\n", "A", "k", "v"},
      {"[A]]\r\nk=v\r\n", "A", "k", "v"},
      {"[A]\r\n[k=v\r\n", "A", "k", "default"},
      {"[A] ; the a section\r\nk=v\r\n", "A", "k", "v"},
      {"[A] ; the a section\r\nk=v\r\n", "A ; the a section", "k", "default"},
      {"[A]\r\nk=line<#LF#>break<#CR#>\r\n", "A", "k", "line\nbreak\r"},
      {"[A]\r\nk=<#LF#>\r\n", "A", "k", "\n"},
      {"[A]\r\nk=<#lf#>\r\n", "A", "k", "<#lf#>"},
      {"[A]\r\nk=<#CR#><#LF#>\r\n", "A", "k", "\r\n"},
  };
  // Each case rewrites the file and makes a new accessor, so no parse from an earlier case can
  // leak into the next.
  for (const ReadCase& c : cases) {
    WriteFile(c.content);
    TKV_Inifile ini(FPath);
    EXPECT_EQ(c.expected, ini.ReadString(c.section, c.key, "default")) << c.content;
  }
}

// No file exists here, so the default is returned, and it passes through the same decoding as a
// stored value: "a<#LF#>b" comes back with a real line feed.
TEST_F(IniFileTest, ADefaultIsDecodedToo) {
  TKV_Inifile ini(FPath);
  EXPECT_EQ("a\nb", ini.ReadString("A", "k", "a<#LF#>b"));
}

// Each write replaces the previous value of the same key; every value, including ones made only of
// CR or LF, must survive the escaping on write and the decoding on read.
TEST_F(IniFileTest, ValuesReadBackAsWritten) {
  const std::string values[] = {"\n",     "\r",       "a\n",     "\r\n", "\nfirst",
                                "a\r\nb", "last\n\r", "x\ry\nz", "plain"};
  TKV_Inifile ini(FPath);
  for (const std::string& value : values) {
    ini.WriteString("S", "k", value);
    EXPECT_EQ(value, ini.ReadString("S", "k", "")) << value;
  }
}

// The write stores all 3000 characters; only the read is cut, returning the first 2047.
TEST_F(IniFileTest, ValuesAreCutTo2047StoredCharacters) {
  std::string value(3000, 'v');
  TKV_Inifile ini(FPath);
  ini.WriteString("S", "long", value);
  EXPECT_EQ("[S]\r\nlong=" + value + "\r\n", ReadFile());
  EXPECT_EQ(value.substr(0, 2047), ini.ReadString("S", "long", ""));
  // The limit counts the stored text: each escaped line break takes six characters.
  ini.WriteString("S", "breaks", std::string(400, '\n'));
  // 400 line feeds are stored as 400 escapes of six characters each, 2400 in all. Cutting at 2047
  // keeps 341 whole escapes (2046 characters) plus the "<" that opens the next one; that lone
  // fragment cannot be decoded and comes back as it is.
  EXPECT_EQ(std::string(341, '\n') + "<", ini.ReadString("S", "breaks", ""));
}

// ReadInteger accepts decimal with an optional minus and hex after a 0x or 0X prefix, and returns
// the default for anything else, for an empty value and for any number outside the signed 32-bit
// range: "0x80000000" and "2147483648" both give 99, while "007" is plain decimal 7.
TEST_F(IniFileTest, ReadIntegerAndReadBool) {
  struct Case {
    const char* stored;  // nullptr: no such key
    int32_t expected;
  } cases[] = {
      {"0x1A", 26},
      {"0X1a", 26},
      {"0x", 99},
      {"0x7FFFFFFF", 2147483647},
      {"0x80000000", 99},
      {"0xG", 99},
      {"letters", 99},
      {nullptr, 99},
      {"", 99},
      {"-5", -5},
      {"12", 12},
      {"2147483647", 2147483647},
      {"2147483648", 99},
      {"-2147483648", -2147483647 - 1},
      {"-2147483649", 99},
      {"1.5", 99},
      {"-", 99},
      {"007", 7},
      {"$1A", 99},
  };
  for (const Case& c : cases) {
    // Without a stored text the file holds only the header, so the key is absent rather than
    // empty.
    WriteFile(c.stored ? "[S]\r\nn=" + std::string(c.stored) + "\r\n" : "[S]\r\n");
    TKV_Inifile ini(FPath);
    EXPECT_EQ(c.expected, ini.ReadInteger("S", "n", 99)) << (c.stored ? c.stored : "(absent)");
  }
  // ReadBool treats a stored integer as true when it is not zero, hex included; for a text that is
  // no integer, like "yes", it returns whatever default was passed, as the two reads of "word"
  // show.
  WriteFile("[S]\r\ntwo=2\r\nhex=0x1\r\nzero=0\r\nword=yes\r\n");
  TKV_Inifile ini(FPath);
  EXPECT_TRUE(ini.ReadBool("S", "two", false));
  EXPECT_TRUE(ini.ReadBool("S", "hex", false));
  EXPECT_FALSE(ini.ReadBool("S", "zero", true));
  EXPECT_TRUE(ini.ReadBool("S", "word", true));
  EXPECT_FALSE(ini.ReadBool("S", "word", false));
  EXPECT_TRUE(ini.ReadBool("S", "absent", true));
}

// Calls through the base-class reference must still escape and decode, so code holding the
// accessor as its base type gets the same stored bytes.
TEST_F(IniFileTest, InheritedReadsAndWritesGoThroughTheEscaping) {
  TKV_Inifile ini(FPath);
  TCustomIniFile& base = ini;
  base.WriteString("S", "k", "a\nb");
  EXPECT_EQ("[S]\r\nk=a<#LF#>b\r\n", ReadFile());
  // The file is rewritten behind the accessor; the next read parses it afresh.
  WriteFile("[S]\r\nn=<#LF#>12\r\n");
  // The decoded line break makes the text no number.
  EXPECT_EQ(-1, base.ReadInteger("S", "n", -1));
}

// ReadSection lists key names in file order as stored, skips comments and lines without "=", and
// leaves out later keys of a name already listed (SECOND after second); names are not decoded.
// ReadSectionValues gives the same keys as name=value with the escapes decoded, name included. An
// absent section gives empty lists.
TEST_F(IniFileTest, SectionListsAndValues) {
  WriteFile(
      "[A]\r\nsecond=2\r\n; note\r\nfirst=1\r\nSECOND=3\r\nno "
      "key\r\nk<#LF#>ey=v<#CR#>\r\n[B]\r\nb=1\r\n");
  TKV_Inifile ini(FPath);
  EXPECT_THAT(ini.ReadSection("a"), ElementsAre("second", "first", "k<#LF#>ey"));
  EXPECT_THAT(ini.ReadSectionValues("A"), ElementsAre("second=2", "first=1", "k\ney=v\r"));
  EXPECT_TRUE(ini.ReadSection("C").empty());
  EXPECT_TRUE(ini.ReadSectionValues("C").empty());
}

// A header with no key under it does not count as a section; a later write reuses that header line
// rather than adding another.
TEST_F(IniFileTest, ASectionExistsWhileItHoldsAKey) {
  WriteFile("[A]\r\nx=1\r\n[B]\r\ny=2\r\n");
  TKV_Inifile ini(FPath);
  EXPECT_TRUE(ini.SectionExists("a"));
  ini.DeleteKey("A", "x");
  EXPECT_FALSE(ini.SectionExists("A"));
  EXPECT_TRUE(ini.ReadSection("A").empty());
  ini.WriteString("A", "z", "3");
  EXPECT_TRUE(ini.SectionExists("A"));
  EXPECT_EQ("[A]\r\nz=3\r\n[B]\r\ny=2\r\n", ReadFile());
}

// About 2000 lines of some 30 bytes each; the list must hold every key, in order, however long the
// section is.
TEST_F(IniFileTest, LongKeyListsAreNeverCut) {
  std::string content = "[Big]\r\n";
  for (int i = 0; i < 2000; ++i)
    content += "AVeryLongModifierKeyName_" + std::to_string(i) + "=x\r\n";
  WriteFile(content);
  TKV_Inifile ini(FPath);
  std::vector<std::string> keys = ini.ReadSection("Big");
  ASSERT_EQ(2000u, keys.size());
  EXPECT_EQ("AVeryLongModifierKeyName_1999", keys.back());
}

// A missing file, a file in a missing folder, a folder or a FIFO in the file's place, and an empty
// path all read as an empty file: each read returns its default and the lists are empty, with
// nothing thrown.
TEST_F(IniFileTest, MissingOrUnreadableFilesReadAsEmpty) {
  std::filesystem::create_directory(FFolder + "/folder.ini");
  ASSERT_EQ(0, ::mkfifo((FFolder + "/fifo.ini").c_str(), 0600));
  for (const std::string& path : {FPath, FFolder + "/missing/changes.ini", FFolder + "/folder.ini",
                                  FFolder + "/fifo.ini", std::string()}) {
    TKV_Inifile ini(path);
    EXPECT_EQ("d", ini.ReadString("A", "k", "d")) << path;
    EXPECT_EQ(5, ini.ReadInteger("A", "k", 5)) << path;
    EXPECT_TRUE(ini.ReadSection("A").empty()) << path;
    EXPECT_TRUE(ini.ReadSectionValues("A").empty()) << path;
    EXPECT_FALSE(ini.SectionExists("A")) << path;
  }
  // Reading must never create the file.
  EXPECT_FALSE(std::filesystem::exists(FPath));
}

// Passes only when the operation raises EIniFileException with exactly this message; no exception
// is a non-fatal failure, and an exception of any other type escapes and fails the test.
void ExpectUnableToWrite(const std::string& path, const std::function<void()>& operation,
                         const char* what) {
  try {
    operation();
    ADD_FAILURE() << what << " on " << path << " raised nothing";
  } catch (const platform::EIniFileException& error) {
    EXPECT_EQ("Unable to write to " + path, error.Message()) << what;
  }
}

// A refused name: the write error, then a sentence of ours that names the name.
void ExpectRefused(const std::string& path, const std::function<void()>& operation,
                   const std::string& name) {
  try {
    operation();
    ADD_FAILURE() << "the name " << name << " was not refused";
  } catch (const platform::EIniFileException& error) {
    // The message's first line is the plain write error, so callers matching on it see the same
    // start for every failed write.
    EXPECT_THAT(error.Message(), ::testing::StartsWith("Unable to write to " + path + "\n"));
    EXPECT_THAT(error.Message(), ::testing::HasSubstr("\"" + name + "\""));
  }
}

// Every write raises the same message for each of these paths. Deletes and erases read an empty
// file, find nothing to remove and so never try to write.
TEST_F(IniFileTest, UnwritablePathsRaiseUnableToWrite) {
  std::filesystem::create_directory(FFolder + "/folder.ini");
  ASSERT_EQ(0, ::mkfifo((FFolder + "/fifo.ini").c_str(), 0600));
  for (const std::string& path : {FFolder + "/missing/changes.ini", FFolder + "/folder.ini",
                                  FFolder + "/fifo.ini", std::string()}) {
    TKV_Inifile ini(path);
    ExpectUnableToWrite(
        path, [&] { ini.WriteString("A", "k", "v"); }, "WriteString");
    ExpectUnableToWrite(
        path, [&] { ini.WriteInteger("A", "k", 1); }, "WriteInteger");
    ExpectUnableToWrite(
        path, [&] { ini.WriteBool("A", "k", true); }, "WriteBool");
    // Nothing is there to remove: nothing to write, nothing to fail.
    EXPECT_NO_THROW(ini.DeleteKey("A", "k"));
    EXPECT_NO_THROW(ini.EraseSection("A"));
  }
  // A failed write must not create the folder it would have needed.
  EXPECT_FALSE(std::filesystem::exists(FFolder + "/missing"));
}

// fsync fails with EIO while the fault lives, so every change that must rewrite the file raises,
// be it a replaced value, a new section, a delete or an erase.
TEST_F(IniFileTest, AFailedRewriteLeavesTheFileAsItWas) {
  const std::string path = FPath;
  const std::string content = "[A]\r\nx=1\r\ny=2\r\n";
  WriteFileAt(path, content);
  TKV_Inifile ini(path);
  testing_support::ScopedFault failingDisk(
      {.call = testing_support::SystemCall::Fsync, .error = EIO});
  ExpectUnableToWrite(
      path, [&] { ini.WriteString("A", "x", "changed"); }, "WriteString");
  ExpectUnableToWrite(
      path, [&] { ini.WriteString("B", "new", "1"); }, "WriteString");
  ExpectUnableToWrite(
      path, [&] { ini.DeleteKey("A", "x"); }, "DeleteKey");
  ExpectUnableToWrite(
      path, [&] { ini.EraseSection("A"); }, "EraseSection");
  // These find nothing to remove, write nothing and so never reach the failing call.
  EXPECT_NO_THROW(ini.DeleteKey("A", "absent"));
  EXPECT_NO_THROW(ini.EraseSection("absent"));
  // Both the bytes on disk and what the accessor reads back must show the state before the failed
  // changes; none of them lingers in memory.
  EXPECT_EQ(content, ReadFileAt(path));
  EXPECT_EQ("1", ini.ReadString("A", "x", ""));
  EXPECT_THAT(ini.ReadSection("A"), ElementsAre("x", "y"));
  EXPECT_FALSE(ini.SectionExists("B"));
}

// A CR, LF or NUL in a section or key name would break the line it is stored on, so each is
// refused before any write, in either place.
TEST_F(IniFileTest, NamesThatWouldSplitALineAreRefused) {
  const std::string content = "[A]\r\nx=1\r\n";
  WriteFile(content);
  TKV_Inifile ini(FPath);
  const std::string names[] = {"a\rb", "a\nb", std::string("a\0b", 3), "\n[B]"};
  for (const std::string& name : names) {
    ExpectRefused(
        FPath, [&] { ini.WriteString(name, "k", "v"); }, name);
    ExpectRefused(
        FPath, [&] { ini.WriteString("A", name, "v"); }, name);
  }
  // Only the escaping accessor can carry line breaks in values.
  TIniFile raw(FPath);
  ExpectUnableToWrite(
      FPath, [&] { raw.WriteString("A", "x", "a\nb"); }, "raw value with LF");
  ExpectUnableToWrite(
      FPath, [&] { raw.WriteString("A", "x", "a\rb"); }, "raw value with CR");
  // No refused call may have changed the file.
  EXPECT_EQ(content, ReadFile());
}

// Each read parses the file again: a rewrite of the same size within one clock tick, a write by
// another accessor and a removal are all seen at once.
TEST_F(IniFileTest, EveryReadSeesTheFileAsItStands) {
  WriteFile("[A]\r\nk=1\r\n");
  TKV_Inifile ini(FPath);
  TKV_Inifile other(FPath);
  EXPECT_EQ("1", ini.ReadString("A", "k", ""));
  // Rewritten in place, same size, within the same tick of the file-system clock.
  WriteFile("[A]\r\nk=2\r\n");
  EXPECT_EQ("2", ini.ReadString("A", "k", ""));
  other.WriteString("A", "k", "3");
  EXPECT_EQ("3", ini.ReadString("A", "k", ""));
  std::filesystem::remove(FPath);
  EXPECT_EQ("gone", ini.ReadString("A", "k", "gone"));
  // This accessor was made without the refusal mode, so a write to the removed file creates it
  // anew with only the new key.
  ini.WriteString("A", "j", "4");
  EXPECT_EQ("[A]\r\nj=4\r\n", ReadFile());
  EXPECT_EQ("4", other.ReadString("A", "j", ""));
}

// Parsing and then rebuilding must give back every byte, even a lone CR, a NUL, a byte-order mark
// alone or a last line without an ending.
TEST(ProfileTextTest, TheParseGivesBackEveryByte) {
  const std::string contents[] = {
      "",
      "\n",
      "\r\n",
      "\r",
      "[A]",
      "[A]\r",
      "a\r\r\nb",
      "[A]\nk=v\r\n;c",
      "\xEF\xBB\xBF",
      "\xEF\xBB\xBF\n",
      std::string("k=\0\n", 4),
      "\n\n[A]\n\n",
  };
  for (const std::string& content : contents)
    EXPECT_EQ(content, platform::ProfileText(content).Content());
}

TEST_F(IniFileTest, AReadOnlyFileIsNotWritten) {
  // Root ignores permission bits, so under root a write cannot be made to fail this way.
  if (::geteuid() == 0) GTEST_SKIP() << "root writes read-only files";
  const std::string content = "[A]\r\nx=1\r\n";
  WriteFile(content);
  ::chmod(FPath.c_str(), 0444);
  TKV_Inifile ini(FPath);
  ExpectUnableToWrite(
      FPath, [&] { ini.WriteString("A", "y", "2"); }, "WriteString");
  ExpectUnableToWrite(
      FPath, [&] { ini.DeleteKey("A", "x"); }, "DeleteKey");
  ExpectUnableToWrite(
      FPath, [&] { ini.EraseSection("A"); }, "EraseSection");
  // With nothing to remove there is no write, so the read-only mode does not matter.
  EXPECT_NO_THROW(ini.DeleteKey("A", "absent"));
  EXPECT_EQ(content, ReadFile());
}

// With only the write bit set the file reads as empty, but that does not mean it is empty: a
// delete or erase would remove nothing and look successful, so both are refused.
TEST_F(IniFileTest, AFileThatCannotBeReadRefusesDeletesToo) {
  if (::geteuid() == 0) GTEST_SKIP() << "root reads every file";
  const std::string content = "[A]\r\nx=1\r\n";
  WriteFile(content);
  ::chmod(FPath.c_str(), 0200);
  TKV_Inifile ini(FPath);
  EXPECT_EQ("d", ini.ReadString("A", "x", "d"));
  ExpectUnableToWrite(
      FPath, [&] { ini.DeleteKey("A", "x"); }, "DeleteKey");
  ExpectUnableToWrite(
      FPath, [&] { ini.EraseSection("A"); }, "EraseSection");
  ::chmod(FPath.c_str(), 0600);
  EXPECT_EQ(content, ReadFile());
}

// A file that stands but cannot be read, here for its size (a sparse file larger than
// 256 MiB): reads give the defaults and never throw, and every change is refused, a
// delete or an erase too, since it would remove nothing and report success.
TEST_F(IniFileTest, AFileTooLargeToParseIsUnreadable) {
  WriteFile("[A]\r\nx=1\r\n");
  // 256 shifted left by 20 is 268435456 bytes; one more makes the file one byte too large.
  const std::uintmax_t size = (std::uintmax_t{256} << 20) + 1;
  // Extending the file past the limit adds zero bytes after the ten-byte text.
  std::filesystem::resize_file(FPath, size);
  TKV_Inifile ini(FPath);
  EXPECT_EQ("d", ini.ReadString("A", "x", "d"));
  EXPECT_TRUE(ini.ReadSection("A").empty());
  EXPECT_FALSE(ini.SectionExists("A"));
  ExpectUnableToWrite(
      FPath, [&] { ini.WriteString("A", "y", "2"); }, "WriteString");
  ExpectUnableToWrite(
      FPath, [&] { ini.DeleteKey("A", "x"); }, "DeleteKey");
  ExpectUnableToWrite(
      FPath, [&] { ini.EraseSection("A"); }, "EraseSection");
  ExpectUnableToWrite(
      FPath,
      [&] {
        // The batch and the write together must raise the write error, just as the single changes
        // above do.
        TIniBatch batch(ini);
        ini.WriteString("A", "y", "2");
      },
      "a batch");
  // The refused changes left both the size and the leading text untouched.
  EXPECT_EQ(size, std::filesystem::file_size(FPath));
  EXPECT_EQ(std::string("[A]\r\nx=1\r\n"), ReadFile().substr(0, 10));
  EXPECT_EQ("The file " + FPath +
                " holds 268435457 bytes, more than the 268435456 bytes (256 MiB) an INI file may "
                "have; it cannot be read, and nothing can be written to it.",
            TooLargeIniFileWarning(FPath));
  // Exactly 268435456 bytes is still within the limit, so no warning is given.
  std::filesystem::resize_file(FPath, size - 1);
  EXPECT_EQ(std::nullopt, TooLargeIniFileWarning(FPath));
}

// What the program writes it must be able to read back: no write leaves a file larger
// than the read limit. The file here is "[A]\r\nx=1\r\n" padded with zero bytes (one
// line that means nothing) to a size just under the limit.
TEST_F(IniFileTest, NoWriteMakesTheFileLargerThanTheReadLimit) {
  const std::uintmax_t limit = platform::PrivateProfile::kMaxFileSize;
  const std::string value(100, 'v');
  const std::string line = "y=" + value + "\r\n";  // lands after x=1
  // The new line is "y=", 100 characters and CR LF, 104 bytes, so the file starts 104 bytes below
  // the limit and writing y with the 100-character value reaches it exactly.
  const std::uintmax_t size = limit - line.size();
  const std::string head = "[A]\r\nx=1\r\n";
  const std::string refusal = "Unable to write to " + FPath +
                              "\nThe file would hold more than the 268435456 bytes (256 MiB) "
                              "an INI file may have to be read back; nothing was written.";
  // Checks the size and the leading bytes only; everything after the head is the zero padding from
  // the resize.
  auto expectUnchanged = [&](std::uintmax_t expectedSize, const char* after) {
    EXPECT_EQ(expectedSize, std::filesystem::file_size(FPath)) << after;
    std::ifstream in(FPath, std::ios::binary);
    std::string start(head.size(), '\0');
    in.read(start.data(), static_cast<std::streamsize>(start.size()));
    EXPECT_EQ(head, start) << after;
  };
  WriteFile(head);
  std::filesystem::resize_file(FPath, size);
  TKV_Inifile ini(FPath);

  // One extra character makes the file 268435457 bytes, one past the limit, so the write is
  // refused with the size sentence and nothing is written.
  testing_support::ExpectRaises<platform::EIniFileException>(
      [&] { ini.WriteString("A", "y", value + "v"); }, refusal);
  expectUnchanged(size, "a write one byte too large");
  {
    // Inside a batch the write that passes the limit fails at once, and the batch then
    // writes nothing at all: neither what came before nor what comes after.
    TIniBatch batch(ini);
    ini.WriteString("A", "before", "1");
    testing_support::ExpectRaises<platform::EIniFileException>(
        [&] { ini.WriteString("A", "y", value + value); }, refusal);
    testing_support::ExpectRaises<platform::EIniFileException>(
        [&] { ini.WriteString("A", "after", "1"); }, refusal);
    // The commit repeats the refusal, so a caller that checks only the commit still learns of it.
    testing_support::ExpectRaises<platform::EIniFileException>([&] { batch.UpdateFile(); },
                                                               refusal);
  }
  expectUnchanged(size, "a batch that passed the limit");
  // The batch wrote nothing, and the accessor does not show the change made before the refusal
  // either.
  EXPECT_EQ("", ini.ReadString("A", "before", ""));

  // 104 more bytes bring the file to exactly the limit, which is allowed and reads back.
  ini.WriteString("A", "y", value);
  expectUnchanged(limit, "a write that reaches the limit exactly");
  EXPECT_EQ(value, ini.ReadString("A", "y", ""));
  // Even an empty value adds "z=" and CR LF, four bytes past a file already at the limit.
  testing_support::ExpectRaises<platform::EIniFileException>([&] { ini.WriteString("A", "z", ""); },
                                                             refusal);
  expectUnchanged(limit, "a write past a file at the limit");
  // What makes the file smaller is still written.
  ini.DeleteKey("A", "y");
  // Removing the 104-byte line brings the size back to where it started.
  expectUnchanged(size, "a delete");
}

// The rewrite keeps the file's permission bits; the mask 07777 leaves the file-type bits out of
// the comparison.
TEST_F(IniFileTest, AWriteKeepsThePermissionsOfTheFile) {
  WriteFile("[A]\r\nk=1\r\n");
  ::chmod(FPath.c_str(), 0640);
  TKV_Inifile ini(FPath);
  ini.WriteString("A", "k", "2");
  struct stat info {};
  ASSERT_EQ(0, ::stat(FPath.c_str(), &info));
  EXPECT_EQ(0640u, info.st_mode & 07777);
}

// Reads and edits follow the platform's rules for repeated blocks, unclosed headers and blanks
// around names: only the first block of a section is read, written or deleted from, while an erase
// removes every block.
TEST_F(IniFileTest, ThePlatformsRulesForOddFiles) {
  RunEditCases(
      FPath,
      {
          {"a second block is not read", "[A]\r\nx=1\r\n[B]\r\n[A]\r\ny=2\r\n",
           [](TKV_Inifile& ini) {
             EXPECT_THAT(ini.ReadSection("A"), ElementsAre("x"));
             EXPECT_EQ("", ini.ReadString("A", "y", ""));
           },
           "[A]\r\nx=1\r\n[B]\r\n[A]\r\ny=2\r\n"},
          {"a key of the second block is new in the first", "[A]\r\nx=1\r\n[B]\r\n[A]\r\ny=2\r\n",
           Write("A", "y", "3"), "[A]\r\nx=1\r\ny=3\r\n[B]\r\n[A]\r\ny=2\r\n"},
          {"a first block without keys receives the key", "[A]\r\n; none\r\n[A]\r\ny=2\r\n",
           Write("A", "n", "1"), "[A]\r\nn=1\r\n; none\r\n[A]\r\ny=2\r\n"},
          {"an empty first block hides the second", "[A]\r\n[A]\r\ny=2\r\n",
           [](TKV_Inifile& ini) { EXPECT_FALSE(ini.SectionExists("A")); }, "[A]\r\n[A]\r\ny=2\r\n"},
          {"a delete reaches the first block only", "[A]\r\nx=1\r\n[A]\r\nx=2\r\n",
           Delete("A", "x"), "[A]\r\n[A]\r\nx=2\r\n"},
          {"an erase removes every block", "[A]\r\nx=1\r\n[B]\r\nb=1\r\n[A]\r\ny=2\r\n", Erase("A"),
           "[B]\r\nb=1\r\n"},
          {"a section line without \"]\"", "[A\r\nx=1\r\n", Write("a", "y", "2"),
           "[A\r\nx=1\r\ny=2\r\n"},
          {"a section name ends at the first \"]\"", "[A]x]\r\nx=1\r\n", Write("A", "y", "2"),
           "[A]x]\r\nx=1\r\ny=2\r\n"},
          {"an erase keeps comments, also one heading the next section",
           "[A]\r\n; about x\r\nx=1\r\njunk\r\n\r\n; about B\r\n[B]\r\nb=1\r\n", Erase("A"),
           "; about x\r\n; about B\r\n[B]\r\nb=1\r\n"},
          {"blanks around a new key name are stripped", "[A]\r\nx=1\r\n", Write("A", "  y\t ", "2"),
           "[A]\r\nx=1\r\ny=2\r\n"},
          {"blanks around a key name find the key", "[A]\r\nx=1\r\n", Write("A", " x ", "2"),
           "[A]\r\nx=2\r\n"},
          {"a delete brings a second line of the name to light", "[A]\r\nx=1\r\ny=0\r\nX=2\r\n",
           [](TKV_Inifile& ini) {
             // With x deleted, the later line X=2 becomes the key of that name: it now shows in
             // the list and in reads, and the write replaces its value and keeps its spelling.
             ini.DeleteKey("A", "x");
             EXPECT_THAT(ini.ReadSection("A"), ElementsAre("y", "X"));
             EXPECT_EQ("2", ini.ReadString("A", "x", ""));
             ini.WriteString("A", "x", "3");
           },
           "[A]\r\ny=0\r\nX=3\r\n"},
          {"new lines are CR LF after a last line without an ending", "[A]\nx=1",
           Write("B", "k", "v"), "[A]\nx=1\r\n[B]\r\nk=v\r\n"},
      });
}

// The keys-first rewrite moves key lines up. The file's last line may have no line break
// (none at all, or a lone CR that is part of its text): once another line follows it,
// it needs one, or the next line is glued onto its value. The parse and the file must
// read the same afterwards.
TEST_F(IniFileTest, AMovedLastLineGetsALineBreak) {
  const std::string head = "[Settings]\r\nFileExists=1\r\n[mod]\r\nRowIndex=1\r\n";
  // In the expected texts RowIndex, named in the list but given no value, is gone, RowLabel=7
  // leads the section, the remaining keys follow in their order, and the comment and blank lines
  // come after them.
  const auto rowLabelFirst = [](TKV_Inifile& ini) {
    ini.PutKeysFirst("mod", {"RowIndex", "RowLabel"}, {{"RowLabel", "7"}});
  };
  const std::vector<EditCase> cases = {
      {"a comment follows", head + "; note\r\ncol=2", rowLabelFirst,
       "[Settings]\r\nFileExists=1\r\n[mod]\r\nRowLabel=7\r\ncol=2\r\n; note\r\n"},
      {"a blank line follows", head + "\r\ncol=2", rowLabelFirst,
       "[Settings]\r\nFileExists=1\r\n[mod]\r\nRowLabel=7\r\ncol=2\r\n\r\n"},
      {"a lone CR ends it", head + "; note\r\ncol=2\r", rowLabelFirst,
       "[Settings]\r\nFileExists=1\r\n[mod]\r\nRowLabel=7\r\ncol=2\r\r\n; note\r\n"},
      {"two keys move, the last one last", head + "a=1\r\n;n\r\nb=2", rowLabelFirst,
       "[Settings]\r\nFileExists=1\r\n[mod]\r\nRowLabel=7\r\na=1\r\nb=2\r\n;n\r\n"},
      {"nothing follows it", head + "col=2", rowLabelFirst,
       "[Settings]\r\nFileExists=1\r\n[mod]\r\nRowLabel=7\r\ncol=2"},
  };
  // RunEditCases checks the file bytes; the loop below checks the parse itself.
  RunEditCases(FPath, cases);
  for (const EditCase& c : cases) {
    // The edited parse must agree with a fresh parse of its own content, so a key glued onto a
    // moved last line would show up as a different name list or value.
    platform::ProfileText text(*c.before);
    text.PutKeysFirst("mod", {"RowIndex", "RowLabel"}, {{"RowLabel", "7"}});
    const platform::ProfileText fresh(text.Content());
    EXPECT_EQ(fresh.KeyNames("mod"), text.KeyNames("mod")) << c.name;
    for (const char* key : {"RowLabel", "col", "a", "b"})
      EXPECT_EQ(fresh.Value("mod", key), text.Value("mod", key)) << c.name << ", " << key;
  }
  WriteFile(head + "; note\r\ncol=2");
  TKV_Inifile ini(FPath);
  rowLabelFirst(ini);
  // Both the accessor that made the edit and a new one must read col as 2, not a value with the
  // comment glued on.
  EXPECT_EQ("2", ini.ReadString("mod", "col", ""));
  EXPECT_EQ("2", TKV_Inifile(FPath).ReadString("mod", "col", ""));
}

// Names that would read back as another kind of line are refused: a key holding "=" or starting
// with ";" or "[" after blanks, a section holding "]", and a section holding an upper-case escape.
TEST_F(IniFileTest, NamesTheFileWouldReadAsSomethingElseAreRefused) {
  const std::string content = "[A]\r\nx=1\r\n";
  struct Case {
    std::string section, key;
    std::string refused;  // the name the message names
  } cases[] = {
      {"A", "a=b", "a=b"},
      {"A", ";x", ";x"},
      {"A", "  ;x", "  ;x"},
      {"A", "[x", "[x"},
      {"A", " [x]", " [x]"},
      {"a]b", "k", "a]b"},
      {"A]", "k", "A]"},
      // A value naming the section reads these back as line breaks, the section's name not.
      {"a<#LF#>b", "k", "a<#LF#>b"},
      {"<#CR#>", "k", "<#CR#>"},
  };
  for (const Case& c : cases) {
    WriteFile(content);
    TKV_Inifile ini(FPath);
    // Both the plain write and PutKeysFirst must refuse before touching the file.
    ExpectRefused(
        FPath, [&] { ini.WriteString(c.section, c.key, "v"); }, c.refused);
    ExpectRefused(
        FPath,
        [&] {
          ini.PutKeysFirst(c.section, {}, {{c.key, "v"}});
        },
        c.refused);
    EXPECT_EQ(content, ReadFile()) << c.refused;
  }
  // These are accepted: ";" and "[" only matter at the start of a key name, "]" only in a section
  // name, and this check does not refuse an empty key name.
  for (const char* fine : {"a;b", "a[b", "x]", "k v", ""}) {
    EXPECT_EQ(std::nullopt, RefusedKeyName(fine)) << fine;
  }
  EXPECT_EQ(std::nullopt, RefusedSectionName("[A"));
  // The escapes are matched with their case, so the lower-case "<#lf#>" is no escape and the name
  // is allowed.
  EXPECT_EQ(std::nullopt, RefusedSectionName("a<#lf#>b")) << "the escapes have their case";
  EXPECT_EQ(
      "The section name \"a<#LF#>b\" cannot be stored in an INI file: it holds \"<#LF#>\", "
      "which a value naming the section reads back as a line break.",
      RefusedSectionName("a<#LF#>b"));
  EXPECT_EQ("The key name \"a=b\" cannot be stored in an INI file: it holds \"=\".",
            RefusedKeyName("a=b"));
  EXPECT_EQ("The section name \"a]b\" cannot be stored in an INI file: it holds \"]\".",
            RefusedSectionName("a]b"));
}

// ---------------------------------------------------------------------------------------
// Batches

struct SequenceCase {
  const char* name;
  std::string before;
  // Calls that may raise; RunCalls stops them at the first refusal.
  std::function<void(TKV_Inifile&)> calls;
};

// Each sequence runs three ways, one call at a time, in a committed batch and in a batch left by
// an exception. Between them they cover new and existing sections, delete then write, reads
// between edits, repeated names and blocks, PutKeysFirst, and a refused name midway.
const SequenceCase kSequences[] = {
    {"writes into new and existing sections", "[A]\r\nx=1\r\n\r\n[B]\r\ny=2",
     [](TKV_Inifile& ini) {
       ini.WriteString("A", "n", "new");
       ini.WriteString("C", "k", "a\nb");
       ini.WriteString("B", "y", "3");
       ini.WriteString("a", "X", "replaced");
     }},
    {"deletes, erases and writes again", "; c\r\n[A]\r\nx=1\r\ny=2\r\n;n\r\n[B]\r\nz=3\r\n",
     [](TKV_Inifile& ini) {
       ini.DeleteKey("A", "x");
       ini.EraseSection("B");
       ini.WriteString("B", "z", "4");
       ini.DeleteKey("A", "y");
       ini.WriteString("A", "w", "5");
       ini.DeleteKey("A", "absent");
       ini.EraseSection("absent");
     }},
    {"reads in between see the writes", "[A]\r\nx=1\r\n",
     [](TKV_Inifile& ini) {
       // The read must see the batch's own pending edits: first x=1, then the y just written.
       ini.WriteString("A", "y", ini.ReadString("A", "x", "") + "2");
       ini.DeleteKey("A", "x");
       for (const std::string& key : ini.ReadSection("A")) ini.WriteString("B", key, "copied");
       ini.WriteString("C", "exists", ini.SectionExists("A") ? "yes" : "no");
     }},
    {"repeated names and blocks", "[A]\r\nx=1\r\nX=2\r\n[A]\r\nx=3\r\n",
     [](TKV_Inifile& ini) {
       ini.DeleteKey("A", "x");
       ini.WriteString("A", "x", "4");
       ini.DeleteKey("A", "X");
       ini.WriteString("A", "y", "5");
     }},
    {"keys first", "[M]\r\nb=2\r\nRowIndex=1\r\na=\"  q  \"\r\n",
     [](TKV_Inifile& ini) {
       ini.PutKeysFirst("M", {"RowIndex", "RowLabel"}, {{"RowLabel", "7"}});
       ini.WriteString("M", "c", "3");
     }},
    {"a refused name in the middle", "[A]\r\nx=1\r\n",
     [](TKV_Inifile& ini) {
       ini.WriteString("A", "y", "2");
       ini.DeleteKey("A", "x");
       // "=" in a key name is refused, so this call throws and the next one never runs.
       ini.WriteString("A", "bad=name", "3");
       ini.WriteString("A", "never", "4");
     }},
};

// Swallows the refusal so the calls stop there and whatever came before stays, as it would for a
// caller that catches.
void RunCalls(TKV_Inifile& ini, const std::function<void(TKV_Inifile&)>& calls) {
  try {
    calls(ini);
  } catch (const platform::EIniFileException&) {
  }
}

// A refused name does not void the batch: the committed batch and the batch left by the exception
// must both leave the bytes of the plain run, unlike the size refusal above, after which a batch
// writes nothing.
TEST_F(IniFileTest, ABatchLeavesTheBytesOfTheSameCallsMadeOneByOne) {
  for (const SequenceCase& c : kSequences) {
    WriteFile(c.before);
    {
      TKV_Inifile ini(FPath);
      RunCalls(ini, c.calls);
    }
    const std::string oneByOne = ReadFile();
    WriteFile(c.before);
    {
      TKV_Inifile ini(FPath);
      TIniBatch batch(ini);
      RunCalls(ini, c.calls);
      batch.UpdateFile();
    }
    EXPECT_EQ(oneByOne, ReadFile()) << c.name;
    // Left by the exception, without a commit: what was done before it is written.
    WriteFile(c.before);
    // The accessor and batch live inside the try, so the batch ends while the exception unwinds
    // and must still write what it holds.
    try {
      TKV_Inifile ini(FPath);
      TIniBatch batch(ini);
      c.calls(ini);
      batch.UpdateFile();
    } catch (const platform::EIniFileException&) {
    }
    EXPECT_EQ(oneByOne, ReadFile()) << c.name << " (left by an exception)";
  }
}

// Nested batches join the outermost: the inner commit writes nothing, other accessors see the old
// file, this one sees its pending edits, and only the outer commit writes, once.
TEST_F(IniFileTest, ABatchWritesOnceAtItsCommit) {
  WriteFile("[A]\r\nx=1\r\n");
  TKV_Inifile ini(FPath);
  TKV_Inifile other(FPath);
  {
    TIniBatch batch(ini);
    ini.WriteString("A", "y", "2");
    {
      TIniBatch inner(ini);
      ini.WriteString("A", "z", "3");
      inner.UpdateFile();
    }
    EXPECT_EQ("[A]\r\nx=1\r\n", ReadFile()) << "an inner scope joins the outer one";
    EXPECT_EQ("", other.ReadString("A", "y", ""));
    EXPECT_EQ("2", ini.ReadString("A", "y", ""));
    batch.UpdateFile();
    EXPECT_EQ("[A]\r\nx=1\r\ny=2\r\nz=3\r\n", ReadFile());
    // After the commit the batch is still open, so this write is held and reaches the file when
    // the scope ends.
    ini.WriteString("A", "w", "4");
  }
  EXPECT_EQ("[A]\r\nx=1\r\ny=2\r\nz=3\r\nw=4\r\n", ReadFile());
}

// With fsync failing, the commit raises, and neither the file nor the accessor's view keeps the
// pending write or erase.
TEST_F(IniFileTest, AFailingCommitLeavesTheFileAsItWas) {
  const std::string path = FPath;
  const std::string content = "[A]\r\nx=1\r\n";
  WriteFileAt(path, content);
  TKV_Inifile ini(path);
  testing_support::ScopedFault failingDisk(
      {.call = testing_support::SystemCall::Fsync, .error = EIO});
  {
    TIniBatch batch(ini);
    ini.WriteString("A", "y", "2");
    ini.EraseSection("A");
    ExpectUnableToWrite(
        path, [&] { batch.UpdateFile(); }, "UpdateFile");
  }
  EXPECT_EQ(content, ReadFileAt(path));
  EXPECT_EQ("1", ini.ReadString("A", "x", ""));
  // Left by another exception, the write that fails too is silent: the first one is
  // what the caller gets.
  try {
    TIniBatch batch(ini);
    ini.WriteString("A", "y", "2");
    // The batch's destructor runs while this exception unwinds; a second exception escaping it
    // would call std::terminate.
    throw std::runtime_error("the first failure");
  } catch (const std::runtime_error& error) {
    EXPECT_STREQ("the first failure", error.what());
  }
  EXPECT_EQ(content, ReadFileAt(path));
  // The discarded edit is gone from the accessor's view as well.
  EXPECT_THAT(ini.ReadSection("A"), ElementsAre("x"));
}

// The commit applies the batch's edits to the file as it is at that moment, so the section another
// accessor added meanwhile is kept rather than overwritten by a stale copy.
TEST_F(IniFileTest, ABatchAppliesItsEditsToTheFileAsItStandsAtTheCommit) {
  WriteFile("[A]\r\nx=1\r\n");
  TKV_Inifile ini(FPath);
  TKV_Inifile other(FPath);
  {
    TIniBatch batch(ini);
    ini.WriteString("A", "mine", "1");
    ini.DeleteKey("A", "x");
    other.WriteString("B", "theirs", "2");
  }
  EXPECT_EQ("[A]\r\nmine=1\r\n[B]\r\ntheirs=2\r\n", ReadFile());
}

// An open document whose file was removed neither reads as empty nor is made anew with
// the few keys of one command: every read and change, removals included, is refused and
// nothing is created, also when the file goes while a batch is open. Once it is back,
// the document works again.
TEST_F(IniFileTest, ADocumentWhoseFileWasRemovedIsNotCreatedAgain) {
  const std::string content = "[A]\r\nx=1\r\n";
  // The exact message expected from every refused call in this mode.
  const std::string refusal = MissingIniFileSentence(FPath).Bytes();
  struct Case {
    const char* name;
    std::function<void(TKV_Inifile&)> change;
  };
  const Case cases[] = {
      {"ReadString", [](TKV_Inifile& ini) { ini.ReadString("A", "x", ""); }},
      {"ReadSection", [](TKV_Inifile& ini) { ini.ReadSection("A"); }},
      {"SectionExists", [](TKV_Inifile& ini) { ini.SectionExists("A"); }},
      {"ReadInteger in a read scope",
       [](TKV_Inifile& ini) {
         TIniReadScope scope(ini);
         ini.ReadInteger("A", "x", 0);
       }},
      {"WriteString", Write("A", "y", "2")},
      {"a new section", Write("B", "k", "v")},
      {"DeleteKey", Delete("A", "x")},
      {"EraseSection", Erase("A")},
      {"PutKeysFirst",
       [](TKV_Inifile& ini) {
         ini.PutKeysFirst("A", {}, {{"k", "v"}});
       }},
      {"a batch",
       [](TKV_Inifile& ini) {
         TIniBatch batch(ini);
         ini.WriteString("A", "y", "2");
         batch.UpdateFile();
       }},
      {"removed while a batch is open",
       [this, &content](TKV_Inifile& ini) {
         WriteFile(content);
         TIniBatch batch(ini);
         ini.WriteString("A", "y", "2");
         std::filesystem::remove(FPath);
         batch.UpdateFile();
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    WriteFile(content);
    // Refuse is the mode under test; the read before the removal finds the file as usual.
    TKV_Inifile ini(FPath, TMissingIniFile::Refuse);
    EXPECT_EQ("1", ini.ReadString("A", "x", ""));
    std::filesystem::remove(FPath);
    // Each call, reads included, must raise the missing-file sentence and must not create the
    // file.
    testing_support::ExpectRaises<platform::EIniFileException>([&] { c.change(ini); }, refusal);
    EXPECT_FALSE(std::filesystem::exists(FPath));
    WriteFile(content);
    // Once the file is back, the same accessor writes to it as normal.
    ini.WriteString("A", "z", "3");
    EXPECT_EQ(content + "z=3\r\n", ReadFile()) << "the file put back is written again";
  }
}

// An accessor that goes while a batch of its own is still open, as when its owner drops
// it in the middle of a command.
class AccessorGoingInABatch : public TKV_Inifile {
 public:
  explicit AccessorGoingInABatch(const std::string& path)
      : TKV_Inifile(path, TMissingIniFile::Refuse) {
    // The batch opened here is never closed by a matching call, so the accessor's destructor has
    // to end it.
    BeginBatch();
  }
};

// It writes what the batch holds; a write that fails leaves the file as it was, and its
// error stays in the destructor, which an exception would leave only by ending the program.
TEST_F(IniFileTest, AnAccessorGoingInABatchWritesItOrLeavesTheFile) {
  const std::string content = "[A]\r\nx=1\r\n";
  const struct {
    const char* name;
    bool removeFile;
    bool failDisk;
    std::optional<std::string> after;  // nothing: no file
  } cases[] = {
      {"the file stands", false, false, content + "y=2\r\n"},
      {"the file was removed", true, false, std::nullopt},
      {"the disk fails", false, true, content},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    WriteFile(content);
    // The fault is installed inside the scope, after the write and before the accessor's
    // destructor commits, and removed right after, so only that commit sees it.
    std::optional<testing_support::ScopedFault> failingDisk;
    {
      AccessorGoingInABatch ini(FPath);
      ini.WriteString("A", "y", "2");
      if (c.removeFile) std::filesystem::remove(FPath);
      if (c.failDisk)
        failingDisk.emplace(testing_support::Fault{.call = testing_support::SystemCall::Fsync});
    }
    failingDisk.reset();
    // The file exists exactly when the case expects it: it is not created anew after a removal and
    // is left untouched when the commit fails.
    EXPECT_EQ(c.after.has_value(), std::filesystem::exists(FPath));
    if (c.after) {
      EXPECT_EQ(*c.after, ReadFile());
    }
  }
}

// A read scope parses the file once and serves every read inside it from that parse.
TEST_F(IniFileTest, AReadScopeLooksAtTheFileOnce) {
  WriteFile("[A]\r\nk=1\r\n");
  TKV_Inifile ini(FPath);
  {
    TIniReadScope scope(ini);
    EXPECT_EQ("1", ini.ReadString("A", "k", ""));
    WriteFile("[A]\r\nk=2\r\n");
    EXPECT_EQ("1", ini.ReadString("A", "k", ""));
    // A write inside it still reaches the file at once, onto the file as it stands.
    ini.WriteString("A", "j", "3");
    // The write kept k=2 from the file as it stands, though the scope's reads still show k=1.
    EXPECT_EQ("[A]\r\nk=2\r\nj=3\r\n", ReadFile());
  }
  WriteFile("[A]\r\nk=4\r\n");
  // After the scope, reads parse the file again.
  EXPECT_EQ("4", ini.ReadString("A", "k", ""));
}

// The index against a fresh parse of the same bytes, after many edits of every kind.
// The size the size limit is checked against, without building the content.
TEST(ProfileTextTest, TheContentSizeFollowsEveryEdit) {
  struct Case {
    const char* name;
    const char* before;
    std::function<void(platform::ProfileText&)> edit;
  };
  const Case cases[] = {
      {"an empty file gains a section", "", [](auto& t) { t.SetValue("A", "k", "1"); }},
      {"a last line without an ending gets one", "[A]\r\nk=1",
       [](auto& t) { t.SetValue("A", "n", "2"); }},
      {"a value grows in place", "[A]\nk=1\n", [](auto& t) { t.SetValue("A", "k", "12345"); }},
      {"a value shrinks in place", "[A]\nk=12345\n", [](auto& t) { t.SetValue("a", "K", ""); }},
      {"a byte-order mark stays counted", "\xEF\xBB\xBF[A]\r\nk=1\r\n",
       [](auto& t) { t.RemoveKey("A", "k"); }},
      {"an erase keeps the comments", "[A]\r\n;c\r\nk=1\r\n[B]\r\n",
       [](auto& t) { t.RemoveSection("A"); }},
      {"keys put first", "[A]\r\nx=1\r\nRow=2",
       [](auto& t) {
         t.PutKeysFirst("A", {"row"}, {{"Row", "33"}, {"New", "4"}});
       }},
  };
  for (const Case& c : cases) {
    // Before any edit the tracked size equals the length of the input.
    platform::ProfileText text{std::string(c.before)};
    EXPECT_EQ(std::string(c.before).size(), text.ContentSize()) << c.name;
    c.edit(text);
    // After an edit the tracked size must match the length of the rebuilt content.
    EXPECT_EQ(text.Content().size(), text.ContentSize()) << c.name;
  }
}

// Three thousand pseudo-random edits; after each one the in-memory index must match a fresh parse
// of the content in key lists, values and size. The sections include A and a and the keys k0 and
// K0, so names that differ only in case are exercised.
TEST(ProfileTextTest, TheIndexAgreesWithAFreshParseAfterEveryEdit) {
  const std::string sections[] = {"A", "b", "C", "a"};
  const std::string keys[] = {"k0", "K0", "k1", "k2", "Row"};
  platform::ProfileText text(
      "; head\r\n[A]\r\nk0=1\r\n\r\n[B]\r\nk1=2\r\nk1=3\r\n[a]\r\nk2=4\r\njunk\r\n;c\r\n");
  // A fixed seed: the same edit sequence runs every time, so a failing step number can be
  // reproduced.
  uint32_t state = 12345;
  auto next = [&state](uint32_t range) {
    state = state * 1103515245u + 12345u;
    // Takes the higher bits of the state, then reduces them modulo range to an index below it.
    return (state >> 16) % range;
  };
  for (int step = 0; step < 3000; ++step) {
    const std::string& section = sections[next(4)];
    const std::string& key = keys[next(5)];
    // An eight-way pick: cases 4 to 7 all fall to SetValue, so writes make up about half the
    // steps.
    switch (next(8)) {
      case 0:
        text.RemoveKey(section, key);
        break;
      case 1:
        // A second draw lets only about one pick in four erase, so whole sections vanish less
        // often than other edits happen.
        if (next(4) == 0) text.RemoveSection(section);
        break;
      case 2:
        text.PutKeysFirst(section, {"Row"}, {{"Row", std::to_string(step)}});
        break;
      case 3:
        // Mixed in among the edits; the index must still agree with a fresh parse after it.
        text.ContentWritten();
        break;
      default:
        text.SetValue(section, key, std::to_string(step));
    }
    const platform::ProfileText fresh(text.Content());
    // ASSERT stops at the first mismatch, so the reported step is the first one at which the index
    // and the parse diverged.
    ASSERT_EQ(text.Content().size(), text.ContentSize()) << "step " << step;
    for (const std::string& s : sections) {
      ASSERT_EQ(fresh.KeyNames(s), text.KeyNames(s)) << "step " << step;
      for (const std::string& k : keys) ASSERT_EQ(fresh.Value(s, k), text.Value(s, k)) << step;
    }
  }
}

}  // namespace
