// Lines of one page-control tag: column changes and page, page-style and
// paper breaks, handed to the pagination context.

#include "editor-control/layout/line_composer.h"
#include "editor-control/layout/line_composer_units.h"
#include "editor-control/model/text_part.h"
#include "editor-control/textstore/page_control_tags.h"
#include "editor-control/textstore/text_store.h"

namespace mavo::ovmavo {
namespace {
// Recognises page-control tags in the text and composes the line that carries one. A position is
// first tested for such a tag; the formatter then binds to the tag, reads its header, fills in a
// line of no height and hands the column change or break to the pagination context. The context's
// answer and the pageControlStop_ flag, which outlives the call, decide whether the line is kept
// or refused.
constexpr char16_t kTagOpen = 28;
constexpr char16_t kLineEnd = 10;
constexpr std::int32_t kPageControlKind = 32;
constexpr std::uint16_t kColumnCount = CPageControlTags::kColumnCount;
constexpr std::uint16_t kSingleColumn = CPageControlTags::kSingleColumn;
constexpr std::uint16_t kPageBreak = CPageControlTags::kPageBreak;
constexpr std::uint16_t kPageStyleBreak = CPageControlTags::kPageStyleBreak;
constexpr std::uint16_t kPaperBreak = CPageControlTags::kPaperBreak;
}  // namespace

// Unit 28 opens tags of other kinds too, so the tag's kind is checked as well. The range test
// comes first, so UnitAt is asked only about positions from 0 up to, but not including,
// FinalEndUnit().
std::int32_t CLineComposer::PageControlTagAt(std::int32_t position) {
  CTextPart* part = GetTextPart();
  if (!part || position < 0 || position >= FinalEndUnit() || UnitAt(position) != kTagOpen) return -1;
  return part->GetTagKindAt(position, kTagOpen) == kPageControlKind ? position : -1;
}

// True for a page break without a value and for a paper break. The top bit of value32 is masked
// off, so 0x80000000 still counts as no value, while 0x80000001 carries the value 1.
bool CLineComposer::IsPageBreakAt(std::int32_t position) {
  const std::int32_t tag = PageControlTagAt(position);
  CTextPart* part = GetTextPart();
  CPageControlTags tags;
  if (tag < 0 || !part || !tags.Bind(part->GetStore(), tag)) return false;
  PageControlHeader header;
  tags.GetHeader(header);
  return (header.subtype == kPageBreak && (header.value32 & 0x7FFFFFFF) == 0) || header.subtype == kPaperBreak;
}

// Returns the position after the line, -1 when the tag cannot be bound or the line is refused, or
// -2 when the area must end before this line. Only the first case sets endPosition and counts the
// line. lineIndex must name an existing line, as it is dereferenced unchecked.
std::int32_t CLineComposer::FormatPageControlLine(std::int32_t lineIndex, std::int32_t tag) {
  CTextPart* part = GetTextPart();
  CLayoutLine& line = *GetLine(lineIndex);
  CPageControlTags tags;
  if (!part || !tags.Bind(part->GetStore(), tag)) return -1;
  PageControlHeader header;
  tags.GetHeader(header);
  const std::int32_t value = static_cast<std::int32_t>(header.value32 & 0x7FFFFFFF);
  line.height = line.ascent = line.alignedHeight = 0;
  line.SetSpaceBefore(0);
  line.SetSpaceAfter(0);
  line.flags |= CLayoutLine::kPageControl;
  line.SetPageControlSubtype(header.subtype);
  const std::int32_t start = line.StartPosition();
  const ContentRect content = context_->GetContentSize();
  line.segments.assign(1, CLineSegment{});
  CLineSegment& s = line.segments.front();
  s.start = start;
  s.intervalLeft = s.textLeft = s.textStart = 0;
  s.intervalWidth = content.right;
  s.textRight = s.textEnd = content.right;
  s.flags = CLineSegment::kParagraphEnd | CLineSegment::kExplicitEnd;
  const bool plainBreak = header.subtype == kPageBreak && value == 0;
  // Once a break has set the stop, only a plain page break gets past here.
  if (pageControlStop_ && !plainBreak) return -1;
  const CLayoutLine* previous = GetLine(lineIndex - 1);
  // Refused where it stands: the area ends before it so that it opens the
  // next one, where it is taken; refused there too, it would open every page.
  if (plainBreak && !line.Has(CLayoutLine::kAreaTop) && previous && previous->Has(CLayoutLine::kPageControl) &&
      previous->PageControlSubtype() == kPageBreak) {
    // A plain break before it has ended the area already.
    if (!pageControlStop_) static_cast<void>(context_->ColumnBreak(lineIndex));  // answers 1 either way
    return -2;
  }
  // Stays 1 for a subtype the switch does not know, so such a tag is kept as an empty line without
  // effect.
  int answer = 1;
  switch (header.subtype) {
    case kColumnCount: answer = context_->ChangeColumnCount(value, lineIndex, line.top); break;
    case kSingleColumn: answer = context_->ChangeColumnCountLast(lineIndex, line.top); break;
    case kPageBreak: answer = context_->PageBreak(value, lineIndex); break;
    case kPageStyleBreak: answer = context_->PageStyleBreak(lineIndex, value); break;
    case kPaperBreak: answer = context_->PaperBreak(lineIndex); break;
    default: break;
  }
  // A plain or paper break answered with 0 is kept on this page and sets the stop for what
  // follows. An answer of 0 to another subtype refuses the line, and so does a nonzero answer
  // while the stop is set.
  if (answer == 0 && (plainBreak || header.subtype == kPaperBreak)) {
    pageControlStop_ = true;
  } else if (pageControlStop_ || answer == 0) {
    return -1;
  }
  // The line end written after the tag belongs to its line.
  std::int32_t end = tag + tags.Length();
  if (end <= FinalEndUnit() && UnitAt(end) == kLineEnd) ++end;
  line.endPosition = end;
  ++linesComposed_;
  return end;
}

}  // namespace mavo::ovmavo
