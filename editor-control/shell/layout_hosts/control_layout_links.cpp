/*
 * Answers the layout's questions about frames and notes by fetching the current document's frame
 * table or footnote link table on each call and passing the question on. Neither table is kept
 * here, so a change of document shows at the next call, and without a table the answers are
 * neutral: 0, false or -1. In the other direction, placements and text directions reported by the
 * layout are written into the frame table, a figure's placement first being turned into a drawing
 * mode, key and origin. A layout reset goes on to the edit engine, and new papers to the panes.
 */
#include "editor-control/shell/layout_hosts/control_layout_links.h"

#include "editor-control/common/checked_math.h"
#include "editor-control/editing/edit_public.h"
#include "editor-control/elements/notes/footnote_link_table.h"
#include "editor-control/frames/frame.h"
#include "editor-control/frames/frame_placer.h"
#include "editor-control/frames/frame_table.h"
#include "editor-control/layout/layout_area.h"
#include "editor-control/layout/layout_manager.h"
#include "editor-control/model/document_model.h"
#include "editor-control/shell/core/vantor_control.h"
#include "editor-control/views/tile_child.h"
#include "editor-control/views/tile_manager.h"

namespace mavo::ovmavo {
namespace {
constexpr std::int32_t kNoNote = -1;
// The table is made on first use only when asked with these low bits clear.
constexpr std::int32_t kExistingOnly = 1;

// A figure's drawing belongs to the area that holds it: the body's page
// (mode 2, key the page, the origin bringing the rectangle onto the page),
// the footnote area's page (3) or a layout box (4, key the box); an area of
// any other kind holds no drawing (mode 0).
void FigurePlacing(CALayoutManager* layout, std::int32_t id, const Rect& rect, std::int32_t& mode, std::int32_t& key,
                   platform::WindowPoint& origin) {
  // Set before the area is looked up, so a figure without a laid-out area ends with mode 0
  // whatever the caller passed in; key and origin then keep the caller's values.
  mode = 0;
  CLayoutArea* area = layout ? layout->FindFrameAreaAnywhere(id) : nullptr;
  if (!area) return;
  const CLayoutArea* holder = area->GetParent();
  // An area without a parent counts as standing in a text column and so takes the page placement,
  // mode 2.
  const std::int32_t kind = holder ? holder->Kind() : CLayoutArea::kTextColumn;
  key = layout->GetPageIndexOfArea(area);
  switch (kind) {
    case CLayoutArea::kBody:
    case CLayoutArea::kTextColumn:
    case CLayoutArea::kColumnGap: {
      mode = 2;
      const AreaRect onPage = area->GetAbsoluteRect();
      // For example, an area whose left is 1500 on the page and 200 in rect gets an origin of
      // 1300, since 200 + 1300 leads back to 1500. The other modes leave the origin as the caller
      // set it.
      origin = {ClampedSub(onPage.left, rect.left), ClampedSub(onPage.top, rect.top)};
      break;
    }
    case CLayoutArea::kNote: mode = 3; break;
    case CLayoutArea::kFrameText:
      mode = 4;
      // Replaces the page index set above: a drawing in a box is keyed by the box's owner, so the
      // page does not matter here.
      key = holder->GetAreaRef().owner;
      break;
    default: break;
  }
}
}  // namespace

CFrameTable* ControlLayoutLinks::Frames() const {
  CDocumentModel* model = control_.GetDocumentModel();
  return model ? FrameTableOf(*model) : nullptr;
}

CFootnoteLinkTable* ControlLayoutLinks::Notes() const {
  CDocumentModel* model = control_.GetDocumentModel();
  // A question from the layout must not create the table, hence the flag. Callers have to expect
  // null and answer with 0 or kNoNote.
  return model ? FootnoteLinksOf(*model, kExistingOnly) : nullptr;
}

// The layout knows a frame by its slot in the frame table.
std::int32_t ControlLayoutLinks::GetFrameMode(std::int32_t id) const {
  const CFrameTable* frames = Frames();
  return frames ? frames->GetPlacementType(id) : 0;
}

bool ControlLayoutLinks::GetFrameSize(std::int32_t id, std::int32_t& width, std::int32_t& height) const {
  const CFrameTable* frames = Frames();
  return frames && frames->GetFrameSize(id, width, height);
}

bool ControlLayoutLinks::ComputeFrameRect(std::int32_t id, const Rect& page, const Rect& base, std::int32_t x,
                                          std::int32_t y, bool vertical, Rect& out) const {
  const CFrameTable* frames = Frames();
  // The placer lives for this one call. Its Compute takes x and y before id, unlike this method,
  // and as all three are plain integers a swap would compile unnoticed.
  return frames && FramePlacer(*frames).Compute(page, base, x, y, id, vertical, out);
}

std::int32_t ControlLayoutLinks::GetFrameKindOf(std::int32_t id) const {
  const CFrameTable* frames = Frames();
  return frames ? frames->GetFrameKind(id) : 0;
}

std::int32_t ControlLayoutLinks::GetFrameOrder(std::int32_t id) const {
  const CFrameTable* frames = Frames();
  return frames ? frames->GetStackPosition(id) : 0;
}

bool ControlLayoutLinks::IsBehindText(std::int32_t id) const {
  const CFrameTable* frames = Frames();
  return frames && frames->IsBehindText(id);
}

std::int32_t ControlLayoutLinks::GetFrameVerticalAlignment(std::int32_t id) const {
  const CFrameTable* frames = Frames();
  return frames ? frames->GetEffectiveCharBase(id) : 0;
}

std::int32_t ControlLayoutLinks::GetOverflowSetting(std::int32_t id) const {
  const CFrameTable* frames = Frames();
  return frames ? frames->GetPageBasePosition(id) : 0;
}

std::int32_t ControlLayoutLinks::GetTextMargin(std::int32_t id) const {
  const CFrameTable* frames = Frames();
  return frames ? frames->GetTextMargin(id) : 0;
}

bool ControlLayoutLinks::TakesOneChainLine(std::int32_t id) const {
  const CFrameTable* frames = Frames();
  const CFrameBase* frame = frames ? frames->GetFrame(id) : nullptr;
  // An unknown frame or any other fit mode gives false, so the layout lets a chain keep more than
  // one line unless the frame says otherwise.
  return frame && frame->GetChainFitMode() == CFrameBase::kOneLineFit;
}

std::int32_t ControlLayoutLinks::GetNextLinkedFrame(std::int32_t id) const {
  const CFrameTable* frames = Frames();
  return frames ? frames->GetNextLink(id) : -1;
}

std::int32_t ControlLayoutLinks::GetPrevLinkedFrame(std::int32_t id) const {
  const CFrameTable* frames = Frames();
  return frames ? frames->GetPrevLink(id) : -1;
}

// The frame computes from the corner the layout put it at.
bool ControlLayoutLinks::GetWrapInterval(std::int32_t id, const Rect& frame, const Rect& band, bool vertical,
                                         std::int32_t& start, std::int32_t& end) const {
  const CFrameTable* frames = Frames();
  // Figures keep the layout's own rectangle rule.
  if (!frames || frames->GetFrameKind(id) == 0 || frames->GetFrameKind(id) == CFrameBase::kFigure) {
    // Also taken for kind 0 and when there is no frame table; the qualified call reaches the base
    // class rule instead of calling this override again.
    return LayoutFrames::GetWrapInterval(id, frame, band, vertical, start, end);
  }
  // The table's flag runs the opposite way to the layout's, so vertical is negated. Only the
  // frame's top left corner is handed over, not its right and bottom.
  return frames->GetWrapInterval(id, !vertical, {frame.left, frame.top}, {band.left, band.top, band.right, band.bottom},
                                 start, end);
}

bool ControlLayoutLinks::HasLinkedFrames() const {
  const CFrameTable* frames = Frames();
  // The null test stands in the loop condition, so without a table the loop never runs and the
  // answer is false.
  for (std::int32_t i = 0; frames && i < frames->FrameCount(); ++i) {
    if (frames->IsLinked(i)) return true;
  }
  return false;
}

bool ControlLayoutLinks::HasFigures() const {
  const CFrameTable* frames = Frames();
  return frames && frames->CountOfKind(CFrameBase::kFigure) > 0;
}

// The layout's placement of a frame: anchored to the page (2) or in a text area (0).
void ControlLayoutLinks::RecordPlacement(std::int32_t id, std::int32_t anchorKind, const Rect& rect) {
  CFrameTable* frames = Frames();
  if (!frames || id < 0) return;
  // These values stand for any frame that is not a figure: the anchor kind doubles as the mode,
  // with no key and a zero origin.
  std::int32_t mode = anchorKind, key = -1;
  platform::WindowPoint origin{0, 0};
  if (frames->GetFrameKind(id) == CFrameBase::kFigure) {
    FigurePlacing(control_.GetLayoutManager(), id, rect, mode, key, origin);
  }
  // The anchor kind goes along with the mode because the two can differ for a figure: one reported
  // with anchor kind 0 inside the footnote area is placed with mode 3 and anchor kind 0.
  frames->PlaceFrame(mode, key, id, origin, {rect.left, rect.top, rect.right, rect.bottom}, anchorKind);
}

void ControlLayoutLinks::ForgetPlacement(std::int32_t id) {
  if (CFrameTable* frames = Frames()) frames->UnplaceFrame(id);
}

// A figure turns with the text it stands in.
void ControlLayoutLinks::NoteFrameDirection(std::int32_t id, bool vertical) {
  if (CFrameTable* frames = Frames()) frames->SetFrameDirection(id, vertical ? 1 : 0);
}

std::int32_t ControlLayoutLinks::NoteCount() const {
  const CFootnoteLinkTable* notes = Notes();
  return notes ? notes->NoteCount() : 0;
}

std::int32_t ControlLayoutLinks::FirstNoteId() const {
  const CFootnoteLinkTable* notes = Notes();
  return notes ? notes->FirstNoteId() : kNoNote;
}

std::int32_t ControlLayoutLinks::LastNoteId() const {
  const CFootnoteLinkTable* notes = Notes();
  return notes ? notes->LastNoteId() : kNoNote;
}

std::int32_t ControlLayoutLinks::NextNoteId(std::int32_t id) const {
  const CFootnoteLinkTable* notes = Notes();
  std::int32_t next = kNoNote, prev = kNoNote;
  // The range is checked before the cast to 16 bits; otherwise 65536 would become 0 and read the
  // links of another note. If nothing is read, next keeps kNoNote, which ends a walk over the
  // notes.
  if (notes && id >= 0 && id <= 0xFFFF) notes->ReadLink(static_cast<std::uint16_t>(id), next, prev);
  return next;
}

std::int32_t ControlLayoutLinks::PrevNoteId(std::int32_t id) const {
  const CFootnoteLinkTable* notes = Notes();
  std::int32_t next = kNoNote, prev = kNoNote;
  // Both neighbours come from one read, so the unused one needs a variable too. The same range
  // check applies as for the next note.
  if (notes && id >= 0 && id <= 0xFFFF) notes->ReadLink(static_cast<std::uint16_t>(id), next, prev);
  return prev;
}

void ControlLayoutLinks::OnLayoutReset() {
  if (CEditPublic* engine = control_.GetEditPublic()) engine->OnLayoutReset();
}

void ControlLayoutLinks::OnPapersChanged() {
  const CTileManager* tiles = control_.GetTileManager();
  if (!tiles) return;
  for (int i = 0; i < tiles->PaneCount(); ++i) {
    // The pane pointer is tested for each index, so an empty place is passed over and the
    // remaining panes still get their new page positions.
    if (CTileChild* pane = tiles->PaneAt(static_cast<std::size_t>(i))) pane->UpdatePagePositions();
  }
}

}  // namespace mavo::ovmavo
