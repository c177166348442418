#include "editor-control/views/paragraph_visibility.h"

#include "editor-control/layout/layout_paragraph.h"
#include "editor-control/model/paragraph_filter.h"
#include "editor-control/views/view_settings.h"

namespace mavo::ovmavo {
namespace {
// Paragraphs the first display test answers for show only where the view asks for them.
constexpr std::uint32_t kShowsTestedParagraphs = 0x400;
constexpr std::uint32_t kSummaryOnly = 0x1;
constexpr std::int32_t kFilterOff = -1;
}  // namespace

int IsParagraphShown(CParagraphFilter& filter, CLayoutParagraph& paragraph, const ViewSettings& view) {
  constexpr std::uint16_t kExpanded = CParagraphFilter::kExpanded;
  std::uint32_t flags = paragraph.Flags() & ~(CLayoutParagraph::kShown | CLayoutParagraph::kOutsideSummary);
  const std::int32_t level = view.draft.rankDisplayLevel;
  const std::int32_t pos = paragraph.Position();
  bool shown = false;
  if (paragraph.HasRankAttribute()) {
    const std::int32_t rank = paragraph.Rank();
    if (paragraph.FirstDisplayTest() != 0 && (view.Current().flags & kShowsTestedParagraphs) == 0) {
      shown = false;
    } else if (level != kFilterOff && (rank > level || rank == 0) && !filter.IsInRange(pos, kExpanded)) {
      shown = false;
    } else {
      shown = view.draft.pickOutContents == kFilterOff || paragraph.SecondDisplayTest() != 0;
    }
  } else if (level != kFilterOff && !paragraph.IsLastOfText() && !filter.IsInRange(pos, kExpanded)) {
    shown = false;
  } else {
    shown = view.draft.pickOutContents == kFilterOff;
  }
  if ((view.draft.summaryFlags & kSummaryOnly) != 0 && !filter.IsInRange(pos, CParagraphFilter::kSummary)) {
    flags |= CLayoutParagraph::kOutsideSummary;
    shown = false;
  }
  if (shown) flags |= CLayoutParagraph::kShown;
  paragraph.SetFlags(flags | CLayoutParagraph::kFilterTested);
  return shown ? 1 : 0;
}

}  // namespace mavo::ovmavo
