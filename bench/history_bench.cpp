// The write of the kept History at its largest: a hundred entries whose
// lines are as long as are kept. What the game does once a burst of rolls
// has been quiet for a second: encoded in the frame, then handed to the
// store (in memory here, and History.txt on disk the crash-safe way).

#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "front/headless/headless.hpp"
#include "platform/file_store.hpp"
#include "savefile/history_file.hpp"

using namespace rollbook;

namespace {

std::vector<HistoryEntry> full_history() {
  std::vector<HistoryEntry> out;
  for (std::size_t i = 0; i < History::capacity; ++i)
    out.push_back({std::string(kept_line_bytes, 'x'), 1798231260000 + static_cast<std::int64_t>(i),
                   "natural 20", std::string(kept_who_bytes, 'w')});
  return out;
}

void BM_HistoryEncode(benchmark::State& state) {
  const std::vector<HistoryEntry> entries = full_history();
  headless::MemoryStore store;
  for (auto _ : state) {
    store.replace(encode_history(entries));
    benchmark::DoNotOptimize(store.bytes);
  }
  state.SetLabel(std::to_string(store.bytes->size()) + " bytes");
}
BENCHMARK(BM_HistoryEncode)->Name("history_encode");

// With the temporary file, its flush to the disk and the rename.
void BM_HistoryFileWrite(benchmark::State& state) {
  const std::vector<HistoryEntry> entries = full_history();
  // A folder of this run's own: other runs may write theirs at the same time.
  const auto dir = std::filesystem::temp_directory_path() /
                   ("rollbook_history_bench_" + std::to_string(::getpid()));
  std::filesystem::create_directories(dir);
  FileStore file(dir / "History.txt");
  for (auto _ : state) benchmark::DoNotOptimize(file.replace(encode_history(entries)));
  std::filesystem::remove_all(dir);
}
BENCHMARK(BM_HistoryFileWrite)->Name("history_file_write");

// A start's read back of the largest kept History.
void BM_HistoryDecode(benchmark::State& state) {
  const std::string bytes = encode_history(full_history());
  for (auto _ : state) benchmark::DoNotOptimize(decode_history(bytes));
}
BENCHMARK(BM_HistoryDecode)->Name("history_decode");

}  // namespace
