#include "editor-control/shell/control_frame_controller_host.h"

#include "editor-control/automation/macro_value.h"
#include "editor-control/caret/edit_caret.h"
#include "editor-control/editing/edit_public.h"
#include "editor-control/editing/edit_text.h"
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
    case 0: return IsTextArea(area) || area == kCellArea ? 0 : kInTextFrameOutsideText;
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

bool CControlFrameHost::BoxTextFits(std::int32_t, std::int32_t width, std::int32_t height) {
  // The box's lines are measured by the layout when it lays the box out; a
  // box of no extent holds no text.
  return width > 0 && height > 0;
}

}  // namespace mavo::ovmavo
