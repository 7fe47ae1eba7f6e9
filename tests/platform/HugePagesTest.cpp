#include "platform/HugePages.h"

#include <gtest/gtest.h>

#include <cstdint>

#include "tests/support/ProcessMemory.h"

namespace platform {
namespace {

using testing_support::ResidentBytes;

// Every size on both sides of the heap's limit gives a block that holds all its bytes;
// the large ones start on a 2 MiB boundary (where a huge page can lie).
TEST(HugePagesTest, EveryBlockHoldsItsBytes) {
  for (const size_t size : {size_t{1}, size_t{4095}, kHugePageSize - 1, kHugePageSize,
                            kHugePageSize + 1, 3 * kHugePageSize + 12345}) {
    auto* block = static_cast<unsigned char*>(HugePageBlocks()->allocate(size));
    ASSERT_NE(nullptr, block) << size;
    if (size >= kHugePageSize) {
      EXPECT_EQ(0u, reinterpret_cast<uintptr_t>(block) % kHugePageSize) << size;
    }
    for (size_t at = 0; at < size; at += 4093) block[at] = static_cast<unsigned char>(at % 251);
    block[size - 1] = 0xA5;
    for (size_t at = 0; at + 1 < size; at += 4093)
      ASSERT_EQ(at % 251, block[at]) << size << " at " << at;
    EXPECT_EQ(0xA5, block[size - 1]) << size;
    HugePageBlocks()->deallocate(block, size);
  }
}

// Room never written takes no memory: a tree that fills a small part of its last block
// costs only that part.
TEST(HugePagesTest, UntouchedBytesTakeNoMemory) {
  const size_t size = 16 * kHugePageSize;
  const size_t before = ResidentBytes();
  auto* block = static_cast<char*>(HugePageBlocks()->allocate(size));
  block[0] = 1;
  block[kHugePageSize / 2] = 2;
  EXPECT_LE(ResidentBytes() - before, kHugePageSize + size_t{256} * 1024);
  HugePageBlocks()->deallocate(block, size);
}

// A block is mapped in whole huge pages, its end past the last full one included; freeing
// it gives all of them back, however much of the last one it used.
TEST(HugePagesTest, FreeingGivesBackEveryPageWritten) {
  for (const size_t size : {kHugePageSize, kHugePageSize + 1, 3 * kHugePageSize + 700 * 1024}) {
    const size_t before = ResidentBytes();
    auto* block = static_cast<char*>(HugePageBlocks()->allocate(size));
    for (size_t at = 0; at < size; at += 4096) block[at] = 1;
    block[size - 1] = 1;
    EXPECT_GE(ResidentBytes() - before, size - 4096) << size;
    HugePageBlocks()->deallocate(block, size);
    // Beside a little of the heap, an address sanitizer keeps the shadow of the bytes
    // written (one byte for eight); a huge page left mapped would be 2 MiB.
    EXPECT_LE(ResidentBytes(), before + size_t{256} * 1024 + size / 8) << size;
  }
}

}  // namespace
}  // namespace platform
