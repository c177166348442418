#include "editor-control/views/position_map.h"

#include <algorithm>
#include <new>
#include <utility>

#include "editor-control/common/checked_math.h"
#include "editor-control/views/paper_layout.h"

namespace mavo::ovmavo {
namespace {

// Rows are positioned and sized from page sizes the layout reports; the sums
// stay within 32 bits however large those are.
std::int32_t Add(std::int32_t a, std::int32_t b) { return ClampedAdd(a, b); }

}  // namespace

CViewPositionMap::~CViewPositionMap() { Reset(); }

void CViewPositionMap::Reset() {
  if (!busy_) {
    rows_.clear();
    widestRow_ = 0;
  }
  invalidated_ = 1;
}

int CViewPositionMap::SetMarginFlags(std::int32_t flags) {
  if (params_.marginFlags == flags) return 0;
  Reset();
  params_.marginFlags = flags;
  return 1;
}

int CViewPositionMap::SetGaps(std::int32_t x, std::int32_t y) {
  if (params_.xGap == x && params_.yGap == y) return 0;
  Reset();
  params_.xGap = x;
  params_.yGap = y;
  return 1;
}

int CViewPositionMap::SetOuterMargins(std::int32_t x, std::int32_t y) {
  if (params_.outerMarginX == x && params_.outerMarginY == y) return 0;
  Reset();
  params_.outerMarginX = x;
  params_.outerMarginY = y;
  return 1;
}

int CViewPositionMap::SetFirstMultiPagePaper(std::int32_t page) {
  const std::int32_t paper = layout_ ? layout_->GetPaperOfPage(page) : 0;
  if (params_.firstMultiPagePaper == paper) return 0;
  Reset();
  params_.firstMultiPagePaper = paper;
  return 1;
}

int CViewPositionMap::SetRowLength(std::int32_t limit) {
  if (params_.rowLengthLimit == limit) return 0;
  Reset();
  params_.rowLengthLimit = limit;
  return 1;
}

int CViewPositionMap::SetPrintScreen(std::int32_t flag) {
  if (params_.printScreen == flag) return 0;
  Reset();
  params_.printScreen = flag;
  return 1;
}

bool CViewPositionMap::FillPaperPlacement(PaperPlacement& p) const {
  if (p.paperLimit < p.paper) {
    p.width = kUnlaidPaperWidth;
    p.height = kUnlaidPaperHeight;
    // Right to left, a row runs down the papers' height and rows step across their width.
    if (IsRightToLeft()) std::swap(p.width, p.height);
    return true;
  }
  if (!layout_) return false;
  layout_->FormatToPaper(std::max(p.paper - 1, 0));
  const std::int32_t page = layout_->GetPaperFirstPage(p.paper);
  // A paper the layout does not have ends the rows.
  if (page < 0) return false;
  const platform::WindowRect paperRect = layout_->GetPageSize(page);
  platform::WindowRect rect = paperRect;
  p.originX = 0;
  p.originY = 0;
  if (params_.marginFlags != kMarginsAll) {
    platform::WindowRect body{};
    const std::int32_t count = std::max(layout_->GetPaperPageCount(p.paper), 1);
    for (std::int32_t i = 0; i < count; ++i) {
      const platform::WindowRect b = layout_->GetBodyRect(Add(page, i));
      body = i == 0 ? b
                    : platform::WindowRect{std::min(body.left, b.left), std::min(body.top, b.top),
                                           std::max(body.right, b.right), std::max(body.bottom, b.bottom)};
    }
    if (params_.marginFlags & kMarginLeft) body.left = paperRect.left;
    if (params_.marginFlags & kMarginTop) body.top = paperRect.top;
    if (params_.marginFlags & kMarginRight) body.right = paperRect.right;
    if (params_.marginFlags & kMarginBottom) body.bottom = paperRect.bottom;
    rect = {std::max(body.left, paperRect.left), std::max(body.top, paperRect.top),
            std::min(body.right, paperRect.right), std::min(body.bottom, paperRect.bottom)};
    if (rect.right < rect.left) rect.right = rect.left;
    if (rect.bottom < rect.top) rect.bottom = rect.top;
    p.originX = rect.left;
    p.originY = rect.top;
  }
  p.width = rect.Width();
  p.height = rect.Height();
  if (IsRightToLeft()) std::swap(p.width, p.height);
  return true;
}

bool CViewPositionMap::BuildRow(PositionMapRow& row, std::int32_t first) {
  row.papers.clear();
  PaperPlacement p;
  p.paperLimit = params_.paperLimit;
  p.paper = first;
  p.x = params_.xGap / 2;
  if (!FillPaperPlacement(p)) return false;
  row.papers.push_back(p);
  const auto groupStart = [&](std::int32_t paper) {
    return params_.printScreen && layout_ && layout_->GetPaperGroupState(paper) == 1;
  };
  while (groupStart(row.papers.back().paper)) {
    PaperPlacement next = row.papers.back();
    next.paper = Add(next.paper, 1);
    if (!FillPaperPlacement(next)) break;
    row.papers.push_back(next);
  }
  row.width = Add(row.papers.back().width, params_.xGap);
  row.height = row.papers.back().height;
  if (first < params_.firstMultiPagePaper) return true;
  for (;;) {
    const PaperPlacement& prev = row.papers.back();
    PaperPlacement next;
    next.paperLimit = params_.paperLimit;
    next.paper = Add(prev.paper, 1);
    next.x = Add(Add(prev.x, params_.xGap), prev.width);
    // A paper that would not fit even without width is not asked for (asking lays it out);
    // a paper stacked in its group stays at the row's x and is asked.
    if (!groupStart(next.paper) && Add(params_.xGap / 2, next.x) > params_.rowLengthLimit) break;
    if (!FillPaperPlacement(next)) break;
    const std::int32_t end = Add(Add(params_.xGap / 2, next.x), next.width);
    if (groupStart(next.paper)) {
      if (end > params_.rowLengthLimit) break;
      next.x = prev.x;
      row.papers.push_back(next);
      continue;
    }
    if (end > params_.rowLengthLimit) break;
    row.papers.push_back(next);
    row.width = end;
    row.height = std::max(row.height, next.height);
  }
  return true;
}

bool CViewPositionMap::AddRow() {
  const std::int32_t wasBusy = busy_;
  busy_ = 1;
  bool added = false;
  try {
    auto row = std::make_unique<PositionMapRow>();
    std::int32_t first = 0;
    if (!rows_.empty()) {
      const PositionMapRow& last = *rows_.back();
      row->position = Add(Add(last.position, last.height), params_.yGap);
      first = Add(last.papers.back().paper, 1);
    } else {
      row->position = params_.outerMarginY;
    }
    invalidated_ = 0;
    bool built = BuildRow(*row, first);
    // The layout may re-lay pages out while a paper is measured: build again.
    for (int again = 0; built && invalidated_ && again < 10; ++again) {
      invalidated_ = 0;
      built = BuildRow(*row, first);
    }
    invalidated_ = 0;
    if (built) {
      widestRow_ = std::max(widestRow_, row->width);
      rows_.push_back(std::move(row));
      added = true;
    }
  } catch (const std::bad_alloc&) {
    added = false;
  }
  busy_ = wasBusy;
  return added;
}

const PaperPlacement* CViewPositionMap::FindPlacement(std::int32_t paper, const PositionMapRow** rowOut) const {
  if (rows_.empty()) return nullptr;
  auto rowIt = std::upper_bound(rows_.begin(), rows_.end(), paper,
                                [](std::int32_t v, const auto& r) { return v < r->papers.front().paper; });
  if (rowIt == rows_.begin()) return nullptr;
  const PositionMapRow& row = **(rowIt - 1);
  auto it = std::upper_bound(row.papers.begin(), row.papers.end(), paper,
                             [](std::int32_t v, const PaperPlacement& p) { return v < p.paper; });
  if (it == row.papers.begin() || (it - 1)->paper != paper) return nullptr;
  if (rowOut) *rowOut = &row;
  return &*(it - 1);
}

bool CViewPositionMap::GetPageRect(std::int32_t paper, platform::WindowRect& rect, platform::WindowPoint* origin) {
  if (paper < 0) return false;
  while (rows_.empty() || paper > rows_.back()->papers.back().paper) {
    if (!AddRow()) return false;
  }
  const PositionMapRow* row = nullptr;
  const PaperPlacement* p = FindPlacement(paper, &row);
  if (!p) return false;
  rect = PlacementRect(*row, *p);
  if (origin) *origin = {p->originX, p->originY};
  return true;
}

bool CViewPositionMap::EnsureExtent(std::int32_t y) {
  const auto end = [this] {
    if (rows_.empty()) return std::int32_t{0};
    const PositionMapRow& last = *rows_.back();
    return Add(Add(last.position, last.height), params_.yGap / 2);
  };
  while (end() <= y) {
    if (!AddRow()) break;
  }
  return end() >= y;
}

void CViewPositionMap::GetPagesInRect(const platform::WindowRect& rect, std::vector<std::int32_t>& papers) {
  papers.clear();
  const std::int32_t a1 = Across(rect.left, rect.top), a2 = Across(rect.right, rect.bottom);
  const std::int32_t l1 = Along(rect.left, rect.top), l2 = Along(rect.right, rect.bottom);
  const std::int32_t acrossLow = std::min(a1, a2), acrossHigh = std::max(a1, a2);
  const std::int32_t alongLow = std::min(l1, l2), alongHigh = std::max(l1, l2);
  static_cast<void>(EnsureExtent(acrossHigh));  // the rows laid out so far answer
  auto rowIt = std::upper_bound(rows_.begin(), rows_.end(), acrossLow,
                                [](std::int32_t v, const auto& r) { return v < Add(r->position, r->height); });
  for (; rowIt != rows_.end() && (*rowIt)->position <= acrossHigh; ++rowIt) {
    const PositionMapRow& row = **rowIt;
    auto it = std::upper_bound(row.papers.begin(), row.papers.end(), alongHigh,
                               [](std::int32_t v, const PaperPlacement& p) { return v < p.x; });
    while (it != row.papers.begin()) {
      --it;
      if (Add(it->x, it->width) < alongLow) break;
      papers.push_back(it->paper);
    }
  }
  std::sort(papers.begin(), papers.end());
  papers.erase(std::unique(papers.begin(), papers.end()), papers.end());
}

bool CViewPositionMap::HitTest(std::int32_t x, std::int32_t y, std::int32_t& paper) {
  const std::int32_t across = Across(x, y), along = Along(x, y);
  static_cast<void>(EnsureExtent(across));  // the rows laid out so far answer
  auto rowIt = std::upper_bound(rows_.begin(), rows_.end(), across,
                                [](std::int32_t v, const auto& r) { return v < r->position; });
  if (rowIt == rows_.begin()) return false;
  const PositionMapRow& row = **(rowIt - 1);
  auto it = std::upper_bound(row.papers.begin(), row.papers.end(), along,
                             [](std::int32_t v, const PaperPlacement& p) { return v < p.x; });
  if (it == row.papers.begin()) return false;
  const PaperPlacement& p = *(it - 1);
  paper = p.paper;
  const platform::WindowRect r = PlacementRect(row, p);
  return x >= r.left && x < r.right && y >= r.top && y < r.bottom;
}

std::int32_t CViewPositionMap::GetExtentY() {
  if (rows_.empty() && !AddRow()) return 0;
  if (rows_.empty()) return 0;
  const PositionMapRow& last = *rows_.back();
  return Add(Add(last.position, last.height), params_.yGap);
}

std::int32_t CViewPositionMap::GetEndExtent() {
  if (!layout_) return 0;
  const std::int32_t paper = layout_->GetLastPlacedPaper();
  platform::WindowRect rect;
  if (paper < 0 || !GetPageRect(paper, rect, nullptr)) return 0;
  return Add(IsRightToLeft() ? -rect.left : rect.bottom, params_.yGap);
}

platform::WindowRect CPagePositionMap::PlacementRect(const PositionMapRow& row, const PaperPlacement& p) const {
  return {p.x, row.position, Add(p.x, p.width), Add(row.position, p.height)};
}

platform::WindowRect CRightToLeftPositionMap::PlacementRect(const PositionMapRow& row,
                                                           const PaperPlacement& p) const {
  return {-Add(row.position, p.height), p.x, -row.position, Add(p.x, p.width)};
}

}  // namespace mavo::ovmavo
