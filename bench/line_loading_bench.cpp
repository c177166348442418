// Composes the Japanese corpus (tools/make-ja-corpus.sh) once in one column
// of a new document's width, then loads every line for display, as the
// painters ask for them, and reports the lines loaded per second.

#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "bench/bench_corpus.h"
#include "editor-control/layout/line_box.h"
#include "editor-control/layout/line_composer.h"
#include "editor-control/layout/pagination_context.h"
#include "editor-control/layout/text_flow.h"
#include "editor-control/model/text_part.h"
#include "editor-control/textstore/text_id.h"
#include "editor-control/textstore/text_store.h"
#include "editor-control/textstore/text_window_cache.h"
#include "platform/fonts/text_library.h"
#include "platform/settings/tests/temp_settings_home.h"

namespace mavo::ovmavo {
namespace {

// Times reading composed lines back through the flow's line box, apart from the cost of composing
// them. The flow has to be filled by FormatFlowLines before the loop, because the line indices the
// loop walks come from that one composition. Each pass then loads the same lines in ascending
// order through one box, and a line that fails to load ends the benchmark with an error.
constexpr std::int32_t kColumnWidth = 15000;
constexpr std::int32_t kColumnHeight = 0x3FFFFFFF;

void LoadJapaneseCorpusLines(benchmark::State& state) {
  platform::TempSettingsHome home;
  InitTextWindowCache();
  BenchOwner owner;
  std::u16string text;
  if (const char* error = StoreCorpus(owner, text)) {
    state.SkipWithError(error);
    return;
  }
  CTextFlow flow(&owner.layout);
  std::unique_ptr<CTextPart> part = OpenColumnFlow(owner, flow, kColumnWidth, kColumnHeight);
  if (!part) {
    state.SkipWithError("no text part");
    return;
  }
  // FormatFlowLines needs somewhere to put this result; nothing here reads it.
  std::int32_t next = 0;
  if (flow.FormatFlowLines(0, -1, next) != 1) {
    state.SkipWithError("the corpus could not be composed");
    return;
  }
  CLineBox* box = flow.GetLineBox();
  const std::int32_t lines = flow.GetLastLineIndex();
  // Sums over all passes, hence 64 bits; handing the sum to DoNotOptimize after the loop keeps the
  // cell counts in use.
  std::int64_t cells = 0;
  for (auto _ : state) {
    for (std::int32_t line = 0; line < lines; ++line) {
      if (box->LoadLine(line, 0, CLineBox::kLoadGridFiller) != 1) {
        state.SkipWithError("a line could not be loaded");
        return;
      }
      cells += box->CellCount();
    }
  }
  benchmark::DoNotOptimize(cells);
  // The line count is the same on each pass, so 2,000 lines over 3 passes give 6,000 loads,
  // divided by the elapsed time.
  state.counters["lines/s"] = benchmark::Counter(static_cast<double>(lines) * static_cast<double>(state.iterations()),
                                                 benchmark::Counter::kIsRate);
  state.counters["lines"] = static_cast<double>(lines);
  part.reset();
  DeleteTextWindowCache();
}
BENCHMARK(LoadJapaneseCorpusLines)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace
}  // namespace mavo::ovmavo
