/*
 * Keeps the outcome of a search and offers it to macros as strings, numbers and flags, with
 * methods to select, jump to or replace the match. ApplySearchReport and SetPageRowColumn fill the
 * fields, and the jump and replace methods work from the stored part, start and end. Each method
 * that acts on the document calls Resolve first and returns without setting a result if that
 * fails. The replace methods also need the status flag, which a macro can write. Templates indexed
 * by a small number serve the plain members, and the row table at the end ties them to their
 * public names.
 */
#include "editor-control/shell/document/search/search_result.h"

#include "editor-control/caret/edit_caret.h"
#include "editor-control/editing/edit_public.h"
#include "editor-control/automation/macro_arg_list.h"
#include "editor-control/automation/macro_value.h"
#include "editor-control/shell/interfaces/control_events.h"
#include "editor-control/shell/document/children/document_child_table.h"
#include "editor-control/shell/document/search/document_search_host.h"
#include "editor-control/language/search_drivers.h"
#include "editor-control/language/search/search_replacer.h"
#include "editor-control/editing/edit_text.h"
#include "editor-control/automation/macro_string_ref.h"
#include "editor-control/common/member_helpers.h"
#include "editor-control/shell/core/vantor_control.h"
#include "editor-control/textstore/text_elements.h"
#include "editor-control/textstore/text_store.h"
#include "editor-control/textstore/text_store_table.h"
#include "editor-control/textstore/undo_manager.h"

#include <algorithm>

namespace mavo::ovmavo {

namespace {

constexpr std::int32_t kKindString = 1;
constexpr std::int32_t kKindStyle = 2;
// The undo entry that marks a selection made from a search result.
constexpr std::uint32_t kUndoSearchSelect = 16;
constexpr std::int32_t kRangeTypeSearch = 1;
constexpr std::int32_t kRangeStatusSelected = 2;

// Numbers in member order.
enum Number { kStyle, kSearchKind, kStartTdp, kEndTdp, kErrorPosition, kReplaceCount, kPage, kRow, kColumn };

}  // namespace

CSrhResult::CSrhResult(const CVantorControl& control) : CDocumentChild(&SearchResultClassInfo(), control) {}

// Overwrites the match fields but leaves the string and style flags, the search kind, and the
// page, row and column alone. Captures are cut to kMaxCaptureUnits; the capture count is taken as
// reported.
void CSrhResult::SetOutcome(const SearchReport& r) {
  status_ = r.status;
  strings_[0] = r.string1;
  strings_[1] = r.string2;
  strings_[2] = r.string3;
  style_ = r.styleKind;
  part_ = r.part;
  start_ = r.start;
  end_ = r.end;
  length_ = r.length;
  captures_ = r.captures.substr(0, kMaxCaptureUnits);
  captureCount_ = r.captureCount;
  errorPosition_ = r.errorPosition;
  replaceCount_ = r.replaceCount;
}

// A negative styleKind marks a text search. A successful one sets the string flag and search kind
// 1. A failed style search clears the style flag but keeps the earlier search kind, since the kind
// changes only on success.
void CSrhResult::ApplySearchReport(const SearchReport& r) {
  SetOutcome(r);
  const bool text = r.styleKind < 0;
  (text ? stringStatus_ : styleStatus_) = r.status;
  if (r.status) searchKind_ = text ? kKindString : kKindStyle;
}

// These three do not come with the report, so they keep their values until this is called again.
void CSrhResult::SetPageRowColumn(std::int32_t page, std::int32_t row, std::int32_t column) {
  page_ = page;
  row_ = row;
  column_ = column;
}

// The stored end is the last unit of the match: units 10 to 14 answer a start of 10 and an end of
// 15.
std::int32_t CSrhResult::NumberAt(int k) const {
  switch (k) {
    case kStyle:
      return style_;
    case kSearchKind:
      return searchKind_;
    case kStartTdp:
      return start_;
    // The member answers one past the last unit.
    case kEndTdp:
      return end_ + 1;
    case kErrorPosition:
      return errorPosition_;
    case kReplaceCount:
      return replaceCount_;
    case kPage:
      return page_;
    case kRow:
      return row_;
    // Also serves kColumn, so a new Number without a case of its own would answer the column.
    default:
      return column_;
  }
}

// Returns a reference so that the getter and the setter share one mapping: 0 is the overall
// status, 1 the string status and anything else the style status.
bool& CSrhResult::FlagAt(int k) { return k == 0 ? status_ : (k == 1 ? stringStatus_ : styleStatus_); }

template <int K>
void CSrhResult::MemberGetString(Args&, Value& result) {
  panes::SetText(result, strings_[K]);
}

template <int K>
void CSrhResult::MemberGetNumber(Args&, Value& result) {
  result.SetLong(NumberAt(K));
}

template <int K>
void CSrhResult::MemberGetFlag(Args&, Value& result) {
  result.SetBool(FlagAt(K));
}

template <int K>
void CSrhResult::MemberPutFlag(Args& args, Value&) {
  // Any nonzero number sets the flag. Writing index 0 changes status_, which decides whether
  // ReplaceString and ReplaceStyle go ahead.
  FlagAt(K) = panes::LastArg(args).ToLong() != 0;
}

// Ends the caret's current range; it does not build one from the stored start and end. The event
// is fired and 0 answered even when there is no caret.
void CSrhResult::MemberSelect(Args&, Value& result) {
  Context c;
  if (!Resolve(c)) return;
  // a lost undo record costs the undo of the selection, not the selection
  if (CUndoManager* log = c.control->GetUndoManager()) static_cast<void>(log->Record(kUndoSearchSelect));
  if (CEditCaret* caret = c.control->GetEditCaret()) caret->EndRange();
  automation::MacroValue status[2];
  // The event takes the range type first and the status second.
  status[0].SetLong(kRangeTypeSearch);
  status[1].SetLong(kRangeStatusSelected);
  c.control->FireEvent(kEventRangeStatusChanged, status, 2);
  result.SetLong(0);
}

namespace {

constexpr std::int32_t kHiliteNone = 0;
constexpr std::int32_t kHiliteMatch = 1;
constexpr std::int32_t kHiliteMatchOrContent = 2;
constexpr std::int32_t kHiliteJumpOnly = 3;
constexpr std::int32_t kHiliteAfterContent = 4;
constexpr std::uint32_t kJumpArgsShort = 1;
constexpr std::uint32_t kJumpArgsFull = 5;
constexpr std::int32_t kJumpRefused = 0x01010001;
constexpr std::int32_t kTagOpenTags = 12;  // the units of an element's open and close tags

}  // namespace

// With Hilite 4 the caret goes past the tag's content, or to the unit before
// the first tag inside it; 3 jumps to the start. Other values highlight a
// stretch from the start as the range being made.
void CSrhResult::MemberJump(Args& args, Value& result) {
  Context c;
  if (!Resolve(c)) return;
  // A missing argument reads as 0, but the count test below then refuses the call, as 0 arguments
  // is neither 1 nor 5. Hilite 3 and 4 pass with any count.
  const std::int32_t hilite = args.GetCount() > 0 ? args.GetArg(0)->ToLong() : 0;
  const std::uint32_t count = args.GetCount();
  if (hilite != kHiliteJumpOnly && hilite != kHiliteAfterContent && count != kJumpArgsShort && count != kJumpArgsFull) {
    result.SetLong(kJumpRefused);
    return;
  }
  CEditCaret* caret = c.control->GetEditCaret();
  if (!caret) {
    result.SetLong(kJumpRefused);
    return;
  }
  // The part has to be current before the jump or selection, since start_ counts within part_.
  if (caret->GetPartNumber() != part_ && caret->MoveToPart(part_) != 1) {
    result.SetLong(kJumpRefused);
    return;
  }
  std::int32_t target = start_;
  std::int32_t highlight = 0;
  CTextStore* store = nullptr;
  CTextStoreTable* stores = c.control->GetTextStoreTable();
  // A missing store is no refusal: the tag scan or element measurement is skipped, and the caret
  // is still placed.
  const bool haveStore = stores && stores->FindStore(part_, store) && store;
  if (hilite == kHiliteAfterContent) {
    // With start 100 and a String3 of 8 units, the target is 108. If the first open tag in that
    // stretch is at 104, the target becomes 103. A tag at position 0 keeps the target at 0.
    target = start_ + static_cast<std::int32_t>(strings_[2].size());
    for (std::int32_t p = start_; haveStore && p < target && p < store->Count() - 1; ++p) {
      if (store->GetUnit(p) == tag::kOpen) {
        target = p > 0 ? p - 1 : 0;
        break;
      }
    }
  } else if (hilite == kHiliteMatch) {
    highlight = length_;
  } else if (hilite == kHiliteMatchOrContent) {
    // A match of length 0 falls back to the size of String3.
    highlight = length_ != 0 ? length_ : static_cast<std::int32_t>(strings_[2].size());
  } else if (hilite != kHiliteNone && hilite != kHiliteJumpOnly && haveStore) {
    CTextElements elements(store);
    // An element of 30 units highlights 18. One of 12 or fewer gives 0, which turns the selection
    // into a plain jump.
    highlight = std::max(elements.GetPartLength(start_, 0) - kTagOpenTags, 0);
  }
  const int jumped = highlight > 0 ? caret->SelectByPosition(target, highlight, CEditCaret::kSelectShown)
                                   : caret->JumpToPosition(target, CEditCaret::kPlaceByMove);
  result.SetLong(jumped == 1 ? 0 : kJumpRefused);
}

void CSrhResult::MemberReplaceString(Args& args, Value& result) {
  Context c;
  if (!Resolve(c)) return;
  // Without a successful match the stored positions mean nothing, so the call ends before any text
  // is touched.
  if (!status_) {
    result.SetLong(kSearchFailed);
    return;
  }
  automation::MacroStringRef text;
  if (args.GetCount() > 0) args.GetArg(0)->ToString(text);
  // Rebuilds only the part, positions and captures for the replacer; the other report fields keep
  // their initial values. The replacer's code is answered as it comes.
  SearchReport match;
  match.status = status_;
  match.part = part_;
  match.start = start_;
  match.end = end_;
  match.captures = captures_;
  match.captureCount = captureCount_;
  DocumentSearchHost host(*c.control, *c.document);
  SearchRequest request{c.control, nullptr, &host};
  result.SetLong(ReplaceFoundMatch(request, match, std::u16string_view(text.GetText(), text.GetLength())));
}

// The 32 attribute arguments over the match, unless it touches a correction mark.
void CSrhResult::MemberReplaceStyle(Args& args, Value& result) {
  Context c;
  if (!Resolve(c)) return;
  if (!status_) {
    result.SetLong(kSearchFailed);
    return;
  }
  // the match stays the match: another call applies to the same units, never to the text's start
  SearchReport report;
  // Strings, captures and the error position are not copied, so each SetOutcome below replaces the
  // stored ones with those of a fresh report. The replace count stays at its initial value unless
  // the change succeeds.
  report.status = status_;
  report.styleKind = style_;
  report.part = part_;
  report.start = start_;
  report.end = end_;
  report.length = length_;
  CEditPublic* edit = c.control->GetEditPublic();
  CEditText text(edit);
  if (!edit || text.SelectPart(part_) != 1) {
    SetOutcome(report);
    result.SetLong(kSearchFailed);
    return;
  }
  // Tested before the undo step is closed, so a refusal leaves both the text and the undo log as
  // they were.
  if (HasCorrectionElement(text, start_, end_)) {
    SetOutcome(report);
    result.SetLong(kReplaceRefused);
    return;
  }
  if (CUndoManager* log = c.control->GetUndoManager()) static_cast<void>(log->EndStep());  // an empty step closes too
  DocumentSearchHost host(*c.control, *c.document);
  // The end is inclusive, hence the added 1: units 20 to 22 make a count of 3.
  if (!host.ApplyCharAttributes(args, part_, start_, end_ - start_ + 1)) {
    SetOutcome(report);
    result.SetLong(kSearchFailed);
    return;
  }
  // Both lines are looked up after the attributes are applied.
  const std::int32_t first = text.SetLineOfPosition(start_);
  const std::int32_t last = text.SetLineOfPosition(end_);
  // The lookup of the last line may have moved the current line, so the first is set again before
  // the relayout.
  if (first >= 0 && text.SetLine(first) == first) {
    // If the last line was not found, its negative number is below first, and the span shrinks to
    // the first line alone.
    static_cast<void>(text.RelayoutLineSpan(first, last < first ? first : last));  // always 1
  }
  report.replaceCount = 1;
  SetOutcome(report);
  result.SetLong(0);
}

namespace {

using namespace platform;
using namespace children;
using R = CSrhResult;

#define MAVO_STRING(k) \
  constexpr UvraEntry kString##k { Fn<R, &R::MemberGetString<k>>, &kMin0, &kNoParams, kTypesString }
// The enumerator's name is both the template argument and part of the entry's name, so kPage
// yields kNumber_kPage. Renaming an enumerator means renaming its row entry too.
#define MAVO_NUMBER(n) \
  constexpr UvraEntry kNumber_##n { Fn<R, &R::MemberGetNumber<n>>, &kMin0, &kNoParams, kTypesLong }
#define MAVO_FLAG(k)                                                                            \
  constexpr UvraEntry kGetFlag##k{Fn<R, &R::MemberGetFlag<k>>, &kMin0, &kNoParams, kTypesBool}; \
  constexpr UvraEntry kPutFlag##k { Fn<R, &R::MemberPutFlag<k>>, &kMin0, &kOneValue, kTypesPutBool }
MAVO_STRING(0);
MAVO_STRING(1);
MAVO_STRING(2);
MAVO_NUMBER(kStyle);
MAVO_NUMBER(kSearchKind);
MAVO_NUMBER(kStartTdp);
MAVO_NUMBER(kEndTdp);
MAVO_NUMBER(kErrorPosition);
MAVO_NUMBER(kReplaceCount);
MAVO_NUMBER(kPage);
MAVO_NUMBER(kRow);
MAVO_NUMBER(kColumn);
// The indices must agree with FlagAt, and the rows below give them their public names.
MAVO_FLAG(0);
MAVO_FLAG(1);
MAVO_FLAG(2);
#undef MAVO_STRING
#undef MAVO_NUMBER
#undef MAVO_FLAG

constexpr UvraEntry kSelect{Fn<R, &R::MemberSelect>, &kMin0, &kNoParams, kTypesLong};
// The table lets through up to five arguments; MemberJump itself narrows the count and reads only
// the first.
constexpr UvraEntry kJump{Fn<R, &R::MemberJump>, &kMin0, &kOptional<5>, kTypesLong};
constexpr UvraEntry kReplaceString{Fn<R, &R::MemberReplaceString>, &kMin0, &kOptional<1>, kTypesLong};
constexpr UvraEntry kReplaceStyle{Fn<R, &R::MemberReplaceStyle>, &kMin0, &kOptional<32>, kTypesLong};

constexpr std::uint32_t M = kUvraKindMethod;
// A property row holds a name, a getter and, for the three flags, a setter. Method rows have a
// null setter and the method kind. String indices start at 0 while the names start at 1, so
// String3 is strings_[2].
constexpr Row kRows[] = {
    {u"String1", &kString0},
    {u"String2", &kString1},
    {u"String3", &kString2},
    {u"Style", &kNumber_kStyle},
    {u"Status", &kGetFlag0, &kPutFlag0},
    {u"StringStatus", &kGetFlag1, &kPutFlag1},
    {u"StyleStatus", &kGetFlag2, &kPutFlag2},
    {u"SearchKind", &kNumber_kSearchKind},
    {u"xovStartTDP", &kNumber_kStartTdp},
    {u"xovEndTDP", &kNumber_kEndTdp},
    {u"ErrorPosition", &kNumber_kErrorPosition},
    {u"ReplaceCount", &kNumber_kReplaceCount},
    {u"Page", &kNumber_kPage},
    {u"Row", &kNumber_kRow},
    {u"Column", &kNumber_kColumn},
    {u"Select", &kSelect, nullptr, M},
    {u"Jump", &kJump, nullptr, M},
    {u"ReplaceString", &kReplaceString, nullptr, M},
    {u"ReplaceStyle", &kReplaceStyle, nullptr, M},
};
constexpr IID kIid{0x8C41F0D2, 0x5B6E, 0x4A13, {0x9D, 0x07, 0xE2, 0x38, 0x4F, 0xA1, 0x6C, 0x90}};

}  // namespace

const UvraClassInfo& SearchResultClassInfo() { return children::ClassTable<kRows, kIid>::info; }

}  // namespace mavo::ovmavo
