/*
 * Runs ruby and index passes over one part of a document's text. Prepare must succeed first: it
 * binds the edit text, the store and the element reader to that part and fixes where the scan
 * starts. The passes then have the host search for words or index terms. The ruby pass also edits
 * the store and moves its own positions along with each edit, while the index passes only report
 * uses and pages to the host. Units are read through a cached window, which has to be reloaded
 * after an edit because the store shifts beneath it. Finish comes last and renews the layout if a
 * pass changed the text.
 */
#include "editor-control/elements/text_scan.h"

#include "editor-control/editing/edit_engine_host.h"
#include "editor-control/editing/edit_public.h"
#include "editor-control/editing/edit_text.h"
#include "editor-control/model/element_editor.h"
#include "editor-control/model/text_store_access.h"
#include "editor-control/textstore/char_attr.h"
#include "editor-control/textstore/text_elements.h"
#include "editor-control/textstore/text_store.h"

#include <algorithm>
#include <new>

namespace mavo::ovmavo {
namespace {

constexpr int kAreaMain = 2;
constexpr int kAreaFootnote = 3;
constexpr int kAreaFrame = 4;
constexpr int kAreaPageDecoration = 9;
// A reload outside the window starts this far before the wanted unit, so that short steps back
// stay in the window. The window must be longer than this, or UnitAt would load one that ends
// before its unit and answer 0.
constexpr std::int32_t kReloadBefore = 2048;

constexpr std::uint32_t kRubyHeaderFlags = 0x2000205;
// These two tell the parts of a ruby apart and are joined with the spacing or position flag, which
// both parts carry: evenly spaced gives 0x3 for the base and 0x82 for the reading.
constexpr std::uint16_t kRubyBaseFlag = 0x1;
constexpr std::uint16_t kRubyReadingFlag = 0x80;
constexpr std::uint16_t kEvenlySpaced = 2;
constexpr std::uint16_t kPosition2 = 8;
constexpr std::uint16_t kPosition3 = 16;

constexpr std::uint16_t kTypeTwoPartHost = 6;
// Bits 22 and 23 of a character record's flags, read together as a value from 0 to 3.
constexpr int kSwitch22Shift = 22;

constexpr std::int32_t kIndexEntryNumberUnit = 8;
constexpr char16_t kIndexEntryTerm[] = u"\\{索引項目\\}";
constexpr char16_t kIndexEntryPrefix[] = u"IndexEntry";

// Types that may stand further out than the innermost element around a ruby's range. The list is
// much shorter than the one for the innermost element and for elements within the range.
bool OuterTypeAllowed(std::uint16_t t) { return t == 17 || t == 7; }

bool InnerTypeAllowed(std::uint16_t t) {
  switch (t) {
    case 7: case 17: case 10: case 11: case 12: case 13: case 14: case 69: case 67:
      return true;
    default:
      return false;
  }
}

}  // namespace

CTextScan::CTextScan(CEditPublic* edit, TextScanHost& host) : edit_(edit), host_(host) {}
CTextScan::~CTextScan() = default;

// scanStart_ falls to -1 first, so after a failed call the passes refuse to run instead of using
// an earlier start. Index mode starts at 0 whatever the caret says; other modes need a caret
// position from 0 to the store's last unit.
bool CTextScan::Prepare(int mode, const TextScanCaret& caret, std::int32_t line, std::int32_t lastLine) {
  scanStart_ = -1;
  if (!edit_) return false;
  if (caret.areaKind != kAreaMain && caret.areaKind != kAreaFootnote && caret.areaKind != kAreaFrame &&
      caret.areaKind != kAreaPageDecoration) {
    return false;
  }
  try {
    text_ = std::make_unique<CEditText>(edit_);
    if (text_->SelectPart(caret.part) != 1 || !text_->GetAccess()) return false;
    store_ = text_->GetAccess()->GetStore();
    if (!store_) return false;
    elements_ = std::make_unique<CTextElements>(store_);
    window_.assign(kWindowUnits, u'\0');
  } catch (const std::bad_alloc&) {
    return false;
  }
  part_ = caret.part;
  const std::int32_t end = store_->Count() - 1;
  if (mode == kModeIndex) {
    scanStart_ = 0;
    startLine_ = 0;
  } else {
    // A negative position means the caret is known by line and column only. If that line cannot be
    // selected, the position stays negative and the call fails below.
    std::int32_t at = caret.position;
    startLine_ = caret.line;
    if (at < 0 && text_->SetLine(caret.line) == caret.line) {
      // past the line's last column the pass starts on the next line
      at = text_->GetColumnPosition(caret.column, -1, true);
      if (at < 0) at = text_->GetLineStart() + text_->GetLineLength();
    }
    if (at < 0 || at > end) return false;
    scanStart_ = at;
  }
  LoadWindow(scanStart_);
  const std::int32_t from = line < 0 ? startLine_ : line;
  if (text_->SetLine(from) == from) static_cast<void>(text_->RelayoutFromLine(lastLine));  // always 1
  return true;
}

// Lines are laid out again from startLine_ to the end of the text. If lines are not being kept up,
// or that line can no longer be selected, the host resets the whole page layout instead.
void CTextScan::Finish() {
  if (!changed_) return;
  if (updateLines_ && text_ && text_->SetLine(startLine_) == startLine_) {
    static_cast<void>(text_->RelayoutFromLine(CEditText::kToTextEnd));  // always 1
    return;
  }
  host_.ResetPageLayout();
}

// A negative position is raised to 0, so callers may subtract kReloadBefore without a check. A
// position at or past the end leaves an empty window.
void CTextScan::LoadWindow(std::int32_t position) {
  windowStart_ = std::max<std::int32_t>(0, position);
  const std::int32_t available = store_ ? store_->Count() - windowStart_ : 0;
  const std::int32_t n = std::clamp<std::int32_t>(available, 0, kWindowUnits);
  windowCount_ = n > 0 ? store_->ReadUnits(windowStart_, n, window_.data()) : 0;
}

// Answers 0 outside the text, so a caller cannot tell that from a stored 0. A miss at 5000 loads
// from 2952 and reads index 2048; a miss at 100 loads from 0 and reads index 100.
char16_t CTextScan::UnitAt(std::int32_t position) {
  if (!store_ || position < 0 || position >= store_->Count()) return 0;
  if (position < windowStart_ || position >= windowStart_ + windowCount_) LoadWindow(position - kReloadBefore);
  const std::int32_t i = position - windowStart_;
  return i >= 0 && i < windowCount_ ? window_[static_cast<std::size_t>(i)] : 0;
}

// ---- Ruby -------------------------------------------------------------------------

// One step of a walk that goes into elements: over an element's header, a
// part-open tag, a part-close tag or any other tag; a text unit is one.
std::int32_t CTextScan::Step(std::int32_t p, bool& textUnit) {
  textUnit = false;
  const char16_t u = UnitAt(p);
  if (u == tag::kPartClose) return p + tag::kPartCloseLength;
  if (u != tag::kOpen) {
    textUnit = true;
    return p + 1;
  }
  // Part tags and element headers both begin with the open unit, so the unit alone does not settle
  // the length.
  if (elements_->IsPartTagAt(p)) return p + tag::kPartOpenLength;
  if (elements_->IsElementAt(p)) {
    const std::int32_t header = elements_->GetElementHeaderLength(p);
    // An unknown length counts as 1, here and for other tags below, so that a walk moves forward
    // even over a damaged tag.
    return p + (header > 0 ? header : 1);
  }
  char16_t head[tag::kTagHeadUnits] = {};
  int kind = -1;
  std::int32_t length = 1;
  if (store_->ReadUnits(p, tag::kTagHeadUnits, head) != tag::kTagHeadUnits ||
      !GetTagKindAndLength(head, tag::kTagHeadUnits, kind, length) || length < 1) {
    length = 1;
  }
  return p + length;
}

// Lists the elements around a position from the innermost to the outermost: front() is the
// nearest, back() the one a walk has to start from to meet them all. An outer element must start
// before the one inside it, which also ends the loop.
void CTextScan::OpenElements(std::int32_t position, std::vector<std::int32_t>& out) {
  out.clear();
  for (std::int32_t at = elements_->FindEnclosingElement(position); at >= 0;) {
    out.push_back(at);
    const std::int32_t outer = elements_->FindEnclosingElement(at);
    at = outer < at ? outer : -1;
  }
}

// The range is half-open and must leave out the store's last unit: with 10 units, end may be 9 at
// most. Its first and last units must share the same innermost element, or the ruby would cross an
// element's border.
bool CTextScan::CanSetRuby(std::int32_t start, std::int32_t end) {
  if (!store_ || start < 0 || end <= start || end > store_->Count() - 1) return false;
  std::vector<std::int32_t> atStart, atEnd;
  OpenElements(start, atStart);
  OpenElements(end - 1, atEnd);
  const std::int32_t inner = atStart.empty() ? -1 : atStart.front();
  if (inner != (atEnd.empty() ? -1 : atEnd.front())) return false;
  if (inner >= 0 && elements_->GetElementType(inner) == kTypeTwoPartHost) {
    const std::int32_t second = elements_->FindPart(inner, 1);
    const std::int32_t length = second < 0 ? -1 : elements_->GetPartLength(second);
    if (second >= 0 && start >= second && start < second + length) return false;
  }
  // The walk starts at the outermost element's header, so that the surrounding elements are judged
  // as well as those in the range. With type 17 at 0, type 10 at 20 and a range from 40, both
  // pass; with the two types swapped, the 10 lies further out and the range is refused.
  for (std::int32_t p = atStart.empty() ? start : atStart.back(); p < end;) {
    if (UnitAt(p) == tag::kOpen && elements_->IsElementAt(p)) {
      const std::uint16_t type = elements_->GetElementType(p);
      if (inner >= 0 && p < inner ? !OuterTypeAllowed(type) : !InnerTypeAllowed(type)) return false;
    }
    bool textUnit = false;
    p = Step(p, textUnit);
  }
  return !HasMixedSwitch22(start, end);
}

// True if the text units hold both a value of 2 or 3 and a value of 0 or 1. Flags of 0x800000 give
// 2 and 0x400000 give 1, so those two together refuse a ruby. Tags, and units whose record cannot
// be read, have no say.
bool CTextScan::HasMixedSwitch22(std::int32_t start, std::int32_t end) {
  bool high = false, low = false;
  for (std::int32_t p = start; p < end;) {
    bool textUnit = false;
    const std::int32_t at = p;
    p = Step(p, textUnit);
    if (!textUnit) continue;
    CharAttr record;
    if (!store_->GetCharAttr(at, record)) continue;
    const std::uint32_t value = (record.flags >> kSwitch22Shift) & 3u;
    (value >= 2 ? high : low) = true;
  }
  return high && low;
}

bool CTextScan::InsertRubyElement(std::int32_t start, std::int32_t end, std::uint16_t flagByte,
                                  std::u16string_view reading) {
  CElementEditor editor(store_, edit_ ? edit_->Host().GetDocumentModel() : nullptr);
  const std::int32_t inserted =
      editor.WrapRangeWithParts(start, end - start, element_type::kRuby, kRubyHeaderFlags, 0, nullptr, 0, 0,
                                static_cast<std::uint16_t>(flagByte | kRubyBaseFlag), 1,
                                static_cast<std::uint16_t>(flagByte | kRubyReadingFlag), reading);
  // Reloaded before the result is looked at, so that the window matches the store on either
  // outcome.
  LoadWindow(start - kReloadBefore);
  if (inserted <= 0) return false;
  changed_ = true;
  if (updateLines_) static_cast<void>(text_->OnTextInserted(start, startLine_, inserted));  // pieces follow themselves
  return true;
}

// Starts from the outermost element around start, so an element that encloses the range is
// unwrapped too. start and end are moved so that they still bound the same text afterwards.
std::int32_t CTextScan::RemoveElementsOfType(std::int32_t& start, std::int32_t& end, std::uint16_t type) {
  std::vector<std::int32_t> open;
  OpenElements(start, open);
  std::int32_t p = open.empty() ? start : open.back();
  CElementEditor editor(store_, edit_ ? edit_->Host().GetDocumentModel() : nullptr);
  std::int32_t removedCount = 0;
  while (p < end && p < store_->Count() - 1) {
    if (UnitAt(p) != tag::kOpen || !elements_->IsElementAt(p) || elements_->GetElementType(p) != type) {
      bool textUnit = false;
      p = Step(p, textUnit);
      continue;
    }
    // where the kept content sits before and after
    const std::int32_t partOpen = elements_->FindPart(p, 0);
    // Measured before the unwrap, since the tags these positions come from are gone after it. The
    // part's length includes its open and close tags, which the content length leaves out.
    const std::int32_t contentStart = partOpen < 0 ? p : partOpen + tag::kPartOpenLength;
    const std::int32_t partLength = partOpen < 0 ? 0 : elements_->GetPartLength(partOpen);
    const std::int32_t contentLength = std::max(0, partLength - tag::kPartOpenLength - tag::kPartCloseLength);
    const std::int32_t elementEnd = elements_->GetElementEnd(p);
    const std::int32_t removed = editor.UnwrapElement(p);
    LoadWindow(p - kReloadBefore);
    // p has not moved, so going on after a failed unwrap would try the same element forever.
    if (removed <= 0) break;
    changed_ = true;
    ++removedCount;
    // Maps an old position to its new one, with the first part's content taken as what remains.
    // For an element from 10 to 50 with content from 30 to 32, 38 units go: 30 becomes 10, 32
    // becomes 12 and 60 becomes 22. A position in the header falls to 10, one behind the content
    // to 12.
    const auto follow = [&](std::int32_t q) {
      if (q < p) return q;
      if (q >= contentStart && q <= contentStart + contentLength) return p + (q - contentStart);
      if (elementEnd >= 0 && q >= elementEnd) return q - removed;
      return q < contentStart ? p : p + contentLength;
    };
    start = follow(start);
    end = follow(end);
    if (updateLines_) static_cast<void>(text_->OnTextInserted(p, startLine_, -removed));  // pieces follow themselves
    // the unwrapped content is walked as well: it may hold more of the type
  }
  return removedCount;
}

// The ruby must enclose start and reach at least to end; ending exactly there is enough. A ruby
// whose end cannot be found counts as covering the range, so no second one is added.
bool CTextScan::LiesInRuby(std::int32_t start, std::int32_t end) {
  std::vector<std::int32_t> open;
  OpenElements(start, open);
  for (const std::int32_t at : open) {
    if (elements_->GetElementType(at) != element_type::kRuby) continue;
    const std::int32_t last = elements_->GetElementEnd(at);
    if (last < 0 || end <= last) return true;
  }
  return false;
}

// Counts the finds that lost a ruby when removing, and the rubies inserted when adding or
// replacing. A replace first removes the old rubies, so a find where the new one is refused has
// changed the text without being counted.
std::int32_t CTextScan::SetRubyPass(std::int32_t command, std::u16string_view word, std::u16string_view reading,
                                    bool evenlySpacing, std::int32_t position) {
  if (!store_ || scanStart_ < 0 || word.empty()) return 0;
  std::uint16_t flagByte = 0;
  // Even spacing wins over the position; a position other than 2 or 3 sets no flag.
  if (evenlySpacing) flagByte = kEvenlySpaced;
  else if (position == 2) flagByte = kPosition2;
  else if (position == 3) flagByte = kPosition3;
  std::int32_t count = 0;
  std::int32_t from = scanStart_;
  try {
    for (;;) {
      std::int32_t start = 0, end = 0;
      if (host_.FindNext(part_, word, from, start, end) != 1 || end <= start) break;
      bool counted = false;
      if (command == kRemoveRuby || command == kReplaceRuby) {
        counted = RemoveElementsOfType(start, end, element_type::kRuby) > 0 && command == kRemoveRuby;
      }
      if (command == kReplaceRuby || (command == kAddRuby && !LiesInRuby(start, end))) {
        if (CanSetRuby(start, end)) {
          const std::int32_t before = store_->Count();
          counted = InsertRubyElement(start, end, flagByte, reading);
          // The search goes on from end, which has to pass the new tags and reading: a word at 10
          // to 12 that gains 30 units ends at 42. Left at 12, the next search would start inside
          // the new ruby.
          if (counted) end += store_->Count() - before;
        }
      } else if (command != kRemoveRuby && command != kReplaceRuby && command != kAddRuby) {
        break;
      }
      if (counted) ++count;
      from = end;
    }
  } catch (const std::bad_alloc&) {
    // the pass ends with what it did
  }
  return count;
}

// ---- Index passes -------------------------------------------------------------------

bool CTextScan::PageOf(std::int32_t position, std::int32_t pageOffset, std::int32_t& page) {
  std::int32_t numbered = 0;
  if (!host_.NumberedPageOf(position, numbered)) return false;
  page = numbered + pageOffset;
  return page >= 0;
}

// Returns the number of index entry elements, or -1 if the search fails or an element has no entry
// of its name. Marks and pages given to the host before a -1 stay there.
std::int32_t CTextScan::IndexEntryPass(std::int32_t pageOffset, std::int32_t pageMode) {
  if (!store_ || scanStart_ < 0) return -1;
  const std::int32_t entries = host_.CountIndexEntries();
  std::int32_t found = 0;
  std::int32_t from = 0;
  for (;;) {
    std::int32_t start = 0, end = 0;
    const int got = host_.FindNext(part_, kIndexEntryTerm, from, start, end);
    if (got < 0) return -1;
    if (got == 0) break;
    // The term can also match something that is no index entry element. The search then moves on
    // by at least one unit, so it cannot find the same place again.
    if (!elements_->IsElementAt(start) || elements_->GetElementType(start) != element_type::kIndexEntry) {
      from = std::max(end, start + 1);
      continue;
    }
    ++found;
    std::u16string name = kIndexEntryPrefix;
    // The number makes the entry's name: 3 looks for "IndexEntry3", 0 for "IndexEntry" alone.
    const char16_t number = UnitAt(start + kIndexEntryNumberUnit);
    if (number != 0) {
      const std::string digits = std::to_string(static_cast<unsigned>(number));
      name.append(digits.begin(), digits.end());
    }
    std::int32_t index = -1;
    TextScanHost::IndexEntry entry;
    // Stops at the first match, before another read, so entry still holds the matched record when
    // its level is used below.
    for (std::int32_t i = 0; i < entries && index < 0; ++i) {
      if (host_.ReadIndexEntry(i, entry) && entry.name == name) index = i;
    }
    if (index < 0) return -1;
    host_.MarkIndexEntryUsed(index);
    std::int32_t page = 0;
    // Bit 0 of pageMode stands for level 1: a pageMode of 4 gives pages to level 3 only. The range
    // check keeps the shift valid, and levels outside it get no page.
    const bool levelBit = entry.level >= 1 && entry.level <= 31 && ((pageMode >> (entry.level - 1)) & 1) != 0;
    if (levelBit && PageOf(start, pageOffset, page)) {
      // Cleared for each element, so when several share a number, the last one with a usable page
      // decides.
      host_.ClearIndexPages(index);
      host_.AddIndexPage(index, static_cast<std::int16_t>(page));
    }
    const std::int32_t after = elements_->GetElementEnd(start);
    from = after > start ? after : start + 1;
  }
  return found;
}

// Searches the whole text for each entry's word. Unlike the element pass, it clears the pages once
// per entry, even for an empty word, and then adds one for each find whose page is usable.
std::int32_t CTextScan::IndexWordPass(std::int32_t pageOffset, std::int32_t pageMode) {
  if (!store_ || scanStart_ < 0) return -1;
  std::int32_t total = 0;
  const std::int32_t entries = host_.CountIndexEntries();
  for (std::int32_t i = 0; i < entries; ++i) {
    TextScanHost::IndexEntry entry;
    if (!host_.ReadIndexEntry(i, entry)) continue;
    host_.ClearIndexPages(i);
    if (entry.word.empty()) continue;
    const bool levelBit = entry.level >= 1 && entry.level <= 31 && ((pageMode >> (entry.level - 1)) & 1) != 0;
    std::int32_t from = 0;
    for (;;) {
      std::int32_t start = 0, end = 0;
      const int got = host_.FindNext(part_, entry.word, from, start, end);
      if (got < 0) return -1;
      if (got == 0) break;
      ++total;
      host_.MarkIndexEntryUsed(i);
      // Without pages to collect, one find is enough to mark the entry as used. A word that occurs
      // five times thus adds 5 to the total if its level takes pages, and otherwise 1.
      if (!levelBit) break;
      std::int32_t page = 0;
      if (PageOf(start, pageOffset, page)) host_.AddIndexPage(i, static_cast<std::int16_t>(page));
      from = std::max(end, start + 1);
    }
  }
  return total;
}

}  // namespace mavo::ovmavo
