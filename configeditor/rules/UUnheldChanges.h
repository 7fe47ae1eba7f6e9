// The changes a compare found that changes.ini cannot hold as they stand, for the one
// warning after the compare's summary: those it left unwritten, as the file cannot hold
// them at all (a zero byte in the value, a key name the file refuses, a key that would be
// empty or replace another of its section), and those it wrote although the file reads
// them back otherwise (blanks at either end of the value or the key name, enclosing
// quotes, the escape text of a line break, a value or key name of more than 2,047
// characters).
#pragma once

#include <initializer_list>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

namespace quennet {

// The keys a compare writes into one section, as the file holds key names (without the
// blanks at their ends, without regard to case). A key that would be empty there, or
// would replace one the section holds already (a key the compare wrote into it, such as
// a modifier's "RowIndex"), would lose a change or corrupt another.
class TSectionKeys {
 public:
  TSectionKeys(std::initializer_list<const char*> written = {});
  // Why `key` may not be written into the section (a phrase); nothing when it may.
  std::optional<std::string> Refusal(const std::string& key) const;
  void Take(const std::string& key);

 private:
  // Folded key to the key as the file holds it.
  std::unordered_map<std::string, std::string> FHeld;
};

class TUnheldChanges {
 public:
  // True when key = value may be written (and `section`, when given, takes the key). A
  // change that may not, or that reads back otherwise, is named by `where` (a field path,
  // a row and a column) with the reason.
  bool Admit(const std::string& where, const std::string& key, const std::string& value,
             TSectionKeys* section = nullptr);
  // True when the file can hold `value` at all; names nothing.
  static bool CanHold(const std::string& value);

  // Each kind keeps the first kMostNamed changes and counts the rest: a table whose
  // columns share one label can give millions, which no warning could show.
  static constexpr size_t kMostNamed = 50;
  struct TNamedChanges {
    std::vector<std::string> named;
    size_t more = 0;  // changes past kMostNamed
    void Add(std::string change);
    bool Empty() const { return named.empty(); }
  };
  const TNamedChanges& Unwritten() const { return FUnwritten; }
  const TNamedChanges& ReadBackOtherwise() const { return FReadBackOtherwise; }
  bool Empty() const { return FUnwritten.Empty() && FReadBackOtherwise.Empty(); }

 private:
  TNamedChanges FUnwritten;
  TNamedChanges FReadBackOtherwise;
};

// The warning's paragraphs on these changes, each change on a line of its own; empty
// when there are none.
std::string UnheldChangesWarning(const TUnheldChanges& changes);

// Paragraphs of one warning: the non-empty ones, a blank line between them.
std::string JoinedParagraphs(const std::vector<std::string>& paragraphs);

}  // namespace quennet
