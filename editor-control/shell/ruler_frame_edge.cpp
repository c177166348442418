// The rulers' area edges in a box's text: an edge stands at the box's inner
// margin on its side, and a drop sets that margin as the distance from the
// box's edge, bounded as the print manager bounds a page's margin.

#include <algorithm>

#include "editor-control/attributes/frame_text_layout_record.h"
#include "editor-control/attributes/page_settings_context.h"
#include "editor-control/attributes/page_style_record.h"
#include "editor-control/caret/edit_caret.h"
#include "editor-control/frames/frame.h"
#include "editor-control/frames/frame_table.h"
#include "editor-control/layout/layout_area.h"
#include "editor-control/layout/layout_manager.h"
#include "editor-control/model/document_model.h"
#include "editor-control/shell/control_page_settings.h"
#include "editor-control/shell/document/page_layout_bridge.h"
#include "editor-control/shell/ruler_document_host.h"
#include "editor-control/shell/vantor_control.h"
#include "editor-control/textstore/undo_manager.h"

namespace mavo::ovmavo {
namespace {

using Q = platform::LayoutQuantity;

constexpr std::int32_t kStartEdge = 7;
// Asked of the host when a changed text layout cannot be stored.
constexpr std::int32_t kMessageStoreRefused = 0x10117A3;
constexpr std::int32_t kButtonsOk = 1;
// The page margins' places in a page style record.
constexpr int kTop = 0, kBottom = 1, kLeft = 2, kRight = 3;

int MarginOf(std::int32_t kind, bool verticalRuler) {
  const bool start = kind == kStartEdge;
  return verticalRuler ? (start ? kTop : kBottom) : (start ? kLeft : kRight);
}

Q QuantityOf(int margin) {
  switch (margin) {
    case kTop: return Q::kTopMargin;
    case kBottom: return Q::kBottomMargin;
    case kLeft: return Q::kLeftMargin;
    default: return Q::kRightMargin;
  }
}

std::int32_t& MarginField(FrameTextLayout& layout, int margin) {
  switch (margin) {
    case kTop: return layout.TopMargin;
    case kBottom: return layout.BottomMargin;
    case kLeft: return layout.LeftMargin;
    default: return layout.RightMargin;
  }
}

}  // namespace

struct CControlRulerDocument::FrameEdge {
  CFrameTable* table = nullptr;
  std::int32_t frame = -1;
  std::int32_t width = 0, height = 0;
  AreaRect box;
  // The document's page style with the box as its paper.
  DocumentPageStyleRecord record{};
};

bool CControlRulerDocument::GetFrameEdge(const RulerCaretFacts& facts, FrameEdge& out) {
  CALayoutManager* layout = control_.GetDocumentModel() ? control_.GetLayoutManager() : nullptr;
  out.table = control_.GetDocumentFrameTable();
  if (!layout || !out.table) return false;
  if (facts.area.kind != CLayoutArea::kFrameText && facts.area.kind != CLayoutArea::kMergeField) return false;
  out.frame = facts.area.owner;
  const FrameTextLayout* settings = out.table->GetFrameSettings(out.frame);
  const CLayoutArea* area = layout->FindAreaOnPage(facts.page, facts.area);
  if (!settings || !area || !out.table->GetFrameSize(out.frame, out.width, out.height)) return false;
  out.box = area->GetAbsoluteRect();
  // The box stands in for the paper: its size, its inner margins as the page's.
  PageSettingsContext context;
  context.kind = PageSettingsContext::kFrame;
  context.frame = out.frame;
  if (!GetPageSettings(control_, context, out.record)) return false;
  out.record.PageWidth = out.width;
  out.record.PageHeight = out.height;
  out.record.PageByte3 = 0;
  out.record.PageMargins[kTop] = settings->TopMargin;
  out.record.PageMargins[kBottom] = settings->BottomMargin;
  out.record.PageMargins[kLeft] = settings->LeftMargin;
  out.record.PageMargins[kRight] = settings->RightMargin;
  return true;
}

int CControlRulerDocument::GetFrameEdgeRange(const RulerCaretFacts& facts, std::int32_t kind, bool verticalRuler,
                                             std::int32_t& from, std::int32_t& to) {
  FrameEdge edge;
  if (!GetFrameEdge(facts, edge)) return 0;
  const int margin = MarginOf(kind, verticalRuler);
  const std::int32_t boxStart = verticalRuler ? edge.box.top : edge.box.left;
  const std::int32_t boxEnd = verticalRuler ? edge.box.bottom : edge.box.right;
  const auto at = [&](std::int32_t m) { return kind == kStartEdge ? boxStart + m : boxEnd - m; };
  CPageLayoutBridge bridge;
  bridge.Load(edge.record);
  std::int32_t least = 0, greatest = 0;
  if (bridge.GetLimits(QuantityOf(margin), 0, least, greatest)) {
    from = std::min(at(least), at(greatest));
    to = std::max(at(least), at(greatest));
  } else {
    // Without the print manager's limits the edge keeps within the box.
    from = boxStart;
    to = boxEnd;
  }
  return 1;
}

bool CControlRulerDocument::ApplyFrameEdge(const RulerCaretFacts& facts, std::int32_t kind, bool verticalRuler,
                                           std::int32_t position) {
  FrameEdge edge;
  if (!GetFrameEdge(facts, edge)) return false;
  const int margin = MarginOf(kind, verticalRuler);
  const std::int32_t boxStart = verticalRuler ? edge.box.top : edge.box.left;
  const std::int32_t boxEnd = verticalRuler ? edge.box.bottom : edge.box.right;
  const std::int32_t value = std::max(kind == kStartEdge ? position - boxStart : boxEnd - position, 0);
  edge.record.PageMargins[margin] = value;
  if (!CPageLayoutBridge::Accepts(edge.record)) {
    static_cast<void>(control_.InquireInstruction(kMessageStoreRefused, kButtonsOk));  // the host only tells the user
    return false;
  }
  CFrameBase* frame = edge.table->GetFrame(edge.frame);
  CUndoManager* undo = control_.GetUndoManager();
  if (undo) static_cast<void>(undo->EndStep());  // an empty step has nothing to close
  if (!frame || !frame->RecordUndo(CFrameBase::kUndoTextLayout)) return false;
  FrameTextLayout* layout = edge.table->GetFrameTextLayout(edge.frame);
  if (!layout) return false;
  MarginField(*layout, margin) = value;
  edge.table->RelayoutFrame(edge.frame);
  RelayOut(facts.page);
  // The new layout belongs to the drop's one step.
  if (undo) static_cast<void>(undo->EndStep());
  return true;
}

}  // namespace mavo::ovmavo
