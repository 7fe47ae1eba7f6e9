// The GFF compare on two whole files: in the modified copy about one field in ten differs
// and one struct in a hundred is new. The whole compare (both loads, the walk, one batch
// and one write of changes.ini) on files of a game's size (0.75 MB, 5,461 structs, about
// 23,000 fields each) beside its budget, and on files far larger than a game's (12 MB,
// 87,381 structs, about 371,000 fields) beside the two loads; and the pending-message
// pump it runs at each Struct and List, measured on its own and inside the compare.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "bench/Budget.h"

#include "configeditor/rules/UGffCompare.h"
#include "formats/UGFFFile.h"
#include "formats/UKV_IniFile.h"
#include "platform/Files.h"
#include "tests/formats/GameFileBuilders.h"
#include "tests/support/IniText.h"
#include "tests/support/ProcessMemory.h"
#ifdef MT_BENCH_QT_PUMP
#include "platform/ui/Application.h"
#include "platform/ui/Services.h"
#endif

namespace {

using testing_support::BytesOf;
using testing_support::GffBuilder;

const std::string kListingHead =
    testing_support::kHead + testing_support::Lines({"[GFFList]", "File0=m01aa.git"});

std::string PathOf(const std::string& name) {
  return (std::filesystem::temp_directory_path() / name).string();
}

// Every struct holds four value fields and, above the last level, a list of four. In the
// modified copy every second struct has one of its values changed (about one field in
// ten), and every twenty-fifth struct's list a fifth, new element (about one struct in a
// hundred, as a quarter of the structs hold lists).
uint32_t AddLevel(GffBuilder& b, int level, int lastLevel, int& counter, bool modified) {
  const uint32_t s = b.AddStruct(static_cast<uint32_t>(level));
  const int n = counter++;
  const bool changed = modified && n % 2 == 0;
  b.AddSimple(s, 5, "Id", static_cast<uint32_t>(changed && n % 8 == 0 ? n + 1 : n));
  b.AddComplex(
      s, 10, "Comment",
      GffBuilder::ExoString((changed && n % 8 == 2 ? "changed " : "entry ") + std::to_string(n)));
  b.AddComplex(s, 12, "Name",
               GffBuilder::LocString(
                   static_cast<uint32_t>(n),
                   {{0, (changed && n % 8 == 4 ? "Renamed " : "Name ") + std::to_string(n)}}));
  b.AddComplex(s, 17, "Position",
               BytesOf(changed && n % 8 == 6 ? 9.5f : 1.5f) + BytesOf(2.25f) + BytesOf(-3.0f));
  if (level < lastLevel) {
    std::vector<uint32_t> children;
    for (int k = 0; k < 4; ++k)
      children.push_back(AddLevel(b, level + 1, lastLevel, counter, modified));
    if (modified && n % 25 == 0) {
      int unused = 0;
      children.push_back(AddLevel(b, lastLevel, lastLevel, unused, false));
    }
    b.AddList(s, "Children", children);
  }
  return s;
}

std::string GffBytes(int lastLevel, bool modified) {
  GffBuilder b;
  int counter = 0;
  AddLevel(b, 0, lastLevel, counter, modified);
  return b.Build();
}

// A pair of files whose tree reaches `lastLevel`, written once.
struct TFilePair {
  std::string unaltered;
  std::string modified;
};

TFilePair PairPaths(int lastLevel) {
  const std::string stem = "bench_gff_compare_" + std::to_string(lastLevel);
  return {PathOf(stem + "_unaltered.git"), PathOf(stem + "_modified.git")};
}

TFilePair WrittenPair(int lastLevel) {
  const TFilePair pair = PairPaths(lastLevel);
  platform::ReplaceFile(pair.unaltered, GffBytes(lastLevel, false));
  platform::ReplaceFile(pair.modified, GffBytes(lastLevel, true));
  return pair;
}

const TFilePair& LargePair() {
  static const TFilePair pair = WrittenPair(8);
  return pair;
}
const TFilePair& GameSizedPair() {
  static const TFilePair pair = WrittenPair(6);
  return pair;
}

void AddCounters(benchmark::State& state, const quennet::TGffCompareResult& result,
                 const std::string& iniPath, const TFilePair& pair, int64_t moments) {
  state.counters["modified"] = result.counts.modified;
  state.counters["new"] = result.counts.added;
  state.counters["structs_lists"] = static_cast<double>(moments);
  state.counters["ini_MB"] = static_cast<double>(std::filesystem::file_size(iniPath)) / 1e6;
  state.counters["file_MB"] = static_cast<double>(std::filesystem::file_size(pair.modified)) / 1e6;
}

void BM_LoadTwoGffFiles(benchmark::State& state) {
  for (auto _ : state) {
    TGFFFile unaltered;
    TGFFFile modified;
    unaltered.LoadFromFile(LargePair().unaltered);
    modified.LoadFromFile(LargePair().modified);
    benchmark::DoNotOptimize(modified.Root());
  }
  state.counters["file_MB"] =
      static_cast<double>(std::filesystem::file_size(LargePair().modified)) / 1e6;
}
BENCHMARK(BM_LoadTwoGffFiles)->Unit(benchmark::kMillisecond);

// The command's work: CompareGffFiles of `pair` on a fresh changes.ini, with `pump` at each
// Struct and List. Gives the median of the iterations' times, in milliseconds.
double CompareInto(benchmark::State& state, const TFilePair& pair,
                   const std::function<void()>& pump) {
  const std::string iniPath = PathOf("bench_gff_compare_changes.ini");
  quennet::TGffCompareResult result;
  int64_t moments = 0;
  std::vector<double> times;
  for (auto _ : state) {
    state.PauseTiming();
    platform::ReplaceFile(iniPath, kListingHead);
    TKV_Inifile ini(iniPath);
    moments = 0;
    state.ResumeTiming();
    const auto begin = std::chrono::steady_clock::now();
    result = *quennet::CompareGffFiles(ini, "m01aa.git", pair.unaltered, pair.modified,
                                       {[](const std::string&) {},
                                        [&] {
                                          ++moments;
                                          pump();
                                        }});
    times.push_back(
        std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - begin)
            .count());
  }
  AddCounters(state, result, iniPath, pair, moments);
  std::sort(times.begin(), times.end());
  return times[times.size() / 2];
}

void BM_CompareGameSizedGffFiles(benchmark::State& state) {
  const double milliseconds = CompareInto(state, GameSizedPair(), [] {});
  bench::ReportBudgets(state, "two GFF files of a game's size, 0.75 MB, 5,461 structs each",
                       {{"compare_ms", milliseconds, 100}});
}
BENCHMARK(BM_CompareGameSizedGffFiles)->Unit(benchmark::kMillisecond)->Iterations(5);

// Far beyond a game's files: no budget, a figure to watch.
void BM_CompareLargeGffFiles(benchmark::State& state) {
  state.counters["compare_ms"] = CompareInto(state, LargePair(), [] {});
}
BENCHMARK(BM_CompareLargeGffFiles)->Unit(benchmark::kMillisecond)->Iterations(3);

// A small file whose lists share their structs: each level's list holds the next
// level's struct four times, so the tree the reader builds is 4^8 structs deep down,
// each with three values. Compared with a copy that has none of its fields, every field
// is new. The peak memory of the compare (its walk, its batch and the one write) is
// measured against the changes.ini it writes.
std::string SharedStructsBytes() {
  GffBuilder b;
  const uint32_t root = b.AddStruct(0xFFFFFFFF);
  uint32_t parent = root;
  for (int level = 0; level < 8; ++level) {
    const uint32_t next = b.AddStruct(static_cast<uint32_t>(level));
    b.AddSimple(next, 5, "Id", static_cast<uint32_t>(level));
    b.AddComplex(next, 10, "Comment", GffBuilder::ExoString("entry " + std::to_string(level)));
    b.AddSimple(next, 0, "Flag", 1);
    b.AddList(parent, "Children", {next, next, next, next});
    parent = next;
  }
  return b.Build();
}

void BM_CompareSharedStructsWithAnEmptyCopy(benchmark::State& state) {
  const std::string unalteredPath = PathOf("bench_gff_compare_empty.utc");
  const std::string modifiedPath = PathOf("bench_gff_compare_shared.utc");
  GffBuilder empty;
  empty.AddStruct(0xFFFFFFFF);
  platform::ReplaceFile(unalteredPath, empty.Build());
  platform::ReplaceFile(modifiedPath, SharedStructsBytes());
  const std::string iniPath = PathOf("bench_gff_compare_changes.ini");
  quennet::TGffCompareResult result;
  double peak = 0;
  for (auto _ : state) {
    state.PauseTiming();
    platform::ReplaceFile(iniPath, kListingHead);
    TKV_Inifile ini(iniPath);
    state.ResumeTiming();
    peak = testing_support::PeakMemoryOf([&] {
      result = *quennet::CompareGffFiles(ini, "m01aa.git", unalteredPath, modifiedPath,
                                         {[](const std::string&) {}, [] {}});
    });
  }
  const double written = static_cast<double>(std::filesystem::file_size(iniPath));
  state.counters["new"] = result.counts.added;
  state.counters["input_KB"] = static_cast<double>(std::filesystem::file_size(modifiedPath)) / 1e3;
  state.counters["ini_MB"] = written / 1e6;
  state.counters["peak_MB"] = peak / 1e6;
  bench::ReportBudgets(state, "every field new", {{"peak_per_result", peak / written, 6}});
  std::filesystem::remove(unalteredPath);
  std::filesystem::remove(modifiedPath);
}
BENCHMARK(BM_CompareSharedStructsWithAnEmptyCopy)->Unit(benchmark::kMillisecond)->Iterations(1);

#ifdef MT_BENCH_QT_PUMP
// The installed pump of the window: pending messages run without user input.
void QtPump() { platform::CurrentServices().cursor->ProcessPendingMessages(); }

// At every Struct and List (0), or paced as the window runs it, at most every 20 ms (1).
void BM_CompareGffFilesWithTheWindowsPump(benchmark::State& state) {
  if (state.range(0) == 0) {
    CompareInto(state, LargePair(), QtPump);
  } else {
    CompareInto(state, LargePair(), quennet::Paced(QtPump, std::chrono::milliseconds(20)));
  }
}
BENCHMARK(BM_CompareGffFilesWithTheWindowsPump)
    ->Arg(0)
    ->Arg(1)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3);

// One pump on its own.
void BM_PumpAlone(benchmark::State& state) {
  for (auto _ : state) QtPump();
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_PumpAlone)->Unit(benchmark::kMicrosecond);
#endif

}  // namespace

int main(int argc, char** argv) {
#ifdef MT_BENCH_QT_PUMP
  setenv("QT_QPA_PLATFORM", "offscreen", 1);
  platform::Application application(argc, argv, "Quennet");
#endif
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  for (int lastLevel : {6, 8}) {
    std::filesystem::remove(PairPaths(lastLevel).unaltered);
    std::filesystem::remove(PairPaths(lastLevel).modified);
  }
  return 0;
}
