// Walks the elements of a long text the way the element scans do: the next
// element header, then past the whole element with its parts.

#include <benchmark/benchmark.h>

#include <memory>

#include "editor-control/textstore/tests/tag_builders.h"
#include "editor-control/textstore/text_elements.h"
#include "editor-control/textstore/text_store.h"
#include "editor-control/textstore/text_window_cache.h"

namespace mavo::ovmavo {
namespace {

using testing::Header;
using testing::operator+;
using testing::Part;
using testing::Text;
using testing::Units;

// Blocks of plain text, each followed by an element with one part of text,
// in a store read through the window cache.
class TaggedText {
 public:
  static constexpr int kElements = 2000;

  explicit TaggedText(std::size_t plain) {
    InitTextWindowCache();
    Units units;
    const Units block = Text(plain) + Header(3, 0, Units{0, 0}) + Part(1, Text(40, u'p'));
    for (int i = 0; i < kElements; ++i) units.insert(units.end(), block.begin(), block.end());
    store_ = testing::StoreWith(units);
  }
  ~TaggedText() {
    store_.reset();
    DeleteTextWindowCache();
  }
  CTextStore& Store() { return *store_; }

  // Reports the units walked, or an error when an element was missed.
  void Finish(benchmark::State& state, std::int64_t found) const {
    if (found != kElements * static_cast<std::int64_t>(state.iterations())) state.SkipWithError("elements missed");
    state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations()) * store_->Count());
  }

 private:
  std::unique_ptr<CTextStore> store_;
};

void BM_WalkElements(benchmark::State& state) {
  TaggedText text(static_cast<std::size_t>(state.range(0)));
  const CTextElements elements(&text.Store());
  std::int64_t found = 0;
  for (auto _ : state) {
    std::int32_t p = 0;
    while (elements.FindNextElement(p, -1)) {
      const std::int32_t end = elements.GetElementEnd(p);
      if (end < 0) break;
      ++found;
      p = end;
    }
  }
  text.Finish(state, found);
}
BENCHMARK(BM_WalkElements)->Arg(20)->Arg(200)->Unit(benchmark::kMillisecond);

// The same text walked from its end back to its start, header by header.
void BM_WalkElementsBackwards(benchmark::State& state) {
  TaggedText text(static_cast<std::size_t>(state.range(0)));
  const CTextElements elements(&text.Store());
  std::int64_t found = 0;
  for (auto _ : state) {
    std::int32_t p = text.Store().Count() - 2;
    while (p >= 0 && elements.FindElementBefore(p)) {
      ++found;
      --p;
    }
  }
  text.Finish(state, found);
}
BENCHMARK(BM_WalkElementsBackwards)->Arg(20)->Arg(200)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace mavo::ovmavo
