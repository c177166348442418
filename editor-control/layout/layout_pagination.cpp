// Lazy pagination: papers, pages, bodies and columns made on demand, and
// the step that drives a flow into them.

#include <algorithm>
#include <cstdint>
#include <iterator>

#include "editor-control/common/checked_math.h"
#include "editor-control/layout/layout_manager.h"
#include "editor-control/layout/line_composer.h"
#include "editor-control/layout/pagination_context.h"
#include "editor-control/layout/text_flow.h"
#include "editor-control/model/text_part.h"
#include "editor-control/textstore/page_control_tags.h"

namespace mavo::ovmavo {
namespace {
constexpr std::uint16_t kColumnCount = CPageControlTags::kColumnCount;
constexpr std::uint16_t kColumnCountLast = CPageControlTags::kSingleColumn;
constexpr int kMaxStepPasses = 4096;
// Pages in a row that place no line of the text before the layout stops.
constexpr int kMostPagesPlacingNothing = 2;
}  // namespace

// --- geometry of the records ----------------------------------------------------------------------

bool CALayoutManager::GetPageRect(std::int32_t page, AreaRect& out) {
  const PageStyleValues s = ReadPageStyle(GetPageStyleNumber(page));
  return PageRectOf(s, IsSecondPage(page) != 0, out);
}

bool CALayoutManager::GetBodyRect(std::int32_t page, AreaRect& out) {
  const PageStyleValues s = ReadPageStyle(GetPageStyleNumber(page));
  const LayoutPage* r = GetPage(page);
  return BodyRectOf(s, IsSecondPage(page) != 0, r && GetPaperSideFlag(r->paper), out);
}

std::int32_t CALayoutManager::GetBodyOffset(std::int32_t page) {
  const PageStyleValues s = ReadPageStyle(GetPageStyleNumber(page));
  AreaRect p, b;
  if (!GetPageRect(page, p) || !GetBodyRect(page, b)) return 0;
  const std::int64_t offset = s.vertical ? std::int64_t{b.top} - p.top : std::int64_t{b.left} - p.left;
  return static_cast<std::int32_t>(std::clamp<std::int64_t>(offset, 0, INT32_MAX));
}

std::int32_t CALayoutManager::GetPageSideAt(std::int32_t page) {
  const std::int32_t style = step_.currentStyle;
  const PageStyleValues s = ReadPageStyle(style);
  if (s.twoUp == 0) return 0;
  std::int32_t walked = 0;
  for (std::int32_t p = page; p > 0; --p) {
    const LayoutPage* before = GetPage(p - 1);
    const LayoutPage* later = GetPage(p);
    if (!before || before->styleNumber != style) break;
    if (before->flags & (LayoutPage::kEndsSideRun | LayoutPage::kEndsSideRunAtPaper)) break;
    if (later && (later->flags & LayoutPage::kStartsSideRun)) break;
    ++walked;
  }
  return (walked & 1) ^ (s.firstPageAlone ? 1 : 0);
}

std::int32_t CALayoutManager::GetPaperSide(std::int32_t paper, std::int32_t style) {
  const PageStyleValues s = ReadPageStyle(style);
  if (s.twoUp != 0 || !s.alternateMargins) return 0;
  std::int32_t walked = 0;
  for (std::int32_t p = paper; p > 0; --p) {
    const LayoutPaper* r = GetPaper(p);
    const LayoutPage* before = r ? GetPage(r->firstPage - 1) : nullptr;
    if (!before || before->styleNumber != style) break;
    ++walked;
  }
  return walked & 1;
}

std::int32_t CALayoutManager::GetDecorationSide(std::int32_t page) {
  const LayoutPage* r = GetPage(page);
  if (!r) return 0;
  std::int32_t first = page;
  while (first > 0) {
    const LayoutPage* before = GetPage(first - 1);
    const LayoutPage* later = GetPage(first);
    if (!before || before->styleNumber != r->styleNumber) break;
    if (before->flags & (LayoutPage::kEndsSideRun | LayoutPage::kEndsSideRunAtPaper)) break;
    if (later->flags & LayoutPage::kStartsSideRun) break;
    --first;
  }
  const PageStyleValues s = ReadPageStyle(r->styleNumber);
  // The two pages' counted numbers differ by the pages between them less
  // those a marked range leaves uncounted, which lie on the papers between:
  // the papers before the first page change neither number's parity apart.
  std::int32_t apart = page - first;
  const std::int32_t fromPaper = GetPaperOfPage(first);
  const std::int32_t toPaper = GetPaperOfPage(page);
  for (std::int32_t p = std::min(fromPaper, toPaper); p < std::max(fromPaper, toPaper); ++p) {
    const LayoutPaper* paper = GetPaper(p);
    if (paper && paper->groupState == 1) apart -= paper->pageCount;
  }
  const bool sameParity = (apart & 1) == 0;
  if (s.twoUp != 0) return (!s.firstPageAlone) ^ sameParity ? 1 : 0;
  return sameParity ? 0 : 1;
}

std::int32_t CALayoutManager::GetPageAtPoint(std::int32_t paper, std::int32_t x, std::int32_t y) {
  const LayoutPaper* r = GetPaper(paper);
  if (!r) return -1;
  for (std::int32_t i = 0; i < r->pageCount; ++i) {
    AreaRect rect;
    if (GetPageRect(r->firstPage + i, rect) && rect.left <= x && x < rect.right && rect.top <= y && y < rect.bottom) {
      return r->firstPage + i;
    }
  }
  return -1;
}

int CALayoutManager::LayoutPageDecorations(std::int32_t page) {
  LayoutPage* r = GetPage(page);
  if (!r) return 0;
  const PageStyleValues s = ReadPageStyle(r->styleNumber);
  DecorationGeometry g;
  if (!PageRectOf(s, IsSecondPage(page) != 0, g.page) ||
      !BodyRectOf(s, IsSecondPage(page) != 0, GetPaperSideFlag(r->paper) != 0, g.body)) {
    return 0;
  }
  g.twoUp = s.twoUp;
  g.mirrorMode = s.mirrorMode;
  // Only a decoration shown on one side or mirrored onto facing pages reads
  // the side, and finding it walks back over the pages of the side run.
  const bool sided = std::any_of(std::begin(s.decorations), std::end(s.decorations), [](const DecorationValues& d) {
    return d.mode == 2 || d.mode == 3 || d.mirrorOnFacingPages;
  });
  g.side = sided ? GetDecorationSide(page) : 0;
  for (int n = PageStyleValues::kDecorationSlots - 1; n >= 0; --n) {
    r->formattedDecorations &= ~(1u << n);
    if (!LayoutPageDecoration(page, n, s, g)) return 0;
  }
  return 1;
}

int CALayoutManager::LayoutPageDecoration(std::int32_t page, int slot, const PageStyleValues& s,
                                          const DecorationGeometry& g) {
  LayoutPage* r = GetPage(page);
  const std::int32_t style = r->styleNumber;
  const DecorationValues& d = s.decorations[slot];
  CLayoutArea* existing = nullptr;
  r->areas->ForEach([&](CLayoutArea* a) {
    if (!existing && a->Kind() == CLayoutArea::kDecoration && a->GetAreaRef().owner == slot) existing = a;
  });
  const bool own = style != 0 && slot != 0;
  if (!IsDecorationPresent(d, g.side)) {
    if (existing) {
      CTextFlow* flow = existing->GetFlow();
      r->areas->Delete(existing);
      if (own) DeleteFlowIfUnshown(flow, nullptr);
    }
    return 1;
  }
  std::unique_ptr<CLayoutArea> area = existing ? r->areas->Take(existing) : CreateArea(CLayoutArea::kDecoration);
  if (!area) return 0;
  area->SetAreaRef(AreaRef{CLayoutArea::kDecoration, slot, style, 0, 0});
  area->SetStyleRef(TextId{TextId::kPageDecoration, 0, style, slot});
  area->SetContinues(false);
  CTextFlow* flow = area->GetFlow();
  if (own) {
    if (!flow) {
      for (std::int32_t p = 0; p < PageCount() && !flow; ++p) {
        const LayoutPage* other = GetPage(p);
        if (p == page || !other || other->styleNumber != style || !other->areas) continue;
        other->areas->ForEach([&](CLayoutArea* a) {
          if (!flow && a->Kind() == CLayoutArea::kDecoration && a->GetAreaRef().owner == slot) flow = a->GetFlow();
        });
      }
    }
    if (!flow) flow = CreateFlow(CTextFlow::kMediumLines);
  } else {
    flow = GetDecorationFlow(slot);
  }
  area->SetFlow(flow);
  AreaRect rect;
  if (!DecorationRectOf(slot, d, g, rect)) return 0;
  area->SetRect(rect);
  area->SetFirstLine(0);
  area->SetLastLine(0);
  if (slot == 0) {
    r->areas->Prepend(std::move(area), nullptr);
  } else {
    r->areas->Append(std::move(area), nullptr);
  }
  return 1;
}

CLayoutArea* CALayoutManager::ReuseOrCreateBody(std::int32_t page) {
  LayoutPage* r = GetPage(page);
  CLayoutArea* body = nullptr;
  r->areas->ForEach([&](CLayoutArea* a) {
    if (!body && a->Kind() == CLayoutArea::kBody) body = a;
  });
  if (!body) body = r->areas->Append(CreateArea(CLayoutArea::kBody), nullptr);
  if (!body) return nullptr;
  body->SetStyleRef(TextId{CLayoutArea::kStyleBody, 0, 0, 0});
  body->SetAreaRef(AreaRef{CLayoutArea::kBody, 0, 0, 0, 0});
  AreaRect rect;
  if (GetBodyRect(page, rect)) body->SetRect(rect);
  body->SetVertical(ReadPageStyle(r->styleNumber).vertical);
  return body;
}

void CALayoutManager::BuildColumns(std::int32_t page, CLayoutArea& body, std::int32_t n) {
  // Frames on the old columns stay known; ruled-line pieces are made anew.
  body.GetFrontList().ForEach([&](CLayoutArea* c) {
    for (AreaList* l : {&c->GetFrontList(), &c->GetBackList()}) {
      std::vector<CLayoutArea*> children;
      l->ForEach([&](CLayoutArea* a) { children.push_back(a); });
      for (CLayoutArea* a : children) {
        if (a->Kind() == CLayoutArea::kRuledPiece) {
          l->Delete(a);
        } else {
          parked_.MoveHere(a, nullptr);
        }
      }
    }
  });
  body.GetFrontList().Clear();
  const LayoutPage* r = GetPage(page);
  const std::int32_t style = r ? r->styleNumber : 0;
  const PageStyleValues s = ReadPageStyle(style);
  std::int32_t gap = 0;
  if (CTextPart* cursor = GetPageStyleByNumber(style); cursor && n > 0) {
    if (cursor->SetLayoutBlock(n) == 1) gap = cursor->GetBlockLength();
    static_cast<void>(cursor->SetLayoutBlock(0));  // block 0 is never refused
  }
  const AreaRect local = body.GetLocalRect();
  const std::int32_t length = s.vertical ? local.bottom : local.right;
  const ColumnGeometry cols = ComputeColumns(length, gap, n);
  if (!mainFlow_) {
    mainFlow_ = CreateFlow(CTextFlow::kLargeLines);
    step_.nextLine = 0;
  }
  CLayoutArea* previous = nullptr;
  for (std::int32_t i = 0; i <= n; ++i) {
    const std::int32_t from = static_cast<std::int32_t>(static_cast<std::int64_t>(cols.width + cols.gap) * i);
    const std::int32_t to = ClampedAdd(from, cols.width);
    CLayoutArea* c = body.GetFrontList().Append(CreateArea(CLayoutArea::kTextColumn), &body);
    if (!c) return;
    c->SetRect(s.vertical ? AreaRect{0, from, local.right, to} : AreaRect{from, 0, to, local.bottom});
    c->SetAreaRef(AreaRef{CLayoutArea::kTextColumn, 0, 0, 0, 0});
    c->SetStyleRef(TextId{});
    c->SetPageStyleTag(style);
    c->SetContinues(true);
    c->SetVertical(s.vertical);
    c->SetLastColumnIndex(n);
    c->SetColumnIndex(i);
    c->SetFlow(mainFlow_);
    c->SetFirstLine(step_.nextLine);
    c->SetLastLine(step_.nextLine);
    step_.nextLine = ClampedAdd(step_.nextLine, 1);
    if (previous) {
      previous->SetNext(c);
      c->SetPrev(previous);
    }
    previous = c;
    if (i == n) break;
    CLayoutArea* g = body.GetFrontList().Append(CreateArea(CLayoutArea::kColumnGap), &body);
    if (!g) return;
    const std::int32_t end = ClampedAdd(to, cols.gap);
    g->SetRect(s.vertical ? AreaRect{0, to, local.right, end} : AreaRect{to, 0, end, local.bottom});
    g->SetAreaRef(AreaRef{CLayoutArea::kColumnGap, 0, 0, 0, 0});
    g->SetRuleOrientation(s.vertical ? 0 : 1);
    g->SetLastColumnIndex(n);
    g->SetColumnIndex(i + 1);
    previous->SetNext(g);
    g->SetPrev(previous);
    previous = g;
  }
  // The provisional lines handed out are given back: the page starts there.
  step_.nextLine = ClampedSub(step_.nextLine, n + 1);
}

// --- pages and papers ------------------------------------------------------------------------------

std::int32_t CALayoutManager::GetPagesPerPaper(std::int32_t style) {
  const PageStyleValues s = ReadPageStyle(style);
  if (s.twoUp == 0) return 1;
  if (!s.firstPageAlone) return 2;
  const LayoutPage* before = GetPage(frontierPage_ - 1);
  if (!before || before->styleNumber != style || (before->flags & LayoutPage::kEndsSideRun)) return 1;
  return 2;
}

namespace {
void MakeLists(LayoutPage& r) {
  if (!r.secondLayer) r.secondLayer = std::make_unique<AreaList>();
  if (!r.areas) r.areas = std::make_unique<AreaList>();
  if (!r.linkMarks) r.linkMarks = std::make_unique<AreaList>();
}
}  // namespace

int CALayoutManager::BuildPage(std::int32_t paper, std::int32_t page) {
  while (PageCount() <= page) pages_.push_back(std::make_unique<LayoutPage>());
  LayoutPage& r = *pages_[static_cast<std::size_t>(page)];
  if (page == 0) {
    r.firstLine = r.lastLine = 0;
    r.columnsMinusOne = static_cast<std::uint8_t>(step_.columnsMinusOne);
  }
  r.paper = paper;
  r.styleNumber = static_cast<std::uint8_t>(step_.currentStyle);
  r.flags = LayoutPage::kBodyPage;
  MakeLists(r);
  if (GetPageSide()) r.flags |= LayoutPage::kSecondOfPair;
  const LayoutFrames* frames = frames_;
  r.areas->ForEach([&](CLayoutArea* a) {
    if (a->IsFrameKind() && frames && frames->GetFrameMode(a->GetAreaRef().owner) == 2) a->SetPending(true);
  });
  static_cast<void>(LayoutPageDecorations(page));  // 0 only for a page that is not there, and it was just made
  BuildPageBody(page);
  return 1;
}

void CALayoutManager::BuildPageBody(std::int32_t page) {
  CLayoutArea* body = ReuseOrCreateBody(page);
  if (!body) return;
  step_.nextLine = std::max(GetFirstLineOfPage(page), 0);
  BuildColumns(page, *body, GetPage(page)->columnsMinusOne);
  if (!mainFlow_) return;
  std::int32_t e = GetFirstLineOfPage(page);
  while (FindPageOfLine(mainFlow_, e) <= page) {
    const std::int32_t before = e;
    const std::int32_t frontier = frontierPage_;
    static_cast<void>(PaginateFrom(mainFlow_, e, kOneArea, e));  // the frontier and the next line show what the step did
    if (e >= mainFlow_->GetLastLineIndex() || frontierPage_ != frontier) break;
    // A step that neither moved on nor closed the page has nothing more to place.
    if (e <= before) break;
  }
  static_cast<void>(RefreshKeisenAreasOfPage(page, 2));  // always 1
}

int CALayoutManager::AppendPaper(std::int32_t b, std::int32_t a) {
  while (PaperCount() <= b) papers_.push_back(std::make_unique<LayoutPaper>());
  LayoutPaper& p = *papers_[static_cast<std::size_t>(b)];
  const LayoutPage* before = GetPage(a - 1);
  if (!before || before->paper < b) p.firstPage = a;
  p.pageCount = static_cast<std::int16_t>(GetPagesPerPaper(step_.currentStyle));
  p.groupState = static_cast<std::int16_t>(step_.carriedGroupState);
  p.groupOption = static_cast<std::int16_t>(step_.carriedGroupOption);
  step_.carriedGroupState = step_.carriedGroupState == 1 || step_.carriedGroupState == 2 ? 2 : 0;
  p.flags = static_cast<std::int16_t>(GetPaperSide(b, step_.currentStyle));
  for (std::int32_t i = 0; i < p.pageCount; ++i) AppendPage(b, a + i);
  p.flags = static_cast<std::int16_t>(GetPaperSide(b, step_.currentStyle));
  if (sink_) sink_->OnPapersChanged();
  return 1;
}

void CALayoutManager::AppendPage(std::int32_t paper, std::int32_t page) {
  if (IsNoteOnlyPage(page)) return;
  while (PageCount() <= page) pages_.push_back(std::make_unique<LayoutPage>());
  LayoutPage& r = *pages_[static_cast<std::size_t>(page)];
  r.paper = paper;
  r.styleNumber = static_cast<std::uint8_t>(step_.currentStyle);
  if (!step_.replaying) r.flags = 0;
  r.flags |= LayoutPage::kBodyPage;
  r.firstLine = r.lastLine = step_.nextLine;
  LayoutPage& previous = page == 0 ? r : *pages_[static_cast<std::size_t>(page - 1)];
  previous.flags &= static_cast<std::int16_t>(~(LayoutPage::kEndsSideRun | LayoutPage::kEndsSideRunAtPaper));
  previous.lastLine = std::max(0, step_.nextLine - 1);
  r.columnsMinusOne = static_cast<std::uint8_t>(step_.columnsMinusOne);
  if (GetPageSide()) r.flags |= LayoutPage::kSecondOfPair;
  MakeLists(r);
  static_cast<void>(LayoutPageDecorations(page));  // 0 only for a page that is not there, and it was just made
  if (CLayoutArea* body = ReuseOrCreateBody(page)) BuildColumns(page, *body, r.columnsMinusOne);
}

void CALayoutManager::RemakePage(std::int32_t page) {
  const LayoutPage* r = GetPage(page);
  if (!r) return;
  const std::int32_t paper = r->paper;
  const LayoutPaper* p = GetPaper(paper);
  if (p && p->firstPage == page) {
    static_cast<void>(AppendPaper(paper, page));  // always 1
  } else {
    AppendPage(paper, page);
  }
}

void CALayoutManager::AdvanceFrontierPastPage(std::int32_t page, std::int32_t style, std::int32_t columns) {
  const LayoutPage* r = GetPage(page);
  const std::int32_t paper = r ? r->paper : frontierPaper_;
  LayoutPaper* p = GetPaper(paper);
  const PageStyleValues s = ReadPageStyle(r ? r->styleNumber : style);
  if (p && s.twoUp != 0 && page == p->firstPage) p->pageCount = std::max<std::int16_t>(p->pageCount, 2);
  step_.repeat = 0;
  step_.columnsMinusOne = columns;
  step_.currentStyle = style;
  if (step_.replaying) step_.replaying = 0;
  frontierPage_ = page + 1;
  while (IsNoteOnlyPage(frontierPage_)) ++frontierPage_;
  // The note-only pages passed over may have papers of their own.
  std::int32_t lastPaper = paper;
  if (frontierPage_ > page + 1) {
    if (const LayoutPage* before = GetPage(frontierPage_ - 1)) lastPaper = before->paper;
    p = GetPaper(lastPaper);
  }
  if (p && frontierPage_ < p->firstPage + p->pageCount) {
    frontierPaper_ = lastPaper;
    AppendPage(lastPaper, frontierPage_);
  } else {
    frontierPaper_ = lastPaper + 1;
    static_cast<void>(AppendPaper(lastPaper + 1, frontierPage_));  // always 1
  }
}

void CALayoutManager::RequestRestart(std::int32_t line, std::int32_t resume, std::int32_t state) {
  step_.repeat = 1;
  step_.restartLine = line;
  step_.resumeLine = resume;
  step_.stepState = state;
  step_.pageTopLine = -1;
}

void CALayoutManager::RevalidatePage(std::int32_t page) {
  if (step_.replaying || page < 0) return;
  frontierPage_ = page;
  frontierPaper_ = GetPaperOfPage(page);
}

// --- entry points ------------------------------------------------------------------------------------

int CALayoutManager::FormatToPage(std::int32_t paper, int) {
  if (!EnsureArrays()) return 0;
  // A paper restored from the saved marks comes back on its own.
  if (paper < frontierPaper_) static_cast<void>(ReplayRestoredPaper(paper));  // 0 for a paper laid out already
  if (paper < frontierPaper_) RefreshPaperKeisenAreas(paper);
  int result = 1;
  while (frontierPaper_ <= paper) {
    step_.busy = 1;
    const std::int32_t before = frontierPaper_;
    result = FormatPaper(frontierPaper_);
    if (result == 0 || frontierPaper_ <= before) break;
  }
  step_.busy = 0;
  return result;
}

int CALayoutManager::FormatToPageIndex(std::int32_t page) {
  int result = 1;
  while (page >= frontierPage_) {
    const std::int32_t before = frontierPage_;
    result = FormatToPage(frontierPaper_, 0);
    if (result == 0 || frontierPage_ <= before) break;
  }
  return result;
}

int CALayoutManager::FormatPaper(std::int32_t b) {
  while (PaperCount() <= b) papers_.push_back(std::make_unique<LayoutPaper>());
  LayoutPaper& p = *papers_[static_cast<std::size_t>(b)];
  const LayoutPage* before = GetPage(frontierPage_ - 1);
  if (frontierPage_ > 0 && before && before->paper < b) p.firstPage = frontierPage_;
  p.pageCount = static_cast<std::int16_t>(GetPagesPerPaper(step_.currentStyle));
  p.flags = static_cast<std::int16_t>(GetPaperSide(b, step_.currentStyle));
  const std::int32_t first = p.firstPage;
  const std::int32_t count = p.pageCount;
  for (std::int32_t i = 0; i < count; ++i) {
    if (FormatPagesUpTo(first + i) == 0) return 0;
  }
  return 1;
}

int CALayoutManager::FormatPagesUpTo(std::int32_t a) {
  if (!EnsureArrays()) return 0;
  // The page after the text begins at the flow's end line or past it:
  // nothing can be placed there, nor on any page after it, whatever page
  // was asked for.
  while (a >= frontierPage_ && !BeginsPastText(frontierPage_)) {
    // Pages that one after another placed no line of the text would go on
    // without end: the layout stops at them rather than make more.
    if (FollowsPagesPlacingNothing(frontierPage_)) return 0;
    const std::int32_t page = frontierPage_;
    BuildPage(frontierPaper_, page);
    // A page that could place nothing (no text to lay out) is complete as it is.
    if (frontierPage_ <= page) AdvanceFrontierPastPage(page, step_.currentStyle, step_.columnsMinusOne);
  }
  return 1;
}

bool CALayoutManager::FollowsPagesPlacingNothing(std::int32_t page) const {
  if (page < kMostPagesPlacingNothing) return false;
  const std::int32_t first = GetFirstLineOfPage(page);
  for (std::int32_t k = 1; k <= kMostPagesPlacingNothing; ++k) {
    // Pages of notes alone place no line of the text by their nature.
    if (IsNoteOnlyPage(page - k) || GetFirstLineOfPage(page - k) != first) return false;
  }
  return true;
}

bool CALayoutManager::BeginsPastText(std::int32_t page) const {
  if (!mainFlow_ || !GetPage(page)) return false;
  const std::int32_t first = GetFirstLineOfPage(page);
  const std::int32_t end = mainFlow_->GetLastLineIndex();
  // Text that filled the page before to its last line leaves the end record
  // opening this page: the empty lines below the text are laid out here.
  const CLayoutLine* record = mainFlow_->GetLine(end);
  if (first == end && record && record->Has(CLayoutLine::kAreaTop)) return false;
  return first >= end;
}

int CALayoutManager::FormatToLine(CTextFlow* flow, std::int32_t a) {
  if (!flow) return -1;
  if (flow == draftFlow_) return FormatDraftLine(a) ? 1 : -1;
  if (IsFrameFlow(flow)) return FormatFrameFlowToLine(flow, a);
  if (flow != mainFlow_) return FormatOwnFlowToLine(flow, a);
  const std::int32_t frontierFirst = GetFirstLineOfPage(frontierPage_);
  if (flow->GetLastPlacedLine() >= a && a < frontierFirst) return 1;
  if (a < frontierFirst) return 0;
  step_.busy = 1;
  std::int32_t last = 0;
  while (GetFirstLineOfPage(frontierPage_) <= a && IsMainFlowComplete(last) == 0) {
    const std::int32_t before = frontierPage_;
    if (FormatPagesUpTo(frontierPage_) == 0 || frontierPage_ <= before) break;
  }
  step_.busy = 0;
  return flow->GetLastPlacedLine() >= a ? 1 : 0;
}

int CALayoutManager::FormatFrameFlowToLine(CTextFlow* flow, std::int32_t a) {
  const std::int32_t placed = flow->GetLastPlacedLine();
  CLayoutArea* area = FindAreaOfFrameLine(flow, std::max(placed - 1, 0) < a ? placed : a);
  // A chain's text goes on frame by frame; a frame whose first and last
  // lines meet has not been filled yet.
  for (int guard = 0; area && area->GetLastLine() < a; ++guard) {
    if (!area->Continues() || guard >= 0x10000) return -1;
    area = FindAreaOfFrameLine(flow, ClampedAdd(area->GetLastLine(), 1));
    if (area && area->GetFirstLine() == area->GetLastLine()) static_cast<void>(FormatAreaFlow(area, 0));  // -1 leaves it empty
  }
  return area ? 1 : -1;
}

int CALayoutManager::FormatOwnFlowToLine(CTextFlow* flow, std::int32_t a) {
  const std::int32_t placed = flow->GetLastPlacedLine();
  if (placed >= a) return 1;
  CLayoutArea* area = FindAreaOfLine(flow, std::max(placed, 0));
  if (!area) return -1;
  switch (area->Kind()) {
    case CLayoutArea::kNote:
    case CLayoutArea::kFrameText:
    case CLayoutArea::kDecoration:
      break;
    default:
      return -1;
  }
  step_.busy = 1;
  std::int32_t next = 0;
  static_cast<void>(PaginateFrom(flow, std::max(placed - 1, 0), kToFlowEnd, next));  // how far it went is read below
  step_.busy = 0;
  if (flow->GetLastPlacedLine() >= a) return 1;
  if (area->GetLastLine() >= a) return 0;
  if (area->Continues()) return FindAreaOfFrameLine(flow, a) ? 1 : -1;
  return -1;
}

int CALayoutManager::IsMainFlowComplete(std::int32_t& lastLine) {
  if (!mainFlow_) {
    lastLine = 0;
    return 0;
  }
  lastLine = mainFlow_->GetLastLineIndex();
  const bool complete = mainFlow_->GetLastPlacedLine() >= lastLine && GetFirstLineOfPage(frontierPage_) >= lastLine;
  if (complete) --lastLine;
  return complete ? 1 : 0;
}

bool CALayoutManager::LayoutNextPage() {
  static_cast<void>(FormatToPageIndex(frontierPage_));  // the frontier shows what was laid out
  return IsLayoutComplete();
}

bool CALayoutManager::IsLayoutComplete() {
  std::int32_t last = 0;
  if (!arrays_) return false;
  // A main flow that could not enter its first column has nothing to place:
  // laying out further would only make empty pages.
  if (mainFlow_ && !mainFlow_->GetAreaTextPart()) return true;
  return IsMainFlowComplete(last) == 1;
}

// --- the step ---------------------------------------------------------------------------------------

int CALayoutManager::PaginateFrom(CTextFlow* flow, std::int32_t line, std::int32_t limit, std::int32_t& next) {
  const int result = PaginateStep(flow, line, limit, next);
  step_.editFlags = 0;
  return result;
}

int CALayoutManager::PaginateStep(CTextFlow* flow, std::int32_t a, std::int32_t b, std::int32_t& next) {
  next = a;
  CLayoutArea* q = FindAreaOfLine(flow, a);
  if (!q || !flow || !flow->GetComposer()) return 1;
  CPaginationContext* context = flow->GetComposer()->GetPaginationContext();
  if (!context) return 1;
  step_.breakMode = -1;
  step_.breakState = 0;
  breakPosition_ = -1;
  step_.repeat = 0;
  if (q->Kind() == CLayoutArea::kFrameText) return PaginateFrameText(flow, q, a, b, next);
  if (q->Kind() == CLayoutArea::kNote) {
    if (PaginateNoteText(flow, q, a, b, next) == 1) return 1;
    // The note moved the body: the main text is laid out again from its anchor.
    const std::int32_t placed = mainFlow_ ? mainFlow_->GetLastPlacedLine() : 0;
    a = std::max(q->GetAnchorLine(), 0);
    if (a >= placed) a = placed < 2 ? 0 : placed - 1;
    flow = mainFlow_;
    q = FindAreaOfLine(flow, a);
    if (!q || !flow->GetComposer() || !(context = flow->GetComposer()->GetPaginationContext())) return 1;
    const NoteSettings notes = GetNoteSettings();
    if (notes.reservation != 0 && notes.placement == 1 && q->GetFirstLine() >= 0) a = q->GetFirstLine();
    b = kToFlowEnd;
  }
  if (q->Kind() == CLayoutArea::kTextColumn) {
    // A column change stands at the top of its column: the step starts there.
    const std::uint16_t subtype = flow->GetPageControlValue(a);
    if ((subtype == kColumnCount || subtype == kColumnCountLast) && q->GetFirstLine() >= 0) a = q->GetFirstLine();
    const std::int32_t page = GetPageIndexOfArea(q);
    if (a == 0) {
      if (LayoutPaper* p0 = GetPaper(0)) p0->groupState = p0->groupOption = 0;
    }
    if (const LayoutPage* r = GetPage(page)) {
      if (const LayoutPaper* p = GetPaper(r->paper)) {
        step_.carriedGroupState = p->groupState;
        step_.carriedGroupOption = p->groupOption;
      }
    }
  }
  if (notes_) {
    // A note added or removed: the rest of the document is laid out anew.
    const std::int32_t count = notes_->NoteCount();
    if (noteLinkCount_ >= 0 && count != noteLinkCount_) b = kToFlowEnd;
    noteLinkCount_ = count;
  }
  if (q->Kind() == CLayoutArea::kTextColumn && ReserveBodyForNotes(GetPageIndexOfArea(q), a) == 1) b = kToFlowEnd;
  int result = 1;
  std::int32_t nextStart = a;
  // An edit's undo and redo lay the same lines out again.
  const AreaRef ref = q->GetAreaRef();
  RequestRelayout(ref, flow, a, b);
  std::int32_t firstFormatted = a;
  // Restarts end once nothing moves; a pass count far beyond any page keeps a fault from hanging the step.
  for (int guard = 0; guard < kMaxStepPasses; ++guard) {
    firstFormatted = std::min(firstFormatted, a);
    step_.lastColumn = 0;
    step_.restart = 0;
    const std::int32_t remembered = step_.stepState;
    step_.resumeLine = step_.restartLine = a;
    if (context->EnterArea(flow, a, 0) == 0) break;
    std::int32_t n = a;
    result = flow->FormatFlowLines(a, b, n);
    if (step_.remakePage >= 0) {
      // Not while the pass ran: its context stood in the page's columns.
      RemakePage(step_.remakePage);
      step_.remakePage = -1;
    }
    std::int32_t f = n;
    if (step_.stepState != 0) {
      if (step_.stepState == kStepRestartOnce) step_.stepState = 0;
      nextStart = step_.restartLine;
      f = step_.resumeLine;
    } else {
      nextStart = n;
      if (n >= flow->GetLastLineIndex()) step_.repeat = 0;
    }
    if (!step_.repeat && step_.stepState == kStepRestartNotes) {
      step_.repeat = 1;
      step_.stepState = kStepRestart;
    }
    if (step_.breakState == 3) step_.breakMode = -1;
    if (step_.restart) {
      step_.stepState = remembered;
      step_.breakMode = -1;
      nextStart = a;
      b = kToFlowEnd;
    } else {
      b = step_.repeat ? kOneArea : f;
    }
    if (!step_.repeat && !step_.restart) break;
    if (nextStart == a && guard > 0) {
      // A restart that met nothing to settle it is over.
      if (step_.stepState == kStepRestart || step_.stepState == kStepRestartNotes) step_.stepState = 0;
      // A pass that placed nothing and asks for the same start again would never end.
      if (result == 1) break;
    }
    a = nextStart;
  }
  next = nextStart;
  RequestRelayout(ref, flow, firstFormatted,
                  result != 1 || nextStart >= flow->GetLastLineIndex() ? kToFlowEnd : nextStart);
  return result;
}

int CALayoutManager::PaginateFrameText(CTextFlow* flow, CLayoutArea* q, std::int32_t a, std::int32_t b,
                                       std::int32_t& next) {
  CPaginationContext* context = flow->GetComposer()->GetPaginationContext();
  const AreaRef ref = q->GetAreaRef();
  if (a < flow->GetLastLineIndex()) {
    RequestRelayout(ref, flow, a, b);
    const std::int32_t lines = flow->GetLastLineIndex();
    std::int32_t n = a;
    const int result = context->EnterArea(flow, a, 0) == 1 ? flow->FormatFlowLines(a, b, n) : 0;
    // The text kept its lines: the frames after this one show what they showed.
    if (result == 1 && !step_.repeat && flow->GetLastLineIndex() == lines && b >= 0 && b < lines) {
      next = n;
      return 1;
    }
  }
  static_cast<void>(LayoutFrameChain(q, 0));  // always 1
  RequestRelayout(ref, flow, a, kToFlowEnd);
  next = std::max(ClampedAdd(q->GetLastLine(), 1), flow->GetLastPlacedLine());
  return 1;
}

int CALayoutManager::PaginateNoteText(CTextFlow* flow, CLayoutArea* q, std::int32_t a, std::int32_t b,
                                      std::int32_t& next) {
  CPaginationContext* context = flow->GetComposer()->GetPaginationContext();
  std::int32_t n = a;
  const CLayoutLine* limit = b >= 0 && b < flow->GetLastLineIndex() ? flow->GetLine(b) : nullptr;
  // An undo or redo asks for the note to its end: the body does not place a
  // note it already shows again, so the note's lines follow its text here.
  if (!limit) {
    if (context->EnterArea(flow, a, 0) == 1) static_cast<void>(flow->FormatFlowLines(a, kToFlowEnd, n));  // the body pass places what it reached
    return 0;
  }
  const std::int32_t feed = limit->GetLineFeed();
  const std::int32_t draft = limit->GetNextDraftPosition();
  const std::int32_t lines = flow->GetLastLineIndex();
  const int result = context->EnterArea(flow, a, 0) == 1 ? flow->FormatFlowLines(a, b, n) : 0;
  const CLayoutLine* after = flow->GetLine(b);
  // Undo and redo lay the note's lines out again, whatever its extent does.
  RequestRelayout(q->GetAreaRef(), flow, a, kToFlowEnd);
  // The note kept its extent: nothing on its page moves. A line gained or lost
  // after line b changes the note's line range even when line b stands still;
  // kept, the area ended before the new lines and the caret lost its place.
  if (result != 1 || !after || after->GetLineFeed() != feed || after->GetNextDraftPosition() != draft) return 0;
  if (flow->GetLastLineIndex() != lines) return 0;
  next = n;
  return 1;
}

}  // namespace mavo::ovmavo
