// Key names crafted against the hash the INI index had before each process seeded it:
// FNV-1a from its fixed basis over the name folded to lower case, mixed to 32 bits. The
// names share the top bits of that hash, so an index hashing with it would give them all
// home slots in one small part of its table, where every insert and lookup probes past
// the others. For the benchmark of such a file and the test that the seeded hash scatters
// them. Qt-free, header only.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace testing_support {

inline uint32_t UnseededIniNameHash(std::string_view name) {
  uint64_t hash = 14695981039346656037ull;
  for (char c : name) {
    const char lower = c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
    hash = (hash ^ static_cast<unsigned char>(lower)) * 1099511628211ull;
  }
  hash ^= hash >> 33;
  hash *= 0xff51afd7ed558ccdull;
  hash ^= hash >> 33;
  return static_cast<uint32_t>(hash);
}

// The name of `number`: eight lower-case letters.
inline std::string EightLetterName(uint64_t number) {
  std::string name(8, 'a');
  for (char& c : name) {
    c = static_cast<char>('a' + number % 26);
    number /= 26;
  }
  return name;
}

// `count` names of eight lower-case letters whose unseeded hash has its top
// `sharedBits` bits zero (about count << sharedBits names are tried).
inline std::vector<std::string> NamesOfOneUnseededHome(size_t count, int sharedBits) {
  std::vector<std::string> names;
  names.reserve(count);
  for (uint64_t number = 0; names.size() < count; ++number) {
    std::string name = EightLetterName(number);
    if (UnseededIniNameHash(name) >> (32 - sharedBits) == 0) names.push_back(std::move(name));
  }
  return names;
}

}  // namespace testing_support
