#pragma once
// The engine's typed-input edit text: typed characters, the control inputs
// (tab, return, page break), deleting, backspacing, line deletion and
// insertion, and restoring what was deleted. Each worker is one edit
// operation and one undo step; a refusal sets its code and changes nothing.

#include <array>
#include <cstdint>

#include "editor-control/editing/deleted_text_buffer.h"
#include "editor-control/editing/edit_text.h"
#include "editor-control/editing/macro_record_info.h"

namespace mavo::ovmavo {

// The edit modes in which typed text goes into the document.
[[nodiscard]] constexpr bool IsTextInputMode(std::int32_t mode) { return mode == 1 || mode == 9 || mode == 14; }

class CEditCaret;
class CRedrawPlan;
struct RedrawOptions;

class CTextInput : public CEditText {
 public:
  static constexpr std::int32_t kNoLowLine = 0x7FFFFFFF;
  static constexpr std::int32_t kNoHighLine = static_cast<std::int32_t>(0x80000000u);

  // Refusal codes of the input and delete workers.
  static constexpr std::int32_t kWrongFunctionMode = 101;
  static constexpr std::int32_t kProtected = 102;
  static constexpr std::int32_t kOutsideField = 103;
  static constexpr std::int32_t kFieldModeOutsideField = 104;
  static constexpr std::int32_t kButtonDown = 105;
  static constexpr std::int32_t kPageBreakInCorrection = 106;
  static constexpr std::int32_t kMarkInOverwrite = 107;
  static constexpr std::int32_t kBlockRange = 108;
  static constexpr std::int32_t kRightAfterField = 109;
  static constexpr std::int32_t kPageControlLine = 201;
  static constexpr std::int32_t kBlankCell = 202;
  static constexpr std::int32_t kFootnoteColumn = 203;
  static constexpr std::int32_t kNoTextPosition = 204;
  static constexpr std::int32_t kGoalOutsideMarks = 206;
  static constexpr std::int32_t kBreakMustStay = 205;
  static constexpr std::int32_t kFlaggedLine = 208;
  static constexpr std::int32_t kMarkedColumnEnd = 209;
  static constexpr std::int32_t kNoPageBreakHere = 210;
  static constexpr std::int32_t kUnitIndexBeyondStop = 211;
  static constexpr std::int32_t kUndeleteInOverwrite = 212;
  static constexpr std::int32_t kNoJoin = 213;
  static constexpr std::int32_t kNotDeletable = 214;
  static constexpr std::int32_t kControlInOverwrite = 215;
  static constexpr std::int32_t kPageBreakInRuledLine = 216;
  static constexpr std::int32_t kNoAreaAtCaret = 217;
  static constexpr std::int32_t kNotFieldInput = 218;
  static constexpr std::int32_t kNothingBefore = 219;
  static constexpr std::int32_t kFootnoteAreaLine = 220;
  static constexpr std::int32_t kNothingToDelete = 221;
  static constexpr std::int32_t kNoMemory = 301;
  static constexpr std::int32_t kNothingDeleted = 302;
  static constexpr std::int32_t kRangeNotCleared = 303;
  static constexpr std::int32_t kException = 304;

  // Control input types.
  static constexpr int kTab = 0;
  static constexpr int kReturn = 1;
  static constexpr int kPageBreakInput = 2;
  static constexpr int kColumnBreakInput = 3;
  static constexpr int kUnit4 = 4;
  static constexpr int kReturnSecond = 5;

  explicit CTextInput(CEditPublic* engine) : CEditText(engine) {}
  [[nodiscard]] std::int32_t ChangedLow() const { return changedLow_; }
  [[nodiscard]] std::int32_t ChangedHigh() const { return changedHigh_; }
  CDeletedTextBuffer& DeletedText() { return deleted_; }

  // The automation result of the error code: 0 for none, 500, 501, 502 or 0x010101F6.
  [[nodiscard]] static std::int32_t MapResultCode(std::int32_t error);
  [[nodiscard]] std::int32_t GetResultCode() const { return MapResultCode(GetError()); }

  // ---- Typed input ------------------------------------------------------------
  [[nodiscard]] int Input(CEditCaret& caret, const char16_t* units, std::int32_t count);
  // One unit with its own attribute record, typed as Input types.
  [[nodiscard]] int InsertSymbol(CEditCaret& caret, char16_t unit, const CharAttr& record);
  // descriptor (may be null) is rewritten when the input becomes a caret move.
  [[nodiscard]] int InsertControl(CEditCaret& caret, int type, CMacroRecordInfo* descriptor);
  [[nodiscard]] int InsertControlUnrecorded(CEditCaret& caret, int type);
  // Type 1 makes the break in the caret's column a line feed, type 2 the break before the caret's line a page break.
  [[nodiscard]] int SetLineEndBreak(CEditCaret& caret, int type, bool record);

  // ---- Deleting and restoring ---------------------------------------------------
  [[nodiscard]] int Delete(CEditCaret& caret, std::int32_t count);
  [[nodiscard]] int BackSpace(CEditCaret& caret, std::int32_t count);
  [[nodiscard]] int DeleteLeft(CEditCaret& caret);
  [[nodiscard]] int DeleteRight(CEditCaret& caret);
  [[nodiscard]] int DeleteLine(CEditCaret& caret);
  [[nodiscard]] int InsertLine(CEditCaret& caret, bool plain);
  [[nodiscard]] int Undelete(CEditCaret& caret, bool all);

  // ---- Insertion at a column of the current line ------------------------------------
  [[nodiscard]] std::int32_t InsertUnitsAt(std::int32_t column, std::int32_t count, const char16_t* units,
                                           const CharAttr* records, std::int32_t unitIndex, bool relayout,
                                           std::int32_t* outPosition);
  // at: the position to put the units at when it is known (text a full
  // cell keeps hidden has no column of its own); -1 reads it from the column.
  [[nodiscard]] std::int32_t InsertUnitsAtLine(std::int32_t column, std::int32_t line, const char16_t* units,
                                               const CharAttr* records, std::int32_t count, std::int32_t unitIndex,
                                               std::int32_t* outPosition, std::int32_t at = -1);
  [[nodiscard]] std::int32_t InsertBreaksAtColumn(std::int32_t column, int breakType, std::int32_t unitIndex,
                                                  std::int32_t count, bool relayout, std::uint32_t flags,
                                                  std::int32_t* outPosition);

  // ---- Checks --------------------------------------------------------------------
  [[nodiscard]] bool CheckInputMode();
  [[nodiscard]] bool CheckEditLine(std::int32_t column, std::int32_t line, std::int32_t unitIndex);
  [[nodiscard]] bool CheckInsertAt(std::int32_t column, std::int32_t line, std::int32_t unitIndex);
  [[nodiscard]] bool CheckControlInsert(std::int32_t column, std::int32_t line, std::int32_t unitIndex, int type);
  // Whether a unit fits a field of that type: numerals take digits and
  // signs, dates and times their separators, document information anything.
  [[nodiscard]] static bool IsFieldInputChar(std::uint16_t fieldType, char16_t unit, bool strict);
  // 1 deletable, 0 refused (code set), -1 refused silently.
  // at: the item's position when the caret keeps one (HiddenCaretPosition).
  [[nodiscard]] int CheckDeleteAt(std::int32_t column, std::int32_t line, std::int32_t unitIndex,
                                  std::int32_t at = -1);
  // CheckControlInsert at a place other than the caret: attached to the area of a page first (304 when that fails).
  [[nodiscard]] bool CheckControlAtArea(const AreaRef& area, std::int32_t page, std::int32_t column,
                                        std::int32_t line, std::int32_t unitIndex, int type);

 private:
  [[nodiscard]] bool SyncWithCaret(CEditCaret& caret);
  // given: the record every unit takes; null for the input style's.
  [[nodiscard]] int TypeUnits(CEditCaret& caret, const char16_t* units, std::int32_t count, const CharAttr* given);
  [[nodiscard]] int InsertTyped(CEditCaret& caret, const char16_t* units, std::int32_t count, bool undoStep,
                                const CharAttr* given);
  [[nodiscard]] int OverwriteTyped(CEditCaret& caret, const char16_t* units, std::int32_t count,
                                   const CharAttr* given);
  [[nodiscard]] int InsertAtColumn(CEditCaret& caret, std::int32_t column, std::int32_t line, const char16_t* units,
                                   const CharAttr* records, std::int32_t count, std::int32_t unitIndex,
                                   bool caretBefore);
  [[nodiscard]] int InsertControlAtColumn(CEditCaret& caret, int type, bool record, bool replaced);
  [[nodiscard]] int ReplaceSelection(CEditCaret& caret);
  // The type of the numeral, date or time field just before the caret in
  // its column; 0 when none stands there.
  [[nodiscard]] std::uint16_t ValueFieldBeforeCaret(CEditCaret& caret);
  // The control's field editing entered and the field before the caret
  // taken out for typing; false (text editing again) when it cannot be.
  [[nodiscard]] bool EnterFieldEdit(CEditCaret& caret);
  // Typed units into the field being edited, when it takes every one.
  [[nodiscard]] int TypeIntoField(CEditCaret& caret, const char16_t* units, std::int32_t count);
  // Every unit is one the field being edited takes.
  [[nodiscard]] bool AcceptsFieldInput(CEditCaret& caret, const char16_t* units, std::int32_t count);
  // A Return in a ruled cell goes to the cell's next line when it has one;
  // whether the caret moved.
  [[nodiscard]] bool MoveInRuledCell(CEditCaret& caret);
  // A page break at a ruled line's end: 216 when the column holds one.
  [[nodiscard]] bool IsRuledPageBreak(std::int32_t column, std::int32_t line, std::int32_t unitIndex);
  // A goal column a line move kept pending lies at or past the line's second indent mark.
  [[nodiscard]] bool GoalOutsideMarks(std::int32_t line);
  // A line of the footnote text that starts with a footnote's head: its
  // note's first line, which a whole-line edit would tear from its mark.
  [[nodiscard]] bool IsFootnoteAreaFirstLine(std::int32_t line);
  // 1 when the selection is to be replaced by the input or deletion.
  [[nodiscard]] int PrepareRangeForInput(CEditCaret& caret, bool forDelete);
  // The common start of Delete, BackSpace and Undelete: 1 go on, 0 refused, 2 done by clearing the selection.
  [[nodiscard]] int CommonStart(CEditCaret& caret, bool forDelete, std::int32_t& count);
  [[nodiscard]] std::int32_t DeleteUnitsForward(std::int32_t column, std::int32_t line, std::int32_t unitIndex,
                                  std::int32_t count, std::int32_t at = -1);
  // Deletes the item at a column (or at a known position), kept in the
  // buffer in a direction; the position, -1 when nothing was deleted.
  [[nodiscard]] std::int32_t DeleteItemAt(std::int32_t column, std::int32_t unitIndex, std::int32_t direction,
                                          std::int32_t at = -1);
  // The position the caret keeps in text its full ruled cell keeps hidden,
  // which has no column of its own; -1 when it stands at its column. The
  // caret's line is made current.
  [[nodiscard]] std::int32_t HiddenCaretPosition(const CEditCaret& caret);
  // endAt: where the span ends when the caret keeps a place its column does not show.
  [[nodiscard]] int DeleteColumnSpan(std::int32_t line, std::int32_t from, std::int32_t to, std::int32_t endAt = -1);
  [[nodiscard]] int DeleteWithinLine(CEditCaret& caret, bool toEnd);
  // The caret's new column, -1 when nothing was deleted.
  // kept: the caret's place in hidden cell text (HiddenCaretPosition), or -1.
  [[nodiscard]] std::int32_t DeleteToLineEnd(std::int32_t line, std::int32_t column, std::int32_t kept);
  // kept comes back as the caret's place when it stays in the hidden text, else -1.
  [[nodiscard]] std::int32_t DeleteToLineStart(std::int32_t line, std::int32_t column, std::int32_t& kept);
  [[nodiscard]] bool CheckDeleteRange(std::int32_t column, std::int32_t line, std::int32_t unitIndex);
  [[nodiscard]] bool FindUnitBefore(std::int32_t& column, std::int32_t& line);
  // A paragraph's indent marks (from its indent record) and its number of tab marks.
  struct ParagraphMarks {
    bool indent = false;
    std::int32_t first = 0;
    std::int32_t second = 0;
    std::int32_t tabs = 0;
  };
  [[nodiscard]] ParagraphMarks ReadParagraphMarks(std::int32_t line);
  // Whether BackSpace at the start of the line may join its paragraph to the one before:
  // the line's paragraph has no marks, or the same marks as the paragraph before.
  [[nodiscard]] bool CanJoinParagraphMarks(std::int32_t line);
  void EndUndoStep();
  void Refuse(std::int32_t code, bool beep);
  [[nodiscard]] int FunctionMode();
  [[nodiscard]] std::uint32_t DocumentFlags();
  [[nodiscard]] bool IsOverwrite();

  // While corrections are recorded (correction_input.cpp): typed text goes
  // into the corrector's insertion mark, deleted units into deletion marks.
  [[nodiscard]] int InsertCorrectedAtColumn(CEditCaret& caret, std::int32_t column, std::int32_t line,
                                            const char16_t* units, CharAttr* records, std::int32_t count);
  [[nodiscard]] int MarkDeletedRepeated(CEditCaret& caret, std::int32_t count, bool forward);

  CDeletedTextBuffer deleted_;
  std::array<std::uint8_t, 24> inputAttributes_{};
  std::int32_t changedLow_ = kNoLowLine;
  std::int32_t changedHigh_ = kNoHighLine;
};

}  // namespace mavo::ovmavo
