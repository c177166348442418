#pragma once
// The character style engine: writes character attribute values into the
// records of a range's pieces or of the unit at the caret, removes them,
// steps sizes and spacings, and has the changed lines laid out again. Made
// by its caller for one operation or kept by a style object.

#include <cstdint>
#include <string_view>
#include <vector>

#include "editor-control/editing/edit_text.h"
#include "editor-control/styles/char_change.h"

namespace mavo::platform {
struct TexFontBlock;
}  // namespace mavo::platform

namespace mavo::automation {
class MacroArgList;
class MacroValue;
}  // namespace mavo::automation

namespace mavo::ovmavo {

class CEditPublic;
class CFontTable;
class CRangeUnit;
class CTextPart;
struct CEditLocation;
struct CharAttr;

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

// Unit classes of ClassifyUnit.
enum UnitClass : std::uint32_t {
  kClassCharacter = 0x1,
  kClassSpecial = 0x2,
  kClassTwo = 0x4,
  kClassTab = 0x8,
  kClassStructureTag = 0x10,
  kClassElementHead = 0x20,
  kClassPartOpen = 0x40,
  kClassPartClose = 0x80,
  kClassThree = 0x100,
  kClassFive = 0x200,
  kClassFour = 0x400,
  kClassLineEnd = 0x800,
};

class CEditAttrText : public CEditText {
 public:
  explicit CEditAttrText(CEditPublic* engine) : CEditText(engine) {}

  // ---- Operation codes ----------------------------------------------------------
  static constexpr std::int32_t kCharSizePlus = 187;
  static constexpr std::int32_t kCharSizeMinus = 188;
  static constexpr std::int32_t kCharSpacePlus = 189;
  static constexpr std::int32_t kCharSpaceMinus = 190;
  // Whether a range operation number is one of this engine's: a set, a
  // cancel, an operation without an attribute, or a step.
  [[nodiscard]] static bool IsRangeCode(std::int32_t op);
  [[nodiscard]] static bool IsCaretCode(std::int32_t op);

  // ---- Range mode ---------------------------------------------------------------
  // value points at the width the code takes (CharSpacingValue, CharShiftValue,
  // CharFontSlotValue for those codes). 1 done, 0 when the range has no piece.
  [[nodiscard]] int SetRangeAttr(CRangeUnit& range, std::int32_t code, const void* value);
  [[nodiscard]] int CancelRangeAttr(CRangeUnit& range, std::int32_t code);
  // SetCharAttribute's 32 and CancelCharAttribute's 26 arguments.
  [[nodiscard]] int SetRangeAttrs(CRangeUnit& range, const automation::MacroArgList& args);
  [[nodiscard]] int CancelRangeAttrs(CRangeUnit& range, const automation::MacroArgList& args);
  // 187-190; 1 done, 0 when the range has no piece.
  [[nodiscard]] int StepRangeSizeOrSpacing(CRangeUnit& range, std::int32_t op);
  // Any range code: set, cancel, step, or a code without an attribute.
  [[nodiscard]] int RunRangeCode(CRangeUnit& range, std::int32_t op, const void* value);

  // ---- Caret mode (caret codes) ----------------------------------------------------
  // Only a field tag at the caret takes the change; the caret's line is laid
  // out again either way. 0 when the caret stands on no readable unit.
  [[nodiscard]] int SetCaretAttr(const CEditLocation& caret, std::int32_t code, const void* value);
  // Always 0, as the callers expect.
  [[nodiscard]] int CancelCaretAttr(const CEditLocation& caret, std::int32_t code);
  [[nodiscard]] int SetCaretAttrs(const CEditLocation& caret, const automation::MacroArgList& args);
  [[nodiscard]] int CancelCaretAttrs(const CEditLocation& caret, const automation::MacroArgList& args);

  // The 32 arguments over count units at position of the part (from the
  // line); 0 when a font change cannot get its text part.
  [[nodiscard]] int ApplyAttrsToSpan(const automation::MacroArgList& args, std::uint16_t part, std::int32_t line,
                                     std::int32_t position, std::int32_t count);

  // ---- Arguments --------------------------------------------------------------------
  // Both answer the relayout flag.
  [[nodiscard]] int ParseSetArguments(const automation::MacroArgList& args, CharChange& change);
  [[nodiscard]] int ParseCancelArguments(const automation::MacroArgList& args);
  [[nodiscard]] static bool IsArgumentGiven(const automation::MacroValue* value);
  // A relative character spacing in percent as 1024ths of the character size.
  [[nodiscard]] static std::int32_t RelativeSpacing(std::int32_t percent);
  // The class of the item at units[0] and the units it takes.
  [[nodiscard]] static std::uint32_t ClassifyUnit(const char16_t* units, std::size_t available, std::int32_t& length);
  const CharChangeFlags& Flags() const { return flags_; }
  void ClearChangeFlags() { flags_.reset(); }

  // ---- Record rules ---------------------------------------------------------------
  // Marks: 0 before the span's last character, 1 on it, 2 after it.
  // part: the text part for font changes (moved, never released); null without.
  void ApplyToSpan(const CharChange& change, CTextPart* part, std::int32_t first, std::int32_t count,
                   const char16_t* units);
  void ApplyToSpanInFieldMode(const CharChange& change, CTextPart* part, std::int32_t first, std::int32_t count,
                              const char16_t* units, std::int32_t field);
  void CancelOnSpan(CTextPart* part, std::int32_t first, std::int32_t count, const char16_t* units, bool fieldMode,
                    std::int32_t field);
  void ApplyToCharacter(const CharChange& change, CTextPart* part, char16_t unit, CharAttr& record, int mark);
  void ApplyAppearance(CharAttr& record, const CharChange& change, int mark) const;
  void ApplyBreakSwitches(CharAttr& record, const CharChange& change, int mark) const;
  void CancelOnCharacter(CTextPart* part, CharAttr& record);
  // The batch of records the span walks hold at most.
  static constexpr std::int32_t kBatch = 1024;

  // ---- Font arguments ---------------------------------------------------------------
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
  struct Piece;
  // The value of a single-attribute code into the change and its flag; false
  // for a code without an attribute.
  bool TakeValue(int attribute, const void* value, CharChange& change);
  void TakeCancel(int attribute);
  [[nodiscard]] int WalkRange(CRangeUnit& range, const CharChange& change, bool cancel, bool relayout);
  void RefreshRange(std::int32_t first, std::int32_t last, bool relayout);
  [[nodiscard]] int RunAtCaret(const CEditLocation& caret, const CharChange& change, bool cancel, bool relayout);
  // Field handling at the unit before a piece: answers the field tag's
  // position, or the position past an element of kind 65/66, or -1.
  [[nodiscard]] std::int32_t ApplyToFieldAtLocation(CEditLocation& at, const CharChange* change);
  [[nodiscard]] bool NeedsTextPart(bool cancel) const;
  [[nodiscard]] bool AnyFont() const;
  [[nodiscard]] bool AnySpacing() const { return flags_[kSetAbsSpace] || flags_[kSetRelSpace]; }
  [[nodiscard]] bool InFieldMode();
  [[nodiscard]] CFontTable* Fonts();
  // A text part at the paragraph of position of the current part; empty when none.
  [[nodiscard]] CTextPart* MakeTextPart(std::int32_t position, ModelObjectPtr& holder);
  void SelectParagraphAt(CTextPart& part, std::int32_t position);
  template <class Handle>
  void WalkBatches(std::int32_t first, std::int32_t count, const char16_t* units, Handle handle);
  void ApplyFont(const CharChange& change, CTextPart* part, char16_t unit, CharAttr& record);
  void ApplyNumbering(const CharChange& change, CTextPart* part, CharAttr* records, std::int32_t head);
  // records[0] the leader's head, records[e] the unit that closes it.
  void ApplyToLeader(const CharChange& change, CharAttr* records, std::int32_t e, int mark);
  [[nodiscard]] bool StepPiece(std::int32_t first, std::int32_t count, std::int32_t op);
  [[nodiscard]] bool ShouldCancelFieldRecord() const;
  void CancelFieldRecord(CharAttr& record) const;
  [[nodiscard]] std::int32_t CancelOnFieldAtLocation(CEditLocation& at);

  CharChangeFlags flags_;
};

}  // namespace mavo::ovmavo
