// Composes the Japanese corpus (tools/make-ja-corpus.sh) in one column of a
// new document's width, measured with the outline fonts, and reports the
// characters composed per second.

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>

#include "bench/bench_corpus.h"
#include "editor-control/layout/layout_manager.h"
#include "editor-control/layout/line_composer.h"
#include "editor-control/layout/pagination_context.h"
#include "editor-control/layout/text_flow.h"
#include "editor-control/model/document_model.h"
#include "editor-control/textstore/text_id.h"
#include "editor-control/model/text_part.h"
#include "editor-control/textstore/text_store.h"
#include "editor-control/textstore/text_store_owner.h"
#include "editor-control/textstore/text_window_cache.h"
#include "editor-control/textstore/undo_manager.h"
#include "platform/fonts/text_library.h"
#include "platform/settings/tests/temp_settings_home.h"
#include "platform/text/codepage.h"

namespace mavo::ovmavo {
namespace {

constexpr std::int32_t kColumnWidth = 15000;
// 1,073,741,823, one below 2^30: two such heights added together still fit a signed 32-bit
// integer.
constexpr std::int32_t kColumnHeight = 0x3FFFFFFF;

void ComposeJapaneseCorpus(benchmark::State& state) {
  platform::TempSettingsHome home;
  InitTextWindowCache();
  BenchOwner owner;
  std::u16string text;
  if (const char* error = StoreCorpus(owner, text)) {
    state.SkipWithError(error);
    return;
  }
  // Declared after the owner, so it is destroyed first, while the layout manager it was given
  // still exists.
  CTextFlow flow(&owner.layout);
  std::unique_ptr<CTextPart> part = OpenColumnFlow(owner, flow, kColumnWidth, kColumnHeight);
  if (!part) {
    state.SkipWithError("no text part");
    return;
  }
  std::int64_t lines = 0;
  for (auto _ : state) {
    std::int32_t next = 0;
    benchmark::DoNotOptimize(flow.FormatFlowLines(0, -1, next));
    lines = flow.GetLastLineIndex();
  }
  // The total over all passes divided by the elapsed time: 1,000,000 units over 3 passes count as
  // 3,000,000. Units are UTF-16, so a surrogate pair counts as two.
  state.counters["chars/s"] =
      benchmark::Counter(static_cast<double>(text.size()) * static_cast<double>(state.iterations()),
                         benchmark::Counter::kIsRate);
  state.counters["chars"] = static_cast<double>(text.size());
  state.counters["lines"] = static_cast<double>(lines);
  part.reset();
  DeleteTextWindowCache();
}
BENCHMARK(ComposeJapaneseCorpus)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace
}  // namespace mavo::ovmavo
