/*
 * Carries out what frame editing asks of the control: errors and events, view conversions, undo,
 * clipboard and, above all, the work on a frame's anchor, the text element that ties the frame to
 * a position. An anchor is found by scanning a text part for the element whose payload holds the
 * frame number; a CEditText then inserts, deletes or lays out lines around it. Moving an anchor
 * checks the target before the text changes. The caret, layout, sheet and undo manager are fetched
 * from the control at each call, and a missing one makes the request fail or do nothing.
 */
#include "editor-control/shell/layout_hosts/control_frame_controller_host.h"

#include <algorithm>

#include "editor-control/automation/macro_value.h"
#include "editor-control/caret/caret_view.h"
#include "editor-control/caret/edit_caret.h"
#include "editor-control/caret/frame_unit.h"
#include "editor-control/caret/frame_unit_overlay.h"
#include "editor-control/clipboard/edit_data_source.h"
#include "editor-control/clipboard/transfer_error.h"
#include "editor-control/common/checked_math.h"
#include "editor-control/editing/edit_public.h"
#include "editor-control/editing/edit_text.h"
#include "editor-control/elements/caret_element.h"
#include "editor-control/frames/frame_classes.h"
#include "editor-control/frames/frame_controller.h"
#include "editor-control/frames/frame_table.h"
#include "editor-control/frames/ole_client_item.h"
#include "editor-control/layout/layout_area.h"
#include "editor-control/layout/layout_line.h"
#include "editor-control/layout/layout_manager.h"
#include "editor-control/layout/text_flow.h"
#include "editor-control/model/text_store_access.h"
#include "editor-control/shell/interfaces/control_container.h"
#include "editor-control/shell/interfaces/control_document.h"
#include "editor-control/shell/interfaces/control_events.h"
#include "editor-control/shell/interfaces/control_mouse_modes.h"
#include "editor-control/shell/core/vantor_control.h"
#include "editor-control/shell/edit_hosts/edit_command_workers.h"
#include "editor-control/shell/layout_hosts/caret_view_host.h"
#include "editor-control/textstore/text_elements.h"
#include "editor-control/textstore/undo_manager.h"
#include "editor-control/views/grid_geometry.h"
#include "editor-control/views/tile_manager.h"
#include "editor-control/views/tile_windows.h"
#include "editor-control/views/view_settings.h"
#include "platform/com/class_registry.h"
#include "platform/com/ole_object.h"
#include "platform/macro/macro_runtime.h"
#include "platform/text/codepage.h"
#include "platform/window/virtual_keys.h"
#include "platform/window/window_messages.h"
#include "platform/window/window_system.h"

namespace mavo::ovmavo {
namespace {

constexpr std::int32_t kFailed = 0x0101000A;
constexpr std::int32_t kAreaNotAttached = 0x01011388;
constexpr std::int32_t kNothingInsertable = 0x01011389;
constexpr std::int32_t kTextRefusesAnchor = 0x0101138E;
constexpr std::int32_t kEventOperationGuidance = 23;
constexpr std::int32_t kEventDemandJob = 30;
constexpr std::int32_t kEventDrawEditModeChanged = 31;
constexpr std::uint16_t kFrameAnchorType = 48;
// The payload of an anchor is the 32-bit frame number in two char16_t units, low half first.
constexpr std::int32_t kFrameIdUnits = 2;
// A layout box's text area.
constexpr int kFrameTextArea = 4;
// The column whose nearer edge lies at the point.
constexpr int kNearestEdge = 1;

// The position of the frame's anchor unit in the current part; -1 none.
std::int32_t FindAnchor(CEditText& text, std::int32_t index) {
  // The scan runs from the start of the part and the first match wins. While a move has two
  // anchors of one frame in the text, this would find the lower one, so callers look up the old
  // anchor before they insert the new one.
  CTextStoreAccess* access = text.GetAccess();
  if (!access) return -1;
  CTextElements elements(access->GetStore());
  const std::int32_t end = text.GetTextLength();
  for (std::int32_t pos = 0; pos < end; ++pos) {
    std::int32_t length = 0;
    int unitClass = CEditText::kCharacterUnit;
    // The element type is read only at positions that hold an element; the test order keeps plain
    // characters away from GetElementType.
    if (text.GetElementAt(pos, length, unitClass) != tag::kElementKind ||
        elements.GetElementType(pos) != kFrameAnchorType) {
      continue;
    }
    char16_t id[kFrameIdUnits] = {};
    // A short payload is passed over. Otherwise the zeroed buffer could be taken for frame 0.
    if (elements.ReadElementPayload(pos, id, kFrameIdUnits) != kFrameIdUnits) continue;
    // The units 0x0005, 0x0001 give 0x00010005, frame 65541. The high unit is widened to unsigned
    // before the shift, so that a set top bit does not overflow a signed int.
    if (static_cast<std::int32_t>(id[0] | (static_cast<std::uint32_t>(id[1]) << 16)) == index) return pos;
  }
  return -1;
}

}  // namespace

void CControlFrameHost::SetStatusFlag(std::uint32_t n) { control_.SetStatusFlag(n); }
void CControlFrameHost::ClearStatusFlag(std::uint32_t n) { control_.ClearStatusFlag(n); }
void CControlFrameHost::SetLastError(std::int32_t code) { control_.SetLastError(code); }

void CControlFrameHost::ReportError(std::int32_t code, std::int32_t buttons) {
  static_cast<void>(control_.InquireInstructionAccepted(code, buttons));  // the user only acknowledges
}

bool CControlFrameHost::IsMacroRecording() const { return control_.IsMacroRecording(); }

void CControlFrameHost::RecordMacro(std::int32_t function, const std::vector<FrameRecordValue>& values) {
  automation::MacroValue array;
  array.MakeArray();
  // The array's own lower bound is asked for and added to each index, so the values land right
  // whether the array counts from 0 or from 1.
  const std::int32_t lower = platform::MacroArrayLowerBound(array);
  for (std::size_t i = 0; i < values.size(); ++i) {
    automation::MacroValue element;
    if (values[i].millimetres) {
      // Lengths arrive in hundredths of a millimetre and are recorded in millimetres: 1250 becomes
      // 12.5. Other values are recorded as whole numbers.
      element.SetDouble(values[i].value * 0.01);
    } else {
      element.SetLong(values[i].value);
    }
    automation::MacroArray::SetByIndex(array, lower + static_cast<std::int32_t>(i), element);
  }
  control_.FireMacroRecord(function, array);
}

void CControlFrameHost::FireOperationGuidance(std::int32_t message) {
  automation::MacroValue arg;
  arg.SetLong(message);
  static_cast<void>(control_.FireEvent(kEventOperationGuidance, &arg, 1));  // no sink is no failure
}

void CControlFrameHost::FireLock(bool focus, bool menu) { control_.FireLock(focus, menu); }

void CControlFrameHost::Beep() { control_.Beep(); }

void CControlFrameHost::ReportControlError(std::int32_t code) { control_.ReportError(code); }

void CControlFrameHost::FireDrawEditModeChanged(std::int32_t mode) {
  automation::MacroValue arg;
  arg.SetLong(mode);
  static_cast<void>(control_.FireEvent(kEventDrawEditModeChanged, &arg, 1));  // no sink is no failure
}

platform::HWND CControlFrameHost::ViewWindow() {
  CTileSheet* sheet = control_.ActiveSheet();
  return sheet ? sheet->Window() : platform::HWND{};
}

void CControlFrameHost::UpdateView() {
  // a view already gone has nothing to draw
  if (const platform::HWND view = ViewWindow()) static_cast<void>(platform::InvalidateRect(view, nullptr, false));
}

// The caller's page numbers start at 1 while the layout counts from 0, which leaves 0 free to mean
// that no page was hit. A paper whose first page has index 4 answers 5, and it does so for any
// point on that paper, even if it carries more than one page.
std::int32_t CControlFrameHost::PageAtViewPoint(platform::WindowPoint point) {
  CTileSheet* sheet = control_.ActiveSheet();
  DrawHint hint;
  CALayoutManager* layout = control_.GetLayoutManager();
  if (!sheet || !layout || !sheet->HitTestPage(point.x, point.y, hint) || hint.paper < 0) return 0;
  const std::int32_t first = layout->GetPaperFirstPage(hint.paper);
  return first < 0 ? 0 : first + 1;
}

// Takes the 1-based page that PageAtViewPoint answers and goes back to the layout's index with
// page - 1. A page of 0 or less, or one that stands on no paper, answers false and leaves out
// untouched.
bool CControlFrameHost::PagePointInView(std::int32_t page, platform::WindowPoint point, platform::WindowPoint& out) {
  CTileSheet* sheet = control_.ActiveSheet();
  CALayoutManager* layout = control_.GetLayoutManager();
  const std::int32_t paper = layout && page > 0 ? layout->GetPaperOfPage(page - 1) : -1;
  if (!sheet || paper < 0) return false;
  out = sheet->PageToClient({0, paper}, point.x, point.y);
  return true;
}

// Moves the point and answers true only when the grid applies; on false the point is unchanged, so
// the caller can use it either way.
bool CControlFrameHost::SnapFigurePoint(std::int32_t page, platform::WindowPoint& point) {
  CTileManager* tiles = control_.GetTileManager();
  const ViewSettings* settings = tiles ? tiles->ActivePaneSettings() : nullptr;
  if (!settings || page <= 0) return false;
  const bool snaps = settings->grid.snapMode != 0;
  // GetKeyState sets the high bit of its 16-bit answer while the key is down, which makes the
  // value negative.
  const bool alt = platform::GetKeyState(platform::VK_MENU) < 0;
  // Alt turns the grid setting round for as long as it is held. With snapping on, Alt leaves the
  // point free; with snapping off, Alt snaps it. Equal flags therefore mean that nothing is to be
  // snapped.
  if (snaps == alt) return false;
  point = SnapToGrid(tiles, control_.GetLayoutManager(), point.x, point.y, page - 1, GridGeometry::kNearest,
                     GridGeometry::kNearest);
  return true;
}

void CControlFrameHost::PostControlCommand(std::uint16_t id) {
  // a control whose window is gone takes no command
  if (const platform::HWND window = control_.Window()) static_cast<void>(platform::PostMessage(window, platform::WM_COMMAND, id, 0));
}

bool CControlFrameHost::IsBusy() const { return false; }

bool CControlFrameHost::IsDraftScreen() const {
  const CEditPublic* edit = control_.GetEditPublic();
  return edit && edit->IsDraftScreen() != 0;
}

void CControlFrameHost::InvalidatePageRect(std::int32_t, std::int32_t, std::int32_t, std::int32_t) {
  // The panes' sheets map page rectangles to their windows; until a frame
  // knows its page the whole pane area is redrawn, never less.
  if (CTileManager* tiles = control_.GetTileManager()) static_cast<void>(platform::InvalidateRect(tiles->Window(), nullptr, false));
}

void CControlFrameHost::EndUndoStep() {
  if (CUndoManager* undo = control_.GetUndoManager()) static_cast<void>(undo->EndStep());  // 0: nothing was open
}

void CControlFrameHost::RollbackUndoStep() {
  if (CUndoManager* undo = control_.GetUndoManager()) static_cast<void>(undo->RollbackStep(true));  // 0: nothing open
}

// Answers 0 for an allowed place, else the error code that tells why not. The area's kind is
// judged first, for every anchor kind. Only anchor kind 0, which goes in at the exact position,
// also asks the text whether it takes an insertion there; the other kinds are put at the start of
// a line and pass on the area alone.
std::int32_t CControlFrameHost::CheckPlace(std::int32_t anchorKind, int areaKind, CEditText& text, const AreaRef& ref,
                                          std::int32_t page, std::int32_t position, std::int32_t line) {
  if (const std::int32_t refused = CFrameController::AreaRefusal(anchorKind, areaKind)) return refused;
  return anchorKind != 0 || text.CanInsertAt(ref, page, position, line) ? 0 : kTextRefusesAnchor;
}

// The tests run from no caret, to no area, to no position, so the code answered names the first
// thing that is lacking. InsertAnchorAtCaret relies on a 0 from here to mean that the edit and its
// caret exist.
std::int32_t CControlFrameHost::CheckPlacementAtCaret(std::int32_t anchorKind) {
  CEditPublic* edit = control_.GetEditPublic();
  CEditCaret* caret = edit ? edit->GetCaret() : nullptr;
  if (!caret) return kFailed;
  CEditText text(edit);
  // On a line the layout does not show (a box's text past its last box)
  // the caret stands in no area a frame could be anchored in.
  if (!text.SelectPart(caret->GetPartNumber()) || !text.AttachToArea(caret->GetArea(), caret->GetPage())) {
    return kAreaNotAttached;
  }
  if (caret->GetPositionOfLocation() < 0) return kNothingInsertable;
  return CheckPlace(anchorKind, caret->CaretAreaKind(), text, caret->GetArea(), caret->GetPage(),
                    caret->GetPositionOfLocation(), caret->GetLine());
}

// Compares the caret's line with the first and last line the area holds on the caret's page, both
// ends included. An area that reports a negative first line holds no line to stand in, so the
// answer is false.
bool CControlFrameHost::IsCaretWithinItsArea() {
  CEditPublic* edit = control_.GetEditPublic();
  CEditCaret* caret = edit ? edit->GetCaret() : nullptr;
  if (!caret) return false;
  CEditText text(edit);
  const AreaRef area = caret->GetArea();
  const std::int32_t page = caret->GetPage();
  if (!text.SelectPart(caret->GetPartNumber()) || !text.AttachToArea(area, page)) return false;
  const std::int32_t first = text.Parts().GetAreaFirstLine(area, page);
  const std::int32_t last = text.Parts().GetAreaLastLine(area, page);
  return first >= 0 && caret->GetLine() >= first && caret->GetLine() <= last;
}

// Turns an area number and a page point into a line and a text position. On true, text is attached
// to the area and stands on out.line. On false, out may already be partly filled and must not be
// used.
bool CControlFrameHost::FindPlace(std::int32_t area, platform::WindowPoint point, CEditText& text, Place& out) {
  FrameOperationLayout::Area described;
  if (!layout_.AreaById(area, described) || !layout_.Resolve(area, out.page, out.ref) ||
      !text.AttachToArea(out.ref, out.page)) {
    return false;
  }
  out.areaKind = described.kind;
  out.vertical = described.vertical;
  CControlCaretView view(control_);
  const std::uint16_t part = text.GetPartNumber();
  // The line and column lookups below work in area coordinates, so the page point is converted
  // once for both.
  const PagePoint at = view.PageToArea(out.ref, out.page, {point.x, point.y});
  // Above the area's text its first line answers, below it its last one.
  out.line = view.GetLineAtY(part, out.ref, out.page, at.y);
  const std::int32_t first = text.GetAreaFirstLine();
  if (out.line < first) out.line = first;
  while (out.line > first && (text.SetLine(out.line) != out.line || text.GetLineStart() < 0)) --out.line;
  // The loop leaves the first line untested, so the line is set once more here. That also puts
  // text on the line whose columns are read next. A negative line means that the area has none.
  if (out.line < 0 || text.SetLine(out.line) != out.line) return false;
  // A line without columns, such as an empty one, can still take an anchor at its start.
  const std::int32_t last = text.GetLastColumn(true);
  if (last < 0) {
    out.position = text.GetLineStart();
  } else {
    // The clamp keeps a point beside the text on the line: with last at 7, a hit on column 12
    // becomes 7 and one on -1 becomes 0.
    const std::int32_t column = std::clamp(view.GetColumnAtX(part, out.line, at.x, kNearestEdge), 0, last);
    // Before the column's outermost element: a cell shown from inside an
    // element (as a frame's anchor is) is no place to insert at.
    out.position = text.GetColumnPosition(column, 0, true);
  }
  return out.position >= 0;
}

// Tries a place without touching the document. It goes through the same FindPlace and CheckPlace
// as InsertAnchorAt, so a place refused here would be refused there as well; keep the two in step.
std::int32_t CControlFrameHost::CheckPlacementAt(std::int32_t area, platform::WindowPoint point,
                                                 std::int32_t anchorKind) {
  CEditPublic* edit = control_.GetEditPublic();
  if (!edit) return kFailed;
  CEditText text(edit);
  Place place;
  if (!FindPlace(area, point, text, place)) return kAreaNotAttached;
  return CheckPlace(anchorKind, place.areaKind, text, place.ref, place.page, place.position, place.line);
}

// The new anchor goes in first and the old one out after it, so that the
// frame never loses its anchor (which would delete it); then one relayout.
bool CControlFrameHost::InsertAnchorAt(std::int32_t index, std::int32_t area, platform::WindowPoint point,
                                       std::int32_t anchorKind, std::int32_t& lineBase) {
  CEditPublic* edit = control_.GetEditPublic();
  // Kind 0 goes to the exact position under the point, kind 1 to the start of that line. Other
  // kinds are not moved here.
  if (!edit || (anchorKind != 0 && anchorKind != 1)) return false;
  // Two texts are held because the old anchor may stand in a different part from the new place:
  // old stays on the part the anchor is in, while text is attached to the target area.
  CEditText old(edit);
  std::int32_t from = -1;
  if (!SelectAnchorPart(old, index, from)) return false;
  // Taken now, before any change, because the relayout at the end has to begin at the higher of
  // the old and the new line.
  const std::int32_t oldLine = old.SetLineOfPosition(from);
  CEditText text(edit);
  Place place;
  if (!FindPlace(area, point, text, place) ||
      CheckPlace(anchorKind, place.areaKind, text, place.ref, place.page, place.position, place.line) != 0 ||
      text.SetLine(place.line) != place.line) {
    return false;
  }
  CControlCaretView view(control_);
  CaretLineBox box;
  if (!view.GetLineBox(text.GetPartNumber(), place.line, box)) return false;
  // The line's top is turned into page coordinates before the text changes. Lines of a vertical
  // area follow each other along x, so its base is the x value; otherwise it is y.
  const PagePoint top = view.AreaToPage(place.ref, place.page, {0, box.top});
  lineBase = place.vertical ? top.x : top.y;
  const std::int32_t to = anchorKind == 0 ? place.position : text.GetLineStart();
  // Positions count within one part, so the old anchor's position needs correcting only if both
  // anchors share a part.
  const bool samePart = old.GetPartNumber() == text.GetPartNumber();
  const std::int32_t inserted = to >= 0 ? text.InsertFrameAnchor(to, index, false, false) : 0;
  if (inserted <= 0) return false;
  // An insertion at or before the old anchor pushes it back by the units inserted: with from at
  // 40, to at 25 and 6 units inserted, the old anchor is now at 46. Without this step the deletion
  // below would hit the wrong unit. An insertion further on leaves from as it was.
  if (samePart && to <= from) from = ClampedAdd(from, inserted);
  if (samePart) {
    if (text.DeleteFrameAnchor(from, false) <= 0) return false;
    if (text.SetLine(std::min(place.line, std::max(oldLine, 0))) < 0) return false;
    static_cast<void>(text.RelayoutLineSpan(text.GetCurrentLine(), CEditText::kToTextEnd));  // always 1
    return true;
  }
  // With two parts one relayout cannot cover both changes. The deletion passes true here, where
  // the branch above passes false, and the explicit relayout then serves the target part from the
  // new anchor's line on.
  if (old.DeleteFrameAnchor(from, true) <= 0) return false;
  static_cast<void>(text.RelayoutLineSpan(place.line, CEditText::kToTextEnd));  // always 1
  return true;
}

bool CControlFrameHost::InsertAnchorAtCaret(std::int32_t index, std::int32_t anchorKind) {
  // For kinds outside 0 to 2 no anchor goes into the text, and that counts as success.
  if (anchorKind < 0 || anchorKind > 2) return true;
  // Besides judging the place, this proves that the edit and its caret exist; the pointers fetched
  // below are used without a test for that reason.
  if (CheckPlacementAtCaret(anchorKind) != 0) return false;
  CEditPublic* edit = control_.GetEditPublic();
  CEditCaret* caret = edit->GetCaret();
  CEditText text(edit);
  if (!text.SelectPart(caret->GetPartNumber())) return false;
  std::int32_t position = caret->GetPositionOfLocation();
  if (anchorKind != 0) {
    std::int32_t line = caret->GetLine();
    // A page frame stands at its paragraph, a line frame at its line.
    if (anchorKind == 2) line = text.GetParagraphFirstLine(line);
    if (line < 0 || text.SetLine(line) != line) return false;
    position = text.GetLineStart();
  }
  return position >= 0 && text.InsertFrameAnchor(position, index, false, true) > 0;
}

bool CControlFrameHost::CopyFramesToClipboard(const std::vector<std::int32_t>& frames) {
  CControlCommandWorkers* workers = CommandWorkersOf(control_);
  return workers && workers->CopyFrames(frames) == transfer::kDone;
}

bool CControlFrameHost::CopyFramesToFragment(const std::vector<std::int32_t>& frames,
                                             std::shared_ptr<platform::Storage>& out) {
  CControlCommandWorkers* workers = CommandWorkersOf(control_);
  // A finished copy that left no storage counts as a failure, so on true the caller may use out
  // without testing it.
  return workers && workers->CopyFramesToStorage(frames, out) == transfer::kDone && out;
}

platform::DataSource* CControlFrameHost::NewDragSource() {
  CEditPublic* edit = control_.GetEditPublic();
  return edit ? CEditDataSource::Create(edit) : nullptr;
}

// Switching on goes through the frame unit, which shows its selection. Switching off hides the
// overlay directly and makes no call that drops the selection, so the same frames can be shown
// again later.
void CControlFrameHost::ShowFrameFeedback(bool on) {
  CEditCaret* caret = control_.GetEditCaret();
  CFrameUnit* unit = caret ? caret->GetFrameUnit() : nullptr;
  if (!unit) return;
  if (on) {
    unit->ShowSelection();
    return;
  }
  CaretView* view = caret->View();
  FrameUnitOverlay* overlay = view ? view->FrameOverlay() : nullptr;
  if (overlay && overlay->Exists()) overlay->Show(false);
}

// Searches the caret's part first and then part 0; an anchor in any other part is not found. On
// true, text stays on the part that holds the anchor and at is a position within that part, so
// callers must go on with this same text. On false, text may have been left on another part than
// before.
bool CControlFrameHost::SelectAnchorPart(CEditText& text, std::int32_t index, std::int32_t& at) {
  CEditCaret* caret = control_.GetEditCaret();
  if (!caret) return false;
  for (std::uint16_t part : {caret->GetPartNumber(), std::uint16_t{0}}) {
    if (!text.SelectPart(part)) continue;
    at = FindAnchor(text, index);
    if (at >= 0) return true;
  }
  return false;
}

bool CControlFrameHost::RemoveAnchor(std::int32_t index) {
  CEditPublic* edit = control_.GetEditPublic();
  if (!edit) return false;
  CEditText text(edit);
  std::int32_t at = -1;
  if (!SelectAnchorPart(text, index, at)) return false;
  std::int32_t length = 0;
  int unitClass = CEditText::kCharacterUnit;
  // Fetches the anchor's length, so that the deletion takes the whole element and not just its
  // first unit.
  static_cast<void>(text.GetElementAt(at, length, unitClass));  // the unit was just found there
  return text.DeleteSpan(at, length, true) > 0;
}

// Right after the anchor it copies, so that the copy stacks on the same
// line and an in-text copy follows its frame.
bool CControlFrameHost::InsertAnchorBeside(std::int32_t index, std::int32_t beside) {
  CEditPublic* edit = control_.GetEditPublic();
  if (!edit) return false;
  CEditText text(edit);
  std::int32_t at = -1;
  if (!SelectAnchorPart(text, beside, at)) return false;
  std::int32_t length = 0;
  int unitClass = CEditText::kCharacterUnit;
  static_cast<void>(text.GetElementAt(at, length, unitClass));  // the unit was just found there
  // The new anchor goes to the first position behind the copied one: for an anchor of 6 units at
  // 40 that is 46. The lower limit of 1 makes sure that it never lands in front of its model.
  return text.InsertFrameAnchor(ClampedAdd(at, std::max(length, 1)), index, false, true) > 0;
}

// Also leaves text standing on the anchor's line, which GetAnchorPlace needs for its column and
// page lookups.
bool CControlFrameHost::SelectAnchorLine(CEditText& text, std::int32_t index, std::int32_t& at, std::int32_t& line) {
  if (!SelectAnchorPart(text, index, at)) return false;
  line = text.SetLineOfPosition(at);
  return line >= 0;
}

bool CControlFrameHost::RelayoutAnchorLine(std::int32_t index) {
  CEditPublic* edit = control_.GetEditPublic();
  if (!edit) return false;
  CEditText text(edit);
  std::int32_t at = -1, line = -1;
  if (!SelectAnchorLine(text, index, at, line)) return false;
  // The span begins and ends at the same line, so just the anchor's line is asked for; this suits
  // a change that leaves the text itself alone.
  static_cast<void>(text.RelayoutLineSpan(line, line));  // always 1
  return true;
}

bool CControlFrameHost::GetAnchorPlace(std::int32_t index, std::int32_t& row, std::int32_t& column) {
  CEditPublic* edit = control_.GetEditPublic();
  if (!edit) return false;
  CEditText text(edit);
  std::int32_t at = -1, line = -1;
  if (!SelectAnchorLine(text, index, at, line)) return false;
  // Looked up before row and column are written, so a failure leaves both as the caller had them.
  const std::int32_t found = text.FindColumnOfPosition(at, true, false);
  if (found < 0) return false;
  row = line - std::clamp(text.GetCurrentPageFirstLine(), 0, line);
  column = found;
  return true;
}

bool CControlFrameHost::MoveCaretIntoFrameText(std::int32_t index) {
  // The layout manager is asked for only when the control has a document model.
  CALayoutManager* layout = control_.GetDocumentModel() ? control_.GetLayoutManager() : nullptr;
  CEditCaret* caret = control_.GetEditCaret();
  CLayoutArea* text = layout && caret ? layout->FindFrameArea(index) : nullptr;
  // Only a box has text of its own to enter; the area of any other frame answers false before the
  // edit mode is touched.
  if (!text || text->Kind() != CLayoutArea::kFrameText) return false;
  // The box's text is edited as text: frame editing ends first.
  constexpr std::int32_t kFrameEditing = 6;
  constexpr std::int32_t kTextEditing = 1;
  if (control_.EditMode() == kFrameEditing) static_cast<void>(control_.SetEditMode(kTextEditing));  // with an engine the switch is taken
  const std::int32_t page = layout->GetPageIndexOfArea(text);
  // A box that is on no page offers the caret no place. Frame editing has already been left by
  // then, even if the answer is false.
  return page >= 0 && caret->JumpToLocation(text->GetAreaRef(), page) == 1;
}

// Tries three sources in turn: the owner of the box text the caret stands in, the anchor at the
// caret's text position, and the anchor element read at the caret's location. The answer is the
// frame number, or -1 when none of them gives one.
std::int32_t CControlFrameHost::FrameAtCaret() {
  CEditPublic* edit = control_.GetEditPublic();
  CEditCaret* caret = edit ? edit->GetCaret() : nullptr;
  if (!caret) return -1;
  const AreaRef area = caret->GetArea();
  // Inside a box the area names its frame, so no anchor has to be searched for.
  if (area.kind == kFrameTextArea) return area.owner;
  CEditText text(edit);
  const std::int32_t at = caret->GetPositionOfLocation();
  // The part is selected before its store is asked for, since the caret's position counts within
  // that part.
  CTextStoreAccess* access = text.SelectPart(caret->GetPartNumber()) ? text.GetAccess() : nullptr;
  if (!access || at < 0) return -1;
  std::int32_t length = 0;
  int unitClass = CEditText::kCharacterUnit;
  CTextElements elements(access->GetStore());
  if (text.GetElementAt(at, length, unitClass) != tag::kElementKind || elements.GetElementType(at) != kFrameAnchorType) {
    // A caret on the anchor's cell stands on the unit its part shows.
    const std::int64_t id = caret_element::ReadIdAt(*edit, caret->GetLocation(), kFrameAnchorType);
    // The number arrives in 64 bits. The bounds are tested before it is narrowed, so a missing or
    // oversized number gives -1 and not some other frame.
    return id >= 0 && id <= 0x7FFFFFFF ? static_cast<std::int32_t>(id) : -1;
  }
  char16_t id[kFrameIdUnits] = {};
  if (elements.ReadElementPayload(at, id, kFrameIdUnits) != kFrameIdUnits) return -1;
  return static_cast<std::int32_t>(id[0] | (static_cast<std::uint32_t>(id[1]) << 16));
}

// Frames of a line stand from its top on (they take their room before the
// line is composed), and its band reaches the next line's top; the first
// band that holds the frame's leading edge is its line.
int CControlFrameHost::ReanchorAtLine(std::int32_t index, const platform::WindowRect& rect, std::int32_t& lineBase) {
  // Answers 1 when the anchor stands on the chosen line, whether moved or already there; 0 when a
  // needed area, line or position is missing; and -1 when the text refuses the place or an edit
  // fails. lineBase may have been written in all three cases.
  CALayoutManager* layout = control_.GetDocumentModel() ? control_.GetLayoutManager() : nullptr;
  const CLayoutArea* frame = layout ? layout->FindFrameArea(index) : nullptr;
  CLayoutArea* area = frame ? frame->GetParent() : nullptr;
  const CTextFlow* flow = area ? area->GetFlow() : nullptr;
  if (!flow || area->GetFirstLine() < 0) return 0;
  const std::int32_t page = layout->GetPageIndexOfArea(area);
  const bool vertical = area->IsVerticalArea();
  const AreaRect content = area->GetContentRect();
  std::int32_t width = 0, height = 0;
  area->GetSize(width, height);
  std::int32_t chosen = -1;
  for (std::int32_t l = area->GetFirstLine(); l <= area->GetLastLine(); ++l) {
    const CLayoutLine* line = flow->GetLine(l);
    if (!line) break;
    const CLayoutLine* next = l < area->GetLastLine() ? flow->GetLine(l + 1) : nullptr;
    // Lines of a vertical area run from its right edge to the left: with the content's left at
    // 100, a width of 500 and a line top of 60 the band begins at 540. In a horizontal area it
    // begins at the content's top plus the line's top. The last line has no next one to measure
    // to, so its band gets an extent of 0.
    const CFrameController::LineBand band{
        vertical ? ClampedSub(ClampedAdd(content.left, width), line->top) : ClampedAdd(content.top, line->top),
        next ? ClampedSub(next->top, line->top) : 0, vertical};
    // Set before the test, so that a rectangle no band holds, such as one below the text, ends up
    // at the last line looked at, with lineBase to match.
    chosen = l;
    lineBase = band.from;
    if (CFrameController::IsWithinLine(band, rect)) break;
  }
  const std::int32_t old = frame->GetAnchorLine();
  if (chosen < 0) return 0;
  // The frame moved within the reach of its own line: the text needs no edit, and lineBase already
  // holds that line's base.
  if (chosen == old) return 1;
  const AreaRef ref = area->GetAreaRef();
  CEditText text(control_.GetEditPublic());
  if (!text.AttachToArea(ref, page) || text.SetLine(chosen) != chosen) return 0;
  const std::int32_t to = text.GetLineStart();
  // Both positions are found before the insertion. Afterwards the text holds two anchors with this
  // number, and FindAnchor would answer the lower one, which may be the new one.
  std::int32_t from = FindAnchor(text, index);
  if (to < 0 || from < 0) return 0;
  if (!text.CanInsertAt(ref, page, to, chosen)) return -1;
  // Both changes first, then one relayout from the higher line: the frame
  // never stands at two anchors.
  const std::int32_t inserted = text.InsertFrameAnchor(to, index, false, false);
  if (inserted <= 0) return -1;
  // As in InsertAnchorAt, an insertion at or before the old anchor moves it back: with to at 10,
  // from at 30 and 6 units inserted, it is deleted at 36.
  if (to <= from) from = ClampedAdd(from, inserted);
  if (text.DeleteFrameAnchor(from, false) <= 0) return -1;
  if (text.SetLine(std::min(chosen, old)) < 0) return -1;
  static_cast<void>(text.RelayoutLineSpan(text.GetCurrentLine(), CEditText::kToTextEnd));  // always 1
  return 1;
}

bool CControlFrameHost::BoxTextFits(std::int32_t, std::int32_t width, std::int32_t height) {
  // The box's lines are measured by the layout when it lays the box out; a
  // box of no extent holds no text.
  return width > 0 && height > 0;
}

bool CControlFrameHost::SelectFrameAtPoint(std::int32_t index, std::int32_t page, platform::WindowPoint point,
                                           bool add) {
  ControlMouse* mouse = control_.GetMouseHost();
  return mouse && mouse->SelectFrameAt(index, page, {point.x, point.y}, add);
}

// Goes from the frame number to the embedded frame in the document's table, and from that frame's
// item number to the object in the container. Each cast gives null for an entry of another kind,
// so a frame that is no embedded object answers null.
COelFrameInfo* CControlFrameHost::FrameItem(std::int32_t index) {
  CFrameTable* table = control_.GetDocumentFrameTable();
  const auto* frame = table ? dynamic_cast<const CEmbedFrame*>(table->GetFrame(index)) : nullptr;
  ControlContainer* items = control_.GetClientDoc();
  // The sign is tested before the number is made unsigned; -1 would otherwise be looked up as item
  // 4294967295.
  if (!frame || !items || frame->ClientItemNumber() < 0) return nullptr;
  return dynamic_cast<COelFrameInfo*>(items->FindItem(static_cast<std::uint32_t>(frame->ClientItemNumber())));
}

// Makes a new object of the class that progId names. On null the control's last error tells the
// reason: an empty or unregistered name and a missing container share one code, a failed creation
// has another.
COelFrameInfo* CControlFrameHost::MakeObjectItem(const std::u16string& progId) {
  constexpr std::int32_t kUnknownClass = 0x01011454;
  constexpr std::int32_t kCannotMake = 0x01011464;
  constexpr std::int32_t kFailed = 0x0101000A;
  ControlContainer* items = control_.GetClientDoc();
  platform::CLSID clsid{};
  if (!items || progId.empty() || platform::Failed(platform::CLSIDFromProgID(platform::UnicodeToAnsi(progId), clsid))) {
    control_.SetLastError(kUnknownClass);
    return nullptr;
  }
  const platform::HRESULT made = items->InsertByClass(clsid, nullptr, nullptr, false);
  // The insertion hands back a result code but no item, so the new one is read as the container's
  // current item. Keep this directly after the insertion, before another call can change which
  // item is current.
  auto* item = platform::Succeeded(made) ? dynamic_cast<COelFrameInfo*>(items->GetCurrentItem()) : nullptr;
  if (!item) {
    // Lack of memory gets the general failure code. Every other case is reported as an object that
    // cannot be made, including an insertion that succeeded but left no item of the expected type.
    control_.SetLastError(made == platform::E_OUTOFMEMORY ? kFailed : kCannotMake);
    return nullptr;
  }
  item->SetProgId(progId);
  item->ResetSizes();
  return item;
}

void CControlFrameHost::FireObjectMade(std::int32_t index) {
  constexpr std::int32_t kEventObjectMade = 44;
  CFrameController* frames = CFrameController::Of(control_.GetEditPublic() ? control_.GetEditPublic()->GetFrameController() : nullptr);
  ControlDocument* document = control_.GetDocument();
  if (!frames || !document || index < 0) return;
  automation::MacroValue object;
  // The document fills in the value that the event passes to its sink, so this has to come before
  // the event is fired.
  document->AnswerFrameObject(*frames, index, object);
  static_cast<void>(control_.FireEvent(kEventObjectMade, &object, 1));  // no sink is no failure
}

std::int32_t CControlFrameHost::InquireInstruction(std::int32_t code, std::int32_t buttons) {
  return control_.InquireInstruction(code, buttons);
}

void CControlFrameHost::FireDemandJob(std::int32_t kind) {
  automation::MacroValue arg;
  arg.SetLong(kind);
  static_cast<void>(control_.FireEvent(kEventDemandJob, &arg, 1));  // no sink is no failure
}

bool CControlFrameHost::RetrackPointerOperation() {
  ControlMouse* mouse = control_.GetMouseHost();
  return mouse && mouse->RetrackFrameDrag();
}

bool CControlFrameHost::DropPointerOperation() {
  ControlMouse* mouse = control_.GetMouseHost();
  return mouse && mouse->DropFrameDrag();
}

void CControlFrameHost::ForgetPendingSelection() {
  if (CEditCaret* caret = control_.GetEditCaret()) caret->ForgetPendingFrame();
}

void CControlFrameHost::RefreshFrameEditCaret() {
  // outside frame editing there is nothing to leave
  if (CEditCaret* caret = control_.GetEditCaret()) static_cast<void>(caret->RefreshFrameEditCaret());
}

void CControlFrameHost::PlaceCaretAgain() {
  // a caret that cannot be placed keeps its place
  if (CEditCaret* caret = control_.GetEditCaret()) static_cast<void>(caret->UpdateCaretPosition());
}

void CControlFrameHost::ClearUndoLog() {
  if (CUndoManager* undo = control_.GetUndoManager()) undo->Clear();
}

// The unit selects so that the frame is outlined with the others, on the
// page the frame is laid out on. While the unit picks a point or runs a
// prepared operation only the frame list's selection changes.
bool SelectFrameForEditing(CVantorControl& control, CFrameController& frames, std::int32_t index, bool add) {
  // Enters frame editing if needed and selects the frame there. On true the frame is selected in
  // the frame list; with add false that list is emptied first where it is handled directly below.
  CEditCaret* caret = control.GetEditCaret();
  if (!caret) return false;
  // Remembers whether this call switched the mode, so that a failure at the end leaves frame
  // editing only if it was entered here.
  const bool entered = control.EditMode() != mouse_modes::kModeFrames;
  if (entered &&
      (control.SetEditMode(mouse_modes::kModeFrames) != 1 || control.EditMode() != mouse_modes::kModeFrames)) {
    return false;
  }
  CFrameUnit* unit = caret->GetFrameUnit();
  // Here the unit is busy with something other than pointer editing, so neither the caret nor the
  // unit is touched.
  if (unit && unit->GetState() != CFrameUnit::kPointerEdit) {
    if (!add) frames.GetSelection().Clear();
    return frames.GetSelection().Select(index);
  }
  FrameOperationLayout* layout = frames.Host() ? frames.Host()->GetOperationLayout() : nullptr;
  const std::int32_t page = layout ? layout->FramePage(index) : -1;
  platform::WindowRect box{};
  // No jump is made when the frame's page is unknown or is the caret's own. Otherwise the caret
  // goes to the frame's top left corner on that page, and if the bounds cannot be had or the jump
  // fails, the unit is not asked to select.
  const bool onPage = page < 0 || page == caret->GetLocation().page ||
                      (frames.GetFrameBounds(index, box) && caret->JumpToPoint({box.left, box.top}, 0, page));
  // The unit's answer is checked against the frame list as well, so true means that the list
  // really holds the frame as selected.
  if (unit && onPage && unit->SelectFrame(index, add) && frames.GetSelection().IsSelected(index)) return true;
  // Frame editing entered for nothing is left again.
  if (entered) static_cast<void>(control.SetEditMode(mouse_modes::kModeText));  // with an engine the switch is taken
  return false;
}

}  // namespace mavo::ovmavo
