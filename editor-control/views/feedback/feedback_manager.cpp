/*
 * Owns the overlay feedbacks and passes paint, drawing-state and hit-test calls on to them. Create
 * builds an object by kind, stamps it with its kind and the current drawing flag, and stores it.
 * The pointer handed out stays valid while the list grows, until Remove or Release deletes the
 * object. Feedbacks are matched to a sheet by control id, not by window.
 */
#include "editor-control/views/feedback/feedback_manager.h"

#include <algorithm>
#include <new>

#include "editor-control/views/feedback/box_feedback.h"
#include "editor-control/views/feedback/frame_outline_feedback.h"
#include "editor-control/views/feedback/line_feedback.h"
#include "editor-control/views/feedback/range_feedback.h"
#include "editor-control/views/paper_layout.h"
#include "editor-control/views/position_map.h"
#include "editor-control/views/tile_child.h"
#include "editor-control/views/tile_manager.h"
#include "editor-control/views/tile_windows.h"
#include "editor-control/views/vant_sheet.h"
#include "platform/window/window_system.h"

namespace mavo::ovmavo {

CFeedbackManager::~CFeedbackManager() = default;

// Allocation failures leave here as exceptions and are caught in Create; null stands for an
// unknown kind.
std::unique_ptr<CViewFeedback> CFeedbackManager::Make(std::int32_t sheetId, std::int32_t kind) const {
  switch (kind) {
    case kFeedbackLine: return std::make_unique<CViewFeedback1>(tiles_, sheetId);
    case kFeedbackMarkedLine: return std::make_unique<CViewFeedback2>(tiles_, sheetId);
    case kFeedbackBox: return std::make_unique<CViewFeedback3>(tiles_, sheetId);
    case kFeedbackCutBox: return std::make_unique<CViewFeedback4>(tiles_, sheetId);
    case kFeedbackPolyline: return std::make_unique<CViewFeedback5>(tiles_, sheetId);
    case kFeedbackRange: return std::make_unique<CRangeFeedback>(tiles_, sheetId);
    case kFeedbackFrames: return std::make_unique<CFrameUnitFeedback>(tiles_, sheetId);
    case kFeedbackWideBox: return std::make_unique<CViewFeedback8>(tiles_, sheetId);
    case kFeedbackZoomFrame: {
      // Drawn in the pane that was active when it was made, known by its window.
      const CTileChild* active = tiles_ ? tiles_->ActivePane() : nullptr;
      return std::make_unique<CZoomFrameFeedback>(tiles_, sheetId, active ? active->Window() : platform::HWND{});
    }
    default: return nullptr;
  }
}

CViewFeedback* CFeedbackManager::Create(std::int32_t sheetId, std::int32_t kind) {
  std::unique_ptr<CViewFeedback> made;
  try {
    made = Make(sheetId, kind);
    if (!made) return nullptr;
    made->SetKind(kind);
    // A feedback made while the flag is set has missed the SetDrawing call, so it is given the
    // state here.
    made->SetDrawingFlag(drawing_);
    feedbacks_.push_back(std::move(made));
  } catch (const std::bad_alloc&) {
    // Nothing is left half stored: if the list cannot grow, made still owns the object and frees
    // it.
    return nullptr;
  }
  return feedbacks_.back().get();
}

CViewFeedback* CFeedbackManager::FindByKind(std::int32_t kind) const {
  if (kind == 0) return nullptr;
  for (const auto& f : feedbacks_) {
    if (f->Kind() == kind) return f.get();
  }
  return nullptr;
}

// The pointer is compared but not followed, so one that was already deleted just gives 0. Later
// feedbacks move down one place in At.
int CFeedbackManager::Remove(CViewFeedback* feedback) {
  const auto it = std::find_if(feedbacks_.begin(), feedbacks_.end(), [feedback](const auto& f) { return f.get() == feedback; });
  if (!feedback || it == feedbacks_.end()) return 0;
  feedbacks_.erase(it);
  return 1;
}

int CFeedbackManager::SetDrawing(int flag) {
  drawing_ = flag != 0;
  for (const auto& f : feedbacks_) f->SetDrawingFlag(drawing_);
  return static_cast<int>(feedbacks_.size());
}

void CFeedbackManager::RedrawAfterPaint(platform::DeviceContext* dc, CTileSheet* sheet, const platform::WindowRect* paint) {
  if (!sheet) return;
  const std::int32_t id = platform::GetDlgCtrlID(sheet->Window());
  for (const auto& f : feedbacks_) {
    if (f->SheetId() == id) static_cast<void>(f->RedrawAfterPaint(sheet, dc, paint));  // a feedback that cannot draw shows at the next paint
  }
}

int CFeedbackManager::HitTest(CTileSheet* sheet, platform::WindowPoint point, std::vector<FeedbackHit>& hits) {
  if (!sheet) return 0;
  DrawHint paper;
  if (!sheet->HitTestPage(point.x, point.y, paper)) return 0;
  // Feedbacks keep their geometry in page units, so the client point is converted once for all of
  // them.
  const platform::WindowPoint onPage = sheet->ClientToPage(paper, point.x, point.y);
  auto* vant = dynamic_cast<CVantSheet*>(sheet);
  PaperLayout* layout = vant && vant->PositionMap() ? vant->PositionMap()->Layout() : nullptr;
  const std::int32_t first = layout ? layout->GetPaperFirstPage(paper.paper) : -1;
  // Items are hinted with a page, so the paper index is replaced by the first page on that paper.
  // If paper 2 begins with page 5, the hint holds 5; without a layout or a known page it stays 2.
  const HintedPoint at{onPage.x, onPage.y, RectHint{paper.first, first >= 0 ? first : paper.paper}};
  int found = 0;
  for (const auto& f : feedbacks_) {
    bool onThePage = false;
    // A feedback with no item on the point's page is not asked at all.
    for (std::int32_t i = 0; i < f->ItemCount() && !onThePage; ++i) onThePage = f->Target(i).hint == at.hint;
    FeedbackHit hit;
    if (onThePage && f->HitTest(at, hit)) {
      hits.push_back(hit);
      found = 1;
    }
  }
  return found;
}

// A failed Create gives null, and the cast passes null through.
ReverseFeedback* CFeedbackManager::RequestRange(std::int32_t sheetId) {
  return dynamic_cast<CRangeFeedback*>(Create(sheetId, kFeedbackRange));
}

void CFeedbackManager::Release(const ReverseFeedback* feedback) {
  for (const auto& f : feedbacks_) {
    auto* range = dynamic_cast<CRangeFeedback*>(f.get());
    // The caller holds the pointer as the base type, so the range is converted to that type before
    // the two are compared.
    if (!range || static_cast<const ReverseFeedback*>(range) != feedback) continue;
    // Has to precede Remove, which deletes the object without clearing the screen.
    range->Hide();  // given back: off the screen either way
    static_cast<void>(Remove(range));  // found above, so it is removed
    // Remove has changed the list being walked, so the loop must not go on.
    return;
  }
}

}  // namespace mavo::ovmavo
