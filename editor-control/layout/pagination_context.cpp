/*
 * Answers, for one area at a time, where a line may run and whether it still fits, and decides
 * where the text goes on when it does not. EnterArea or EnterGivenArea must come first: they bind
 * the area, its page, style and measured size, which the interval and fitting calls then use. A
 * line that does not fit leads to CloseArea, which hands it to the next column, page, linked frame
 * or draft area. The break and column calls change the manager's step state and may ask for a
 * restart, so the same line can be met again. The current line and the line last closed at tie
 * these calls together.
 */
#include "editor-control/layout/pagination_context.h"

#include <algorithm>
#include <limits>

#include "editor-control/attributes/frame_text_layout_record.h"
#include "editor-control/common/checked_math.h"
#include "editor-control/layout/frame_text_direction.h"
#include "editor-control/layout/layout_line.h"
#include "editor-control/layout/layout_manager.h"
#include "editor-control/layout/layout_page.h"
#include "editor-control/layout/text_flow.h"
#include "editor-control/model/document_model.h"
#include "editor-control/model/text_part.h"
#include "editor-control/textstore/page_control_tags.h"

namespace mavo::ovmavo {
namespace {
// Frames anchored to the text wrap nothing; the others are obstacles.
constexpr std::int32_t kFrameModeInline = 0;
// The text layout's direction byte for vertical writing.
constexpr std::uint8_t kFrameTextVertical = 1;
}  // namespace

// Without a manager there is only a fixed size and a part owned elsewhere. The methods below test
// manager_ for this case, and the context then counts as a text column.
CPaginationContext::CPaginationContext(CTextPart* areaPart, std::int32_t width, std::int32_t height)
    : areaPart_(areaPart), width_(width), height_(height) {}

// No area is bound yet; EnterArea finds it from the flow and the line.
CPaginationContext::CPaginationContext(CALayoutManager* manager, CTextFlow* flow, std::int32_t line)
    : manager_(manager), flow_(flow), currentLine_(line) {}

CPaginationContext::~CPaginationContext() = default;

void CPaginationContext::SetColumnSize(std::int32_t width, std::int32_t height) {
  width_ = width;
  height_ = height;
}

// Turns a vertical area so that lines run along x and follow one another along y, starting from
// the page's right edge. With w 10000, a rectangle from 7000 to 9000 across and 1000 to 5000 down
// becomes 1000 to 5000 across and 1000 to 3000 down.
AreaRect CPaginationContext::RotateRect(const AreaRect& r, std::int32_t w) {
  return AreaRect{r.top, ClampedSub(w, r.right), r.bottom, ClampedSub(w, r.left)};
}

// Uses the same turn and page width as content_, so obstacles and the line band can be compared
// directly.
AreaRect CPaginationContext::LineRectOf(const CLayoutArea& area) const {
  const AreaRect r = area.GetAbsoluteRect();
  return IsVertical() ? RotateRect(r, pageWidth_) : r;
}

// Needs manager_ to be set, which EnterArea checks first. Without an area or a model the part
// already held is kept, if there is one.
bool CPaginationContext::MakeAreaTextPart() {
  if (!area_ || !manager_->GetDocumentModel()) return areaPart_ != nullptr;
  const TextId style = area_->GetStyleRef();
  const TextId id = style.kind == CLayoutArea::kStyleBody ? TextId{} : style;
  // Areas that share a text reuse the part, so going from column to column makes no new object.
  if (ownedPart_ && ownedPart_->GetTextId() == id) return true;
  ModelObjectPtr object;
  if (manager_->GetDocumentModel()->CreateObject(CDocumentModel::kTextPartObject, object, &id) != 1) return false;
  auto* part = dynamic_cast<CTextPart*>(object.get());
  if (!part) return false;
  // Ownership leaves the pointer before reset takes it, else both would delete the part. The reset
  // also deletes the old part, so areaPart_ must be pointed at the new one right after.
  static_cast<void>(object.release());  // the part is ours now
  ownedPart_.reset(part);
  areaPart_ = part;
  return true;
}

// Binds the area that holds line b. Mode 1 keeps the current area while its line range still
// covers b and searches otherwise. Gives 0 when no area holds the line or its text part cannot be
// made; in the second case the area and page are already changed.
int CPaginationContext::EnterArea(CTextFlow* flow, std::int32_t b, int mode) {
  if (!manager_) return areaPart_ ? 1 : 0;
  CLayoutArea* a = nullptr;
  if (mode == 1 && area_ && area_->GetFlow() == flow && area_->GetFirstLine() <= b && b <= area_->GetLastLine()) {
    a = area_;
  } else {
    a = manager_->FindAreaOfLine(flow, b);
  }
  bool parked = false;
  if (!a && manager_->IsFrameFlow(flow)) {
    manager_->GetParkedAreas().ForEach([&](CLayoutArea* p) {
      // The walk cannot be stopped early, so the test keeps the first match.
      if (!a) a = p->FindByFlowLine(flow, b);
    });
    parked = a != nullptr;
  }
  if (!a) return 0;
  // The kept obstacles were collected for the old area.
  if (a != area_) wrapListBuilt_ = false;
  area_ = a;
  flow_ = flow;
  // A parked area lies on no page and is measured as if on page 0, as is an area whose page index
  // is negative.
  page_ = parked ? 0 : std::max(manager_->GetPageIndexOfArea(a), 0);
  // A decoration goes by the page being built, not by the page index looked up above.
  if (a->Kind() == CLayoutArea::kDecoration) page_ = manager_->Step().buildPage;
  currentLine_ = b;
  // Lets the area be closed again, even at the line where the last one was.
  closedAt_ = -1;
  paper_ = manager_->GetPaperOfPage(page_);
  styleNumber_ = manager_->GetPageStyleNumber(page_);
  if (!MakeAreaTextPart()) return 0;
  static_cast<void>(areaPart_->UsePageStyle(styleNumber_));  // an unknown key leaves the style as it was
  AreaRect pageRect;
  // Must be known before MeasureArea, which turns vertical areas by this width.
  pageWidth_ = manager_->GetPageRect(page_, pageRect) ? pageRect.right - pageRect.left : 0;
  MeasureArea();
  state_ = kSideNone;
  return 1;
}

AreaRect CPaginationContext::FrameTextMargins(std::int32_t frameId) const {
  CDocumentModel* model = manager_ ? manager_->GetDocumentModel() : nullptr;
  std::int32_t w = 0, h = 0;
  const FrameTextLayout* layout = model ? model->GetFrameTextSettings(frameId, w, h) : nullptr;
  if (!layout) return {};
  // A negative margin would push the text outside its box, so it counts as none.
  const auto side = [](std::int32_t m) { return std::max(m, 0); };
  return AreaRect{side(layout->LeftMargin), side(layout->TopMargin), side(layout->RightMargin),
                  side(layout->BottomMargin)};
}

// Sets the direction only for areas that hold frame text; others keep theirs. MeasureArea needs it
// settled before it decides whether to turn the rectangle.
void TakeFrameTextDirection(const CDocumentModel* model, CLayoutArea& area) {
  if (area.GetStyleRef().kind != TextId::kFrame) return;
  std::int32_t w = 0, h = 0;
  const FrameTextLayout* layout = model ? model->GetFrameTextSettings(area.GetStyleRef().word1, w, h) : nullptr;
  // A frame whose layout is gone writes as the text that holds it.
  const CLayoutArea* parent = area.GetParent();
  area.SetVertical(layout ? layout->TextFlow == kFrameTextVertical : parent && parent->IsVerticalArea());
}

void CPaginationContext::MeasureArea() {
  CLayoutArea* a = area_;
  if (!a) return;
  // Margins and direction go into the area first, because the content rectangle and the turn below
  // are read back from it.
  if (a->GetStyleRef().kind == TextId::kFrame) a->SetTextMargins(FrameTextMargins(a->GetStyleRef().word1));
  TakeFrameTextDirection(manager_ ? manager_->GetDocumentModel() : nullptr, *a);
  areaRect_ = a->GetAbsoluteRect();
  // A box's text keeps inside the box's inner margins.
  AreaRect content = a->GetContentRect();
  // Margins wider than the box leave its text no room, never a negative one.
  content.right = std::max(content.right, content.left);
  content.bottom = std::max(content.bottom, content.top);
  CLayoutArea* body = a->GetParent();
  // A column may have been cut short by a set started below it. Outside a restart, and with no
  // obstacles collected, it is measured down to the body's foot again, which is the left edge in
  // vertical writing. A column ending at 12000 in a body ending at 20000 gets the full 20000.
  if (a->Kind() == CLayoutArea::kTextColumn && body && manager_->Step().restart == 0 && wrap_.empty()) {
    const AreaRect bodyRect = body->GetAbsoluteRect();
    if (a->IsVerticalArea()) {
      content.left = bodyRect.left;
    } else {
      content.bottom = bodyRect.bottom;
    }
  }
  // After the turn, width_ is the length of a line and height_ the room for lines in both writing
  // directions.
  content_ = a->IsVerticalArea() ? RotateRect(content, pageWidth_) : content;
  width_ = content_.right - content_.left;
  height_ = content_.bottom - content_.top;
}

int CPaginationContext::EnterGivenArea(CLayoutArea* area, std::int32_t b) {
  if (!area || !area->GetFlow()) return 0;
  // Must be tested here: EnterArea compares with area_, which is already the new area by then, and
  // would keep the old obstacles.
  if (area != area_) wrapListBuilt_ = false;
  area_ = area;
  return EnterArea(area->GetFlow(), b, 1);
}

ContentRect CPaginationContext::GetContentSize() const { return ContentRect{0, 0, width_, height_}; }

// Only the main text is replayed; notes, frames and decorations answer 0 even during a replay.
// With no area bound the answer is that of the text.
int CPaginationContext::IsReplaying() const {
  if (!manager_ || !manager_->Step().replaying) return 0;
  return !area_ || area_->Kind() == CLayoutArea::kTextColumn ? 1 : 0;
}

bool CPaginationContext::IsTextColumn() const { return !manager_ || (area_ && area_->Kind() == CLayoutArea::kTextColumn); }
bool CPaginationContext::IsNoteArea() const { return area_ && area_->Kind() == CLayoutArea::kNote; }
bool CPaginationContext::IsColumnOrNote() const { return IsTextColumn() || IsNoteArea(); }
bool CPaginationContext::IsDecorationArea() const { return area_ && area_->Kind() == CLayoutArea::kDecoration; }
bool CPaginationContext::IsSlot0DecorationArea() const { return IsDecorationArea() && area_->GetAreaRef().owner == 0; }
bool CPaginationContext::IsVertical() const { return area_ && area_->IsVerticalArea(); }
bool CPaginationContext::TakesOneLine() const {
  const LayoutFrames* frames = manager_ ? manager_->GetFrames() : nullptr;
  return frames && area_ && area_->Kind() == CLayoutArea::kFrameText &&
         frames->TakesOneChainLine(area_->GetAreaRef().owner);
}

std::int32_t CPaginationContext::GetAreaFirstLine() const {
  if (!manager_) return 0;
  return area_ ? area_->GetFirstLine() : -1;
}

std::int32_t CPaginationContext::GetAreaLastLine() const { return area_ ? area_->GetLastLine() : -1; }

// --- text wrap -----------------------------------------------------------------------------------

void CPaginationContext::CollectObstacles(std::vector<CLayoutArea*>& out, bool fresh) const {
  out.clear();
  if (!manager_ || !area_) return;
  // Only a text column has to avoid what lies elsewhere on its page. Other areas look just at what
  // is in front of them.
  if (area_->Kind() == CLayoutArea::kTextColumn) {
    if (const LayoutPage* page = manager_->GetPage(page_); page && page->areas) {
      page->areas->ForEach([&](CLayoutArea* a) {
        switch (a->Kind()) {
          case CLayoutArea::kBody:
          case CLayoutArea::kNote:
          case CLayoutArea::kDecoration:
          case 12:
          case CLayoutArea::kNoteSeparator:
          case CLayoutArea::kDraft:
            return;
          case CLayoutArea::kFigure:
            // A fresh list leaves the page's figures out, while the list kept across lines has
            // them.
            if (fresh) return;
            break;
          default:
            break;
        }
        if (!a->IsPending()) out.push_back(a);
      });
    }
  }
  // Figures and ruled pieces in front of the area are passed over here, whichever list is asked
  // for.
  area_->GetFrontList().ForEach([&](CLayoutArea* a) {
    const std::int32_t k = a->Kind();
    if (k == 5 || k == CLayoutArea::kRuledPiece || k == CLayoutArea::kFigure || a->IsPending()) return;
    out.push_back(a);
  });
}

// The list serves line after line until EndObstacles or a change of area. It holds plain pointers,
// so it must not outlive the areas in it. While it has entries, MeasureArea does not stretch a
// column to the body's foot.
void CPaginationContext::BeginObstacles() {
  state_ = kSideNone;
  CollectObstacles(wrap_, false);
  wrapListBuilt_ = true;
}

void CPaginationContext::EndObstacles() {
  wrap_.clear();
  wrapListBuilt_ = false;
}

// Gives 1 when the range fits, -1 when it starts inside but runs over the foot and -2 when it
// starts at or below the foot. With height 1000, 900 to 1000 gives 1, 950 to 1050 gives -1 and
// 1000 to 1100 gives -2. Both failures close the area at the current line.
int CPaginationContext::FitRange(const ContentRect& r) {
  state_ = area_ && area_->Continues() ? kSideContinues : kSideNone;
  // A box that takes one line of its chain's text has no room for a second.
  if (TakesOneLine() && currentLine_ > area_->GetFirstLine()) {
    CloseArea(0);
    return -2;
  }
  if (r.top < height_) {
    if (height_ >= r.bottom) return 1;
    CloseArea(0);
    return -1;
  }
  CloseArea(0);
  return -2;
}

// Cuts the line into free and taken pieces, from left to right. Range g decides whether the line
// fits the height, and range e is the band tested against obstacles. Gives 0 when no free piece is
// left, and a negative answer from FitRange comes with an empty list.
int CPaginationContext::Intervals(std::int32_t line, const LineRange& e, const LineRange& g,
                                  const std::vector<CLayoutArea*>& obstacles, std::vector<LineInterval>& out) {
  out.clear();
  // Set before the fit test, since closing the area hands on this line.
  currentLine_ = line;
  const int fit = FitRange(ContentRect{0, g.top, width_, g.bottom});
  if (fit < 0) return fit;
  // Page coordinates of the line band, turned like the area.
  const std::int32_t bandTop = ClampedAdd(content_.top, e.top);
  const std::int32_t bandBottom = ClampedAdd(content_.top, e.bottom);
  out.push_back(LineInterval{0, width_, LineInterval::kFree});
  int free = 1;
  const LayoutFrames* frames = manager_ ? manager_->GetFrames() : nullptr;
  for (CLayoutArea* o : obstacles) {
    if (o == area_) continue;
    const AreaRect r = LineRectOf(*o);
    // A quick test that lets an obstacle just touching the band through; the strict comparison
    // below then drops it.
    if (r.top > bandBottom || r.bottom < bandTop) continue;
    if (o->IsFrameKind() && (o->IsPending() || !frames || frames->GetFrameMode(o->GetAreaRef().owner) == kFrameModeInline)) {
      continue;
    }
    // A frame takes what its wrap rule says; other obstacles their whole rectangle.
    std::int32_t takenLeft = r.left, takenRight = r.right;
    if (o->IsFrameKind() && frames &&
        !frames->GetWrapInterval(o->GetAreaRef().owner, r,
                                 Rect{content_.left, bandTop, ClampedAdd(content_.left, width_), bandBottom},
                                 IsVertical(), takenLeft, takenRight)) {
      continue;
    }
    // Pieces are counted from the content's left edge, so the obstacle is moved to the same
    // origin.
    const std::int32_t left = ClampedSub(takenLeft, content_.left);
    const std::int32_t right = ClampedSub(takenRight, content_.left);
    // With width 1000, an obstacle from 300 to 500 leaves 0 to 300 and 500 to 1000 free. A second
    // one from 0 to 400 then takes the first piece whole, and one free piece remains. Taken pieces
    // keep their first owner.
    for (std::size_t i = 0; i < out.size(); ++i) {
      LineInterval& in = out[i];
      if (in.owner != LineInterval::kFree) continue;
      if (!(left < in.right && in.left < right && r.top < bandBottom && bandTop < r.bottom)) continue;
      const std::int32_t l = std::max(left, in.left);
      const std::int32_t rr = std::min(right, in.right);
      const std::int32_t owner = o->GetAreaRef().owner;
      if (l <= in.left && rr >= in.right) {
        in.owner = owner;
        --free;
      } else if (l <= in.left) {
        // The rest is copied out before the piece is shortened, and the insert comes last because
        // it may move the vector's storage and leave the reference dangling.
        const LineInterval rest{rr, in.right, LineInterval::kFree};
        in.right = rr;
        in.owner = owner;
        out.insert(out.begin() + static_cast<std::ptrdiff_t>(i) + 1, rest);
        ++i;
      } else if (rr >= in.right) {
        const LineInterval blocked{l, in.right, owner};
        in.right = l;
        out.insert(out.begin() + static_cast<std::ptrdiff_t>(i) + 1, blocked);
        ++i;
      } else {
        const LineInterval blocked{l, rr, owner};
        const LineInterval rest{rr, in.right, LineInterval::kFree};
        in.right = l;
        out.insert(out.begin() + static_cast<std::ptrdiff_t>(i) + 1, {blocked, rest});
        // Skips the two new pieces: one is taken, and the other starts where this obstacle ends.
        i += 2;
        ++free;
      }
    }
  }
  return free <= 0 ? 0 : fit;
}

int CPaginationContext::GetLineIntervals(std::int32_t line, const LineRange& e, const LineRange& g,
                                         std::vector<LineInterval>& out) {
  // Built on first use, so that later lines of the same area do not walk the page again.
  if (!wrapListBuilt_) BeginObstacles();
  return Intervals(line, e, g, wrap_, out);
}

int CPaginationContext::GetLineIntervalsFresh(std::int32_t line, const LineRange& e, const LineRange& g,
                                              std::vector<LineInterval>& out) {
  // A list of its own leaves the kept one, and the state that goes with it, untouched.
  std::vector<CLayoutArea*> obstacles;
  CollectObstacles(obstacles, true);
  return Intervals(line, e, g, obstacles, out);
}

// --- fitting and closing -----------------------------------------------------------------------

int CPaginationContext::FitLine(const LineRange& extent) {
  if (manager_ && IsTextColumn()) {
    CALayoutManager::StepState& s = manager_->Step();
    // A column break that ColumnBreak put off is due at this line. The step state is cleared
    // before closing, so the break is taken once and not again on the next pass.
    if (s.breakState == 4 && currentLine_ == s.breakLine) {
      s.stepState = 0;
      s.breakLine = -1;
      s.breakState = 0;
      s.breakMode = -1;
      CloseAreaAtLine();
      return -2;
    }
  }
  state_ = area_ && area_->Continues() ? kSideContinues : kSideNone;
  // Same answers as FitRange, but for the line's extent alone and without looking at obstacles.
  if (extent.top >= height_) {
    CloseArea(0);
    return -2;
  }
  if (extent.bottom > height_) {
    CloseArea(0);
    return -1;
  }
  return 1;
}

// Ends the area before the current line and passes that line on. Where it goes depends on the kind
// of area; one that does not continue just ends.
void CPaginationContext::CloseArea(int) {
  if (!manager_ || !area_) {
    state_ = kSideNone;
    return;
  }
  // A line that does not fit an empty area stays there.
  if (area_->GetFirstLine() == currentLine_) return;
  // A line can be tested several times, and a second close would move the text on twice.
  if (closedAt_ == currentLine_) return;
  closedAt_ = currentLine_;
  // A note area keeps the last line it has.
  if (area_->Kind() != CLayoutArea::kNote) area_->SetLastLine(currentLine_ - 1);
  if (!area_->Continues()) {
    state_ = kSideNone;
    return;
  }
  state_ = kSideContinues;
  if (area_->Kind() == CLayoutArea::kDraft) {
    manager_->StartNextDraftArea(currentLine_, area_->GetAreaRef(), area_->GetRect());
    return;
  }
  if (area_->Kind() == CLayoutArea::kFrameText || area_->Kind() == CLayoutArea::kMergeField) {
    manager_->ContinueFlowInLinkedFrame(area_->GetAreaRef().owner, currentLine_);
    return;
  }
  if (area_->Kind() != CLayoutArea::kTextColumn) return;
  CALayoutManager::StepState& s = manager_->Step();
  s.nextLine = currentLine_;
  CLayoutArea* next = area_->GetNextColumn();
  // After the last column the page is full and the frontier moves on; otherwise the line goes to
  // the next column on the same page.
  if (!next) {
    s.overflowLine = currentLine_;
    s.lastColumn = 1;
    s.repeat = 0;
    // The next page goes on in the column layout this page ends with.
    manager_->AdvanceFrontierPastPage(page_, styleNumber_, area_->GetLastColumnIndex());
    return;
  }
  if (!s.replaying) manager_->SetFrontier(page_, paper_);
  // The next column starts with this one line as its range, replacing any provisional number it
  // was given.
  next->SetFirstLine(currentLine_);
  next->SetLastLine(currentLine_);
}

// Closes the area even when the line is its first, which CloseArea alone would refuse. Moving the
// first line back by one gets past that test, and clearing closedAt_ gets past the other.
void CPaginationContext::CloseAreaAtLine() {
  if (!manager_ || !area_) return;
  closedAt_ = -1;
  const std::int32_t line = currentLine_;
  if (area_->GetFirstLine() == line) area_->SetFirstLine(line - 1);
  CloseArea(0);
  state_ = kSideContinues;
}

// --- column sets and breaks ------------------------------------------------------------------------

void CPaginationContext::DeleteChainAfter(CLayoutArea* area) {
  // The area itself stays. Callers that delete the current area this way must bind another one
  // before using area_.
  if (!area) return;
  while (area->GetNext()) area->DeleteNext();
}

// Adds n + 1 columns with gaps between them to the body, from offset b down, the first starting at
// line a. Columns and gaps form one chain in reading order, hung onto the end of the current set.
int CPaginationContext::StartColumnSet(std::int32_t n, std::int32_t a, std::int32_t b) {
  CLayoutArea* current = area_;
  CLayoutArea* body = current ? current->GetParent() : nullptr;
  if (!manager_ || !current || !body) return 1;
  const std::int32_t base = ClampedAdd(current->GetLastLine(), 5);
  const bool empty = current->GetColumnIndex() == 0 && a == current->GetFirstLine();
  CLayoutArea* setEnd = current->GetLastColumnOfSet();
  DeleteChainAfter(setEnd);
  const PageStyleValues style = manager_->ReadPageStyle(styleNumber_);
  CTextPart* cursor = manager_->GetPageStyleByNumber(styleNumber_);
  std::int32_t gap = 0, rule = 0;
  // The gap is stored with the block for this column count, so the cursor moves there to read it
  // and is then put back to block 0.
  if (cursor && cursor->SetLayoutBlock(n) == 1) gap = cursor->GetBlockLength();
  if (cursor) static_cast<void>(cursor->SetLayoutBlock(0));  // block 0 is never refused
  const AreaRect bodyRect = body->GetLocalRect();
  const bool vertical = style.vertical;
  const std::int32_t extent = vertical ? bodyRect.bottom : bodyRect.right;
  const ColumnGeometry cols = ComputeColumns(extent, gap, n);
  CLayoutArea* previous = setEnd;
  CLayoutArea* first = nullptr;
  for (std::int32_t i = 0; i <= n; ++i) {
    const std::int32_t from = static_cast<std::int32_t>(static_cast<std::int64_t>(cols.width + cols.gap) * i);
    // The last column runs to the very end and takes what the division left over. An extent of
    // 1001 with gap 50 and three columns gives 0 to 300, 350 to 650 and 700 to 1001.
    const std::int32_t to = i == n ? extent : ClampedAdd(from, cols.width);
    std::unique_ptr<CLayoutArea> column = manager_->CreateArea(CLayoutArea::kTextColumn);
    if (!column) return 1;
    // Vertical columns lie one below the other, and the offset comes off the right side, where
    // vertical text begins.
    AreaRect r = vertical ? AreaRect{bodyRect.left, from, ClampedSub(bodyRect.right, b), to}
                          : AreaRect{from, b, to, bodyRect.bottom};
    column->SetRect(r);
    column->SetAreaRef(AreaRef{CLayoutArea::kTextColumn, 0, 0, 0, 0});
    column->SetStyleRef(TextId{});
    column->SetPageStyleTag(styleNumber_);
    column->SetContinues(true);
    column->SetVertical(vertical);
    column->SetLastColumnIndex(n);
    column->SetColumnIndex(i);
    column->SetFlow(current->GetFlow());
    column->SetFirstLine(i == 0 ? a : ClampedAdd(base, i));
    column->SetLastLine(i == 0 ? a : ClampedAdd(base, i));
    // The body's list owns the column from here on; the chain only points to it.
    CLayoutArea* c = body->GetFrontList().Append(std::move(column), body);
    if (previous) previous->SetNext(c);
    c->SetPrev(previous);
    if (!first) first = c;
    previous = c;
    if (i < n) {
      std::unique_ptr<CLayoutArea> gapArea = manager_->CreateArea(CLayoutArea::kColumnGap);
      if (!gapArea) return 1;
      gapArea->SetRect(vertical ? AreaRect{bodyRect.left, to, ClampedSub(bodyRect.right, b), ClampedAdd(to, cols.gap)}
                                : AreaRect{to, b, ClampedAdd(to, cols.gap), bodyRect.bottom});
      gapArea->SetAreaRef(AreaRef{CLayoutArea::kColumnGap, 0, 0, 0, 0});
      gapArea->SetRuleOrientation(vertical ? 0 : 1);
      gapArea->SetRuleStyle(rule);
      gapArea->SetLastColumnIndex(n);
      gapArea->SetColumnIndex(i + 1);
      CLayoutArea* g = body->GetFrontList().Append(std::move(gapArea), body);
      previous->SetNext(g);
      g->SetPrev(previous);
      previous = g;
    }
  }
  if (empty) {
    // Read before Unlink takes the area out of the chain, so that the column before can be joined
    // to the new set.
    CLayoutArea* before = current->GetPrev();
    current->Unlink();
    if (before && first) {
      before->SetNext(first);
      first->SetPrev(before);
    }
    body->GetFrontList().Delete(current);
    // The area was just deleted. Nothing may use area_ until an area is entered again.
    area_ = nullptr;
  } else {
    // The set above ends where the new one starts.
    current->SetLogicalBottom(b);
  }
  manager_->Step().columnsMinusOne = 0;
  return 1;
}

// Line a asks for n + 1 columns from offset b below the top of the current column. Gives 1 when
// the line simply goes on and 0 when a new set was started and a restart requested.
int CPaginationContext::ChangeColumnCount(std::int32_t n, std::int32_t a, std::int32_t b) {
  if (!manager_ || !area_ || area_->Kind() != CLayoutArea::kTextColumn) return 1;
  // A page keeps its columns minus one in a byte: a damaged tag asking for
  // more would otherwise make columns without end.
  n = std::clamp<std::int32_t>(n, 0, std::numeric_limits<decltype(LayoutPage::columnsMinusOne)>::max());
  // This also ends the restart: the line comes back inside the new set, finds the count it asked
  // for and goes on.
  if (area_->GetLastColumnIndex() == n) return 1;
  currentLine_ = a;
  CALayoutManager::StepState& s = manager_->Step();
  if (s.replaying) return 1;
  // Taken now because StartColumnSet may delete the current area.
  const std::int32_t top = area_->GetLogicalTop();
  if (area_->GetLastColumnIndex() > 0) {
    // A set of several columns ends at the change, below the current column.
    DeleteChainAfter(area_);
  } else if (s.stepState != 0) {
    return 1;
  }
  // The line that asks for the change belongs to the new set, so the old one ends just before it.
  area_->SetLastLine(a - 1);
  static_cast<void>(StartColumnSet(n, a, ClampedAdd(b, top)));  // the restart requested below lays the set out again whatever it answers
  manager_->RequestRestart(a, -1, CALayoutManager::kStepRestartOnce);
  manager_->RevalidatePage(page_);
  state_ = kSideContinues;
  return 0;
}

int CPaginationContext::ChangeColumnCountLast(std::int32_t a, std::int32_t b) {
  // The set ends where the change stands and one column takes the text on.
  return ChangeColumnCount(0, a, b);
}

// Ends the page at endLine and lets the next one begin at nextLine, dropping the columns still to
// come. Callers have already checked the manager and the area.
int CPaginationContext::BreakPage(std::int32_t nextLine, std::int32_t endLine, std::int16_t endFlag) {
  CALayoutManager::StepState& s = manager_->Step();
  CLayoutArea* column = area_;
  const std::int32_t page = page_;
  DeleteChainAfter(column);
  column->SetLastLine(endLine);
  // Marks the line as handled, so a later CloseArea for it does not advance the frontier again.
  closedAt_ = currentLine_;
  state_ = kSideContinues;
  s.nextLine = nextLine;
  s.repeat = 0;
  manager_->AdvanceFrontierPastPage(page, s.currentStyle, s.columnsMinusOne);
  // Set once the next page is made: making it clears the flags of the page before.
  if (LayoutPage* p = manager_->GetPage(page)) p->flags |= endFlag;
  return 0;
}

// A break at the top needs no new page, only this one made again. The first visit requests that
// and gives 0; when the line comes back, the state is cleared and 1 lets it go on.
int CPaginationContext::BreakAtPageTop(std::int32_t b) {
  CALayoutManager::StepState& s = manager_->Step();
  if (s.stepState != 0 || s.breakState != 0) {
    // The pass came back for a later break, starting at this one, which was
    // taken where it stands: the state stays for that break, else it would
    // break its page anew on every pass.
    if (s.stepState == CALayoutManager::kStepPageTop && b < s.pageTopLine) return 1;
    s.stepState = 0;
    s.pageTopLine = -1;
    return 1;
  }
  manager_->RevalidatePage(page_);
  s.nextLine = b;
  // The page is made again with the number of columns it had.
  if (const LayoutPage* r = manager_->GetPage(page_)) s.columnsMinusOne = r->columnsMinusOne;
  s.remakePage = page_;
  manager_->RequestRestart(b, -1, CALayoutManager::kStepPageTop);
  s.pageTopLine = b;
  state_ = kSideContinues;
  return 0;
}

int CPaginationContext::PageBreak(std::int32_t v, std::int32_t b) {
  if (!manager_ || !area_ || area_->Kind() != CLayoutArea::kTextColumn) return 1;
  CALayoutManager::StepState& s = manager_->Step();
  if (s.replaying) return 1;
  currentLine_ = b;
  if (b == manager_->GetFirstLineOfPage(page_)) {
    // At the top of a page the page itself takes the break's style: made
    // again under it, the step runs the page once more and comes back here.
    if (s.stepState == 0 && s.breakState == 0) s.currentStyle = v;
    return BreakAtPageTop(b);
  }
  s.currentStyle = v;
  return BreakPage(b + (v == 0 ? 1 : 0), b - (v != 0 ? 1 : 0), v == 0 ? LayoutPage::kEndsSideRun : 0);
}

// The overlay's start mark: its value is the overlay's mode, carried with the
// papers; the pages keep the page style in force.
int CPaginationContext::PageStyleBreak(std::int32_t a, std::int32_t value) {
  if (!manager_ || !area_ || area_->Kind() != CLayoutArea::kTextColumn) return 1;
  CALayoutManager::StepState& s = manager_->Step();
  if (s.replaying) return 1;
  // Stored before any page is broken, so that it is in place when the next page is made.
  s.carriedGroupOption = value;
  currentLine_ = a;
  const std::int32_t first = manager_->GetFirstLineOfPage(page_);
  const CLayoutLine* before = flow_ && a > 0 ? flow_->GetLine(a - 1) : nullptr;
  // A style line that opens the page comes first: the mark stands at the
  // top with it.
  const bool afterStyleLine = before && a - 1 == first && before->Has(CLayoutLine::kPageControl) &&
                              before->PageControlSubtype() == CPageControlTags::kPageBreak &&
                              before->Has(CLayoutLine::kAreaTop);
  if (a != first && !afterStyleLine) {
    // Elsewhere the mark opens the next page, whose top takes it.
    return BreakPage(a, a - 1, 0);
  }
  // On 0 the page is about to be made again, so it is marked only when the line comes back.
  if (BreakAtPageTop(a) == 0) return 0;
  if (LayoutPage* r = manager_->GetPage(page_)) {
    r->flags |= LayoutPage::kStartsSideRun;
    // Starting a run can change which side the page falls on, so the old bit is cleared and the
    // side asked for anew.
    r->flags = static_cast<std::int16_t>((r->flags & ~LayoutPage::kSecondOfPair) |
                                         (manager_->GetPageSideAt(page_) ? LayoutPage::kSecondOfPair : 0));
    // The mark opens the overlay on its page's paper, and the papers made
    // after it belong to the overlay until its end mark: a layout made from
    // the text alone (a reset, a file read without its layout cache) keeps
    // the overlay the marks stand for.
    if (LayoutPaper* paper = manager_->GetPaper(r->paper)) {
      paper->groupState = 1;
      paper->groupOption = static_cast<std::int16_t>(value);
      s.carriedGroupState = 2;
    }
  }
  return 1;
}

int CPaginationContext::PaperBreak(std::int32_t a) {
  if (!manager_ || !area_ || area_->Kind() != CLayoutArea::kTextColumn) return 1;
  CALayoutManager::StepState& s = manager_->Step();
  if (s.replaying) return 1;
  currentLine_ = a;
  if (a == manager_->GetFirstLineOfPage(page_)) return 1;
  // Cleared before the break, so that the next page is made without the carried group. The line
  // itself stays as the last one on this page.
  s.carriedGroupState = 0;
  s.carriedGroupOption = 0;
  return BreakPage(a + 1, a, LayoutPage::kEndsSideRunAtPaper);
}

// Normally ends the column right here, unless a note's break is under way. The answer is 1 in both
// cases; the caller sees the break in the state and the step.
int CPaginationContext::ColumnBreak(std::int32_t a) {
  if (!manager_ || !area_) return 1;
  currentLine_ = a;
  CALayoutManager::StepState& s = manager_->Step();
  if (s.breakState == 1) {
    // A note's break is being handed over: the set is laid out again and
    // this break is taken when its line is fitted.
    s.breakMode = 4;
    s.breakState = 4;
    s.breakLine = a;
    // The pass must begin at the top of the set; line a serves when the set has no valid first
    // line.
    const CLayoutArea* first = area_->GetFirstColumnOfSet();
    manager_->RequestRestart(first && first->GetFirstLine() >= 0 ? first->GetFirstLine() : a, -1,
                             CALayoutManager::kStepRestart);
    state_ = kSideBreak;
    return 1;
  }
  // Does nothing when the line is already the column's first, so a break at the top leaves no
  // empty column.
  CloseArea(0);
  if (!area_->GetNextColumn()) manager_->Step().stepState = 0;
  return 1;
}

// Moves line a off this page or column. If the line had started a column set here, that set is
// removed first.
int CPaginationContext::BackUpOverPageControl(std::int32_t a) {
  if (!manager_ || !area_ || area_->Kind() != CLayoutArea::kTextColumn || manager_->Step().replaying) return 0;
  CLayoutArea* first = area_->GetFirstColumnOfSet();
  CLayoutArea* above = first ? first->GetPrev() : nullptr;
  if (first && first->GetFirstLine() == a && above && above->Kind() == CLayoutArea::kTextColumn) {
    // The set the line started holds nothing on this page: the column above
    // it reaches the body's foot again and ends before the line.
    DeleteChainAfter(above);
    if (const CLayoutArea* body = above->GetParent()) {
      const AreaRect whole = body->GetLocalRect();
      above->SetLogicalBottom(above->IsVerticalArea() ? whole.right : whole.bottom);
    }
    // The old area went with the deleted chain. The column above is taken instead and measured
    // again, since its size differs.
    area_ = above;
    MeasureArea();
  }
  currentLine_ = a;
  // The line may have closed an area before, and the close below must still take effect.
  closedAt_ = -1;
  CloseArea(0);
  return 0;
}

bool CPaginationContext::OpensPage(std::int32_t line) const {
  return manager_ && manager_->GetFirstLineOfPage(manager_->FindPageOfLine(flow_, line)) == line;
}

bool CPaginationContext::LiesOnEarlierPage(std::int32_t line) const {
  if (!manager_) return false;
  const std::int32_t page = manager_->FindPageOfLine(flow_, line);
  // A line found on no page has a negative index and does not count as earlier.
  return page >= 0 && page < page_;
}

// These are the kinds whose text CloseArea can carry into a next column or a linked frame.
bool CPaginationContext::TakesBreakUnits() const {
  if (!manager_ || !area_) return false;
  const std::int32_t kind = area_->Kind();
  return kind == CLayoutArea::kTextColumn || kind == CLayoutArea::kFrameText || kind == CLayoutArea::kMergeField;
}

// Makes line a the last of its column. Gives 0 when the column was ended and 1 when there was
// nothing to end.
int CPaginationContext::EndColumnSet(std::int32_t a) {
  if (!manager_ || !area_ || area_->Kind() != CLayoutArea::kTextColumn || manager_->Step().replaying) return 1;
  // One column has no column to break to.
  if (area_->GetLastColumnIndex() == 0) return 1;
  if (area_->GetColumnIndex() < area_->GetLastColumnIndex()) {
    // The line is marked only while columns of the set remain after it; in the last column the
    // text goes to the next page anyway.
    if (CLayoutLine* line = flow_ ? flow_->GetLine(a) : nullptr) line->flags |= CLayoutLine::kColumnSetEnd;
  }
  // The next column of the set, or past the last one the next page, starts after the line.
  currentLine_ = ClampedAdd(a, 1);
  closedAt_ = -1;
  CloseArea(0);
  return 0;
}

int CPaginationContext::ResumeAfterBreak(std::int32_t a) {
  // The first test also covers a missing manager, so the step state can be read after it.
  if (!TakesBreakUnits() || manager_->Step().replaying) return 1;
  currentLine_ = ClampedAdd(a, 1);
  closedAt_ = -1;
  if (area_->Kind() != CLayoutArea::kTextColumn) {
    // A frame has no page to end, so its text goes on in the linked frame if there is one.
    CloseArea(0);
    return 0;
  }
  // The columns after this one stay empty: the page ends here.
  CALayoutManager::StepState& s = manager_->Step();
  DeleteChainAfter(area_);
  // Line a is the last on this page, and the next page starts after it with the same style and
  // number of columns.
  area_->SetLastLine(a);
  closedAt_ = currentLine_;
  state_ = kSideContinues;
  s.nextLine = currentLine_;
  s.repeat = 0;
  manager_->AdvanceFrontierPastPage(page_, styleNumber_, area_->GetLastColumnIndex());
  return 0;
}

}  // namespace mavo::ovmavo
