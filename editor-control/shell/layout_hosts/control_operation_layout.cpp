/*
 * Looks up pages, areas and frames in the control's layout for a frame operation and translates
 * them into the operation's own area kinds and rectangles. Areas leave as handles, which are
 * indexes into a list of page and reference pairs; a later question formats the page again and
 * finds the area anew from that pair. Point queries walk the area tree of a formatted page, while
 * frame queries start from the frame's index. Without a document, or when an area cannot be found,
 * the answer is false, 0 or -1.
 */
#include "editor-control/shell/layout_hosts/control_operation_layout.h"

#include <algorithm>

#include "editor-control/common/checked_math.h"
#include "editor-control/frames/frame_table.h"
#include "editor-control/layout/layout_area.h"
#include "editor-control/layout/layout_manager.h"
#include "editor-control/layout/layout_line.h"
#include "editor-control/layout/layout_page.h"
#include "editor-control/layout/text_flow.h"
#include "editor-control/shell/layout_hosts/caret_view_host.h"
#include "editor-control/shell/core/vantor_control.h"

namespace mavo::ovmavo {
namespace {

using platform::WindowPoint;
using platform::WindowRect;

// The operation's area kinds.
constexpr std::int32_t kOperationBody = 2;
constexpr std::int32_t kOperationHeader = 3;
constexpr std::int32_t kOperationFrameText = 4;
constexpr std::int32_t kOperationOther = 0;
// A handle stays valid over a few operations; the oldest go first.
constexpr std::size_t kMostNamed = 256;

// Several layout kinds fold into one: body and text column both become 2. Kinds not listed, such
// as a column gap, become 0, which the searches below treat as a last resort.
std::int32_t OperationKind(const CLayoutArea& area) {
  switch (area.Kind()) {
    case CLayoutArea::kBody:
    case CLayoutArea::kTextColumn: return kOperationBody;
    case CLayoutArea::kDecoration: return kOperationHeader;
    case CLayoutArea::kFrameText: return kOperationFrameText;
    default: return kOperationOther;
  }
}

WindowRect ToWindowRect(const AreaRect& r) { return {r.left, r.top, r.right, r.bottom}; }

bool Holds(const CLayoutArea& area, WindowPoint p) {
  const AreaRect r = area.GetAbsoluteRect();
  // All four edges count as inside, so a point on the border shared by two areas is held by both,
  // and the order of the walk decides between them.
  return p.x >= r.left && p.x <= r.right && p.y >= r.top && p.y <= r.bottom;
}

// The deepest area holding the point, frames over what lies under them; with
// pageOnly frames and what they hold are passed over.
void Deepest(AreaList& list, WindowPoint p, bool pageOnly, CLayoutArea*& found) {
  // Each later hit replaces the earlier one, so the walk order is the stacking order: children
  // after their parent, the front list after the back list. Children are visited only if their
  // parent holds the point.
  list.ForEach([&](CLayoutArea* a) {
    if (pageOnly && a->IsFrameKind()) return;
    if (!Holds(*a, p)) return;
    // An area of no operation kind is taken only while nothing else is found. Over a column gap
    // inside the body, for instance, the body stays the answer.
    if (OperationKind(*a) != kOperationOther || !found) found = a;
    Deepest(a->GetBackList(), p, pageOnly, found);
    Deepest(a->GetFrontList(), p, pageOnly, found);
  });
}

}  // namespace

CALayoutManager* CControlOperationLayout::Layout() const {
  // Asks for the document first, so that without one there is no layout to the callers, even if a
  // manager exists.
  return control_.GetDocumentModel() ? control_.GetLayoutManager() : nullptr;
}

// The same page and reference give the same handle again while the list stands. The list is
// emptied as a whole once it holds 256 entries, and numbering then restarts at 0.
std::int32_t CControlOperationLayout::Name(std::int32_t page, const AreaRef& ref) {
  for (std::size_t i = 0; i < named_.size(); ++i) {
    if (named_[i].page == page && named_[i].ref == ref) return static_cast<std::int32_t>(i);
  }
  if (named_.size() >= kMostNamed) named_.clear();
  named_.push_back({page, ref});
  return static_cast<std::int32_t>(named_.size() - 1);
}

bool CControlOperationLayout::Describe(CLayoutArea& area, std::int32_t page, Area& out) {
  out = Area{};
  out.kind = OperationKind(area);
  out.content = ToWindowRect(area.GetContentRect());
  out.vertical = area.IsVerticalArea();
  out.id = Name(page, area.GetAreaRef());
  // A root may be its own parent, and naming it as such would send a caller that climbs the
  // parents round in a circle; out.parent then keeps its default.
  if (CLayoutArea* parent = area.GetParent(); parent && parent != &area) {
    out.parent = Name(page, parent->GetAreaRef());
  }
  if (area.Kind() == CLayoutArea::kFrameText) out.ownerFrame = area.GetAreaRef().owner;
  return true;
}

bool CControlOperationLayout::GetPageRect(std::int32_t page, WindowRect& out) {
  CALayoutManager* layout = Layout();
  AreaRect r;
  // The index is checked before the layout is asked, and out is written only on success.
  if (!layout || page < 0 || page >= layout->PageCount() || !layout->GetPageRect(page, r)) return false;
  out = ToWindowRect(r);
  return true;
}

bool CControlOperationLayout::GetBodyRect(std::int32_t page, WindowRect& out) {
  CALayoutManager* layout = Layout();
  AreaRect r;
  if (!layout || page < 0 || page >= layout->PageCount() || !layout->GetBodyRect(page, r)) return false;
  out = ToWindowRect(r);
  return true;
}

bool CControlOperationLayout::AreaAt(std::int32_t page, WindowPoint point, bool pageArea, Area& out) {
  CALayoutManager* layout = Layout();
  // The page must be formatted before its record is read, as the areas searched below come from
  // that layout.
  if (!layout || page < 0 || layout->FormatToExistingPage(page) != 1) return false;
  const LayoutPage* record = layout->GetPage(page);
  if (!record || !record->areas) return false;
  CLayoutArea* found = nullptr;
  Deepest(*record->areas, point, pageArea, found);
  if (!found) return false;
  return Describe(*found, page, out);
}

bool CControlOperationLayout::AreaById(std::int32_t id, Area& out) {
  CALayoutManager* layout = Layout();
  if (!layout || id < 0 || static_cast<std::size_t>(id) >= named_.size()) return false;
  // Taken as a copy, because Describe below calls Name, which may grow or empty the list.
  const Named named = named_[static_cast<std::size_t>(id)];
  if (layout->FormatToExistingPage(named.page) != 1) return false;
  CLayoutArea* area = layout->FindAreaOnPage(named.page, named.ref);
  return area && Describe(*area, named.page, out);
}

bool CControlOperationLayout::Resolve(std::int32_t id, std::int32_t& page, AreaRef& ref) const {
  if (id < 0 || static_cast<std::size_t>(id) >= named_.size()) return false;
  page = named_[static_cast<std::size_t>(id)].page;
  ref = named_[static_cast<std::size_t>(id)].ref;
  return true;
}

bool CControlOperationLayout::FrameRect(std::int32_t index, std::int32_t page, WindowRect& out) {
  CALayoutManager* layout = Layout();
  if (!layout || index < 0) return false;
  AreaRef ref;
  static_cast<void>(layout->GetFrameAreaRef(index, ref));  // the reference is filled either way
  // The wanted page is tried first, as a frame may have an area there. Otherwise any area of the
  // frame will do, so the rectangle can come from another page; a negative page goes straight to
  // that second search.
  CLayoutArea* area = page >= 0 && layout->FormatToExistingPage(page) == 1 ? layout->FindAreaOnPage(page, ref) : nullptr;
  if (!area) area = layout->FindFrameArea(index);
  if (!area) return false;
  out = ToWindowRect(area->GetAbsoluteRect());
  return true;
}

std::int32_t CControlOperationLayout::FrameAt(std::int32_t page, WindowPoint point) {
  CControlCaretView view(control_);
  // The order matters: embedded objects first, then embedded and merge field areas, and only then
  // the general search of the base class.
  if (const std::int32_t object = view.EmbeddedObjectAt(page, {point.x, point.y}); object >= 0) return object;
  LayoutAreaFacts under;
  if (view.FindAreaAtPoint(page, {point.x, point.y}, under) &&
      (under.area.kind == AreaRef::kEmbedded || under.area.kind == AreaRef::kMergeField)) {
    return under.area.owner;
  }
  return FrameOperationLayout::FrameAt(page, point);
}

std::int32_t CControlOperationLayout::AnchorAreaKind(std::int32_t index) {
  CALayoutManager* layout = Layout();
  const CLayoutArea* area = layout && index >= 0 ? layout->GetAnchorAreaOfFrame(index) : nullptr;
  // The layout's own kind, not the operation's translated one; 0 means no anchor area.
  return area ? area->Kind() : 0;
}

std::int32_t CControlOperationLayout::FramePage(std::int32_t index) {
  CALayoutManager* layout = Layout();
  return layout && index >= 0 ? layout->GetPageIndexOfArea(layout->FindFrameArea(index)) : -1;
}

// The area a frame stands in: its anchor's text, or for a frame on the page
// the text column under it.
bool CControlOperationLayout::FrameArea(std::int32_t index, Area& out) {
  CALayoutManager* layout = Layout();
  if (!layout || index < 0) return false;
  CLayoutArea* frame = layout->FindFrameArea(index);
  if (!frame) return false;
  const std::int32_t page = layout->GetPageIndexOfArea(frame);
  if (page < 0) return false;
  CLayoutArea* under = frame->GetParent();
  // Three tries, each only if the one before gave nothing usable: the parent, the column under the
  // frame, then a text column of the same page.
  if (!under || OperationKind(*under) == kOperationOther) under = layout->FindColumnUnderFrame(frame->GetAreaRef());
  if (!under) under = layout->FindAreaOfKindOnPage(page, CLayoutArea::kTextColumn);
  return under && Describe(*under, page, out);
}

// The chain's last box shows the flow's last line, or the text goes on
// past it; a chain not laid out shows nothing cut.
bool CControlOperationLayout::IsTextCut(std::int32_t index) {
  CALayoutManager* layout = Layout();
  const CFrameTable* frames = control_.GetDocumentFrameTable();
  if (!layout || !frames || !frames->GetFrame(index)) return false;
  std::int32_t tail = index;
  // Moves tail from the given frame to the end of its chain, so asking about any box of a chain
  // gives the same answer.
  frames->GetTailLink(tail);
  const CLayoutArea* area = layout->FindFrameAreaAnywhere(tail);
  const CTextFlow* flow = area ? area->GetFlow() : nullptr;
  if (!flow) return false;
  // The flow's last entry is its end record, after the last line of text.
  if (ClampedAdd(area->GetLastLine(), 1) < flow->GetLastLineIndex()) return true;
  // A last line that reaches past the box is cut too.
  const CLayoutLine* last = flow->GetLine(area->GetLastLine());
  std::int32_t width = 0, height = 0;
  area->GetSize(width, height);
  // Lines advance across the width in vertical writing and down the height otherwise, so the line
  // feed is measured against that side.
  return last && last->GetLineFeed() > (area->IsVerticalArea() ? width : height);
}

}  // namespace mavo::ovmavo
