// Whether a frame may take another anchor kind where it lies, and the
// placement values of a frame set in one go, re-anchoring it in place when
// its anchor kind changes.

#include <algorithm>
#include <cstdint>
#include <vector>

#include "editor-control/common/checked_math.h"
#include "editor-control/frames/frame.h"
#include "editor-control/frames/frame_classes.h"
#include "editor-control/frames/frame_controller.h"
#include "editor-control/frames/frame_operation.h"
#include "editor-control/frames/frame_placer.h"
#include "editor-control/frames/frame_table.h"

namespace mavo::ovmavo {
namespace {

constexpr std::int32_t kRefused = 1;
constexpr std::int32_t kInText = 0;
constexpr std::int32_t kAtLine = 1;
constexpr std::int32_t kOnPage = 2;
constexpr std::int32_t kBodyArea = 2;
constexpr std::int32_t kCellArea = 9;
// The presentation scaled with its frame, keeping its proportions.
constexpr int kPresentationKeepingProportions = 2;

// Moved inside the area edge by edge: left, right, top, bottom.
platform::WindowRect KeptInside(platform::WindowRect r, const platform::WindowRect& area) {
  const auto shift = [](std::int32_t& a, std::int32_t& b, std::int32_t d) {
    a = ClampedAdd(a, d);
    b = ClampedAdd(b, d);
  };
  if (r.left < area.left) shift(r.left, r.right, ClampedSub(area.left, r.left));
  if (r.right > area.right) shift(r.left, r.right, ClampedSub(area.right, r.right));
  if (r.top < area.top) shift(r.top, r.bottom, ClampedSub(area.top, r.top));
  if (r.bottom > area.bottom) shift(r.top, r.bottom, ClampedSub(area.bottom, r.bottom));
  return r;
}

// Where a new anchor is looked for: the rectangle's start corner along the line.
platform::WindowPoint StartCorner(const platform::WindowRect& r, bool vertical) {
  return {vertical ? r.right : r.left, r.top};
}

// The area a frame is anchored into in place: its anchor's area, or for a
// frame on the page the page area under its corner (the text column of its
// page when the corner lies in no area, as in the page's margin).
bool ReferenceArea(FrameOperationLayout& layout, std::int32_t index, bool onPage, const platform::WindowRect& r,
                   FrameOperationLayout::Area& out) {
  if (onPage && layout.AreaAt(layout.FramePage(index), {r.left, r.top}, true, out) && out.kind != 0) return true;
  return layout.FrameArea(index, out);
}

}  // namespace

std::int32_t CFrameController::CanChangeAnchorKind(std::int32_t type, std::int32_t index) {
  if (type < 1 || type > 3) return 0;
  if (!frames_ || !frames_->GetFrame(index)) return kRefused;
  const std::int32_t kind = type - 1;
  if (frames_->GetPlacementType(index) == kind) return 0;
  if (kind == kInText && (frames_->IsLinked(index) || frames_->IsBehindText(index))) return kRefused;
  FrameOperationLayout* layout = host_ ? host_->GetOperationLayout() : nullptr;
  FrameOperationLayout::Area area;
  if (!layout || !layout->FrameArea(index, area)) return kRefused;
  if (kind == kAtLine && area.kind == kCellArea) return kRefused;
  if (kind == kOnPage) return area.kind == kBodyArea ? 0 : kRefused;
  return CanAnchorInPlace(index, kind) ? 0 : kRefused;
}

bool CFrameController::CanAnchorInPlace(std::int32_t index, std::int32_t kind) {
  if (kind == kOnPage) return true;
  FrameOperationLayout* layout = host_ ? host_->GetOperationLayout() : nullptr;
  platform::WindowRect r;
  if (!layout || !frames_ || !layout->FrameRect(index, -1, r)) return false;
  FrameOperationLayout::Area area;
  if (!ReferenceArea(*layout, index, frames_->GetPlacementType(index) == kOnPage, r, area)) return false;
  const platform::WindowRect moved = KeptInside(r, area.content);
  return host_->CheckPlacementAt(area.id, StartCorner(moved, area.vertical), kind) == 0;
}

bool CFrameController::SetFramePlacement(std::int32_t index, const PlacementValues& values) {
  if (!frames_ || !frames_->GetFrame(index)) return false;
  FrameOperationLayout* layout = host_ ? host_->GetOperationLayout() : nullptr;
  const std::int32_t before = frames_->GetPlacementType(index);
  std::int32_t kind = before;
  if (values.type != 0) {
    if (CanChangeAnchorKind(values.type, index) != 0) return false;
    kind = values.type - 1;
  }
  if (kind == before) {
    if (values.hAlign != 0) frames_->SetHAlign(index, static_cast<std::int16_t>(kind == kInText ? 0 : values.hAlign - 1));
    if (values.vAlign != 0) frames_->SetVAlign(index, static_cast<std::int16_t>(kind == kOnPage ? values.vAlign - 1 : 0));
    frames_->SetOffsets(index, values.hOffset, values.vOffset);
    frames_->SetCharBasePosition(index, values.charBase);
    if (values.pageBase != 0) frames_->SetPageBasePosition(index, static_cast<std::int16_t>(values.pageBase - 1));
  } else {
    // The frame keeps its place and is anchored there by its new kind.
    platform::WindowRect r;
    if (!layout || !layout->FrameRect(index, -1, r)) return false;
    const std::int32_t page = layout->FramePage(index);
    if (kind == kOnPage) {
      frames_->SetPlacementType(index, static_cast<std::int16_t>(kind));
      if (!SetPageOffsets(*layout, index, page, r)) return false;
    } else {
      FrameOperationLayout::Area area;
      if (!ReferenceArea(*layout, index, before == kOnPage, r, area)) return false;
      std::int32_t width = ClampedSub(r.right, r.left);
      std::int32_t height = ClampedSub(r.bottom, r.top);
      if (frames_->GetFrameKind(index) == CFrameBase::kEmbeddedObject &&
          FitIntoArea(ClampedSub(area.content.right, area.content.left),
                      ClampedSub(area.content.bottom, area.content.top), width, height, kFitWidth | kFitHeight)) {
        r.right = ClampedAdd(r.left, width);
        r.bottom = ClampedAdd(r.top, height);
        if (kind == kInText) frames_->SetSize(index, width, height);
      }
      frames_->SetPlacementType(index, static_cast<std::int16_t>(kind));
      if (!AnchorInArea(*layout, index, area, r, page)) return false;
    }
  }
  if (values.textAlign != 0) frames_->SetWrapKind(index, static_cast<std::int16_t>(values.textAlign - 1));
  frames_->SetWrapAlongDecoration(index, values.alongDecoration ? 1 : 0);
  frames_->SetTextMargin(index, values.textMargin);
  static_cast<void>(RefreshAnchor(index, true));  // an anchor not laid out yet is placed when its line is
  static_cast<void>(InvalidateFrame(index));  // nothing to redraw while busy or not laid out
  return true;
}

bool CFrameController::SetPageOffsets(FrameOperationLayout& layout, std::int32_t index, std::int32_t page,
                                      const platform::WindowRect& r) {
  platform::WindowRect base;
  const bool fromBody = frames_->GetPageBasePosition(index) == 0 && layout.GetBodyRect(page, base);
  if (!fromBody && !layout.GetPageRect(page, base)) return false;
  frames_->SetOffsets(index, ComputeAlignedOffset(frames_->GetHAlign(index), base.left, base.right, r.left, r.right),
                      ComputeAlignedOffset(frames_->GetVAlign(index), base.top, base.bottom, r.top, r.bottom));
  return true;
}

bool CFrameController::AnchorInArea(FrameOperationLayout& layout, std::int32_t index,
                                    const FrameOperationLayout::Area& area, platform::WindowRect r, std::int32_t page) {
  const std::int32_t kind = frames_->GetPlacementType(index);
  if (kind != kOnPage) r = KeptInside(r, area.content);
  std::int32_t lineBase = 0;
  // A page frame's anchor stands at the start of the line under its corner.
  const std::int32_t anchorAt = kind == kOnPage ? kAtLine : kind;
  if (!host_->InsertAnchorAt(index, area.id, StartCorner(r, area.vertical), anchorAt, lineBase)) return false;
  if (kind == kOnPage) return SetPageOffsets(layout, index, page, r);
  if (kind == kAtLine) {
    // Along the line from the area's start, across it from the line.
    const std::int32_t hAlign = frames_->GetHAlign(index);
    const std::int32_t h = area.vertical
                               ? ComputeAlignedOffset(hAlign, area.content.top, area.content.bottom, r.top, r.bottom)
                               : ComputeAlignedOffset(hAlign, area.content.left, area.content.right, r.left, r.right);
    frames_->SetOffsets(index, h, area.vertical ? ClampedSub(lineBase, r.right) : ClampedSub(r.top, lineBase));
  }
  return true;
}

bool CFrameController::ItemRectFits(FrameOperationLayout& layout, std::int32_t index, const platform::WindowRect& old,
                                   const platform::WindowRect& wanted, std::int32_t& page,
                                   FrameOperationLayout::Area& area) const {
  if (wanted == old || wanted.IsEmpty()) return false;
  page = layout.FramePage(index);
  if (page < 0 || !layout.FrameArea(index, area)) return false;
  // Only a page frame may stand out of its area; others larger than it stay as they are.
  return frames_->GetPlacementType(index) == kOnPage ||
         (wanted.Width() <= area.content.Width() && wanted.Height() <= area.content.Height());
}

bool CFrameController::PlaceItemRect(FrameOperationLayout& layout, std::int32_t index,
                                    const FrameOperationLayout::Area& area, std::int32_t page, platform::WindowRect r) {
  const std::int32_t kind = frames_->GetPlacementType(index);
  if (kind != kOnPage) r = KeptInside(r, area.content);
  host_->EndUndoStep();
  frames_->SetSize(index, r.Width(), r.Height());
  if (kind == kAtLine && !AnchorInArea(layout, index, area, r, page)) return false;
  if (kind == kOnPage && !SetPageOffsets(layout, index, page, r)) return false;
  static_cast<void>(RefreshAnchor(index, true));  // an anchor not laid out yet is placed when its line is
  static_cast<void>(InvalidateFrame(index));  // nothing to redraw while busy or not laid out
  return true;
}

bool CFrameController::ApplyItemRect(std::int32_t index, platform::WindowRect& rect) {
  platform::WindowRect old;
  FrameOperationLayout* layout = host_ ? host_->GetOperationLayout() : nullptr;
  if (!frames_ || !layout || !frames_->GetFrame(index) || !GetFrameBounds(index, old)) return false;
  const platform::WindowRect wanted = rect;
  rect = old;
  std::int32_t page = -1;
  FrameOperationLayout::Area area;
  if (!ItemRectFits(*layout, index, old, wanted, page, area) || !PlaceItemRect(*layout, index, area, page, wanted)) {
    return true;
  }
  if (!GetFrameBounds(index, rect)) rect = old;
  return true;
}

bool CFrameController::ZoomArea(std::int32_t index, const platform::WindowRect& wanted) {
  EmbeddedItemView* item = EmbeddedItemOf(frames_, index);
  FrameOperationLayout* layout = host_ ? host_->GetOperationLayout() : nullptr;
  platform::WindowRect old;
  if (!item || !layout || !GetFrameBounds(index, old)) return false;
  std::int32_t page = -1;
  FrameOperationLayout::Area area;
  if (old.IsEmpty() || !ItemRectFits(*layout, index, old, wanted, page, area)) return true;
  const double byWidth = static_cast<double>(wanted.Width()) / old.Width();
  const double byHeight = static_cast<double>(wanted.Height()) / old.Height();
  const double by = std::min(byWidth, byHeight);
  const auto width = static_cast<std::int32_t>(old.Width() * by);
  const auto height = static_cast<std::int32_t>(old.Height() * by);
  if (width <= 0 || height <= 0) return true;
  // The side the smaller ratio scaled fills the rectangle; the other is centred in it.
  platform::WindowRect r{wanted.left, wanted.top, 0, 0};
  if (byWidth < byHeight) {
    r.top = ClampedAdd(wanted.top, (wanted.Height() - height) / 2);
  } else {
    r.left = ClampedAdd(wanted.left, (wanted.Width() - width) / 2);
  }
  r.right = ClampedAdd(r.left, width);
  r.bottom = ClampedAdd(r.top, height);
  if (!PlaceItemRect(*layout, index, area, page, r)) return true;
  item->ChangePresentation(old, wanted, kPresentationKeepingProportions);
  return true;
}

void CFrameController::RecordPresentation(std::int32_t index) {
  CFrameBase* frame = frames_ ? frames_->GetFrame(index) : nullptr;
  // A log that takes no record leaves the change without its undo.
  if (frame) static_cast<void>(frame->RecordUndo(CEmbedFrame::kPresentationRecord));
}

std::int32_t CFrameController::PasteFrame(std::int32_t index, std::int32_t page, const platform::WindowRect& r,
                                          std::int32_t& copy) {
  copy = -1;
  FrameOperationLayout* layout = host_ ? host_->GetOperationLayout() : nullptr;
  if (!frames_ || !layout || !frames_->GetFrame(index)) return kCopyFailed;
  const std::int32_t own = layout->FramePage(index);
  if (own < 0) return kCopyFailed;
  const std::int32_t target = page < 0 ? own : page;
  FrameOperationLayout::Area area;
  const auto inside = [](const platform::WindowRect& a, const platform::WindowRect& b) {
    return b.left >= a.left && b.top >= a.top && b.right <= a.right && b.bottom <= a.bottom;
  };
  const bool inAnchorArea = frames_->GetPlacementType(index) != kOnPage && target == own &&
                            layout->FrameArea(index, area) && inside(area.content, r);
  if (!inAnchorArea && (!layout->AreaAt(target, {r.left, r.top}, true, area) || area.kind == 0)) return kNoTargetArea;
  std::vector<std::int32_t> pasted;
  if (!MakeCopies({index}, pasted) || !host_->InsertAnchorBeside(pasted.front(), index)) {
    host_->RollbackUndoStep();
    return kCopyFailed;
  }
  if (!AnchorInArea(*layout, pasted.front(), area, r, target)) {
    host_->RollbackUndoStep();
    return kCopyFailed;
  }
  copy = pasted.front();
  static_cast<void>(RefreshAnchor(copy, true));  // an anchor not laid out yet is placed when its line is
  static_cast<void>(InvalidateFrame(copy));  // nothing to redraw while busy or not laid out
  return 0;
}

void CFrameController::RelayoutEmbedFrame(std::int32_t index) {
  if (!frames_ || !host_ || !frames_->GetFrame(index) || frames_->GetFrameKind(index) != CFrameBase::kEmbeddedObject) {
    return;
  }
  const std::int32_t kind = frames_->GetPlacementType(index);
  if (kind == kInText || !CanAnchorInPlace(index, kind)) return;
  static_cast<void>(RefreshAnchor(index, true));  // an anchor not laid out yet is placed when its line is
  host_->UpdateView();
  host_->RefreshFrameEditCaret();
}

void CFrameController::RelayoutFigureFrames() {
  if (!frames_ || !host_) return;
  for (std::int32_t i = 0; i < frames_->FrameCount(); ++i) {
    if (!frames_->GetFrame(i) || frames_->GetFrameKind(i) != CFrameBase::kFigure) continue;
    static_cast<void>(RefreshAnchor(i, true));  // an anchor not laid out yet is placed when its line is
  }
  host_->UpdateView();
}

bool CFrameController::RefreshAnchor(std::int32_t index, bool relayout) {
  if (!frames_ || !frames_->GetFrame(index)) return false;
  const bool found = host_ && host_->RelayoutAnchorLine(index);
  if (relayout) frames_->RelayoutFrame(index);
  return found;
}

bool CFrameController::EnterFrameText(std::int32_t index) {
  constexpr std::int32_t kErrorButtons = 1;
  if (frames_ && frames_->GetFrame(index) && host_ && !host_->IsDraftScreen() && host_->MoveCaretIntoFrameText(index)) {
    return true;
  }
  if (host_) host_->ReportError(kTextNotLaidOut, kErrorButtons);
  return false;
}

std::int32_t CFrameController::GetFrameIndexAtCaret() {
  if (!host_ || host_->IsDraftScreen()) return -1;
  const std::int32_t index = host_->FrameAtCaret();
  return frames_ && frames_->GetFrame(index) ? index : -1;
}

}  // namespace mavo::ovmavo
