// Lays out the Japanese corpus (tools/make-ja-corpus.sh) on the pages of a
// new document and reports the heap the layout holds afterwards: in all,
// and for each of the main text's lines (its record, its share of the line
// table and of the pages' areas).

#include <benchmark/benchmark.h>

#include <malloc.h>

#include <cstdint>
#include <string>

#include "bench/bench_corpus.h"
#include "editor-control/layout/layout_manager.h"
#include "editor-control/layout/text_flow.h"
#include "editor-control/model/document_model.h"
#include "editor-control/textstore/text_window_cache.h"
#include "platform/fonts/text_library.h"
#include "platform/settings/tests/temp_settings_home.h"

namespace mavo::ovmavo {
namespace {

// Bytes handed out by the heap, large blocks included.
double HeapInUse() {
  const struct mallinfo2 info = mallinfo2();
  return static_cast<double>(info.uordblks) + static_cast<double>(info.hblkhd);
}

void LayoutHeapOfJapaneseCorpus(benchmark::State& state) {
  platform::TempSettingsHome home;
  InitTextWindowCache();
  BenchOwner owner;
  std::u16string text;
  if (const char* failed = StoreCorpus(owner, text)) {
    state.SkipWithError(failed);
    return;
  }
  double held = 0;
  double lines = 0;
  for (auto _ : state) {
    owner.layout.Attach(nullptr);
    malloc_trim(0);
    const double before = HeapInUse();
    owner.layout.Attach(&owner.model);
    while (!owner.layout.LayoutNextPage()) {
    }
    held = HeapInUse() - before;
    const CTextFlow* flow = owner.layout.GetMainFlow();
    lines = flow ? static_cast<double>(flow->GetLastLineIndex() + 1) : 0;
  }
  state.counters["layout MiB"] = held / (1024.0 * 1024.0);
  state.counters["lines"] = lines;
  state.counters["bytes/line"] = lines > 0 ? held / lines : 0;
  owner.layout.Attach(nullptr);
  DeleteTextWindowCache();
}
BENCHMARK(LayoutHeapOfJapaneseCorpus)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace
}  // namespace mavo::ovmavo
