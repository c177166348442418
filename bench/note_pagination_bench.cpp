// Paginates the Japanese corpus with a note anchored every 20 lines, placed
// at the foot of its page as each page is laid out, and reports the pages
// per second beside the plain pagination of pagination_bench.

#include <benchmark/benchmark.h>

#include <string>

#include "bench/bench_corpus.h"
#include "editor-control/attributes/style_table.h"
#include "editor-control/layout/layout_manager.h"
#include "editor-control/model/document_model.h"
#include "editor-control/textstore/text_store.h"
#include "editor-control/textstore/text_window_cache.h"
#include "platform/fonts/text_library.h"
#include "platform/settings/tests/temp_settings_home.h"

namespace mavo::ovmavo {
namespace {

constexpr std::int32_t kLinesPerNote = 20;
constexpr std::int32_t kNotes = 4000;

// Notes 0, 1, 2, ... in this order.
class CountedNotes : public LayoutNotes {
 public:
  std::int32_t NoteCount() const override { return kNotes; }
  std::int32_t FirstNoteId() const override { return 0; }
  std::int32_t LastNoteId() const override { return kNotes - 1; }
  // The chain ends with -1: id 3999 has no successor, and below, id 0 has no predecessor.
  std::int32_t NextNoteId(std::int32_t id) const override { return id + 1 < kNotes ? id + 1 : -1; }
  std::int32_t PrevNoteId(std::int32_t id) const override { return id > 0 && id < kNotes ? id - 1 : -1; }
};

void PaginateWithNotes(benchmark::State& state) {
  // Declared before the owner and so destroyed after it, which keeps the settings folder in place
  // for the owner's whole life.
  platform::TempSettingsHome home;
  InitTextWindowCache();
  BenchOwner owner;
  if (OpenCorpusDocument(owner).empty()) {
    state.SkipWithError("no corpus (tools/make-ja-corpus.sh) or no document model");
    DeleteTextWindowCache();
    return;
  }
  // Two lines of note text per note, each note ending with unit 13.
  std::u16string notes;
  // Each pass adds 24 units, two lines of 11 characters with one terminator each, so the footnote
  // store receives 96,000 units in a single insertion.
  for (std::int32_t i = 0; i < kNotes; ++i) notes += u"注の本文の一行目です。\n注の本文の二行目です。\r";
  const auto noteUnits = static_cast<std::int32_t>(notes.size());
  if (owner.model.GetTextStore(TextId{TextId::kFootnote})->InsertUnitsDefault(0, noteUnits, notes.data()) !=
      noteUnits) {
    state.SkipWithError("the note text was not inserted");
    return;
  }
  // A reference, so the two assignments change the style table's own record, and they do so before
  // the layout is attached.
  DocumentPageStyleRecord& doc = owner.model.GetStyleTable()->DocumentPageStyle();
  doc.PageFlag4 = 1;
  doc.FootnotePosition = 1;
  CountedNotes counted;
  platform::TexSetMetric(platform::TexMetric::kOutline);
  std::int64_t pages = 0;
  std::int64_t placed = 0;
  for (auto _ : state) {
    // Detaching first makes each iteration paginate from the start, and the cost of attaching is
    // part of the measured time.
    owner.layout.Attach(nullptr);
    owner.layout.Attach(&owner.model);
    owner.layout.SetNotes(&counted);
    // Both counters live across the calls of LayoutNextPage, so a completed page is visited once
    // and note ids are handed out in line order.
    std::int32_t note = 0;
    std::int32_t page = 0;
    bool done = false;
    while (!done) {
      // The result is tested only after the loop below, so pages completed by the last call still
      // get their notes.
      done = owner.layout.LayoutNextPage();
      // The pages behind the frontier are complete: their notes go to their feet.
      for (; page < owner.layout.GetFrontierPage(); ++page) {
        const std::int32_t first = owner.layout.GetFirstLineOfPage(page);
        const std::int32_t last = owner.layout.GetLastLineOfPage(page);
        for (std::int32_t line = (first + kLinesPerNote - 1) / kLinesPerNote * kLinesPerNote;
             line >= first && line <= last && note < kNotes; line += kLinesPerNote) {
          CLayoutArea* column = owner.layout.FindAreaOfLine(owner.layout.GetMainFlow(), line);
          // A negative answer leaves the note uncounted, but the id still advances, so the next
          // anchor takes the next note.
          if (owner.layout.PlaceNote(note, page, line, 0, 1, column) >= 0) ++placed;
          ++note;
        }
      }
    }
    pages = owner.layout.GetFrontierPage();
  }
  // The page count is that of one iteration and is multiplied up, whereas placed has summed over
  // the iterations and is divided below.
  state.counters["pages/s"] = benchmark::Counter(static_cast<double>(pages) * static_cast<double>(state.iterations()),
                                                 benchmark::Counter::kIsRate);
  state.counters["pages"] = static_cast<double>(pages);
  state.counters["notes"] = static_cast<double>(placed) / static_cast<double>(state.iterations());
  owner.layout.Attach(nullptr);
  DeleteTextWindowCache();
}
BENCHMARK(PaginateWithNotes)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace
}  // namespace mavo::ovmavo
