#pragma once
// The editing engine's access to one text part with one current line: which
// part, which line, the line's columns and the text changes made through it.
// Made on the stack by most editing code and embedded in the caret.

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "editor-control/editing/area_ref.h"
#include "editor-control/editing/edit_parts.h"
#include "editor-control/editing/line_table.h"
#include "editor-control/model/model_object.h"

namespace mavo::ovmavo {

class CDeletedTextBuffer;
class CEditPublic;
class CTextFlow;
class CTextStoreAccess;
class TextStoreOwner;
struct CharAttr;

class CEditText {
 public:
  // Error codes of the error word.
  static constexpr std::int32_t kChangeFailed = 1;
  static constexpr std::int32_t kNoSuchPart = 2;
  static constexpr std::int32_t kPositionNotFound = 4;
  static constexpr std::int32_t kNoUsableLine = 5;

  // Item codes of GetElementAt and GetTagAt besides the tag kinds.
  static constexpr int kPlainItem = -1;
  // Unit classes of a plain item.
  static constexpr int kCharacterUnit = 0;
  static constexpr int kControlUnit = 1;
  static constexpr int kTabUnit = 2;
  static constexpr int kBreakUnit = 3;
  static constexpr int kEndOfText = 4;

  // Relayout arguments of RelayoutLineSpan.
  static constexpr std::int32_t kToTextEnd = -1;
  static constexpr std::int32_t kUntilStable = -2;

  // Starts on the main text when the engine shows it.
  explicit CEditText(CEditPublic* engine);
  virtual ~CEditText();
  CEditText(const CEditText&) = delete;
  CEditText& operator=(const CEditText&) = delete;

  CEditPublic* GetEngine() const { return engine_; }
  CTextFlow* GetFlow() const { return flow_; }
  CTextStoreAccess* GetAccess() const { return accessView_; }
  CLineTable& Lines() { return lines_; }
  CEditParts& Parts() { return parts_; }
  // Store number of the current part; 0xFFFF when none.
  [[nodiscard]] std::uint16_t GetPartNumber() const;
  [[nodiscard]] std::int32_t GetCurrentLine() const { return line_; }

  // ---- Error word ---------------------------------------------------------
  [[nodiscard]] virtual std::int32_t GetError() const { return error_; }
  virtual void SetError(std::int32_t code) { error_ = code; }
  virtual void ClearError() { error_ = 0; }

  // ---- Part and line ------------------------------------------------------
  [[nodiscard]] int SelectPart(std::uint16_t part);
  // The layout dropped its flows: no lines until a part is selected again.
  void ForgetFlow();
  [[nodiscard]] int AttachToArea(const AreaRef& area, std::int32_t page);
  // Attached to the area with the line current: 1 when an element may go in
  // at the position of that line, 0 when the line or the unit there refuses it.
  [[nodiscard]] int CanInsertAt(const AreaRef& area, std::int32_t page, std::int32_t position, std::int32_t line);
  [[nodiscard]] virtual std::int32_t SetLine(std::int32_t line);
  [[nodiscard]] std::int32_t SetLineOfPosition(std::int32_t position);
  [[nodiscard]] std::int32_t GetLineStart();
  [[nodiscard]] std::int32_t GetLineLength();
  [[nodiscard]] int GetLineAreaCopy(AreaRef& out, std::int32_t line);
  [[nodiscard]] std::int32_t GetPageOfLine(std::int32_t line);
  [[nodiscard]] std::int32_t GetAreaFirstLine();
  [[nodiscard]] std::int32_t GetAreaLastLine();
  [[nodiscard]] int IsBeyondLastLine(int& isLast);
  [[nodiscard]] bool IsKeisenLine();
  [[nodiscard]] bool IsPageStyleBorderLine();
  [[nodiscard]] bool IsTextLine(std::int32_t line);

  // ---- Pages ---------------------------------------------------------------
  [[nodiscard]] std::int32_t GetPageFirstLine(std::int32_t page);
  [[nodiscard]] std::int32_t GetPageLastLine(std::int32_t page);
  [[nodiscard]] std::int32_t GetCurrentPageFirstLine();
  [[nodiscard]] std::int32_t GetCurrentPageLastLine();
  [[nodiscard]] std::int32_t ClampLineOnPage(std::int32_t relativeLine, std::int32_t page);

  // ---- Columns of the current line ----------------------------------------
  [[nodiscard]] std::int32_t GetLastColumn(bool countEnd);
  [[nodiscard]] std::int32_t GetLastCell();
  [[nodiscard]] std::int32_t GetColumnPosition(std::int32_t column, std::int32_t unitIndex, bool countEnd);
  [[nodiscard]] std::int32_t FindColumnOfPosition(std::int32_t position, bool nearest, bool caretColumnsOnly);
  [[nodiscard]] std::int32_t GetColumnUnitCount(std::int32_t column);
  [[nodiscard]] bool ColumnHasUnits(std::int32_t column) { return GetColumnUnitCount(column) > 0; }
  [[nodiscard]] std::int32_t GetCaretUnitIndex(std::int32_t column, int& atEnd);
  [[nodiscard]] bool IsColumnMarked(std::int32_t column);
  [[nodiscard]] bool IsBlankColumn(std::int32_t column);
  [[nodiscard]] bool IsBoundColumn(std::int32_t column);
  [[nodiscard]] std::int16_t GetColumnElementKind(std::int32_t column);
  [[nodiscard]] bool IsElementColumn(std::int32_t column);
  [[nodiscard]] bool IsUnitStop(std::int32_t column, std::int32_t unitIndex);
  // The column itself when the caret may stop there, else the next column where it may.
  [[nodiscard]] std::int32_t FindStopColumn(std::int32_t column, std::int32_t unitIndex);
  // The column before the next stop after column; at most the last cell.
  [[nodiscard]] std::int32_t FindColumnBeforeStop(std::int32_t column, std::int32_t unitIndex);
  // The nearest stop at or before column; -1 when none.
  [[nodiscard]] std::int32_t FindStopColumnBackward(std::int32_t column, std::int32_t unitIndex);
  [[nodiscard]] std::uint32_t GetElementFlagsAt(std::int32_t position);
  [[nodiscard]] std::uint32_t GetElementFlagsAtColumn(std::int32_t column, std::int32_t unitIndex);

  // ---- Reading the text ----------------------------------------------------
  [[nodiscard]] std::int32_t GetTextLength();
  [[nodiscard]] std::int32_t ReadUnits(std::int32_t position, std::int32_t count, char16_t* out);
  // Item code at a position; length and the unit class of a plain unit.
  [[nodiscard]] int GetElementAt(std::int32_t position, std::int32_t& length, int& unitClass);
  [[nodiscard]] int GetTagAt(std::int32_t position, std::int32_t& length);
  // The shown text from a position: hidden parts left out, control units
  // as spaces; at most capacity - 1 units.
  [[nodiscard]] int ReadShownText(std::int32_t position, std::int32_t capacity, std::u16string& out);
  [[nodiscard]] std::uint16_t GetElementTypeAt(std::int32_t position);

  // ---- Changing the text ---------------------------------------------------
  // Each answers the change in units (removed units for deletions); 0 with
  // the error word set when nothing changed.
  [[nodiscard]] std::int32_t InsertPlainUnits(std::int32_t position, std::int32_t count, const char16_t* units, bool relayout);
  [[nodiscard]] std::int32_t InsertUnitsWithAttr(std::int32_t position, std::int32_t count, const char16_t* units,
                                   const CharAttr& record, bool relayout);
  [[nodiscard]] std::int32_t InsertStoreUnits(std::int32_t position, std::int32_t count, const char16_t* units, bool relayout);
  [[nodiscard]] std::int32_t InsertUnits(std::int32_t position, std::int32_t count, const char16_t* units,
                           const CharAttr* records, bool relayout);
  [[nodiscard]] std::int32_t OverwriteUnits(std::int32_t position, std::int32_t count, const char16_t* units, bool relayout);
  [[nodiscard]] std::int32_t SetSpanAttributes(std::int32_t position, std::int32_t count, const CharAttr* records,
                                 bool relayout);
  [[nodiscard]] std::int32_t DeletePlainUnits(std::int32_t position, std::int32_t count, bool relayout);
  // Items go whole: the total may pass count.
  [[nodiscard]] std::int32_t DeleteSpan(std::int32_t position, std::int32_t count, bool relayout);
  [[nodiscard]] std::int32_t DeleteElement(std::int32_t position, bool relayout);
  // Makes the current line start a new paragraph; 1 when it does (or already did).
  static constexpr int kKeepParagraphBlock = 2;
  [[nodiscard]] int BreakParagraphAtLine(bool relayout, int flags);
  // Ends the paragraph before a line (BreakParagraphAtLine's flags), without
  // laying it out again; 1 when the line starts a paragraph afterwards.
  [[nodiscard]] int SplitParagraphBefore(std::int32_t line, int flags);
  // The first line of the paragraph that holds a line; -1 when none.
  [[nodiscard]] std::int32_t GetParagraphFirstLine(std::int32_t line);
  [[nodiscard]] std::int32_t InsertFrameAnchor(std::int32_t position, std::int32_t frameId, bool flag, bool relayout);
  [[nodiscard]] std::int32_t DeleteFrameAnchor(std::int32_t position, bool relayout);

  // ---- Elements (edit_text_elements.cpp) ------------------------------------
  // Each goes through the store's element editor and tells the line table.
  // GetElementAt at a column's position; -1 past the line's last column or
  // for a column without text.
  [[nodiscard]] int GetElementAtColumn(std::int32_t column, std::int32_t unitIndex, std::int32_t& length,
                                       int& unitClass);
  // Plain units of a buffer outside hidden parts.
  [[nodiscard]] static std::int32_t CountShownUnits(const char16_t* units, std::int32_t count);
  [[nodiscard]] std::int32_t DeleteElementAtColumn(std::int32_t column, std::int32_t unitIndex, bool relayout);
  // The element's markup goes, its shown content stays; the units removed.
  [[nodiscard]] std::int32_t UnwrapElement(std::int32_t position, bool relayout);
  [[nodiscard]] std::int32_t UnwrapElementAtColumn(std::int32_t column, std::int32_t unitIndex, bool relayout);
  // The span becomes the first part of a new element; the units inserted.
  [[nodiscard]] std::int32_t WrapSpan(std::int32_t position, std::int32_t count, std::uint16_t type,
                                      std::uint32_t flags, std::uint16_t subtype, const char16_t* payload,
                                      std::int32_t payloadLength, std::uint16_t partId, std::uint16_t partSubtype,
                                      bool relayout);
  [[nodiscard]] std::int32_t WrapSpanWithSecondPart(std::int32_t position, std::int32_t count, std::uint16_t type,
                                                    std::uint32_t flags, std::uint16_t subtype,
                                                    const char16_t* payload, std::int32_t payloadLength,
                                                    std::uint16_t partId, std::uint16_t partSubtype,
                                                    std::uint16_t secondId, std::uint16_t secondSubtype,
                                                    std::u16string_view text, bool relayout);
  // The text of part partId becomes text, each unit with record (the
  // default when none); the change of length, 0 when the store refused.
  struct PartTextChange {
    int replaced = 0;
    std::int32_t change = 0;
  };
  [[nodiscard]] std::int32_t ReplacePartText(std::int32_t position, std::u16string_view text, PartTextChange& out,
                                             std::uint16_t partId, const CharAttr* record, bool relayout);
  // The element's payload becomes count units; the change of length.
  [[nodiscard]] std::int32_t SetElementPayload(std::int32_t position, std::int32_t count, const char16_t* units,
                                               bool relayout);
  // An element to insert: header, payload and first part.
  struct NewElement {
    std::uint16_t type = 0;
    std::uint32_t flags = 0;
    std::uint16_t subtype = 0;
    const char16_t* payload = nullptr;
    std::int32_t payloadLength = 0;
    std::uint16_t partId = 0;
    std::uint16_t partSubtype = 1;
    std::u16string_view text;
    const CharAttr* record = nullptr;  // null: the default record
  };
  // The element with its first part, its computed result made at once (but
  // for a page number's); the units inserted, or the store's negative answer
  // with nothing reported.
  [[nodiscard]] std::int32_t InsertElement(std::int32_t position, const NewElement& element, bool relayout);
  // The same at a column's input position (made to exist, given in
  // outPosition when asked); 0 when the column gives none.
  [[nodiscard]] std::int32_t InsertElementAtColumn(std::int32_t column, std::int32_t unitIndex,
                                                   const NewElement& element, bool relayout,
                                                   std::int32_t* outPosition = nullptr);
  // A part after the element's last part with a lower id; the units inserted.
  [[nodiscard]] std::int32_t InsertPart(std::int32_t position, std::uint16_t partId, std::uint16_t partSubtype,
                                        std::u16string_view text, bool relayout);
  // A 7-unit part open tag whose units take record (the default when none),
  // values (when given) stored one each in the records of its first four
  // units; 7, 0 on failure.
  [[nodiscard]] std::int32_t InsertPartOpenTag(std::int32_t position, std::uint16_t partId,
                                               std::uint16_t partSubtype, const CharAttr* record,
                                               const std::uint16_t* values, bool relayout);
  // A 5-unit part close tag; 5, 0 on failure.
  [[nodiscard]] std::int32_t InsertPartCloseTag(std::int32_t position, bool relayout);
  // The span's plain units and whole elements go and a new element takes
  // their place with the record of the span's first character; the change.
  [[nodiscard]] std::int32_t ReplaceSpanByElement(std::int32_t position, std::int32_t count,
                                                  const NewElement& element, bool relayout);
  // count units (at most 256) from the start (direction 0) or end (1) of
  // the first part to before or after the element; an emptied element goes
  // where its kind allows. 1, 0 when nothing moved.
  [[nodiscard]] int PushUnitsOutOfElement(std::int32_t position, std::int32_t count, int direction, bool relayout);
  // count units from before (0) or after (1) the element into its first part; 1 or 0.
  [[nodiscard]] int PullUnitsIntoElement(std::int32_t position, std::int32_t count, int direction, bool relayout);

  // ---- After a change ------------------------------------------------------
  // The lines after the line move by change; true when ruled-line pieces moved.
  [[nodiscard]] bool OnTextInserted(std::int32_t position, std::int32_t line, std::int32_t change);
  void NotifyChangeInPlace(std::int32_t position, std::int32_t line, std::int32_t count);
  [[nodiscard]] std::int32_t GetHighestChangedLine() const { return highestChanged_; }
  // Lays out first .. last again (or to the end, or until stable); 1.
  [[nodiscard]] int RelayoutLineSpan(std::int32_t first, std::int32_t last);
  // The same, carrying the marked position through the text the layout of
  // a ruled-line line moves between the pieces of a cell; 1.
  [[nodiscard]] int RelayoutLineSpanMarked(std::int32_t first, std::int32_t last);
  // One position kept while lines are laid out again: set, then read back
  // (which takes the mark away); 1 when set or read.
  [[nodiscard]] int MarkPosition(std::int32_t position);
  [[nodiscard]] int ReadMarkedPosition(std::int32_t& position);
  // On the current ruled-line line, for a position in the text a full cell
  // piece keeps past what it shows: the column where the piece's shown text
  // ends, which stands for the position; -1 for any other position.
  [[nodiscard]] std::int32_t FindColumnOfHiddenCellText(std::int32_t position);
  // The items of that hidden text next to such a position: where the one
  // before it starts, how long the one at it is and where the last one
  // after it ends (length 0 and the position itself when the cell's text
  // ends there); false for any other position.
  [[nodiscard]] bool FindHiddenCellItems(std::int32_t position, std::int32_t& before, std::int32_t& atLength,
                                         std::int32_t& end);
  [[nodiscard]] int RelayoutFromLine(std::int32_t last) { return RelayoutLineSpan(line_, last); }
  [[nodiscard]] int RelayoutCurrentLine() { return RelayoutFromLine(line_); }
  // The line where composing a change at line must start.
  [[nodiscard]] static std::int32_t FormattingUnitStart(const CTextFlow& flow, std::int32_t line);

  // ---- Input at a column ---------------------------------------------------
  // Places beyond the text hold no text until something is input there: the
  // text is extended with line feeds down to the line and the line filled
  // with spaces out to the column.
  static constexpr std::uint32_t kExtendBlockSecondForm = 0x1;
  static constexpr std::uint32_t kExtendNoBlockCopy = 0x2;
  static constexpr std::uint32_t kExtendLinkedIndent = 0x4;
  static constexpr std::uint32_t kExtendRankOne = 0x1000;
  static constexpr std::uint32_t kExtendContents = 0x2000;
  // Break types of InsertBreaks.
  static constexpr int kLineFeedBreak = 1;
  static constexpr int kPageBreak = 2;
  static constexpr int kColumnBreak = 3;
  // Where input at a column of the current line goes, after making it exist; -1 when impossible.
  [[nodiscard]] std::int32_t GetInputPosition(std::int32_t column, std::int32_t unitIndex);
  [[nodiscard]] int ExtendTextToLine() { return ExtendText(line_, true); }
  // 1 when the line exists afterwards; a failed extension leaves the text as it was.
  [[nodiscard]] int ExtendText(std::int32_t target, bool relayout);
  [[nodiscard]] std::uint32_t GetExtensionFlags();
  // The input position at the column after filling it with spaces; -1 when it cannot be made.
  [[nodiscard]] std::int32_t FillToColumn(std::int32_t column, std::int32_t unitIndex, int* joined);
  // True when the current line lies beyond the lines that show the text.
  [[nodiscard]] bool IsOutOfText(int* isLast);
  // count breaks at position n; a is the start of the paragraph whose block they copy. Units inserted.
  [[nodiscard]] std::int32_t InsertBreaks(std::int32_t n, std::int32_t a, int breakType, std::int32_t count,
                                          std::uint32_t flags);
  // count spaces with the default record; units inserted.
  [[nodiscard]] std::int32_t InsertSpaces(std::int32_t position, std::int32_t count);
  // Stores a paragraph record in the paragraph at a position; units added.
  [[nodiscard]] std::int32_t SetParagraphRecordAt(std::int32_t position, std::uint16_t code, std::int32_t count,
                                                  const char16_t* data, std::int32_t line);
  // Stores a record in the paragraph at the current line's start (making its
  // block), laid out again from the line; units added (error 4 without a line start).
  [[nodiscard]] std::int32_t SetParagraphRecord(std::uint16_t code, std::int32_t count, const char16_t* data);
  // The property block of the paragraph that holds line, copied to the
  // current line's start when that start lies after the paragraph's; units added.
  [[nodiscard]] std::int32_t CopyParagraphBlock(std::int32_t line);
  // Removes a record from the paragraph at a position, for the given line,
  // without relayout; units removed, 0 with error 1 when there was none.
  [[nodiscard]] std::int32_t DeleteParagraphRecordAt(std::int32_t position, std::uint16_t code, std::int32_t line);
  // The same at the current line's start (error 4 without one), laid out again from it.
  [[nodiscard]] std::int32_t DeleteParagraphRecord(std::uint16_t code);

  // ---- Edits at a column of the current line (edit_text_columns.cpp) ---------------
  // Width classes of what stands at a position, or of a new unit.
  static constexpr int kOverwriteFull = 0;
  static constexpr int kOverwriteHalf = 1;
  static constexpr int kOverwriteTab = 2;
  static constexpr int kOverwriteElement = 3;
  static constexpr int kOverwriteEnd = 16;
  static constexpr int kOverwriteMarked = 17;
  static constexpr int kOverwriteBound = 18;
  static constexpr int kOverwriteOther = 4096;
  // Kinds of InsertSpecialUnits: a tab, unit 4, unit 16.
  static constexpr int kSpecialTab = 0;
  static constexpr int kSpecialUnit4 = 4;
  static constexpr int kSpecialUnit16 = 5;
  // A mark tag taken out of a span that is replaced, put back afterwards.
  struct MarkAnchor {
    std::uint16_t key = 0;
    std::int16_t store = -1;
    std::int32_t position = -1;
    std::u16string name;
  };
  static constexpr std::size_t kMaxMarkAnchors = 101;
  static constexpr std::size_t kCrowdedMarkTable = 100;
  [[nodiscard]] static int ClassifyUnit(char16_t unit);
  [[nodiscard]] int ClassifyOverwriteTarget(std::int32_t position, std::int32_t& length);
  // 0 may not be deleted, 1 deletable with the text after it laid out again, 2 deletable.
  [[nodiscard]] int GetDeletability(std::int32_t position);
  [[nodiscard]] std::int32_t GetItemWidthInHalfCells(std::int32_t position);
  // Deletes the item and fills its width less reduce half cells with spaces; 1 when both worked.
  [[nodiscard]] std::int32_t ReplaceBySpaces(std::int32_t position, std::int32_t length, std::int32_t reduce,
                                             const CharAttr& record);
  [[nodiscard]] std::int32_t ReplaceUnit(std::int32_t position, char16_t unit, const CharAttr& record);
  [[nodiscard]] std::int32_t SaveMarkAnchors(std::int32_t position, std::int32_t length,
                                             std::vector<MarkAnchor>& out);
  void RestoreMarkAnchors(const std::vector<MarkAnchor>& anchors);
  // The character at a column becomes unit, the line keeping its width: a
  // full-width character takes two half cells, a half-width one one. 1 or 0
  // (error 4 past the line or over what cannot be typed over, 5 for a tab).
  [[nodiscard]] int OverwriteAtColumn(std::int32_t column, char16_t unit, const CharAttr& record,
                                      std::int32_t unitIndex, std::int32_t* outPosition, bool relayout);
  [[nodiscard]] int OverwriteFullWidth(std::int32_t column, std::int32_t target, int oldClass,
                                       std::int32_t oldLength, char16_t unit, const CharAttr& record);
  [[nodiscard]] int OverwriteHalfWidth(std::int32_t target, int oldClass, std::int32_t oldLength, char16_t unit,
                                       const CharAttr& record);
  // count units of a kind at the input position of a column; the units inserted (error 2 for another kind).
  [[nodiscard]] std::int32_t InsertSpecialUnits(std::int32_t column, int kind, const CharAttr& record,
                                                std::int32_t unitIndex, std::int32_t count, bool relayout);
  // One step of the cleanup after a deletion; 1 when the item at the position went.
  [[nodiscard]] int DeleteItemIfSilent(std::int32_t position, int& itemCode, std::int32_t& length, bool& refused,
                                       bool paragraphBlocks);
  // The item at a column goes with what only belongs to it (a joined
  // paragraph's block, an element left empty), kept in the buffer when one is
  // given; 1 or 0 (errors 2, 4, 5). at: the item's position when it is
  // known (text a full cell keeps hidden has no column of its own).
  [[nodiscard]] int DeleteAtColumn(std::int32_t column, std::int32_t unitIndex, CDeletedTextBuffer* buffer,
                                   bool continueBuffer, std::int32_t direction, std::int32_t* outPosition,
                                   bool relayout, std::int32_t at = -1);
  // Line feeds at the current line's start; the units inserted (error 4 without a line start, 1 for none).
  [[nodiscard]] int InsertBreaksAtLineStart(std::int32_t count, bool noCopy, bool relayout);
  // An empty line before the current one; true when units went in.
  [[nodiscard]] int InsertEmptyLines(bool noCopy, bool relayout);
  // A page break at the current line's start; the units inserted, 0 when a ruled line took it as its end unit.
  [[nodiscard]] std::int32_t InsertPageBreakAtLine(std::int32_t* outPosition);

  // ---- Page-control lines and whole lines ------------------------------------
  // A page control tag and one line feed at the current line's start; 1 with
  // the units inserted in count, 0 with nothing left inserted.
  [[nodiscard]] int InsertPageControl(std::uint16_t subtype, std::uint32_t value32, std::uint16_t value16,
                                      const char16_t* payload, std::int32_t payloadLength, std::int32_t& count);
  // The page control at the current line's start (behind a paragraph block
  // there) and the line feed after it go; 1 when the line feed went too, 0
  // with the error word set when no tag could be removed.
  [[nodiscard]] int RemovePageControl();
  // The page-control subtype that starts a line; -1 when the line is no page-control line.
  [[nodiscard]] std::int32_t GetPageControlKind(std::int32_t line);
  // Removes the current line's units; 1 when all went or the line lies beyond the text.
  [[nodiscard]] int ClearCurrentLine(bool relayout);
  // The unit that ends the current line becomes 14, 12 or 11 (kinds 1-3) or the kind itself.
  [[nodiscard]] int SetLineEndUnit(int kind);

  // ---- Small services --------------------------------------------------------
  // Whether the current line is the first line of its paragraph.
  [[nodiscard]] bool IsParagraphStart();
  // The hyperlink element nearest the start of a column of the current line:
  // its position, address and sub-address. False when none is there, or with
  // both strings cleared when they could not be made.
  struct HyperlinkAtColumn {
    std::int32_t position = -1;
    std::u16string address;
    std::u16string subAddress;
  };
  [[nodiscard]] bool GetHyperlinkAtColumn(std::int32_t column, HyperlinkAtColumn& out);
  // The caret of the engine takes its place anew after attributes of this part changed.
  void FlagCaretAfterAttributeChange();

 protected:
  [[nodiscard]] bool SetCurrent(CTextFlow* flow, ModelObjectPtr access);
  [[nodiscard]] std::int32_t LineOf(std::int32_t position);
  // Steps 3-5 of every change: report, relayout, answer.
  [[nodiscard]] std::int32_t Finish(std::int32_t position, std::int32_t line, std::int32_t change, bool relayout);
  // Walks back from the column before column over the cells without text:
  // 1 with the column whose text end takes the spaces and their count; 0 when
  // no such column stands before it (on a ruled row: in its cell); -1 with
  // error 5 at an element.
  [[nodiscard]] int FindFillBase(std::int32_t column, std::int32_t& base, std::int32_t& count);
  // The default record, marked as input while the summarizer marks it.
  [[nodiscard]] CharAttr InputDefaultRecord() const;
  // The one store of a paragraph record behind both record setters: false
  // with error 1 when the store refused; the change goes to the line table.
  [[nodiscard]] bool StoreParagraphRecord(std::int32_t position, std::uint16_t code, std::int32_t count,
                                          const char16_t* data, std::int32_t line, std::int32_t& delta);
  [[nodiscard]] std::int32_t Refuse(std::int32_t code) {
    SetError(code);
    return 0;
  }

 private:
  CEditParts parts_;
  CLineTable lines_;
  CEditPublic* engine_;
  CTextFlow* flow_ = nullptr;
  ModelObjectPtr access_;
  CTextStoreAccess* accessView_ = nullptr;
  std::int32_t line_ = -1;
  std::int32_t highestChanged_ = -1;
  // The marked position (-1 none); on a ruled-line line the composer keeps
  // it with the cell text it moves.
  std::int32_t marked_ = -1;
  bool markInCell_ = false;
  std::int32_t error_ = 0;
};

}  // namespace mavo::ovmavo
