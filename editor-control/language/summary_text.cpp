/*
 * Turns a store's raw units into plain text for the summarizer and notes the store position behind
 * each character. ExtractSummaryText sends a Walker once over a copy of the units: ordinary units
 * are translated and appended, while a tag is handed to a handler that answers where the walk
 * resumes, just after the tag or beyond all it covers. Text and positions grow in step, so one
 * index serves both. Lengths of elements and paragraph records are read from the store itself,
 * which therefore must not change during a walk.
 */
#include "editor-control/language/summary_text.h"

#include <algorithm>

#include "editor-control/textstore/paragraphs/para_record_block.h"
#include "editor-control/textstore/tables/paragraph_bounds.h"
#include "editor-control/textstore/text_elements.h"
#include "editor-control/textstore/text_store.h"

namespace mavo::ovmavo {
namespace {

constexpr std::uint16_t kRecordRuledRow = 143;  // 144 is kept under 143
constexpr std::uint16_t kRecordSummaryExclusion = 45;
constexpr std::int32_t kMarkCodeOffset = 4;
// Mark tags whose span up to the tag of the next code never reaches the summarizer.
constexpr char16_t kSkippedSpanCodes[] = {96, 48, 64};
constexpr std::uint16_t kVisibleFlag = 0x1;  // element header or part: walk the parts as text

bool IsBreak(char16_t u) { return u == 10 || u == 11 || u == 12 || u == 13 || u == 16 || u == 18; }
bool IsLeftOut(char16_t u) { return u == 2 || u == 4 || u == 6 || u == 14; }

// Keeps references to the store and the output, so both must outlive it.
class Walker {
 public:
  Walker(CTextStore& store, SummaryExtraction& out) : store_(store), elements_(&store), out_(out) {
    const std::int32_t count = store.Count();
    units_.resize(static_cast<std::size_t>(count));
    if (count > 0) units_.resize(static_cast<std::size_t>(std::max(store.ReadUnits(0, count, units_.data()), 0)));
    out_.text.reserve(units_.size() + 1);
    out_.positions.reserve(units_.size() + 1);
  }

  void Run() {
    std::int32_t pos = 0;
    const std::int32_t end = static_cast<std::int32_t>(units_.size());
    while (pos < end) {
      const char16_t u = units_[static_cast<std::size_t>(pos)];
      if (u == kEndUnit) break;
      if (u == tag::kOpen || u == tag::kPartClose) {
        pos = AfterTag(pos);
        continue;
      }
      // A left-out unit adds nothing but still uses up its position. The units A, 6, 13, B at 0 to
      // 3 become "A", a line feed and "B", with positions 0, 2 and 3.
      if (!IsLeftOut(u)) {
        out_.text.push_back(IsBreak(u) ? u'\n' : u < 32 ? u' ' : u);
        out_.positions.push_back(pos);
      }
      ++pos;
    }
    // For an empty store this entry is -1.
    out_.positions.push_back(store_.Count() - 1);
  }

 private:
  // Where the walk goes on after the tag at pos; a tag cut off by the end of
  // the text ends the walk.
  std::int32_t AfterTag(std::int32_t pos) {
    const std::int32_t end = static_cast<std::int32_t>(units_.size());
    int kind = -1;
    std::int32_t length = 0;
    if (!GetTagKindAndLength(units_.data() + pos, units_.size() - static_cast<std::size_t>(pos), kind, length) ||
        length < 1) {
      return end;
    }
    const std::int32_t next = pos + length;
    switch (kind) {
      case tag::kElementKind: {
        std::uint32_t flags = 0;
        // A visible element is entered behind its header, so its parts are met as tags of their
        // own; another one is jumped whole. A length of 0 or less ends the walk, which could not
        // advance otherwise.
        if (elements_.GetElementFlags(pos, flags) && (flags & kVisibleFlag) != 0) {
          const std::int32_t header = elements_.GetElementHeaderLength(pos);
          return header > 0 ? pos + header : end;
        }
        const std::int32_t whole = elements_.GetElementLength(pos);
        return whole > 0 ? pos + whole : end;
      }
      case tag::kPartOpenKind: {
        const std::uint16_t partFlags = Unit(pos + tag::kPartFlagsOffset);
        if ((partFlags & kVisibleFlag) != 0) return pos + tag::kPartOpenLength;
        const std::int32_t whole = elements_.GetPartLength(pos);
        return whole > 0 ? pos + whole : end;
      }
      case tag::kParagraphBlockKind:
        // Leaving out the paragraph takes its end unit along, so no stray line feed remains in the
        // text.
        if (!IsParagraphExcludedFromSummary(store_, pos)) return next;
        return FindParagraphEnd(next, end, store_, false) + 1;
      case tag::kPageControlKind:
        return AfterMark(pos, next);
      default:
        return next;
    }
  }

  // A summary block, a ruled-line block or a 64/65 pair is left out whole.
  std::int32_t AfterMark(std::int32_t pos, std::int32_t next) {
    const char16_t code = Unit(pos + kMarkCodeOffset);
    bool spans = false;
    for (char16_t c : kSkippedSpanCodes) spans = spans || c == code;
    if (!spans) return next;
    const std::int32_t end = static_cast<std::int32_t>(units_.size());
    std::int32_t at = next;
    // Looks for the mark whose code is one higher, 97 for 96, and returns its own position, from
    // which the walk passes it as an ordinary mark. If none follows, the rest of the text is left
    // out.
    while (at < end && units_[static_cast<std::size_t>(at)] != kEndUnit) {
      int kind = -1;
      std::int32_t length = 1;
      const char16_t u = units_[static_cast<std::size_t>(at)];
      if (u == tag::kOpen || u == tag::kPartClose) {
        if (!GetTagKindAndLength(units_.data() + at, units_.size() - static_cast<std::size_t>(at), kind, length) ||
            length < 1) {
          return end;
        }
        if (kind == tag::kPageControlKind && Unit(at + kMarkCodeOffset) == code + 1) return at;
      }
      // Stepping over whole tags keeps the units inside them from being read as tags.
      at += length;
    }
    return at;
  }

  // Positions outside the units read as 0, so a tag cut short at the end can be examined without a
  // bounds check.
  char16_t Unit(std::int32_t pos) const {
    return pos >= 0 && static_cast<std::size_t>(pos) < units_.size() ? units_[static_cast<std::size_t>(pos)] : 0;
  }

  CTextStore& store_;
  CTextElements elements_;
  SummaryExtraction& out_;
  std::vector<char16_t> units_;
};

}  // namespace

bool IsParagraphExcludedFromSummary(CTextStore& store, std::int32_t tagPos) {
  CParaRecordBlock block(&store);
  // A paragraph whose record block cannot be attached stays in the summary.
  if (block.AttachAt(tagPos) != 1) return false;
  std::int32_t at = 0, length = 0;
  // For this record its presence is enough; the other one must also hold a value that is not 0.
  if (block.FindRecord(kRecordRuledRow, at, length) == 1) return true;
  char16_t first = 0;
  return block.FindRecord(kRecordSummaryExclusion, at, length, &first) == 1 && length >= 1 && first != 0;
}

SummaryExtraction ExtractSummaryText(CTextStore& store) {
  SummaryExtraction out;
  Walker walker(store, out);
  walker.Run();
  return out;
}

}  // namespace mavo::ovmavo
