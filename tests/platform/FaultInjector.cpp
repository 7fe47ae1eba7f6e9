/*
 * Takes over openat, write, fsync, linkat and renameat through the linker's wrapping: each __wrap_
 * function asks Intercept whether an armed fault takes the call, and otherwise forwards it to the
 * __real_ one. ScopedFault puts its Fault into the static slot of its SystemCall and empties that
 * slot when destroyed. Intercept counts hits in the slot until times is used up. A taken call
 * either runs the action and then proceeds, or returns 0, or returns -1 with errno set.
 */
#include "tests/platform/FaultInjector.h"

#include <fcntl.h>
#include <sys/types.h>
#include <unistd.h>

#include <cerrno>
#include <cstdarg>
#include <optional>

extern "C" {
int __real_openat(int folder, const char* path, int flags, ...);
ssize_t __real_write(int fd, const void* data, size_t size);
int __real_fsync(int fd);
int __real_linkat(int fromFolder, const char* from, int toFolder, const char* to, int flags);
int __real_renameat(int fromFolder, const char* from, int toFolder, const char* to);
}

namespace testing_support {
namespace {

// Relies on Rename being the last enumerator; one added after it would index past the slots.
constexpr int kCalls = static_cast<int>(SystemCall::Rename) + 1;

struct Armed {
  std::optional<Fault> fault;
  int hits = 0;
};

Armed& Slot(SystemCall call) {
  static Armed slots[kCalls];
  return slots[static_cast<int>(call)];
}

// The action's own calls pass through.
bool inAction = false;

// The value the call returns instead of doing its work, or nothing: the call goes on.
std::optional<long> Intercept(SystemCall call) {
  Armed& slot = Slot(call);
  // With times 1, the first call raises hits to 1; the second finds them equal and passes. A
  // negative times never equals hits.
  if (inAction || !slot.fault || slot.fault->times == slot.hits) return std::nullopt;
  ++slot.hits;
  if (slot.fault->action) {
    // Lets the action's own wrapped calls pass instead of hitting this fault again.
    inAction = true;
    slot.fault->action();
    inAction = false;
    return std::nullopt;
  }
  if (slot.fault->error == 0) return 0;
  errno = slot.fault->error;
  return -1;
}

}  // namespace

ScopedFault::ScopedFault(Fault fault) : FCall(fault.call) {
  // Rearming a call replaces its fault and resets hits, so faults on one call do not stack.
  Slot(FCall) = Armed{std::move(fault), 0};
}

ScopedFault::~ScopedFault() { Slot(FCall) = Armed{}; }

int ScopedFault::Hits() const { return Slot(FCall).hits; }

}  // namespace testing_support

using testing_support::Intercept;
using testing_support::SystemCall;

extern "C" {

int __wrap_openat(int folder, const char* path, int flags, ...) {
  // O_TMPFILE shares bits with O_DIRECTORY, so the whole mask must match.
  const bool unnamed = (flags & O_TMPFILE) == O_TMPFILE;
  int mode = 0;
  if (unnamed || (flags & O_CREAT)) {
    va_list arguments;
    va_start(arguments, flags);
    // mode is read only when these flags say the caller passed one; otherwise 0 is forwarded.
    mode = va_arg(arguments, int);
    va_end(arguments);
    if (auto result = Intercept(unnamed ? SystemCall::OpenUnnamed : SystemCall::CreateNamed))
      return static_cast<int>(*result);
  }
  return __real_openat(folder, path, flags, mode);
}

ssize_t __wrap_write(int fd, const void* data, size_t size) {
  if (auto result = Intercept(SystemCall::Write)) return *result;
  return __real_write(fd, data, size);
}

int __wrap_fsync(int fd) {
  if (auto result = Intercept(SystemCall::Fsync)) return static_cast<int>(*result);
  return __real_fsync(fd);
}

int __wrap_linkat(int fromFolder, const char* from, int toFolder, const char* to, int flags) {
  if (auto result = Intercept(SystemCall::Link)) return static_cast<int>(*result);
  return __real_linkat(fromFolder, from, toFolder, to, flags);
}

int __wrap_renameat(int fromFolder, const char* from, int toFolder, const char* to) {
  if (auto result = Intercept(SystemCall::Rename)) return static_cast<int>(*result);
  return __real_renameat(fromFolder, from, toFolder, to);
}

}  // extern "C"
