/*
 * Checks which talk-table entries a set of search criteria selects. A fixed table of fifteen
 * entries is run through FindMatchingEntries against a truth table of criteria built with the Text
 * and With helpers. The case-folding substring search is compared, at every offset and length,
 * with folding both strings and calling find. The word match is compared with a tokenizer-based
 * reference, both on a table of cases and on random texts from a fixed seed. The interval check is
 * shown to compare unsigned.
 */
#include "talktable/USearchCriteria.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <string>
#include <vector>

#include "formats/UStrTok.h"

#include "platform/Text.h"
#include "tests/support/TlkBytes.h"

namespace {

using sorlith::TSearchCriteria;
using testing_support::TlkEntry;

// A small table loaded from bytes; StrRef 3 is then modified and StrRef 14 added, so
// both count as new.
std::unique_ptr<TTLKFileHandler> FixedTable() {
  auto table = std::make_unique<TTLKFileHandler>();
  table->LoadFromBuffer(testing_support::TlkFile({
      {"Hello there.", "vo_hello"},                   // 0
      {"HELLO"},                                      // 1
      {"HeLLo world", "VO_Greet"},                    // 2
      {"Yes"},                                        // 3
      {"yes", "snd_yes"},                             // 4
      {""},                                           // 5
      {"Day, good sir!", std::string("ab\0VOx", 6)},  // 6: ResRef bytes after a NUL
      {"goodness daylight"},                          // 7
      {"a good day"},                                 // 8
      {"\xC9lan"},                                    // 9: capital E acute
      {"\xE9lan"},                                    // 10: small e acute
      {"Wait!?"},                                     // 11
      {"the end"},                                    // 12
      {"hello", "abcdefghijklmnop"},                  // 13: a ResRef of all 16 bytes
  }));
  // Steps from StrRef 0 to StrRef 3 with First and then three calls to Next.
  TTLKString* entry = table->EntryList().First();
  for (int i = 0; i < 3; ++i) entry = table->EntryList().Next();
  table->ModifyEntry(*entry);
  // AddEntry places the new entry after StrRef 13, so it becomes StrRef 14.
  auto added = std::make_unique<TTLKString>();
  added->SetText("Fresh hello");
  added->SetSoundResRef({'v', 'o', '_', 'f', 'r', 'e', 's', 'h'});
  table->AddEntry(std::move(added));
  return table;
}

std::vector<uint32_t> StrRefs(const std::vector<const TTLKString*>& entries) {
  std::vector<uint32_t> strRefs;
  for (const TTLKString* entry : entries) strRefs.push_back(entry->GetStrRef());
  return strRefs;
}

struct CriteriaCase {
  const char* name;
  TSearchCriteria criteria;
  std::vector<uint32_t> expected;
};

// Only the text is set, so every flag keeps its default.
TSearchCriteria Text(std::string text) {
  TSearchCriteria criteria;
  criteria.Text = std::move(text);
  return criteria;
}

// Takes a copy, applies the change and returns it, so a table row can set flags in a lambda
// without naming a variable.
template <typename Change>
TSearchCriteria With(TSearchCriteria criteria, Change change) {
  change(criteria);
  return criteria;
}

TEST(SearchCriteriaTest, TruthTableOverFixedTable) {
  const auto table = FixedTable();
  // "HeLLo world" (2) drops out once case counts. Negating "the" keeps the empty text 5 until
  // FilterBlank removes it. The negated word search excludes only 8, the entry that passes both
  // the word test and the "good day" substring test, while 6 passes only the word test and stays.
  // The ResRef "VO_" misses 6, whose VO follows a NUL, and "IJKLMNOP" finds the last 8 of entry
  // 13's 16 bytes.
  const std::vector<CriteriaCase> cases = {
      {"empty text lists all", {}, {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14}},
      {"folded substring", Text("Hello"), {0, 1, 2, 13, 14}},
      {"case sensitive", With(Text("Hello"), [](auto& c) { c.MatchCase = true; }), {0}},
      {"case sensitive small", With(Text("hello"), [](auto& c) { c.MatchCase = true; }), {13, 14}},
      {"accented letters are not folded", Text("\xE9"), {10}},
      {"accented capital", Text("\xC9LAN"), {9}},
      {"exact", With(Text("Yes"), [](auto& c) { c.ExactMatch = true; }), {3, 4}},
      {"exact with case",
       With(Text("Yes"), [](auto& c) { c.ExactMatch = c.MatchCase = true; }),
       {3}},
      {"negated substring keeps empty texts",
       With(Text("the"), [](auto& c) { c.Negate = true; }),
       {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 13, 14}},
      {"negated substring without blanks",
       With(Text("the"), [](auto& c) { c.Negate = c.FilterBlank = true; }),
       {1, 2, 3, 4, 6, 7, 8, 9, 10, 11, 13, 14}},
      {"negated exact",
       With(Text("yes"), [](auto& c) { c.Negate = c.ExactMatch = true; }),
       {0, 1, 2, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14}},
      {"words in any order", With(Text("good day"), [](auto& c) { c.WordSearch = true; }), {6, 8}},
      {"negated words fail either test",
       With(Text("good day"), [](auto& c) { c.WordSearch = c.Negate = true; }),
       {0, 1, 2, 3, 4, 5, 6, 7, 9, 10, 11, 12, 13, 14}},
      {"one search word compares whole texts, plus substring",
       With(Text("HELLO"), [](auto& c) { c.WordSearch = c.MatchCase = true; }),
       {1}},
      {"words with punctuation kept in a whole-text compare",
       With(Text("wait!?"), [](auto& c) { c.WordSearch = true; }),
       {11}},
      {"blank filter",
       With(TSearchCriteria{}, [](auto& c) { c.FilterBlank = true; }),
       {0, 1, 2, 3, 4, 6, 7, 8, 9, 10, 11, 12, 13, 14}},
      {"sound ResRef in any case",
       With(TSearchCriteria{}, [](auto& c) { c.SoundResRef = "VO_"; }),
       {0, 2, 14}},
      {"sound ResRef ignores case sensitivity",
       With(TSearchCriteria{},
            [](auto& c) {
              c.SoundResRef = "Vo_";
              c.MatchCase = true;
            }),
       {0, 2, 14}},
      {"sound ResRef of 16 bytes",
       With(TSearchCriteria{}, [](auto& c) { c.SoundResRef = "IJKLMNOP"; }),
       {13}},
      {"any sound",
       With(TSearchCriteria{}, [](auto& c) { c.SoundSearch = true; }),
       {0, 2, 4, 6, 13, 14}},
      {"new only after an add and a modify",
       With(TSearchCriteria{}, [](auto& c) { c.FlagNew = true; }),
       {3, 14}},
      {"new only with text", With(Text("YES"), [](auto& c) { c.FlagNew = true; }), {3}},
      {"text and ResRef together",
       With(Text("hello"), [](auto& c) { c.SoundResRef = "vo"; }),
       {0, 2, 14}},
  };
  // Every row searches the whole table, StrRefs 0 to 14 inclusive.
  for (const CriteriaCase& row : cases)
    EXPECT_EQ(row.expected, StrRefs(sorlith::FindMatchingEntries(*table, row.criteria, 0, 14)))
        << row.name;
}

// A text search without case compares 16 places of the text at once; the needle is put
// at every place of texts of every length around those blocks (near misses too) and
// the answer compared with folding both texts and searching.
TEST(SearchCriteriaTest, ContainsWithoutCaseFindsTheTextAtEveryPlace) {
  // Bytes next to the capitals and small letters, and accented letters, are not folded.
  const std::string filler = "x@[`{\xC9\xE9Tt hE.";
  // The needles range from one byte to more than 16, and include bytes next to the letter ranges
  // and accented bytes that must not be folded.
  const std::vector<std::string> needles = {
      "t",  "th",  "the", "ThE EnD", "q\xE9",
      "@[", "t@e", "{`}", "\xC9LAN", "a needle longer than sixteen bytes"};
  for (const std::string& needle : needles) {
    // Changes the last byte to 'z', or to 'y' if it already is 'z', so the copy differs from the
    // needle in one place.
    std::string nearMiss = needle;
    nearMiss.back() = nearMiss.back() == 'z' ? 'y' : 'z';
    for (const std::string& inserted : {needle, platform::AsciiUpperCase(needle), nearMiss}) {
      for (size_t length = inserted.size(); length <= 50; ++length) {
        for (size_t at = 0; at + inserted.size() <= length; ++at) {
          std::string text;
          // The filler pattern shifts with the length, so each length puts different bytes around
          // the inserted text.
          for (size_t i = 0; i < length; ++i) text += filler[(i * 7 + length) % filler.size()];
          text.replace(at, inserted.size(), inserted);
          TTLKString entry;
          entry.SetText(text);
          // The reference answer: both texts folded to lower case, then a plain find.
          const bool expected = platform::AsciiLowerCase(text).find(
                                    platform::AsciiLowerCase(needle)) != std::string::npos;
          // ASSERT stops at the first mismatch instead of reporting thousands of them.
          ASSERT_EQ(expected, sorlith::TEntryMatcher(Text(needle)).Matches(entry))
              << "\"" << needle << "\" in \"" << text << "\"";
          // The texts are never empty here, so negation must give exactly the opposite answer.
          ASSERT_EQ(!expected,
                    sorlith::TEntryMatcher(With(Text(needle), [](auto& c) { c.Negate = true; }))
                        .Matches(entry))
              << "negated \"" << needle << "\" in \"" << text << "\"";
        }
      }
    }
  }
}

TEST(SearchCriteriaTest, WalksOnlyTheInterval) {
  const auto table = FixedTable();
  // The interval is inclusive, and 0 and 14 lie outside 1..13. StrRef 14 is found only when the
  // interval reaches it.
  EXPECT_EQ((std::vector<uint32_t>{1, 2, 13}),
            StrRefs(sorlith::FindMatchingEntries(*table, Text("hello"), 1, 13)));
  EXPECT_EQ((std::vector<uint32_t>{14}),
            StrRefs(sorlith::FindMatchingEntries(*table, Text("hello"), 14, 14)));
}

TEST(SearchCriteriaTest, WordsMatchTable) {
  struct Case {
    const char* s;
    const char* t;
    bool expected;
  };
  const std::vector<Case> cases = {
      {"good day", "day, good sir!", true},
      {"good day", "goodness daylight", false},
      {"good day", "a good day", true},
      {"day day", "day x", true},  // repetition does not matter
      {"a b", "b a", true},        // three characters each
      {"ab", "ab cd", false},      // a short search text compares whole
      {"ab cd", "abcd", false},    // an entry text without a blank compares whole
      {"hello", "hello", true},
      {"hello", "hello there", false},
      {"why wait!?", "wait! why", false},  // only the "?" is cut from "wait!?"
      {"why wait!?", "wait!! why", true},
      {"day.", "day.", true},
      {"   ", "x y", true},    // a search text without words
      {"x y", "   ", false},   // an entry text without words
      {"   ", "    ", false},  // neither has a word
      {"good, day.", "day good", true},
      {"good day", "Good day", false},  // no folding of its own
  };
  for (const Case& row : cases)
    EXPECT_EQ(row.expected, sorlith::WordsMatch(row.s, row.t)) << row.s << " / " << row.t;
}

// The word match as the tokenizer defines it, the search text's words counted among the
// entry text's: what the walk in place must give for every pair of texts.
bool WordsMatchByTokens(const std::string& s, const std::string& t) {
  // Texts shorter than 3 or without a blank are compared whole, so "ab" against "ab cd" is false.
  if (s.size() < 3 || t.size() < 3 || s.find(' ') == std::string::npos ||
      t.find(' ') == std::string::npos)
    return s == t;
  // Cuts one trailing '!', ',', '.' or '?' from each token. "wait!?" becomes "wait!", which
  // matches "wait!!" cut down but not "wait!" cut to "wait".
  auto words = [](const std::string& text) {
    const TStringTokenizer tokens(text, ' ');
    std::vector<std::string> cut;
    for (int32_t i = 0; i < tokens.TokenCount(); ++i) {
      std::string word = tokens.GetToken(i);
      if (!word.empty() && std::string("!,.?").find(word.back()) != std::string::npos)
        word.pop_back();
      cut.push_back(word);
    }
    return cut;
  };
  const std::vector<std::string> entryWords = words(t);
  // An entry text without words matches nothing. A search text without words makes the loop below
  // pass, so it matches any entry text that has words.
  if (entryWords.empty()) return false;
  for (const std::string& word : words(s))
    if (std::count(entryWords.begin(), entryWords.end(), word) == 0) return false;
  return true;
}

// With and without regard to case: without, it is the match of both texts folded.
TEST(SearchCriteriaTest, WordsMatchAsTheTokenizerSplits) {
  // A fixed seed, so every run checks the same 50000 pairs.
  std::mt19937 random(7);
  auto text = [&] {
    // The blank appears twice to make blanks, and so word breaks, more frequent.
    static constexpr char kAlphabet[] = {'a', 'b', 'A', ' ', ' ', '!', '.', '?'};
    // Lengths from 0 to 9 cover texts below, at and above the 3-byte limit.
    std::string made(random() % 10, ' ');
    for (char& c : made) c = kAlphabet[random() % sizeof kAlphabet];
    return made;
  };
  for (int i = 0; i < 50000; ++i) {
    const std::string s = text();
    const std::string t = text();
    ASSERT_EQ(WordsMatchByTokens(s, t), sorlith::WordsMatch(s, t))
        << "\"" << s << "\" / \"" << t << "\"";
    const std::string folded = platform::AsciiLowerCase(s);
    // The matcher is built from the folded search text and given the raw entry text with true; the
    // reference folds both texts itself.
    ASSERT_EQ(WordsMatchByTokens(folded, platform::AsciiLowerCase(t)),
              sorlith::TWordMatcher(folded).Matches(t, true))
        << "\"" << s << "\" / \"" << t << "\" without case";
  }
}

TEST(SearchCriteriaTest, IntervalChecksCompareUnsigned) {
  struct Case {
    int32_t start, stop;
    uint32_t count;
    const char* message;
  };
  // -1 passes as the largest unsigned value and fails both bounds. The stop must lie below the
  // count, yet 0..0 with no entries is accepted.
  const std::vector<Case> cases = {
      {0, 14, 15, nullptr},
      {5, 5, 15, nullptr},
      {0, 0, 0, nullptr},  // a table without entries
      {10, 5, 15, "Invalid start value of interval to search!"},
      {-1, 5, 15, "Invalid start value of interval to search!"},
      {0, 15, 15, "Oi! Invalid end value of interval to search!"},
      {0, -1, 15, "Oi! Invalid end value of interval to search!"},
  };
  for (const Case& row : cases) {
    // Stays empty when nothing is thrown, which is what the cases without a message expect.
    std::string message;
    try {
      sorlith::CheckSearchInterval(row.start, row.stop, row.count);
    } catch (const EHell& error) {
      message = error.Message();
    }
    EXPECT_EQ(row.message ? row.message : "", message) << row.start << ".." << row.stop;
  }
}

}  // namespace
