// PrivateProfile: an INI file on disk, read as it stands and replaced atomically on every
// change, or once for a batch of changes. The engine is four units: ProfileText (the
// parse and the text rules), ProfileEditLog (a batch's edits, kept to be applied again),
// FolderLock (the lock of every write) and this one, which applies them to one path.
//
// What the engine keeps true:
// - The file is only ever replaced whole (platform/Files' atomic replace), never written
//   in place: a write that fails leaves it as it was, and the parse is read again at the
//   next look.
// - Every line no edit touched keeps its bytes. The line records are the truth for the
//   bytes; the index only finds lines, its names staying in the text.
// - Line records are never reused, and a line an edit wrote or removed keeps its text
//   until the next write: a kept edit is told from its lines.
// - Every write holds the FolderLock from its read to its rename; a batch holds it for its
//   commit only. A batch's edits go onto a file that changed meanwhile only when every key
//   they touch reads as the batch read it and no name it relied on came into use.
// - No write leaves a file larger than kMaxFileSize, and no batch's parse holds more than
//   kMaxHeldBytes beside the file's bytes: an edit past either is refused before
//   anything is written.
// - Reads never fail: a file that is missing, cannot be read or is too large reads as
//   empty, and one that stands but cannot be read refuses every change.
// - The parse stands for the file while the file's identity is unchanged and, while its
//   time stamps lie within two seconds of the read, its bytes too.
#pragma once

#include <sys/types.h>

#include <cstdint>
#include <ctime>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/ProfileEditLog.h"
#include "platform/ProfileText.h"

namespace platform {

class PrivateProfile {
 public:
  // Larger files count as unreadable: reads give the defaults, writes are refused. No
  // write makes a file larger: what the program writes, it can read back.
  static constexpr off_t kMaxFileSize = off_t{256} * 1024 * 1024;
  // The most memory a batch's parse may hold beside the file's bytes
  // (ProfileText::HeldBytes); a batch that would hold more is refused, as one whose result
  // passes kMaxFileSize. Only texts of removed lines and records pile up so far.
  static constexpr size_t kMaxHeldBytes = 8 * static_cast<size_t>(kMaxFileSize);
  // What refused the last failed write, or the open batch.
  enum class Limit { None, FileSize, Memory };

  // `mustExist`: the file is an open document; while it is missing every write, removals
  // included, is refused (RefusedAsMissing) and nothing is created. Otherwise the first
  // write creates a missing file.
  explicit PrivateProfile(std::string path, bool mustExist = false);
  ~PrivateProfile();
  PrivateProfile(const PrivateProfile&) = delete;
  PrivateProfile& operator=(const PrivateProfile&) = delete;

  const std::string& Path() const { return FPath; }

  // Reads never fail: a file that is missing or cannot be read reads as empty.
  std::optional<std::string> ReadValue(std::string_view section, std::string_view key);
  std::vector<std::string> ReadKeyNames(std::string_view section);

  // Each write returns false when the file could not be replaced, when it stands but
  // cannot be read, or when a name is not writable or the value holds CR or LF; the file
  // is then as it was. A value is cut at its first NUL. A missing file is created.
  // A write whose result would be larger than kMaxFileSize is refused (PassedLimit).
  bool WriteValue(std::string_view section, std::string_view key, std::string_view value);
  // Removing a key or section that is not there succeeds without touching the file.
  bool DeleteKey(std::string_view section, std::string_view key);
  bool EraseSection(std::string_view section);
  bool PutKeysFirst(std::string_view section, const std::vector<std::string>& identifyingNames,
                    const ProfileKeyValues& keys);

  // A batch: between BeginBatch and the outermost CommitBatch or EndBatch every read and
  // write works on the parse in memory; the commit writes the file once. Nested batches
  // join the outer one (their commit and end do nothing). CommitBatch returns false when
  // the file could not be written: it then stays as it was and the batch's edits are
  // gone; so it is when the file changed since the batch read it and a name the batch
  // relied on (RelyOnUnusedName) came into use meanwhile. EndBatch writes what is still
  // pending and ignores a failure. A write that makes the batch's result larger than
  // kMaxFileSize, or its parse hold more than kMaxHeldBytes (or more than memory
  // allows), fails at once and refuses the whole batch: every later write and the commit
  // fail, and nothing is written.
  void BeginBatch();
  bool CommitBatch();
  void EndBatch() noexcept;
  bool InBatch() const { return FBatchDepth > 0; }
  // The file must exist, and the last look at it (every read looks, outside scopes)
  // found none.
  bool MissingFile() const { return FMustExist && !FExists; }
  // The last failed write, or the open batch, was refused because of that.
  bool RefusedAsMissing() const { return FRefusedAsMissing; }
  // Inside a batch: what the batch writes relies on `name` naming nothing in the file yet
  // (a new modifier's label). Its commit, when the file changed meanwhile, is refused if
  // a section of that name gained a key, or a key of that name or with that value
  // (without regard to case) was added or changed. Outside a batch nothing is kept.
  void RelyOnUnusedName(std::string_view name);
  // The limit that refused the last failed write, or the open batch; None when it was
  // refused for another reason or not at all.
  Limit PassedLimit() const { return FPassedLimit; }

  // A read scope: the file is checked once at its start, and reads inside it use the parse.
  void BeginReading();
  void EndReading() noexcept;

 private:
  // What identifies one state of the file; a change of content changes one of these,
  // except a rewrite of the same size within one tick of the file-system clock.
  struct Identity {
    dev_t device = 0;
    ino_t inode = 0;
    off_t size = 0;
    timespec modified{};
    timespec changed{};
    bool operator==(const Identity& other) const;
  };

  static std::optional<Identity> IdentityOf(const std::string& path);
  // Brings FText up to the file as it stands, unless a scope holds it.
  void RefreshOutsideScopes();
  void Refresh();
  bool CacheMatchesFile();
  bool FileUnchangedSinceRead() const;
  void Reload();
  bool ReapplyToFile();
  bool ReliedNameCameIntoUse(const ProfileText& before, const ProfileText& now);
  bool CacheIsSettled(const Identity& now) const;
  bool Record(const ProfileEdit& edit);
  bool RefuseFor(Limit limit);
  // MissingFile(), remembered as the reason of a refusal.
  bool RefusesMissingFile();
  bool Edit(const ProfileEdit& edit);
  // Writes FText, under the lock. When the file changed since it was read (checked in
  // full unless it was read under this lock, and by its identity once more just before
  // the rename) the pending edits are applied again to the file as it now stands, unless
  // a key they touch changed: then nothing is written.
  bool Store(bool readUnderLock);

  std::string FPath;
  const bool FMustExist;
  bool FRefusedAsMissing = false;
  bool FCached = false;  // FText is the file's parse (or a missing file's, empty)
  bool FExists = false;  // a regular file stood at the path, with FIdentity
  Identity FIdentity;
  timespec FCheckedAt{};     // when the cache was last known to match the file
  bool FUnreadable = false;  // a regular file stands at the path but could not be read
  bool FNotAFile = false;    // something else than a folder or a regular file stands there
  ProfileText FText;
  int FBatchDepth = 0;
  int FReadDepth = 0;
  ProfileEditLog FPending;             // the edits of the open batch not yet written
  std::vector<uint64_t> FReliedNames;  // FoldedNameHash of each name the batch relies on
  Limit FPassedLimit = Limit::None;
  bool FBatchRefused = false;  // the open batch passed a limit: it writes nothing
};

}  // namespace platform
