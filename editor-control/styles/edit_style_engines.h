#pragma once
// The character and paragraph style engines as the editing engine reaches
// them: a numbered attribute command over a span of a text part, or a
// paragraph command over its lines or at the caret. Until the style engines
// are built the work goes to a journal, whose answers stand.

#include <cstdint>
#include <string_view>
#include <vector>

#include "editor-control/common/work_journal.h"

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

// What a macro's font argument turned out to be.
enum CharFontResult : std::int16_t {
  kCharFontRefused = -1,
  kCharFontNumber = 0,  // a font of the table, one built from the name, or a numeric argument
  kCharFontItalic = 1,
  kCharFontBold = 2,
  kCharFontBoldItalic = 3,
  kCharFontRegular = 4,
  kCharFontFace = 5,  // a face description the text library took
};

// Font kinds, the slots of typed text's scripts.
enum CharFontKind : int {
  kFontKindJapanese, kFontKindKana, kFontKindRoman, kFontKindNumeric, kFontKindAll
};

// Numeric font arguments: no font of its own, follow the Japanese font,
// follow the Roman font.
inline constexpr std::int16_t kFontNone = -1;
inline constexpr std::int16_t kFontSameAsJapanese = -2;
inline constexpr std::int16_t kFontSameAsRoman = -3;

// The number a numeric font argument stands for in the kind (the out number
// 0 and false when refused).
[[nodiscard]] bool ParseFontNumberArgument(int kind, std::int32_t number, std::int16_t& font);
// A font number as a macro value: its face name, or the numbers that follow
// another slot (1 the Japanese, 2 the Roman), or Empty for none.
void FontNumberToValue(const CFontTable* fonts, std::int16_t font, automation::MacroValue& out);

// Character attribute commands (8 ... 117) and the size and spacing steps (187-190).
class CEditAttrText {
 public:
  explicit CEditAttrText(WorkJournal& journal) : journal_(journal) {}
  // Nonzero when the command was applied over [start, end) of the part.
  [[nodiscard]] int Apply(std::int32_t command, std::uint16_t part, std::int32_t start, std::int32_t end);

  // A macro's font argument for a font kind: a number or a name. A named font
  // the table lacks is registered when it suits the kind. The record, when
  // given, receives the font's logical font for results 0 and 5.
  [[nodiscard]] static CharFontResult ParseFontArgument(CFontTable& fonts, const automation::MacroValue& value,
                                                        int kind, std::int16_t& font,
                                                        platform::TexFontBlock* record);
  [[nodiscard]] static CharFontResult ResolveFontName(CFontTable& fonts, int kind, std::u16string_view name,
                                                      std::int16_t& font, platform::TexFontBlock* record);
  // 1-4 for the style phrases after "不変,", 5 for a face the text library
  // built into the record, -1 otherwise.
  [[nodiscard]] static CharFontResult ParseFontStyleWords(std::u16string_view name, platform::TexFontBlock& record);
  // Whether the font's script bits let it serve the kind.
  [[nodiscard]] static bool FontSuitsKind(const platform::TexFontBlock& record, int kind);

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
