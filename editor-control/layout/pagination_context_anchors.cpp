// Items met in a line while it is placed: frames anchored in the text go
// where their mode puts them, notes go to the foot of the page; either may
// send the line, or the step, round again.

#include <utility>

#include "editor-control/common/checked_math.h"
#include "editor-control/layout/layout_line.h"
#include "editor-control/layout/layout_manager.h"
#include "editor-control/layout/pagination_context.h"
#include "editor-control/layout/text_flow.h"

namespace mavo::ovmavo {
namespace {
constexpr std::int32_t kModeAtCell = 0;
constexpr std::int32_t kModeAtLine = 1;
}  // namespace

std::int32_t CPaginationContext::GetFrameMode(std::int32_t frame) {
  const LayoutFrames* frames = manager_ ? manager_->GetFrames() : nullptr;
  return frames ? frames->GetFrameMode(frame) : kModeAtCell;
}

bool CPaginationContext::GetFrameSize(std::int32_t frame, std::int32_t& width, std::int32_t& height) {
  const LayoutFrames* frames = manager_ ? manager_->GetFrames() : nullptr;
  if (!frames || !frames->GetFrameSize(frame, width, height)) return false;
  if (IsVertical()) std::swap(width, height);
  return true;
}

std::int32_t CPaginationContext::GetFrameVerticalAlignment(std::int32_t frame) {
  const LayoutFrames* frames = manager_ ? manager_->GetFrames() : nullptr;
  return frames ? frames->GetFrameVerticalAlignment(frame) : 0;
}

// The frames name no switch of their own for this: below the line's feed.
bool CPaginationContext::PlacesAtLineTop(std::int32_t) { return false; }

int CPaginationContext::PlaceAnchoredFrame(std::int32_t frame, std::int32_t a, std::int32_t b) {
  const LayoutFrames* frames = manager_ ? manager_->GetFrames() : nullptr;
  if (!frames || !area_) return 1;
  std::int32_t w = 0, h = 0;
  if (!frames->GetFrameSize(frame, w, h)) return 1;
  const std::int32_t mode = frames->GetFrameMode(frame);
  const bool vertical = area_->IsVerticalArea();
  AreaRect rect;
  if (mode == kModeAtCell) {
    // (a, b) is the cell's place along the line and its glyph top.
    rect = vertical ? AreaRect{0, a, w, ClampedAdd(a, h)} : AreaRect{a, b, ClampedAdd(a, w), ClampedAdd(b, h)};
  } else if (mode == kModeAtLine) {
    // a is the block offset below which the frame stands, at the line's
    // start; its own offsets and alignment measure from there across the area.
    std::int32_t aw = 0, ah = 0;
    area_->GetSize(aw, ah);
    AreaRect page;
    if (!manager_->GetPageRect(page_, page) ||
        !frames->ComputeFrameRect(frame, page, AreaRect{0, 0, aw, ah}, 0, a, vertical, rect)) {
      const std::int32_t right = ClampedSub(aw, a);
      rect = vertical ? AreaRect{ClampedSub(right, w), 0, right, h} : AreaRect{0, a, w, ClampedAdd(a, h)};
    }
  } else {
    return OnFrameAnchor(frame, b);
  }
  if (manager_->PlaceFrameArea(frame, area_, page_, currentLine_, rect) != 0) return 1;
  // Parked for a later page: its anchor line goes on there, unless it
  // already stands first in its area, where it stays with the frame parked.
  if (area_->GetFirstLine() >= currentLine_) return 1;
  CloseArea(0);
  return state_ == kSideNone ? 1 : 0;
}

int CPaginationContext::OnFrameAnchor(std::int32_t frame, std::int32_t position) {
  const LayoutFrames* frames = manager_ ? manager_->GetFrames() : nullptr;
  if (!frames || !area_) return 1;
  std::int32_t w = 0, h = 0;
  if (!frames->GetFrameSize(frame, w, h)) return 1;
  // A page-anchored frame measures from the body or the page; one whose
  // values give no rectangle stands at the body's origin.
  AreaRect body, page;
  if (!manager_->GetBodyRect(page_, body)) return 1;
  AreaRect rect{body.left, body.top, ClampedAdd(body.left, w), ClampedAdd(body.top, h)};
  if (manager_->GetPageRect(page_, page)) {
    AreaRect computed;
    if (frames->ComputeFrameRect(frame, page, body, 0, 0, area_->IsVerticalArea(), computed)) rect = computed;
  }
  if (manager_->PlaceFrameArea(frame, area_, page_, currentLine_, rect) != 0) {
    if (CLayoutArea* placed = manager_->FindFrameAreaAnywhere(frame)) placed->SetAnchorPosition(position);
  }
  // The line goes on whether or not the frame could be made.
  return 1;
}

int CPaginationContext::RefitAfterNotes(std::int32_t b) {
  MeasureArea();
  const CLayoutLine* line = flow_ ? flow_->GetLine(b) : nullptr;
  if (!line || area_->GetFirstLine() >= b || line->GetLineFeed() <= height_) return 1;
  // The page ends before the anchor line, which takes its note along.
  CloseArea(0);
  if (state_ == kSideNone) return 1;
  manager_->RequestRestart(b, -1, CALayoutManager::kStepRestartNotes);
  return 0;
}

int CPaginationContext::HandOverNoteBreak(std::uint16_t note, std::int32_t b, std::int32_t c) {
  // The set's columns are balanced again over the smaller body, from its
  // first line; the break is taken where the note's anchor then stands.
  CALayoutManager::StepState& s = manager_->Step();
  area_->SetLastLine(b);
  s.breakMode = 1;
  s.breakState = 1;
  s.breakPage = page_;
  s.breakLine = b;
  s.breakValue = static_cast<std::int16_t>(note);
  manager_->SetBreakPosition(c);
  const CLayoutArea* first = area_->GetFirstColumnOfSet();
  manager_->RequestRestart(first && first->GetFirstLine() >= 0 ? first->GetFirstLine() : b, -1,
                           CALayoutManager::kStepRestart);
  static_cast<void>(manager_->RelayPageNotes(page_, b));  // the restart lays the page out whatever changed
  state_ = kSideBreak;
  return 0;
}

int CPaginationContext::OnNoteAnchor(std::uint16_t note, std::int32_t b, std::int32_t c) {
  if (!manager_ || !area_ || area_->Kind() != CLayoutArea::kTextColumn) return 1;
  CALayoutManager::StepState& s = manager_->Step();
  if (s.restart) return 1;
  currentLine_ = b;
  const bool columnSet = area_->GetLastColumnIndex() > 0;
  if (s.breakState == 1 && note == static_cast<std::uint16_t>(s.breakValue) && columnSet && page_ < s.breakPage) {
    // The break's note belongs on a later page: the set is laid out there.
    page_ = s.breakPage;
    manager_->RequestRestart(b, -1, CALayoutManager::kStepRestart);
    return 0;
  }
  if (s.breakState == 2) {
    // The handed-over break is taken: the anchor's line opens the next area.
    CloseAreaAtLine();
    s.breakMode = 3;
    s.stepState = CALayoutManager::kStepRestartNotes;
    s.restartLine = b;
    s.breakState = 0;
    return 0;
  }
  const int placed = manager_->PlaceNoteAt(note, page_, b, c, area_, 0);
  const auto settled = [&s] {
    s.breakMode = -1;
    if (s.stepState == CALayoutManager::kStepRestart || s.stepState == CALayoutManager::kStepRestartNotes) {
      s.stepState = 0;
    }
  };
  switch (placed) {
    case CALayoutManager::kNotePlaced: {
      settled();
      if (columnSet) return 1;
      // A note placed again at its old size still takes its room back from a
      // body that gave it up when the step began before its anchor.
      const std::int32_t measured = height_;
      MeasureArea();
      return height_ == measured ? 1 : RefitAfterNotes(b);
    }
    case CALayoutManager::kNoteResized:
      if (columnSet) return HandOverNoteBreak(note, b, c);
      // The lines placed so far lie above the anchor; the rest meet the new body.
      settled();
      return RefitAfterNotes(b);
    case CALayoutManager::kNoteRemoved:
      // No room below the anchor: the page ends before its line.
      if (area_->GetFirstLine() >= b) return 1;
      DeleteChainAfter(area_);
      CloseArea(0);
      if (state_ == kSideNone) return 1;
      manager_->RequestRestart(b, -1, CALayoutManager::kStepRestartNotes);
      if (const CLayoutLine* line = flow_ ? flow_->GetLine(b) : nullptr;
          line && (line->flags & CLayoutLine::kContinuation)) {
        s.repeat = 0;
      }
      return 0;
    case CALayoutManager::kNoteNoRoom:
      // The note before it stands on a later page: so does its anchor.
      if (area_->GetFirstLine() >= b) return 1;
      s.breakMode = -1;
      CloseArea(0);
      if (state_ == kSideNone) return 1;
      s.restartLine = b;
      s.resumeLine = -2;
      s.stepState = 0;
      return 0;
    default:
      // A note area that cannot be made leaves the text to go on without it.
      return 1;
  }
}

}  // namespace mavo::ovmavo
