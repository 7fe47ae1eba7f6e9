// Texts of changes.ini as the editor writes them: lines ended by CR LF. Qt-free.
#pragma once

#include <initializer_list>
#include <string>
#include <vector>

namespace testing_support {

// The lines, each ended by CR LF.
inline std::string Lines(std::initializer_list<const char*> lines) {
  std::string text;
  for (const char* line : lines) text += std::string(line) + "\r\n";
  return text;
}
inline std::string Lines(const std::vector<std::string>& lines) {
  std::string text;
  for (const std::string& line : lines) text += line + "\r\n";
  return text;
}

// The head of a changes.ini: its settings, as a new file holds them.
inline const std::string kHead = Lines({"[Settings]", "FileExists=1"});
// kHead listing one 2DA file, the one the 2DA modifier dialogs and compares open on.
inline const std::string kHeadListing2da = kHead + Lines({"[2DAList]", "Table0=appearance.2da"});
// kHead listing one GFF file.
inline const std::string kHeadListingGff = kHead + Lines({"[GFFList]", "File0=p.utc"});

}  // namespace testing_support
