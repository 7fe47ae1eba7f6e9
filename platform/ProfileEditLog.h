// ProfileEditLog: the edits of an open batch of a PrivateProfile, kept by the lines they
// changed in the parse, so that they can be applied again to a file that another writer
// changed meanwhile.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/ChunkedStorage.h"
#include "platform/ProfileText.h"

namespace platform {

// One change to the file; the texts belong to the caller.
struct ProfileEdit {
  enum class Kind { SetValue, RemoveKey, RemoveSection, PutKeysFirst };
  Kind kind;
  std::string_view section;
  std::string_view key = {};
  std::string_view value = {};
  const std::vector<std::string>* identifyingNames = nullptr;  // PutKeysFirst only
  const ProfileKeyValues* keys = nullptr;                      // PutKeysFirst only
};

// Applies one edit to the parse; gives the lines it changed.
ProfileText::EditedLines ApplyEdit(ProfileText& text, const ProfileEdit& edit);

// The edits of an open batch, kept so that they can be applied again to a file that
// changed meanwhile. An edit is kept by the lines it wrote or removed in the parse it
// was applied to (which hold its names and value), and edits that wrote lines one after
// another in one section as one run: a compare of a million keys keeps a few bytes for
// each section it writes.
class ProfileEditLog {
 public:
  // Keeps `edit`, just applied to the parse, by the lines it changed there.
  void Add(const ProfileEdit& edit, const ProfileText::EditedLines& lines);
  void Clear();
  bool Empty() const { return FEntries.empty(); }
  // Applies the edits, told from `source` (the parse they were kept in), to `target`;
  // gives them as kept in `target`.
  ProfileEditLog ApplyTo(const ProfileText& source, ProfileText& target) const;
  // True when every key the edits touch reads the same in `now` as in `before`, the text
  // they were made on: the same value, or missing in both. For a reordered section that
  // is every key of it, for an erased one every key line of every block.
  bool TouchSameState(const ProfileText& source, const ProfileText& before,
                      const ProfileText& now) const;

 private:
  struct Entry {
    ProfileEdit::Kind kind;
    uint32_t section;    // the section line; for PutKeysFirst, its index in FKeysFirst
    uint32_t firstLine;  // the key line of the run's first edit
    uint32_t lines;      // edits in the run, on the lines firstLine, firstLine + 1, ...
  };
  struct KeysFirst {
    std::string section;
    std::vector<std::string> identifyingNames;
    ProfileKeyValues keys;
  };
  template <typename Visit>
  void ForEachEdit(const ProfileText& source, Visit visit) const;

  ChunkedArray<Entry> FEntries;
  std::vector<KeysFirst> FKeysFirst;
};

}  // namespace platform
