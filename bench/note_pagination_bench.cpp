// Paginates the Japanese corpus with a note referenced every 20 lines; the
// pagination places each note at the foot of its page as it meets the
// reference. Pages per second beside the plain pagination of pagination_bench.

#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "bench/bench_corpus.h"
#include "editor-control/attributes/style_table.h"
#include "editor-control/layout/layout_manager.h"
#include "editor-control/layout/layout_line.h"
#include "editor-control/model/element_editor.h"
#include "editor-control/model/document_model.h"
#include "editor-control/textstore/text_store.h"
#include "editor-control/textstore/text_window_cache.h"
#include "platform/fonts/text_library.h"
#include "platform/settings/tests/temp_settings_home.h"

namespace mavo::ovmavo {
namespace {

constexpr std::int32_t kLinesPerNote = 20;
constexpr std::int32_t kNotes = 4000;
constexpr std::uint16_t kNoteReference = 14;

// Notes 0, 1, 2, ... in this order.
class CountedNotes : public LayoutNotes {
 public:
  std::int32_t NoteCount() const override { return kNotes; }
  std::int32_t FirstNoteId() const override { return 0; }
  std::int32_t LastNoteId() const override { return kNotes - 1; }
  std::int32_t NextNoteId(std::int32_t id) const override { return id + 1 < kNotes ? id + 1 : -1; }
  std::int32_t PrevNoteId(std::int32_t id) const override { return id > 0 && id < kNotes ? id - 1 : -1; }
};

// A note reference at the start of every 20th line of the plain layout,
// inserted from the end so that earlier positions stay; how many went in.
std::int32_t AnchorNotes(BenchOwner& owner) {
  owner.layout.Attach(&owner.model);
  while (!owner.layout.LayoutNextPage()) {
  }
  const CTextFlow* flow = owner.layout.GetMainFlow();
  std::vector<std::int32_t> starts;
  for (std::int32_t line = 0; flow && line < flow->GetLastLineIndex() &&
                              static_cast<std::int32_t>(starts.size()) < kNotes;
       line += kLinesPerNote) {
    starts.push_back(flow->GetLine(line)->StartPosition());
  }
  owner.layout.Attach(nullptr);
  CTextStore* text = owner.model.GetTextStore(TextId{});
  CElementEditor editor(text, &owner.model);
  std::int32_t placed = 0;
  for (std::int32_t i = static_cast<std::int32_t>(starts.size()) - 1; i >= 0; --i) {
    const char16_t note = static_cast<char16_t>(i);
    if (editor.InsertElementHeader(starts[static_cast<std::size_t>(i)], kNoteReference, 0, 0, &note, 1, nullptr) > 0) {
      ++placed;
    }
  }
  return placed;
}

void PaginateWithNotes(benchmark::State& state) {
  platform::TempSettingsHome home;
  InitTextWindowCache();
  BenchOwner owner;
  if (OpenCorpusDocument(owner).empty()) {
    state.SkipWithError("no corpus (tools/make-ja-corpus.sh) or no document model");
    DeleteTextWindowCache();
    return;
  }
  platform::TexSetMetric(platform::TexMetric::kOutline);
  const std::int32_t anchored = AnchorNotes(owner);
  // Two lines of note text per note, each note ending with unit 13.
  std::u16string notes;
  for (std::int32_t i = 0; i < kNotes; ++i) notes += u"注の本文の一行目です。\n注の本文の二行目です。\r";
  CTextStore* noteStore = owner.model.GetTextStore(TextId{TextId::kFootnote});
  const auto noteUnits = static_cast<std::int32_t>(notes.size());
  if (!noteStore || noteStore->InsertUnitsDefault(0, noteUnits, notes.data()) != noteUnits) {
    state.SkipWithError("the note texts did not go into the document");
    DeleteTextWindowCache();
    return;
  }
  DocumentPageStyleRecord& doc = owner.model.GetStyleTable()->DocumentPageStyle();
  doc.PageFlag4 = 1;
  doc.FootnotePosition = 1;
  CountedNotes counted;
  std::int64_t pages = 0;
  std::int64_t shown = 0;
  for (auto _ : state) {
    owner.layout.Attach(nullptr);
    owner.layout.Attach(&owner.model);
    owner.layout.SetNotes(&counted);
    // The notes are placed by the pagination as it meets their references.
    while (!owner.layout.LayoutNextPage()) {
    }
    pages = owner.layout.GetFrontierPage();
    shown = 0;
    for (std::int32_t n = 0; n < anchored; ++n) shown += owner.layout.FindNoteArea(n) ? 1 : 0;
  }
  state.counters["pages/s"] = benchmark::Counter(static_cast<double>(pages) * static_cast<double>(state.iterations()),
                                                 benchmark::Counter::kIsRate);
  state.counters["pages"] = static_cast<double>(pages);
  state.counters["notes"] = static_cast<double>(shown);
  owner.layout.Attach(nullptr);
  DeleteTextWindowCache();
}
BENCHMARK(PaginateWithNotes)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace
}  // namespace mavo::ovmavo
