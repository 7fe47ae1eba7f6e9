#include "talktable/USearchCriteria.h"

#include <algorithm>
#include <cstdint>
#include <cstring>

#include "platform/Text.h"

namespace sorlith {

namespace {

bool HasBlank(std::string_view text) { return text.find(' ') != std::string_view::npos; }

bool IsCutPunctuation(char c) { return std::string_view("!,.?").find(c) != std::string_view::npos; }

// The words of a text of at least 3 characters, as WordsMatch takes them: the tokenizer's
// pieces between blanks (never empty), each without one trailing "!", ",", "." or "?".
std::vector<std::string> Words(std::string_view text) {
  std::vector<std::string> words;
  size_t start = 0;
  while (start < text.size()) {
    const size_t end = std::min(text.find(' ', start), text.size());
    std::string_view piece = text.substr(start, end - start);
    if (!piece.empty() && IsCutPunctuation(piece.back())) piece.remove_suffix(1);
    if (end > start) words.emplace_back(piece);
    start = end + 1;
  }
  return words;
}

// 16 text bytes, compared at once.
using Block = unsigned char __attribute__((vector_size(16)));
constexpr size_t kBlockSize = sizeof(Block);

Block LoadBlock(const char* bytes) {
  Block block;
  std::memcpy(&block, bytes, kBlockSize);
  return block;
}

Block Splat(unsigned char byte) {
  Block block;
  std::memset(&block, byte, kBlockSize);
  return block;
}

bool AnyByteSet(Block block) {
  uint64_t halves[2];
  std::memcpy(halves, &block, sizeof halves);
  return (halves[0] | halves[1]) != 0;
}

// A byte of a folded needle compared with 16 text bytes at once: a small letter also
// matches its capital (setting bit 5 makes the capital small), any other byte only
// itself.
class TFoldedByte {
 public:
  explicit TFoldedByte(char folded)
      : FValue(Splat(static_cast<unsigned char>(folded))),
        FCaseBit(Splat(folded >= 'a' && folded <= 'z' ? 0x20 : 0)) {}
  Block Matches(Block text) const { return reinterpret_cast<Block>((text | FCaseBit) == FValue); }

 private:
  Block FValue;
  Block FCaseBit;
};

bool FoldedEqualAt(std::string_view text, size_t at, std::string_view needle) {
  for (size_t i = 0; i < needle.size(); ++i)
    if (platform::AsciiLower(text[at + i]) != needle[i]) return false;
  return true;
}

// Where `needle` (folded, not empty) first stands in `text` at `from` or after, without
// regard to ASCII case, without a folded copy of the text: 16 places are tried at once by
// comparing the needle's first and last bytes with the text there; only where both match
// are the bytes between compared.
size_t FindFolded(std::string_view text, std::string_view needle, size_t from) {
  if (from > text.size() || needle.size() > text.size() - from) return std::string_view::npos;
  const size_t lastOffset = needle.size() - 1;
  const size_t places = text.size() - lastOffset;
  const TFoldedByte first(needle.front());
  const TFoldedByte last(needle.back());
  size_t at = from;
  for (; at + kBlockSize <= places; at += kBlockSize) {
    const Block hits = first.Matches(LoadBlock(text.data() + at)) &
                       last.Matches(LoadBlock(text.data() + at + lastOffset));
    if (!AnyByteSet(hits)) continue;
    for (size_t i = 0; i < kBlockSize; ++i)
      if (hits[i] != 0 && FoldedEqualAt(text, at + i, needle)) return at + i;
  }
  for (; at < places; ++at)
    if (FoldedEqualAt(text, at, needle)) return at;
  return std::string_view::npos;
}

// Where `needle` (folded when `folded`) first stands in `text` at `from` or after, with or
// without regard to case.
size_t Find(std::string_view text, std::string_view needle, size_t from, bool folded) {
  if (!folded || needle.empty()) return text.find(needle, from);
  return FindFolded(text, needle, from);
}

bool Equal(std::string_view text, std::string_view other, bool folded) {
  if (!folded) return text == other;
  return text.size() == other.size() && FoldedEqualAt(text, 0, other);
}

// Whether one of the words of `text` (as Words takes them) is `word` (folded when
// `folded`), found where it stands: a piece that is `word`, or `word` and one cut
// character.
bool HasWord(std::string_view text, std::string_view word, bool folded) {
  auto endsPiece = [&](size_t at) { return at == text.size() || text[at] == ' '; };
  for (size_t at = Find(text, word, 0, folded); at != std::string_view::npos;
       at = Find(text, word, at + 1, folded)) {
    if (at > 0 && text[at - 1] != ' ') continue;
    const size_t end = at + word.size();
    if (!word.empty() && endsPiece(end) && !IsCutPunctuation(word.back())) return true;
    if (end < text.size() && IsCutPunctuation(text[end]) && endsPiece(end + 1)) return true;
  }
  return false;
}

// The ResRef bytes up to the first NUL byte (all 16 when there is none).
std::string_view ResRefUpToNul(const TTLKString::ResRef& resRef) {
  std::string_view bytes(resRef.data(), resRef.size());
  return bytes.substr(0, bytes.find('\0'));
}

}  // namespace

bool WordsMatch(std::string_view s, std::string_view t) {
  return TWordMatcher(s).Matches(t, false);
}

TWordMatcher::TWordMatcher(std::string_view s) : FText(s), FByWords(s.size() >= 3 && HasBlank(s)) {
  if (FByWords) FWords = Words(s);
}

bool TWordMatcher::Matches(std::string_view t, bool folded) const {
  if (!FByWords || t.size() < 3 || !HasBlank(t)) return Equal(t, FText, folded);
  // An entry text of blanks alone has no word, and then matches nothing.
  if (t.find_first_not_of(' ') == std::string_view::npos) return false;
  return std::all_of(FWords.begin(), FWords.end(),
                     [&](const std::string& word) { return HasWord(t, word, folded); });
}

TEntryMatcher::TEntryMatcher(const TSearchCriteria& criteria)
    : FCriteria(criteria),
      FText(criteria.MatchCase ? criteria.Text : platform::AsciiLowerCase(criteria.Text)),
      FWords(FText),
      FSoundResRef(platform::AsciiLowerCase(criteria.SoundResRef)) {}

bool TEntryMatcher::Matches(const TTLKString& entry) const {
  if (FCriteria.FilterBlank && entry.GetText().empty()) return false;
  if (FCriteria.FlagNew && !entry.GetIsNew()) return false;
  if (FCriteria.SoundSearch && entry.GetSoundResRefText().empty()) return false;
  if (!TextMatches(entry.GetText())) return false;
  return SoundResRefMatches(entry);
}

bool TEntryMatcher::TextMatches(std::string_view t) const {
  if (FText.empty()) return true;
  const bool folded = !FCriteria.MatchCase;
  const bool words = FCriteria.WordSearch;
  const bool exact = FCriteria.ExactMatch;
  // A word search also lists entries that contain the whole search text (and, negated,
  // entries that fail either test): the dialog unchecks "exact" while words are on.
  auto wordsMatch = [&] { return FWords.Matches(t, folded); };
  auto contains = [&] { return Find(t, FText, 0, folded) != std::string_view::npos; };
  auto equal = [&] { return Equal(t, FText, folded); };
  if (!FCriteria.Negate)
    return (words && wordsMatch()) || (!exact && contains()) || (exact && equal());
  return (words && !wordsMatch()) || (!exact && !contains()) || (exact && !equal());
}

bool TEntryMatcher::SoundResRefMatches(const TTLKString& entry) const {
  if (FSoundResRef.empty()) return true;
  const std::string resRef = platform::AsciiLowerCase(ResRefUpToNul(entry.GetSoundResRef()));
  return resRef.find(FSoundResRef) != std::string::npos;
}

void CheckSearchInterval(int32_t start, int32_t stop, uint32_t entryCount) {
  const auto first = static_cast<uint32_t>(start);
  const auto last = static_cast<uint32_t>(stop);
  if (last < first) throw EHell("Invalid start value of interval to search!");
  if (last > entryCount - 1 || last < first)
    throw EHell("Oi! Invalid end value of interval to search!");
}

std::vector<const TTLKString*> FindMatchingEntries(const TTLKFileHandler& table,
                                                   const TSearchCriteria& criteria, uint32_t start,
                                                   uint32_t stop) {
  std::vector<const TTLKString*> matches;
  ForEachMatchingEntry(table, criteria, start, stop,
                       [&](const TTLKString& entry) { matches.push_back(&entry); });
  return matches;
}

}  // namespace sorlith
