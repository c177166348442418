// Reading and changing the text of the current part: every change goes
// through the part's text access, whose store writes the undo records, and
// is then reported to the line table.

#include <algorithm>
#include <iterator>
#include <utility>
#include <vector>

#include "editor-control/editing/edit_engine_host.h"
#include "editor-control/editing/edit_public.h"
#include "editor-control/editing/edit_text.h"
#include "editor-control/layout/layout_line.h"
#include "editor-control/layout/line_composer.h"
#include "editor-control/layout/layout_manager.h"
#include "editor-control/layout/text_flow.h"
#include "editor-control/model/document_model.h"
#include "editor-control/model/element_editor.h"
#include "editor-control/model/text_part_rules.h"
#include "editor-control/model/text_store_access.h"
#include "editor-control/textstore/char_attr.h"
#include "editor-control/textstore/page_control_tags.h"
#include "editor-control/textstore/text_store_owner.h"
#include "editor-control/textstore/text_elements.h"
#include "editor-control/caret/edit_caret.h"

namespace mavo::ovmavo {
namespace {

constexpr char16_t kEndMark = 0xFFFF;
constexpr char16_t kTab = 9;
constexpr std::int32_t kShownWindow = 1024;
constexpr std::uint16_t kFrameAnchorType = 48;
// A frame id is 32 bits wide and is stored in the anchor's payload as two 16-bit units, low half
// first; DeleteSpan puts it together again.
constexpr std::int32_t kFrameIdUnits = 2;
constexpr std::uint16_t kPartShown = 0x1;

// The order of the tests matters: tab is 9 and would fall into the control range below 32 if it
// were not caught first, and the same holds for any break unit in that range.
int UnitClassOf(char16_t u) {
  if (u == kEndMark) return CEditText::kEndOfText;
  if (u == kTab) return CEditText::kTabUnit;
  if (part_rules::IsBreakUnit(u)) return CEditText::kBreakUnit;
  return u < 32 ? CEditText::kControlUnit : CEditText::kCharacterUnit;
}

}  // namespace

// ---- Reads ----------------------------------------------------------------------------

std::int32_t CEditText::GetTextLength() {
  // The store's length counts the closing end mark, so the text is one unit shorter: a store
  // length of 1 is an empty text. The lower bound keeps a store length of 0 from giving -1.
  CTextStoreAccess* access = GetAccess();
  return access ? std::max(access->GetLength() - 1, 0) : 0;
}

// Clips the read to what the store holds and returns the units really read, 0 for a bad position
// or count. With a store length of 10, a read of 5 units at 8 gives 2. The end mark is inside the
// limit, so a read at the end of the text still delivers it and GetElementAt can recognise it.
std::int32_t CEditText::ReadUnits(std::int32_t position, std::int32_t count, char16_t* out) {
  CTextStoreAccess* access = GetAccess();
  if (!access || position < 0 || count < 1) return 0;
  count = std::min(count, access->GetLength() - position);
  return count < 1 ? 0 : access->ReadUnits(position, count, out);
}

// The length given back is that of the tag alone; GetElementAt measures a whole element. A length
// of 0 together with kPlainItem means nothing could be read or the head made no sense.
int CEditText::GetTagAt(std::int32_t position, std::int32_t& length) {
  length = 0;
  char16_t head[tag::kTagHeadUnits] = {};
  const std::int32_t got = position < 0 ? 0 : ReadUnits(position, tag::kTagHeadUnits, head);
  int kind = kPlainItem;
  if (got < 1 || !GetTagKindAndLength(head, static_cast<std::size_t>(got), kind, length)) {
    length = 0;
    return kPlainItem;
  }
  return kind;
}

// Measures the item at a position as one indivisible step for walking or deleting. A length of 0
// means no step is possible, so loops must test it before they advance; unitClass then tells the
// end mark (kEndOfText) from a failed read (kCharacterUnit).
int CEditText::GetElementAt(std::int32_t position, std::int32_t& length, int& unitClass) {
  length = 0;
  unitClass = kCharacterUnit;
  char16_t head[tag::kTagHeadUnits] = {};
  const std::int32_t got = position < 0 ? 0 : ReadUnits(position, tag::kTagHeadUnits, head);
  if (got < 1) return kPlainItem;
  int kind = kPlainItem;
  std::int32_t tagLength = 0;
  if (!GetTagKindAndLength(head, static_cast<std::size_t>(got), kind, tagLength)) return kPlainItem;
  if (kind == kPlainItem) {
    unitClass = UnitClassOf(head[0]);
    length = unitClass == kEndOfText ? 0 : 1;
    return kPlainItem;
  }
  if (kind == tag::kElementKind) {
    // An element is longer than the tag head read here, so its full length comes from the element
    // access. If that is missing or answers a negative length, the item is given back as plain
    // with length 0, which stops callers.
    CTextElements* elements = GetAccess()->GetElements();
    const std::int32_t whole = elements ? elements->GetElementLength(position) : -1;
    if (whole < 0) return kPlainItem;
    length = whole;
    return kind;
  }
  length = tagLength;
  return kind;
}

// 0xFFFF stands for no element at the position, or no text access at all.
std::uint16_t CEditText::GetElementTypeAt(std::int32_t position) {
  CTextElements* elements = GetAccess() ? GetAccess()->GetElements() : nullptr;
  return elements && elements->IsElementAt(position) ? elements->GetElementType(position) : 0xFFFF;
}

// Collects at most capacity - 1 units of visible text, reading the store window by window. Tags
// add nothing to the output, and parts not flagged as shown are left out with everything nested in
// them. The result is 1 even when the text ends early or a tag cannot be read; out then holds what
// was gathered so far.
int CEditText::ReadShownText(std::int32_t position, std::int32_t capacity, std::u16string& out) {
  out.clear();
  std::vector<char16_t> window(kShownWindow);
  std::int32_t hiddenDepth = 0;  // nesting inside a hidden part
  std::int32_t openParts = 0;
  std::int32_t p = position;
  while (static_cast<std::int32_t>(out.size()) < capacity - 1) {
    const std::int32_t got = ReadUnits(p, kShownWindow, window.data());
    if (got < 1) break;
    std::int32_t i = 0;
    while (i < got && static_cast<std::int32_t>(out.size()) < capacity - 1) {
      int kind = kPlainItem;
      std::int32_t length = 1;
      if (!GetTagKindAndLength(window.data() + i, static_cast<std::size_t>(got - i), kind, length)) {
        // Only a full window can have cut a tag, and only if the tag does not start it. With a tag
        // starting at unit 1020 of 1024, p moves on by 1020 and the next window begins with that
        // tag. A tag unreadable from the window's first unit would fail again in the same way, so
        // the reading ends there.
        if (got - i < kShownWindow && got == kShownWindow) break;  // a tag cut by the window: read again from it
        return 1;
      }
      // The kind can be known from fewer units than the flags need, so the whole opening tag must
      // be in the window before its flags are looked at.
      if (kind == tag::kPartOpenKind && got - i < tag::kPartOpenLength) {
        if (got == kShownWindow && i > 0) break;  // the flags lie in the next window
        return 1;
      }
      if (kind == tag::kPartOpenKind) {
        ++openParts;
        const bool shown = (window[static_cast<std::size_t>(i + tag::kPartFlagsOffset)] & kPartShown) != 0;
        // Inside a hidden part even a shown part raises the depth, because its closing tag will
        // lower it again. Hidden, shown, close, close runs 1, 2, 1, 0; without counting the inner
        // part, text after the first close would appear too early.
        if (hiddenDepth > 0 || !shown) ++hiddenDepth;
      } else if (kind == tag::kPartCloseKind) {
        if (openParts > 0) --openParts;
        if (hiddenDepth > 0) --hiddenDepth;
      } else if (kind == kPlainItem && hiddenDepth == 0) {
        const char16_t u = window[static_cast<std::size_t>(i)];
        const int unitClass = UnitClassOf(u);
        if (unitClass == kEndOfText) return 1;
        // Tabs, breaks and control units each become one space, so words on either side stay
        // apart.
        out.push_back(unitClass == kCharacterUnit ? u : char16_t(32));
      }
      // At least one unit is taken, so a length of 0 cannot hold the loop in place. An item
      // reaching past the window leaves i beyond got, and p then skips the rest of that item.
      i += std::max(length, 1);
    }
    if (i == 0) break;
    p += i;
  }
  return 1;
}

// ---- Changes ------------------------------------------------------------------------------

std::int32_t CEditText::Finish(std::int32_t position, std::int32_t line, std::int32_t change, bool relayout) {
  // The change is reported before the relayout, which needs the shifted line positions. It is
  // signed: positive for units put in, negative for units taken out.
  if (change != 0) static_cast<void>(OnTextInserted(position, line, change));  // ruled pieces follow on their own
  if (relayout) static_cast<void>(RelayoutLineSpan(line, line));  // always 1
  return change;
}

std::int32_t CEditText::InsertPlainUnits(std::int32_t position, std::int32_t count, const char16_t* units,
                                         bool relayout) {
  if (count < 1) return Refuse(kNoSuchPart);
  CTextStoreAccess* access = GetAccess();
  // The line is looked up before the store changes, while the line table and the text still agree
  // on positions. The other inserts, overwrites and deletions that use LineOf keep to this order
  // as well, InsertFrameAnchor excepted.
  const std::int32_t line = LineOf(position);
  const std::int32_t inserted = access && position >= 0 ? access->InsertUnitsDefault(position, count, units) : 0;
  if (inserted <= 0) return Refuse(kChangeFailed);
  return Finish(position, line, inserted, relayout);
}

// Does the same work as InsertPlainUnits but answers a plain 0 on failure, without going through
// Refuse.
std::int32_t CEditText::InsertStoreUnits(std::int32_t position, std::int32_t count, const char16_t* units,
                                         bool relayout) {
  CTextStoreAccess* access = GetAccess();
  if (!access || position < 0 || count < 1) return 0;
  const std::int32_t line = LineOf(position);
  const std::int32_t inserted = access->InsertUnitsDefault(position, count, units);
  return inserted > 0 ? Finish(position, line, inserted, relayout) : 0;
}

std::int32_t CEditText::InsertUnits(std::int32_t position, std::int32_t count, const char16_t* units,
                                    const CharAttr* records, bool relayout) {
  if (position < 0 || count < 1) return Refuse(kNoSuchPart);
  CTextStoreAccess* access = GetAccess();
  const std::int32_t line = LineOf(position);
  const std::int32_t inserted = access ? access->InsertUnits(position, count, units, records) : 0;
  if (inserted <= 0) return Refuse(kChangeFailed);
  return Finish(position, line, inserted, relayout);
}

std::int32_t CEditText::InsertUnitsWithAttr(std::int32_t position, std::int32_t count, const char16_t* units,
                                            const CharAttr& record, bool relayout) {
  if (count < 1) return Refuse(kNoSuchPart);
  // The store takes one record for each unit, so the single record is repeated count times. The
  // count must be checked first: a negative one cast to size_t would ask for an enormous vector.
  std::vector<CharAttr> records(static_cast<std::size_t>(count), record);
  return InsertUnits(position, count, units, records.data(), relayout);
}

std::int32_t CEditText::OverwriteUnits(std::int32_t position, std::int32_t count, const char16_t* units,
                                       bool relayout) {
  if (count < 1) return Refuse(kNoSuchPart);
  CTextStoreAccess* access = GetAccess();
  const std::int32_t line = LineOf(position);
  const std::int32_t written = access && position >= 0 ? access->WriteUnits(position, count, units) : 0;
  if (written <= 0) return Refuse(kChangeFailed);
  // Overwriting keeps the length, so no position shifts and OnTextInserted is not used. The line
  // is still remembered as changed, so a later relayout reaches it even if none is asked for now.
  NotifyChangeInPlace(position, line, written);
  if (relayout) static_cast<void>(RelayoutLineSpan(line, line));  // always 1
  return written;
}

std::int32_t CEditText::SetSpanAttributes(std::int32_t position, std::int32_t count, const CharAttr* records,
                                          bool relayout) {
  if (count < 1) return Refuse(kNoSuchPart);
  CTextStoreAccess* access = GetAccess();
  const std::int32_t line = LineOf(position);
  const std::int32_t written = access && position >= 0 ? access->WriteCharAttrs(position, count, records) : 0;
  if (written <= 0) return Refuse(kChangeFailed);
  // Only attributes change and every unit stays where it is, hence the in-place notice as for
  // OverwriteUnits.
  NotifyChangeInPlace(position, line, written);
  if (relayout) static_cast<void>(RelayoutLineSpan(line, line));  // always 1
  return written;
}

// Hands the range to the store as it stands, without looking for elements, blocks or page control
// tags in it. DeleteSpan is the way for a range that may hold such items.
std::int32_t CEditText::DeletePlainUnits(std::int32_t position, std::int32_t count, bool relayout) {
  CTextStoreAccess* access = GetAccess();
  const std::int32_t line = LineOf(position);
  const std::int32_t deleted = access && position >= 0 && count > 0 ? access->DeleteUnits(position, count) : 0;
  if (deleted <= 0) return Refuse(kChangeFailed);
  static_cast<void>(Finish(position, line, -deleted, relayout));  // deletions answer the units removed
  return deleted;
}

namespace {

// A pair's closing tag gone, the document no longer holds the table or
// block the pair enclosed, unless it was the old place of a pair a move
// inside the control has just put in again.
void EndPagePair(CEditPublic* engine, std::uint16_t subtype) {
  // Only the closing subtype is looked up; a tag that closes no known pair changes nothing.
  const auto pair = std::find_if(std::begin(kPageControlPairs), std::end(kPageControlPairs),
                                 [&](const PageControlPair& p) { return p.end == subtype; });
  if (pair == std::end(kPageControlPairs) || !engine) return;
  // The moved bit excuses one deletion. It is cleared here so that the next closing tag of this
  // pair to go counts as a real removal.
  if ((engine->MovedPairBits() & pair->movedBit) != 0) {
    engine->SetMovedPairBits(engine->MovedPairBits() & ~pair->movedBit);
    return;
  }
  CDocumentModel* model = engine->Host().GetDocumentModel();
  TextStoreOwner* owner = model ? model->GetControl() : nullptr;
  if (!owner) return;
  const std::uint32_t flags = owner->GetDocumentStateFlags();
  if ((flags & pair->stateBit) != 0) owner->SetDocumentStateFlags(flags & ~pair->stateBit);
}

}  // namespace

// Deletes a mixed range item by item, since each kind has its own way out of the store. Items are
// never split, so the result can exceed count: a count of 3 over one character and an element of 6
// units removes 7. If an item cannot be removed the loop stops and the units already gone are
// returned; Refuse answers only when nothing went.
std::int32_t CEditText::DeleteSpan(std::int32_t position, std::int32_t count, bool relayout) {
  CTextStoreAccess* access = GetAccess();
  if (!access || position < 0) return Refuse(kNoSuchPart);
  // Never the end mark.
  count = std::min(count, GetTextLength() - position);
  if (count < 1) return Refuse(kNoSuchPart);
  const std::int32_t line = LineOf(position);
  CElementEditor editor(access->GetStore(), GetEngine() ? GetEngine()->Host().GetDocumentModel() : nullptr);
  std::int32_t total = 0;
  // The position stays fixed, because each removal draws the following text up to it.
  while (total < count) {
    std::int32_t length = 0;
    int unitClass = kCharacterUnit;
    const int item = GetElementAt(position, length, unitClass);
    std::int32_t removed = 0;
    if (item == tag::kElementKind && editor.GetElementType(position) == kFrameAnchorType) {
      // The frame goes first; its anchor only once the frame is gone.
      char16_t id[kFrameIdUnits] = {};
      std::int32_t anchor = 0;
      // The id is joined low unit first: units 5 and 1 give 5 + 65536 = 65541. The conditions run
      // in order, so a failed read or a frame that will not go leaves the anchor in the text and
      // ends the loop.
      if (editor.ReadElementPayload(position, id, kFrameIdUnits) == kFrameIdUnits && GetEngine() &&
          GetEngine()->DeleteFrame(static_cast<std::int32_t>(id[0] | (static_cast<std::uint32_t>(id[1]) << 16))) &&
          access->DeleteRuledLineElement(position, anchor)) {
        removed = length;
      }
    } else if (item == tag::kElementKind) {
      // A negative failure answer becomes 0, which the check below takes as the signal to stop.
      removed = std::max(editor.DeleteElement(position), 0);
    } else if (item == tag::kParagraphBlockKind) {
      std::int32_t block = 0;
      removed = access->DeleteParagraphBlock(position, block) ? block : 0;
    } else if (item == tag::kPageControlKind) {
      // The header must be read before the tag is deleted, since EndPagePair needs the subtype
      // afterwards.
      PageControlHeader header;
      CPageControlTags tags(access->GetStore());
      if (tags.Bind(access->GetStore(), position)) tags.GetHeader(header);
      std::int32_t tagLength = 0;
      removed = access->DeletePageControlTag(position, tagLength) ? tagLength : 0;
      if (removed > 0) EndPagePair(GetEngine(), header.subtype);
    } else if (length > 0) {
      removed = access->DeleteUnits(position, length);
    }
    if (removed <= 0) break;
    // Each removal is reported at once, so the line table, mark and caret match the store before
    // the next item is handled. The costlier relayout waits until the loop is done.
    static_cast<void>(OnTextInserted(position, line, -removed));  // ruled pieces follow on their own
    total += removed;
  }
  if (relayout) static_cast<void>(RelayoutLineSpan(line, line));  // always 1
  return total > 0 ? total : Refuse(kChangeFailed);
}

// Removes exactly one element starting at the position and answers 0 if there is none or it cannot
// be deleted.
std::int32_t CEditText::DeleteElement(std::int32_t position, bool relayout) {
  CTextStoreAccess* access = GetAccess();
  if (!access || position < 0) return 0;
  const std::int32_t line = LineOf(position);
  CElementEditor editor(access->GetStore(), GetEngine() ? GetEngine()->Host().GetDocumentModel() : nullptr);
  if (!editor.IsElementAt(position)) return 0;
  const std::int32_t removed = editor.DeleteElement(position);
  if (removed <= 0) return 0;
  static_cast<void>(Finish(position, line, -removed, relayout));  // deletions answer the units removed
  return removed;
}

std::int32_t CEditText::InsertFrameAnchor(std::int32_t position, std::int32_t frameId, bool flag, bool relayout) {
  CTextStoreAccess* access = GetAccess();
  std::int32_t inserted = 0;
  if (!access || position < 0 ||
      !access->InsertRuledLineElement(position, static_cast<std::uint32_t>(frameId), inserted, flag)) {
    return 0;
  }
  const std::int32_t line = LineOf(position);
  static_cast<void>(OnTextInserted(position, line, inserted));  // ruled pieces follow on their own
  // The relayout runs on to the end of the text, unlike the other insertions, which ask only for
  // their own line.
  if (relayout) static_cast<void>(RelayoutLineSpan(line, kToTextEnd));  // always 1
  return inserted;
}

// Takes out the anchor alone; the engine is not asked to delete the frame, as DeleteSpan does
// before it removes an anchor.
std::int32_t CEditText::DeleteFrameAnchor(std::int32_t position, bool relayout) {
  CTextStoreAccess* access = GetAccess();
  if (!access || position < 0) return 0;
  const std::int32_t line = LineOf(position);
  std::int32_t removed = 0;
  if (!access->DeleteRuledLineElement(position, removed) || removed <= 0) return 0;
  static_cast<void>(Finish(position, line, -removed, relayout));  // deletions answer the units removed
  return removed;
}

std::int32_t CEditText::GetParagraphFirstLine(std::int32_t line) {
  CTextFlow* flow = GetFlow();
  if (!flow || line < 0 || !flow->GetLine(line)) return -1;
  while (line > 0 && !flow->GetLine(line)->Has(CLayoutLine::kParagraphStart)) --line;
  return line;
}

int CEditText::SplitParagraphBefore(std::int32_t line, int flags) {
  // BreakParagraphAtLine works on the current line, so the line must first become current; landing
  // on another one would split in the wrong place. No relayout is done here, which leaves it to
  // the caller.
  if (SetLine(line) != line) return Refuse(kNoUsableLine);
  return BreakParagraphAtLine(false, flags);
}

// Makes the current line the start of a new paragraph that carries a copy of the old paragraph's
// block. Take a split at 52 with 8 block units copied: the block goes in at 52, then the line feed
// at 52 pushes it to 53, so the feed closes the old paragraph and the block opens the new one.
// Inserting the feed first would need a different place for the block.
int CEditText::BreakParagraphAtLine(bool relayout, int flags) {
  constexpr std::uint16_t kLinkedRecord = 38;
  constexpr std::int32_t kLinkedWords = 5;
  CTextStoreAccess* access = GetAccess();
  const std::int32_t line = GetCurrentLine();
  const std::int32_t first = GetParagraphFirstLine(line);
  // The line already starts its paragraph, so there is nothing to split.
  if (first == line) return 1;
  const std::int32_t p = first < 0 ? -1 : Lines().LineStart(first);
  std::int32_t b = Lines().LineStart(line);
  // Without a start of its own, the line begins where the one before ends: a start of 40 and a
  // length of 12 give 52.
  if (b < 0 && line > 0 && Lines().LineStart(line - 1) >= 0) {
    b = Lines().LineStart(line - 1) + Lines().LineLength(line - 1);
  }
  if (!access || p < 0 || b < 0) return Refuse(kPositionNotFound);
  std::int32_t carried = 0;
  // The copy is left out when the caller asks for it with kKeepParagraphBlock. Otherwise carried
  // receives the units it added, which are reported later apart from the line feed.
  if ((flags & kKeepParagraphBlock) == 0 && p < b &&
      !access->CopyParagraphBlock(p, b, carried, (flags & 1) != 0, false)) {
    return Refuse(kChangeFailed);
  }
  // A linked record takes its own first values as its continuation values.
  char16_t words[kLinkedWords] = {};
  std::int32_t count = 0;
  if (access->ReadParagraphRecord(b, kLinkedRecord, words, kLinkedWords, count) && count == kLinkedWords) {
    words[3] = words[1];
    words[4] = words[2];
    std::int32_t delta = 0;
    // Setting the record may change the block's length, so the difference joins the units carried
    // into the new paragraph.
    if (access->SetParagraphRecord(b, kLinkedRecord, kLinkedWords, words, nullptr, delta)) carried += delta;
  }
  const char16_t lineFeed = 10;
  if (access->InsertUnitsDefault(b, 1, &lineFeed) != 1) return Refuse(kChangeFailed);
  std::int32_t inserted = 1;
  // The new line feed takes the place of a line break that ended the previous line.
  const CLayoutLine* previous = line > 0 ? Lines().GetLineRecord(line - 1) : nullptr;
  bool hasBreak = false;
  for (std::int32_t i = 0; previous && i < previous->SegmentCount(); ++i) {
    if (previous->GetSegment(i)->flags & CLineSegment::kLineBreak) hasBreak = true;
  }
  // The old break sits just before the new feed. In the example it is removed at 51, the feed
  // moves to 51 and the block to 52, and the net change for the previous line is 0.
  if (hasBreak && b > 0 && access->DeleteUnits(b - 1, 1) == 1) {
    --inserted;
    --b;
  }
  // Two reports are needed because the feed belongs to the line before and the block to the new
  // paragraph's first line. The first shifts the lines that follow, so the second can use
  // positions after the feed.
  static_cast<void>(OnTextInserted(b, line - 1, inserted));  // ruled pieces follow on their own
  if (carried != 0) static_cast<void>(OnTextInserted(b + 1, line, carried));  // as above
  if (relayout) static_cast<void>(RelayoutLineSpan(line - 1, line));  // always 1
  return 1;
}

// ---- Bookkeeping after a change ----------------------------------------------------------

bool CEditText::OnTextInserted(std::int32_t position, std::int32_t line, std::int32_t change) {
  // Keeps everything that holds text positions in step with the store: the lines, the mark, the
  // line cache and the caret. A mark inside deleted text falls back to the start of the deletion:
  // mark 20 with 10 units removed at 15 gives max(15, 10) = 15.
  if (CTextFlow* flow = GetFlow(); flow && line >= 0) flow->ShiftPositions(line, position, change);
  // Text put in at the mark or before it moves it along; text taken away before it takes it back.
  if (marked_ >= 0 && position <= marked_) marked_ = change >= 0 ? marked_ + change : std::max(position, marked_ + change);
  Lines().InvalidateLineCache();
  if (change != 0 && GetEngine() && GetEngine()->GetCaret()) {
    GetEngine()->GetCaret()->OnTextChanged(GetPartNumber(), position, change, line, false);
  }
  // Remembers the furthest line touched since the last relayout, so that RelayoutLineSpan can
  // stretch its range over changes made without one.
  highestChanged_ = std::max(highestChanged_, line);
  // Ruled-line pieces of the line are moved by the ruled-line tables.
  return false;
}

void CEditText::NotifyChangeInPlace(std::int32_t position, std::int32_t line, std::int32_t count) {
  // The caret hears of an in-place change only on ruled lines; the last argument tells it that the
  // length stayed the same.
  if (Lines().IsKeisenLine(line) && GetEngine() && GetEngine()->GetCaret()) {
    GetEngine()->GetCaret()->OnTextChanged(GetPartNumber(), position, count, line, true);
  }
  highestChanged_ = std::max(highestChanged_, line);
}

// The first line of the group the layout must compose together with the
// given line. A wrapped line starts there with its line before, which may
// take text up when this one shrinks; lines before those keep their breaks.
// Composing from the paragraph's first line instead made every keystroke in
// a long paragraph recompose all of it.
std::int32_t CEditText::FormattingUnitStart(const CTextFlow& flow, std::int32_t line) {
  // The inner maximum keeps the upper bound from dropping below 0 when the flow has no lines.
  std::int32_t start = std::clamp(line, 0, std::max(flow.GetLastLineIndex(), 0));
  const CLayoutLine* record = flow.GetLine(start);
  if (start > 0 && record && !record->Has(CLayoutLine::kParagraphStart)) --start;
  for (;;) {
    record = flow.GetLine(start);
    if (start == 0 || !record) break;
    const bool joined = record->Has(CLayoutLine::kStartEarlier) || flow.IsContinuationLine(start - 1) != 0;
    if (!joined) break;
    --start;
  }
  return start;
}

// Sets a mark that OnTextInserted moves along with changes; a negative position clears it and
// answers 0. On a ruled line the composer is also given the cell, so the mark can be found again
// through the cell after a relayout.
int CEditText::MarkPosition(std::int32_t position) {
  marked_ = position;
  markInCell_ = false;
  if (position < 0) return 0;
  CTextFlow* flow = GetFlow();
  CLineComposer* composer = flow ? flow->GetComposer() : nullptr;
  const std::int32_t line = Lines().FindLineOfPosition(position, line_);
  if (composer && line >= 0 && Lines().IsKeisenLine(line)) markInCell_ = composer->SetCaretCell(line, position);
  return 1;
}

// Reads the mark once and clears it, so a second call answers 0. The composer's cell position,
// when there is one, takes precedence over the plain position. The output is left untouched if
// nothing was marked.
int CEditText::ReadMarkedPosition(std::int32_t& position) {
  std::int32_t at = marked_;
  CTextFlow* flow = GetFlow();
  CLineComposer* composer = markInCell_ && flow ? flow->GetComposer() : nullptr;
  std::int32_t cellLine = -1;
  std::int32_t cellPosition = -1;
  bool after = false;
  if (composer && composer->GetCaretCellPosition(cellLine, cellPosition, after)) at = cellPosition;
  marked_ = -1;
  markInCell_ = false;
  if (at < 0) return 0;
  position = at;
  return 1;
}

// For a position in cell text beyond what the current line shows, gives the column where the shown
// text ends. In every other case the answer is -1, so callers can also use it as a test for hidden
// text.
std::int32_t CEditText::FindColumnOfHiddenCellText(std::int32_t position) {
  CTextFlow* flow = GetFlow();
  CLineComposer* composer = flow ? flow->GetComposer() : nullptr;
  if (!composer || position < 0 || line_ < 0 || !Lines().IsKeisenLine(line_)) return -1;
  if (composer->IsAfterCellText(line_, position) != 1) return -1;
  const std::int32_t shown = composer->GetCellTextEnd(composer->GetCellRefAt(line_, position), line_);
  return shown < 0 ? -1 : FindColumnOfPosition(shown, false, false);
}

// Finds the items around a hidden position: before is the start of the item preceding it, atLength
// the length of the item at it, and end the point where the cell's own items stop. With hidden
// text from 100, a character there and an element of 4 units at 101, position 105 gives before =
// 101. The outputs count only when the result is true.
bool CEditText::FindHiddenCellItems(std::int32_t position, std::int32_t& before, std::int32_t& atLength,
                                    std::int32_t& end) {
  CTextFlow* flow = GetFlow();
  CLineComposer* composer = flow ? flow->GetComposer() : nullptr;
  if (FindColumnOfHiddenCellText(position) < 0 || !composer) return false;
  before = -1;
  atLength = 0;
  // Items from the end of what the cell shows, so an element is taken whole.
  std::int32_t length = 0;
  int unitClass = kCharacterUnit;
  for (std::int32_t at = composer->GetCellTextEnd(composer->GetCellRefAt(line_, position), line_);
       at >= 0 && at < position; at += length) {
    static_cast<void>(GetElementAt(at, length, unitClass));  // the length is what counts
    // A length of 0 would keep the walk at the same place for ever.
    if (length < 1) return false;
    before = at;
  }
  // Nothing precedes the position within the hidden text, for instance when it is exactly where
  // the shown text ends.
  if (before < 0) return false;
  // Only what the cell holds: its end is no item of its text.
  for (end = position;; end += length) {
    static_cast<void>(GetElementAt(end, length, unitClass));  // the length is what counts
    if (length < 1 || unitClass == kEndOfText || composer->IsAfterCellText(line_, end + length) != 1) break;
    // Set only on the first round; it stays 0 when the cell holds no item at the position itself.
    if (end == position) atLength = length;
  }
  return true;
}

int CEditText::RelayoutLineSpanMarked(std::int32_t first, std::int32_t last) {
  // RelayoutLineSpan drops the mark as its first step, so both fields are saved around it.
  // ReadMarkedPosition can then ask the composer where the marked cell position ended up.
  const std::int32_t mark = marked_;
  const bool inCell = markInCell_;
  const int done = RelayoutLineSpan(first, last);
  marked_ = mark;
  markInCell_ = inCell;
  return done;
}

int CEditText::RelayoutLineSpan(std::int32_t first, std::int32_t last) {
  // Only the marked relayout carries a mark through the lines it lays out.
  marked_ = -1;
  markInCell_ = false;
  CTextFlow* flow = GetFlow();
  if (last != kToTextEnd && last != kUntilStable && last < highestChanged_) last = highestChanged_;
  highestChanged_ = -1;
  if (flow && first >= 0) {
    const std::int32_t start = FormattingUnitStart(*flow, first);
    // An end before the start of the formatting group is raised to it, so at least that line is
    // composed; negative ends pass unchanged.
    if (last >= 0 && last < start) last = start;
    if (CALayoutManager* layout = flow->GetManager()) {
      static_cast<void>(layout->FormatEditedLines(flow, start, last));  // the lines show where it stopped
    } else {
      std::int32_t next = 0;
      // This path has no way to stop once lines are stable, so kUntilStable is widened to the end
      // of the text.
      const std::int32_t to = last == kUntilStable ? kToTextEnd : last;
      static_cast<void>(flow->FormatFlowLines(start, to, next));  // a line that cannot be laid out waits for the lazy layout
    }
  }
  // Cached line data may describe the old breaks, so it is dropped before the engine refreshes.
  Lines().InvalidateLineCache();
  if (GetEngine()) GetEngine()->RefreshAfterRelayout();
  return 1;
}

}  // namespace mavo::ovmavo
