// The write of the recovery copy, Unsaved.sav, holding four whole profiles:
// what the game does at most once a second while changes are unsaved.

#include <benchmark/benchmark.h>

#include <string>

#include "front/headless/headless.hpp"
#include "savefile/ini_file.hpp"
#include "savefile/recovery_copy.hpp"
#include "scenarios.hpp"

using namespace rollbook;

namespace {

// Four whole profiles kept, encoded with the hash of the Save.sav they were
// made against, and handed to the store.
void BM_RecoveryWrite(benchmark::State& state) {
  const std::string save = bench::full_save_file();
  const IniFile parsed = IniFile::parse(save);
  RecoveryCopy copy;
  for (int n = 1; n <= profile_count; ++n) {
    KeptProfile k{1798231260000, start_values(), default_presets()};
    read_profile_keys(parsed, n, k.character, k.presets);
    copy.of(n) = std::move(k);
  }
  headless::MemoryStore store;
  std::int64_t t = 0;
  for (auto _ : state) {
    copy.written_ms = ++t;
    copy.base_on(save);
    store.replace(encode_recovery(copy));
    benchmark::DoNotOptimize(store.bytes);
  }
  // A label, not a counter: the CSV reporter aborts the run when one
  // benchmark has a counter the others lack.
  state.SetLabel(std::to_string(store.bytes->size()) + " bytes");
}
BENCHMARK(BM_RecoveryWrite)->Name("recovery_write");

}  // namespace
