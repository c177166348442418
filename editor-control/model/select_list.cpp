/*
 * Shows just those paragraphs that satisfy an expression, and keeps a stack of such expressions as
 * levels. Building tests the expression on the main text, writes the matching paragraphs into the
 * filter's summary list and makes it the new top level; replaying clears that list and applies the
 * stored levels again up to the one asked for; cancelling empties the stack. level_ is the depth
 * now applied and count_ the number stored, so count_ may be larger after a replay to a lower
 * level. Changes are written to the undo log, and ReplayUndo writes the opposite record for each
 * change it takes back.
 */
#include "editor-control/model/select_list.h"

#include "editor-control/automation/macro_arg_list.h"
#include "editor-control/automation/macro_string_ref.h"
#include "editor-control/automation/macro_value.h"
#include "editor-control/model/paragraph_filter.h"
#include "editor-control/textstore/little_endian.h"
#include "editor-control/textstore/tables/paragraph_bounds.h"
#include "editor-control/textstore/text_store.h"
#include "editor-control/textstore/undo_manager.h"
#include "platform/text/codepage.h"

#include <algorithm>
#include <new>

namespace mavo::ovmavo {
namespace {

using automation::MacroArgList;
using automation::MacroStringRef;
using automation::MacroValue;

constexpr std::int32_t kWaitStart = 1;
constexpr std::int32_t kWaitEnd = 0;
// The same value as CParagraphFilter::kSummary: a level's result is written straight into the list
// the summary display reads.
constexpr std::uint16_t kLevelKey = 1;

// Undo record types and their data kinds.
constexpr std::uint32_t kUndoCount = 106;
constexpr std::uint32_t kUndoDisplayOff = 107;  // replay switches the display on
constexpr std::uint32_t kUndoDisplayOn = 108;   // replay switches it off
constexpr std::uint32_t kUndoStepEnd = 109;
constexpr std::uint32_t kUndoRelayout = 110;
constexpr std::uint32_t kUndoPushLevel = 111;
constexpr std::uint32_t kUndoDropLevel = 112;
constexpr std::uint32_t kUndoLevel = 113;
constexpr std::uint32_t kKindLevel = 1;
constexpr std::uint32_t kKindCount = 2;
constexpr std::uint32_t kKindExpression = 3;

// A missing argument reads as the shared empty value, so callers need no count check of their own.
const MacroValue& Arg(MacroArgList& args, std::uint32_t i) {
  return i < args.GetCount() ? *args.GetArg(i) : MacroValue::SharedEmpty();
}

// Fires the closing guidance on every way out.
class WaitGuidance {
 public:
  explicit WaitGuidance(SelectListHost* host) : host_(host) {
    if (host_) host_->FireWaitGuidance(kWaitStart);
  }
  ~WaitGuidance() {
    if (host_) host_->FireWaitGuidance(kWaitEnd);
  }
  WaitGuidance(const WaitGuidance&) = delete;
  WaitGuidance& operator=(const WaitGuidance&) = delete;

 private:
  SelectListHost* host_;
};

}  // namespace

std::int32_t CSelectList::NextParagraph(std::int32_t from) {
  CTextStore* text = host_ ? host_->MainText() : nullptr;
  if (!text) return kNoParagraph;
  const std::int32_t last = text->Count() - 1;
  // The final unit starts no paragraph, so reaching it ends the callers' loops. A text of one unit
  // or none has no paragraph at all.
  if (from >= last) return kNoParagraph;
  const std::int32_t end = FindParagraphEnd(from, last + 1, *text, false);
  // Remembers that the paragraph runs into the final unit; ApplyLevel reads this right after the
  // call to shorten its range.
  lastParagraph_ = end >= last;
  return end;
}

bool CSelectList::AnyParagraphMatches(const std::u16string& expression, bool useRules) {
  for (std::int32_t start = 0;;) {
    const std::int32_t end = NextParagraph(start);
    if (end == kNoParagraph || end < start) break;
    // An end equal to the start is a paragraph of a single unit, with nothing to test. The one at
    // the start of the text is tested all the same.
    if (end > start || start == 0) {
      bool satisfied = false;
      const std::int32_t code = host_->CheckParagraph(expression, useRules, start, end, satisfied);
      if (code != 0) {
        lastError_ = code;
        return false;
      }
      if (satisfied) return true;
    }
    start = end + 1;
  }
  // Reached when the whole text was walked without a match and without an error from the host, so
  // the two causes stay apart in lastError_.
  lastError_ = kErrorNoParagraph;
  return false;
}

bool CSelectList::ApplyLevel(const std::u16string& expression, bool useRules) {
  if (!filter_ || !host_) return false;
  for (std::int32_t start = 0;;) {
    const std::int32_t end = NextParagraph(start);
    if (end == kNoParagraph || end < start) break;
    bool satisfied = false;
    // A skipped single-unit paragraph keeps satisfied at false and so loses its range below.
    if (end > start || start == 0) {
      const std::int32_t code = host_->CheckParagraph(expression, useRules, start, end, satisfied);
      if (code != 0) {
        lastError_ = code;
        return false;
      }
    }
    if (satisfied) {
      // The last paragraph leaves out the final unit, which gets a range of its own from
      // AddFinalUnit. In a text of 50 units, a last paragraph from 40 to 49 is added as 40 to 48.
      if (filter_->AddRange(start, lastParagraph_ ? end - 1 : end, kLevelKey) != 1) return false;
    } else {
      filter_->RemoveRangeAtPosition(start, kLevelKey);
    }
    start = end + 1;
  }
  return true;
}

// Keeps the first level expressions and clears the rest: with level 2, entries 0 and 1 stay.
// count_ can only shrink here, never grow.
void CSelectList::DropLevelsAbove(int level) {
  for (int i = std::max(level, 0); i < kMaxLevels; ++i) expressions_[i].reset();
  count_ = static_cast<std::int16_t>(std::min<int>(count_, level));
}

// The units go to the log before the eight-byte header with their count. Replay takes them off in
// the opposite order, so it learns the count before it reads the units.
void CSelectList::RecordUndo(std::uint32_t type, std::uint32_t kind, const std::vector<std::uint16_t>& units) {
  CUndoManager* log = host_ ? host_->UndoLog() : nullptr;
  if (!log) return;
  // A record that cannot be written clears the log: the list's change stands.
  if (!units.empty()) static_cast<void>(log->RecordBlock(units.data(), units.size() * 2));
  std::uint8_t data[8];
  PutLE32(data, kind);
  PutLE32(data + 4, static_cast<std::uint32_t>(units.size()));
  static_cast<void>(log->Record(type, data, sizeof data));  // as above
}

// With no error kept, result is left untouched, so the caller gets whatever it held before.
void CSelectList::AnswerLastError(MacroValue& result) const {
  if (lastError_ != 0) result.SetLong(lastError_);
}

void CSelectList::SelectListBuild(MacroArgList& args, MacroValue& result) {
  if (!host_) return;
  if (host_->SummaryShown()) return result.SetLong(kErrorSummaryShown);
  if (level_ >= kMaxLevels) return result.SetLong(kErrorLevelsFull);
  MacroStringRef text;
  Arg(args, 0).ToString(text);
  const bool useRules = Arg(args, 1).ToShort() != 0;
  std::u16string expression(text.GetText(), std::min<std::size_t>(text.GetLength(), kMaxExpression));
  // Stored ahead of the test, over any expression left at this depth by an earlier replay to a
  // lower level. The failure paths below clear it again.
  expressions_[level_] = expression;
  // Created after the refusals above, so a refused call shows no guidance.
  WaitGuidance guidance(host_.get());
  host_->LeaveOutlineScreen();
  if (!AnyParagraphMatches(expression, useRules)) {
    DropLevelsAbove(level_);
    return result.SetLong(lastError_);
  }
  // Written once the expression is known to apply: undoing a refused call
  // must not drop the level below it.
  RecordUndo(kUndoRelayout);
  // Undo runs from the last record back: the level number is restored first, then the expression
  // is dropped, and the relayout written first comes last, when the list is in its old state.
  RecordUndo(kUndoDropLevel);
  RecordUndo(kUndoLevel, kKindLevel, {static_cast<std::uint16_t>(level_)});
  if (filter_) filter_->ResetViewFilter();
  if (!ApplyLevel(expression, useRules)) {
    DropLevelsAbove(level_);
    return AnswerLastError(result);
  }
  if (filter_) static_cast<void>(filter_->AddFinalUnit());  // the final unit only stays in view
  // Deeper levels find the display already switched on, so the switch and its undo record belong
  // to the first level alone.
  if (level_ == 0) {
    host_->RevalidateAllPages();
    host_->SetFilterDisplay(true);
    RecordUndo(kUndoDisplayOn);
  }
  ++level_;
  applying_ = level_;
  if (useRules) {
    // Level n uses bit n - 1: building level 3 with rules sets 4. The other branch has to clear
    // the bit, which an earlier expression at this depth may have left set.
    useRules_ |= static_cast<std::uint16_t>(1u << (level_ - 1));
  } else {
    useRules_ &= static_cast<std::uint16_t>(~(1u << (level_ - 1)));
  }
  // Expressions stored above the new level are discarded. With three stored and level 1 applied,
  // building fills level 2, drops level 3 and leaves count_ at 2. The assignment after it is
  // needed because DropLevelsAbove cannot raise count_.
  DropLevelsAbove(level_);
  count_ = level_;
  host_->HideRangeHighlights();
  host_->RelayoutPanes(true);
  RecordUndo(kUndoStepEnd);
  host_->SetSelectListFlag(true);
  result.SetLong(0);
}

void CSelectList::SelectListReplay(MacroArgList& args, MacroValue& result) {
  if (!host_ || !filter_) return;
  const std::int16_t n = Arg(args, 0).ToShort();
  if (n == level_) return result.SetLong(0);
  // Level 0 needs no expression, as it means showing the whole text; other levels must be stored
  // ones.
  if (n != 0 && (n < 1 || n > count_ || !expressions_[n - 1])) return AnswerLastError(result);
  WaitGuidance guidance(host_.get());
  host_->LeaveOutlineScreen();
  host_->HideRangeHighlights();
  const bool wasApplied = level_ != 0;
  // n differs from level_ here, so when no level was applied n is at least 1 and the display has
  // to be switched on.
  if (!wasApplied) {
    host_->SetFilterDisplay(true);
    RecordUndo(kUndoDisplayOn);
  }
  for (std::int16_t i = 0; i <= n; ++i) {
    RecordUndo(kUndoRelayout);
    // Starts again from an empty list even when going up, so the result does not depend on the
    // level applied before. With the summary list empty, the filter counts the whole text as
    // shown, which is level 0.
    if (i == 0) {
      filter_->RemoveList(kLevelKey);
    } else if (!ApplyLevel(*expressions_[i - 1], (useRules_ >> (i - 1)) & 1u)) {
      return AnswerLastError(result);
    }
    host_->RelayoutPanes(i == n);
    applying_ = i;
    RecordUndo(kUndoStepEnd);
  }
  level_ = n;
  if (wasApplied) {
    if (n == 0) {
      host_->SetFilterDisplay(false);
      RecordUndo(kUndoDisplayOff);
    }
    static_cast<void>(filter_->AddFinalUnit());  // the final unit only stays in view
  }
  result.SetLong(0);
}

void CSelectList::SelectListCancel(MacroArgList&, MacroValue& result) {
  lastError_ = 0;
  if (count_ == 0) return result.SetLong(0);
  RecordUndo(kUndoRelayout);
  // With no level applied, the display is off already and just the stored expressions have to go.
  if (level_ != 0 && host_) {
    if (filter_) filter_->RemoveList(kLevelKey);
    host_->HideRangeHighlights();
    host_->SetFilterDisplay(false);
    RecordUndo(kUndoDisplayOff);
    host_->RelayoutPanes(true);
  }
  // Written from the top level down, because replay reads backwards and appends each expression at
  // count_: level 1 then comes back first and the order is kept.
  for (int i = std::min<int>(count_, kMaxLevels); i >= 1; --i) {
    if (!expressions_[i - 1]) continue;
    std::vector<std::uint16_t> units(expressions_[i - 1]->begin(), expressions_[i - 1]->end());
    // The rules flag travels as one extra unit at the end: "ab" with rules becomes a, b, 1 with a
    // count of 3.
    units.push_back(static_cast<std::uint16_t>((useRules_ >> (i - 1)) & 1u));
    RecordUndo(kUndoPushLevel, kKindExpression, units);
    expressions_[i - 1].reset();
  }
  // The level has to be recorded before the next line sets it to zero.
  RecordUndo(kUndoLevel, kKindLevel, {static_cast<std::uint16_t>(level_)});
  count_ = level_ = applying_ = 0;
  lastError_ = 0;
  useRules_ = 0;
  RecordUndo(kUndoStepEnd);
  if (host_) host_->SetSelectListFlag(false);
  result.SetLong(0);
}

void CSelectList::SelectListGetString(MacroArgList& args, MacroValue& result) {
  const std::int16_t n = Arg(args, 0).ToShort();
  std::u16string text;
  // The bound is count_, not level_, so expressions above the applied level can still be read.
  // Other numbers answer an empty string.
  if (n >= 1 && n <= count_ && expressions_[n - 1]) text = *expressions_[n - 1];
  MacroStringRef s(text.c_str());
  result.SetString(s);
}

// Applies stored expressions from level 1 up to the given one, without writing undo records. The
// expressions must be in place beforehand; a gap among them ends the call with false.
bool CSelectList::ReapplyAfterLoad(std::int16_t level) {
  if (!filter_ || !host_) return false;
  if (level == 0) return true;
  if (level < 0 || level > kMaxLevels || !expressions_[level - 1]) return false;
  host_->SetFilterDisplay(true);
  for (std::int16_t i = 1; i <= level; ++i) {
    if (!expressions_[i - 1] || !ApplyLevel(*expressions_[i - 1], false)) return false;
    host_->RelayoutPanes(false);
    applying_ = i;
  }
  // Set after the last level has been applied, so a failure above leaves level_ at its former
  // value.
  level_ = level;
  host_->SetSelectListFlag(true);
  return true;
}

bool CSelectList::ReplayUndo(CUndoManager& log, std::uint32_t type) {
  if (type < kUndoCount || type > kUndoLevel) return false;
  std::uint8_t data[8];
  // A record of the wrong size changes nothing in the list. The answer is still true, because the
  // type belongs to this list and has been dealt with.
  if (log.PeekDataLength() != static_cast<std::int32_t>(sizeof data) || log.PopRecordData(data, sizeof data) != sizeof data) {
    static_cast<void>(log.DropRecordData());  // only the count of entries dropped
    return true;
  }
  const std::uint32_t units = GetLE32(data + 4);
  std::vector<std::uint16_t> block;
  try {
    if (units > 0) {
      // The units must fill the next data entry exactly: a count of 3 calls for 6 bytes. Otherwise
      // that entry is dropped as well and the list stays unchanged.
      if (log.PeekDataLength() != static_cast<std::int32_t>(units * 2)) {
        static_cast<void>(log.DropRecordData());  // only the count of entries dropped
        return true;
      }
      block.resize(units);
      if (log.PopRecordData(block.data(), units * 2) != units * 2) return true;
    }
  } catch (const std::bad_alloc&) {
    return true;
  }
  switch (type) {
    case kUndoCount:
      // The present count is recorded before it is overwritten, so the change can be taken back in
      // turn. The value read is capped at kMaxLevels, since count_ is used as an index into
      // expressions_.
      RecordUndo(kUndoCount, kKindCount, {static_cast<std::uint16_t>(count_)});
      if (!block.empty()) count_ = static_cast<std::int16_t>(std::min<int>(block[0], kMaxLevels));
      break;
    case kUndoDisplayOff:
      RecordUndo(kUndoDisplayOn);
      if (host_) host_->SetFilterDisplay(true);
      break;
    case kUndoDisplayOn:
      RecordUndo(kUndoDisplayOff);
      if (host_) host_->SetFilterDisplay(false);
      break;
    // Step end and relayout are swapped for each other. The relayout therefore runs as the last
    // record of a step in both directions, after the levels and the display have been set.
    case kUndoStepEnd:
      RecordUndo(kUndoRelayout);
      break;
    case kUndoRelayout:
      RecordUndo(kUndoStepEnd);
      if (host_) host_->RelayoutPanes(true);
      break;
    case kUndoPushLevel:
      RecordUndo(kUndoDropLevel);
      if (!block.empty() && count_ < kMaxLevels) {
        // The last unit is the rules flag and the units before it are the expression, as
        // SelectListCancel and the drop case below write them.
        const bool rules = block.back() != 0;
        expressions_[count_] = std::u16string(block.begin(), block.end() - 1);
        if (rules) {
          useRules_ |= static_cast<std::uint16_t>(1u << count_);
        } else {
          useRules_ &= static_cast<std::uint16_t>(~(1u << count_));
        }
        ++count_;
      }
      break;
    case kUndoDropLevel:
      // Saves the top expression and its flag before clearing them, so a later push can bring both
      // back. With nothing stored, no opposite record is written.
      if (count_ > 0 && expressions_[count_ - 1]) {
        std::vector<std::uint16_t> units(expressions_[count_ - 1]->begin(), expressions_[count_ - 1]->end());
        units.push_back(static_cast<std::uint16_t>((useRules_ >> (count_ - 1)) & 1u));
        RecordUndo(kUndoPushLevel, kKindExpression, units);
        expressions_[count_ - 1].reset();
        --count_;
      }
      break;
    // The range test at the top leaves just the level record for this branch. The flag for the
    // host follows the restored level.
    default:
      RecordUndo(kUndoLevel, kKindLevel, {static_cast<std::uint16_t>(level_)});
      if (!block.empty()) level_ = static_cast<std::int16_t>(std::min<int>(block[0], kMaxLevels));
      applying_ = level_;
      if (host_) host_->SetSelectListFlag(level_ != 0);
      break;
  }
  return true;
}

// Entries count from 1, so entry 1 is expressions_[0]. count_ and level_ are not touched:
// SelectListGetString does not answer the text until count_ covers it.
void CSelectList::SetEntryText(int entry, std::u16string text) {
  if (entry < 1 || entry > kMaxLevels) return;
  expressions_[entry - 1] = std::move(text);
}

namespace {

constexpr unsigned char kStoredEscape = 0xFE;

struct StoredCode {
  unsigned char stored;
  char becomes;
};
constexpr StoredCode kStoredCodes[] = {{'t', '{'}, {'u', '}'}, {'v', '&'}, {'w', '|'}, {'y', ':'},
                                       {'z', 't'}, {'{', '?'}, {'~', '('}, {0x7F, ')'}};

}  // namespace

// Rewrites two-byte codes as a backslash and a character: 0xFE followed by 't' becomes a backslash
// and '{'. Other bytes are copied as they are.
std::string ConvertStoredEscapes(std::string_view stored) {
  std::string out;
  out.reserve(stored.size());
  for (std::size_t i = 0; i < stored.size(); ++i) {
    const auto c = static_cast<unsigned char>(stored[i]);
    // An escape byte at the very end has no partner and is copied like an ordinary byte, which
    // also keeps the read of i + 1 within the text.
    if (c != kStoredEscape || i + 1 == stored.size()) {
      out.push_back(stored[i]);
      continue;
    }
    const auto n = static_cast<unsigned char>(stored[i + 1]);
    const StoredCode* code = nullptr;
    for (const StoredCode& s : kStoredCodes) {
      if (s.stored == n) code = &s;
    }
    // the pair is taken whole either way: its second byte never opens another
    if (code) {
      out.push_back('\\');
      out.push_back(code->becomes);
    } else {
      // A pair that is not in the table keeps both of its bytes.
      out.append(stored.substr(i, 2));
    }
    ++i;
  }
  return out;
}

void CSelectList::SetLevelFromOldText(std::string_view multibyte, int level) {
  // The escapes are pairs of bytes, so they are replaced before the text is decoded to UTF-16.
  SetEntryText(level, platform::AnsiToUnicode(ConvertStoredEscapes(multibyte)));
}

// Null means the entry number is out of range; an entry in range without an expression answers an
// empty optional.
const std::optional<std::u16string>* CSelectList::EntryText(int entry) const {
  return entry >= 1 && entry <= kMaxLevels ? &expressions_[entry - 1] : nullptr;
}

}  // namespace mavo::ovmavo
