// A tiny byte writer for talk-table fixtures, independent of the model's own writer.
#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "tests/support/GameFileBuilders.h"

namespace testing_support {

// `resRef` is padded with NUL bytes (or cut) to 16 bytes.
inline std::string TlkRecord(uint32_t flags, std::string resRef, uint32_t volume, uint32_t pitch,
                             uint32_t offset, uint32_t size, float soundLength) {
  resRef.resize(16, '\0');
  return U32Bytes(flags) + resRef + U32Bytes(volume) + U32Bytes(pitch) + U32Bytes(offset) +
         U32Bytes(size) + BytesOf(soundLength);
}

inline std::string TlkHeader(uint32_t language, uint32_t count, uint32_t dataOffset,
                             const std::string& type = "TLK ",
                             const std::string& version = "V3.0") {
  return type + version + U32Bytes(language) + U32Bytes(count) + U32Bytes(dataOffset);
}

struct TlkEntry {
  TlkEntry(std::string entryText = {}, std::string entryResRef = {}, uint32_t entryFlags = 7,
           uint32_t entryVolume = 0, uint32_t entryPitch = 0, float entrySoundLength = 0)
      : text(std::move(entryText)),
        resRef(std::move(entryResRef)),
        flags(entryFlags),
        volume(entryVolume),
        pitch(entryPitch),
        soundLength(entrySoundLength) {}
  std::string text;
  std::string resRef;
  uint32_t flags = 7;
  uint32_t volume = 0;
  uint32_t pitch = 0;
  float soundLength = 0;
};

// A well-formed file: records after the header, texts back to back in StrRef order,
// an empty text at offset 0.
inline std::string TlkFile(const std::vector<TlkEntry>& entries, uint32_t language = 0) {
  const uint32_t count = static_cast<uint32_t>(entries.size());
  const uint32_t dataOffset = 20 + 40 * count;
  std::string records;
  std::string texts;
  for (const TlkEntry& entry : entries) {
    const uint32_t offset = entry.text.empty() ? 0 : static_cast<uint32_t>(texts.size());
    records += TlkRecord(entry.flags, entry.resRef, entry.volume, entry.pitch, offset,
                         static_cast<uint32_t>(entry.text.size()), entry.soundLength);
    texts += entry.text;
  }
  return TlkHeader(language, count, dataOffset) + records + texts;
}

}  // namespace testing_support
