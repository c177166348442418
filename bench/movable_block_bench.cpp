// Appending to a movable block, record by record, as the side tables, the
// undo log and the block streams do: the time per append must not grow with
// the block, so the whole run is linear in the number of records.

#include "editor-control/textstore/record_array_store.h"
#include "platform/memory/movable_block.h"

#include <benchmark/benchmark.h>

#include <array>
#include <cstdint>

namespace {

using mavo::platform::MovableBlock;

constexpr std::size_t kRecordBytes = 16;

void BM_AppendRecords(benchmark::State& state) {
  const auto records = static_cast<std::size_t>(state.range(0));
  std::array<std::uint8_t, kRecordBytes> record{};
  for (auto _ : state) {
    auto block = MovableBlock::Create(1);
    for (std::size_t i = 0; i < records; ++i) {
      record[0] = static_cast<std::uint8_t>(i);
      if (!block->Insert(block->Count(), record.size(), record.data())) state.SkipWithError("append failed");
    }
    benchmark::DoNotOptimize(block->Count());
  }
  state.SetComplexityN(state.range(0));
  state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations() * records));
}
BENCHMARK(BM_AppendRecords)->RangeMultiplier(4)->Range(1 << 10, 1 << 18)->Complexity();

// A record-array store asked for one array far past its last: every array
// before it becomes a free slot of the directory.
void BM_DefineArrayFarPastTheEnd(benchmark::State& state) {
  const auto n = static_cast<std::int16_t>(state.range(0));
  for (auto _ : state) {
    mavo::ovmavo::CRecordArrayStore store;
    if (!store.Attach(nullptr, nullptr) || store.DefineArray(n, 4) != 1) state.SkipWithError("define failed");
    benchmark::DoNotOptimize(store.ArrayCount());
  }
  state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_DefineArrayFarPastTheEnd)->RangeMultiplier(4)->Range(1 << 7, 0x7FFC)->Complexity();

}  // namespace
