#include "platform/PrivateProfile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <new>
#include <stdexcept>

#include "platform/Files.h"
#include "platform/FolderLock.h"
#include "platform/Text.h"

namespace platform {

namespace {

// A file whose time stamps lie within this distance of the moment its content was read
// may change again without any visible change of size and time stamps (file-system
// clocks tick coarsely, down to two seconds), so its cache is checked against the bytes.
constexpr time_t kTimeStampSlackSeconds = 2;

timespec Now() {
  timespec now{};
  ::clock_gettime(CLOCK_REALTIME, &now);
  return now;
}

bool Before(const timespec& a, const timespec& b) {
  return a.tv_sec < b.tv_sec || (a.tv_sec == b.tv_sec && a.tv_nsec < b.tv_nsec);
}

bool SameTime(const timespec& a, const timespec& b) {
  return a.tv_sec == b.tv_sec && a.tv_nsec == b.tv_nsec;
}

// Each write tries this often when writers that take no lock keep changing the file.
constexpr int kStoreAttempts = 5;

// True when the regular file at `path` holds exactly `bytes`; read in pieces, so that a
// check costs no copy of the file.
bool FileHoldsExactly(const std::string& path, std::string_view bytes) {
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
  if (fd < 0) return false;
  struct stat info {};
  bool same = ::fstat(fd, &info) == 0 && S_ISREG(info.st_mode) &&
              static_cast<uint64_t>(info.st_size) == bytes.size();
  char piece[65536];
  while (same) {
    const ssize_t got = ::read(fd, piece, sizeof piece);
    if (got < 0 && errno == EINTR) continue;
    if (got <= 0) {
      same = got == 0 && bytes.empty();
      break;
    }
    const size_t size = static_cast<size_t>(got);
    same = size <= bytes.size() && std::memcmp(piece, bytes.data(), size) == 0;
    bytes.remove_prefix(std::min(size, bytes.size()));
  }
  ::close(fd);
  return same;
}

}  // namespace

// ---------------------------------------------------------------------------------------
// PrivateProfile

bool PrivateProfile::Identity::operator==(const Identity& other) const {
  return device == other.device && inode == other.inode && size == other.size &&
         SameTime(modified, other.modified) && SameTime(changed, other.changed);
}

PrivateProfile::PrivateProfile(std::string path, bool mustExist)
    : FPath(std::move(path)), FMustExist(mustExist) {}

PrivateProfile::~PrivateProfile() = default;

// The identity of a regular file at `path`; nothing when there is none.
std::optional<PrivateProfile::Identity> PrivateProfile::IdentityOf(const std::string& path) {
  struct stat info {};
  if (::stat(path.c_str(), &info) != 0 || !S_ISREG(info.st_mode)) return std::nullopt;
  return Identity{info.st_dev, info.st_ino, info.st_size, info.st_mtim, info.st_ctim};
}

bool PrivateProfile::CacheIsSettled(const Identity& now) const {
  timespec settledBefore = FCheckedAt;
  settledBefore.tv_sec -= kTimeStampSlackSeconds;
  return Before(now.modified, settledBefore) && Before(now.changed, settledBefore);
}

void PrivateProfile::RefreshOutsideScopes() {
  if (FBatchDepth == 0 && FReadDepth == 0) Refresh();
}

void PrivateProfile::Refresh() {
  if (!CacheMatchesFile()) Reload();
}

// True when the parse is that of the file as it stands: same identity, and, while the
// time stamps are too recent to be trusted, the same bytes; or still no file at all.
bool PrivateProfile::CacheMatchesFile() {
  if (!FCached) return false;
  std::optional<Identity> identity = IdentityOf(FPath);
  if (!FExists) return !identity;
  if (!identity || !(*identity == FIdentity)) return false;
  if (CacheIsSettled(*identity)) return true;
  const timespec checkedAt = Now();
  if (!FileHoldsExactly(FPath, FText.Base())) return false;
  FCheckedAt = checkedAt;
  return true;
}

// The last check before a rename, against writers that take no lock: the identity only.
bool PrivateProfile::FileUnchangedSinceRead() const {
  std::optional<Identity> identity = IdentityOf(FPath);
  return FExists ? identity && *identity == FIdentity : !identity;
}

void PrivateProfile::Reload() {
  timespec checkedAt = Now();
  std::optional<Identity> identity = IdentityOf(FPath);
  std::string content;
  FUnreadable = false;
  FNotAFile = false;
  if (identity) {
    // A file too large to parse is unreadable, as is one that cannot be read.
    FUnreadable = identity->size > kMaxFileSize;
    try {
      if (!FUnreadable) content = ReadWholeFile(FPath);
    } catch (const std::exception&) {
      FUnreadable = true;
    }
  } else {
    // Anything but a regular file that stands at the path reads as empty.
    struct stat info {};
    FNotAFile = ::stat(FPath.c_str(), &info) == 0 && !S_ISDIR(info.st_mode);
  }
  FText = ProfileText();
  try {
    if (!FUnreadable) FText = ProfileText(std::move(content));
  } catch (const std::exception&) {
    FUnreadable = true;
  }
  FCached = !FUnreadable && !FNotAFile;
  FExists = identity.has_value();
  if (identity) FIdentity = *identity;
  FCheckedAt = checkedAt;
}

// Someone else wrote the file since it was read: the pending edits go onto what is there
// now, unless that writer changed what they touch. The names a batch picked (the least
// free "Namespace2") and the values it read are then no longer what it decided on, and
// writing them again would overwrite the other writer's entry: nothing is written.
bool PrivateProfile::ReapplyToFile() {
  ProfileText batch = std::move(FText);
  const ProfileText before{std::string(batch.Base())};
  Reload();
  if (RefusesMissingFile() || FUnreadable || FNotAFile ||
      !FPending.TouchSameState(batch, before, FText) || ReliedNameCameIntoUse(before, FText))
    return false;
  FPending = FPending.ApplyTo(batch, FText);
  return true;
}

// True when a name the batch relied on names something in `now` that `before` did not
// have: a key added or changed whose section, name or value it is. Compared by hash: two
// names of one hash refuse a commit that could have gone on, and lose nothing.
bool PrivateProfile::ReliedNameCameIntoUse(const ProfileText& before, const ProfileText& now) {
  if (FReliedNames.empty()) return false;
  std::sort(FReliedNames.begin(), FReliedNames.end());
  auto relied = [this](std::string_view name) {
    return std::binary_search(FReliedNames.begin(), FReliedNames.end(), FoldedNameHash(name));
  };
  bool cameIntoUse = false;
  now.ForEachKey([&](std::string_view section, std::string_view key, std::string_view value) {
    if (before.Value(section, key) == value) return true;
    cameIntoUse = relied(section) || relied(key) || relied(value);
    return !cameIntoUse;
  });
  return cameIntoUse;
}

bool PrivateProfile::Store(bool readUnderLock) {
  if (FPath.empty() || FUnreadable || FNotAFile) return false;
  if (!readUnderLock && !CacheMatchesFile() && !ReapplyToFile()) return false;
  for (int attempt = 1;; ++attempt) {
    // Edits applied again to a file that grew meanwhile may pass the limit only now.
    if (FText.ContentSize() > static_cast<size_t>(kMaxFileSize)) return RefuseFor(Limit::FileSize);
    const timespec checkedAt = Now();
    bool changedMeanwhile = false;
    const bool written = TryReplaceFileIf(
        FPath,
        [this](const std::function<bool(std::string_view)>& put) {
          return FText.ForEachPiece(put);
        },
        [this, &changedMeanwhile] {
          changedMeanwhile = !FileUnchangedSinceRead();
          return !changedMeanwhile;
        });
    if (written) {
      FText.ContentWritten();
      std::optional<Identity> identity = IdentityOf(FPath);
      FCached = FExists = identity.has_value();
      if (identity) FIdentity = *identity;
      FCheckedAt = checkedAt;
      return true;
    }
    if (!changedMeanwhile || attempt == kStoreAttempts || !ReapplyToFile()) return false;
  }
}

// ---------------------------------------------------------------------------------------
// Scopes

void PrivateProfile::BeginBatch() {
  if (FBatchDepth == 0) {
    if (FReadDepth == 0) Refresh();
    FPending.Clear();
    FReliedNames.clear();
    FPassedLimit = Limit::None;
    FBatchRefused = FRefusedAsMissing = false;
  }
  ++FBatchDepth;
}

void PrivateProfile::RelyOnUnusedName(std::string_view name) {
  if (FBatchDepth > 0) FReliedNames.push_back(FoldedNameHash(name));
}

bool PrivateProfile::CommitBatch() {
  if (FBatchDepth != 1) return true;
  if (FBatchRefused) return false;
  if (FPending.Empty()) return true;
  bool stored = false;
  {
    FolderLock lock(FPath);
    stored = !lock.Refused() && Store(false);
  }
  FPending.Clear();
  FReliedNames.clear();
  // A failed write leaves the file as it was: so is the parse, at the next look.
  if (!stored) FCached = false;
  return stored;
}

void PrivateProfile::EndBatch() noexcept {
  if (FBatchDepth == 1) {
    try {
      CommitBatch();
    } catch (...) {
      // The file stays as it was; whatever ended the batch early is what gets reported.
      FCached = false;
    }
    FPending.Clear();
    FReliedNames.clear();
    FBatchRefused = false;
  }
  --FBatchDepth;
}

void PrivateProfile::BeginReading() {
  if (FReadDepth == 0 && FBatchDepth == 0) Refresh();
  ++FReadDepth;
}

void PrivateProfile::EndReading() noexcept { --FReadDepth; }

// ---------------------------------------------------------------------------------------
// Reads and writes

std::optional<std::string> PrivateProfile::ReadValue(std::string_view section,
                                                     std::string_view key) {
  RefreshOutsideScopes();
  std::optional<std::string_view> value = FText.Value(section, key);
  if (!value) return std::nullopt;
  return std::string(*value);
}

std::vector<std::string> PrivateProfile::ReadKeyNames(std::string_view section) {
  RefreshOutsideScopes();
  return FText.KeyNames(section);
}

// Applies an edit to the parse and keeps it for the commit; false when the file cannot
// take it.
bool PrivateProfile::Record(const ProfileEdit& edit) {
  // A file that stands but cannot be read is never overwritten with what little is
  // known, and a removal from it would report success and remove nothing.
  if (FUnreadable || FBatchRefused || RefusesMissingFile()) return false;
  // Nothing can be removed from what is no file; nothing is written in its place.
  if (FNotAFile)
    return edit.kind == ProfileEdit::Kind::RemoveKey ||
           edit.kind == ProfileEdit::Kind::RemoveSection;
  // A line longer than any file that is read is refused before it is copied.
  if (edit.key.size() + edit.value.size() > static_cast<size_t>(kMaxFileSize))
    return RefuseFor(Limit::FileSize);
  try {
    const ProfileText::EditedLines lines = ApplyEdit(FText, edit);
    if (lines.Changed()) FPending.Add(edit, lines);
  } catch (const std::length_error&) {
    // The parse cannot hold more lines or text; it may hold the edit in part.
    return RefuseFor(Limit::Memory);
  } catch (const std::bad_alloc&) {
    return RefuseFor(Limit::Memory);
  }
  // Checked at every edit, so that a long run of writes (a compare) stops as soon as its
  // result passes a limit, not when it is done.
  if (FText.ContentSize() > static_cast<size_t>(kMaxFileSize)) return RefuseFor(Limit::FileSize);
  if (FText.HeldBytes() > kMaxHeldBytes) return RefuseFor(Limit::Memory);
  return true;
}

// The edits so far pass `limit`: none of them is written. The parse holds them, as after
// a failed commit: it is read again at the next look.
bool PrivateProfile::RefuseFor(Limit limit) {
  FPassedLimit = limit;
  FBatchRefused = true;
  FPending.Clear();
  FCached = false;
  return false;
}

bool PrivateProfile::RefusesMissingFile() {
  if (!MissingFile()) return false;
  FRefusedAsMissing = true;
  return true;
}

bool PrivateProfile::Edit(const ProfileEdit& edit) {
  if (FBatchDepth > 0) return Record(edit);
  // One edit on its own is a batch of one, with the lock held from the read to the rename.
  FPassedLimit = Limit::None;
  FBatchRefused = FRefusedAsMissing = false;
  FolderLock lock(FPath);
  if (lock.Refused()) return false;
  Refresh();
  ++FBatchDepth;
  bool done = false;
  try {
    done = Record(edit) && (FPending.Empty() || Store(true));
  } catch (...) {
    FCached = false;
    FPending.Clear();
    --FBatchDepth;
    throw;
  }
  // The parse holds an edit the file does not: it is read again at the next look.
  if (!done) FCached = false;
  FPending.Clear();
  --FBatchDepth;
  return done;
}

bool PrivateProfile::WriteValue(std::string_view section, std::string_view key,
                                std::string_view value) {
  value = value.substr(0, value.find('\0'));
  if (UnwritableSectionReason(section) || UnwritableKeyReason(key) || HoldsLineBreak(value))
    return false;
  return Edit({ProfileEdit::Kind::SetValue, section, key, value});
}

bool PrivateProfile::DeleteKey(std::string_view section, std::string_view key) {
  return Edit({ProfileEdit::Kind::RemoveKey, section, key});
}

bool PrivateProfile::EraseSection(std::string_view section) {
  return Edit({ProfileEdit::Kind::RemoveSection, section});
}

bool PrivateProfile::PutKeysFirst(std::string_view section,
                                  const std::vector<std::string>& identifyingNames,
                                  const ProfileKeyValues& keys) {
  if (UnwritableSectionReason(section)) return false;
  for (const auto& [key, value] : keys) {
    if (UnwritableKeyReason(key) || HoldsLineBreak(value) || value.find('\0') != std::string::npos)
      return false;
  }
  return Edit({ProfileEdit::Kind::PutKeysFirst, section, {}, {}, &identifyingNames, &keys});
}

}  // namespace platform
