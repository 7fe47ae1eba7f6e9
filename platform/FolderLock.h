// FolderLock: the advisory lock every write of an INI file holds, on the file's folder,
// and the listener a program sets to be told while a write waits for it.
#pragma once

#include <string>

namespace platform {

// Told while a write waits for another writer's lock (at most 10 s, then the write
// fails), so that a program with windows shows the hourglass and keeps them painted.
class LockWaitListener {
 public:
  virtual ~LockWaitListener() = default;
  virtual void WaitBegins() = 0;
  virtual void StillWaiting() = 0;  // between two tries, every 10 ms
  virtual void WaitEnds() = 0;
};
// The listener of this process (none at first); returns the one it replaces.
LockWaitListener* SetLockWaitListener(LockWaitListener* listener);

// The lock behind every write of a PrivateProfile (see FolderLock.cpp).
class FolderLock {
 public:
  explicit FolderLock(const std::string& path);
  ~FolderLock();
  FolderLock(const FolderLock&) = delete;
  FolderLock& operator=(const FolderLock&) = delete;
  // No write may go on: another writer held the lock for too long, or the folder cannot
  // be locked on a file system that has locks.
  bool Refused() const { return FRefused; }

 private:
  void Wait();

  int FFd = -1;
  bool FRefused = false;
};

}  // namespace platform
