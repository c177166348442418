#pragma once
// Notes for the layout tests: a link table of notes 1 .. count in order,
// and note texts of given line counts, each ending with unit 13.

#include <cstdint>
#include <initializer_list>
#include <string>

#include "editor-control/layout/layout_notes.h"
#include "editor-control/textstore/text_store.h"

namespace mavo::ovmavo::testing {

class CountedNotes : public LayoutNotes {
 public:
  explicit CountedNotes(std::int32_t n) : count(n) {}
  std::int32_t NoteCount() const override { return count; }
  std::int32_t FirstNoteId() const override { return count > 0 ? 1 : -1; }
  std::int32_t LastNoteId() const override { return count > 0 ? count : -1; }
  std::int32_t NextNoteId(std::int32_t id) const override { return id >= 1 && id < count ? id + 1 : -1; }
  std::int32_t PrevNoteId(std::int32_t id) const override { return id > 1 && id <= count ? id - 1 : -1; }
  std::int32_t count;
};

inline std::u16string NoteTextOf(std::initializer_list<int> lines) {
  std::u16string text;
  for (int n : lines) {
    for (int i = 0; i < n - 1; ++i) text += u"かきくけこ\n";
    text += u"さしすせそ\r";
  }
  return text;
}

// The note texts at the start of the note store; false when they did not go in.
inline bool InsertNoteTexts(CTextStore* store, std::initializer_list<int> lines) {
  const std::u16string text = NoteTextOf(lines);
  const auto n = static_cast<std::int32_t>(text.size());
  return store && store->InsertUnitsDefault(0, n, text.data()) == n;
}

}  // namespace mavo::ovmavo::testing
