#include "editor-control/shell/control_frame_controller_host.h"

#include <algorithm>

#include "editor-control/automation/macro_value.h"
#include "editor-control/common/checked_math.h"
#include "editor-control/caret/edit_caret.h"
#include "editor-control/editing/edit_public.h"
#include "editor-control/editing/edit_text.h"
#include "editor-control/frames/frame_controller.h"
#include "editor-control/layout/layout_area.h"
#include "editor-control/layout/layout_line.h"
#include "editor-control/layout/layout_manager.h"
#include "editor-control/layout/text_flow.h"
#include "editor-control/model/text_store_access.h"
#include "editor-control/clipboard/transfer_error.h"
#include "editor-control/shell/control_events.h"
#include "editor-control/shell/edit_command_workers.h"
#include "editor-control/shell/vantor_control.h"
#include "editor-control/textstore/text_elements.h"
#include "editor-control/textstore/undo_manager.h"
#include "editor-control/views/tile_manager.h"
#include "platform/macro/macro_runtime.h"
#include "platform/window/window_system.h"

namespace mavo::ovmavo {
namespace {

constexpr std::int32_t kFailed = 0x0101000A;
constexpr std::int32_t kAreaNotAttached = 0x01011388;
constexpr std::int32_t kNothingInsertable = 0x01011389;
constexpr std::int32_t kLineFrameOutsideText = 0x0101138C;
constexpr std::int32_t kInTextFrameOutsideText = 0x0101138D;
constexpr std::int32_t kTextRefusesAnchor = 0x0101138E;
constexpr std::int32_t kPageFrameOutsideBody = 0x0101138F;
constexpr std::int32_t kEventOperationGuidance = 23;
constexpr std::uint16_t kFrameAnchorType = 48;
constexpr std::int32_t kFrameIdUnits = 2;
// Area kinds.
constexpr int kBodyArea = 2;
constexpr int kHeaderArea = 3;
constexpr int kFrameTextArea = 4;
constexpr int kCellArea = 9;

bool IsTextArea(int kind) { return kind == kBodyArea || kind == kHeaderArea || kind == kFrameTextArea; }

// The position of the frame's anchor unit in the current part; -1 none.
std::int32_t FindAnchor(CEditText& text, std::int32_t index) {
  CTextStoreAccess* access = text.GetAccess();
  if (!access) return -1;
  CTextElements elements(access->GetStore());
  const std::int32_t end = text.GetTextLength();
  for (std::int32_t pos = 0; pos < end; ++pos) {
    std::int32_t length = 0;
    int unitClass = CEditText::kCharacterUnit;
    if (text.GetElementAt(pos, length, unitClass) != tag::kElementKind ||
        elements.GetElementType(pos) != kFrameAnchorType) {
      continue;
    }
    char16_t id[kFrameIdUnits] = {};
    if (elements.ReadElementPayload(pos, id, kFrameIdUnits) != kFrameIdUnits) continue;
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
  const std::int32_t lower = platform::MacroArrayLowerBound(array);
  for (std::size_t i = 0; i < values.size(); ++i) {
    automation::MacroValue element;
    if (values[i].millimetres) {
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

std::int32_t CControlFrameHost::CheckPlacementAtCaret(std::int32_t anchorKind) {
  CEditPublic* edit = control_.GetEditPublic();
  CEditCaret* caret = edit ? edit->GetCaret() : nullptr;
  if (!caret) return kFailed;
  CEditText text(edit);
  if (!text.SelectPart(caret->GetPartNumber())) return kAreaNotAttached;
  if (caret->GetPositionOfLocation() < 0) return kNothingInsertable;
  const int area = caret->CaretAreaKind();
  switch (anchorKind) {
    case 0:
      if (!IsTextArea(area) && area != kCellArea) return kInTextFrameOutsideText;
      return text.CanInsertAt(caret->GetArea(), caret->GetPage(), caret->GetPositionOfLocation(), caret->GetLine())
                 ? 0
                 : kTextRefusesAnchor;
    case 1: return IsTextArea(area) ? 0 : kLineFrameOutsideText;
    case 2: return area == kBodyArea ? 0 : kPageFrameOutsideBody;
    default: return 0;
  }
}

bool CControlFrameHost::InsertAnchorAtCaret(std::int32_t index, std::int32_t anchorKind) {
  if (anchorKind < 0 || anchorKind > 2) return true;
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
  CControlCommandWorkers* workers = control_.CommandWorkers();
  return workers && workers->CopyFrames(frames) == transfer::kDone;
}

bool CControlFrameHost::RemoveAnchor(std::int32_t index) {
  CEditPublic* edit = control_.GetEditPublic();
  CEditCaret* caret = edit ? edit->GetCaret() : nullptr;
  if (!caret) return false;
  CEditText text(edit);
  for (std::uint16_t part : {caret->GetPartNumber(), std::uint16_t{0}}) {
    if (!text.SelectPart(part)) continue;
    const std::int32_t at = FindAnchor(text, index);
    if (at < 0) continue;
    std::int32_t length = 0;
    int unitClass = CEditText::kCharacterUnit;
    static_cast<void>(text.GetElementAt(at, length, unitClass));  // the unit was just found there
    return text.DeleteSpan(at, length, true) > 0;
  }
  return false;
}

// Frames of a line stand from its top on (they take their room before the
// line is composed), and its band reaches the next line's top; the first
// band that holds the frame's leading edge is its line.
int CControlFrameHost::ReanchorAtLine(std::int32_t index, const platform::WindowRect& rect, std::int32_t& lineBase) {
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
    const CFrameController::LineBand band{
        vertical ? ClampedSub(ClampedAdd(content.left, width), line->top) : ClampedAdd(content.top, line->top),
        next ? ClampedSub(next->top, line->top) : 0, vertical};
    chosen = l;
    lineBase = band.from;
    if (CFrameController::IsWithinLine(band, rect)) break;
  }
  const std::int32_t old = frame->GetAnchorLine();
  if (chosen < 0) return 0;
  if (chosen == old) return 1;
  const AreaRef ref = area->GetAreaRef();
  CEditText text(control_.GetEditPublic());
  if (!text.AttachToArea(ref, page) || text.SetLine(chosen) != chosen) return 0;
  const std::int32_t to = text.GetLineStart();
  std::int32_t from = FindAnchor(text, index);
  if (to < 0 || from < 0) return 0;
  if (!text.CanInsertAt(ref, page, to, chosen)) return -1;
  // Both changes first, then one relayout from the higher line: the frame
  // never stands at two anchors.
  const std::int32_t inserted = text.InsertFrameAnchor(to, index, false, false);
  if (inserted <= 0) return -1;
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

}  // namespace mavo::ovmavo
