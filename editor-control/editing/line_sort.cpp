/*
 * Sorts the lines of a block selection by the text or number found between the block's columns.
 * Query and Run both go through Validate, which fixes the line and column range and opens the
 * text, and CollectItems, which reads a key per line; Query stops there and changes nothing. Run
 * then sorts the list and lets Apply rewrite the store inside an undo step. Along the way status_
 * holds the code to return on failure, and sortFlags_ gathers what the rewrite must take care of:
 * a changed order, paragraphs to be split, footnotes to be relinked.
 */
#include "editor-control/editing/line_sort.h"

#include <algorithm>
#include <array>
#include <new>
#include <vector>

#include "editor-control/caret/edit_caret.h"
#include "editor-control/common/checked_math.h"
#include "editor-control/editing/edit_engine_host.h"
#include "editor-control/editing/edit_public.h"
#include "editor-control/editing/edit_step.h"
#include "editor-control/editing/edit_text.h"
#include "editor-control/editing/line_sort_list.h"
#include "editor-control/editing/range_unit.h"
#include "editor-control/layout/layout_line.h"
#include "editor-control/layout/text_flow.h"
#include "editor-control/model/document_model.h"
#include "editor-control/model/element_editor.h"
#include "editor-control/model/text_store_access.h"
#include "editor-control/textstore/char_attr.h"
#include "editor-control/textstore/tables/mark_tag_table.h"
#include "editor-control/textstore/text_elements.h"
#include "editor-control/textstore/text_store_owner.h"
#include "editor-control/textstore/undo_manager.h"
#include "editor-control/textstore/undo_types.h"

namespace mavo::ovmavo {
namespace {

// Bounds both the key reader's window and the pieces CopyLine copies.
constexpr std::int32_t kWindow = 256;
constexpr std::int32_t kExistingTable = 1;
constexpr char16_t kParagraphEnd = 10;
constexpr char16_t kLineBreak = 16;
constexpr std::uint16_t kOrdinaryLine = CLayoutLine::kNone16;
constexpr std::uint16_t kUnitFlagsRecord = 144;
constexpr char16_t kFixedUnitFlag = 4;
constexpr std::uint32_t kEnteredElement = 0x1;
constexpr char16_t kEnteredPart = 0x1;
constexpr std::uint16_t kFootnoteMarkType = 14;
// Elements a numeric key never reads into.
constexpr std::array<std::uint16_t, 4> kNumericSkipped = {10, 11, 13, 14};

// Units left out of a key, the ideographic space 0x3000 among them. "A B" and "AB" therefore give
// the same key, and a line of blanks gives an empty one.
bool IsBlank(char16_t u) {
  return (u >= 2 && u <= 6) || (u >= 9 && u <= 12) || u == 14 || u == 32 || u == 0x3000;
}
bool IsAreaForSort(std::int32_t kind) { return kind == 1 || kind == 2 || kind == 4; }

// A window of at most kWindow units over a text, refilled as the reader moves.
class UnitWindow {
 public:
  explicit UnitWindow(CEditText& text) : text_(text) {}
  // Units from p in the window (refilled there when p is not well inside); 0 at the end.
  std::int32_t At(std::int32_t p, const char16_t*& units) {
    // Refills when p lies before the window or when fewer units than a part's opening tag remain
    // behind it, so that such a tag can be read whole from the returned pointer. The first call
    // refills too, as the count starts at 0.
    if (p < start_ || p + tag::kPartOpenLength > start_ + count_) {
      start_ = p;
      count_ = std::max(text_.ReadUnits(p, kWindow, buffer_.data()), 0);
    }
    // Points into buffer_, so it holds until the next call refills the window.
    units = buffer_.data() + (p - start_);
    return start_ + count_ - p;
  }

 private:
  CEditText& text_;
  std::array<char16_t, kWindow> buffer_{};
  std::int32_t start_ = 0;
  std::int32_t count_ = 0;
};

}  // namespace

// Both references are kept, so the engine and the range must outlive this object.
CLineSortEngine::CLineSortEngine(CEditPublic& engine, CRangeUnit& range) : engine_(engine), range_(range) {}
CLineSortEngine::~CLineSortEngine() = default;

// ---- Validation and items ------------------------------------------------------------

bool CLineSortEngine::Validate(std::int32_t kind) {
  // Set first, so that the early returns without a code of their own report a failure.
  status_ = kFailed;
  text_.reset(new (std::nothrow) CEditText(&engine_));
  if (!text_ || !text_->SelectPart(range_.NormalizedStart().PartNumber()) || !text_->GetFlow() || !text_->GetAccess()) {
    return false;
  }
  CEditCaret* caret = engine_.GetCaret();
  if (!caret || !IsAreaForSort(caret->GetArea().kind)) {
    status_ = kWrongArea;
    return false;
  }
  if (range_.GetUnit() != kUnitBlock) {
    status_ = kNotBlock;
    return false;
  }
  const CEditLocation& a = range_.NormalizedStart();
  const CEditLocation& b = range_.NormalizedEnd();
  // Lines and columns are ordered independently, because a block may run from its upper right to
  // its lower left corner.
  firstLine_ = std::min(a.line, b.line);
  lastLine_ = std::max(a.line, b.line);
  leftColumn_ = std::min(a.column, b.column);
  rightColumn_ = std::max(a.column, b.column);
  CTextFlow* flow = text_->GetFlow();
  std::int32_t placed = flow->GetLastPlacedLine();
  if (placed == flow->GetLastLineIndex()) --placed;
  lastLine_ = std::min(lastLine_, placed);
  // A line starting at the end of the text has no units to sort.
  if (lastLine_ >= 0 && text_->Lines().LineStart(lastLine_) >= text_->GetTextLength()) --lastLine_;
  // Nothing is left of the block after the cuts, which is reported like a block without keys.
  if (lastLine_ < firstLine_) {
    status_ = kind == line_sort::kNumeric ? kNoNumericKey : kNoKey;
    return false;
  }
  CDocumentModel* model = engine_.Host().GetDocumentModel();
  // Makes ReadKey collect the footnote ids of each line and RewriteInNewOrder relink the elements
  // afterwards.
  if (model && model->FootnoteLinks(kExistingTable)) sortFlags_ |= kCarriesFootnotes;
  return true;
}

bool CLineSortEngine::BeginsParagraph(std::int32_t line) { return text_->GetParagraphFirstLine(line) == line; }

// The end is exclusive and takes in the line's end mark, since it is the start of the next line; a
// line without a successor ends with the text.
std::int32_t CLineSortEngine::LineEndPosition(std::int32_t line) {
  const std::int32_t next = text_->Lines().LineStart(line + 1);
  return next >= 0 ? next : text_->GetTextLength();
}

// The text positions of the block's left and right columns on a line; a
// column past the line's text stands at its end, before its end mark.
void CLineSortEngine::ColumnSpan(std::int32_t line, std::int32_t& start, std::int32_t& end) {
  // GetColumnPosition works on the walker's current line, so the caller must have set this line
  // first.
  const std::int32_t lineStart = text_->Lines().LineStart(line);
  std::int32_t textEnd = LineEndPosition(line);
  char16_t last = 0;
  // For a line starting at 100 with three characters and a paragraph end, the next line starts at
  // 104 and this stops at 103. A block wholly to the right of the text then has both ends at 103,
  // an empty span.
  while (textEnd > lineStart && text_->ReadUnits(textEnd - 1, 1, &last) == 1 &&
         (last == kParagraphEnd || last == kLineBreak)) {
    --textEnd;
  }
  const auto at = [&](std::int32_t column) {
    const std::int32_t p = text_->GetColumnPosition(column, -1, false);
    return p < 0 ? textEnd : std::clamp(p, lineStart, textEnd);
  };
  start = at(leftColumn_);
  end = std::max(at(rightColumn_), start);
}

// True when a unit between start and end carries the fixed flag on a ruled line; such a line keeps
// its place in the sort. If the record cannot be read, the line counts as movable.
bool CLineSortEngine::IsFixedRuledLine(std::int32_t line, std::int32_t start, std::int32_t end) {
  if (!text_->Lines().IsKeisenLine(line)) return false;
  const std::int32_t first = text_->GetParagraphFirstLine(line);
  const std::int32_t paragraph = first < 0 ? -1 : text_->Lines().LineStart(first);
  if (paragraph < 0) return false;
  // The record is indexed from the paragraph's start, not the line's. With the paragraph at 200
  // and a span of 210 to 215, 15 flags are read and those at 10 to 14 are tested.
  std::vector<char16_t> flags(static_cast<std::size_t>(std::max(end - paragraph, 0)));
  std::int32_t count = 0;
  if (flags.empty() || !text_->GetAccess()->ReadParagraphRecord(paragraph, kUnitFlagsRecord, flags.data(),
                                                               static_cast<std::int32_t>(flags.size()), count)) {
    return false;
  }
  // The record holds one flag unit per unit of the paragraph.
  for (std::int32_t i = start - paragraph; i < std::min(count, end - paragraph); ++i) {
    if (i >= 0 && (flags[static_cast<std::size_t>(i)] & kFixedUnitFlag)) return true;
  }
  return false;
}

// Builds a line's key from the units between start and end, stepping over tags. False means the
// text could not be followed as a sequence of tags and units. hasCharacters is set by ordinary
// units alone, so a key made up of tag marks can be told from one with text.
bool CLineSortEngine::ReadKey(std::int32_t kind, std::int32_t start, std::int32_t end, SortLineItem& item,
                              bool& hasCharacters) {
  CTextElements* elements = text_->GetAccess()->GetElements();
  const bool numeric = kind == line_sort::kNumeric;
  std::u16string& key = item.key;
  UnitWindow window(*text_);
  std::int32_t p = start;
  while (p < end) {
    const char16_t* units = nullptr;
    const std::int32_t available = window.At(p, units);
    if (available < 1) break;
    const char16_t u = units[0];
    if (IsBlank(u)) {
      ++p;
      continue;
    }
    // These units belong to the tail of a tag; standing on one means the reader is out of step.
    if (u == tag::kPartOpenEnd || u == tag::kTrailerEnd) return false;
    // Met after entering a part whose opening tag alone was stepped over.
    if (u == tag::kPartClose) {
      if (numeric) key.push_back(line_sort::kTagMark);
      p += tag::kPartCloseLength;
      continue;
    }
    if (u != tag::kOpen) {
      key.push_back(kind == line_sort::kCodeOrder ? line_sort::CodeOrderUnit(u) : u);
      hasCharacters = true;
      ++p;
      continue;
    }
    int tagKind = CEditText::kPlainItem;
    std::int32_t length = 0;
    if (!GetTagKindAndLength(units, static_cast<std::size_t>(available), tagKind, length) || length < 1) return false;
    // A numeric key keeps a mark where a tag stood, while a code-order key joins the text on both
    // sides.
    if (numeric) key.push_back(line_sort::kTagMark);
    std::int32_t step = length;
    if (tagKind == tag::kElementKind && elements) {
      std::uint32_t flags = 0;
      const std::uint16_t type = elements->GetElementType(p);
      const bool skipped = numeric && std::find(kNumericSkipped.begin(), kNumericSkipped.end(), type) !=
                                          kNumericSkipped.end();
      if (!skipped && elements->GetElementFlags(p, flags) && (flags & kEnteredElement)) {
        // Stepping over the header alone lets the loop read the element's content into the key;
        // otherwise the whole element is passed over.
        step = elements->GetElementHeaderLength(p);
      } else {
        step = elements->GetElementLength(p);
      }
      // Ids are collected even when the element itself adds nothing to the key.
      if ((sortFlags_ & kCarriesFootnotes) && type == kFootnoteMarkType) {
        char16_t id = 0;
        if (elements->ReadLinkPayload(p, kFootnoteMarkType, &id)) item.footnotes.push_back(id);
      }
    } else if (tagKind == tag::kPartOpenKind) {
      // The flag unit is read only if the window reaches that far; without it the part counts as
      // not entered.
      const bool entered = available > tag::kPartFlagsOffset && (units[tag::kPartFlagsOffset] & kEnteredPart);
      step = entered || !elements ? tag::kPartOpenLength : elements->GetPartLength(p);
    } else if (tagKind == tag::kRuledLineKind && !key.empty()) {
      break;
    }
    // A step below 1 would keep the loop on the same unit for ever.
    if (step < 1) return false;
    p = ClampedAdd(p, step);
  }
  return true;
}

// Checks each line and, when a list is given, fills it. Query passes null, so it meets the same
// refusals as Run without storing items. The walker is set to each line before ColumnSpan and
// ReadKey use it.
bool CLineSortEngine::CollectItems(std::int32_t kind, CSortLineList* list) {
  CTextFlow* flow = text_->GetFlow();
  const bool showsComments = engine_.Host().ShowsCommentLines();
  const bool showsHidden = engine_.Host().ShowsHiddenLines();
  std::int32_t keyed = 0;
  for (std::int32_t line = firstLine_; line <= lastLine_; ++line) {
    const CLayoutLine* record = flow->GetLine(line);
    if (!record || text_->SetLine(line) != line) return false;
    // A line that starts at a depth above 0 depends on an earlier line and cannot be moved alone;
    // the line behind the block is tested the same way below.
    if (record->StartDepth() > 0) {
      status_ = kCarryOver;
      return false;
    }
    if (flow->GetPageControlValue(line) != kOrdinaryLine || record->Has(CLayoutLine::kPageControl)) {
      status_ = kSpecialLine;
      return false;
    }
    // A line not on display would be moved without the user seeing it, so the sort is refused.
    if ((record->Has(CLayoutLine::kComment) && !showsComments) ||
        (record->Has(CLayoutLine::kDraftHidden) && !showsHidden)) {
      status_ = kHiddenLine;
      return false;
    }
    std::int32_t start = 0;
    std::int32_t end = 0;
    ColumnSpan(line, start, end);
    const std::int32_t index = line - firstLine_;
    if (IsFixedRuledLine(line, start, end)) {
      if (list) list->AddFixed(index, line);
    } else {
      SortLineItem item;
      item.index = index;
      item.line = line;
      bool hasCharacters = false;
      if (!ReadKey(kind, start, end, item, hasCharacters)) {
        status_ = kFailed;
        return false;
      }
      if (kind == line_sort::kNumeric) {
        item.number = line_sort::ReadNumber(item.key);
        // The number has taken over the key's role, so its text is dropped.
        item.key.clear();
      }
      const bool isKeyed = kind == line_sort::kNumeric ? item.number.HasNumber() : !item.key.empty();
      if (isKeyed) ++keyed;
      // In a numeric sort a line with text but no number keeps its place, while one without any
      // characters joins the list as an ordinary item.
      if (list && kind == line_sort::kNumeric && !isKeyed && hasCharacters) {
        list->AddFixed(index, line);
      } else if (list) {
        list->Add(std::move(item));
      }
    }
    // Such a line needs a paragraph of its own, even if the order turns out unchanged.
    if (!BeginsParagraph(line)) sortFlags_ |= kSplitsParagraphs;
  }
  if (keyed == 0) {
    status_ = kind == line_sort::kNumeric ? kNoNumericKey : kNoKey;
    return false;
  }
  const std::int32_t after = lastLine_ + 1;
  const std::int32_t end = LineEndPosition(lastLine_);
  char16_t last = 0;
  // If text follows and the block's last line does not end its paragraph, the rest of that
  // paragraph would be cut off from it, so the split is flagged as well.
  const bool endsParagraph = end > 0 && text_->ReadUnits(end - 1, 1, &last) == 1 && last == kParagraphEnd;
  if (end < text_->GetTextLength() && !endsParagraph) sortFlags_ |= kSplitsParagraphs;
  const CLayoutLine* next = after <= flow->GetLastLineIndex() ? flow->GetLine(after) : nullptr;
  if (next && next->StartDepth() > 0) {
    status_ = kCarryOver;
    return false;
  }
  return true;
}

// ---- Entry points ----------------------------------------------------------------------

std::int32_t CLineSortEngine::Query(std::int32_t command) {
  // Flags are cleared here and in Run, because Validate and CollectItems only add to them.
  sortFlags_ = 0;
  const std::int32_t kind = command == kSortByNumberCommand ? line_sort::kNumeric : line_sort::kCodeOrder;
  if (!Validate(kind) || !CollectItems(kind, nullptr)) return status_;
  // Tells the caller that sorting would turn wrapped lines into paragraphs, so that it can be
  // asked about beforehand.
  return (sortFlags_ & kSplitsParagraphs) ? kLinesBecomeParagraphs : 0;
}

std::int32_t CLineSortEngine::Run(std::int32_t kind, std::int32_t order) {
  sortFlags_ = 0;
  if (!Validate(kind)) return status_;
  list_ = CSortLineList::Make(kind, order == kDescending);
  if (!list_) return status_ = kFailed;
  if (!CollectItems(kind, list_.get())) return status_;
  // Sort's answer tells whether any line changes place; if not, the store need not be rewritten in
  // a new order.
  if (list_->Sort()) sortFlags_ |= kOrderChanged;
  CUndoManager* log = EngineUndoLog(engine_);
  // Order and paragraphs are already as wanted: the text stays untouched and the call succeeds.
  if (!(sortFlags_ & (kOrderChanged | kSplitsParagraphs))) {
    if (log && !log->Record(undo::kEcho124)) return status_ = kFailed;
    return status_ = 0;
  }
  // Closes the step under way, so that a rollback below takes back the sort and not earlier edits.
  if (log) static_cast<void>(log->EndStep());  // an empty step has nothing to close
  // Apply and its helpers set no status of their own, so the failure code is put in place
  // beforehand.
  status_ = kFailed;
  if (!Apply(log)) {
    if (log) static_cast<void>(log->RollbackStep(false));  // what it restores is checked by the text
    return status_;
  }
  if (log) static_cast<void>(log->EndStep());  // the step holds the sort
  return status_ = 0;
}

// ---- Rewriting the block ---------------------------------------------------------------

bool CLineSortEngine::Apply(CUndoManager* /*log*/) {
  std::int32_t change = 0;
  // A new order includes the paragraph splitting, so one of the two ways is enough. Both report in
  // change by how many units the text grew or shrank, which FinishLineChange then gets once for
  // the whole block.
  const bool done = (sortFlags_ & kOrderChanged) ? RewriteInNewOrder(change) : SplitInPlace(change);
  if (!done) return false;
  FinishLineChange(*text_, firstLine_, lastLine_, change);
  return true;
}

// A line from inside a paragraph has no paragraph block at its start, so the block of its
// paragraph is copied in front of it; inserted grows by the block's length.
bool CLineSortEngine::CopyParagraphBlockOf(std::int32_t line, std::int32_t at, std::int32_t& inserted) {
  const std::int32_t first = text_->GetParagraphFirstLine(line);
  const std::int32_t paragraph = first < 0 ? -1 : text_->Lines().LineStart(first);
  std::int32_t length = 0;
  if (paragraph < 0 || !text_->GetAccess()->CopyParagraphBlock(paragraph, at, length, false, false)) return false;
  inserted = ClampedAdd(inserted, length);
  return true;
}

// The unit before `lastUnit + 1` ends a paragraph afterwards.
bool CLineSortEngine::EndParagraph(std::int32_t lastUnit, std::int32_t& inserted) {
  CTextStoreAccess* access = text_->GetAccess();
  char16_t unit = 0;
  if (lastUnit >= 0 && text_->ReadUnits(lastUnit, 1, &unit) == 1) {
    // An existing paragraph end is left alone, and a line break is overwritten in place; neither
    // changes the length. In other cases one unit is added.
    if (unit == kParagraphEnd) return true;
    if (unit == kLineBreak) return access->WriteUnits(lastUnit, 1, &kParagraphEnd) == 1;
  }
  // The new end takes the character attributes of the unit before it, or the defaults when those
  // cannot be read.
  CharAttr attr;
  const bool hasAttr = lastUnit >= 0 && access->GetCharAttr(lastUnit, attr);
  const std::int32_t got = hasAttr ? access->InsertUnits(lastUnit + 1, 1, &kParagraphEnd, &attr)
                                   : access->InsertUnitsDefault(lastUnit + 1, 1, &kParagraphEnd);
  if (got != 1) return false;
  inserted = ClampedAdd(inserted, 1);
  return true;
}

// Copies in pieces of at most kWindow units: a line of 600 goes over as 256, 256 and 88. The
// target must not lie before the source's end, or each insert would shift the units still to be
// read.
bool CLineSortEngine::CopyLine(std::int32_t from, std::int32_t to, std::int32_t at, std::int32_t& inserted) {
  CTextStoreAccess* access = text_->GetAccess();
  std::array<char16_t, kWindow> units{};
  std::vector<CharAttr> attrs(kWindow);
  for (std::int32_t p = from; p < to;) {
    const std::int32_t n = std::min(kWindow, to - p);
    if (access->ReadUnitsAndCharAttrs(p, n, units.data(), attrs.data()) != n) return false;
    if (access->InsertUnits(at, n, units.data(), attrs.data()) != n) return false;
    p += n;
    at += n;
    inserted = ClampedAdd(inserted, n);
  }
  return true;
}

// Builds the sorted lines behind the block and then deletes the original. The inserts happen at or
// after blockEnd, so the recorded line starts still name the original units during the loop. With
// a block from 100 to 160 and 63 new units, 60 are deleted at 100 and change is 3.
bool CLineSortEngine::RewriteInNewOrder(std::int32_t& change) {
  CTextStoreAccess* access = text_->GetAccess();
  const std::int32_t blockStart = text_->Lines().LineStart(firstLine_);
  const std::int32_t blockEnd = LineEndPosition(lastLine_);
  if (blockStart < 0 || blockEnd <= blockStart) return false;
  CDocumentModel* model = engine_.Host().GetDocumentModel();
  TextStoreOwner* owner = model ? model->GetControl() : nullptr;
  CMarkTagTable* marks = owner ? owner->GetMarkTagTable(false) : nullptr;
  const auto store = static_cast<std::int16_t>(text_->GetPartNumber());
  std::int32_t at = blockEnd;
  std::int32_t inserted = 0;
  for (const SortLineItem& item : list_->Items()) {
    const std::int32_t from = text_->Lines().LineStart(item.line);
    const std::int32_t to = LineEndPosition(item.line);
    if (from < 0 || to < from) return false;
    // Counts what this line adds: a copied paragraph block, the text and possibly a paragraph end.
    std::int32_t piece = 0;
    if (!BeginsParagraph(item.line) && !CopyParagraphBlockOf(item.line, at, piece)) return false;
    const std::int32_t lineAt = at + piece;
    if (!CopyLine(from, to, lineAt, piece)) return false;
    // Marks are moved to the copy before the original is deleted, so they go with their line. The
    // copied paragraph block lies before lineAt and is not part of the move.
    if (marks && to > from) marks->MovePositions(store, from, to - from, lineAt);
    // Needed for lines that were wrapped or ended in a line break; otherwise the next copy would
    // run on in the same paragraph.
    if (!EndParagraph(at + piece - 1, piece)) return false;
    at += piece;
    inserted = ClampedAdd(inserted, piece);
  }
  const std::int32_t removed = blockEnd - blockStart;
  if (access->DeleteUnits(blockStart, removed) != removed) return false;
  change = inserted - removed;
  if ((sortFlags_ & kCarriesFootnotes) && access->GetStore()) {
    CElementEditor editor(access->GetStore(), model);
    // After the delete the copy starts at blockStart, hence this range and not the one it was
    // inserted at.
    if (!editor.RelinkElements(blockStart, blockStart + inserted)) return false;
  }
  return true;
}

// Turns each line into a paragraph without moving it. Working from the last line up, the inserts
// leave the starts of the lines above unchanged.
bool CLineSortEngine::SplitInPlace(std::int32_t& change) {
  for (std::int32_t line = lastLine_; line >= firstLine_; --line) {
    const std::int32_t from = text_->Lines().LineStart(line);
    const std::int32_t to = LineEndPosition(line);
    if (from < 0) return false;
    const bool atTextEnd = to >= text_->GetTextLength();
    // The end is handled before the start, since a block inserted at from would move the line's
    // end. A line that reaches the end of the text gets no paragraph end.
    if (!atTextEnd && !EndParagraph(to - 1, change)) return false;
    if (!BeginsParagraph(line) && !CopyParagraphBlockOf(line, from, change)) return false;
  }
  return true;
}


}  // namespace mavo::ovmavo
