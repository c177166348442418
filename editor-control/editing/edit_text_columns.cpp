// Edits of the edit text at a column of the current line: overwriting a
// character so that the line keeps its width, deleting an item with what only
// belongs to it, special units, empty lines, and the mark anchors a
// replacement keeps.

#include <algorithm>
#include <vector>

#include "editor-control/editing/deleted_text_buffer.h"
#include "editor-control/editing/edit_engine_host.h"
#include "editor-control/editing/edit_public.h"
#include "editor-control/editing/edit_text.h"
#include "editor-control/layout/layout_line.h"
#include "editor-control/layout/line_box.h"
#include "editor-control/model/document_model.h"
#include "editor-control/model/element_editor.h"
#include "editor-control/model/text_part_rules.h"
#include "editor-control/model/text_store_access.h"
#include "editor-control/textstore/tables/mark_tag_table.h"
#include "editor-control/textstore/text_elements.h"
#include "editor-control/textstore/text_store.h"
#include "platform/text/char_width.h"

namespace mavo::ovmavo {
namespace {

// Bits of LayoutCell::flags that OverwriteAtColumn tests before it looks at the text. A cell with
// either one gets the new unit inserted in front of it and loses nothing itself.
constexpr std::uint32_t kCellMarked = 0x80000000u;
constexpr std::uint32_t kCellBound = 0x40000000u;
// GetDeletability turns this bit into 0: DeleteAtColumn then refuses, overwriting leaves the
// element alone, and the silent cleanup stops in front of it.
constexpr std::uint32_t kElementKept = 0x400;
// An element with this bit can be deleted, but DeleteAtColumn then lays out everything to the end
// of the text and puts nothing into the deleted text buffer.
constexpr std::uint32_t kElementWholeRelayout = 0x100;
// Holds an element back from DeleteItemIfSilent only; a direct delete or an overwrite does not
// look at it.
constexpr std::uint32_t kElementSilentKept = 0x1;
constexpr std::uint16_t kFrameAnchor = 48;
constexpr char16_t kTab = 9;
constexpr char16_t kSpace = 32;
constexpr char16_t kLineFeedUnit = 10;
constexpr int kMaxSilentItems = 64;  // a bound on the cleanup, far above what one item carries
constexpr char16_t kPageBreakUnit = 12;

}  // namespace

// The tab has to be tested first: as 9 it lies below kSpace and would otherwise fall under
// kOverwriteOther. So 9 gives the tab class, 10 gives other, and 32 is the first unit whose width
// class is asked for.
int CEditText::ClassifyUnit(char16_t unit) {
  if (unit == kTab) return kOverwriteTab;
  if (unit < kSpace || unit == 0xFFFF) return kOverwriteOther;
  return platform::TestCharClass(unit, platform::char_class::kHalfWidth) ? kOverwriteHalf : kOverwriteFull;
}

// Decides how the overwrite methods treat what stands at position, and hands back the item's
// length so that they can delete it whole. A position outside the text gives kOverwriteEnd with
// length 0, which leads to a plain insertion.
int CEditText::ClassifyOverwriteTarget(std::int32_t position, std::int32_t& length) {
  length = 0;
  if (position < 0 || position >= GetTextLength()) return kOverwriteEnd;
  int unitClass = kCharacterUnit;
  const int item = GetElementAt(position, length, unitClass);
  if (item == tag::kElementKind) {
    // Replacing is deleting: an element that may not go stays.
    return GetDeletability(position) == 0 ? kOverwriteOther : kOverwriteElement;
  }
  if (item != kPlainItem) return kOverwriteOther;
  // The line's end (its break) takes the new unit before it: overwriting never joins lines.
  if (unitClass == kEndOfText || unitClass == kBreakUnit) return kOverwriteEnd;
  // Tabs pass this test on purpose, since ClassifyUnit below gives them their own class. The
  // remaining unit classes become kOverwriteOther, for which both width methods change nothing and
  // answer 0.
  if (unitClass != kCharacterUnit && unitClass != kTabUnit) return kOverwriteOther;
  char16_t unit = 0;
  if (ReadUnits(position, 1, &unit) != 1) return kOverwriteEnd;
  return ClassifyUnit(unit);
}

// Answers 0 for an element that must stay, 1 for one whose deletion needs a layout to the end of
// the text, and 2 for one that can go with a smaller layout. A frame anchor never gives 1, because
// kElementWholeRelayout is not looked at for it.
int CEditText::GetDeletability(std::int32_t position) {
  const std::uint32_t flags = GetElementFlagsAt(position);
  if (GetElementTypeAt(position) == kFrameAnchor) {
    std::int32_t length = 0;
    int unitClass = kCharacterUnit;
    static_cast<void>(GetElementAt(position, length, unitClass));  // the length is all that is wanted
    // The frame layer is asked when the anchor goes (DeleteSpan): here only its shape counts.
    return (flags & kElementKept) ? 0 : 2;
  }
  if (flags & kElementKept) return 0;
  return (flags & kElementWholeRelayout) ? 1 : 2;
}

// Measures an item as it is laid out now, in units of half a character pitch, rounded up. It reads
// the line's cells, so it has to run before the item is deleted. Only cells of the line that holds
// position count; an item that runs on into the next line is measured up to the line's end.
std::int32_t CEditText::GetItemWidthInHalfCells(std::int32_t position) {
  const std::int32_t line = LineOf(position);
  const CLayoutLine* record = line >= 0 ? Lines().GetLineRecord(line) : nullptr;
  const std::int32_t halfPitch = record ? record->charSize / 2 : 0;
  // Covers a missing line record as well as a charSize below 2, and keeps the division at the end
  // from dividing by zero. Callers see a width of 0.
  if (halfPitch < 1) return 0;
  // The cells whose text starts inside the item add up to its width.
  std::int32_t width = 0;
  std::int32_t length = 0;
  int unitClass = kCharacterUnit;
  static_cast<void>(GetElementAt(position, length, unitClass));  // a plain item has length 1
  length = std::max(length, 1);
  const std::int32_t last = Lines().LastCellIndex(line);
  for (std::int32_t column = 0; column <= last; ++column) {
    const std::int32_t at = Lines().ColumnToPosition(column, -1, line, false);
    if (at < position || at >= position + length) continue;
    if (const LayoutCell* cell = Lines().GetCell(column, line)) width += cell->width;
  }
  // Rounds up, so that a partly used half cell still counts. With charSize 20 the half pitch is
  // 10, and cells adding up to 25 give (25 + 9) / 10 = 3.
  return (width + halfPitch - 1) / halfPitch;
}

// Swaps an item for the spaces that fill its old width, less the half cells in reduce, which the
// caller fills with the new character. A tab 4 half cells wide with reduce 2 leaves 2 spaces. The
// answer is 1 or 0, not a count of units.
std::int32_t CEditText::ReplaceBySpaces(std::int32_t position, std::int32_t length, std::int32_t reduce,
                                        const CharAttr& record) {
  // Measured ahead of DeleteSpan, while the cells still describe the item.
  const std::int32_t halves = GetItemWidthInHalfCells(position);
  if (DeleteSpan(position, length, false) != length) return 0;
  const std::int32_t spaces = halves - reduce;
  // An item no wider than reduce leaves no room over, which still counts as success. If it was
  // narrower, the line grows: width 1 with reduce 2 makes it one half cell longer.
  if (spaces <= 0) return 1;
  const std::vector<char16_t> units(static_cast<std::size_t>(spaces), kSpace);
  return InsertUnitsWithAttr(position, spaces, units.data(), record, false) == spaces ? 1 : 0;
}

// Swaps exactly one unit, so position must hold a plain unit of length 1. The new unit ends up at
// the same position, which lets callers prepare the neighbour first and still use their old
// target.
std::int32_t CEditText::ReplaceUnit(std::int32_t position, char16_t unit, const CharAttr& record) {
  if (DeleteSpan(position, 1, false) != 1) return 0;
  return InsertUnitsWithAttr(position, 1, &unit, record, false) == 1 ? 1 : 0;
}

// Takes the marks that point into the span out of the mark table and keeps them in out, so that
// RestoreMarkAnchors can set them again once the text is replaced. Only entries of this text's
// store count. At most kMaxMarkAnchors are taken; marks beyond that stay in the table untouched.
std::int32_t CEditText::SaveMarkAnchors(std::int32_t position, std::int32_t length, std::vector<MarkAnchor>& out) {
  out.clear();
  CDocumentModel* model = engine_ ? engine_->Host().GetDocumentModel() : nullptr;
  CMarkTagTable* marks = model ? model->GetMarkTags(0) : nullptr;
  CTextStoreAccess* access = GetAccess();
  if (!marks || !access || !access->GetStore()) return 0;
  const auto store = static_cast<std::int16_t>(access->GetStore()->Number());
  const bool crowded = marks->GetCount() >= kCrowdedMarkTable;
  for (std::int32_t i = 0; i < static_cast<std::int32_t>(marks->GetCount()) && out.size() < kMaxMarkAnchors; ++i) {
    std::uint16_t key = 0;
    MarkTagEntry entry;
    if (!marks->GetEntryAt(i, key, entry) || entry.store != store) continue;
    if (entry.position < position || entry.position >= position + length) continue;
    // Stores the start of the span, not the mark's own place, because the units inside are about
    // to go. For a span of 3 units at 10, marks at 11 and 12 both come back at 10.
    out.push_back({key, store, position, entry.name});
    // In a table with kCrowdedMarkTable entries or more, the first match is enough and the scan
    // ends there.
    if (crowded) break;
  }
  // Deleting waits until the scan is over, so that the index and GetCount() are not disturbed
  // while entries are still being read.
  for (const MarkAnchor& anchor : out) static_cast<void>(marks->DeleteByKey(anchor.key));  // read just above
  return static_cast<std::int32_t>(out.size());
}

// Second half of SaveMarkAnchors, to be called after the replacement. OverwriteAtColumn puts the
// new unit at the start of the old span, so the marks land on that unit.
void CEditText::RestoreMarkAnchors(const std::vector<MarkAnchor>& anchors) {
  CDocumentModel* model = engine_ ? engine_->Host().GetDocumentModel() : nullptr;
  CMarkTagTable* marks = model ? model->GetMarkTags(0) : nullptr;
  if (!marks) return;
  for (const MarkAnchor& anchor : anchors) {
    // A key taken in between keeps its new owner; the mark then stays lost as the table's own refusal says.
    static_cast<void>(marks->SetEntry(anchor.key, anchor.store, anchor.position, &anchor.name));
  }
}

// Overwrites the item at a column of the current line. The order is fixed: find the target,
// classify the old item, save its marks, change the text, lay out, set the marks again. Tabs and
// control units are refused as new units. Once the text change has been tried, outPosition gets
// the target even if the answer is 0; an earlier refusal leaves it untouched.
int CEditText::OverwriteAtColumn(std::int32_t column, char16_t unit, const CharAttr& record, std::int32_t unitIndex,
                                 std::int32_t* outPosition, bool relayout) {
  if (column > GetLastColumn(true)) return Refuse(kPositionNotFound);
  const int newClass = ClassifyUnit(unit);
  if (newClass == kOverwriteTab) return Refuse(kNoUsableLine);
  if (newClass != kOverwriteFull && newClass != kOverwriteHalf) return Refuse(kPositionNotFound);
  std::int32_t target = GetColumnPosition(column, unitIndex, true);
  if (target < 0) target = GetInputPosition(column, unitIndex);
  if (target < 0) return Refuse(kPositionNotFound);
  // The old item: a marked or bound column is written before, whatever it holds.
  int oldClass = kOverwriteEnd;
  std::int32_t oldLength = 0;
  const LayoutCell* cell = Lines().GetCell(column, line_);
  // Marked wins when both bits are set. In either case oldLength stays 0, so no marks are
  // collected, as nothing is going to be deleted.
  if (cell && (cell->flags & kCellMarked)) {
    oldClass = kOverwriteMarked;
  } else if (cell && (cell->flags & kCellBound)) {
    oldClass = kOverwriteBound;
  } else {
    oldClass = ClassifyOverwriteTarget(target, oldLength);
  }
  std::vector<MarkAnchor> anchors;
  if (oldLength > 0) static_cast<void>(SaveMarkAnchors(target, oldLength, anchors));  // none kept is fine
  const int done = newClass == kOverwriteFull ? OverwriteFullWidth(column, target, oldClass, oldLength, unit, record)
                                              : OverwriteHalfWidth(target, oldClass, oldLength, unit, record);
  // Runs whatever done says, since a step before the one that failed may already have changed the
  // text.
  if (relayout) static_cast<void>(RelayoutCurrentLine());  // always 1
  RestoreMarkAnchors(anchors);
  if (outPosition) *outPosition = target;
  return done;
}

// Puts a character two half cells wide at target. Room is made to the right of target first and
// target itself is replaced last, so its position stays valid throughout. Answers 1 or 0.
int CEditText::OverwriteFullWidth(std::int32_t column, std::int32_t target, int oldClass, std::int32_t oldLength,
                                  char16_t unit, const CharAttr& record) {
  switch (oldClass) {
    case kOverwriteFull: return ReplaceUnit(target, unit, record);
    case kOverwriteHalf: {
      // The new character takes two half cells: the one after the old character gives its room.
      const std::int32_t next = GetColumnPosition(column + 1, -1, false);
      // Only a neighbour that is the very next unit can give up room. Without one, nothing is
      // taken and the line grows by one half cell.
      if (next == target + 1) {
        std::int32_t nextLength = 0;
        switch (ClassifyOverwriteTarget(next, nextLength)) {
          case kOverwriteFull:
            // A half and a full character take 1 + 2 half cells; the new full character and a
            // space take 2 + 1, so what follows does not move.
            if (ReplaceUnit(next, kSpace, record) != 1) return 0;
            break;
          case kOverwriteHalf:
            // Two half characters at 5 and 6 become one full character at 5: unit 6 goes, unit 5
            // is replaced, and the width stays at 2.
            if (DeleteSpan(next, 1, false) != 1) return 0;
            break;
          case kOverwriteTab:
          case kOverwriteElement:
            // The neighbour gives up one half cell: a tab of 4 becomes 3 spaces.
            if (ReplaceBySpaces(next, nextLength, 1, record) != 1) return 0;
            break;
          default: break;
        }
      }
      return ReplaceUnit(target, unit, record);
    }
    case kOverwriteTab:
    case kOverwriteElement:
      // The spaces go in first and the character is then inserted in front of them: a tab of 4
      // half cells becomes the character and 2 spaces.
      if (ReplaceBySpaces(target, oldLength, 2, record) != 1) return 0;
      return InsertUnitsWithAttr(target, 1, &unit, record, false) == 1 ? 1 : 0;
    case kOverwriteEnd:
    case kOverwriteMarked:
    case kOverwriteBound: return InsertUnitsWithAttr(target, 1, &unit, record, false) == 1 ? 1 : 0;
    default: return 0;
  }
}

// Counterpart of OverwriteFullWidth for a character one half cell wide. It never needs room from a
// neighbour, so it takes no column; it only has to fill what a wider old item leaves over.
int CEditText::OverwriteHalfWidth(std::int32_t target, int oldClass, std::int32_t oldLength, char16_t unit,
                                  const CharAttr& record) {
  switch (oldClass) {
    case kOverwriteFull: {
      // The old character's second half stays as a space behind the new one.
      if (InsertUnitsWithAttr(target + 1, 1, &kSpace, record, false) != 1) return 0;
      return ReplaceUnit(target, unit, record);
    }
    case kOverwriteHalf: return ReplaceUnit(target, unit, record);
    case kOverwriteTab:
    case kOverwriteElement:
      // The new unit takes one half cell, so a tab of 4 leaves 3 spaces behind it.
      if (ReplaceBySpaces(target, oldLength, 1, record) != 1) return 0;
      return InsertUnitsWithAttr(target, 1, &unit, record, false) == 1 ? 1 : 0;
    case kOverwriteEnd:
    case kOverwriteMarked:
    case kOverwriteBound: return InsertUnitsWithAttr(target, 1, &unit, record, false) == 1 ? 1 : 0;
    default: return 0;
  }
}

// Inserts count copies of one special unit at the input position of a column and answers how many
// went in. An unknown kind or a count below 1 is refused before the text is touched.
std::int32_t CEditText::InsertSpecialUnits(std::int32_t column, int kind, const CharAttr& record,
                                           std::int32_t unitIndex, std::int32_t count, bool relayout) {
  char16_t unit = 0;
  switch (kind) {
    case kSpecialTab: unit = kTab; break;
    case kSpecialUnit4: unit = 4; break;
    case kSpecialUnit16: unit = 16; break;
    default: return Refuse(kNoSuchPart);
  }
  if (count < 1) return Refuse(kNoSuchPart);
  const std::int32_t position = GetInputPosition(column, unitIndex);
  if (position < 0) return Refuse(kChangeFailed);
  const std::vector<char16_t> units(static_cast<std::size_t>(count), unit);
  // One record per unit, as InsertUnits takes the two arrays side by side. kSpecialUnit16 ignores
  // the caller's record and uses the default one.
  const std::vector<CharAttr> records(static_cast<std::size_t>(count), kind == kSpecialUnit16 ? kDefaultCharAttr : record);
  const std::int32_t inserted = InsertUnits(position, count, units.data(), records.data(), false);
  if (inserted != count) return Refuse(kChangeFailed);
  if (relayout) static_cast<void>(RelayoutCurrentLine());  // always 1
  return inserted;
}

// Deletes the item at position if it may go without the user asking for it: a deletable element
// that is neither a frame anchor nor held back by kElementSilentKept, a control unit, or a
// paragraph block if the caller allows it. With an answer of 0, refused tells the cases apart:
// true means nothing was tried, false means that DeleteSpan did not take the whole item.
int CEditText::DeleteItemIfSilent(std::int32_t position, int& itemCode, std::int32_t& length, bool& refused,
                                  bool paragraphBlocks) {
  refused = false;
  int unitClass = kCharacterUnit;
  itemCode = GetElementAt(position, length, unitClass);
  // An item without length would never move the callers' loops forward, so it counts as refused.
  if (length < 1) {
    refused = true;
    return 0;
  }
  bool silent = false;
  if (itemCode == tag::kElementKind) {
    const bool anchor = GetElementTypeAt(position) == kFrameAnchor;
    silent = !anchor && GetDeletability(position) != 0 && (GetElementFlagsAt(position) & kElementSilentKept) == 0;
  } else if (itemCode == tag::kParagraphBlockKind) {
    silent = paragraphBlocks;
  } else if (itemCode == kPlainItem) {
    silent = unitClass == kControlUnit;
  }
  if (!silent) {
    refused = true;
    return 0;
  }
  return DeleteSpan(position, length, false) == length ? 1 : 0;
}

// Deletes the item at a column, or at the position in at when that is not negative; column must be
// valid even then, as the test for an empty line uses it. Deleting a break joins two lines, so
// that case also decides which paragraph block survives. Answers 1 when the item went; outPosition
// then tells where the text closed up.
int CEditText::DeleteAtColumn(std::int32_t column, std::int32_t unitIndex, CDeletedTextBuffer* buffer,
                              bool continueBuffer, std::int32_t direction, std::int32_t* outPosition, bool relayout,
                              std::int32_t at) {
  if (column < 0) return Refuse(kNoSuchPart);
  const std::int32_t line = line_;
  std::int32_t position = at >= 0 ? at : GetColumnPosition(column, unitIndex, false);
  if (position < 0) return Refuse(kPositionNotFound);
  std::int32_t length = 0;
  int unitClass = kCharacterUnit;
  const int item = GetElementAt(position, length, unitClass);
  bool toEnd = false;
  if (item == tag::kElementKind) {
    const int deletable = GetDeletability(position);
    if (deletable == 0) return Refuse(kPositionNotFound);
    toEnd = deletable == 1;
  } else if (item == kPlainItem && (length < 1 || unitClass == kEndOfText)) {
    return Refuse(kNoUsableLine);
  }
  const bool isBreak = item == kPlainItem && unitClass == kBreakUnit;
  // Asked before anything is deleted, because joining lines changes what line and line + 1 stand
  // for.
  const bool ruled = Lines().IsKeisenLine(line);
  const bool nextRuled = Lines().IsKeisenLine(line + 1);
  // A line that holds nothing but its break merges into the next one, which keeps its own paragraph.
  const bool emptyLine = isBreak && !ruled && column == 0 && unitIndex == 0 &&
                         Lines().LineStart(line + 1) < GetTextLength();
  const bool dropBlocks = isBreak && !ruled && !nextRuled;
  // The unit before this one in the same column, looked up while the columns still match the text.
  // It is used at the end to find an element that the deletion has emptied.
  const std::int32_t previous = at < 0 && unitIndex > 0 ? GetColumnPosition(column, unitIndex - 1, false) : -1;
  if (buffer && !toEnd) {
    // With continueBuffer the deleted units join those of earlier calls; direction is handed on to
    // Append for that.
    if (!continueBuffer) buffer->Clear();
    std::vector<char16_t> units(static_cast<std::size_t>(length));
    std::vector<CharAttr> records(static_cast<std::size_t>(length));
    // Only a complete read is kept, so the buffer never receives units that were not filled in.
    if (GetAccess()->ReadUnitsAndCharAttrs(position, length, units.data(), records.data()) == length) {
      buffer->Append(units.data(), records.data(), length, direction);
    }
  }
  if (emptyLine && !nextRuled) {
    // The line's own paragraph items go; what follows keeps its block.
    const std::int32_t start = std::max(Lines().LineStart(line), 0);
    // Items are taken from the line's start, so position slides down with each one: with start
    // 100, position 108 and a block of 8 units, one round brings position to 100 and ends the
    // loop. An item that is not silent ends it too.
    while (position > start) {
      int code = 0;
      std::int32_t itemLength = 0;
      bool refused = false;
      if (!DeleteItemIfSilent(start, code, itemLength, refused, true)) break;
      position -= itemLength;
    }
  }
  if (DeleteSpan(position, length, false) != length) return 0;
  // What only belonged to the deleted item; the next paragraph's block goes with the joined break.
  for (int guard = 0; guard < kMaxSilentItems; ++guard) {
    int code = 0;
    std::int32_t itemLength = 0;
    bool refused = false;
    // After each deletion the next item stands at the same position, so position does not move.
    // For an empty line the following block must stay, because it belongs to the paragraph that
    // moves up.
    if (!DeleteItemIfSilent(position, code, itemLength, refused, dropBlocks && !emptyLine)) break;
  }
  std::int32_t final = position;
  if (previous >= 0) {
    // An element whose first part the deletion emptied goes too.
    CElementEditor editor(GetAccess()->GetStore(), engine_ ? engine_->Host().GetDocumentModel() : nullptr);
    const std::int32_t gone = editor.DeleteIfEmpty(previous);
    if (gone > 0) {
      // The element editor changes the store directly, so the line table has to be told of the
      // loss here, as a negative insertion.
      static_cast<void>(OnTextInserted(previous, line, -gone));  // ruled pieces follow on their own
      final = previous;
    }
  }
  if (relayout) {
    // emptyLine implies isBreak, so a layout limited to a single line always starts at that line
    // itself.
    const std::int32_t first = emptyLine && line > 0 ? line - 1 : line;
    static_cast<void>(RelayoutLineSpan(first, toEnd ? kToTextEnd : (isBreak ? kUntilStable : line)));  // always 1
  }
  if (outPosition) *outPosition = final;
  return 1;
}

// Inserts count breaks at the start of the current line and, at a paragraph start, gives each new
// paragraph a copy of the block unless noCopy is set. The answer counts units, not breaks: 2
// breaks with a block of 8 units give 2 * (1 + 8) = 18. If a break fails, those already inserted
// stay and are counted.
int CEditText::InsertBreaksAtLineStart(std::int32_t count, bool noCopy, bool relayout) {
  const std::int32_t start = GetLineStart();
  if (start < 0) return Refuse(kPositionNotFound);
  std::int32_t inserted = 0;
  const bool paragraphStart = IsParagraphStart();
  std::int32_t at = start;
  if (paragraphStart) {
    // Behind the paragraph's block, which the new paragraphs copy.
    std::int32_t blockLength = 0;
    int unitClass = kCharacterUnit;
    if (GetElementAt(start, blockLength, unitClass) == tag::kParagraphBlockKind) at = start + blockLength;
  }
  for (std::int32_t i = 0; i < count; ++i) {
    if (InsertUnitsWithAttr(at, 1, &kLineFeedUnit, kDefaultCharAttr, false) != 1) break;
    ++inserted;
    // at > start holds only if a block was found. The insertions all go behind that block, so
    // start stays a valid source for each copy, and each copy lands right after its break.
    if (!noCopy && paragraphStart && at > start) {
      std::int32_t copied = 0;
      if (GetAccess()->CopyParagraphBlock(start, at + 1, copied, true, false) && copied > 0) {
        static_cast<void>(OnTextInserted(at + 1, line_, copied));  // ruled pieces follow on their own
        inserted += copied;
      }
    }
  }
  if (inserted == 0) return Refuse(kChangeFailed);
  if (relayout) static_cast<void>(RelayoutLineSpan(line_, kUntilStable));  // always 1
  return inserted;
}

// Turns the unit count of InsertBreaksAtLineStart into 1 or 0. Inside a paragraph no block is
// copied whatever noCopy says, since copying needs a paragraph start.
int CEditText::InsertEmptyLines(bool noCopy, bool relayout) {
  // A line inside a paragraph needs a break of its own before the empty one.
  const std::int32_t count = IsParagraphStart() ? 1 : 2;
  return InsertBreaksAtLineStart(count, noCopy, relayout) > 0 ? 1 : 0;
}

// Puts a page break before the current line and answers the units inserted. Between two ruled
// lines no text goes in: the line end of the line above is changed instead and the answer is 0.
// outPosition gets the line's start even when that is negative.
std::int32_t CEditText::InsertPageBreakAtLine(std::int32_t* outPosition) {
  const std::int32_t start = GetLineStart();
  if (outPosition) *outPosition = start;
  if (start < 0) return Refuse(kPositionNotFound);
  if (Lines().IsKeisenLine(line_)) {
    if (line_ > 0 && Lines().IsKeisenLine(line_ - 1) && SetLine(line_ - 1) >= 0) {
      const int set = SetLineEndUnit(2);
      // SetLine moved the current line up so that SetLineEndUnit works on the line above; this
      // moves it back before either return.
      static_cast<void>(SetLine(line_ + 1));  // the line exists
      return set ? 0 : Refuse(kChangeFailed);
    }
    return InsertUnitsWithAttr(start, 1, &kPageBreakUnit, kDefaultCharAttr, true) == 1 ? 1 : Refuse(kChangeFailed);
  }
  std::int32_t copied = 0;
  // Only a line inside a paragraph needs the copied block. At a paragraph start copied stays 0,
  // and the break below goes in at start itself.
  if (!IsParagraphStart() && GetAccess()->CopyParagraphBlock(start, start, copied, true, false) && copied > 0) {
    static_cast<void>(OnTextInserted(start, line_, copied));  // ruled pieces follow on their own
  }
  if (InsertUnitsWithAttr(start + copied, 1, &kPageBreakUnit, kDefaultCharAttr, false) != 1) {
    if (copied > 0) static_cast<void>(DeleteSpan(start, copied, false));  // takes the copy back
    static_cast<void>(RelayoutCurrentLine());  // always 1
    return Refuse(kChangeFailed);
  }
  static_cast<void>(RelayoutCurrentLine());  // always 1
  // The copied block counts too: a block of 8 units gives 9.
  return copied + 1;
}

}  // namespace mavo::ovmavo
