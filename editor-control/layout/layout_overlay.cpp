// Overlay papers: a marked range of papers whose first one (group state 1)
// is printed under the ones after it (state 2) and counts no page numbers.

#include <utility>
#include <vector>

#include "editor-control/layout/layout_manager.h"
#include "editor-control/layout/layout_page.h"
#include "editor-control/layout/text_flow.h"

namespace mavo::ovmavo {

bool CALayoutManager::IsOverlayPaper(std::int32_t paper) const {
  const LayoutPaper* r = GetPaper(paper);
  return r && r->groupState != 0;
}

int CALayoutManager::FlipOverlayPapers(std::int32_t firstPage, std::int32_t lastPage) {
  const std::int32_t first = GetPaperOfPage(firstPage);
  const std::int32_t last = GetPaperOfPage(lastPage);
  if (first < 0 || last < first || !GetPaper(first) || !GetPaper(last)) return 0;
  // The callers flip an overlay by putting its marks in or taking them out,
  // and the step itself gives a start mark's paper its state: the papers are
  // cleared and laid out again from the range's first line, and take the
  // overlay when a start mark opens the first of them, else the flag flips
  // as it stood. Cleared first, so that a run whose marks went carries
  // nothing on.
  std::vector<std::pair<std::int16_t, std::int16_t>> after;
  for (std::int32_t p = last + 1; p < PaperCount(); ++p) after.emplace_back(GetPaper(p)->groupState, GetPaper(p)->groupOption);
  const auto apply = [&](bool mark, std::int16_t option) {
    for (std::int32_t p = first; p <= last; ++p) {
      LayoutPaper* r = GetPaper(p);
      if (!r) continue;
      r->groupState = static_cast<std::int16_t>(!mark ? 0 : p == first ? 1 : 2);
      r->groupOption = mark ? option : 0;
    }
  };
  const bool wasMarked = IsOverlayPaper(first);
  const std::int16_t wasOption = GetPaper(first)->groupOption;
  apply(false, 0);
  const LayoutPaper* opened = nullptr;
  if (mainFlow_) {
    const std::int32_t from = GetFirstLineOfPage(firstPage);
    const std::int32_t to = GetLastLineOfPage(lastPage);
    std::int32_t next = 0;
    if (from >= 0) {
      static_cast<void>(PaginateFrom(mainFlow_, from, to >= from ? to : kToFlowEnd, next));  // the papers show what it reached
    }
    opened = GetPaper(first);
    if (opened && opened->groupState != 1) opened = nullptr;
  }
  if (opened) {
    apply(true, opened->groupOption);
  } else {
    apply(!wasMarked, wasOption);
  }
  if (mainFlow_) {
    for (std::size_t i = 0; i < after.size(); ++i) {
      if (LayoutPaper* r = GetPaper(last + 1 + static_cast<std::int32_t>(i))) {
        r->groupState = after[i].first;
        r->groupOption = after[i].second;
      }
    }
  }
  // Page numbers shown on the pages after the range change with it.
  for (std::int32_t page = firstPage; page < PageCount(); ++page) {
    if (LayoutPage* r = GetPage(page)) r->formattedDecorations = 0;
  }
  if (sink_) sink_->OnPapersChanged();
  return 1;
}

}  // namespace mavo::ovmavo
