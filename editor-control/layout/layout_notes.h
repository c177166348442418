#pragma once
// What the layout asks of the document's notes: how many there are and
// their order, first to last. The control answers from its note-link table.

#include <cstdint>

namespace mavo::ovmavo {

class LayoutNotes {
 public:
  virtual ~LayoutNotes() = default;
  [[nodiscard]] virtual std::int32_t NoteCount() const = 0;
  // -1 when there are no notes.
  [[nodiscard]] virtual std::int32_t FirstNoteId() const = 0;
  [[nodiscard]] virtual std::int32_t LastNoteId() const = 0;
  // The neighbours of a note; -1 at the ends or for no such note.
  [[nodiscard]] virtual std::int32_t NextNoteId(std::int32_t id) const = 0;
  [[nodiscard]] virtual std::int32_t PrevNoteId(std::int32_t id) const = 0;
};

}  // namespace mavo::ovmavo
