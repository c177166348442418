// The control's edit modes, the sub-modes of the compatibility mode, the
// character-scale report, the accelerator table of the caret's state and the
// keys handed to the host.

#include "editor-control/caret/edit_caret.h"
#include "editor-control/editing/edit_public.h"
#include "editor-control/editing/text_input.h"
#include "editor-control/frames/item_activation_manager.h"
#include "editor-control/automation/macro_string_ref.h"
#include "editor-control/automation/macro_value.h"
#include "editor-control/shell/interfaces/control_events.h"
#include "editor-control/shell/keys/accelerator_tables.h"
#include "editor-control/shell/keys/host_keys.h"
#include "editor-control/shell/core/vantor_control.h"

#include "editor-control/rendering/paint_context.h"
#include "editor-control/views/ime_context.h"
#include "editor-control/views/tile_manager.h"
#include "editor-control/views/view_caret.h"

#include <array>
#include <string>

namespace mavo::ovmavo {
namespace {

constexpr std::uint32_t kFlagSubMode = 1;
constexpr std::uint32_t kFlagFigureEditing = 24;
constexpr std::uint32_t kFlagMode11 = 30;
constexpr std::int32_t kModeNormal = 1;
constexpr std::int32_t kModeRuledLines = 2;
constexpr std::int32_t kModeFigure = 10;
constexpr std::int32_t kModeOperation = 11;
constexpr std::int32_t kModeInput = 14;
constexpr std::int32_t kModeFrame = 16;
constexpr std::int32_t kSubModeTable = 5;
constexpr std::uint32_t kDocumentGadgetBits = 0x3;

// The caret mode of each edit mode 0-15; 16 keeps the caret mode.
constexpr std::array<int, 16> kCaretModeOf{0, 1, 2, 3, 6, 7, 5, 4, 8, 10, 14, 0, 11, 12, 15, 13};

}  // namespace

bool CVantorControl::ForbidsScaleGadget() {
  return (GetDocumentStateFlags() & kDocumentGadgetBits) != 0 || editMode_ != kModeNormal || !compatibilityMode_;
}

void CVantorControl::ReportCharScale(bool display, std::u16string_view name) {
  if (display && !compatibilityMode_) return;
  CEditCaret* caret = GetEditCaret();
  std::u16string text(name.empty() && caret ? CCharScaleState::Name(caret->CharScale().Type()) : name);
  automation::MacroValue args[2];
  args[0].SetBool(display && !ForbidsScaleGadget());
  automation::MacroStringRef s(text.c_str());
  args[1].SetString(s);
  FireEvent(kEventRuredCharScaleChanged, args, 2);
}

void CVantorControl::SetCaretMode(int caretMode) {
  // A refused switch keeps the old caret mode; the caret's status says why.
  if (CEditCaret* caret = GetEditCaret()) static_cast<void>(caret->SetMode(caretMode));
}

void CVantorControl::LoadAcceleratorTable(std::uint16_t resourceId) {
  acceleratorLoaded_ = true;
  acceleratorId_ = FindAcceleratorTable(resourceId).empty() ? 0 : resourceId;
}

void CVantorControl::SelectAcceleratorTable() {
  CEditCaret* caret = GetEditCaret();
  if (!edit_ || !caret) {
    LoadAcceleratorTable(0);
    return;
  }
  // A table that cannot be loaded leaves translation off.
  static_cast<void>(edit_->SelectAccelerators(caret->GetCaretMode()));
}

bool CVantorControl::IsHostKey(std::uint16_t key, std::uint8_t shift) {
  CEditCaret* caret = GetEditCaret();
  HostKeyState state;
  state.editMode = editMode_;
  state.keyAssign = keyAssign_;
  state.compatibilityMode = compatibilityMode_ != 0;
  state.moveCursorState = caret && caret->IsMoveCursorState();
  return ovmavo::IsHostKey(state, key, shift);
}

int CVantorControl::SetEditMode(std::int32_t mode) {
  if (mode == editMode_) return 1;
  if (!edit_) return 0;
  const std::int32_t old = editMode_;
  CEditCaret* caret = GetEditCaret();

  if (old != 0 && mode != 0) {
    automation::MacroValue arg;
    arg.SetShort(static_cast<std::int16_t>(old));
    FireEvent(kEventFunctionOut, &arg, 1);
  }
  if (mode == kModeOperation && document_) document_->BeginOperation();
  if (old == kModeOperation && document_) document_->EndOperation();

  if (inputMethod_ && IsFocused() && old != kModeInput && mode != kModeInput) {
    if (IsTextInputMode(mode)) {
      static_cast<void>(inputMethod_->PopState());  // an empty stack gives edit mode 1 the own context back
    } else if (IsTextInputMode(old) && inputMethod_->PushState()) {
      static_cast<void>(inputMethod_->SetInputMode(1));  // a context not ours is left alone
    }
  }

  // Leave the old mode.
  if (old == kModeFigure) ClearStatusFlag(kFlagFigureEditing);
  if (old == kModeOperation) ClearStatusFlag(kFlagMode11);
  if (old == kModeFrame) {
    if (caret) caret->SetFrameForm(false);
    if (viewCaret_) viewCaret_->SetSuppressed(false);
  }
  if (old == kModeNormal && compatibilityMode_ && !(mode == kModeRuledLines && subMode_ != 0)) {
    ReportCharScale(false);
  }

  // Enter the new one.
  if (mode == kModeFrame) {
    if (caret) caret->SetFrameForm(true);
    if (viewCaret_) {
      viewCaret_->Hide();
      viewCaret_->SetSuppressed(true);
    }
  } else {
    SetCaretMode(mode >= 0 && mode < static_cast<std::int32_t>(kCaretModeOf.size()) ? kCaretModeOf[mode] : 0);
  }
  if (mode == kModeNormal && compatibilityMode_) {
    editMode_ = mode;  // the report reads the new mode
    ReportCharScale(true);
  }
  if (mode == kModeFigure) SetStatusFlag(kFlagFigureEditing);
  if (mode == kModeOperation) SetStatusFlag(kFlagMode11);

  editMode_ = mode;
  if (itemActivation_) itemActivation_->OnEditModeChanged(old, mode);
  // The painters read the mode (figures shown in edit mode 10).
  if (paintDocument_) paintDocument_->editMode = mode;
  if (mode != 0) FireFunctionIn(mode);
  if (compatibilityMode_ && (old == kModeNormal || mode == kModeNormal) && tiles_) tiles_->RefreshBottomBars();
  return 1;
}

void CVantorControl::SetSubMode(std::int32_t subMode) {
  if (subMode == subMode_ || subMode < 0 || subMode > kSubModeTable) return;
  if (subMode_ == 0 && tiles_) tiles_->RefreshBottomBars();
  CEditCaret* caret = GetEditCaret();
  if (subMode_ >= 1 && subMode_ <= 4 && caret) caret->EndRuledLineOperation();
  if (subMode == 0) {
    LeaveSubMode();
    return;
  }
  if (!IsStatusFlagSet(kFlagSubMode)) SetStatusFlag(kFlagSubMode);
  subMode_ = subMode;
  if (subMode == kSubModeTable) LoadAcceleratorTable(kSubModeAcceleratorTable);
}

void CVantorControl::LeaveSubMode() {
  bool reselectTable = false;
  if (subMode_ == kSubModeTable) {
    CEditCaret* caret = GetEditCaret();
    if (editMode_ == kModeNormal) {
      if (caret) static_cast<void>(caret->SetMode(1));  // text mode needs no object
      ReportCharScale(true);
      if (caret) caret->Redisplay();
      LoadAcceleratorTable(kCompatibilityAcceleratorTable);
    } else {
      // The keys of the sub-mode work in text editing only: in another edit
      // mode the caret keeps that mode's own caret mode and table, which
      // text mode would take from under it (a ruled-line edit loses its
      // controller).
      if (caret && editMode_ >= 0 && editMode_ < static_cast<std::int32_t>(kCaretModeOf.size()) &&
          caret->GetCaretMode() != kCaretModeOf[editMode_]) {
        SetCaretMode(kCaretModeOf[editMode_]);
      }
      if (caret) caret->Redisplay();
      reselectTable = true;
    }
  }
  subMode_ = 0;
  if (reselectTable) SelectAcceleratorTable();  // the sub-mode's own table no longer applies
  if (IsStatusFlagSet(kFlagSubMode)) ClearStatusFlag(kFlagSubMode);
  if (tiles_) tiles_->RefreshBottomBars();
}

}  // namespace mavo::ovmavo
