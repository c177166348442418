/*
 * Reads and changes the outline level of paragraphs and folds or unfolds the outline at the caret.
 * Text is reached through a CEditText that must be put on a part with SelectPart and on a line
 * with SetLine before a line start is read, and that start is where records are looked up. Level
 * changes go through CEditParagraph, either as a value for a range of lines or as an attribute at
 * the caret, while folds go to the model's paragraph filter. Lines belong to the same paragraph
 * when they share a first line, which is how the walks find their way.
 */
#include "editor-control/styles/outline_rank.h"

#include <algorithm>

#include "editor-control/attributes/style_format_record.h"
#include "editor-control/attributes/style_table.h"
#include "editor-control/editing/edit_engine_host.h"
#include "editor-control/editing/edit_public.h"
#include "editor-control/editing/edit_text.h"
#include "editor-control/editing/line_table.h"
#include "editor-control/model/document_model.h"
#include "editor-control/model/text_store_access.h"
#include "editor-control/model/paragraph_filter.h"
#include "editor-control/model/rank_display_state.h"
#include "editor-control/styles/edit_style_engines.h"
#include "editor-control/styles/style_readers.h"

namespace mavo::ovmavo {
namespace {

// Folding works on the page image's outline only.
constexpr int kOutlineScreen = 0;
constexpr std::int32_t kSetRankCode = CEditParagraph::kSetRankCode;
constexpr std::int32_t kCancelRankCode = CEditParagraph::kCancelRankCode;
constexpr std::int32_t kShiftRankCode = CEditParagraph::kShiftRankCode;

// Record 80 holds the level and then the key of its rank format; record 0 holds the style key in
// one unit.
constexpr std::uint16_t kRankRecord = 80;
constexpr std::uint16_t kStyleRecord = 0;
// Codes for SetAttr and CancelAttr at the caret; the range calls hand CEditParagraph's own codes
// to ApplyValue instead.
constexpr std::int32_t kCaretSetRank = 162;
constexpr std::int32_t kCaretCancelRank = 163;
// A style format's own level: none when outside 1-7.
std::int32_t StyleLevelOf(const StyleFormatRecord& record) {
  return record.ExtFlag >= 1 && record.ExtFlag <= COutlineRank::kMostLevel ? record.ExtFlag : 0;
}

// The first line of the paragraph after the one starting at head; -1 past the text.
std::int32_t NextParagraph(CEditText& text, std::int32_t head) {
  std::int32_t line = head + 1;
  while (text.IsTextLine(line) && text.GetParagraphFirstLine(line) == head) ++line;
  for (;; ++line) {
    int isLast = 0;
    if (text.Lines().IsBeyondLastLine(line, isLast)) return -1;
    if (text.IsTextLine(line)) return text.GetParagraphFirstLine(line);
  }
}

// Null when the model, its display state or that state's filter is absent; Collapse and Expand
// then return 0.
CParagraphFilter* Filter(CDocumentModel* model) {
  CRankDisplayState* state = model ? model->GetRankDisplayState(1) : nullptr;
  return state ? state->Filter() : nullptr;
}

}  // namespace

std::int32_t COutlineRank::GetRank(AttributeSource& paragraphs) {
  if (caret_.AreaKind() != kBodyColumn) return -1;
  AttributeRead read;
  paragraphs.ReadParagraph(kRankCode, read);
  if (read.state == -1) return -1;
  return read.value.ToLong();
}

bool COutlineRank::CaretParagraph(std::int32_t& firstLine, std::int32_t& start) {
  if (!engine_ || engine_->Host().GetScreenType() != kOutlineScreen || caret_.AreaKind() != kBodyColumn) return false;
  CEditText text(engine_);
  if (!text.SelectPart(caret_.PartNumber())) return false;
  firstLine = text.GetParagraphFirstLine(caret_.Line());
  // GetLineStart takes no line and answers for the one set last, so SetLine has to come before it.
  // Page style border lines need their own test because being a text line does not rule them out.
  if (firstLine < 0 || !text.IsTextLine(firstLine) || text.SetLine(firstLine) < 0 || text.IsPageStyleBorderLine()) {
    return false;
  }
  start = text.GetLineStart();
  return start >= 0;
}

int COutlineRank::Collapse() {
  std::int32_t first = -1;
  std::int32_t start = -1;
  CParagraphFilter* filter = Filter(model_);
  // CollapseLevel does the fold inside this test, so it must stay the last condition: a caret or
  // filter that is refused may not fold anything. Past this point the fold stands whatever is
  // returned.
  if (!CaretParagraph(first, start) || !filter || filter->CollapseLevel(start) == 0) return 0;
  if (first == 0) return 0;
  CEditText text(engine_);
  if (!text.SelectPart(caret_.PartNumber())) return 0;
  // Hidden lines lead up to the paragraph that stays in sight above.
  std::int32_t line = first - 1;
  while (line >= 0 && !text.IsTextLine(line)) line = text.GetParagraphFirstLine(line) - 1;
  // No text line is left above, so the caret keeps its place, yet the answer is 1 because the fold
  // was made.
  if (line < 0) return 1;
  const std::int32_t head = text.GetParagraphFirstLine(line);
  std::int32_t last = line;
  while (last + 1 < first && text.IsTextLine(last + 1) && text.GetParagraphFirstLine(last + 1) == head) ++last;
  static_cast<void>(caret_.PlaceAtLine(last));  // a refused placement leaves the caret where the fold left it
  return 1;
}

int COutlineRank::Expand() {
  std::int32_t first = -1;
  std::int32_t start = -1;
  CParagraphFilter* filter = Filter(model_);
  if (!CaretParagraph(first, start) || !filter) return 0;
  CEditText text(engine_);
  if (!text.SelectPart(caret_.PartNumber())) return 0;
  // The first text line after the caret's paragraph; none: it is the last one.
  std::int32_t next = first + 1;
  while (text.IsTextLine(next) && text.GetParagraphFirstLine(next) == first) ++next;
  // This scan has to run before ExpandLevel: next marks the end of the hidden stretch, which could
  // not be told from the newly shown lines afterwards. Reaching the end of the text returns 0 with
  // nothing unfolded.
  for (;; ++next) {
    int isLast = 0;
    if (text.Lines().IsBeyondLastLine(next, isLast)) return 0;
    if (text.IsTextLine(next)) break;
  }
  if (filter->ExpandLevel(start) == 0) return 0;
  for (std::int32_t line = next - 1; line > first; --line) {
    if (!text.IsTextLine(line)) continue;
    static_cast<void>(caret_.PlaceAtLine(text.GetParagraphFirstLine(line)));  // as in Collapse
    break;
  }
  return 1;
}

int COutlineRank::MoveToShownParagraph(int direction, const ParagraphShownTest& shown) {
  if (!engine_) return 0;
  CEditText text(engine_);
  if (!text.SelectPart(caret_.PartNumber())) return 0;
  const std::int32_t own = text.GetParagraphFirstLine(caret_.Line());
  if (own < 0) return 0;
  // Gathers the facts of one paragraph for the caller's test. SetLine must land exactly on head,
  // as the start is read from that line; a paragraph that fails here counts as not shown and the
  // search goes on. Without a rank record the rank stays -1 and the test still decides.
  const auto isShown = [&](std::int32_t head) {
    if (text.SetLine(head) != head) return false;
    ParagraphFacts facts;
    facts.position = text.GetLineStart();
    if (facts.position < 0) return false;
    char16_t rank[2] = {};
    std::int32_t count = 0;
    CTextStoreAccess* access = text.GetAccess();
    if (access && access->ReadParagraphRecord(facts.position, kRankRecord, rank, 2, count) == 1 && count >= 1) {
      // The unit is unsigned, so the cast through 16 signed bits makes a stored 0xFFFF come out as
      // -1 and not as 65535.
      facts.rank = static_cast<std::int16_t>(rank[0]);
    }
    facts.lastOfText = NextParagraph(text, head) < 0;
    return shown(facts);
  };
  std::int32_t found = -1;
  // A direction of 0 searches backward like a negative one.
  if (direction > 0) {
    for (std::int32_t head = NextParagraph(text, own); head >= 0 && found < 0; head = NextParagraph(text, head)) {
      if (isShown(head)) found = head;
    }
  } else {
    for (std::int32_t line = own - 1; line >= 0 && found < 0;) {
      if (!text.IsTextLine(line)) {
        --line;
        continue;
      }
      const std::int32_t head = text.GetParagraphFirstLine(line);
      if (head < 0) break;
      if (isShown(head)) found = head;
      line = head - 1;
    }
  }
  return found >= 0 && caret_.PlaceAtLine(found) ? 1 : 0;
}

int COutlineRank::SetRangeRank(CEditParagraph& paragraphs, std::uint16_t part, std::int32_t first,
                               std::int32_t last, std::int32_t level) {
  if (level < 0 || level > kMostLevel) return 0;
  if (level == 0) return paragraphs.ApplyValue(kCancelRankCode, part, first, last, 0) >= 0 ? 1 : 0;
  // The level's rank format, made when the document lacks it, gives the key.
  std::uint16_t key = CStyleTable::RankFormatKey(level);
  CDocumentModel* model = paragraphs.Engine() ? paragraphs.Engine()->Host().GetDocumentModel() : nullptr;
  CStyleTable* styles = model ? model->GetStyleTable() : nullptr;
  // Without a style table the key from RankFormatKey is used as it stands. With one,
  // EnsureRankFormat gets the key's address and must answer 1, or no rank is written.
  if (styles && styles->EnsureRankFormat(level, nullptr, &key, nullptr) != 1) return 0;
  // {level, key} as one word: the level in the low half.
  const auto value =
      static_cast<std::int32_t>((static_cast<std::uint32_t>(key) << 16) | static_cast<std::uint32_t>(level));
  // Level 3 with key 0x0102 travels as 0x01020003. Only a negative answer counts as a refusal; 0
  // gives 1 here.
  return paragraphs.ApplyValue(kSetRankCode, part, first, last, value) >= 0 ? 1 : 0;
}

int COutlineRank::ShiftRangeRanks(CEditParagraph& paragraphs, std::uint16_t part, std::int32_t first,
                                  std::int32_t last, std::int32_t delta) {
  if (delta == 0 || delta < -kMostLevel || delta > kMostLevel) return 0;
  return paragraphs.ApplyValue(kShiftRankCode, part, first, last, delta) >= 0 ? 1 : 0;
}

int COutlineRank::SetCaretLevel(CEditParagraph& paragraphs, std::int32_t level) {
  const ParaPlace place{caret_.PartNumber(), caret_.Line(), caret_.Line(), 0};
  // A level of 0 or less cancels the rank, which is how RankUp takes a rank of 1 away. There is no
  // upper check here; SetCaretRank makes its own before the call.
  if (level <= 0) return paragraphs.CancelAttr(place, true, kCaretCancelRank);
  const std::int32_t slots[7] = {level};
  return paragraphs.SetAttr(place, true, kCaretSetRank, slots);
}

int COutlineRank::SetCaretRank(CEditParagraph& paragraphs, std::int32_t level) {
  if (level < 0 || level > kMostLevel || caret_.AreaKind() != kBodyColumn) return 0;
  CEditText text(engine_);
  if (!engine_ || !text.SelectPart(caret_.PartNumber()) || !text.IsTextLine(caret_.Line())) return 0;
  return SetCaretLevel(paragraphs, level);
}

bool COutlineRank::CaretLevels(std::int32_t& rank, std::int32_t& styleLevel, bool& styled) {
  rank = styleLevel = 0;
  styled = false;
  if (!engine_ || caret_.AreaKind() != kBodyColumn) return false;
  CEditText text(engine_);
  if (!text.SelectPart(caret_.PartNumber()) || !text.IsTextLine(caret_.Line())) return false;
  const std::int32_t head = text.GetParagraphFirstLine(caret_.Line());
  CTextStoreAccess* access = text.GetAccess();
  if (head < 0 || text.SetLine(head) < 0 || !access) return false;
  const std::int32_t start = text.GetLineStart();
  char16_t data[2] = {};
  std::int32_t count = 0;
  if (access->ReadParagraphRecord(start, kRankRecord, data, 2, count) == 1 && count >= 1) {
    rank = static_cast<std::int16_t>(data[0]);
  }
  // The buffer is used again for the style key, so the rank had to be taken out above.
  count = 0;
  CStyleTable* styles = model_ ? model_->GetStyleTable() : nullptr;
  if (styles && access->ReadParagraphRecord(start, kStyleRecord, data, 1, count) == 1 && count == 1) {
    if (const CStyleEntry* style = styles->FindStyleFormatByKey(data[0])) {
      // Set for a style that was found even when it has no level of its own and styleLevel stays
      // 0.
      styled = true;
      styleLevel = StyleLevelOf(style->record);
    }
  }
  return true;
}

int COutlineRank::RankUp(CEditParagraph& paragraphs) {
  std::int32_t rank = 0, level = 0;
  bool styled = false;
  if (!CaretLevels(rank, level, styled)) return 0;
  std::int32_t next = rank - 1;
  // A ranked paragraph simply counts down, 4 to 3. An unranked one starts from its style's level,
  // so style level 3 gives 2, and without such a level the cycle wraps round to 7.
  if (rank == 0) next = level > 0 ? level - 1 : kMostLevel;
  return SetCaretLevel(paragraphs, next);
}

int COutlineRank::RankDown(CEditParagraph& paragraphs) {
  std::int32_t rank = 0, level = 0;
  bool styled = false;
  if (!CaretLevels(rank, level, styled)) return 0;
  std::int32_t next = 0;
  // Rank 7 would become 8 and so falls back to the style's level, where 0 cancels the rank. An
  // unranked paragraph without a style goes from 0 to 1.
  if (rank != 0 || !styled) {
    next = rank + 1;
    // Past the last level the paragraph goes back to its style's level or to body text.
    if (next > kMostLevel) next = level;
  } else {
    // Unranked but styled: the step starts from the style's level and is held at 7, so 3 gives 4
    // and 7 stays 7; a style without a level starts at 1.
    next = level > 0 ? std::min<std::int32_t>(level + 1, kMostLevel) : 1;
  }
  return SetCaretLevel(paragraphs, next);
}

std::int32_t COutlineRank::FindDeepestRank() {
  CEditText text(engine_);
  CStyleTable* styles = model_ ? model_->GetStyleTable() : nullptr;
  if (!engine_ || !styles || !text.SelectPart(0) || !text.GetAccess()) return -1;
  const auto levelOfKey = [&](std::uint16_t key) {
    const CStyleEntry* style = styles->FindStyleFormatByKey(key);
    return style ? StyleLevelOf(style->record) : 0;
  };
  std::int32_t deepest = -1;
  // Paragraph by paragraph, reading only their record blocks; level 7 ends the walk.
  for (std::int32_t head = 0; head >= 0 && deepest < kMostLevel; head = NextParagraph(text, head)) {
    // A line that cannot be set ends the walk, and the deepest level found so far is the answer.
    if (!text.IsTextLine(head) || text.SetLine(head) < 0) break;
    const std::int32_t start = text.GetLineStart();
    char16_t data[2] = {};
    std::int32_t count = 0;
    std::int32_t rank = 0, rankFormat = 0, styleLevel = 0;
    // Both units are required here, since the second is the key of the rank format; CaretLevels is
    // content with the first.
    if (text.GetAccess()->ReadParagraphRecord(start, kRankRecord, data, 2, count) == 1 && count == 2) {
      rank = static_cast<std::int16_t>(data[0]);
      rankFormat = levelOfKey(data[1]);
    }
    count = 0;
    if (text.GetAccess()->ReadParagraphRecord(start, kStyleRecord, data, 1, count) == 1 && count == 1) {
      styleLevel = levelOfKey(data[0]);
    }
    // Rank 0, style level 2 and rank format level 5 count as 2, as the format is asked last. The
    // cap on the next line turns a stored rank above 7 into 7, and a level of 0 leaves deepest
    // alone.
    const std::int32_t level = rank >= 1 ? rank : styleLevel >= 1 ? styleLevel : rankFormat;
    if (level >= 1) deepest = std::max(deepest, std::min(level, kMostLevel));
  }
  return deepest;
}

}  // namespace mavo::ovmavo
