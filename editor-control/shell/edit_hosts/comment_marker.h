#pragma once
// The comment marks of the text at the caret, as the commands and the
// Present object's comment reach them.

#include <cstdint>

namespace mavo::ovmavo {

class CVantorControl;

// Finds the note of the comment anchored at a text position of a part.
class CCommentMarker {
 public:
  explicit CCommentMarker(CVantorControl& control) : control_(control) {}
  // 1 with the note's number when a comment stands at the caret's text
  // position; 0 otherwise.
  [[nodiscard]] int GetNoteNumber(std::int32_t position, std::int16_t& note) const;
  // A comment for the note at the caret; false when none went in.
  [[nodiscard]] bool InsertAtCaret(std::int16_t note);
  // The comment at the caret's column and its note go; the note's number, -1 without one.
  [[nodiscard]] std::int32_t DeleteAtCaret();

 private:
  CVantorControl& control_;
};

}  // namespace mavo::ovmavo
