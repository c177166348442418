// Paginates the Japanese corpus (tools/make-ja-corpus.sh) on the pages of a
// new document, measured with the outline fonts, and reports the pages laid
// out per second.

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>

#include "bench/bench_corpus.h"
#include "editor-control/layout/layout_manager.h"
#include "editor-control/model/document_model.h"
#include "editor-control/textstore/text_store.h"
#include "editor-control/textstore/text_store_owner.h"
#include "editor-control/textstore/text_window_cache.h"
#include "editor-control/textstore/undo_manager.h"
#include "editor-control/shell/core/document_model_parts.h"
#include "platform/fonts/text_library.h"
#include "platform/settings/tests/temp_settings_home.h"
#include "platform/text/codepage.h"

namespace mavo::ovmavo {
namespace {

void PaginateJapaneseCorpus(benchmark::State& state) {
  // Loaded before anything is set up, so a missing corpus can return with nothing to take down.
  const std::u16string text = LoadCorpus(CorpusPath());
  if (text.empty()) {
    state.SkipWithError("no corpus: run tools/make-ja-corpus.sh");
    return;
  }
  platform::TempSettingsHome home;
  InitTextWindowCache();
  BenchOwner owner;
  if (owner.model.Init(&owner, &DocumentModelParts()) != 1) {
    state.SkipWithError("the document model could not start");
    return;
  }
  CTextStore* store = owner.model.GetTextStore(TextId{});
  const auto units = static_cast<std::int32_t>(text.size());
  // The layout is not attached yet, so the insertion stays outside the measured loop and causes no
  // layout work there.
  if (store->InsertUnitsDefault(0, units, text.data()) != units) {
    state.SkipWithError("the text was not inserted");
    return;
  }
  platform::TexSetMetric(platform::TexMetric::kOutline);
  std::int64_t pages = 0;
  for (auto _ : state) {
    // Without this detach and attach, later iterations would find the pages already laid out
    // instead of paginating again.
    owner.layout.Attach(nullptr);
    owner.layout.Attach(&owner.model);
    // The body is empty because the call does the work itself and answers true once the end is
    // reached.
    while (!owner.layout.LayoutNextPage()) {
    }
    // Overwritten, not summed: 500 pages in each of 3 iterations leave 500 here, and the rate
    // below is taken from 1500.
    pages = owner.layout.GetFrontierPage();
  }
  state.counters["pages/s"] = benchmark::Counter(static_cast<double>(pages) * static_cast<double>(state.iterations()),
                                                 benchmark::Counter::kIsRate);
  state.counters["pages"] = static_cast<double>(pages);
  // Counts UTF-16 units, so a character outside the basic plane counts as two.
  state.counters["chars"] = static_cast<double>(text.size());
  owner.layout.Attach(nullptr);
  DeleteTextWindowCache();
}
BENCHMARK(PaginateJapaneseCorpus)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace
}  // namespace mavo::ovmavo
