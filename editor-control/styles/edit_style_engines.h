#pragma once
// The character and paragraph style engines as the editing engine reaches
// them: a numbered attribute command over a span of a text part, or a
// paragraph command over its lines or at the caret. Until the style engines
// are built the work goes to a journal, whose answers stand.

#include <cstdint>

#include "editor-control/common/work_journal.h"

namespace mavo::ovmavo {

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
  // Nonzero when the command was applied to the paragraphs of the lines.
  [[nodiscard]] int Apply(std::int32_t command, std::uint16_t part, std::int32_t firstLine, std::int32_t lastLine);
  // Nonzero when the attribute operation wrote the value on the paragraph of the line.
  [[nodiscard]] int Write(std::int32_t operation, std::uint16_t part, std::int32_t line, std::int32_t value);
  // One paragraph attribute or range code with its value over the lines; the
  // first line set, -1 when nothing was.
  [[nodiscard]] std::int32_t ApplyValue(std::int32_t code, std::uint16_t part, std::int32_t firstLine,
                                        std::int32_t lastLine, std::int32_t value);

 private:
  WorkJournal& journal_;
};

}  // namespace mavo::ovmavo
