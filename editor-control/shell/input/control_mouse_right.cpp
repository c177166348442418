// The right button on the edit view: each edit mode may take the press as
// its cancel; otherwise the shortcut menu that fits the place is asked for.

#include <string>
#include <vector>

#include "editor-control/automation/macro_value.h"
#include "editor-control/caret/column_elements.h"
#include "editor-control/caret/edit_caret.h"
#include "editor-control/caret/frame_unit.h"
#include "editor-control/editing/edit_children.h"
#include "editor-control/editing/edit_public.h"
#include "editor-control/editing/keisen_edit_controller.h"
#include "editor-control/editing/range_list.h"
#include "editor-control/editing/range_unit.h"
#include "editor-control/frames/frame.h"
#include "editor-control/frames/frame_controller.h"
#include "editor-control/frames/frame_table.h"
#include "editor-control/shell/interfaces/control_events.h"
#include "editor-control/shell/interfaces/control_mouse_modes.h"
#include "editor-control/shell/core/vantor_control.h"
#include "editor-control/shell/input/control_mouse_host.h"
#include "editor-control/shell/document/members/vantor_document.h"
#include "editor-control/views/tile_child.h"
#include "editor-control/views/tile_windows.h"
#include "platform/macro/macro_dispatch.h"
#include "platform/macro/macro_runtime.h"

namespace mavo::ovmavo {
namespace {

using platform::WindowPoint;
using namespace mouse_modes;

// Told in place of kRangeCancelled when the right press breaks off a range that is still being
// dragged, so the host can tell the two cancels apart.
constexpr std::int32_t kModeRangeCancelledWhileMade = 4;

// Macro functions of a cancelled frame operation.
constexpr std::int32_t kMacroCancelOperation = static_cast<std::int32_t>(0x80000002u);
constexpr std::int32_t kMacroEndFrameMode = 22;

// Shortcut-menu kinds.
constexpr int kMenuRange = 2;
// Also the fallback: a place in the text with no known element, no ruled line and no special area
// gets this kind.
constexpr int kMenuText = 1;
constexpr int kMenuFrameText = 3;
constexpr int kMenuTableCell = 35;
constexpr int kMenuFrameEdit = 29;
constexpr int kMenuFrameEditWithEdit = 30;
constexpr int kMenuRuledLine = 5;
constexpr int kMenuRuledLineDrawing = 26;
constexpr int kMenuRuledLineRows = 27;
constexpr int kMenuRuledLineColumns = 28;
constexpr int kMenuSeveralFrames = 43;
constexpr int kMenuObjectFrame = 18;
constexpr int kMenuLayoutBox = 16;
constexpr int kMenuMergeFieldFrame = 17;

void FireLong(CVantorControl& control, std::int32_t dispid, std::int32_t value) {
  automation::MacroValue arg;
  arg.SetLong(value);
  static_cast<void>(control.FireEvent(dispid, &arg, 1));  // a host without a sink hears nothing
}

}  // namespace

// The element at the clicked column by the column's last item; 0 for none.
int ShortcutMenuKindOfElement(const std::vector<ColumnItem>& items, bool attributeBit, bool fieldsAsText) {
  // A column without items gives 6, not 0, so the caller answers it at once and does not get to
  // the ruled-line and area tests.
  if (items.empty()) return 6;
  std::uint16_t last = items.back().code;
  // An item 72 directly before one of these five takes over the column: codes 72, 10 give 42,
  // while 10 alone gives 13. Only the last two items count, so 72, 5, 10 also gives 13.
  if (items.size() > 1 && items[items.size() - 2].code == 72 &&
      (last == 10 || last == 11 || last == 13 || last == 14 || last == 15)) {
    last = 72;
  }
  switch (last) {
    case 5: return 11;
    case 7: return 7;
    case 9: return 10;
    case 10: return 13;
    case 11:
    case 13: return 12;
    case 14:
    case 15: return 14;
    case 21: return 9;
    case 25: return 39;
    case 34: return 40;
    case 54:
      // 0 tells the caller that no element decides here; otherwise 54 is treated like 49 to 53.
      if (fieldsAsText) return 0;
      [[fallthrough]];
    case 49:
    case 50:
    case 51:
    case 52:
    case 53: return attributeBit ? 36 : 8;
    case 63:
    case 64: return 41;
    case 65:
    case 66: return 38;
    case 72: return 42;
    default: return 0;
  }
}

// Answers true only while the left button is down, when the press is used up. In the other cases
// it may move the caret but answers false, which leaves the press free for the shortcut menu. The
// caret is used unchecked because OnRightButtonDown has already turned a null one away.
bool CControlMouseHost::RightPressInText(CTileSheet* sheet, WindowPoint point, bool noFrames) {
  CEditCaret* caret = control_.GetEditCaret();
  CEditMouse* mouse = Mouse();
  if (mouse && mouse->IsButtonDown(kLeftButton)) {
    // While the left button drags, the right one switches a character range to a rectangle and back.
    const int unit = caret->GetRangeUnit();
    if (SchemeOne() && rangeDrag_ && mouse->IsDragging(kLeftButton) && caret->HasBuiltRange()) {
      // Read before the unit changes, since the events below depend on whether a range was open
      // before and after the switch.
      const bool wasOpen = caret->HasOpenRange();
      CEditRange* list = control_.GetEditPublic()->GetRangeList();
      int next = unit;
      // A character range turns into a block only while the range list is empty; a block turns
      // back without that condition. For other units next stays equal to unit and nothing is
      // switched.
      if (unit == kUnitCharacter && (!list || list->Count() == 0)) next = kUnitBlock;
      if (unit == kUnitBlock) next = kUnitCharacter;
      if (next != unit && caret->SetRangeUnit(next)) {
        if (!wasOpen) {
          control_.FireRangeStatusChanged(kTextRange, kRangeOpened);
        } else if (!caret->HasOpenRange()) {
          control_.FireRangeStatusChanged(kTextRange, kRangeDragOpen);
        }
      }
    }
    return true;
  }
  // An existing range keeps its place, so GetShortcutMenuKind still finds it and answers
  // kMenuRange.
  if (caret->HasOpenRange() || caret->RangeListCount() > 0 || !sheet) return false;
  ActivatePaneOf(*sheet);
  const std::int32_t kind = AreaKindAt(*sheet, point);
  // In kModeText a press on area kinds 4, 6 and 8 leaves the caret where it is; in
  // kModeTextNoFrames the caret is placed there too. The pane is activated in either case.
  const bool frame = kind == 4 || kind == 6 || kind == 8;
  if (!(frame && !noFrames)) static_cast<void>(PlaceCaret(*sheet, point));  // off the text the caret stays
  return false;
}

bool CControlMouseHost::OnRightButtonDown(CTileSheet* sheet, WindowPoint point, std::uint32_t) {
  CEditCaret* caret = control_.GetEditCaret();
  if (!caret) return false;
  // Tested before the edit mode, so this state takes the press in every mode.
  if (caret->MoveCursorModeWord() == 1) return true;
  const std::int32_t mode = control_.EditMode();
  switch (mode) {
    case kModeText:
    case kModeTextNoFrames: return RightPressInText(sheet, point, mode == kModeTextNoFrames);
    case kModeRuledLines:
      // A press during an operation only ends the step; with no operation active it places the
      // caret and stays free for the menu.
      if (caret->IsRuledLineOperationActive()) {
        caret->EndRuledLineStep();
        return true;
      }
      if (sheet) static_cast<void>(PlaceCaret(*sheet, point));  // off the text the caret stays
      return false;
    case kModeFrameKeys:
      static_cast<void>(caret->CancelFrameOperation());  // nothing to drop is fine too
      static_cast<void>(control_.RecordMacroCall0(kMacroCancelOperation));  // recorded only while recording
      static_cast<void>(control_.RecordMacroCall0(kMacroEndFrameMode));     // as above
      return true;
    case kModeRange:
      if (rangeDrag_) {
        // The drag is ended before the event goes out, so a host that reacts to it finds no drag
        // still running.
        ReleaseLeft();
        SetRangeDrag(false);
        control_.FireRangeStatusChanged(kModeRangeType, kModeRangeCancelledWhileMade);
      } else {
        control_.FireRangeStatusChanged(kModeRangeType, kRangeCancelled);
      }
      return true;
    case kModePoint: FireLong(control_, kEventPointStatusChanged, 0); return true;
    case kModeFrames:
      // Without key mode the press is not taken, and FrameMenuKind can choose a menu for the
      // frames.
      if (caret->IsFrameUnitKeyMode()) {
        FireLong(control_, kEventSelectFramePoint, 0);
        return true;
      }
      return false;
    case kModeCaretOperation:
      caret->EndPendingCaretOperation();
      EndZoomFrame();
      return true;
    case kModeRectangle: FireLong(control_, kEventRectStatusChanged, 0); return true;
    case kModeFieldEdit:
      static_cast<void>(control_.SetEditMode(kModeText));  // with an engine the switch is taken
      return true;
    default: return false;
  }
}

// The document's edit objects: its IEdit, while it has one.
int CControlMouseHost::EditObjectCount() {
  CVantorDocument* document = DocumentOf(control_);
  if (!document) return 0;
  automation::MacroValue edit;
  if (platform::MacroGetProperty(*document->GetDispatch(), u"Edit", edit) != platform::S_OK) return 0;
  // An object-typed value can still hold a null pointer or the Nothing object; neither counts, so
  // the result is 0 or 1.
  return edit.Type() == platform::kMacroObject && edit.payload.object && edit.payload.object != platform::MacroNothing()
             ? 1
             : 0;
}

// The edit mode decides first; only the text modes go on to the ranges, the area under the point
// and the column at the caret, in that order.
int CControlMouseHost::GetShortcutMenuKind(CTileSheet* sheet, WindowPoint point) {
  CEditCaret* caret = control_.GetEditCaret();
  if (!caret) return 0;
  const std::int32_t mode = control_.EditMode();
  switch (mode) {
    case kModeText:
    case kModeTextNoFrames: break;
    case kModeRuledLines: {
      const CKeisenEditController* keisen = caret->GetKeisenController();
      const int operation = keisen ? keisen->OperationKind() : 0;
      if (operation >= 1 && operation <= 5) return kMenuRuledLineDrawing;
      if (operation == CKeisenEditController::kModifyRows) return kMenuRuledLineRows;
      if (operation == CKeisenEditController::kModifyColumns) return kMenuRuledLineColumns;
      return 0;
    }
    case kModeFrames: return FrameMenuKind(*caret);
    case kModeFrameEdit: return EditObjectCount() > 0 ? kMenuFrameEditWithEdit : kMenuFrameEdit;
    case kModeObjects: return kMenuText;
    default: return 0;
  }
  if (caret->HasOpenRange() || caret->RangeListCount() > 0) return kMenuRange;
  const std::int32_t kind = sheet ? AreaKindAt(*sheet, point) : -1;
  switch (kind) {
    case 6: return 18;
    case 7: return 10;
    case 8: return 17;
    case 13: return 19;
    default: break;
  }
  // Kinds 1 to 4 and 9 go on to the column's items. Kind 5, for example, stops here with
  // kMenuText, and 6 to 8 have been answered above.
  if (kind < 1 || kind > 9 || (kind >= 5 && kind <= 8)) return kMenuText;
  const std::vector<ColumnItem> items = ColumnItemsAt(*control_.GetEditPublic(), caret->GetLocation());
  // An element outranks the ruled line, and the ruled line outranks the area: a ruled line at area
  // kind 9 gives 5, not 35.
  if (const int element = ShortcutMenuKindOfElement(items, false, false)) return element;
  if (caret->IsCaretLineRuled()) return kMenuRuledLine;
  if (kind == 4) return kMenuFrameText;
  if (kind == 9) return kMenuTableCell;
  return kMenuText;
}

// Frame editing: several frames, or the kind of the one at the caret.
int CControlMouseHost::FrameMenuKind(CEditCaret& caret) {
  const CFrameUnit* unit = caret.GetFrameUnit();
  if (!unit || caret.IsFrameUnitBusy()) return 0;
  if (unit->SelectedCount() > 1) return kMenuSeveralFrames;
  const CFrameTable* frames = control_.GetDocumentFrameTable();
  std::int32_t frame = unit->GetCurrentFrame();
  // Without an operation the caret stands at the one frame selected.
  CEditPublic* edit = control_.GetEditPublic();
  CFrameController* controller = edit ? CFrameController::Of(edit->GetFrameController()) : nullptr;
  if (frame < 0 && controller && unit->SelectedCount() == 1) frame = controller->GetSelection().GetAt(0);
  // Frame number 0 is valid; only a negative number means that there is no frame to look up.
  switch (frames && frame >= 0 ? frames->GetFrameKind(frame) : 0) {
    case CFrameBase::kEmbeddedObject: return kMenuObjectFrame;
    case CFrameBase::kLayoutBox: return kMenuLayoutBox;
    case CFrameBase::kMergeField: return kMenuMergeFieldFrame;
    default: return 0;
  }
}

}  // namespace mavo::ovmavo
