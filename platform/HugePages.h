// The blocks of the GFF tree's arena (formats/UGFFFile.cpp), its only user, which fills
// each block soon after it takes it and gives them all back at once. A block of
// kHugePageSize bytes or more is mapped in whole huge pages on a 2 MiB boundary and
// advised as huge pages where the system offers them: touching fresh memory costs a
// fault per 4 KiB page otherwise, which was most of what a load cost. Pages never
// touched take no memory; a huge page, once touched, is resident whole. A smaller block
// comes from the heap.
#pragma once

#include <cstddef>
#include <memory_resource>

namespace platform {

inline constexpr size_t kHugePageSize = size_t{2} * 1024 * 1024;

// The one resource of such blocks; it raises std::bad_alloc when no memory is left.
std::pmr::memory_resource* HugePageBlocks();

}  // namespace platform
