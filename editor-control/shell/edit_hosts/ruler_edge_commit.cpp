// The rulers' area edges: a text column's or note text's edge dragged on a
// ruler changes the page style in force on the caret's page (an outer
// margin, the centre margin of a split page or the gap of its columns),
// bounded by what the print manager allows that margin. In a box's text the
// edges are the box's inner margins.

#include <algorithm>
#include <memory>
#include <new>

#include "editor-control/attributes/frame_text_layout_record.h"
#include "editor-control/attributes/page_settings_context.h"
#include "editor-control/attributes/page_style_record.h"
#include "editor-control/attributes/style_table.h"
#include "editor-control/caret/edit_caret.h"
#include "editor-control/editing/edit_public.h"
#include "editor-control/frames/frame.h"
#include "editor-control/frames/frame_table.h"
#include "editor-control/layout/layout_area.h"
#include "editor-control/layout/layout_manager.h"
#include "editor-control/model/document_model.h"
#include "editor-control/model/text_part.h"
#include "editor-control/shell/interfaces/control_events.h"
#include "editor-control/shell/layout_hosts/control_page_settings.h"
#include "editor-control/styles/page_layout_bridge.h"
#include "editor-control/shell/edit_hosts/ruler_document_host.h"
#include "editor-control/shell/core/vantor_control.h"
#include "editor-control/textstore/undo_manager.h"

namespace mavo::ovmavo {
namespace {

using Q = platform::LayoutQuantity;

constexpr std::int32_t kStartEdge = 7;
constexpr std::int32_t kNoteTextArea = 3;
constexpr std::int32_t kUnset = 0x7FFFFFFF;
// Asked of the host when a changed page style cannot be stored.
constexpr std::int32_t kMessageStoreRefused = 0x10117A3;
constexpr std::int32_t kButtonsOk = 1;
constexpr std::int32_t kCentreMargin = 4;
// The page types that split a page in two: halves side by side, one above the other.
constexpr std::int32_t kSideBySideHalves = 1;
constexpr std::int32_t kStackedHalves = 2;

std::int32_t Along(const AreaRect& r, bool vertical, bool end) {
  return vertical ? (end ? r.bottom : r.top) : (end ? r.right : r.left);
}

Q MarginQuantity(std::int32_t margin) {
  switch (margin) {
    case 0: return Q::kTopMargin;
    case 1: return Q::kBottomMargin;
    case 2: return Q::kLeftMargin;
    default: return Q::kRightMargin;
  }
}

// The page style's field a target writes: block gaps for two and three
// columns while the style sets them, else the general gap.
// A decoration slot's side of the page and the slot it is paired with.
std::int32_t DecorationSide(std::int32_t slot) {
  switch (slot) {
    case 1: case 2: return platform::kDecorationHead;
    case 3: case 4: return platform::kDecorationRight;
    case 5: case 6: return platform::kDecorationFoot;
    case 7: case 8: return platform::kDecorationLeft;
    default: return 0;
  }
}
std::int32_t PairedSlot(std::int32_t slot) { return slot % 2 == 1 ? slot + 1 : slot - 1; }
// Slots 1-4 keep their distance in one field, 5-8 in another.
std::int32_t& DecorationDistance(PageDecorationEntry& e, std::int32_t slot) {
  return slot <= 4 ? e.Distance : e.DecoValue3;
}

template <class Record>
bool MoveDecoration(Record& r, std::int32_t slot, std::int32_t offset) {
  if (slot < 1 || slot > 8) return false;
  PageDecorationEntry& entry = r.Decorations[slot];
  const std::int64_t moved = static_cast<std::int64_t>(DecorationDistance(entry, slot)) + offset;
  const std::int32_t value = static_cast<std::int32_t>(std::clamp<std::int64_t>(moved, 0, INT32_MAX));
  DecorationDistance(entry, slot) = value;
  DecorationDistance(r.Decorations[PairedSlot(slot)], PairedSlot(slot)) = value;
  return true;
}

template <class Record>
std::int32_t& TargetField(Record& r, const RulerEdgePage& page, const RulerEdgeTarget& t) {
  if (t.kind == RulerEdgeTarget::kCentreMargin) return r.PageMargins[kCentreMargin];
  if (t.kind == RulerEdgeTarget::kOuterMargin) return r.PageMargins[t.margin];
  if (page.columns == 2 && r.PageValue7 != kUnset) return r.PageValue7;
  if (page.columns == 3 && r.PageValue8 != kUnset) return r.PageValue8;
  return r.PageSeries[0];
}

// The page margins' places in a page style record.
constexpr int kTop = 0, kBottom = 1, kLeft = 2, kRight = 3;

// The margin a box's edge stands for on a ruler.
int MarginOf(std::int32_t kind, bool verticalRuler) {
  const bool start = kind == kStartEdge;
  return verticalRuler ? (start ? kTop : kBottom) : (start ? kLeft : kRight);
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

bool CControlRulerDocument::GetEdgePage(std::int32_t kind, bool verticalRuler, RulerEdgePage& out,
                                        std::uint16_t& style) {
  RulerCaretFacts facts;
  CALayoutManager* layout = control_.GetDocumentModel() ? control_.GetLayoutManager() : nullptr;
  if (!layout || !GetCaretFacts(facts)) return false;
  if (facts.area.kind != AreaRef::kBodyColumn && facts.area.kind != kNoteTextArea) return false;
  const CLayoutArea* area = layout->FindAreaOnPage(facts.page, facts.area);
  AreaRect body;
  if (!area || !layout->GetBodyRect(facts.page, body)) return false;
  style = layout->GetPageStyleNumber(facts.page);
  CTextPart* part = layout->GetPageStyleByNumber(style);
  out.verticalRuler = verticalRuler;
  out.startEdge = kind == kStartEdge;
  out.matching = facts.vertical == verticalRuler;
  out.verticalWriting = facts.vertical;
  out.columnType = part ? part->GetColumnType() : 0;
  out.secondPage = layout->IsSecondPage(facts.page) != 0;
  out.backSide = layout->GetPaperSideFlag(facts.paper) != 0;
  out.pageExtent = verticalRuler ? facts.pageRect.bottom : facts.pageRect.right;
  out.bodyStart = Along(body, verticalRuler, false);
  out.bodyExtent = Along(body, verticalRuler, true) - out.bodyStart;
  out.columns = area->Kind() == CLayoutArea::kTextColumn ? area->GetLastColumnIndex() + 1 : 1;
  out.column = area->Kind() == CLayoutArea::kTextColumn ? area->GetColumnIndex() : 0;
  return true;
}

int CControlRulerDocument::GetEdgeRange(std::int32_t kind, bool verticalRuler, std::int32_t& from, std::int32_t& to) {
  DocumentPageStyleRecord record;
  PageSettingsContext context;
  context.kind = PageSettingsContext::kPage;
  context.page = control_.GetEditCaret() ? control_.GetEditCaret()->GetLocation().page : 0;
  RulerCaretFacts facts;
  if (GetCaretFacts(facts) && facts.area.kind == AreaRef::kPageDecoration) {
    return GetDecorationRange(facts, verticalRuler, from, to);
  }
  if (facts.area.kind == CLayoutArea::kFrameText || facts.area.kind == CLayoutArea::kMergeField) {
    return GetFrameEdgeRange(facts, kind, verticalRuler, from, to);
  }
  RulerEdgePage page;
  std::uint16_t style = 0;
  if (!GetEdgePage(kind, verticalRuler, page, style)) return 0;
  if (!GetPageSettings(control_, context, record)) return 0;
  const RulerEdgeTarget target = ChooseEdgeTarget(page);
  CPageLayoutBridge bridge;
  bridge.Load(record);
  std::int32_t least = 0, greatest = 0;
  bool limits = false;
  switch (target.kind) {
    case RulerEdgeTarget::kColumnGap: limits = bridge.GetLimits(Q::kBlockGap, page.columns, least, greatest); break;
    case RulerEdgeTarget::kCentreMargin: limits = bridge.GetLimits(Q::kCenterMargin, 0, least, greatest); break;
    default: limits = bridge.GetLimits(MarginQuantity(target.margin), 0, least, greatest); break;
  }
  std::int32_t a = 0, b = 0;
  if (!limits || !EdgePositionOf(page, target, least, a) || !EdgePositionOf(page, target, greatest, b)) return 0;
  from = std::min(a, b);
  to = std::max(a, b);
  return 1;
}

// A decoration's distance from its side of the page bounds its edge: counted
// from the page's top or bottom (vertical ruler) or right or left
// (horizontal ruler) by the slot.
int CControlRulerDocument::GetDecorationRange(const RulerCaretFacts& facts, bool verticalRuler, std::int32_t& from,
                                              std::int32_t& to) {
  DocumentPageStyleRecord record;
  PageSettingsContext context;
  context.kind = PageSettingsContext::kPage;
  context.page = facts.page;
  const std::int32_t slot = facts.area.owner;
  const std::int32_t side = DecorationSide(slot);
  if (side == 0 || !GetPageSettings(control_, context, record)) return -1;
  CPageLayoutBridge bridge;
  bridge.Load(record);
  std::int32_t least = 0, greatest = 0;
  if (!bridge.GetDecorationLimits(side, least, greatest)) return -1;
  const std::int32_t extent = verticalRuler ? facts.pageRect.bottom : facts.pageRect.right;
  bool fromEnd = side == platform::kDecorationFoot || side == platform::kDecorationRight;
  // On the second half of a split page a decoration marked so stands on the other side.
  if (IsDecorationFromFarEdge(record, slot, facts, verticalRuler)) fromEnd = !fromEnd;
  const std::int32_t a = fromEnd ? extent - least : least;
  const std::int32_t b = fromEnd ? extent - greatest : greatest;
  from = std::min(a, b);
  to = std::max(a, b);
  return 1;
}

bool CControlRulerDocument::IsDecorationFromFarEdge(const DocumentPageStyleRecord& record, std::int32_t slot,
                                                    const RulerCaretFacts& facts, bool verticalRuler) {
  CALayoutManager* layout = control_.GetDocumentModel() ? control_.GetLayoutManager() : nullptr;
  if (!layout || slot < 1 || slot >= kDecorationCount) return false;
  CTextPart* part = layout->GetPageStyleByNumber(layout->GetPageStyleNumber(facts.page));
  const std::int32_t split = verticalRuler ? kStackedHalves : kSideBySideHalves;
  if (!part || part->GetColumnType() != split || record.Decorations[slot].DecoSwitch1 == 0) return false;
  bool second = layout->IsSecondPage(facts.page) != 0;
  // Side by side, vertical writing fills the right half first.
  if (!verticalRuler) second = second != part->IsVertical();
  return second;
}

bool CControlRulerDocument::ApplyDecorationEdge(const RulerCaretFacts& facts, bool verticalRuler,
                                                std::int32_t position) {
  CDocumentModel* model = control_.GetDocumentModel();
  CStyleTable* styles = model ? model->GetStyleTable() : nullptr;
  CALayoutManager* layout = model ? control_.GetLayoutManager() : nullptr;
  if (!styles || !layout) return false;
  // The drop's offset from the area's start edge (vertical ruler) or into it from its end (horizontal ruler).
  const std::int32_t offset = verticalRuler ? position - facts.content.top
                                            : (facts.content.right - facts.content.left) -
                                                  (position - facts.content.left);
  const std::uint16_t style = layout->GetPageStyleNumber(facts.page);
  const std::int32_t slot = facts.area.owner;
  CUndoManager* undo = control_.GetUndoManager();
  if (undo) static_cast<void>(undo->EndStep());  // an empty step has nothing to close
  int stored = 0;
  if (style == 0) {
    auto record = std::make_unique<DocumentPageStyleRecord>();
    if (styles->GetDocumentPageStyle(*record) == 1 && MoveDecoration(*record, slot, offset)) {
      stored = styles->SetDocumentPageStyle(*record);
    }
  } else if (const PageStyleRecord* named = styles->GetPageStyleRecord(style)) {
    auto record = std::make_unique<PageStyleRecord>(*named);
    if (MoveDecoration(*record, slot, offset)) stored = styles->ChangePageStyle(style, record.get(), nullptr);
  }
  if (stored) RelayOut(facts.page);
  if (undo) static_cast<void>(undo->EndStep());  // the drop is one step
  return stored != 0;
}

void CControlRulerDocument::RelayOut(std::int32_t page) {
  CALayoutManager* layout = control_.GetDocumentModel() ? control_.GetLayoutManager() : nullptr;
  if (layout) static_cast<void>(layout->ResetLayout(page));  // the views lay out again what is missing
  control_.RefreshViews(0);
  CEditPublic* edit = control_.GetEditPublic();
  if (!edit) return;
  edit->RefreshViewState();
  if (CEditCaret* caret = control_.GetEditCaret()) caret->UpdateCaretPosition();
  static_cast<void>(edit->RefreshAfterChange(0));  // the repaint is a request
}

bool CControlRulerDocument::ApplyEdge(std::int32_t kind, bool verticalRuler, std::int32_t position) {
  // Out of memory ends the drop with the document as it was.
  try {
    return ApplyEdgeNow(kind, verticalRuler, position);
  } catch (const std::bad_alloc&) {
    return false;
  }
}

bool CControlRulerDocument::ApplyEdgeNow(std::int32_t kind, bool verticalRuler, std::int32_t position) {
  CEditCaret* caret = control_.GetEditCaret();
  CDocumentModel* model = control_.GetDocumentModel();
  CStyleTable* styles = model ? model->GetStyleTable() : nullptr;
  CALayoutManager* layout = model ? control_.GetLayoutManager() : nullptr;
  if (!caret || !styles || !layout) return false;
  caret->CancelRanges();
  RulerCaretFacts facts;
  if (GetCaretFacts(facts) && facts.area.kind == AreaRef::kPageDecoration) {
    return ApplyDecorationEdge(facts, verticalRuler, position);
  }
  if (facts.area.kind == CLayoutArea::kFrameText || facts.area.kind == CLayoutArea::kMergeField) {
    return ApplyFrameEdge(facts, kind, verticalRuler, position);
  }
  RulerEdgePage page;
  std::uint16_t style = 0;
  if (!GetEdgePage(kind, verticalRuler, page, style)) return false;
  const RulerEdgeTarget target = ChooseEdgeTarget(page);
  const std::int32_t value = EdgeValueAt(page, target, position);
  const std::int32_t caretPage = caret->GetLocation().page;
  // The page style as it holds on the page, for the print manager's check.
  DocumentPageStyleRecord effective;
  PageSettingsContext context;
  context.kind = PageSettingsContext::kPage;
  context.page = caretPage;
  if (!GetPageSettings(control_, context, effective)) return false;
  TargetField(effective, page, target) = value;
  if (!CPageLayoutBridge::Accepts(effective)) return false;

  CUndoManager* undo = control_.GetUndoManager();
  if (undo) static_cast<void>(undo->EndStep());  // an empty step has nothing to close
  int stored = 0;
  if (style == 0) {
    auto record = std::make_unique<DocumentPageStyleRecord>();
    if (styles->GetDocumentPageStyle(*record) == 1) {
      TargetField(*record, page, target) = value;
      stored = styles->SetDocumentPageStyle(*record);
    }
  } else if (const PageStyleRecord* named = styles->GetPageStyleRecord(style)) {
    auto record = std::make_unique<PageStyleRecord>(*named);
    TargetField(*record, page, target) = value;
    if (layout->UpdatePageSetup(style, record.get(), nullptr) != 1) return false;
    stored = styles->ChangePageStyle(style, record.get(), nullptr);
  }
  if (!stored) {
    if (undo) static_cast<void>(undo->EndStep());  // nothing of the drop stays
    static_cast<void>(control_.InquireInstruction(kMessageStoreRefused, kButtonsOk));  // the host only tells the user
    return false;
  }
  RelayOut(caretPage);
  // The new layout belongs to the drop's one step.
  if (undo) static_cast<void>(undo->EndStep());
  return true;
}

// A box's text: its edges stand at the box's inner margins, and a drop sets
// one as the distance from the box's edge.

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
  if (bridge.GetLimits(MarginQuantity(margin), 0, least, greatest)) {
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
