#include "platform/HugePages.h"

#include <sys/mman.h>

#include <cstdint>
#include <new>

namespace platform {

namespace {

class HugePageBlockResource final : public std::pmr::memory_resource {
 private:
  // Mapped one huge page larger than asked, so that a 2 MiB boundary lies within; the
  // parts before and after it are given back at once. The block's end past its last full
  // huge page is mapped too, or it would be faulted in 4 KiB at a time.
  void* do_allocate(size_t bytes, size_t alignment) override {
    if (bytes < kHugePageSize) return std::pmr::new_delete_resource()->allocate(bytes, alignment);
    if (bytes > SIZE_MAX - 2 * kHugePageSize) throw std::bad_alloc();
    const size_t whole = WholeHugePages(bytes);
    const size_t mapped = whole + kHugePageSize;
    void* area =
        ::mmap(nullptr, mapped, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (area == MAP_FAILED) throw std::bad_alloc();
    char* start = static_cast<char*>(area);
    const size_t before =
        (kHugePageSize - reinterpret_cast<uintptr_t>(start) % kHugePageSize) % kHugePageSize;
    char* aligned = start + before;
    if (before > 0) ::munmap(start, before);
    ::munmap(aligned + whole, mapped - before - whole);
    ::madvise(aligned, whole, MADV_HUGEPAGE);
    return aligned;
  }

  void do_deallocate(void* block, size_t bytes, size_t alignment) override {
    if (bytes < kHugePageSize) {
      std::pmr::new_delete_resource()->deallocate(block, bytes, alignment);
    } else {
      ::munmap(block, WholeHugePages(bytes));
    }
  }

  bool do_is_equal(const std::pmr::memory_resource& other) const noexcept override {
    return this == &other;
  }

  static size_t WholeHugePages(size_t bytes) {
    return (bytes + kHugePageSize - 1) / kHugePageSize * kHugePageSize;
  }
};

}  // namespace

// Never destroyed, so that a tree freed as the program ends still gives its blocks back.
std::pmr::memory_resource* HugePageBlocks() {
  static HugePageBlockResource* const blocks = new HugePageBlockResource();
  return blocks;
}

}  // namespace platform
