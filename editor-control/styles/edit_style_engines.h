#pragma once
// The character and paragraph style engines as the editing engine reaches
// them: a numbered attribute command over a span of a text part, or a
// paragraph command over its lines or at the caret. Until the style engines
// are built the work goes to a journal, whose answers stand.

#include <cstdint>
#include <string_view>
#include <vector>

#include "editor-control/common/work_journal.h"
#include "editor-control/styles/edit_attr_text.h"

namespace mavo::platform {
struct TexFontBlock;
}  // namespace mavo::platform

namespace mavo::automation {
class MacroValue;
}  // namespace mavo::automation

namespace mavo::ovmavo {

class CEditPublic;
class CEditText;
class CFontTable;
struct StyleFormatRecord;

// Paragraph commands: the ruler's (184, 185) and the steps (191-196) over
// lines, the caret's (146, 147, 152-157) on its paragraph.
class CEditParagraph {
 public:
  explicit CEditParagraph(WorkJournal& journal) : journal_(journal) {}
  // With the engine the attribute writes go to the text.
  CEditParagraph(WorkJournal& journal, CEditPublic* engine) : journal_(journal), engine_(engine) {}
  CEditPublic* Engine() const { return engine_; }
  // Nonzero when the command was applied to the paragraphs of the lines.
  [[nodiscard]] int Apply(std::int32_t command, std::uint16_t part, std::int32_t firstLine, std::int32_t lastLine);
  // The comment line (110): record 45, 0 or 1, on the paragraph of the line,
  // which is laid out again. Nonzero when it was written; refused in a frame
  // or page-decoration text and for any other operation.
  static constexpr std::int32_t kCommentLineOperation = 110;
  [[nodiscard]] int Write(std::int32_t operation, std::uint16_t part, std::int32_t line, std::int32_t value);
  // One value over the paragraphs of the lines: 8 an absolute line spacing
  // (1/100 mm) whose closing spacing the span's last paragraph keeps; 9 the
  // rank {level, format key} in the value's halves; 11 no rank; 12 ranks
  // shifted by the value (past the last level the rank goes). The span's
  // first line, -1 when a paragraph could not take it.
  static constexpr std::int32_t kLineSpacingValue = 8;
  static constexpr std::int32_t kSetRankCode = 9;
  static constexpr std::int32_t kCancelRankCode = 11;
  static constexpr std::int32_t kShiftRankCode = 12;
  // Ruled-line rows the layout refuses are left as they were: -1, and for
  // all but 11 the host is told (0x01011131 spacing, 0x0101129A ranks).
  // Ranks take their level's rank format, made when the document lacks it.
  [[nodiscard]] std::int32_t ApplyValue(std::int32_t code, std::uint16_t part, std::int32_t firstLine,
                                        std::int32_t lastLine, std::int32_t value);

 private:
  static constexpr std::int32_t kRowsRefusedChange = 0x01011131;
  static constexpr std::int32_t kRowsRefusedStyle = 0x0101129A;
  static constexpr std::int32_t kMessageButtons = 1;
  static constexpr std::uint16_t kLineSpacingRecord = 32;
  static constexpr std::uint16_t kRankRecord = 80;
  static constexpr char16_t kAbsoluteSpacingType = 8;
  static constexpr std::int32_t kMostRankLevel = 7;

  // The first line of each paragraph of the lines, first to last.
  [[nodiscard]] static bool SpanHeads(CEditText& text, std::int32_t firstLine, std::int32_t lastLine,
                                      std::vector<std::int32_t>& heads);
  [[nodiscard]] static std::int32_t LastLineOf(CEditText& text, std::int32_t head);
  enum Outcome { kWritten, kFailed, kRefused };
  // The rank format of a level (made when absent) and {level, its key} as one
  // value; false for a level outside 1-7 or a format that cannot be made.
  [[nodiscard]] bool RankFormatOf(std::int32_t level, StyleFormatRecord& record, std::int32_t& value) const;
  [[nodiscard]] static bool HasRuledRow(CEditText& text, const std::vector<std::int32_t>& heads);
  // The layout's answer for the rows of lines first..end, asked once per change.
  [[nodiscard]] static bool RowsTake(CEditText& text, std::int32_t code, std::int32_t first, std::int32_t end,
                                     const StyleFormatRecord& rank);
  // The layout's answer for the current paragraph, a ruled-line row, given the spacing.
  [[nodiscard]] static bool RowTakesSpacing(CEditText& text, std::int32_t head, std::int32_t value);
  // The rank of the current paragraph moved by delta; a ruled-line row only as
  // far as the layout lets it take the new level's format.
  [[nodiscard]] Outcome ShiftRank(CEditText& text, std::int32_t head, std::int32_t delta);
  void Tell(std::int32_t message) const;
  // keepClosing: the paragraph ends the span, whose following spacing stays.
  [[nodiscard]] static bool WriteValue(CEditText& text, std::int32_t code, std::int32_t head, std::int32_t value,
                                       bool keepClosing);
  [[nodiscard]] static bool Store(CEditText& text, std::int32_t start, std::uint16_t record, std::int32_t count,
                                  const char16_t* payload, std::int32_t head);
  [[nodiscard]] static bool Remove(CEditText& text, std::int32_t start, std::int32_t head);

  WorkJournal& journal_;
  CEditPublic* engine_ = nullptr;
};

}  // namespace mavo::ovmavo
