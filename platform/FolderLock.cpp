#include "platform/FolderLock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <memory>
#include <utility>

namespace platform {

namespace {

// How long a write waits for another writer's lock: 1,000 times 10 ms.
constexpr int kLockWaitSteps = 1000;

LockWaitListener* gLockWaitListener = nullptr;

// The folder whose lock guards the file at `path`: the one the file stands in once every
// link is followed, as the replace writes there. A link and the direct path, or two
// links, so share one lock. Split at "/" only: a backslash is part of a name here.
std::string LockedFolderOf(const std::string& path) {
  std::unique_ptr<char, decltype(&std::free)> resolved(::realpath(path.c_str(), nullptr),
                                                       &std::free);
  const std::string file = resolved ? std::string(resolved.get()) : path;
  const size_t slash = file.rfind('/');
  return slash == std::string::npos ? "." : file.substr(0, slash + 1);
}

// The error of a lock that the folder's file system does not offer.
bool FileSystemHasNoLocks(int error) {
  return error == ENOLCK || error == EOPNOTSUPP || error == ENOSYS || error == EINVAL;
}

}  // namespace

// An advisory lock on the folder of an INI file, held by a write from its read to its
// rename and by a batch for its commit, so that writers of ours (two windows, two
// processes) lose nothing. It is taken on the folder itself, which never ships with a
// mod: no lock file is left beside changes.ini. Where the file system has no such locks,
// writes go on without it; where the lock cannot be taken for another reason (a folder
// that can be written but not opened for reading), the write is refused.
FolderLock::FolderLock(const std::string& path) {
  FFd = ::open(LockedFolderOf(path).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (FFd < 0) {
    // A missing folder holds no file: a write fails on its own, a removal finds nothing.
    FRefused = errno != ENOENT && errno != ENOTDIR;
    return;
  }
  if (::flock(FFd, LOCK_EX | LOCK_NB) == 0) return;
  if (errno == EWOULDBLOCK || errno == EINTR) {
    Wait();
  } else {
    FRefused = !FileSystemHasNoLocks(errno);
  }
  if (FFd >= 0 && !FRefused) return;
  if (FFd >= 0) ::close(FFd);
  FFd = -1;
}

// Another writer holds the lock: tries again every 10 ms, telling the listener.
void FolderLock::Wait() {
  LockWaitListener* listener = gLockWaitListener;
  if (listener != nullptr) listener->WaitBegins();
  for (int step = 1;; ++step) {
    ::usleep(10000);
    if (listener != nullptr) listener->StillWaiting();
    if (::flock(FFd, LOCK_EX | LOCK_NB) == 0) break;
    if (errno == EINTR) continue;
    FRefused = errno == EWOULDBLOCK ? step >= kLockWaitSteps : !FileSystemHasNoLocks(errno);
    if (errno != EWOULDBLOCK) {
      ::close(FFd);
      FFd = -1;
      break;
    }
    if (FRefused) break;
  }
  if (listener != nullptr) listener->WaitEnds();
}

LockWaitListener* SetLockWaitListener(LockWaitListener* listener) {
  return std::exchange(gLockWaitListener, listener);
}

FolderLock::~FolderLock() {
  if (FFd >= 0) ::close(FFd);  // closing releases the lock
}

}  // namespace platform
