/*
 * Tests for TTLKFileHandler and TStringDataList: loading talk table bytes from buffers and files,
 * the refusal message for each malformed input, how text offsets and sizes are bounded, how a save
 * rebuilds the string block, adding, modifying and deleting entries, the list cursor and node
 * reuse, and whether entry texts stay readable after the table releases the bytes they were read
 * from. Most tests build files with the TlkHeader, TlkRecord and TlkFile helpers and compare EHell
 * messages as strings through Message. The fixture gives each test its own scratch folder, and
 * saves and reloads go through real files in it.
 */
#include "talktable/UTLKFile.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "platform/Files.h"
#include "tests/support/Raises.h"
#include "tests/support/ScratchFolder.h"
#include "tests/support/TlkBytes.h"

namespace {

namespace fs = std::filesystem;
using testing_support::TlkEntry;

// Fixture: PathOf and Write forward to a scratch folder created for each test, and FFolder holds
// that folder's path so a test can list what is left in it. scratch is declared before FFolder, so
// it is constructed first and FFolder's initializer can read it.
class TlkFileTest : public testing::Test {
 protected:
  std::string PathOf(const std::string& name) const { return scratch.PathOf(name); }
  std::string Write(const std::string& name, const std::string& bytes) const {
    return scratch.Write(name, bytes);
  }

  testing_support::ScratchFolder scratch;
  fs::path FFolder{scratch.Path()};
};

// Walks the list with its own First/Next cursor, so calling this moves the cursor as a side
// effect.
std::vector<std::string> Texts(TTLKFileHandler& table) {
  std::vector<std::string> texts;
  for (TTLKString* entry = table.EntryList().First(); entry; entry = table.EntryList().Next())
    texts.emplace_back(entry->GetText());
  return texts;
}

// Turns the EHell raised by the action into its message, or "(no EHell)" when RaisedMessage
// returns nothing, so a missing refusal shows up as a string mismatch.
std::string Message(const std::function<void()>& action) {
  return testing_support::RaisedMessage<EHell>(action).value_or("(no EHell)");
}

// The third sound ResRef has a NUL inside it. The string data offset of 140 is the 20-byte header
// plus three 40-byte records.
TEST_F(TlkFileTest, LoadsEveryFieldOfEveryRecord) {
  TlkEntry first{"Hello there.", "vo_hello", 7, 3, 4, 1.5f};
  TlkEntry empty{"", "", 1};
  TlkEntry third{"General Kenobi!", std::string("ab\0cd", 5), 2, 0, 9, 0.25f};
  TTLKFileHandler table(Write("a.tlk", testing_support::TlkFile({first, empty, third}, 3)));

  EXPECT_TRUE(table.IsOpen());
  EXPECT_FALSE(table.Modified());
  EXPECT_EQ("TLK ", table.FileType());
  EXPECT_EQ("V3.0", table.FileVersion());
  EXPECT_EQ(3u, table.LanguageId());
  EXPECT_EQ(3u, table.EntryCount());
  EXPECT_EQ(3, table.EntryList().Count());
  EXPECT_EQ(140u, table.StringDataOffset());
  EXPECT_EQ(PathOf("a.tlk"), table.FileName());
  EXPECT_EQ((std::vector<std::string>{"Hello there.", "", "General Kenobi!"}), Texts(table));

  TTLKString* entry = table.EntryList().First();
  EXPECT_EQ(7u, entry->GetFlags());
  EXPECT_EQ("vo_hello", entry->GetSoundResRefText());
  EXPECT_EQ(3u, entry->GetVolumeVariance());
  EXPECT_EQ(4u, entry->GetPitchVariance());
  // 12 is the length of "Hello there.".
  EXPECT_EQ(12u, entry->GetSize());
  EXPECT_EQ(1.5f, entry->GetSoundLength());
  EXPECT_FALSE(entry->GetIsNew());
  entry = table.EntryList().Next();
  EXPECT_EQ(1u, entry->GetStrRef());
  entry = table.EntryList().Next();
  EXPECT_EQ(2u, entry->GetStrRef());
  // 12 is where the third text starts: the first text takes bytes 0 to 11 and the empty text adds
  // nothing.
  EXPECT_EQ(12u, entry->GetOffset());
  EXPECT_EQ("abcd", entry->GetSoundResRefText()) << "bytes after an inner NUL stay";
  EXPECT_EQ(0.25f, entry->GetSoundLength());
}

// The type must be exactly "TLK ": a NUL or lower case is refused, and so is an empty buffer,
// which fails at the type check. A header cut after "V3.0" has no count, so it reads as having no
// entries. A data offset of 20 points at the first record, and an offset of 60 with two records
// points at the start of the second one. Entries in the "file ends" messages count from 0: one
// record present out of 100000000 fails at entry 1.
TEST_F(TlkFileTest, RefusesMalformedFiles) {
  using testing_support::TlkHeader;
  using testing_support::TlkRecord;
  const std::string record = TlkRecord(1, "", 0, 0, 0, 0, 0);
  struct Case {
    const char* name;
    std::string bytes;
    std::string message;
  } cases[] = {
      {"type with NUL", TlkHeader(0, 1, 60, std::string("TLK\0", 4)) + record,
       "Type mismatch. Specified file is not a valid TLK file!"},
      {"lower-case type", TlkHeader(0, 1, 60, "tlk ") + record,
       "Type mismatch. Specified file is not a valid TLK file!"},
      {"empty file", "", "Type mismatch. Specified file is not a valid TLK file!"},
      {"other version", TlkHeader(0, 1, 60, "TLK ", "V4.0") + record,
       "Version mismatch. File is not a valid v3.0 TLK file!"},
      {"no entries", TlkHeader(0, 0, 20), "No entries found in the specified TLK file!"},
      {"header cut after the version", "TLK V3.0", "No entries found in the specified TLK file!"},
      {"data offset 20", TlkHeader(0, 1, 20) + record,
       "Error reading string data table. Overflow into entry data table!"},
      {"data offset at the second record", TlkHeader(0, 2, 60) + record + record,
       "Error reading string data table. Overflow into entry data table!"},
      {"count beyond the file", TlkHeader(0, 100000000, 0xFFFFFFFF) + record,
       "Error reading entry data table. The file ends before entry 1 of 100000000!"},
      {"no record at all", TlkHeader(0, 1, 60),
       "Error reading entry data table. The file ends before entry 0 of 1!"},
  };
  for (const Case& c : cases) {
    TTLKFileHandler table;
    // Each refused load must leave the handler closed.
    EXPECT_EQ(c.message, Message([&] { table.LoadFromBuffer(c.bytes); })) << c.name;
    EXPECT_FALSE(table.IsOpen()) << c.name;
  }
}

TEST_F(TlkFileTest, MissingFileAndUnreadableFile) {
  TTLKFileHandler table;
  EXPECT_EQ("Unable to load specified TLK file since it could not be found!",
            Message([&] { table.LoadFromFile(PathOf("none.tlk")); }));
  // A folder with the file's name is reported the same way as a missing file.
  fs::create_directory(PathOf("folder.tlk"));
  EXPECT_EQ("Unable to load specified TLK file since it could not be found!",
            Message([&] { table.LoadFromFile(PathOf("folder.tlk")); }));
  EXPECT_FALSE(table.IsOpen());
}

// The second record keeps only its first 20 bytes (flags plus the 16-byte ResRef). The header's
// data offset of 0xFFFF lies past the end of this short buffer, yet the load succeeds.
TEST_F(TlkFileTest, ShortAndOddRecords) {
  using testing_support::TlkHeader;
  using testing_support::TlkRecord;
  // The second record is cut after its ResRef: its missing fields read as zeros.
  std::string cut = TlkHeader(0, 2, 0xFFFF) + TlkRecord(1, "a", 0, 0, 0, 0, 0) +
                    TlkRecord(9, "snd", 5, 5, 5, 5, 5).substr(0, 20);
  TTLKFileHandler table;
  table.LoadFromBuffer(cut);
  ASSERT_EQ(2u, table.EntryCount());
  TTLKString* second = table.EntryList().First();
  second = table.EntryList().Next();
  EXPECT_EQ(9u, second->GetFlags());
  EXPECT_EQ("snd", second->GetSoundResRefText());
  EXPECT_EQ(0u, second->GetVolumeVariance());
  EXPECT_EQ(0u, second->GetSize());
  EXPECT_EQ("", second->GetText());

  // In each case the ten text bytes start right after one record, at 20 + 40 = 60. The size is cut
  // at the end of the data: offset 6 with size 100 gives "6789", and offset 50 is past the end, so
  // the text is empty. A size with its top bit set gives no text, while 0x7FFFFFFF is cut to the
  // whole block.
  struct TextCase {
    const char* name;
    uint32_t offset;
    uint32_t size;
    std::string expected;
  } texts[] = {
      {"whole text", 0, 10, "0123456789"},
      {"text past the end is shorter", 6, 100, "6789"},
      {"text starting past the end", 50, 4, ""},
      {"huge size counts as none", 0, 0x80000000u, ""},
      {"size just below counts", 0, 0x7FFFFFFFu, "0123456789"},
  };
  for (const TextCase& c : texts) {
    TTLKFileHandler one;
    one.LoadFromBuffer(TlkHeader(0, 1, 60) + TlkRecord(1, "", 0, 0, c.offset, c.size, 0) +
                       "0123456789");
    EXPECT_EQ(c.expected, one.EntryList().First()->GetText()) << c.name;
  }

  // A data offset inside the last record still loads; the text is read from there.
  TTLKFileHandler inside;
  // Offset 56 falls inside the single record, which spans bytes 20 to 59, so its text of size 4 is
  // taken from the record's own last bytes.
  inside.LoadFromBuffer(TlkHeader(0, 1, 56) + TlkRecord(1, "", 0, 0, 0, 4, 0));
  EXPECT_EQ(1u, inside.EntryCount());
}

// `count` records that all point at the same text of `textSize` bytes.
std::string SharedTextTable(uint32_t count, uint32_t textSize) {
  using testing_support::TlkHeader;
  using testing_support::TlkRecord;
  // Putting the data offset at 20 + 40 × count places the shared text right after the last record.
  // Every record has offset 0 and the same size.
  std::string bytes = TlkHeader(0, count, 20 + 40 * count);
  for (uint32_t i = 0; i < count; ++i) bytes += TlkRecord(1, "", 0, 0, 0, textSize, 0);
  return bytes + std::string(textSize, 'x');
}

const char* const kTextsBeyondTheFile =
    "Error reading string data table. The texts add up to far more than the file holds!";

// 4100 records that all point at the same 1 MiB text would take over 4 GiB from a
// 1.2 MB file.
TEST_F(TlkFileTest, RefusesTextsThatShareBytesBeyondWhatATableCanHold) {
  // The file is 20 + 164000 + 1048576 bytes, about 1.2 MB, so the bound is about 64 MiB + 19 MB,
  // while 4100 MiB of text is claimed. Loading from a buffer and loading from a file give the same
  // refusal.
  const uint32_t count = 4100;
  std::string bytes = SharedTextTable(count, 1 << 20);
  TTLKFileHandler table;
  EXPECT_EQ(kTextsBeyondTheFile, Message([&] { table.LoadFromBuffer(bytes); }));
  EXPECT_EQ(kTextsBeyondTheFile, Message([&] { table.LoadFromFile(Write("big.tlk", bytes)); }));
  // With a NUL byte early in the shared text the same records are fine.
  bytes[20 + 40 * count + 10] = '\0';
  table.LoadFromBuffer(bytes);
  EXPECT_EQ(count, table.EntryCount());
}

// The texts of a table may add up to 64 MiB + 16 times the file size: with a shared
// 64 KiB text that is 1050 records, not 1051.
TEST_F(TlkFileTest, TextsMayAddUpToABoundSetByTheFileSize) {
  TTLKFileHandler table;
  // Worked: the file is 20 + 42000 + 65536 = 107556 bytes, so the bound is 67108864 + 16 × 107556
  // = 68829760, and the texts total 1050 × 65536 = 68812800, which fits. With 1051 records the
  // file is 107596 bytes, the bound is 68830400, and the texts total 68878336, which is over.
  table.LoadFromBuffer(SharedTextTable(1050, 1 << 16));
  EXPECT_EQ(1050u, table.EntryCount());
  EXPECT_EQ(kTextsBeyondTheFile,
            Message([&] { table.LoadFromBuffer(SharedTextTable(1051, 1 << 16)); }));
  // The refused load also discards the table loaded just before it.
  EXPECT_FALSE(table.IsOpen());
  EXPECT_TRUE(table.EntryList().IsEmpty()) << "no entry of a refused file is kept";
}

// A file is refused by its header and size before it is read: a sparse file of 64 MiB
// that claims a billion entries ends before the first record past its end.
TEST_F(TlkFileTest, RefusesAnEntryTableLargerThanTheFileFromItsSize) {
  // resize_file pads the rest of the 64 MiB with zero bytes, so only the file's size can show that
  // the records are missing.
  const std::string path =
      Write("sparse.tlk", testing_support::TlkHeader(0, 1000000000u, 0xFFFFFFFFu));
  fs::resize_file(path, uint64_t{64} << 20);
  TTLKFileHandler table;
  // (2^26 - 20) / 40 = 1677721.1: record 1677722 is the first to start at the end or later.
  EXPECT_EQ("Error reading entry data table. The file ends before entry 1677722 of 1000000000!",
            Message([&] { table.LoadFromFile(path); }));
  // With a data offset of 400, which falls inside the claimed record table, the overflow refusal
  // is the one reported rather than the end-of-file one.
  const std::string offsetFirst =
      Write("offset.tlk", testing_support::TlkHeader(0, 1000000000u, 400));
  fs::resize_file(offsetFirst, uint64_t{64} << 20);
  EXPECT_EQ("Error reading string data table. Overflow into entry data table!",
            Message([&] { table.LoadFromFile(offsetFirst); }));
  EXPECT_FALSE(table.IsOpen());
}

// The record declares 20 bytes, but the loaded text stops at the NUL while GetSize still reports
// 20. After a save and reload the size is 10, and the file is byte for byte one built from the cut
// text. The long texts have no NUL and end in 'y', so any loss at their end would show. Their
// lengths sit around and above 4096.
TEST_F(TlkFileTest, TextEndsAtItsFirstNul) {
  std::string text = std::string("0123456789\0abcdefghi", 20);
  for (size_t length : {size_t{4096}, size_t{4097}, size_t{9000}}) {
    std::string longText(length, 'x');
    longText[length - 1] = 'y';
    TTLKFileHandler table;
    table.LoadFromBuffer(testing_support::TlkFile({{text}, {longText}}));
    EXPECT_EQ("0123456789", table.EntryList().First()->GetText());
    EXPECT_EQ(20u, table.EntryList().Current()->GetSize());
    EXPECT_EQ(longText, table.EntryList().Next()->GetText());
    table.SaveToFile(PathOf("nul.tlk"));
    TTLKFileHandler again(PathOf("nul.tlk"));
    EXPECT_EQ("0123456789", again.EntryList().First()->GetText());
    EXPECT_EQ(10u, again.EntryList().Current()->GetSize());
    EXPECT_EQ(platform::ReadWholeFile(PathOf("nul.tlk")),
              testing_support::TlkFile({{"0123456789"}, {longText}}));
  }
}

TEST_F(TlkFileTest, SaveRebuildsTheStringBlockInOrder) {
  using testing_support::TlkHeader;
  using testing_support::TlkRecord;
  // Texts stored out of order with a gap and a data block far behind the records.
  std::string bytes = TlkHeader(5, 3, 200) + TlkRecord(7, "vo_a", 1, 2, 4, 3, 1.0f) +
                      TlkRecord(0, "", 0, 0, 0, 0, 0) +
                      TlkRecord(3, "vo_cccccccccccccc", 3, 4, 0, 2, 2.0f);
  bytes.resize(200, '?');
  bytes += "c1..aaa";
  const std::string path = Write("b.tlk", bytes);
  TTLKFileHandler table(path);
  // With no argument the save goes to the file that was loaded. The texts are rewritten in record
  // order, "aaa" at 0 and then "c1" at 3, right after the records at 140. The empty text gets
  // offset 0. The language id and the other record fields are kept.
  table.SaveToFile();
  const std::string expected = TlkHeader(5, 3, 140) + TlkRecord(7, "vo_a", 1, 2, 0, 3, 1.0f) +
                               TlkRecord(0, "", 0, 0, 0, 0, 0) +
                               TlkRecord(3, "vo_cccccccccccccc", 3, 4, 3, 2, 2.0f) + "aaac1";
  EXPECT_EQ(expected, platform::ReadWholeFile(path));
  EXPECT_FALSE(table.Modified());
  EXPECT_EQ(140u, table.StringDataOffset());
}

// Neither refusal may touch the target: a closed handler, and a new file with no entries. The new
// file stays Modified because nothing was written.
TEST_F(TlkFileTest, SaveRefusalsLeaveTheTargetAlone) {
  const std::string target = Write("keep.tlk", "old bytes");
  TTLKFileHandler closed;
  EXPECT_EQ("There is no open file to save!", Message([&] { closed.SaveToFile(target); }));
  TTLKFileHandler fresh;
  fresh.NewFile();
  EXPECT_TRUE(fresh.IsOpen());
  EXPECT_TRUE(fresh.Modified());
  EXPECT_EQ("untitled.tlk", fresh.FileName());
  EXPECT_EQ(0u, fresh.EntryCount());
  EXPECT_EQ("There is no current data in the TLK file to write!",
            Message([&] { fresh.SaveToFile(target); }));
  EXPECT_EQ("old bytes", platform::ReadWholeFile(target));
  EXPECT_TRUE(fresh.Modified());
}

TEST_F(TlkFileTest, FailedSaveKeepsTheOldFileAndModified) {
  const std::string original = testing_support::TlkFile({{"one"}, {"two"}});
  const std::string path = Write("a.tlk", original);
  TTLKFileHandler table(path);
  table.AddEntry(std::make_unique<TTLKString>());
  ASSERT_TRUE(table.Modified());

  // Saving to a folder, or into a folder that does not exist, throws platform::Exception. Modified
  // stays set and the original file keeps its bytes.
  fs::create_directory(PathOf("dir.tlk"));  // a folder where the file should go
  EXPECT_THROW(table.SaveToFile(PathOf("dir.tlk")), platform::Exception);
  EXPECT_TRUE(table.Modified());
  EXPECT_THROW(table.SaveToFile(PathOf("gone/a.tlk")), platform::Exception);
  EXPECT_TRUE(table.Modified());
  EXPECT_EQ(original, platform::ReadWholeFile(path));
  // The folder holds only a.tlk and dir.tlk, so neither failed save left a temporary file behind.
  EXPECT_EQ(2, std::distance(fs::directory_iterator(FFolder), fs::directory_iterator{}))
      << "no temporary file left behind";

  // The added default entry is written as a record with empty text and flags 0.
  table.SaveToFile();
  EXPECT_FALSE(table.Modified());
  EXPECT_EQ(testing_support::TlkFile({{"one"}, {"two"}, {"", "", 0}}),
            platform::ReadWholeFile(path));
}

// Saving under another path writes the copy but keeps FileName pointing at the loaded file.
TEST_F(TlkFileTest, SaveUnderAnotherNameKeepsTheFileName) {
  const std::string path = Write("a.tlk", testing_support::TlkFile({{"one"}}));
  TTLKFileHandler table(path);
  table.SaveToFile(PathOf("copy.tlk"));
  EXPECT_EQ(path, table.FileName());
  EXPECT_TRUE(platform::FileExists(PathOf("copy.tlk")));
}

TEST_F(TlkFileTest, AddModifyDelete) {
  TTLKFileHandler closed;
  auto entry = std::make_unique<TTLKString>();
  // On a closed handler, adding, modifying and deleting are each refused with their own message.
  EXPECT_EQ("Unable to add new entry. No TLK file is open!",
            Message([&] { closed.AddEntry(std::make_unique<TTLKString>()); }));
  EXPECT_EQ("Unable to modify entry. No TLK file is currently open!",
            Message([&] { closed.ModifyEntry(*entry); }));
  EXPECT_EQ("Unable to delete entry. No TLK file is currently open!",
            Message([&] { closed.DeleteEntry(0); }));

  TTLKFileHandler table;
  table.LoadFromBuffer(testing_support::TlkFile({{"zero"}, {"one"}, {"two"}}));
  entry->SetText("three");
  table.AddEntry(std::move(entry));
  EXPECT_EQ(4u, table.EntryCount());
  // AddEntry leaves the cursor on the added entry. Its StrRef 3 equals the count before the add,
  // and its size 5 is the length of "three".
  TTLKString* added = table.EntryList().Current();
  EXPECT_EQ(3u, added->GetStrRef());
  EXPECT_EQ(5u, added->GetSize());
  EXPECT_TRUE(added->GetIsNew());
  EXPECT_TRUE(table.Modified());

  TTLKString* first = table.EntryList().First();
  first->SetText("null");
  first->SetText("nil");
  // ModifyEntry recomputes the size from the last text set, 3 for "nil", and marks the entry as
  // new.
  table.ModifyEntry(*first);
  EXPECT_EQ(3u, first->GetSize());
  EXPECT_TRUE(first->GetIsNew());

  // With four entries the StrRefs are 0 to 3, so 4 is out of range.
  EXPECT_EQ("Invalid StrRef of entry to delete! Specified value exceeds the end of the entry list!",
            Message([&] { table.DeleteEntry(4); }));
  // Deleting renumbers the entries that follow, as the check after the second delete shows:
  // StrRefs run 0 and 1 again.
  table.DeleteEntry(0);
  EXPECT_EQ((std::vector<std::string>{"one", "two", "three"}), Texts(table));
  table.DeleteEntry(2);
  EXPECT_EQ((std::vector<std::string>{"one", "two"}), Texts(table));
  uint32_t expected = 0;
  for (TTLKString* e = table.EntryList().First(); e; e = table.EntryList().Next())
    EXPECT_EQ(expected++, e->GetStrRef());
  EXPECT_EQ(2u, table.EntryCount());
  EXPECT_EQ(2, table.EntryList().Count());
  EXPECT_EQ("two", table.EntryList().LastNode()->GetEntry()->GetText());

  table.DeleteEntry(1);
  table.DeleteEntry(0);
  EXPECT_TRUE(table.EntryList().IsEmpty());
  EXPECT_EQ(nullptr, table.EntryList().FirstNode());
  EXPECT_EQ(nullptr, table.EntryList().LastNode());
  // Once the list is empty, deleting is refused with a message of its own rather than the
  // out-of-range one.
  EXPECT_EQ("Unable to delete selected entry. The entry list is already empty!",
            Message([&] { table.DeleteEntry(0); }));
}

TEST_F(TlkFileTest, ListCursor) {
  TStringDataList list;
  // On an empty list First returns null and AtEnd holds.
  EXPECT_EQ(nullptr, list.First());
  EXPECT_TRUE(list.IsEmpty());
  EXPECT_TRUE(list.AtEnd());
  for (int i = 0; i < 3; ++i) list.Add(std::make_unique<TTLKString>());
  // Add leaves the cursor on the new last entry, and stepping past the end returns null every
  // time.
  EXPECT_EQ(list.LastNode()->GetEntry(), list.Current());
  EXPECT_EQ(nullptr, list.Next());
  EXPECT_TRUE(list.AtEnd());
  EXPECT_EQ(nullptr, list.Next());
  TTLKString* second = list.FirstNode()->GetNextNode()->GetEntry();
  list.First();
  list.Next();
  // DeleteCurrent(false) unlinks the node and hands its entry to the caller. The cursor moves on
  // to the next node, here the last one, and the first and last nodes are linked to each other.
  std::unique_ptr<TTLKString> kept = list.DeleteCurrent(false);
  EXPECT_EQ(second, kept.get());
  EXPECT_EQ(list.LastNode()->GetEntry(), list.Current());
  EXPECT_EQ(list.FirstNode(), list.LastNode()->GetPrevNode());
  EXPECT_EQ(2, list.Count());
}

TEST_F(TlkFileTest, ALongTableIsFreedWithoutDeepRecursion) {
  TTLKFileHandler table;
  table.NewFile();
  // Clear must release a list of 300000 entries in one call and leave it empty.
  for (int i = 0; i < 300000; ++i) table.AddEntry(std::make_unique<TTLKString>());
  EXPECT_EQ(300000u, table.EntryCount());
  table.Clear();
  EXPECT_EQ(0, table.EntryList().Count());
}

// Texts longer than any string keeps inline, so a text read from freed bytes shows.
const std::vector<TlkEntry> kLongTexts = {
    {"The first text of the table, long enough to live apart."},
    {"The second text of the table, just as long as the first."},
    {"The third text, which ends the table after the others."}};

// Reaches a node by following links, so the list's cursor is left alone. It builds a std::string
// from GetText, so the result owns its bytes.
std::string TextOf(const TStringDataList& list, size_t position) {
  const TStringData* node = list.FirstNode();
  for (size_t i = 0; i < position; ++i) node = node->GetNextNode();
  return std::string(node->GetEntry()->GetText());
}

// A loaded entry's text lies in the file's bytes, which the table keeps; an entry taken
// out of the table, or copied from it, keeps its text when the table lets go of them.
TEST_F(TlkFileTest, EntriesTakenOutOfATableKeepTheirTexts) {
  using Take = std::function<std::unique_ptr<TTLKString>(TStringDataList&)>;
  // Six ways of getting the second entry out of the table, or a copy of it, so that the test owns
  // the result. ReleaseEntry leaves its node without an entry, so the node is given a new blank
  // one.
  const struct {
    const char* name;
    Take take;  // the second entry, or a copy of it
  } takes[] = {
      {"DeleteCurrent(false)",
       [](TStringDataList& list) {
         list.First();
         list.Next();
         return list.DeleteCurrent(false);
       }},
      {"ReleaseEntry",
       [](TStringDataList& list) {
         TStringData* node = list.FirstNode()->GetNextNode();
         std::unique_ptr<TTLKString> entry = node->ReleaseEntry();
         node->SetEntry(std::make_unique<TTLKString>());
         return entry;
       }},
      {"CreateCopy",
       [](TStringDataList& list) {
         return TTLKString::CreateCopy(*list.FirstNode()->GetNextNode()->GetEntry());
       }},
      {"copy construction",
       [](TStringDataList& list) {
         return std::make_unique<TTLKString>(*list.FirstNode()->GetNextNode()->GetEntry());
       }},
      {"copy assignment",
       [](TStringDataList& list) {
         auto copy = std::make_unique<TTLKString>();
         // The assignment must replace this long text of the copy's own with the second entry's
         // text.
         copy->SetText("an older text of its own, longer than a short string");
         *copy = *list.FirstNode()->GetNextNode()->GetEntry();
         return copy;
       }},
      {"move construction",
       [](TStringDataList& list) {
         // The move is from the entry while it is still in the table.
         return std::make_unique<TTLKString>(
             std::move(*list.FirstNode()->GetNextNode()->GetEntry()));
       }},
  };
  const std::string other =
      Write("other.tlk", testing_support::TlkFile({{"Another table entirely."}}));
  // Four ways the table can release the bytes it loaded: clearing, loading other bytes, loading
  // another file, or being destroyed.
  const struct {
    const char* name;
    std::function<void(std::unique_ptr<TTLKFileHandler>&)> letGo;
  } endings[] = {
      {"cleared", [](auto& table) { table->Clear(); }},
      {"loaded from bytes",
       [](auto& table) { table->LoadFromBuffer(testing_support::TlkFile({{"x"}})); }},
      {"loaded from a file", [&](auto& table) { table->LoadFromFile(other); }},
      {"destroyed", [](auto& table) { table.reset(); }},
  };
  // Every take is paired with every ending, 24 runs in all, and each run starts from a new table
  // read from a rewritten a.tlk.
  for (const auto& take : takes) {
    for (const auto& ending : endings) {
      auto table =
          std::make_unique<TTLKFileHandler>(Write("a.tlk", testing_support::TlkFile(kLongTexts)));
      std::unique_ptr<TTLKString> entry = take.take(table->EntryList());
      ending.letGo(table);
      // The taken entry must still read the second text, and keep StrRef 1, after its table
      // released the bytes.
      EXPECT_EQ(kLongTexts[1].text, entry->GetText()) << take.name << ", " << ending.name;
      EXPECT_EQ(1u, entry->GetStrRef()) << take.name;
    }
  }
}

TEST_F(TlkFileTest, EntriesMovedOrCopiedToAnotherListOutliveTheirTable) {
  auto source = std::make_unique<TTLKFileHandler>();
  source->LoadFromBuffer(testing_support::TlkFile(kLongTexts));
  TTLKFileHandler copies;
  copies.NewFile();
  // The table gets copies through AppendEntriesOf, while the moved list, which already holds one
  // blank entry, takes the source's own nodes through AppendList.
  EXPECT_EQ(3u, copies.AppendEntriesOf(*source));

  TStringDataList moved;
  moved.Add(std::make_unique<TTLKString>());
  moved.AppendList(source->EntryList());
  EXPECT_TRUE(source->EntryList().IsEmpty());
  source->Clear();  // the bytes went with the entries
  source.reset();

  auto further = std::make_unique<TStringDataList>();
  // Moved on again, the source's texts sit at positions 1 to 3 behind the blank entry.
  further->AppendList(moved);  // and on again
  for (size_t i = 0; i < 3; ++i) {
    EXPECT_EQ(kLongTexts[i].text, TextOf(copies.EntryList(), i)) << i;
    EXPECT_EQ(kLongTexts[i].text, TextOf(*further, i + 1)) << i;
  }
  // The cursor lands on the second node, which holds the first source text. That entry is handed
  // out, the node after it is deleted, and then the whole list is destroyed.
  further->First();
  further->Next();
  std::unique_ptr<TTLKString> taken = further->DeleteCurrent(false);
  further->DeleteCurrent(true);
  further.reset();
  EXPECT_EQ(kLongTexts[0].text, taken->GetText());
}

// Records may point at the same or overlapping text bytes: each entry keeps its own
// cut, a change of one text leaves the others, and a save writes each text apart.
TEST_F(TlkFileTest, EntriesSharingTextBytes) {
  using testing_support::TlkHeader;
  using testing_support::TlkRecord;
  // The block is 31 bytes with a NUL at byte 26. The data offset of 220 is the 20-byte header plus
  // five 40-byte records. The third record's size of 100 is cut at the NUL, and the fourth reads
  // bytes 3 to 6.
  const std::string block = std::string("Hello, world of many words\0tail", 31);
  const struct {
    uint32_t offset;
    uint32_t size;
    std::string text;
  } records[] = {
      {0, 5, "Hello"}, {7, 5, "world"}, {0, 100, "Hello, world of many words"},
      {3, 4, "lo, "},  {0, 5, "Hello"},
  };
  std::string bytes = TlkHeader(0, 5, 220);
  for (const auto& r : records) bytes += TlkRecord(1, "", 0, 0, r.offset, r.size, 0);
  const std::string path = Write("shared.tlk", bytes + block);
  TTLKFileHandler table(path);
  ASSERT_EQ(5u, table.EntryCount());
  for (size_t i = 0; i < 5; ++i) EXPECT_EQ(records[i].text, TextOf(table.EntryList(), i)) << i;

  TTLKString* first = table.EntryList().First();
  // Records 0 and 4 read the same bytes. Changing record 0 must leave record 4 and the overlapping
  // record 2 as they were.
  first->SetText("Changed and now far longer than what it shared with others");
  table.ModifyEntry(*first);
  EXPECT_EQ("Hello", TextOf(table.EntryList(), 4));
  EXPECT_EQ("Hello, world of many words", TextOf(table.EntryList(), 2));

  // The expected file is built from the five texts one by one with flags 1, so each shared text is
  // written out separately.
  table.SaveToFile();
  std::vector<TlkEntry> saved;
  for (size_t i = 0; i < 5; ++i) saved.emplace_back(TextOf(table.EntryList(), i), "", 1);
  EXPECT_EQ(testing_support::TlkFile(saved), platform::ReadWholeFile(path));
  table.LoadFromFile(path);  // the bytes the old entries viewed are freed here
  for (size_t i = 0; i < 5; ++i) EXPECT_EQ(saved[i].text, TextOf(table.EntryList(), i)) << i;
}

// A table given one of its own texts to load copies it before it lets go of its bytes.
TEST_F(TlkFileTest, LoadingATextOfTheTableItself) {
  TTLKFileHandler table;
  table.LoadFromBuffer(testing_support::TlkFile({{"TLK V4.0 and a long tail after the version"}}));
  EXPECT_EQ("Version mismatch. File is not a valid v3.0 TLK file!",
            Message([&] { table.LoadFromBuffer(table.EntryList().First()->GetText()); }));
  EXPECT_FALSE(table.IsOpen());
}

// Collects the texts by following the links, without the cursor. Along the way it checks every
// back link, the last node and Count.
std::vector<std::string> TextsOf(const TStringDataList& list) {
  std::vector<std::string> texts;
  const TStringData* previous = nullptr;
  for (const TStringData* node = list.FirstNode(); node; node = node->GetNextNode()) {
    EXPECT_EQ(previous, node->GetPrevNode());
    texts.emplace_back(node->GetEntry()->GetText());
    previous = node;
  }
  EXPECT_EQ(previous, list.LastNode());
  EXPECT_EQ(static_cast<int32_t>(texts.size()), list.Count());
  return texts;
}

void AddText(TStringDataList& list, const std::string& text) {
  auto entry = std::make_unique<TTLKString>();
  entry->SetText(text);
  list.Add(std::move(entry));
}

// Nodes are kept in blocks of the list: unlinked ones serve the next Add, and nodes
// appended to another list stay valid when their first list adds more or is destroyed.
TEST_F(TlkFileTest, ListNodesSurviveReuseAndAppending) {
  // The loop goes through the 40 original positions. At each multiple of 3 DeleteCurrent already
  // moves the cursor on, so Next is skipped. That removes 14 nodes (0, 3, …, 39) and keeps 26.
  // Even multiples delete their entry, and odd ones hand it back only for it to be dropped.
  auto source = std::make_unique<TStringDataList>();
  std::vector<std::string> expected;
  for (int i = 0; i < 40; ++i) AddText(*source, "s" + std::to_string(i));
  source->First();
  for (int i = 0; i < 40; ++i) {  // every third node unlinked
    if (i % 3 == 0) {
      source->DeleteCurrent(i % 2 == 0);
      continue;
    }
    expected.emplace_back(source->Current()->GetText());
    source->Next();
  }
  TStringDataList target;
  AddText(target, "t0");
  AddText(target, "t1");
  // Deleting t0 leaves an unlinked node in the target, with t1 first.
  target.First();
  target.DeleteCurrent(true);
  expected.insert(expected.begin(), "t1");

  // After the move, adding to the source and destroying it must not disturb the nodes that now
  // belong to the target. The 30 adds that follow can reuse unlinked nodes.
  target.AppendList(*source);
  AddText(*source, "after, in the source");
  source.reset();
  for (int i = 0; i < 30; ++i) {
    AddText(target, "n" + std::to_string(i));
    expected.push_back("n" + std::to_string(i));
  }
  EXPECT_EQ(expected, TextsOf(target));
  target.AppendList(target);
  EXPECT_EQ(expected, TextsOf(target)) << "appending a list to itself changes nothing";
}

// Every prefix of a valid file loads or is refused with an EHell; nothing else.
TEST_F(TlkFileTest, TruncationSweep) {
  // Every length from 0 to the full file is tried. Any exception other than EHell escapes the try
  // and fails the test.
  const std::string file =
      testing_support::TlkFile({{"Hello", "vo_a"}, {""}, {"World, wide.", "b", 3}});
  for (size_t length = 0; length <= file.size(); ++length) {
    TTLKFileHandler table;
    try {
      table.LoadFromBuffer(std::string_view(file).substr(0, length));
      // A prefix that loads must still hold all three entries.
      EXPECT_EQ(3u, table.EntryCount()) << length;
    } catch (const EHell&) {
      EXPECT_FALSE(table.IsOpen()) << length;
    }
  }
}

}  // namespace
