// The drawing's changes mirrored as figure frames: made or removed in the
// frame list, placed on the layout where the item was drawn, each operation
// one undo step that its replay takes back and makes again.

#include <algorithm>
#include <cstring>
#include <new>
#include <optional>
#include <type_traits>
#include <vector>

#include "editor-control/frames/figure_frame.h"
#include "editor-control/frames/figure_host.h"
#include "editor-control/frames/frame_controller.h"
#include "editor-control/frames/frame_table.h"
#include "editor-control/textstore/undo_manager.h"

namespace mavo::ovmavo {
namespace {
// Turns drawing operations on figures (insert, delete, move, restack, split, merge) into changes
// of the frame table and the page layout. Public operations pass their work to RunFigureStep,
// which points changes_ at a local list; the steps add a FigureChange to it before they go on to
// what can still fail. That list serves twice: Reverse walks it newest first to roll back a failed
// step, and its bytes go into the undo log, where ReplayFigureStep reads them back. Recording in
// the frame table is paused meanwhile, so one log entry covers the step. pendingDrop_ lasts for
// one step and steers where FindPlacementArea puts new frames.
static_assert(std::is_trivially_copyable_v<platform::WindowRect>, "figure changes are kept as bytes in the log");
// The placement mode in which a newly inserted frame is not added to selectedFigures_.
constexpr std::int32_t kSelectionIsPlacementOnly = 4;

platform::WindowRect Moved(const platform::WindowRect& r, std::int32_t dx, std::int32_t dy) {
  return {r.left + dx, r.top + dy, r.right + dx, r.bottom + dy};
}

// Rectangles meet when neither lies wholly beyond the other on either axis.
bool Meet(const platform::WindowRect& a, const platform::WindowRect& b) {
  return !(a.right < b.left || b.right < a.left || a.bottom < b.top || b.bottom < a.top);
}

// Right and bottom are outside, unlike the touching edges in Meet: with left 0 and right 10, x = 9
// is held and x = 10 is not.
bool Holds(const platform::WindowRect& r, std::int32_t x, std::int32_t y) {
  return x >= r.left && x < r.right && y >= r.top && y < r.bottom;
}
}  // namespace

// x and y are page coordinates, so callers add the host's origin first. A host that does not place
// by position decides by its mode and owner, and the point is ignored. Otherwise a set
// pendingDrop_ wins over the point, and only without one does the column under the point count.
// False without a layout, and then out is untouched.
bool CFrameController::FindPlacementArea(std::int32_t x, std::int32_t y, FigureArea& out) {
  if (!figureLayout_) return false;
  CFigureHost& host = *figureHost_;
  const std::int32_t page = figureLayout_->CurrentPage();
  if (!host.PlacesByPosition()) return figureLayout_->AreaOfKind(page, host.PlacementMode(), host.PlacementOwner(), out);
  if (!pendingDrop_.IsEmpty()) return figureLayout_->AreaByRef(page, pendingDrop_, out);
  return figureLayout_->ColumnAtPoint(page, x, y, out);
}

int CFrameController::PlaceFigureFrame(std::int32_t frameIndex, const platform::WindowRect& rect,
                                       const FigureArea& area) {
  CFigureHost& host = *figureHost_;
  // The frame is the item's extent less its last unit.
  platform::WindowRect onPage = Moved(rect, host.OriginX(), host.OriginY());
  // Right and bottom are set anew from the size, at least 0 so that an empty item cannot give an
  // inverted rectangle. An item from 100 to 300 with origin 50 becomes 150 to 349.
  onPage.right = onPage.left + std::max(rect.right - rect.left - 1, 0);
  onPage.bottom = onPage.top + std::max(rect.bottom - rect.top - 1, 0);
  return figureLayout_->PlaceFigure(frameIndex, area, onPage);
}

// Takes the frame out of the selection, the layout and the table, in that order, so that neither
// of the first two is left naming an index the table has given up. The caller clears the item's
// own frame index.
void CFrameController::DropFigureFrame(std::int32_t frameIndex) {
  selectedFigures_.erase(frameIndex);
  if (figureLayout_) static_cast<void>(figureLayout_->RemoveFigure(frameIndex));  // one never laid out has no area
  CFrameTable::RecordingPause pause(*frames_);
  frames_->UnplaceFrame(frameIndex);
  static_cast<void>(frames_->DropFrame(frameIndex));  // a figure frame refuses nothing while the table records nothing
}

// Gives a drawing item its frame. Returns -1 on failure, 0 when the frame was made but does not
// fit the area, and 1 when done; only 1 sets r.placed. A negative item means the last one. The
// area is looked up before anything is made, so a missing area leaves nothing to roll back.
int CFrameController::InsertFigureFrame(FigureFrameResult& r, std::int32_t item, bool placed, std::int32_t group,
                                        bool select) {
  CFigureHost& host = *figureHost_;
  if (!frames_ || !figureLayout_) return -1;
  if (item < 0) item = host.ItemCount() - 1;
  CFigureHost::Item* it = host.GetItem(item);
  if (!it) return -1;
  const platform::WindowRect rect = it->rect;
  const std::int32_t ox = host.OriginX();
  const std::int32_t oy = host.OriginY();
  FigureArea area;
  if (!FindPlacementArea(rect.left + ox, rect.top + oy, area)) return -1;

  auto frame = std::unique_ptr<CFigureFrame>(new (std::nothrow) CFigureFrame());
  if (!frame) return -1;
  SetFigureFrameRect(*frame, rect);  // not entered yet: nothing recorded
  std::int32_t k = -1;
  {
    CFrameTable::RecordingPause pause(*frames_);
    k = frames_->AddFrame(std::move(frame));
  }
  if (k < 0) return -1;
  // Noted before the group is changed, so the record holds the old group, and before placement, so
  // that a failure further down can still be reversed.
  if (changes_) changes_->push_back({kMade, item, k, frames_->GetStackPosition(k), it->group, 0, rect, rect});
  static_cast<void>(host.SetFrameIndex(item, k));  // the item was found above
  // A group of 0 leaves the item in the group it has.
  if (group > 0) it->group = group;
  r.frameIndex = k;
  r.frameId = k;

  const platform::WindowRect onPage = Moved(rect, ox, oy);
  // With the overlap check on, the item must touch the area's content and the layout must accept
  // its top left corner.
  const bool fits = r.checkOverlap == 0 ||
                    (Meet(onPage, area.content) && figureLayout_->AcceptsFrameAt(area, onPage.left, onPage.top));
  if (!fits) return 0;
  if (placed) {
    it->placed = true;
    if (PlaceFigureFrame(k, rect, area) != 1) return -1;
  }
  if (r.noScroll == 0) {
    lastScroll_ = {area.page, std::max(0, onPage.left - area.content.left), std::max(0, onPage.top - area.content.top)};
    // In a vertical area the distance counts from the right edge: content ending at 1000 and a
    // figure ending at 800 give x = 200.
    if (area.vertical) lastScroll_.x = std::max(0, area.content.right - onPage.right);
    ++scrollRequests_;
  }
  r.placed = 1;
  if (select && host.PlacementMode() != kSelectionIsPlacementOnly) selectedFigures_.insert(k);
  RefreshFigureSelection();
  return 1;
}

// A negative item is replaced by start; the last parameter is not used. Fails when the item has no
// frame or its frame is not a figure.
int CFrameController::RemoveFigureFrame(FigureFrameResult& r, std::int32_t item, std::int32_t start, std::int32_t) {
  CFigureHost& host = *figureHost_;
  if (!frames_) return -1;
  if (item < 0) item = start;
  const CFigureHost::Item* it = host.GetItem(item);
  if (!it || it->frameIndex < 0) return -1;
  const std::int32_t k = it->frameIndex;
  const auto* figure = dynamic_cast<const CFigureFrame*>(frames_->GetFrame(k));
  if (!figure) return -1;
  // The rectangle comes from the frame and must be read before DropFigureFrame, as undo rebuilds
  // the frame from it.
  const platform::WindowRect rect = FigureFrameRect(*figure);
  if (changes_) changes_->push_back({kRemoved, item, k, figure->GetStackPosition(), it->group, 0, rect, rect});
  static_cast<void>(host.RemoveFrameIndex(item));  // the item holds k
  DropFigureFrame(k);
  r.frameIndex = k;
  r.frameId = k;
  r.placed = 1;
  return 1;
}

bool CFrameController::IsFigureHostBusy() const { return figureHost_->Busy(); }

// An empty list is refused, and so is a list with even one index outside the host's items.
bool CFrameController::MayChangeFigures(const std::vector<std::int32_t>& items) const {
  if (items.empty()) return false;
  return std::all_of(items.begin(), items.end(),
                     [this](std::int32_t i) { return i >= 0 && i < figureHost_->ItemCount(); });
}

// The area is found by the top left corner alone, but the rectangle need only touch its content.
bool CFrameController::IsInPlacementArea(const platform::WindowRect& rect) {
  CFigureHost& host = *figureHost_;
  const platform::WindowRect onPage = Moved(rect, host.OriginX(), host.OriginY());
  FigureArea area;
  return FindPlacementArea(onPage.left, onPage.top, area) && Meet(onPage, area.content);
}

// Drops indices that no longer name a figure frame; without a frame table the selection ends up
// empty.
void CFrameController::RefreshFigureSelection() {
  for (auto it = selectedFigures_.begin(); it != selectedFigures_.end();) {
    const bool figure = frames_ && frames_->GetFrameKind(*it) == CFrameBase::kFigure;
    it = figure ? std::next(it) : selectedFigures_.erase(it);
  }
}

// Finds the area afresh from the rectangle, since a change record keeps no area.
void CFrameController::PlaceAgain(std::int32_t frameIndex, const platform::WindowRect& rect) {
  CFigureHost& host = *figureHost_;
  const platform::WindowRect onPage = Moved(rect, host.OriginX(), host.OriginY());
  FigureArea area;
  if (figureLayout_ && FindPlacementArea(onPage.left, onPage.top, area)) {
    static_cast<void>(PlaceFigureFrame(frameIndex, rect, area));  // one not placed stays in the table
  }
}

// Takes one change back and returns false when the table does not match it: a made, moved or
// restacked frame must be there, a removed one must not. frames_ must exist. Nothing is recorded
// here; ReplayFigureStep builds the opposite record itself.
bool CFrameController::Reverse(const FigureChange& c) {
  CFigureHost& host = *figureHost_;
  auto* figure = dynamic_cast<CFigureFrame*>(frames_->GetFrame(c.frameIndex));
  switch (c.op) {
    case kMade: {
      // The frame goes again, its item keeping no frame and its old group.
      if (!figure) return false;
      if (const std::int32_t item = host.ItemOfFrame(c.frameIndex); item >= 0) {
        static_cast<void>(host.RemoveFrameIndex(item));  // found by its index
        host.GetItem(item)->group = c.group;
      }
      DropFigureFrame(c.frameIndex);
      return true;
    }
    case kRemoved: {
      // The frame comes back into its slot and stacking place, placed where it was.
      if (figure) return false;
      auto frame = std::unique_ptr<CFigureFrame>(new (std::nothrow) CFigureFrame());
      if (!frame) return false;
      SetFigureFrameRect(*frame, c.rect);
      CFigureFrame& back = *frame;
      {
        CFrameTable::RecordingPause pause(*frames_);
        // The old slot is needed because other changes in the log name the frame by this index.
        if (!frames_->PutFrameAt(c.frameIndex, std::move(frame))) return false;
        // The frame first takes the last stacking place and is then moved to its old one.
        back.SetStackPosition(frames_->TotalFrameCount());
        frames_->MoveToStackPosition(c.frameIndex, c.stack);
      }
      // the item keeps no frame when the drawing dropped it
      static_cast<void>(host.SetFrameIndex(c.item, c.frameIndex));
      PlaceAgain(c.frameIndex, c.rect);
      return true;
    }
    case kMoved: {
      if (!figure) return false;
      SetFigureFrameRect(*figure, c.rect);
      static_cast<void>(host.SetItemRect(host.ItemOfFrame(c.frameIndex), c.rect));  // an item gone keeps nothing
      PlaceAgain(c.frameIndex, c.rect);
      return true;
    }
    case kRestacked: {
      if (!figure) return false;
      CFrameTable::RecordingPause pause(*frames_);
      frames_->MoveToStackPosition(c.frameIndex, c.stack);
      return true;
    }
    default: return false;
  }
}

// Called after Reverse, because it compares the stacking positions as they then stand. A moved
// figure keeps its place in the order.
void CFrameController::FollowInDrawingOrder(const FigureChange& c) {
  CFigureHost& host = *figureHost_;
  if (c.op == kMoved) return;
  host.LeaveDrawingOrder(c.item);
  if (c.op == kMade) return;  // taken back: the figure is gone again
  // Back, or restacked: among the other figures by its stacking place.
  const std::vector<std::int32_t>& order = host.DrawingOrder();
  std::int32_t at = 0;
  while (at < static_cast<std::int32_t>(order.size())) {
    const CFigureHost::Item* other = host.GetItem(order[static_cast<std::size_t>(at)]);
    const CFrameBase* frame = other && other->frameIndex >= 0 ? frames_->GetFrame(other->frameIndex) : nullptr;
    // Stops at the first figure stacked higher: among positions 2, 5 and 9, a figure at 6 goes in
    // at index 2. Items without a frame are passed over.
    if (frame && frame->GetStackPosition() > frames_->GetStackPosition(c.frameIndex)) break;
    ++at;
  }
  host.ReturnToDrawingOrder(c.item, at);
}

// Width and height are stored one less than the item's extent: left 100 and right 300 give width
// 199, which FigureFrameRect turns back into 300.
void CFrameController::SetFigureFrameRect(CFigureFrame& frame, const platform::WindowRect& rect) {
  std::optional<CFrameTable::RecordingPause> pause;
  if (frames_) pause.emplace(*frames_);
  frame.SetOffsets(rect.left, rect.top);
  frame.SetSize(rect.right - rect.left - 1, rect.bottom - rect.top - 1);
}

platform::WindowRect CFrameController::FigureFrameRect(const CFrameBase& frame) {
  const std::int32_t left = frame.GetHOffset();
  const std::int32_t top = frame.GetVOffset();
  return {left, top, left + frame.GetWidth() + 1, top + frame.GetHeight() + 1};
}

// Runs the steps as one whole and returns 1 when they succeed, recorded or not, and 0 when they
// fail or run out of memory. A step that changed nothing writes no record.
int CFrameController::RunFigureStep(std::uint32_t type, const std::function<int()>& steps) {
  // The step opens on its own boundary, apart from whatever came before.
  const bool wasRecording = figureLog_ && figureLog_->IsRecording();
  // a boundary that cannot be written clears the log; the figure step is then not recorded
  const bool recording = wasRecording && figureLog_->EndStep() == 1;
  std::vector<FigureChange> done;
  changes_ = &done;
  int ok = 0;
  try {
    ok = steps();
  } catch (const std::bad_alloc&) {
    ok = 0;
  }
  // The list is local to this call, so the pointer must not outlive it. pendingDrop_ is cleared
  // before the rollback, so frames put back are placed by their own position.
  changes_ = nullptr;
  pendingDrop_ = {};
  if (ok != 1) {
    // Nothing of a failed step stays.
    for (auto it = done.rbegin(); it != done.rend(); ++it) {
      static_cast<void>(Reverse(*it));  // the list was changed by these very steps
    }
    RefreshFigureSelection();
    return 0;
  }
  RefreshFigureSelection();
  if (done.empty() || !recording) return 1;
  if (figureLog_->Record(type, done.data(), done.size() * sizeof(FigureChange)) != 1) return 1;  // the log cleared
  // the figures changed either way; a boundary that cannot be written clears the log
  static_cast<void>(figureLog_->EndStep());
  return 1;
}

// Serves undo and redo alike: it reverses the popped changes and records their opposites under the
// same type. A length that is not a whole number of changes is refused before anything is popped.
int CFrameController::ReplayFigureStep(CUndoManager& log, std::uint32_t type) {
  const std::int32_t length = log.PeekDataLength();
  if (length < 0 || length % static_cast<std::int32_t>(sizeof(FigureChange)) != 0 || !frames_) return 0;
  std::vector<FigureChange> changes(static_cast<std::size_t>(length) / sizeof(FigureChange));
  if (log.PopRecordData(changes.data(), static_cast<std::size_t>(length)) != static_cast<std::uint32_t>(length)) {
    return 0;
  }
  // Taken back newest first; the log keeps the opposite for the other way.
  std::vector<FigureChange> opposite;
  for (auto it = changes.rbegin(); it != changes.rend(); ++it) {
    if (!Reverse(*it)) return 0;
    FollowInDrawingOrder(*it);
    FigureChange again = *it;
    if (again.op == kMade) {
      again.op = kRemoved;
    } else if (again.op == kRemoved) {
      again.op = kMade;
    } else if (again.op == kRestacked) {
      // Reverse goes to stack, so the swap makes the other place the next goal: from 2 to 5 is
      // undone to 2, then redone to 5. The rectangles of a move are swapped for the same reason.
      std::swap(again.stack, again.restacked);
    } else {
      std::swap(again.rect, again.moved);
    }
    // Opposites are stored newest first, so the next replay, again from the end, meets them in the
    // original order: A, B, C is kept as C, B, A.
    opposite.push_back(again);
  }
  RefreshFigureSelection();
  return log.Record(type, opposite.data(), opposite.size() * sizeof(FigureChange));
}

// Takes the last item, keeps its group and selects the frame. A frame made but not fitting (0)
// counts as success too.
int CFrameController::InsertFigure() {
  return RunFigureStep(kFigureInsertStep, [this] {
    FigureFrameResult r;
    return InsertFigureFrame(r, -1, true, 0, true) >= 0 ? 1 : 0;
  });
}

int CFrameController::DeleteFigures(const std::int32_t* items, std::int32_t count) {
  return RunFigureStep(kFigureDeleteStep, [&] {
    for (std::int32_t i = 0; i < count; ++i) {
      FigureFrameResult r;
      if (RemoveFigureFrame(r, items[i], -1, -1) != 1) return 0;
    }
    return 1;
  });
}

// The items must already hold their new rectangles while the frames still hold the old ones; the
// difference is what gets recorded.
int CFrameController::MoveFigures(const std::int32_t* items, std::int32_t count) {
  return RunFigureStep(kFigureMoveStep, [&] {
    CFigureHost& host = *figureHost_;
    for (std::int32_t i = 0; i < count; ++i) {
      const CFigureHost::Item* it = host.GetItem(items[i]);
      auto* figure = it && frames_ ? dynamic_cast<CFigureFrame*>(frames_->GetFrame(it->frameIndex)) : nullptr;
      if (!figure || !figureLayout_) return 0;
      const platform::WindowRect onPage = Moved(it->rect, host.OriginX(), host.OriginY());
      FigureArea area;
      if (!FindPlacementArea(onPage.left, onPage.top, area)) return 0;
      if (changes_) {
        // Must come before SetFigureFrameRect, which overwrites the old rectangle kept here for
        // undo.
        changes_->push_back({kMoved, items[i], it->frameIndex, figure->GetStackPosition(), it->group, 0,
                             FigureFrameRect(*figure), it->rect});
      }
      SetFigureFrameRect(*figure, it->rect);
      if (PlaceFigureFrame(it->frameIndex, it->rect, area) != 1) return 0;
    }
    return 1;
  });
}

int CFrameController::RestackFigures(const std::int32_t* items, const std::int32_t* newIndices, std::int32_t count) {
  return RunFigureStep(kFigureRestackStep, [&] {
    for (std::int32_t i = 0; i < count; ++i) {
      const CFigureHost::Item* it = figureHost_->GetItem(items[i]);
      const auto* figure = it && frames_ ? dynamic_cast<const CFigureFrame*>(frames_->GetFrame(it->frameIndex)) : nullptr;
      if (!figure) return 0;
      const std::int32_t from = figure->GetStackPosition();
      // Indices count from 0, stacking positions from 1: index 0 becomes 1, and with four frames
      // index 9 is held to 4.
      const std::int32_t to = std::clamp(newIndices[i] + 1, 1, frames_->TotalFrameCount());
      if (changes_) changes_->push_back({kRestacked, items[i], it->frameIndex, from, it->group, to, it->rect, it->rect});
      CFrameTable::RecordingPause pause(*frames_);
      frames_->MoveToStackPosition(it->frameIndex, to);
    }
    return 1;
  });
}

int CFrameController::SplitFigure(std::int32_t item, std::int32_t first, std::int32_t count) {
  return RunFigureStep(kFigureSplitStep, [&] {
    CFigureHost& host = *figureHost_;
    const CFigureHost::Item* old = host.GetItem(item);
    if (!old) return 0;
    // The new items go into the area of the item being split.
    const platform::WindowRect where = Moved(old->rect, host.OriginX(), host.OriginY());
    FigureArea area;
    if (!FindPlacementArea(where.left, where.top, area)) return 0;
    // When the host places by position, this keeps the parts in the old item's area even if a
    // part's corner lies over another column.
    pendingDrop_ = area.ref;
    for (std::int32_t i = first; i < first + count; ++i) {
      const CFigureHost::Item* part = host.GetItem(i);
      FigureFrameResult r;
      r.noScroll = 1;
      if (!part || InsertFigureFrame(r, i, true, part->group, false) < 0) return 0;
    }
    FigureFrameResult r;
    return RemoveFigureFrame(r, item, -1, -1) == 1 ? 1 : 0;
  });
}

// Fails for an empty list, as the first old item decides the area. The merged frame is made before
// the old ones go, so a failure while removing them takes it back as well.
int CFrameController::MergeFigures(const std::int32_t* items, std::int32_t count, std::int32_t into,
                                   std::int32_t group) {
  return RunFigureStep(kFigureMergeStep, [&] {
    CFigureHost& host = *figureHost_;
    const CFigureHost::Item* firstOld = count > 0 ? host.GetItem(items[0]) : nullptr;
    if (!firstOld) return 0;
    const platform::WindowRect where = Moved(firstOld->rect, host.OriginX(), host.OriginY());
    FigureArea area;
    if (!FindPlacementArea(where.left, where.top, area)) return 0;
    pendingDrop_ = area.ref;
    FigureFrameResult made;
    if (InsertFigureFrame(made, into, true, group, true) < 0) return 0;
    for (std::int32_t i = 0; i < count; ++i) {
      FigureFrameResult r;
      if (RemoveFigureFrame(r, items[i], -1, -1) != 1) return 0;
    }
    return 1;
  });
}

int CFrameController::InsertFigures(std::int32_t first, std::int32_t count, const platform::WindowRect& rect) {
  CFigureHost& host = *figureHost_;
  // Tested before the step opens, so a refused drawing leaves nothing in the log.
  if (!IsInPlacementArea(rect)) {
    // Drawn outside where figures go: the new items go again.
    host.EraseItems(first, count);
    host.ClearSelection();
    host.Beep();
    // RunFigureStep would clear this, but it is not reached here.
    pendingDrop_ = {};
    return 0;
  }
  return RunFigureStep(kFigureInsertStep, [&] {
    for (std::int32_t i = first; i < first + count; ++i) {
      const CFigureHost::Item* it = host.GetItem(i);
      // Only the last new item is selected: with first 4 and count 3, that is item 6.
      FigureFrameResult r;
      if (!it || InsertFigureFrame(r, i, true, it->group, i == first + count - 1) < 0) return 0;
    }
    return 1;
  });
}

// Takes a page point and returns 0, with no request made, when it lies in no area or outside the
// area's content.
int CFrameController::ScrollToPagePoint(std::int32_t x, std::int32_t y) {
  FigureArea area;
  if (!FindPlacementArea(x, y, area) || !Holds(area.content, x, y)) return 0;
  lastScroll_.page = area.page;
  // In a vertical area the axes change places: with content top 100 and right 1000, the point
  // (901, 150) gives x = 50 and y = 100.
  if (area.vertical) {
    lastScroll_.x = y - area.content.top;
    lastScroll_.y = area.content.right - x + 1;
  } else {
    lastScroll_.x = x - area.content.left;
    lastScroll_.y = y - area.content.top;
  }
  ++scrollRequests_;
  return 1;
}

}  // namespace mavo::ovmavo
