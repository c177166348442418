#include "editor-control/styles/edit_style_engines.h"

#include <algorithm>
#include <climits>
#include <string>
#include <vector>

#include "editor-control/editing/area_ref.h"
#include "editor-control/editing/edit_text.h"
#include "editor-control/model/text_store_access.h"

namespace mavo::ovmavo {
namespace {

std::string Call(std::string_view step, std::int32_t command, std::uint16_t part, std::int32_t a, std::int32_t b) {
  return std::string(step) + "(" + std::to_string(command) + ", " + std::to_string(part) + ", " + std::to_string(a) +
         ", " + std::to_string(b) + ")";
}

}  // namespace

int CEditAttrText::Apply(std::int32_t command, std::uint16_t part, std::int32_t start, std::int32_t end) {
  return journal_.Note("CharStyle.Apply", Call("CharStyle.Apply", command, part, start, end)) ? 1 : 0;
}

int CEditParagraph::Apply(std::int32_t command, std::uint16_t part, std::int32_t firstLine, std::int32_t lastLine) {
  return journal_.Note("Paragraph.Apply", Call("Paragraph.Apply", command, part, firstLine, lastLine)) ? 1 : 0;
}

int CEditParagraph::Write(std::int32_t operation, std::uint16_t part, std::int32_t line, std::int32_t value) {
  constexpr std::uint16_t kCommentLineRecord = 45;
  if (operation != kCommentLineOperation || !engine_) return 0;
  CEditText text(engine_);
  if (!text.SelectPart(part) || !text.IsTextLine(line)) return 0;
  AreaRef area;
  if (text.GetLineAreaCopy(area, line) &&
      (area.kind == AreaRef::kFrameText || area.kind == AreaRef::kPageDecoration)) {
    return 0;
  }
  const std::int32_t head = text.GetParagraphFirstLine(line);
  if (head < 0 || text.SetLine(head) < 0) return 0;
  const char16_t flag = value != 0 ? 1 : 0;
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
  const bool oneLine = heads.size() == 1 && end == first;
  bool failed = false;
  // Last to first: a record's change of length moves only what follows it.
  for (auto h = heads.rbegin(); h != heads.rend(); ++h) {
    if (!text.IsTextLine(*h) || text.SetLine(*h) < 0 || text.IsPageStyleBorderLine()) continue;
    const bool last = h == heads.rbegin();
    if (!WriteValue(text, code, *h, value, last && !oneLine)) failed = true;
  }
  if (text.SetLine(first > 0 ? first - 1 : 0) >= 0) static_cast<void>(text.RelayoutFromLine(end));  // always 1
  return failed ? -1 : first;
}

bool CEditParagraph::SpanHeads(CEditText& text, std::int32_t firstLine, std::int32_t lastLine,
                               std::vector<std::int32_t>& heads) {
  for (std::int32_t line = firstLine; line <= lastLine && text.IsTextLine(line); ++line) {
    const std::int32_t head = text.GetParagraphFirstLine(line);
    if (head < 0) return false;
    if (heads.empty() || heads.back() != head) heads.push_back(head);
  }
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
      // The spacing field is a signed 16-bit length.
      const auto spacing = static_cast<char16_t>(std::clamp<std::int32_t>(value, 0, INT16_MAX));
      char16_t pairs[4] = {kAbsoluteSpacingType, spacing, kAbsoluteSpacingType, spacing};
      if (keepClosing) {
        // The line after the span keeps the spacing it had.
        const bool full = access->ReadParagraphRecord(start, kLineSpacingRecord, old, 4, count) == 1 && count == 4;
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
    case kShiftRankCode: {
      if (access->ReadParagraphRecord(start, kRankRecord, old, 2, count) != 1 || count != 2) return true;
      const std::int32_t level = std::max<std::int32_t>(static_cast<std::int16_t>(old[0]) + value, 1);
      if (level > kMostRankLevel) return Remove(text, start, head);
      const char16_t rank[2] = {static_cast<char16_t>(level), static_cast<char16_t>(kRankFormatBase - level)};
      return Store(text, start, kRankRecord, 2, rank, head);
    }
    default: return false;
  }
}

bool CEditParagraph::Store(CEditText& text, std::int32_t start, std::uint16_t record, std::int32_t count,
                           const char16_t* payload, std::int32_t head) {
  text.ClearError();
  static_cast<void>(text.SetParagraphRecordAt(start, record, count, payload, head));  // the error word says
  return text.GetError() == 0;
}

bool CEditParagraph::Remove(CEditText& text, std::int32_t start, std::int32_t head) {
  std::int32_t delta = 0;
  CTextStoreAccess* access = text.GetAccess();
  char16_t probe = 0;
  std::int32_t count = 0;
  // A paragraph without a rank has nothing to lose.
  if (access->ReadParagraphRecord(start, kRankRecord, &probe, 1, count) != 1 || count == 0) return true;
  if (!access->DeleteParagraphRecord(start, kRankRecord, delta)) return false;
  if (delta != 0) static_cast<void>(text.OnTextInserted(start, head, -delta));  // ruled pieces follow on their own
  return true;
}

}  // namespace mavo::ovmavo
