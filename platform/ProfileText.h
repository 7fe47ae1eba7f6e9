// ProfileText: the parse of one INI file's lines, with an index over it, and the edits of
// the text rules on it; every line no edit touched keeps its bytes. The names' rules
// (which names can be written, what reads back) live here too.
//
// The text rules (those of the platform's private-profile functions): a line whose first
// non-blank byte is "[" starts a section named by the text up to the first "]" (or the
// line's end); a line whose first non-blank byte is ";" is a comment; any other line
// holding "=" is a key, named by the text before the first "="; all other lines are kept
// but mean nothing. Names and values are trimmed of blanks (space, tab); a value in a
// matching pair of double or single quotes reads without them. Names compare with ASCII
// case folding. Lines end in LF or CR LF; new lines are written with CR LF. A section
// whose name stands twice is its first block only, for every operation but erasing,
// which removes every block; of keys of the same name in a section the first counts.
// Lines before the first section line belong to no section. A leading UTF-8 byte-order
// mark is kept and skipped.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

#include "platform/ChunkedStorage.h"
#include "platform/FlatIndex.h"

namespace platform {

using ProfileKeyValues = std::vector<std::pair<std::string, std::string>>;

enum class ProfileTextKind : uint8_t { Other, Comment, Section, Key };

// The line list is the truth for the bytes: each line (or run of meaningless lines) is a
// record pointing at its text in one byte buffer, linked in file order, so that inserting
// and removing a line moves nothing else. The index only finds lines: sections by their
// folded name, the keys of each section's first block by section and folded name; both
// are flat tables of line numbers, the names staying in the text.
class ProfileText {
 public:
  // Names a line. A line an edit wrote or removed keeps its text until it is written, so
  // that the edit can be told again from its lines (see ProfileEditLog).
  using LineId = uint32_t;
  static constexpr LineId kNoLine = 0x7FFFFFFF;
  // The lines an edit wrote or removed: the section line of the first block and the key
  // line; `section` is kNoLine when the edit changed nothing.
  struct EditedLines {
    LineId section = kNoLine;
    LineId key = kNoLine;
    bool Changed() const { return section != kNoLine; }
  };

  explicit ProfileText(std::string content = {});

  std::optional<std::string_view> Value(std::string_view section, std::string_view key) const;
  // Every key name of the section once, in file order; empty for a section without keys.
  std::vector<std::string> KeyNames(std::string_view section) const;
  // The text of every key line of every block of the section, in file order: what
  // RemoveSection removes besides the section lines.
  std::vector<std::string_view> KeyLinesOfEveryBlock(std::string_view section) const;
  // Tells `visit` every key that counts (the first of its name in its section's first
  // block): its section's name, its name and its value; stops when `visit` gives false.
  void ForEachKey(const std::function<bool(std::string_view section, std::string_view key,
                                           std::string_view value)>& visit) const;

  // Replaces the value of an existing key in its line, or adds "key=value" after the
  // section's last key (after its section line when it has none), or adds the section
  // line and the key line at the end. The key name is written without blanks around it.
  // Names must be writable (see UnwritableKeyReason).
  EditedLines SetValue(std::string_view section, std::string_view key, std::string_view value);
  // Removes the line of the key that counts (the first of its name); nothing when there
  // is none. A later line of the same name then counts.
  EditedLines RemoveKey(std::string_view section, std::string_view key);
  // Removes every block of the section: its section line and every line under it but the
  // comments; nothing when there was none.
  EditedLines RemoveSection(std::string_view section);
  // Puts `keys` at the head of the section's first block. When the section has no key or
  // its key names already begin with those of `keys` (exact case, in order), the keys are
  // written in place. Otherwise the key lines named by `identifyingNames` or `keys`
  // (without regard to case) go, the new key lines stand right after the section line,
  // and every other key line follows them, byte for byte, in its order.
  EditedLines PutKeysFirst(std::string_view section,
                           const std::vector<std::string>& identifyingNames,
                           const ProfileKeyValues& keys);

  // What a line an edit wrote or removed holds: a section line's name as it stands
  // between its brackets, a key line's name, and the value as stored after its "=".
  std::string_view SectionNameAt(LineId line) const;
  std::string_view KeyNameAt(LineId line) const;
  std::string_view StoredValueAt(LineId line) const;

  std::string Content() const;
  // Gives Content() in pieces, in order, so that it can be written without a copy; false
  // as soon as `put` gives false.
  bool ForEachPiece(const std::function<bool(std::string_view)>& put) const;
  // The size of Content(), kept up to date by every edit.
  size_t ContentSize() const { return FContentSize; }
  // The memory the parse holds beside its base: the texts of lines added or rewritten
  // since, and the records of all lines. Texts an edit replaced are let go as they pile
  // up; the texts of removed lines stay until the next write.
  size_t HeldBytes() const { return FAdded.Size() + FLines.size() * sizeof(Line); }
  // The bytes the parse was made from or last written.
  std::string_view Base();
  // The file now holds Content(): it becomes the base. It is laid out as one run of
  // bytes only when the next edit (or Base) needs it, so that a write needs no second
  // copy of the text beside the parse; replaced texts and removed lines go then.
  void ContentWritten() { FBaseIsContent = true; }

 private:
  // No line or section; their numbers stay below it (31 bits).
  static constexpr uint32_t kNone = kNoLine;
  using Kind = ProfileTextKind;
  // The value is the ending's length in bytes.
  enum class Ending : uint8_t { None, LineFeed, CarriageReturnLineFeed };
  // One line, or a run of meaningless lines (their inner line endings in the text); 16
  // bytes, as a file may have millions. Texts lie within the first 4 GiB of FBase and
  // FAdded, and no text is longer than the largest file that is read (256 MiB, 29 bits).
  // Its setters mask what they store to the field's width; the value is checked first or
  // known to fit, so the mask keeps it.
  struct Line {
    Line() = default;
    Line(size_t textOffset, size_t textLength, Kind lineKind, Ending lineEnding)
        : kindBits(static_cast<uint32_t>(lineKind) & 3) {
      SetOffset(textOffset);
      SetLength(textLength);
      SetEnding(lineEnding);
    }
    static constexpr size_t kLengthLimit = size_t{1} << 29;
    size_t Length() const { return length; }
    void SetLength(size_t to) {
      if (to >= kLengthLimit) throw std::length_error("INI line beyond 512 MiB");
      length = static_cast<uint32_t>(to) & (kLengthLimit - 1);
    }
    size_t Offset() const { return offset; }
    void SetOffset(size_t to) {
      if (to > UINT32_MAX) throw std::length_error("INI text beyond 4 GiB");
      offset = static_cast<uint32_t>(to);
    }
    Kind kind() const { return static_cast<Kind>(kindBits); }
    Ending ending() const { return static_cast<Ending>(endingLow | endingHigh << 1); }
    // The ending's length in bytes.
    size_t EndingSize() const { return static_cast<size_t>(ending()); }
    void SetEnding(Ending to) {
      endingLow = static_cast<uint32_t>(to) & 1;
      endingHigh = (static_cast<uint32_t>(to) >> 1) & 1;
    }
    // Line numbers stay at or below kNone (see AddRecord), which fills the 31 bits.
    void SetPrev(uint32_t line) { prev = line & kNone; }
    void SetNext(uint32_t line) { next = line & kNone; }

    uint32_t offset = 0;       // of the text in FBase, or in FAdded after it
    uint32_t length : 29 = 0;  // of the text, without the last line ending
    uint32_t kindBits : 2 = 0;
    uint32_t endingFollows : 1 = 1;  // the ending's bytes follow the text
    uint32_t prev : 31 = kNone;
    uint32_t endingLow : 1 = 0;
    uint32_t next : 31 = kNone;
    uint32_t endingHigh : 1 = 0;
  };
  static_assert(sizeof(Line) == 16);
  static_assert(static_cast<uint32_t>(Kind::Key) < 4 &&
                static_cast<uint32_t>(Ending::CarriageReturnLineFeed) < 4);
  struct Section {
    uint32_t firstBlock = kNone;  // its first section line; kNone: the id is free
    uint32_t lastKey = kNone;     // the last key line of the first block
  };
  // Index entries are empty when default-constructed, as a new table's are.
  struct SectionSlot {
    SectionSlot() = default;
    SectionSlot(uint32_t nameHash, uint32_t section) : hash(nameHash), sectionAfter(section + 1) {}
    uint32_t Section() const { return sectionAfter - 1; }
    bool Empty() const { return sectionAfter == 0; }
    static uint32_t HashOf(const SectionSlot& slot) { return slot.hash; }

    uint32_t hash = 0;
    uint32_t sectionAfter = 0;  // the section's number + 1
  };
  // 8 bytes, as a file may have millions of keys. No section is stored: for one name,
  // KeyHash gives every section a hash of its own, so a key of the same hash and name is
  // of the same section.
  struct KeySlot {
    static constexpr uint32_t kMoreOfTheName = 0x80000000u;
    KeySlot() = default;
    KeySlot(uint32_t nameHash, uint32_t line) : hash(nameHash), lineAfter(line + 1) {}
    // The line that counts: the first of the name in the first block.
    uint32_t Line() const { return (lineAfter & ~kMoreOfTheName) - 1; }
    void SetLine(uint32_t line, bool moreOfTheName) {
      lineAfter = (line + 1) | (moreOfTheName ? kMoreOfTheName : 0);
    }
    // A later line of the block has the name too.
    bool MoreOfTheName() const { return (lineAfter & kMoreOfTheName) != 0; }
    bool Empty() const { return lineAfter == 0; }
    static uint32_t HashOf(const KeySlot& slot) { return slot.hash; }

    uint32_t hash = 0;
    uint32_t lineAfter = 0;  // the line's number + 1, and kMoreOfTheName
  };

  struct ParseState {
    uint32_t section = kNone;   // of the last section line
    bool inFirstBlock = false;  // that line begins its section's first block
  };
  size_t ParseLine(size_t position, ParseState& state);
  void ParseSectionLine(uint32_t line, std::string_view name, ParseState& state);

  std::string_view Text(uint32_t line) const;
  std::string_view NameOf(uint32_t line) const;
  std::string_view ValueOf(uint32_t line) const;
  uint32_t AddRecord(const Line& line);
  uint32_t NewLine(std::string_view text, Kind kind, Ending ending);
  void LinkAfter(uint32_t after, uint32_t line);  // kNone: at the head
  void Unlink(uint32_t line);
  void Free(uint32_t line);
  void EndLastLine(uint32_t line);

  static uint32_t NameHash(std::string_view name);
  std::optional<uint32_t> FindSection(std::string_view name) const;
  uint32_t AddSection(uint32_t sectionLine, uint32_t hash);
  void DropSection(uint32_t section);
  std::vector<uint32_t> BlocksOf(uint32_t section) const;
  static uint32_t KeyHash(uint32_t section, std::string_view name);
  const KeySlot* FindKey(uint32_t section, std::string_view name) const;
  KeySlot* FindKey(uint32_t section, std::string_view name);
  void IndexKey(uint32_t section, uint32_t line);
  void UnindexBlock(uint32_t section);
  void AppendKeyToSection(uint32_t section, uint32_t line);
  uint32_t LaterLineOfTheName(uint32_t line) const;

  // Before an edit changes what ContentWritten made the base.
  void SettleBase();
  void LetGoOfReplacedText(const Line& line);
  void DropReplacedTexts();

  std::string_view Bytes(size_t offset, size_t length) const;
  size_t AddText(std::string_view text, uint8_t ending);
  bool BeginsAPiece(size_t offset) const;

  std::string FBase;            // the bytes of the parse or of the last write
  ChunkedText FAdded;           // the texts of lines added or rewritten since
  size_t FReplacedBytes = 0;    // of them, texts no line refers to any more
  bool FBaseIsContent = false;  // the base is Content(), not yet laid out
  bool FChangedSinceBase = false;
  size_t FByteOrderMarkSize = 0;
  size_t FContentSize = 0;
  ChunkedArray<Line> FLines;
  size_t FFreedLines = 0;  // records of lines no longer in the file
  uint32_t FHead = kNone;
  uint32_t FTail = kNone;
  std::vector<Section> FSections;
  std::vector<uint32_t> FFreeSections;
  // The section lines after the first of a name that stands more than once.
  std::unordered_map<uint32_t, std::vector<uint32_t>> FLaterBlocks;
  FlatIndex<SectionSlot> FSectionIndex;
  FlatIndex<KeySlot> FKeys;
};

// A hash of a section or key name without regard to case, as the index uses it (its top
// 32 bits). It starts from a seed drawn once per process, so names crafted to collide in
// one process's index, to make its every lookup probe past all the others, do not in
// another's.
uint64_t FoldedNameHash(std::string_view name);

// Why a key or section name cannot be written, naming the name; nothing when it can.
// The platform would write such a name and then read something else: a key name that
// holds "=" or begins (after blanks) with ";" or "[", a section name that holds "]",
// and any name holding a line break or a zero byte.
std::optional<std::string> UnwritableKeyReason(std::string_view name);
std::optional<std::string> UnwritableSectionReason(std::string_view name);
// `name` as a section name that reads back as written: each byte a section name cannot
// hold ("]", CR, LF, NUL) as "_", then the blanks at either end removed.
std::string HoldableSectionName(std::string_view name);
// Why a value stored as `stored` reads back otherwise (blanks at either end, a matching
// pair of enclosing quotes), as a phrase; nothing when it reads back as stored.
std::optional<std::string> StoredValueReadBackProblem(std::string_view stored);

// `text` without the blanks (spaces and tabs) that the rules drop around every section
// name, key name and value they read.
std::string_view TrimBlanks(std::string_view text);

}  // namespace platform
