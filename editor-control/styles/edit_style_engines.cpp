/*
 * Changes paragraph spacing, indents, tabs and rank over a span of lines in one part. Apply hands
 * stepping and attribute commands on by number, while ApplyValue turns the lines into paragraph
 * heads, asks whether ruled rows can take the change, writes the records and has the lines laid
 * out again. The helpers that write or check a single paragraph read its start from the text's
 * current line, so SetLine on the head must come before them. Without an engine, Apply and
 * ApplyValue note the call in the journal and answer from its result.
 */
#include "editor-control/styles/edit_style_engines.h"

#include <algorithm>
#include <climits>
#include <memory>
#include <string>
#include <vector>

#include "editor-control/attributes/style_table.h"
#include "editor-control/editing/area_ref.h"
#include "editor-control/editing/edit_engine_host.h"
#include "editor-control/editing/edit_public.h"
#include "editor-control/editing/edit_text.h"
#include "editor-control/editing/line_table.h"
#include "editor-control/editing/paragraph_row_checks.h"
#include "editor-control/model/document_model.h"
#include "editor-control/model/text_store_access.h"
#include "editor-control/textstore/paragraphs/para_props.h"
#include "editor-control/textstore/paragraphs/para_record_block.h"
#include "editor-control/textstore/text_store_owner.h"

namespace mavo::ovmavo {
namespace {

std::string Call(std::string_view step, std::int32_t command, std::uint16_t part, std::int32_t a, std::int32_t b) {
  return std::string(step) + "(" + std::to_string(command) + ", " + std::to_string(part) + ", " + std::to_string(a) +
         ", " + std::to_string(b) + ")";
}

// The spacing field is a signed 16-bit length.
std::int16_t SpacingOf(std::int32_t value) {
  // Clamping comes before the narrowing: 40000 is stored as 32767 and -5 as 0, where a bare cast
  // would make 40000 negative.
  return static_cast<std::int16_t>(std::clamp<std::int32_t>(value, 0, INT16_MAX));
}

}  // namespace

int CEditParagraph::Apply(std::int32_t command, std::uint16_t part, std::int32_t firstLine, std::int32_t lastLine,
                          const void* value) {
  constexpr std::int32_t kRangeSpacingPlus = 191, kRangeSpacingMinus = 192;
  constexpr std::int32_t kCaretSpacingPlus = 152, kCaretSpacingMinus = 153;
  constexpr std::int32_t kRangeTabs = 184, kRangeIndents = 185, kCaretTabs = 146, kCaretIndents = 147;
  constexpr std::int32_t kRangeIndentPlus = 193, kRangeIndentMinus = 194;
  constexpr std::int32_t kCaretIndentPlus = 154, kCaretIndentMinus = 155;
  constexpr std::int32_t kRangeJumpRight = 195, kRangeJumpLeft = 196, kCaretJumpRight = 156, kCaretJumpLeft = 157;
  // A command the switch does not know leaves this block and ends in the journal, just like a call
  // without an engine.
  if (engine_) {
    CEditText text(engine_);
    // The caret's line must be there.
    if (!text.SelectPart(part) || !text.IsTextLine(firstLine)) return 0;
    const ParaPlace place{part, firstLine, lastLine, 0};
    // Spacing steps treat range and caret codes alike; the other calls carry a flag that is true
    // for the caret codes.
    switch (command) {
      case kRangeSpacingPlus:
      case kCaretSpacingPlus: return StepLineSpacing(place, true);
      case kRangeSpacingMinus:
      case kCaretSpacingMinus: return StepLineSpacing(place, false);
      case kRangeIndentPlus: return StepIndent(place, true, false);
      case kRangeIndentMinus: return StepIndent(place, false, false);
      case kCaretIndentPlus: return StepIndent(place, true, true);
      case kCaretIndentMinus: return StepIndent(place, false, true);
      case kRangeJumpRight: return JumpIndent(place, true, false);
      case kRangeJumpLeft: return JumpIndent(place, false, false);
      case kCaretJumpRight: return JumpIndent(place, true, true);
      case kCaretJumpLeft: return JumpIndent(place, false, true);
      case kRangeTabs:
      // A null value answers 0 here and does not reach the journal.
      case kRangeIndents: return value ? SetAttr(place, false, command, value) : 0;
      case kCaretTabs:
      case kCaretIndents: return value ? SetAttr(place, true, command, value) : 0;
      default: break;
    }
  }
  return journal_.Note("Paragraph.Apply", Call("Paragraph.Apply", command, part, firstLine, lastLine)) ? 1 : 0;
}

int CEditParagraph::Write(std::int32_t operation, std::uint16_t part, std::int32_t line, std::int32_t value) {
  constexpr std::uint16_t kCommentLineRecord = 45;
  if (operation != kCommentLineOperation || !engine_) return 0;
  CEditText text(engine_);
  if (!text.SelectPart(part) || !text.IsTextLine(line)) return 0;
  AreaRef area;
  // Lines in frame text or page decoration are turned down; a line whose area cannot be copied
  // goes on.
  if (text.GetLineAreaCopy(area, line) &&
      (area.kind == AreaRef::kFrameText || area.kind == AreaRef::kPageDecoration)) {
    return 0;
  }
  // The record is written at the paragraph's start, so a line in the middle leads back to its
  // head, which must be current for GetLineStart below.
  const std::int32_t head = text.GetParagraphFirstLine(line);
  if (head < 0 || text.SetLine(head) < 0) return 0;
  const char16_t flag = value != 0 ? 1 : 0;
  // the text's error is read next
  static_cast<void>(text.SetParagraphRecordAt(text.GetLineStart(), kCommentLineRecord, 1, &flag, head));
  if (text.GetError() != 0) return 0;
  return text.RelayoutLineSpan(head, line) == 1 ? 1 : 0;
}

std::int32_t CEditParagraph::ApplyValue(std::int32_t code, std::uint16_t part, std::int32_t firstLine,
                                        std::int32_t lastLine, std::int32_t value) {
  if (!engine_) {
    const std::string call =
        Call("Paragraph.ApplyValue", code, part, firstLine, lastLine) + " = " + std::to_string(value);
    return journal_.Note("Paragraph.ApplyValue", call) ? firstLine : -1;
  }
  if (code != kLineSpacingValue && code != kSetRankCode && code != kCancelRankCode && code != kShiftRankCode) return -1;
  CEditText text(engine_);
  if (!text.SelectPart(part) || !text.GetAccess() || lastLine < firstLine) return -1;
  std::vector<std::int32_t> heads;
  if (!SpanHeads(text, firstLine, lastLine, heads)) return -1;
  const std::int32_t first = heads.front();
  const std::int32_t end = LastLineOf(text, heads.back());
  // True just for a single paragraph of a single line; its closing spacing is then replaced along
  // with the opening one.
  const bool oneLine = heads.size() == 1 && end == first;
  StyleFormatRecord rank{};
  // The level arrives in the low 16 bits, and value comes back with the format's key packed above
  // it, ready for WriteValue to split.
  if (code == kSetRankCode && !RankFormatOf(value & 0xFFFF, rank, value)) return -1;
  // A rank given or taken away: the layout answers once for the span's rows.
  // A shift (each paragraph its own level) and a spacing (each paragraph its
  // own other values) are asked per row.
  const bool perRow = code == kShiftRankCode || code == kLineSpacingValue;
  const bool rowsTake = perRow || !HasRuledRow(text, heads) || RowsTake(text, code, first, end, rank);
  bool failed = false;
  bool refused = false;
  // Last to first: a record's change of length moves only what follows it.
  for (auto h = heads.rbegin(); h != heads.rend(); ++h) {
    // A head that cannot be made current, or stands on a page style border, is passed over and
    // counts as neither failed nor refused.
    if (!text.IsTextLine(*h) || text.SetLine(*h) < 0 || text.IsPageStyleBorderLine()) continue;
    // Ruled rows keep their rank when the layout says no, while the ordinary paragraphs of the
    // same span are still written.
    if (!rowsTake && text.IsKeisenLine()) {
      refused = true;
      continue;
    }
    if (code == kLineSpacingValue && text.IsKeisenLine() && !RowTakesSpacing(text, *h, value)) {
      refused = true;
      continue;
    }
    // The walk runs backwards, so the first head visited is the span's bottom paragraph, the one
    // that borders on the text after it.
    const bool last = h == heads.rbegin();
    Outcome outcome = kFailed;
    if (code == kShiftRankCode) {
      outcome = ShiftRank(text, *h, value);
    } else if (WriteValue(text, code, *h, value, last && !oneLine)) {
      outcome = kWritten;
    }
    failed = failed || outcome == kFailed;
    refused = refused || outcome == kRefused;
  }
  if (text.SetLine(first > 0 ? first - 1 : 0) >= 0) static_cast<void>(text.RelayoutFromLine(end));  // always 1
  // Taking a rank away has no word of its own for the rows that kept it.
  if (refused && code != kCancelRankCode) {
    Tell(code == kLineSpacingValue ? kRowsRefusedChange : kRowsRefusedStyle);
  }
  // One failed or refused paragraph turns the whole answer into -1, yet the paragraphs already
  // written stay changed.
  return failed || refused ? -1 : first;
}

CStyleTable* CEditParagraph::Styles() const {
  CDocumentModel* model = engine_ ? engine_->Host().GetDocumentModel() : nullptr;
  return model ? model->GetStyleTable() : nullptr;
}

bool CEditParagraph::RankFormatOf(std::int32_t level, StyleFormatRecord& record, std::int32_t& value) const {
  CStyleTable* styles = Styles();
  std::uint16_t key = 0;
  if (!styles || level < 1 || level > kMostRankLevel || styles->EnsureRankFormat(level, &record, &key, nullptr) != 1) {
    return false;
  }
  // Level 3 with key 0x12 becomes 0x00120003. Shifting as unsigned keeps a key of 0x8000 or more
  // from overflowing a signed value.
  value = static_cast<std::int32_t>((static_cast<std::uint32_t>(key) << 16) | static_cast<std::uint32_t>(level));
  return true;
}

bool CEditParagraph::HasRuledRow(CEditText& text, const std::vector<std::int32_t>& heads) {
  for (std::int32_t head : heads) {
    // Asked by line number, so the text's current line stays where it is.
    if (text.Lines().IsKeisenLine(head)) return true;
  }
  return false;
}

bool CEditParagraph::RowsTake(CEditText& text, std::int32_t code, std::int32_t first, std::int32_t end,
                              const StyleFormatRecord& rank) {
  if (code == kSetRankCode) return CheckParaStyleChange(text, first, end, rank);
  if (code == kCancelRankCode) return CheckParaStyleCancel(text, first, end);
  return true;
}

bool CEditParagraph::RowTakesSpacing(CEditText& text, std::int32_t head, std::int32_t value) {
  std::unique_ptr<ParaProps> props = NewParaProps();
  CTextStore* store = text.GetAccess() ? text.GetAccess()->GetStore() : nullptr;
  const std::int32_t start = text.GetLineStart();
  if (!props || !store || start < 0) return false;
  // The paragraph's own values with the new spacing.
  CParaRecordBlock block(store);
  if (block.Locate(start) == 1) static_cast<void>(block.Parse(*props));  // no records: all unset
  const std::int16_t spacing = SpacingOf(value);
  props->lineSpacingType = props->lineSpacingType2 = static_cast<std::uint8_t>(kAbsoluteSpacingType);
  props->lineSpacing = props->lineSpacing2 = spacing;
  const bool takes = CheckParaChange(text, head, LastLineOf(text, head), *props);
  // The head is made current again after the check, because WriteValue takes the paragraph's start
  // from the current line.
  return text.SetLine(head) >= 0 && takes;
}

CEditParagraph::Outcome CEditParagraph::ShiftRank(CEditText& text, std::int32_t head, std::int32_t delta) {
  CTextStoreAccess* access = text.GetAccess();
  const std::int32_t start = text.GetLineStart();
  if (!access || start < 0) return kFailed;
  const bool ruled = text.IsKeisenLine();
  char16_t old[2] = {};
  std::int32_t count = 0;
  // A paragraph without a full two-unit rank record has nothing to shift and counts as done.
  if (access->ReadParagraphRecord(start, kRankRecord, old, 2, count) != 1 || count != 2) return kWritten;
  // Shifting stops at level 1: level 2 with a delta of -5 gives 1.
  const std::int32_t level = std::max<std::int32_t>(static_cast<std::int16_t>(old[0]) + delta, 1);
  // Going past the highest level takes the rank away instead of stopping there.
  if (level > kMostRankLevel) return Remove(text, start, head) ? kWritten : kFailed;
  StyleFormatRecord format{};
  std::int32_t value = 0;
  if (!RankFormatOf(level, format, value)) return kFailed;
  // Asked before anything is stored, so a refused row keeps its old rank. The start was read
  // earlier and does not depend on the current line after the check.
  if (ruled && !CheckParaStyleChange(text, head, LastLineOf(text, head), format)) return kRefused;
  const char16_t rank[2] = {static_cast<char16_t>(value & 0xFFFF),
                            static_cast<char16_t>((static_cast<std::uint32_t>(value) >> 16) & 0xFFFF)};
  return Store(text, start, kRankRecord, 2, rank, head) ? kWritten : kFailed;
}

void CEditParagraph::Tell(std::int32_t message) const {
  CDocumentModel* model = engine_ ? engine_->Host().GetDocumentModel() : nullptr;
  TextStoreOwner* control = model ? model->GetControl() : nullptr;
  // With no engine, model or control the message is dropped and the result of the change stays the
  // same.
  if (control) static_cast<void>(control->InquireInstruction(message, kMessageButtons));  // the answer changes nothing
}

bool CEditParagraph::SpanHeads(CEditText& text, std::int32_t firstLine, std::int32_t lastLine,
                               std::vector<std::int32_t>& heads) {
  // The walk ends at the first line that is not a text line, so a span reaching too far is cut
  // short.
  for (std::int32_t line = firstLine; line <= lastLine && text.IsTextLine(line); ++line) {
    const std::int32_t head = text.GetParagraphFirstLine(line);
    if (head < 0) return false;
    // Lines of one paragraph follow each other, so comparing with the last head is enough: heads
    // 4, 4, 6, 6 leave 4 and 6.
    if (heads.empty() || heads.back() != head) heads.push_back(head);
  }
  // An empty list answers false, which lets ApplyValue use front and back unchecked.
  return !heads.empty();
}

std::int32_t CEditParagraph::LastLineOf(CEditText& text, std::int32_t head) {
  std::int32_t line = head;
  while (text.IsTextLine(line + 1) && text.GetParagraphFirstLine(line + 1) == head) ++line;
  return line;
}

bool CEditParagraph::WriteValue(CEditText& text, std::int32_t code, std::int32_t head, std::int32_t value,
                                bool keepClosing) {
  CTextStoreAccess* access = text.GetAccess();
  const std::int32_t start = text.GetLineStart();
  if (!access || start < 0) return false;
  char16_t old[4] = {};
  std::int32_t count = 0;
  switch (code) {
    case kLineSpacingValue: {
      const auto spacing = static_cast<char16_t>(SpacingOf(value));
      char16_t pairs[4] = {kAbsoluteSpacingType, spacing, kAbsoluteSpacingType, spacing};
      if (keepClosing) {
        // The line after the span keeps the spacing it had.
        const bool full = access->ReadParagraphRecord(start, kLineSpacingRecord, old, 4, count) == 1 && count == 4;
        // Without a full old record the closing pair becomes 0 and 0, since there is no earlier
        // spacing to keep.
        pairs[2] = full ? old[2] : 0;
        pairs[3] = full ? old[3] : 0;
      }
      return Store(text, start, kLineSpacingRecord, 4, pairs, head);
    }
    case kSetRankCode: {
      const char16_t rank[2] = {static_cast<char16_t>(value & 0xFFFF),
                                static_cast<char16_t>((static_cast<std::uint32_t>(value) >> 16) & 0xFFFF)};
      return Store(text, start, kRankRecord, 2, rank, head);
    }
    case kCancelRankCode: return Remove(text, start, head);
    default: return false;
  }
}

bool CEditParagraph::Store(CEditText& text, std::int32_t start, std::uint16_t record, std::int32_t count,
                           const char16_t* payload, std::int32_t head) {
  // Cleared first, so that an error left by an earlier paragraph is not taken for a failure of
  // this write.
  text.ClearError();
  static_cast<void>(text.SetParagraphRecordAt(start, record, count, payload, head));  // the error word says
  return text.GetError() == 0;
}

bool CEditParagraph::Remove(CEditText& text, std::int32_t start, std::int32_t head) {
  // Serves both cancelling a rank and shifting one past the highest level.
  return Delete(text, start, kRankRecord, head);
}

}  // namespace mavo::ovmavo
