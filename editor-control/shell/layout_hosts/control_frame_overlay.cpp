#include "editor-control/shell/layout_hosts/control_frame_overlay.h"

#include "editor-control/shell/layout_hosts/caret_view_host.h"
#include "editor-control/shell/core/vantor_control.h"
#include "editor-control/views/feedback/feedback_manager.h"
#include "editor-control/views/feedback/frame_outline_feedback.h"
#include "editor-control/views/tile_windows.h"

namespace mavo::ovmavo {
namespace {

HintedPoint At(std::int32_t x, std::int32_t y, std::int32_t paper) { return {x, y, RectHint{0, paper}}; }

}  // namespace

CFrameUnitFeedback* CControlFrameOverlay::Outlines() const {
  CFeedbackManager* overlays = control_.GetOverlayList();
  return overlays ? dynamic_cast<CFrameUnitFeedback*>(overlays->FindByKind(kFeedbackFrames)) : nullptr;
}

std::int32_t CControlFrameOverlay::PaperOf(std::int32_t page) const {
  CControlCaretView view(control_);
  const std::int32_t paper = view.GetPaperOfPage(page);
  return paper < 0 ? page : paper;
}

bool CControlFrameOverlay::Make() {
  if (Outlines()) return true;
  CFeedbackManager* overlays = control_.GetOverlayList();
  CTileSheet* sheet = control_.ActiveSheet();
  return overlays && sheet && overlays->Create(sheet->SheetId(), kFeedbackFrames) != nullptr;
}

void CControlFrameOverlay::Drop() {
  CFeedbackManager* overlays = control_.GetOverlayList();
  if (CFrameUnitFeedback* outlines = Outlines(); outlines && overlays) {
    outlines->Hide();
    static_cast<void>(overlays->Remove(outlines));  // held by the manager, found there
  }
}

bool CControlFrameOverlay::Exists() { return Outlines() != nullptr; }

int CControlFrameOverlay::AddItem(std::int32_t page, const PageRect& rect, std::int32_t handles) {
  CFrameUnitFeedback* outlines = Outlines();
  if (!outlines) return -1;
  const std::int32_t paper = PaperOf(page);
  if (!outlines->AddFrame(At(rect.left, rect.top, paper), At(rect.right, rect.bottom, paper), handles)) return -1;
  return outlines->FrameCount() - 1;
}

bool CControlFrameOverlay::SetItem(int item, std::int32_t page, const PageRect& rect) {
  CFrameUnitFeedback* outlines = Outlines();
  CFrameOutline* frame = outlines ? outlines->GetFrame(item) : nullptr;
  if (!frame) return false;
  const std::int32_t paper = PaperOf(page);
  // The piece is cut to the whole page: a frame may stand anywhere on it.
  CControlCaretView view(control_);
  PageRect pageRect;
  CReverseRectList areas;
  if (view.GetPageRect(page, pageRect)) {
    areas.Add({0, 0, pageRect.right - pageRect.left, pageRect.bottom - pageRect.top, RectHint{0, paper}});
  }
  return outlines->SetFrameBox(frame, At(rect.left, rect.top, paper), At(rect.right, rect.bottom, paper), areas) != 0;
}

void CControlFrameOverlay::RemoveItems() {
  CFrameUnitFeedback* outlines = Outlines();
  if (!outlines) return;
  while (CFrameOutline* frame = outlines->GetFrame(0)) {
    if (!outlines->RemoveFrame(frame)) break;
  }
}

void CControlFrameOverlay::SetActiveHandle(int item, int bit) {
  CFrameUnitFeedback* outlines = Outlines();
  CFrameOutline* frame = outlines ? outlines->GetFrame(item) : nullptr;
  if (frame) static_cast<void>(outlines->SetActiveHandle(frame, bit));  // a handle that cannot be drawn stays as it was
}

void CControlFrameOverlay::Show(bool shown) {
  if (CFrameUnitFeedback* outlines = Outlines()) shown ? outlines->Show() : outlines->Hide();
}

int CControlFrameOverlay::HitTest(std::int32_t page, PagePoint point, int& item) {
  item = -1;
  CFrameUnitFeedback* outlines = Outlines();
  FeedbackHit hit;
  if (!outlines || !outlines->HitTest(At(point.x, point.y, PaperOf(page)), hit) || !hit.frame) return 0;
  int code = 0;
  switch (hit.code) {
    case CFrameUnitFeedback::kHitEdge:
    case CFrameUnitFeedback::kHitInside: code = hit.code; break;
    case CFrameUnitFeedback::kHitHandle:
      for (int b = 0; b < CFrameUnitFeedback::kHandles; ++b) {
        if (hit.handle == (1 << b)) code = kFirstHandleCode + b;
      }
      break;
    default: return 0;  // beside every frame
  }
  for (std::int32_t i = 0; i < outlines->FrameCount(); ++i) {
    if (outlines->GetFrame(i) == hit.frame) item = i;
  }
  return item < 0 ? 0 : code;
}

}  // namespace mavo::ovmavo
