#pragma once
// The character and paragraph style engines as the editing engine reaches
// them: a numbered attribute command over a span of a text part, or a
// paragraph command over its lines or at the caret. Made without the editing
// engine, the paragraph commands go to a journal, whose answers stand.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "editor-control/common/work_journal.h"
#include "editor-control/styles/edit_attr_text.h"
#include "editor-control/styles/para_change.h"

namespace mavo::platform {
struct TexFontBlock;
}  // namespace mavo::platform

namespace mavo::automation {
class MacroArgList;
class MacroValue;
}  // namespace mavo::automation

namespace mavo::ovmavo {

class CEditPublic;
class CEditText;
struct AreaRef;
class CFontTable;
class CRangeUnit;
class CStyleTable;
struct CEditLocation;
struct ParaProps;
struct StyleFormatRecord;

// The paragraph style engine: reads, sets and cancels the values paragraphs
// keep in their record blocks, over the paragraphs of a range's lines or on
// the caret's paragraph, and has the changed lines laid out again. Range
// and caret forms take their own operation codes.
class CEditParagraph {
 public:
  explicit CEditParagraph(WorkJournal& journal) : journal_(journal) {}
  // With the engine the attribute writes go to the text.
  CEditParagraph(WorkJournal& journal, CEditPublic* engine) : journal_(journal), engine_(engine) {}
  CEditPublic* Engine() const { return engine_; }
  // The ruler's (184, 185) and the steps (191-196) over lines, the caret's
  // (146, 147, 152-157) on its paragraph. Nonzero when applied; the ruler
  // codes take their block (ParaTabBlock, ParaIndentBlock) as value.
  [[nodiscard]] int Apply(std::int32_t command, std::uint16_t part, std::int32_t firstLine, std::int32_t lastLine,
                          const void* value = nullptr);

  // ---- Places ----------------------------------------------------------------------
  // False when the range has no usable ends.
  [[nodiscard]] bool PlaceOfRange(const CRangeUnit& range, ParaPlace& out) const;
  // False when the caret's line lies beyond the text.
  [[nodiscard]] bool PlaceOfCaret(const CEditLocation& caret, ParaPlace& out) const;

  // ---- Single codes ------------------------------------------------------------------
  // value: a block of 32-bit slots (at least seven), a ParaTabBlock for the
  // tab codes, a ParaIndentBlock for the ruler's indent code. Nonzero done;
  // unknown codes 0 without a message.
  [[nodiscard]] int SetRangeAttr(const CRangeUnit& range, std::int32_t code, const void* value);
  [[nodiscard]] int SetCaretAttr(const CEditLocation& caret, std::int32_t code, const void* value);
  [[nodiscard]] int SetAttr(const ParaPlace& place, bool caretCodes, std::int32_t code, const void* value);
  [[nodiscard]] int CancelRangeAttr(const CRangeUnit& range, std::int32_t code);
  [[nodiscard]] int CancelCaretAttr(const CEditLocation& caret, std::int32_t code);
  [[nodiscard]] int CancelAttr(const ParaPlace& place, bool caretCodes, std::int32_t code);

  // ---- The methods of the style object -----------------------------------------------
  // SetParaAttribute's 24 and CancelParaAttribute's 12 arguments; 1 when the
  // engine ran.
  [[nodiscard]] int SetAttrs(const ParaPlace& place, const automation::MacroArgList& args);
  [[nodiscard]] int CancelAttrs(const ParaPlace& place, const automation::MacroArgList& args);
  // GetParaAttribute's 13 keyed values and states (empty for mixed).
  [[nodiscard]] int GetAttrs(const ParaPlace& place, automation::MacroValue& values, automation::MacroValue& states);
  // One indent value (which: 0 head, 1 end, 2 head shift, 3 end shift) as
  // SetParaAttribute sets that one argument.
  [[nodiscard]] int SetIndentValue(const ParaPlace& place, std::int32_t unit, int which, std::int32_t value);

  // ---- The combined writer -----------------------------------------------------------
  // Writes the given values into the paragraphs of the lines; answers the
  // line from which the lines were laid out again, -1 when nothing could be.
  [[nodiscard]] std::int32_t ApplyParaChange(const ParaChange& change, const ParaChangeFlags& given,
                                             std::uint16_t part, std::int32_t firstLine, std::int32_t lastLine);
  // The line length in force at a line of a page area, read from a text part
  // of its own (the object's own part and line are not touched); -1 when the
  // reference names no area with text on the page.
  [[nodiscard]] std::int32_t GetAreaLineLength(const AreaRef& area, std::int32_t page, std::int32_t line);
  // Line spacing one step up or down over the paragraphs of the lines.
  [[nodiscard]] int StepLineSpacing(const ParaPlace& place, bool plus);
  // Indents one character column in or out: over the span's paragraphs from
  // the first one's indents, or on the caret's paragraph (caretForm, whose
  // first line alone moves the first line's head).
  [[nodiscard]] int StepIndent(const ParaPlace& place, bool plus, bool caretForm);
  // The first line's head (or, at the caret off the first line, the head)
  // to the next or previous tab stop, beyond them by the default interval.
  [[nodiscard]] int JumpIndent(const ParaPlace& place, bool right, bool caretForm);
  // The ruler's indent block over the paragraphs of the lines.
  [[nodiscard]] int SetIndentsFromBlock(const ParaPlace& place, const ParaIndentBlock& block);
  // The named paragraph style format as record 0 of the paragraph of a line,
  // nothing else of it changed or laid out (the caller lays out). 0 when the
  // name is unknown, a character format, or a ruled-line row the layout
  // refuses it for; -1 when the record cannot be written.
  [[nodiscard]] int ApplyStyleByName(const std::u16string& name, std::uint16_t part, std::int32_t line);
  // The stored code of an automation line spacing type 0-8; -1 for any other.
  [[nodiscard]] static std::int32_t StoredSpacingType(std::int32_t automationType);
  // The message the last operation left for the host (0 none); tests read it.
  [[nodiscard]] std::int32_t LastMessage() const { return lastMessage_; }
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

  // ---- The engine's own steps (paragraph_style_engine.cpp) -----------------------------
  [[nodiscard]] bool RowsMayChange(CEditText& text, const ParaChange& change, const ParaChangeFlags& given,
                                   std::int32_t first, std::int32_t end);
  // One paragraph's records; false when a write failed.
  [[nodiscard]] bool WriteChange(CEditText& text, std::int32_t head, const ParaChange& change,
                                 const ParaChangeFlags& given, bool lastOfSpan, bool oneLineSpan);
  [[nodiscard]] bool WriteSpacing(CEditText& text, std::int32_t head, std::int32_t type, std::int32_t value,
                                  bool keepClosing, bool closingUnset);
  [[nodiscard]] bool WriteCharRecord(const ParaPlace& place, std::uint16_t record,
                                     std::int32_t count, const char16_t* payload);
  [[nodiscard]] static bool Delete(CEditText& text, std::int32_t start, std::uint16_t record, std::int32_t head);
  // The cancel checks of ruled-line rows for the records.
  // The values of the first ruled-line row among the lines.
  [[nodiscard]] static bool FirstRowProps(CEditText& text, std::int32_t first, std::int32_t end, ParaProps& props);
  [[nodiscard]] CStyleTable* Styles() const;
  [[nodiscard]] static bool RowsMayLose(CEditText& text, std::uint16_t record, std::int32_t first, std::int32_t end);
  [[nodiscard]] int DeleteRecords(const ParaPlace& place, const std::uint16_t* records, std::size_t count);
  void ShowPending();
  // Lays out the lines first..end again, then what follows them.
  static void RelayoutSpan(CEditText& text, std::int32_t first, std::int32_t end);
  [[nodiscard]] int ApplyOverPlace(const ParaChange& change, const ParaChangeFlags& given, const ParaPlace& place);
  struct IndentSpan;
  [[nodiscard]] bool ReadSpanIndents(CEditText& text, const ParaPlace& place, bool caretForm, IndentSpan& out);
  static void WriteIndents(CEditText& text, const IndentSpan& span, bool caretForm, const char16_t packed[5]);
  // The restricted line kinds: the message for the place, 0 when allowed.
  [[nodiscard]] static std::int32_t RestrictionOf(int placeFlags, bool commentLine);

  WorkJournal& journal_;
  CEditPublic* engine_ = nullptr;
  std::int32_t pending_ = 0;
  std::int32_t lastMessage_ = 0;
};

}  // namespace mavo::ovmavo
