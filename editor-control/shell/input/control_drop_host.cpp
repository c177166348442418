#include "editor-control/shell/input/control_drop_host.h"

#include <string>
#include <vector>

#include "editor-control/caret/caret_mode_objects.h"
#include "editor-control/caret/caret_view.h"
#include "editor-control/caret/edit_caret.h"
#include "editor-control/caret/frame_unit_overlay.h"
#include "editor-control/editing/edit_public.h"
#include "editor-control/editing/paste_format.h"
#include "editor-control/editing/range_list.h"
#include "editor-control/editing/range_unit.h"
#include "editor-control/editing/range_unit_code.h"
#include "editor-control/frames/figure_control_item.h"
#include "editor-control/frames/figure_host.h"
#include "editor-control/frames/frame_controller.h"
#include "editor-control/frames/object_frame.h"
#include "editor-control/frames/ole_data_formats.h"
#include "editor-control/shell/interfaces/control_container.h"
#include "editor-control/shell/interfaces/control_mouse_modes.h"
#include "editor-control/shell/core/vantor_control.h"
#include "editor-control/shell/edit_hosts/edit_command_workers.h"
#include "editor-control/shell/input/control_mouse_host.h"
#include "editor-control/textstore/undo_manager.h"
#include "editor-control/views/tile_windows.h"
#include "platform/com/data_transfer.h"
#include "platform/com/drag_drop.h"
#include "platform/window/window_messages.h"
#include "platform/window/window_system.h"

namespace mavo::ovmavo {
namespace {
// The protection bit of the document's state word: nothing is dropped on it.
constexpr std::uint32_t kDocumentProtection = 0x20;

CFrameController* FrameControllerOf(CVantorControl& control) {
  CEditPublic* edit = control.GetEditPublic();
  return edit ? CFrameController::Of(edit->GetFrameController()) : nullptr;
}

// The drop target of the hosted drawing control while it edits figures;
// null when none is active or it takes no drops.
platform::IDropTarget* FigureDropTarget(CVantorControl& control) {
  CFrameController* frames = FrameControllerOf(control);
  CFigureHost* figures = frames ? frames->GetFigureHost() : nullptr;
  const FigureControlItem* item = figures ? figures->CurrentItem() : nullptr;
  return item ? platform::RegisteredDropTarget(item->Window()) : nullptr;
}

// The point in the drawing control's window, as its target reads it.
platform::DropPoint FigureDropPoint(CTileSheet& sheet, platform::WindowPoint point) {
  platform::WindowPoint screen = point;
  static_cast<void>(platform::ClientToScreen(sheet.Window(), screen));  // a sheet is a window while it takes drops
  return {screen.x, screen.y};
}
}  // namespace

std::int32_t CControlDropHost::EditMode() { return control_.EditMode(); }

void CControlDropHost::SwitchToTextMode() {
  static_cast<void>(control_.SetEditMode(mouse_modes::kModeText));  // a control that refuses stays in its mode
}

bool CControlDropHost::IsDocumentProtected() {
  return (control_.GetDocumentStateFlags() & kDocumentProtection) != 0;
}

// The caret leaves its place to show where the data would go; the place is
// kept for the drag's end. An enter refused before the data was held hears no
// end: the next enter puts the caret back first.
void CControlDropHost::BeginDragCaret(bool) {
  dragLeft_ = false;
  dropFailed_ = false;
  EndDragCaret();
  if (const CEditCaret* caret = control_.GetEditCaret()) dragHome_ = caret->GetLocation();
}

void CControlDropHost::EndDragCaret() {
  if (!dragHome_) return;
  const CEditLocation home = *dragHome_;
  dragHome_.reset();
  CEditCaret* caret = control_.GetEditCaret();
  if (caret) static_cast<void>(caret->MoveToRangeLocation(home, false));  // the text is as it was: its place is there
}

bool CControlDropHost::GetDataKind(platform::IDataObject& data, int& kind) {
  CEditPublic* edit = control_.GetEditPublic();
  PasteChoice choice;
  if (!edit || !ChoosePasteFormat(*edit, &data, control_.GetDocumentStateFlags(), choice)) return false;
  switch (choice.choice) {
    case PasteChoice::kFrameFragment: kind = drop_kinds::kFrame; break;
    case PasteChoice::kEmbeddedObject: kind = drop_kinds::kEmbeddedObject; break;
    // A drag of this control's selection that can move inside it carries its
    // own text, or its block.
    default: {
      const CRangeUnit* range = DraggedRange();
      kind = !CanMoveRangeInternally(choice.format) ? drop_kinds::kText
             : range->GetUnit() == kUnitBlock       ? drop_kinds::kOwnSecond
                                                    : drop_kinds::kOwnText;
      break;
    }
  }
  return true;
}

CRangeUnit* CControlDropHost::DraggedRange() {
  CEditPublic* edit = control_.GetEditPublic();
  CEditRange* list = edit ? edit->GetRangeList() : nullptr;
  return internalDrag_ && list && list->Count() > 0 ? list->GetRange(0, true) : nullptr;
}

// A block moves as a block; a range of characters or lines as the document
// object it was offered as.
bool CControlDropHost::CanMoveRangeInternally(std::uint16_t format) {
  CEditPublic* edit = control_.GetEditPublic();
  CRangeUnit* range = DraggedRange();
  if (!edit || !range) return false;
  constexpr int kDocumentObject = 0;
  constexpr int kBlockObject = 1;
  if (range->GetUnit() == kUnitBlock) return format == edit->ClipboardFormat(kBlockObject);
  return format == edit->ClipboardFormat(kDocumentObject) && IsRangeUnit(range->GetUnit());
}

// An object offered with its link source can be linked.
bool CControlDropHost::IsLinkable(platform::IDataObject& data) { return COleDataFormats(&data).CanPaste(kPasteLink); }

// A block moves inside the document only while it is the range being dragged.
bool CControlDropHost::AllowsSecondKindMove() {
  const CRangeUnit* range = DraggedRange();
  return range && range->GetUnit() == kUnitBlock;
}

void CControlDropHost::PostCommand(std::uint16_t id) {
  static_cast<void>(platform::PostMessage(control_.Window(), platform::WM_COMMAND, id, 0));  // a control gone takes nothing
}

bool CControlDropHost::IsFrameMode() {
  if (paste_ || figureDrag_) return true;
  CEditCaret* caret = control_.GetEditCaret();
  const CFrameUnit* unit = caret ? caret->GetFrameUnit() : nullptr;
  return control_.EditMode() == mouse_modes::kModeFrames && unit && unit->GetOperation() != 0;
}

// Frames dragged in are held by the frame controller and their outlines
// start at the point; a point where no place takes them refuses the drag.
bool CControlDropHost::CanDropFigureAt(platform::IDataObject& data, CTileSheet& sheet, platform::WindowPoint point) {
  DropPaste();
  CFrameController* frames = FrameControllerOf(control_);
  std::int32_t page = -1;
  PagePoint at;
  if (!frames || !mouse_.SheetToPage(sheet, point, page, at)) return false;
  if (!frames->BeginPaste(data)) return OfferToFigureEditor(data, sheet, point);
  std::unique_ptr<CFrameOperation> op = frames->CreateOperation();
  if (!op || op->Start({at.x, at.y}, page, false, false) != 0) {
    if (op) frames->CancelOperation(std::move(op));
    frames->EndPasteFeedback();
    return false;
  }
  paste_ = std::move(op);
  ShowPasteOutlines();
  return true;
}

FrameUnitOverlay* CControlDropHost::PasteOverlay() {
  CEditCaret* caret = control_.GetEditCaret();
  CaretView* view = caret ? caret->View() : nullptr;
  return view ? view->FrameOverlay() : nullptr;
}

// One outline without handles for each frame dragged in, where it would go.
void CControlDropHost::ShowPasteOutlines() {
  FrameUnitOverlay* overlay = PasteOverlay();
  if (!paste_ || !overlay || !overlay->Make()) return;
  overlay->RemoveItems();
  for (std::int32_t i = 0; i < paste_->GetRectCount(); ++i) {
    platform::WindowRect r{};
    if (!paste_->GetGhostRect(i, r)) continue;
    static_cast<void>(overlay->AddItem(paste_->GetPage(), {r.left, r.top, r.right, r.bottom}, 0));  // an outline that cannot be made is only not shown
  }
  overlay->Show(true);
}

void CControlDropHost::HidePasteOutlines() {
  FrameUnitOverlay* overlay = PasteOverlay();
  if (!overlay || !overlay->Exists()) return;
  overlay->RemoveItems();
  overlay->Drop();
}

void CControlDropHost::DropPaste() {
  CFrameController* frames = FrameControllerOf(control_);
  if (paste_) {
    HidePasteOutlines();
    if (frames) frames->CancelOperation(std::move(paste_));
  }
  paste_.reset();
  if (frames && frames->IsPastePending()) frames->EndPasteFeedback();
}

// Data the frame controller does not place goes to the drawing control
// while it edits figures; without one the drag is refused there.
bool CControlDropHost::OfferToFigureEditor(platform::IDataObject& data, CTileSheet& sheet, platform::WindowPoint point) {
  platform::IDropTarget* target = FigureDropTarget(control_);
  std::uint32_t effect = platform::DROPEFFECT_COPY;
  if (!target || !platform::Succeeded(target->DragEnter(&data, 0, FigureDropPoint(sheet, point), &effect)) ||
      effect == platform::DROPEFFECT_NONE) {
    return false;
  }
  figureDrag_ = true;
  return true;
}

void CControlDropHost::EndFigureDrag() {
  if (paste_) {
    DropPaste();
    return;
  }
  platform::IDropTarget* target = figureDrag_ ? FigureDropTarget(control_) : nullptr;
  figureDrag_ = false;
  if (target) static_cast<void>(target->DragLeave());  // a drag left is over whatever the control says
}

bool CControlDropHost::IsFrameDropState() { return paste_ || figureDrag_; }

// The outline form (Shift's) matters to no tracking here: the open paste
// keeps its own outlines, and the drawing control reads its own keys.
std::uint32_t CControlDropHost::TrackFrameDrop(CTileSheet& sheet, platform::WindowPoint point, int /*form*/) {
  if (!paste_) {
    platform::IDropTarget* target = figureDrag_ ? FigureDropTarget(control_) : nullptr;
    std::uint32_t effect = platform::DROPEFFECT_COPY;
    if (!target || !platform::Succeeded(target->DragOver(0, FigureDropPoint(sheet, point), &effect))) {
      return platform::DROPEFFECT_NONE;
    }
    return effect;
  }
  std::int32_t page = -1;
  PagePoint at;
  if (!mouse_.SheetToPage(sheet, point, page, at) || paste_->Track({at.x, at.y}, page, false, false) != 0) {
    return platform::DROPEFFECT_NONE;
  }
  ShowPasteOutlines();
  return platform::DROPEFFECT_MOVE;
}

// The frames go where their outlines stand, in one undo step; a place
// that does not take them drops nothing.
bool CControlDropHost::DropInFrameMode(platform::IDataObject& data, CTileSheet& sheet, platform::WindowPoint point,
                                       std::uint32_t keys, std::uint32_t& effect) {
  if (!paste_) {
    platform::IDropTarget* target = figureDrag_ ? FigureDropTarget(control_) : nullptr;
    figureDrag_ = false;
    std::uint32_t taken = platform::DROPEFFECT_COPY;
    if (!target || !platform::Succeeded(target->Drop(&data, keys, FigureDropPoint(sheet, point), &taken)) ||
        taken == platform::DROPEFFECT_NONE) {
      return false;
    }
    // The drawing control takes a copy: the source keeps its data.
    effect = platform::DROPEFFECT_COPY;
    return true;
  }
  CFrameController* frames = FrameControllerOf(control_);
  std::int32_t page = -1;
  PagePoint at;
  if (!frames || !mouse_.SheetToPage(sheet, point, page, at) || paste_->End({at.x, at.y}, page, false, false) != 0) {
    DropPaste();
    return false;
  }
  HidePasteOutlines();
  const bool placed = frames->EndMakeMode(std::move(paste_), CFrameController::kEndCommit);
  paste_.reset();
  if (!placed) return false;
  effect = (keys & 8) ? platform::DROPEFFECT_COPY : platform::DROPEFFECT_MOVE;
  return true;
}

void CControlDropHost::ShowDropPosition(CTileSheet& sheet, platform::WindowPoint point) {
  if (dragHome_) static_cast<void>(mouse_.PlaceCaret(sheet, point));  // where the caret cannot stand it stays put
}

bool CControlDropHost::PlaceCaretAt(CTileSheet& sheet, platform::WindowPoint point) {
  return mouse_.PlaceCaret(sheet, point) != 0;
}

bool CControlDropHost::IsInDraggedSelection(CTileSheet& sheet, platform::WindowPoint point) {
  SheetCursorFacts facts;
  mouse_.GetCursorFacts(sheet, point, 0, facts);
  return facts.overSelection;
}

bool CControlDropHost::IsMacroRecording() { return control_.IsMacroRecording(); }

bool CControlDropHost::GetCaretPlace(std::int32_t& x, std::int32_t& y, std::int32_t& line) {
  CEditCaret* caret = control_.GetEditCaret();
  if (!caret) return false;
  // Where the caret stands now, not the last point a move aimed at.
  const PagePoint at = caret->CaretPagePoint();
  x = at.x;
  y = at.y;
  line = caret->GetLine();
  return true;
}

void CControlDropHost::EndUndoStep() {
  if (CUndoManager* log = control_.GetUndoManager()) static_cast<void>(log->EndStep());  // a log that fails clears itself
}

// The dropped object goes into a frame at the caret, as a pasted one does.
int CControlDropHost::InsertObject(platform::IDataObject& data, std::uint32_t effect) {
  CControlCommandWorkers* workers = CommandWorkersOf(control_);
  if (!workers) return 0;
  EmbeddedObjectOptions options;
  options.link = effect == platform::DROPEFFECT_LINK;
  return workers->PasteEmbeddedObject(options, &data) == CControlCommandWorkers::kObjectPlaced ? 1 : 0;
}

int CControlDropHost::MoveInside(platform::IDataObject& data) {
  CEditCaret* caret = control_.GetEditCaret();
  CControlCommandWorkers* workers = CommandWorkersOf(control_);
  CRangeUnit* range = DraggedRange();
  if (!caret || !workers || !range) return 0;
  if (range->GetUnit() == kUnitBlock) {
    if (workers->DropBlockMove(data, caret->GetLocation()) != 1) return 0;
  } else {
    DroppedSpan span;
    if (workers->DropRangeMove(data, *range, caret->GetLocation(), span) != 1) return 0;
  }
  landedHere_ = true;
  return 1;
}

// Text from elsewhere ends selected; this control's own stays as it was
// put, for the drag source to finish with.
int CControlDropHost::PasteData(platform::IDataObject& data, std::uint32_t effect) {
  CEditCaret* caret = control_.GetEditCaret();
  CEditPublic* edit = control_.GetEditPublic();
  CControlCommandWorkers* workers = CommandWorkersOf(control_);
  PasteChoice choice;
  if (!caret || !edit || !workers || !ChoosePasteFormat(*edit, &data, control_.GetDocumentStateFlags(), choice)) {
    return 0;
  }
  if (choice.choice != PasteChoice::kIntoText) return 0;
  CRangeUnit* dragged = DraggedRange();
  DroppedSpan span;
  if (workers->DropContent(data, caret->GetLocation(), choice.format, effect, dragged, span) != 1) return 0;
  if (internalDrag_) {
    landedHere_ = true;
    return 1;
  }
  constexpr int kCharacters = 0;
  if (span.start >= 0 && caret->GetLocation().PartNumber() == span.part) {
    static_cast<void>(caret->SelectRange(span.start, span.end, kCharacters));  // a span the caret cannot hold stays unselected
  }
  return 1;
}

void CControlDropHost::RecordMacroCall(std::int32_t id, std::initializer_list<std::int32_t> args) {
  const std::vector<std::int32_t> values(args);
  static_cast<void>(control_.RecordMacroCall(id, static_cast<std::uint32_t>(values.size()), values.data()));  // records only while recording
}

void CControlDropHost::Beep() { control_.Beep(); }

bool CControlDropHost::EmbedDroppedFile(const std::u16string& path) {
  CEditPublic* edit = control_.GetEditPublic();
  CFrameController* frames = edit ? CFrameController::Of(edit->GetFrameController()) : nullptr;
  ControlContainer* doc = control_.GetClientDoc();
  return frames && doc && InsertFileObject(*frames, *doc, path);
}

void CControlDropHost::PassDroppedFiles(platform::WPARAM drop) {
  static_cast<void>(platform::SendMessage(control_.Window(), platform::WM_DROPFILES, drop, 0));  // the control finishes the drop
}

}  // namespace mavo::ovmavo
