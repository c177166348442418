// Frame areas on pages: made, ordered in their lists, placed, parked,
// removed and joined by link marks.

#include <algorithm>
#include <cstdlib>
#include <new>

#include "editor-control/common/checked_math.h"
#include "editor-control/layout/frame_text_direction.h"
#include "editor-control/layout/layout_line.h"
#include "editor-control/layout/layout_manager.h"
#include "editor-control/layout/line_composer.h"
#include "editor-control/layout/pagination_context.h"
#include "editor-control/layout/text_flow.h"

namespace mavo::ovmavo {
namespace {

// Frames of this mode are positioned by their anchor line and stand first in their list.
constexpr std::int32_t kModeInline = 0;
// Frames of this mode go into the page's own lists and have no parent area; for the others the
// anchor is the parent.
constexpr std::int32_t kModePage = 2;
// Where a frame waits before it is placed: off the page to the left.
constexpr std::int32_t kOffPage = 100000;

// Link-mark direction codes, by where the second frame's centre lies.
constexpr std::int32_t kLinkDownRight = 2;
constexpr std::int32_t kLinkDownLeft = 3;
constexpr std::int32_t kLinkUpLeft = 4;
constexpr std::int32_t kLinkUpRight = 5;

// Any unlisted kind, 0 included, gives kFrameKindZero, so a reference can be built even without a
// frame store.
std::int32_t AreaKindOfFrame(std::int32_t frameKind) {
  switch (frameKind) {
    case 1: return CLayoutArea::kEmbedded;
    case 2: return CLayoutArea::kFrameText;
    case 3: return CLayoutArea::kMergeField;
    case 4: return CLayoutArea::kFigure;
    default: return CLayoutArea::kFrameKindZero;
  }
}

bool IsTextFrameKind(std::int32_t kind) { return kind == CLayoutArea::kFrameText || kind == CLayoutArea::kMergeField; }

// The sum is taken in 64 bits, so two large coordinates cannot overflow. Halves are cut toward
// zero: 0 and 99 give 49.
std::int32_t Centre(std::int32_t a, std::int32_t b) {
  return static_cast<std::int32_t>((static_cast<std::int64_t>(a) + b) / 2);
}

// Calls f on a frame before going into its children, so frames nested in frames are reported too.
template <class F>
void ForEachFrameInTree(CLayoutArea* a, F&& f) {
  if (a->IsFrameKind()) f(a);
  for (AreaList* l : {&a->GetFrontList(), &a->GetBackList()}) {
    l->ForEach([&](CLayoutArea* c) { ForEachFrameInTree(c, f); });
  }
}

// Children are asked before the area itself, so the innermost match wins over the frame around it,
// and the front list wins over the back list.
template <class F>
CLayoutArea* FindInTree(CLayoutArea* a, F&& f) {
  for (AreaList* l : {&a->GetFrontList(), &a->GetBackList()}) {
    CLayoutArea* found = nullptr;
    l->ForEach([&](CLayoutArea* c) {
      if (!found) found = FindInTree(c, f);
    });
    if (found) return found;
  }
  return f(a) ? a : nullptr;
}

}  // namespace

// The kind is part of the reference, so the same id gives a different reference once the store
// reports another kind for it.
std::int32_t CALayoutManager::GetFrameAreaRef(std::int32_t frameId, AreaRef& out) const {
  const std::int32_t kind = AreaKindOfFrame(frames_ ? frames_->GetFrameKindOf(frameId) : 0);
  out = AreaRef{kind, frameId, 0, 0, 0};
  return kind;
}

CLayoutArea* CALayoutManager::FindFrameArea(std::int32_t frameId) const {
  AreaRef ref;
  static_cast<void>(GetFrameAreaRef(frameId, ref));  // the kind is not needed; the reference is filled either way
  return FindArea(ref);
}

// This search also reaches areas waiting in parked_, so callers that need a frame on a page must
// compare the owning list.
CLayoutArea* CALayoutManager::FindFrameAreaAnywhere(std::int32_t frameId) const {
  AreaRef ref;
  static_cast<void>(GetFrameAreaRef(frameId, ref));  // the kind is not needed; the reference is filled either way
  return FindAreaAnywhere(ref);
}

bool CALayoutManager::IsVerticalPage(std::int32_t page) { return ReadPageStyle(GetPageStyleNumber(page)).vertical; }

// A page-mode frame takes its list from the page and ignores the anchor; any other frame needs the
// anchor. The result is null when the page or the anchor it depends on is missing.
AreaList* CALayoutManager::FrameListFor(std::int32_t frameId, CLayoutArea* anchor, std::int32_t page) const {
  const bool behind = frames_ && frames_->IsBehindText(frameId);
  if (frames_ && frames_->GetFrameMode(frameId) == kModePage) {
    const LayoutPage* r = GetPage(page);
    if (!r) return nullptr;
    return behind ? r->secondLayer.get() : r->areas.get();
  }
  if (!anchor) return nullptr;
  return behind ? &anchor->GetBackList() : &anchor->GetFrontList();
}

// Takes ownership of the area. When no list is found the area is destroyed on return, so the
// caller must not use a pointer to it afterwards.
CLayoutArea* CALayoutManager::AttachFrameArea(std::unique_ptr<CLayoutArea> area, CLayoutArea* anchor,
                                              std::int32_t page) {
  if (!area) return nullptr;
  const std::int32_t id = area->GetAreaRef().owner;
  AreaList* list = FrameListFor(id, anchor, page);
  if (!list) return nullptr;
  const bool pageAnchored = frames_ && frames_->GetFrameMode(id) == kModePage;
  return InsertFrameInOrder(*list, std::move(area), pageAnchored ? nullptr : anchor);
}

// Suppose the list holds inline frames of order 1 and 5, then others of order 2 and 7. A new
// inline frame of order 3 goes before the 5, an inline one of order 9 before the 2, and another of
// order 4 before the 7.
CLayoutArea* CALayoutManager::InsertFrameInOrder(AreaList& list, std::unique_ptr<CLayoutArea> area,
                                                 CLayoutArea* parent) {
  const std::int32_t id = area->GetAreaRef().owner;
  const auto mode = [&](std::int32_t f) { return frames_ ? frames_->GetFrameMode(f) : 0; };
  const auto order = [&](std::int32_t f) { return frames_ ? frames_->GetFrameOrder(f) : 0; };
  const bool inlineGroup = mode(id) == kModeInline;
  // Frames of mode 0 stand first, apart; within a group by order number.
  CLayoutArea* before = nullptr;
  list.ForEach([&](CLayoutArea* a) {
    if (before || !a->IsFrameKind()) return;
    const std::int32_t other = a->GetAreaRef().owner;
    const bool otherInline = mode(other) == kModeInline;
    // An inline frame stops at the first frame of the other group, while a frame of the other
    // group passes over the inline ones.
    if (inlineGroup != otherInline) {
      if (inlineGroup) before = a;
      return;
    }
    // Since the comparison is strict, a frame with an equal order number goes after those already
    // there.
    if (order(other) > order(id)) before = a;
  });
  return list.InsertBefore(before, std::move(area), parent);
}

// Makes the area, gives a text frame a flow of its own and hands the area to its list. The result
// is null if any of these steps fails.
CLayoutArea* CALayoutManager::CreateFrameArea(const AreaRef& ref, CLayoutArea* anchor, std::int32_t page) {
  std::unique_ptr<CLayoutArea> area = MakeArea(ref.kind);
  if (!area) return nullptr;
  area->SetAreaRef(ref);
  const bool text = IsTextFrameKind(ref.kind);
  area->SetStyleRef(TextId{text ? 3 : -1, ref.owner, static_cast<std::int32_t>(GetPageStyleNumber(page)), 0});
  std::int32_t w = 0, h = 0;
  if (frames_) static_cast<void>(frames_->GetFrameSize(ref.owner, w, h));  // a frame without a size keeps the area at 0 by 0
  // The frame's width is kept while it waits: a width of 500 gives a left of -100000 and a right
  // of -99500.
  area->SetRect(AreaRect{-kOffPage, 0, ClampedSub(w, kOffPage), h});
  TakeFrameTextDirection(model_, *area);
  if (text) {
    CTextFlow* flow = CreateFlow(CTextFlow::kLargeLines);
    if (!flow) return nullptr;
    frameFlows_.push_back(flow);
    area->SetFlow(flow);
    // A range of one line, 0 to 0, satisfies the check in FormatAreaFlow that the last line is not
    // before the first.
    area->SetFirstLine(0);
    area->SetLastLine(0);
  }
  // The flow is read before the area is moved away. If attaching fails the area is gone, and this
  // pointer is what is left to delete the flow by.
  CTextFlow* flow = area->GetFlow();
  CLayoutArea* placed = AttachFrameArea(std::move(area), anchor, page);
  if (!placed && flow) static_cast<void>(DeleteFlow(flow));  // 0 when the flow was not the layout's: nothing to delete
  return placed;
}

// Finds or makes the area, puts it into the list its present mode and layer call for, settles its
// rectangle and then lays out its text. A result of 0 means that the frame has no area or was
// parked for a later page.
int CALayoutManager::PlaceFrameArea(std::int32_t frameId, CLayoutArea* anchor, std::int32_t page, std::int32_t line,
                                    const AreaRect& rect) {
  AreaRef ref;
  static_cast<void>(GetFrameAreaRef(frameId, ref));  // the kind is not needed; the reference is filled either way
  // A decoration repeats on every page, and so do its frames: each page
  // keeps an instance of its own, text frames sharing one flow.
  CLayoutArea* top = anchor ? anchor->GetTopLevel() : nullptr;
  // A slot of 0 or more marks a frame inside a decoration and limits the search to this page. With
  // -1 the frame has one area, which is moved from wherever it is.
  const std::int32_t slot = top && top->Kind() == CLayoutArea::kDecoration ? top->GetAreaRef().owner : -1;
  CLayoutArea* area = slot >= 0 ? FindAreaOnPage(page, ref) : FindAreaAnywhere(ref);
  CLayoutArea* elsewhere = nullptr;
  // An instance on another page is looked for because its flow is the one a new instance must
  // share.
  for (std::int32_t p = 0; slot >= 0 && !elsewhere && p < PageCount(); ++p) {
    if (p != page) elsewhere = FindAreaOnPage(p, ref);
  }
  const std::int32_t mode = frames_ ? frames_->GetFrameMode(frameId) : 0;
  if (area) {
    // Contexts let go of the area before it leaves its list, as they do before each move or
    // deletion here.
    ForgetInContexts(area);
    AreaList* from = area->GetOwningList();
    // The area is taken out and attached afresh because its anchor, page, mode or layer may differ
    // from last time.
    std::unique_ptr<CLayoutArea> taken = from ? from->Take(area) : nullptr;
    area = AttachFrameArea(std::move(taken), anchor, page);
  } else {
    area = CreateFrameArea(ref, anchor, page);
    CTextFlow* shared = elsewhere ? elsewhere->GetFlow() : nullptr;
    if (area && shared && area->GetFlow() && area->GetFlow() != shared) {
      // CreateFrameArea gave the new area its own flow, which is dropped in favour of the one the
      // other instances show.
      static_cast<void>(DeleteFlow(area->GetFlow()));  // made just now for this area alone
      area->SetFlow(shared);
    }
  }
  if (!area) return 0;
  // A parked area was hidden, so being placed has to make it visible again.
  area->SetPending(false);
  area->SetHidden(false);
  AreaRect placed = rect;
  if (mode == kModeInline && anchor && anchor->GetFlow()) {
    // An inline frame follows its anchor line.
    if (const CLayoutLine* l = anchor->GetFlow()->GetLine(line)) {
      const std::int32_t offset = l->top;
      // In a vertical anchor a line's top counts from the right edge. With an anchor 1000 wide, a
      // line at 200 and a frame 150 wide, right is 800 and left is 650.
      if (anchor->IsVerticalArea()) {
        const std::int32_t w = placed.right - placed.left;
        std::int32_t aw = 0, ah = 0;
        anchor->GetSize(aw, ah);
        placed.right = ClampedSub(aw, offset);
        placed.left = ClampedSub(placed.right, w);
      } else {
        // The height is taken before top changes, so the frame moves without changing size.
        const std::int32_t h = placed.bottom - placed.top;
        placed.top = offset;
        placed.bottom = ClampedAdd(offset, h);
      }
    }
  }
  if (mode == 1 && anchor && anchor->Kind() == CLayoutArea::kTextColumn && anchor->GetFirstLine() < line &&
      !(frames_ && frames_->GetOverflowSetting(frameId) != 0)) {
    // A frame reaching past the body's end waits for a later page.
    std::int32_t aw = 0, ah = 0;
    // The caller's condition on the first line lets a frame anchored to the first line of a column
    // stay there however tall it is. A non-zero overflow setting exempts a frame as well.
    anchor->GetSize(aw, ah);
    // The rectangle is relative to the anchor, so the body ends at 0 on the left for vertical text
    // and at the anchor's height otherwise. With a height of 800, a bottom of 800 stays and 801
    // waits.
    const bool beyond = anchor->IsVerticalArea() ? placed.left < 0 : placed.bottom > ah;
    if (beyond) {
      // The area is not deleted but parked with its flow, and a later call finds it there.
      DetachFrameArea(frameId);
      return 0;
    }
  }
  area->SetRect(placed);
  area->SetAnchorLine(line);
  if (frames_) {
    // The store is told page mode or 0, so a frame of mode 1 is recorded as 0.
    frames_->RecordPlacement(frameId, mode == kModePage ? kModePage : 0, placed);
    frames_->NoteFrameDirection(frameId, anchor ? anchor->IsVerticalArea() : IsVerticalPage(page));
  }
  // A text frame shows its chain's text from where the frame before it ends.
  if (IsTextFrameKind(area->Kind()) && area->GetFlow()) static_cast<void>(LayoutFrameChain(area, 1));  // always 1
  // Each slot has one bit in a 32-bit mask, and a shift by 32 or more would be undefined. Slot 3
  // clears the bit of value 8.
  if (slot >= 0 && slot < 32) {
    // Every page draws the decoration anew with the frame where it now stands.
    for (std::int32_t p = 0; p < PageCount(); ++p) GetPage(p)->formattedDecorations &= ~(1u << slot);
  }
  return 1;
}

std::int32_t CALayoutManager::FormatAreaFlow(CLayoutArea* area, int) {
  CTextFlow* flow = area ? area->GetFlow() : nullptr;
  if (!flow || area->GetFirstLine() < 0 || area->GetLastLine() < area->GetFirstLine()) return -1;
  CPaginationContext* context = flow->GetComposer() ? flow->GetComposer()->GetPaginationContext() : nullptr;
  const std::int32_t first = area->GetFirstLine();
  // The composer's context must be set to this area before any line is formatted, or the lines
  // would not be measured against it.
  if (!context || context->EnterGivenArea(area, first) == 0) return -1;
  if (CLayoutLine* l = flow->GetLine(first)) l->flags |= CLayoutLine::kAreaTop;
  std::int32_t next = first;
  static_cast<void>(flow->FormatFlowLines(first, kToFlowEnd, next));  // next says how far it went
  // When nothing was placed the area still keeps its first line as its last, so the range is not
  // left empty.
  area->SetLastLine(std::max(first, next - 1));
  return std::max(next, first);
}

// Pours one flow through the linked frames, starting at the given area's first line; each frame
// begins where the one before it stopped. The result is 1 whether or not the whole chain was
// formatted.
int CALayoutManager::LayoutFrameChain(CLayoutArea* area, int refresh) {
  if (!area || area->GetAreaRef().owner < 0 || !frames_ || !area->GetFlow()) return 1;
  CTextFlow* flow = area->GetFlow();
  std::int32_t line = std::max(area->GetFirstLine(), 0);
  std::int32_t id = area->GetAreaRef().owner;
  // The guard ends the walk after 65536 frames, so links that form a ring cannot hold it forever.
  for (int guard = 0; id >= 0 && guard < 0x10000; ++guard, id = frames_->GetNextLinkedFrame(id)) {
    // The first turn uses the area it was given, because a decoration's frame has an instance on
    // each page and a search by id could find a different one.
    CLayoutArea* a = guard == 0 ? area : FindFrameAreaAnywhere(id);
    if (!a) {
      // Not on a page yet: it waits parked with its share of the text.
      AreaRef ref;
      static_cast<void>(GetFrameAreaRef(id, ref));  // the kind is not needed; the reference is filled either way
      std::unique_ptr<CLayoutArea> made = MakeArea(ref.kind);
      if (!made) break;
      made->SetAreaRef(ref);
      made->SetStyleRef(TextId{3, id, 0, 0});
      std::int32_t w = 0, h = 0;
      static_cast<void>(frames_->GetFrameSize(id, w, h));  // an unknown size leaves an empty area
      // The size decides how much text the frame takes, so it is needed even though the frame is
      // not on a page.
      made->SetRect(AreaRect{-kOffPage, 0, ClampedSub(w, kOffPage), h});
      made->SetHidden(true);
      a = parked_.Append(std::move(made), nullptr);
    }
    if (a->GetFlow() != flow) {
      CTextFlow* old = a->GetFlow();
      a->SetFlow(flow);
      // The old flow may still be shown by other frames. It goes only after this area has let go
      // of it and no area is found for it any more.
      if (old && IsFrameFlow(old) && !FindAreaOfLine(old, -2)) static_cast<void>(DeleteFlow(old));  // 0 when the flow was not the layout's: nothing to delete
    }
    // Both ends start at the same line because FormatAreaFlow refuses a last line before the
    // first; it then moves the last line on.
    a->SetFirstLine(line);
    a->SetLastLine(line);
    a->SetContinues(frames_->GetNextLinkedFrame(id) >= 0);
    const std::int32_t next = FormatAreaFlow(a, refresh);
    // A frame that cannot be formatted ends the walk, and the frames after it keep the ranges they
    // had.
    if (next < 0) break;
    line = next;
  }
  return 1;
}

// Measures the text that the frame shows, not the frame itself. Hidden areas, areas without a flow
// and empty ranges give false, and width and height are then left as they were.
bool CALayoutManager::GetFrameTextExtent(std::int32_t frameId, std::int32_t& width, std::int32_t& height) const {
  const CLayoutArea* area = FindFrameAreaAnywhere(frameId);
  const CTextFlow* flow = area ? area->GetFlow() : nullptr;
  if (!flow || area->IsHidden() || area->GetFirstLine() < 0 || area->GetLastLine() < area->GetFirstLine()) {
    return false;
  }
  // Along the lines the farthest any line's text reached; across them the
  // end of the last line's span.
  std::int32_t along = 0, across = 0;
  for (std::int32_t i = area->GetFirstLine(); i <= area->GetLastLine(); ++i) {
    const CLayoutLine* line = flow->GetLine(i);
    if (!line) return false;
    along = std::max(along, line->widestExtent);
    // A line reaches over its characters or down to the next line's top, whichever is farther.
    const std::int32_t extent = std::max(ClampedAdd(line->SpaceBefore(), line->height), line->GetLineSpan() - 1);
    // With top 100, space before 5, height 20 and a span of 30, the extent is the larger of 25 and
    // 29, so the line reaches 129.
    across = std::max(across, ClampedAdd(line->top, extent));
  }
  const bool vertical = area->IsVerticalArea();
  // Lines of a vertical area run downwards, so the measure along them is the height.
  width = vertical ? across : along;
  height = vertical ? along : across;
  return true;
}

// Hands the flow on from the given line to the next linked frame. It sets the range without
// formatting, and does nothing unless both frames have areas and the first has a flow.
void CALayoutManager::ContinueFlowInLinkedFrame(std::int32_t frameId, std::int32_t line) {
  if (!frames_) return;
  const std::int32_t next = frames_->GetNextLinkedFrame(frameId);
  CLayoutArea* from = FindFrameAreaAnywhere(frameId);
  CLayoutArea* to = next >= 0 ? FindFrameAreaAnywhere(next) : nullptr;
  if (!from || !to || !from->GetFlow()) return;
  to->SetFlow(from->GetFlow());
  to->SetFirstLine(line);
  // The last line may stay where it was but is kept from falling before the new first line.
  to->SetLastLine(std::max(to->GetLastLine(), line));
}

// Makes sure that the frame has an area even when it is not on a page, by laying out its chain
// from an earlier frame. It may return null when the chain cannot be built that far.
CLayoutArea* CALayoutManager::BuildFrameChain(std::int32_t frameId, std::int32_t page) {
  if (!frames_) return nullptr;
  // Back to the nearest frame of the chain that has an area.
  std::int32_t head = frameId;
  CLayoutArea* area = FindFrameAreaAnywhere(head);
  for (int guard = 0; !area && guard < 0x10000; ++guard) {
    const std::int32_t prev = frames_->GetPrevLinkedFrame(head);
    // Here head is the first frame of the chain and none of the frames walked has an area, so one
    // is made for it below.
    if (prev < 0) break;
    head = prev;
    area = FindFrameAreaAnywhere(head);
  }
  if (!area) {
    CTextFlow* flow = CreateFlow(CTextFlow::kLargeLines);
    if (!flow) return nullptr;
    frameFlows_.push_back(flow);
    AreaRef ref;
    static_cast<void>(GetFrameAreaRef(head, ref));  // the kind is not needed; the reference is filled either way
    std::unique_ptr<CLayoutArea> made = MakeArea(ref.kind);
    if (!made) return nullptr;
    made->SetAreaRef(ref);
    made->SetStyleRef(TextId{3, head, static_cast<std::int32_t>(GetPageStyleNumber(page)), 0});
    // Hidden and parked, the area can hold the flow and be found by its id until the frame is
    // placed.
    made->SetHidden(true);
    made->SetFlow(flow);
    made->SetFirstLine(0);
    made->SetLastLine(0);
    area = parked_.Append(std::move(made), nullptr);
  }
  // From there the chain is laid out; it makes the parked areas it lacks.
  if (head != frameId || !area->GetFlow() || area->GetLastLine() < area->GetFirstLine()) {
    // This runs when the walk went back past the frame asked for, or when the area found has no
    // flow or an empty range. A head made just above for the frame itself has both and is returned
    // as it is.
    static_cast<void>(LayoutFrameChain(area, 0));  // always 1
  }
  // The area is looked up again because the layout of the chain may have just made it.
  return FindFrameAreaAnywhere(frameId);
}

// Moves a frame that already has an area on the page being built; on any other page nothing is
// found and the result is 0.
int CALayoutManager::PlaceFrameAt(std::int32_t frameId, std::int32_t x, std::int32_t y) {
  AreaRef ref;
  static_cast<void>(GetFrameAreaRef(frameId, ref));  // the kind is not needed; the reference is filled either way
  const std::int32_t page = step_.buildPage;
  CLayoutArea* area = FindAreaOnPage(page, ref);
  if (!area) return 0;
  std::int32_t w = 0, h = 0;
  // Without a size from the store the area keeps the size it has now.
  if (!frames_ || !frames_->GetFrameSize(frameId, w, h)) area->GetSize(w, h);
  CLayoutArea* anchor = area->GetParent();
  const bool vertical = anchor ? anchor->IsVerticalArea() : IsVerticalPage(page);
  AreaRect r{x, y, ClampedAdd(x, w), ClampedAdd(y, h)};
  if (vertical) {
    // Page-anchored frames measure from the body; others from their anchor.
    std::int32_t width = 0;
    if (anchor) {
      std::int32_t ah = 0;
      anchor->GetSize(width, ah);
    } else {
      AreaRect body;
      if (GetBodyRect(page, body)) width = ClampedSub(body.right, body.left);
    }
    // For vertical text x runs down the lines and y counts from the right edge. With a width of
    // 1000, x = 50, y = 100 and a frame of 200 by 300, the rectangle is left 700, top 50, right
    // 900, bottom 350.
    r.right = ClampedSub(width, y);
    r.left = ClampedSub(r.right, w);
    r.top = x;
    r.bottom = ClampedAdd(x, h);
  }
  area->SetRect(r);
  if (frames_) {
    // The area's parent, not the mode in the store, decides here what is recorded.
    frames_->RecordPlacement(frameId, anchor ? 0 : kModePage, r);
    frames_->NoteFrameDirection(frameId, vertical);
  }
  return 1;
}

// Removes the areas and the recorded placement; the result is 0, with the store untouched, when
// the frame has no area.
int CALayoutManager::RemoveFrameArea(std::int32_t frameId) {
  CLayoutArea* area = FindFrameAreaAnywhere(frameId);
  if (!area) return 0;
  // The reference is copied because the loop below deletes the area it came from.
  AreaRef ref = area->GetAreaRef();
  CLayoutArea* top = area->GetTopLevel();
  if (top && top->Kind() == CLayoutArea::kDecoration) {
    // Frames of a page decoration repeat on every page.
    for (std::int32_t p = 0; p < PageCount(); ++p) {
      while (CLayoutArea* a = FindAreaOnPage(p, ref)) {
        ForgetInContexts(a);
        if (AreaList* l = a->GetOwningList()) l->Delete(a);
      }
    }
  } else {
    DeleteFrameAreaInstance(area);
  }
  if (frames_) frames_->ForgetPlacement(frameId);
  return 1;
}

// Linked frames share a flow, so the flow is deleted only when no area is left that shows it. It
// has to be read first, since the area is destroyed on the way.
void CALayoutManager::DeleteFrameAreaInstance(CLayoutArea* area) {
  if (!area) return;
  CTextFlow* flow = area->GetFlow();
  ForgetInContexts(area);
  if (AreaList* l = area->GetOwningList()) l->Delete(area);
  if (flow && IsFrameFlow(flow) && !FindAreaOfLine(flow, -2)) static_cast<void>(DeleteFlow(flow));  // 0 when the flow was not the layout's: nothing to delete
}

// Takes the frame off its page but keeps the area, its flow and its line range for the next
// placement. For a frame already parked nothing happens.
void CALayoutManager::DetachFrameArea(std::int32_t frameId) {
  CLayoutArea* area = FindFrameAreaAnywhere(frameId);
  if (!area || area->GetOwningList() == &parked_) return;
  ForgetInContexts(area);
  area->SetHidden(true);
  parked_.MoveHere(area, nullptr);
  if (frames_) frames_->ForgetPlacement(frameId);
}

// Having an area is not enough: a parked one does not count as placed.
int CALayoutManager::IsFramePlaced(std::int32_t frameId) const {
  const CLayoutArea* area = FindFrameAreaAnywhere(frameId);
  return area && area->GetOwningList() != &parked_ ? 1 : 0;
}

CLayoutArea* CALayoutManager::FindFrameAreaAtPoint(std::int32_t page, std::int32_t x, std::int32_t y) const {
  const LayoutPage* r = GetPage(page);
  if (!r) return nullptr;
  const auto holds = [x, y](CLayoutArea* a) {
    const std::int32_t k = a->Kind();
    // Figures and frames of kind zero are not hit, so the search goes on to whatever else holds
    // the point.
    if (k != CLayoutArea::kFrameText && k != CLayoutArea::kEmbedded && k != CLayoutArea::kMergeField) return false;
    const AreaRect box = a->GetAbsoluteRect();
    return box.left <= x && x < box.right && box.top <= y && y < box.bottom;
  };
  // The page's main areas are tried before the second layer, which holds the frames behind the
  // text.
  for (AreaList* list : {r->areas.get(), r->secondLayer.get()}) {
    if (!list) continue;
    // The last area drawn lies on top: walk from the tail.
    for (CLayoutArea* a = list->Back(); a; a = list->Before(a)) {
      // The search goes down into the area, so a frame nested in the text is found through the
      // column that holds it.
      if (CLayoutArea* hit = FindInTree(a, holds)) return hit;
    }
  }
  return nullptr;
}

// Makes or updates the mark from a text frame to the next in its chain. Both must have areas on
// this page; otherwise the result is null and no mark is added.
CLayoutArea* CALayoutManager::BuildLinkMark(CLayoutArea* frameArea, std::int32_t page) {
  const LayoutPage* r = GetPage(page);
  if (!r || !r->linkMarks || !frameArea || !IsTextFrameKind(frameArea->Kind()) || !frames_) return nullptr;
  const std::int32_t next = frames_->GetNextLinkedFrame(frameArea->GetAreaRef().owner);
  if (next < 0) return nullptr;
  AreaRef ref;
  static_cast<void>(GetFrameAreaRef(next, ref));  // the kind is not needed; the reference is filled either way
  CLayoutArea* second = FindAreaOnPage(page, ref);
  if (!second) return nullptr;
  const AreaRect a = frameArea->GetAbsoluteRect();
  const AreaRect b = second->GetAbsoluteRect();
  const std::int32_t x1 = Centre(a.left, a.right), y1 = Centre(a.top, a.bottom);
  const std::int32_t x2 = Centre(b.left, b.right), y2 = Centre(b.top, b.bottom);
  // Up and to the left is also the answer when the centres coincide, since equal coordinates fail
  // both tests below. Centres at 100, 100 and 300, 50 give up and to the right.
  std::int32_t direction = kLinkUpLeft;
  if (x1 < x2) {
    direction = y1 < y2 ? kLinkDownRight : kLinkUpRight;
  } else if (y1 < y2) {
    direction = kLinkDownLeft;
  }
  const AreaRef markRef{CLayoutArea::kFrameLink, frameArea->GetAreaRef().owner, next, 0, 0};
  CLayoutArea* mark = nullptr;
  // A mark is known by its pair of frames, so a repeated call moves the existing one instead of
  // adding a second.
  r->linkMarks->ForEach([&](CLayoutArea* m) {
    if (!mark && m->GetAreaRef() == markRef) mark = m;
  });
  if (!mark) mark = r->linkMarks->Append(MakeArea(CLayoutArea::kFrameLink), nullptr);
  if (!mark) return nullptr;
  mark->SetAreaRef(markRef);
  mark->SetRect(AreaRect{std::min(x1, x2), std::min(y1, y2), std::max(x1, x2), std::max(y1, y2)});
  // The rectangle spans the two centres but does not tell which corner is the start; the direction
  // code keeps that.
  mark->SetRuleOrientation(direction);
  return mark;
}

// --- what frame commands ask of the page layout ------------------------------------------------

void CALayoutManager::MoveFrameToOtherLayer(std::int32_t frameId) {
  // Swaps the frame between front and back under the same parent, or between the two layers of its
  // page if it has none. Parked frames stay where they are.
  CLayoutArea* area = FindFrameAreaAnywhere(frameId);
  AreaList* from = area ? area->GetOwningList() : nullptr;
  if (!from || from == &parked_) return;
  CLayoutArea* parent = area->GetParent();
  AreaList* to = nullptr;
  if (parent) {
    to = from == &parent->GetFrontList() ? &parent->GetBackList() : &parent->GetFrontList();
  } else if (LayoutPage* r = GetPage(GetPageIndexOfArea(area))) {
    to = from == r->secondLayer.get() ? r->areas.get() : r->secondLayer.get();
  }
  if (!to) return;
  ForgetInContexts(area);
  static_cast<void>(InsertFrameInOrder(*to, from->Take(area), parent));  // never refused: the area is given
}

// The ids say which frames to move, while the order numbers in the store decide where they go, so
// those must be up to date first. An id without an area ends the call with 0, and the frames
// before it stay moved.
int CALayoutManager::ReorderFrames(const std::int32_t* ids, std::int32_t count) {
  if (!ids || count < 0) return 0;
  for (std::int32_t i = 0; i < count; ++i) {
    CLayoutArea* area = FindFrameAreaAnywhere(ids[i]);
    AreaList* list = area ? area->GetOwningList() : nullptr;
    if (!list) return 0;
    if (list == &parked_) continue;
    CLayoutArea* parent = area->GetParent();
    static_cast<void>(InsertFrameInOrder(*list, list->Take(area), parent));  // back into its own list
  }
  return 1;
}

// Frames on the page itself are together when they share the page, others when they share a
// parent. One of each sort gives 0, because one parent is null.
int CALayoutManager::AreFramesTogether(std::int32_t first, std::int32_t second) const {
  CLayoutArea* a = FindFrameAreaAnywhere(first);
  CLayoutArea* b = FindFrameAreaAnywhere(second);
  if (!a || !b || a->GetOwningList() == &parked_ || b->GetOwningList() == &parked_) return 0;
  if (!a->GetParent() && !b->GetParent()) {
    const std::int32_t page = GetPageIndexOfArea(a);
    // Without the test for page >= 0, two areas that belong to no page would count as sharing one.
    return page >= 0 && page == GetPageIndexOfArea(b) ? 1 : 0;
  }
  return a->GetParent() == b->GetParent() ? 1 : 0;
}

// The answer comes from the rectangles and not from the tree of areas. Touching edges are allowed,
// so two equal rectangles are each nested in the other.
int CALayoutManager::IsFrameNestedIn(std::int32_t inner, std::int32_t outer) const {
  CLayoutArea* a = FindFrameAreaAnywhere(inner);
  CLayoutArea* b = FindFrameAreaAnywhere(outer);
  if (!a || !b) return 0;
  const AreaRect r = a->GetAbsoluteRect();
  const AreaRect o = b->GetAbsoluteRect();
  return o.left <= r.left && r.right <= o.right && o.top <= r.top && r.bottom <= o.bottom ? 1 : 0;
}

// Walks from the frame toward the end of its list for direction 1 and toward the start for any
// other value, and takes the first frame close enough. When none is found, out is -1.
int CALayoutManager::FindNeighbourFrame(std::int32_t frameId, int direction, std::int32_t& out, int sameKind) const {
  out = -1;
  CLayoutArea* area = FindFrameAreaAnywhere(frameId);
  AreaList* list = area ? area->GetOwningList() : nullptr;
  if (!list) return 0;
  const AreaRect r = area->GetAbsoluteRect();
  for (CLayoutArea* o = direction == 1 ? list->After(area) : list->Before(area); o;
       o = direction == 1 ? list->After(o) : list->Before(o)) {
    if (!o->IsFrameKind() || o->GetAreaRef().owner == frameId) continue;
    // With sameKind at 1 figures are passed over; other kinds are not told apart.
    if (sameKind == 1 && o->Kind() == CLayoutArea::kFigure) continue;
    const AreaRect q = o->GetAbsoluteRect();
    // Centres closer than half the two widths across, within the other's height down (sizes inclusive).
    const std::int64_t dx = std::abs(static_cast<std::int64_t>(Centre(r.left, r.right)) - Centre(q.left, q.right));
    const std::int64_t dy = std::abs(static_cast<std::int64_t>(Centre(r.top, r.bottom)) - Centre(q.top, q.bottom));
    const std::int64_t halfWidths = (static_cast<std::int64_t>(r.right) - r.left + 1 + q.right - q.left + 1) / 2;
    // Two frames from 0 to 99 and 80 to 179 across have centres 49 and 129. Their distance of 80
    // is within half the widths, 100, so they pass. Down the page the limit is the other frame's
    // full height, so swapping the two can change the answer.
    if (dx <= halfWidths && dy <= static_cast<std::int64_t>(q.bottom) - q.top + 1) {
      out = o->GetAreaRef().owner;
      return 1;
    }
  }
  return 0;
}

// May lay out text as a side effect, so pointers to areas held by the caller may not survive the
// call.
int CALayoutManager::GetFrameRect(std::int32_t frameId, AreaRect& out) {
  CLayoutArea* area = FindFrameAreaAnywhere(frameId);
  if (!area) return 0;
  // A frame moving with its line is where that line is once laid out.
  if (frames_ && frames_->GetFrameMode(frameId) == kModeInline && area->GetParent() && mainFlow_ &&
      area->GetParent()->GetFlow() == mainFlow_) {
    static_cast<void>(FormatToLine(mainFlow_, area->GetAnchorLine()));  // a line before the frontier is laid out already
    // Laying out the text can move, park or replace the area, so the earlier pointer is not used
    // again.
    area = FindFrameAreaAnywhere(frameId);
    if (!area) return 0;
  }
  out = area->GetAbsoluteRect();
  return 1;
}

// Even when the result is 0, line is set to the frame's anchor line, or to -1 without an area. ref
// is written only on success.
int CALayoutManager::FindColumnOfArea(std::int32_t frameId, std::int32_t& line, AreaRef& ref) const {
  const CLayoutArea* area = FindFrameAreaAnywhere(frameId);
  line = area ? area->GetAnchorLine() : -1;
  const CLayoutArea* column = area && line >= 0 ? FindAreaOfLine(mainFlow_, line) : nullptr;
  if (!column || column->Kind() != CLayoutArea::kTextColumn) return 0;
  ref = column->GetAreaRef();
  return 1;
}

CLayoutArea* CALayoutManager::GetAnchorAreaOfFrame(std::int32_t frameId) const {
  CLayoutArea* area = FindFrameAreaAnywhere(frameId);
  if (!area) return nullptr;
  if (area->GetParent()) return area->GetParent();
  // A frame on the page itself has no parent, so its anchor line in the main flow leads to the
  // area instead.
  return area->GetAnchorLine() >= 0 ? FindAreaOfLine(mainFlow_, area->GetAnchorLine()) : nullptr;
}

// Prefers a column that the frame overlaps and otherwise takes the one whose centre is nearest.
// Columns that start after the last placed line are left out.
CLayoutArea* CALayoutManager::FindColumnUnderFrame(const AreaRef& ref) const {
  CLayoutArea* frame = FindAreaAnywhere(ref);
  const std::int32_t page = frame ? GetPageIndexOfArea(frame) : -1;
  CLayoutArea* body = page >= 0 ? FindAreaOnPageByKind(page, CLayoutArea::kBody, 0) : nullptr;
  if (!body || !mainFlow_) return nullptr;
  std::int32_t placed = mainFlow_->GetLastPlacedLine();
  // The limit stays below the flow's last line: with a last index of 40, a placed line of 40
  // counts as 39, and a column starting at 40 is passed over.
  if (placed >= mainFlow_->GetLastLineIndex()) placed = mainFlow_->GetLastLineIndex() - 1;
  const AreaRect f = frame->GetAbsoluteRect();
  CLayoutArea* covered = nullptr;
  CLayoutArea* nearest = nullptr;
  std::int64_t best = -1;
  body->GetFrontList().ForEach([&](CLayoutArea* c) {
    if (c->Kind() != CLayoutArea::kTextColumn || c->GetFirstLine() > placed) return;
    const AreaRect r = c->GetAbsoluteRect();
    // Strict comparisons mean that a column sharing just an edge with the frame is not covered by
    // it.
    if (r.left < f.right && f.left < r.right && r.top < f.bottom && f.top < r.bottom) {
      // The smallest first line wins; a later column with an equal one replaces it.
      if (!covered || c->GetFirstLine() <= covered->GetFirstLine()) covered = c;
      return;
    }
    const std::int64_t dx = static_cast<std::int64_t>(Centre(r.left, r.right)) - Centre(f.left, f.right);
    const std::int64_t dy = static_cast<std::int64_t>(Centre(r.top, r.bottom)) - Centre(f.top, f.bottom);
    // A negative best means that no column has been measured yet. At equal distances the earlier
    // column stays.
    if (best < 0 || dx * dx + dy * dy < best) {
      best = dx * dx + dy * dy;
      nearest = c;
    }
  });
  return covered ? covered : nearest;
}

// The text must be laid out as far as the first page before it can be measured, so this call may
// format lines.
int CALayoutManager::GetUsedRectOfFirstPage(AreaRect& out) {
  out = AreaRect{0, -1, 0, -1};
  if (FormatToPageIndex(0) != 1 || !GetPage(0) || !GetBodyRect(0, out)) {
    // GetBodyRect may have written to out by now, so top is set to -1 again to mark the failure.
    out.top = -1;
    return 0;
  }
  const bool vertical = IsVerticalPage(0);
  AreaRect used = out;
  // From the body's start edge to the farthest end of the text and the frames.
  if (vertical) {
    // The rectangle is folded onto the edge where the text starts and then grows from there. An
    // empty page gives one with no extent in that direction.
    used.left = used.right;
  } else {
    used.bottom = used.top;
  }
  // Moves just the edge toward which the lines advance, so the other three remain the body's.
  const auto reach = [&](const AreaRect& r) {
    if (vertical) {
      used.left = std::min(used.left, r.left);
    } else {
      used.bottom = std::max(used.bottom, r.bottom);
    }
  };
  if (CLayoutArea* body = FindAreaOnPageByKind(0, CLayoutArea::kBody, 0)) {
    body->GetFrontList().ForEach([&](CLayoutArea* c) {
      if (c->Kind() != CLayoutArea::kTextColumn || !c->GetFlow()) return;
      const CLayoutLine* last = c->GetFlow()->GetLine(c->GetLastLine());
      if (!last) return;
      const AreaRect a = c->GetAbsoluteRect();
      // The end is measured from the column's own start: a column with top 100 and a last line
      // ending at 250 reaches 350.
      const std::int32_t end = last->GetLineFeed();
      reach(vertical ? AreaRect{ClampedSub(a.right, end), a.top, a.right, a.bottom}
                     : AreaRect{a.left, a.top, a.right, ClampedAdd(a.top, end)});
    });
  }
  const LayoutPage* r = GetPage(0);
  for (AreaList* list : {r->areas.get(), r->secondLayer.get()}) {
    if (!list) continue;
    list->ForEach([&](CLayoutArea* top) {
      // Nested frames count as well, so one hanging out of its parent still extends the used area.
      ForEachFrameInTree(top, [&](CLayoutArea* f) { reach(f->GetAbsoluteRect()); });
    });
  }
  out = used;
  return 1;
}

}  // namespace mavo::ovmavo
