#pragma once
// The character and paragraph style engines as the editing engine reaches
// them: a numbered attribute command over a span of a text part, or a
// paragraph command over its lines or at the caret. Until the style engines
// are built the work goes to a journal, whose answers stand.

#include <cstdint>

#include "editor-control/common/work_journal.h"

namespace mavo::ovmavo {

class CEditPublic;

// Character attribute commands (8 ... 117) and the size and spacing steps (187-190).
class CEditAttrText {
 public:
  explicit CEditAttrText(WorkJournal& journal) : journal_(journal) {}
  // Nonzero when the command was applied over [start, end) of the part.
  [[nodiscard]] int Apply(std::int32_t command, std::uint16_t part, std::int32_t start, std::int32_t end);

 private:
  WorkJournal& journal_;
};

// Paragraph commands: the ruler's (184, 185) and the steps (191-196) over
// lines, the caret's (146, 147, 152-157) on its paragraph.
class CEditParagraph {
 public:
  explicit CEditParagraph(WorkJournal& journal) : journal_(journal) {}
  // With the engine the attribute writes go to the text.
  CEditParagraph(WorkJournal& journal, CEditPublic* engine) : journal_(journal), engine_(engine) {}
  // Nonzero when the command was applied to the paragraphs of the lines.
  [[nodiscard]] int Apply(std::int32_t command, std::uint16_t part, std::int32_t firstLine, std::int32_t lastLine);
  // The comment line (110): record 45, 0 or 1, on the paragraph of the line,
  // which is laid out again. Nonzero when it was written; refused in a frame
  // or page-decoration text and for any other operation.
  static constexpr std::int32_t kCommentLineOperation = 110;
  [[nodiscard]] int Write(std::int32_t operation, std::uint16_t part, std::int32_t line, std::int32_t value);
  // One paragraph attribute or range code with its value over the lines; the
  // first line set, -1 when nothing was.
  [[nodiscard]] std::int32_t ApplyValue(std::int32_t code, std::uint16_t part, std::int32_t firstLine,
                                        std::int32_t lastLine, std::int32_t value);

 private:
  WorkJournal& journal_;
  CEditPublic* engine_ = nullptr;
};

}  // namespace mavo::ovmavo
