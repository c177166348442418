// The left button on the edit view: what a press, a double click and a
// release do in each edit mode, and the drag that makes a range.

#include <string>
#include <utility>
#include <vector>

#include "editor-control/automation/macro_string_ref.h"
#include "editor-control/automation/macro_value.h"
#include "editor-control/caret/caret_view.h"
#include "editor-control/caret/column_elements.h"
#include "editor-control/caret/document_button_click.h"
#include "editor-control/caret/edit_caret.h"
#include "editor-control/caret/edit_work_text.h"
#include "editor-control/clipboard/edit_data_source.h"
#include "editor-control/clipboard/transfer_error.h"
#include "editor-control/clipboard/transfer_text.h"
#include "editor-control/editing/edit_children.h"
#include "editor-control/editing/edit_public.h"
#include "editor-control/editing/range_list.h"
#include "editor-control/editing/range_unit.h"
#include "editor-control/elements/hyperlink_accessor.h"
#include "editor-control/frames/frame_controller.h"
#include "editor-control/layout/area_ref.h"
#include "editor-control/layout/layout_area.h"
#include "editor-control/shell/interfaces/control_events.h"
#include "editor-control/shell/interfaces/control_mouse_modes.h"
#include "editor-control/shell/core/vantor_control.h"
#include "editor-control/shell/edit_hosts/edit_command_workers.h"
#include "editor-control/shell/input/control_drop_host.h"
#include "editor-control/shell/input/control_mouse_host.h"
#include "editor-control/shell/layout_hosts/caret_view_host.h"
#include "editor-control/shell/document/members/vantor_document.h"
#include "editor-control/textstore/text_store_table.h"
#include "editor-control/textstore/undo_manager.h"
#include "editor-control/views/draft_sheet.h"
#include "editor-control/views/drag_tracker.h"
#include "editor-control/views/feedback/feedback_manager.h"
#include "editor-control/views/feedback/view_feedback.h"
#include "editor-control/views/ime_context.h"
#include "editor-control/views/tile_child.h"
#include "editor-control/views/tile_manager.h"
#include "editor-control/views/tile_windows.h"
#include "platform/com/com_ptr.h"
#include "platform/com/drag_drop.h"
#include "platform/window/cursor_shape.h"
#include "platform/window/window_clock.h"
#include "platform/window/window_messages.h"
#include "platform/window/window_system.h"

namespace mavo::ovmavo {
namespace {

using platform::WindowPoint;
using namespace mouse_modes;

// Modifier words.
constexpr std::uint32_t kShift = 0x1;
constexpr std::uint32_t kCtrl = 0x2;
constexpr std::uint32_t kAlt = 0x4;

// xovRangeStatusChanged types and statuses of the mouse.
constexpr std::int32_t kRangeDropped = 2;
constexpr std::int32_t kRangeClosedToList = 8;
constexpr std::int32_t kRangeDragClosed = 1;
constexpr std::int32_t kModeRangeStarted = 1;
constexpr std::int32_t kModeRangeDone = 2;
constexpr std::int32_t kModeRangeDoneCtrl = 3;

// A clicked area where the caret may not go.
constexpr std::int32_t kAreaRefusesEditing = 0x010114B4;

// The host is asked what to do with a range released off the text.
constexpr std::int32_t kReleasedOffTextMessage = 0x01010FA1;
constexpr std::int32_t kButtonSetOkCancel = 1;
constexpr std::int32_t kAnswerOk = 4;

// Select-mode bits a click count needs.
constexpr std::uint16_t kSelectParagraphBit = 0x08;

// xovEnterRangeMode's numbers for units 0-4.
constexpr std::int32_t kEnterRangeModeCodes[] = {1, 6, 2, 3, 4};

bool IsTextArea(std::int32_t kind) { return (kind >= 2 && kind <= 4) || kind == 9; }

void FireLong(CVantorControl& control, std::int32_t dispid, std::int32_t value) {
  automation::MacroValue arg;
  arg.SetLong(value);
  static_cast<void>(control.FireEvent(dispid, &arg, 1));  // a host without a sink hears nothing
}

// A press on a hyperlink: the host hears its address and sub-address when the button comes up.
class CHyperlinkClick final : public CPendingClick {
 public:
  CHyperlinkClick(CVantorControl& control, std::u16string address, std::u16string subAddress)
      : control_(control), address_(std::move(address)), subAddress_(std::move(subAddress)) {}
  [[nodiscard]] bool Run() override {
    automation::MacroValue args[2];
    automation::MacroStringRef texts[2];
    texts[0].SetFromText(address_.c_str());
    texts[1].SetFromText(subAddress_.c_str());
    args[0].SetString(texts[0]);
    args[1].SetString(texts[1]);
    static_cast<void>(control_.FireEvent(kEventHyperLinkClicked, args, 2));  // a host without a sink hears nothing
    return true;
  }

 private:
  CVantorControl& control_;
  std::u16string address_;
  std::u16string subAddress_;
};

}  // namespace

std::uint32_t CControlMouseHost::GetCaretFlags(std::uint32_t modifiers) {
  std::uint32_t flags = 0;
  if (modifiers & kShift) flags |= 0x4;
  if (modifiers & kCtrl) flags |= 0x8;
  if (modifiers & kAlt) flags |= 0x10;
  return flags;
}

bool CControlMouseHost::SchemeOne() const { return control_.KeyAssign() == 1; }

void CControlMouseHost::SetRangeDrag(bool on) {
  rangeDrag_ = on;
  if (CEditCaret* caret = control_.GetEditCaret()) caret->SetRangeDrawing(on);
}

void CControlMouseHost::ReleaseLeft() {
  // Whatever the release leaves open, the pointer no longer draws it.
  if (CEditCaret* caret = control_.GetEditCaret()) caret->SetRangeDrawing(false);
  CEditMouse* mouse = Mouse();
  if (!mouse) return;
  mouse->OnButtonEvent(kLeftButton, mouse_events::kRelease, {}, {}, 0);
  if (mouse->IsButtonDown(kLeftButton)) mouse->ReleaseButtons(CEditMouse::kLeftBit);
}

bool CControlMouseHost::SheetToPage(CTileSheet& sheet, WindowPoint point, std::int32_t& page, PagePoint& onPage) {
  CTileChild* pane = sheet.Pane();
  DrawHint hint;
  if (!pane || !sheet.HitTestPage(point.x, point.y, hint)) return false;
  CControlCaretPane caretPane(control_, *pane);
  PagePoint onPaper;
  if (!caretPane.WindowToPage({point.x, point.y}, page, onPaper)) return false;
  // The caret takes points on the page's own coordinates; a paper may hold two pages.
  CControlCaretView view(control_);
  PageRect rect;
  onPage = view.GetPageRect(page, rect) ? PagePoint{onPaper.x - rect.left, onPaper.y - rect.top} : onPaper;
  return true;
}

bool CControlMouseHost::DraftSheetPoint(CTileSheet& sheet, WindowPoint point, PagePoint& at, int& part) {
  const auto* draft = dynamic_cast<const CADraftSheet*>(&sheet);
  if (!draft) return false;
  const WindowPoint p = draft->ToSheetPoint(point);
  at = {p.x, p.y};
  part = draft->IsFootnoteTile() ? CTextStoreTable::kFootnoteText : CTextStoreTable::kMainText;
  return true;
}

std::int32_t CControlMouseHost::AreaKindAt(CTileSheet& sheet, WindowPoint point) {
  std::int32_t page = -1;
  PagePoint onPage;
  int part = 0;
  // A draft sheet is all text: the main text's column or the notes.
  if (DraftSheetPoint(sheet, point, onPage, part)) {
    return part == CTextStoreTable::kFootnoteText ? CLayoutArea::kNote : AreaRef::kBodyColumn;
  }
  if (!SheetToPage(sheet, point, page, onPage)) return -1;
  CControlCaretView view(control_);
  if (view.EmbeddedObjectAt(page, onPage) >= 0) return AreaRef::kEmbedded;
  LayoutAreaFacts area;
  return view.FindAreaAtPoint(page, onPage, area) ? area.area.kind : -1;
}

bool CControlMouseHost::AreaRefusesCaret(CTileSheet& sheet, WindowPoint point) {
  CEditCaret* caret = control_.GetEditCaret();
  CEditPublic* edit = control_.GetEditPublic();
  std::int32_t page = -1;
  PagePoint onPage;
  LayoutAreaFacts area;
  CControlCaretView view(control_);
  if (!caret || !edit || !SheetToPage(sheet, point, page, onPage) || !view.FindAreaAtPoint(page, onPage, area)) {
    return false;
  }
  return !edit->AreaAccess().MayPlaceCaret(caret->GetCaretMode(), area.area);
}

int CControlMouseHost::PlaceCaret(CTileSheet& sheet, WindowPoint point) {
  CEditCaret* caret = control_.GetEditCaret();
  std::int32_t page = -1;
  PagePoint onPage;
  int part = 0;
  if (caret && DraftSheetPoint(sheet, point, onPage, part)) {
    // The draft has no pages: the sheet's point is the caret's point.
    caret->SetStatus(0);
    if (!caret->CanPlaceAt(onPage, nullptr, caret->GetLocation().page, part)) return 0;
    return caret->PlaceAtPointEx(onPage, CEditCaret::kPlaceAgain, 0);
  }
  if (!caret || !SheetToPage(sheet, point, page, onPage)) return 0;
  caret->SetStatus(0);
  return caret->JumpToPoint(onPage, 0, page);
}

void CControlMouseHost::ExtendToPoint(CTileSheet& sheet, WindowPoint point) {
  CEditCaret* caret = control_.GetEditCaret();
  if (!caret || !PlaceCaret(sheet, point)) return;
  caret->FollowOpenRange();
}

void CControlMouseHost::ActivatePaneOf(CTileSheet& sheet) {
  CTileManager* tiles = control_.GetTileManager();
  CTileChild* pane = sheet.Pane();
  if (!tiles || !pane || tiles->ActivePane() == pane) return;
  static_cast<void>(control_.FireEvent(kEventBeforeDeactivatePane, nullptr, 0));  // a host without a sink hears nothing
  static_cast<void>(tiles->ActivatePaneOf(sheet.Window()));  // the sheet's pane is known to the manager
  static_cast<void>(control_.FireEvent(kEventActivatePane, nullptr, 0));  // as above
}

bool CControlMouseHost::OpenRangeAtCaret(int unit) {
  CEditCaret* caret = control_.GetEditCaret();
  if (!caret || !caret->StartRange(unit)) return false;
  // A range of words or paragraphs takes its whole first unit at once.
  caret->FollowOpenRange();
  return true;
}

bool CControlMouseHost::StartPendingRange(int unit) {
  CEditCaret* caret = control_.GetEditCaret();
  if (!caret || unit < 0 || unit > kUnitPage || caret->HasOpenRange()) return false;
  if (!OpenRangeAtCaret(unit)) return false;
  SetRangeDrag(true);
  FireLong(control_, kEventEnterRangeMode, kEnterRangeModeCodes[unit]);
  return true;
}

bool CControlMouseHost::SelectByUnit(int unit, std::uint16_t selectModeBit) {
  CEditCaret* caret = control_.GetEditCaret();
  if (!caret) return false;
  if (caret->HasOpenRange()) return caret->SetRangeUnit(unit) != 0;
  if (!SchemeOne()) return StartPendingRange(unit);
  if (selectModeBit != 0 && (caret->GetSelectMode() & selectModeBit) == 0) return false;
  if (!OpenRangeAtCaret(unit)) return false;
  SetRangeDrag(true);
  return true;
}

// ---- Presses ----------------------------------------------------------------------------

int CControlMouseHost::LeftPress(CTileSheet& sheet, WindowPoint point, std::uint32_t flags, bool triple) {
  CEditMouse* mouse = Mouse();
  CEditCaret* caret = control_.GetEditCaret();
  if (!mouse || !caret) return 0;
  jumped_ = true;
  linkFrame_ = -1;
  platform::SetCapture(sheet.Window());
  mouse->RememberCaptureWindow(sheet.Window());
  mouse->SetButtonDown(kLeftButton, true);
  if (CImeContext* ime = control_.GetImeContext()) static_cast<void>(ime->CompleteComposition());  // none open is fine
  const std::int32_t mode = control_.EditMode();
  CTileManager* tiles = control_.GetTileManager();
  if (tiles && sheet.Pane() && tiles->ActivePane() != sheet.Pane()) {
    if (mode == kModeRectangle) return 0;
    if (mode == kModeCaretOperation) {
      caret->EndPendingCaretOperation();
      EndZoomFrame();
    }
    ActivatePaneOf(sheet);
  }
  DrawHint hint;
  if (!sheet.HitTestPage(point.x, point.y, hint)) return 0;
  NotePressLocation();
  if (caret->MoveCursorModeWord() == 1) {
    // Move-cursor mode only jumps the caret.
    jumped_ = false;
    const std::int32_t kind = AreaKindAt(sheet, point);
    const bool caretArea = IsTextArea(kind) || kind == 6 || kind == 8;
    if (caretArea && PlaceCaret(sheet, point)) jumped_ = true;
    return 1;
  }
  const int handled = PressByMode(sheet, point, flags, triple);
  // A single click is recorded at once; a drag from it again at the release.
  if (handled && !triple && !pressOnSelection_) RecordMouseMove();
  return handled;
}

int CControlMouseHost::PressByMode(CTileSheet& sheet, WindowPoint point, std::uint32_t flags, bool triple) {
  CEditCaret* caret = control_.GetEditCaret();
  const std::uint32_t modifiers = CEditMouse::GetModifierBits(flags);
  switch (control_.EditMode()) {
    case kModeText:
      if (HoldsOneShotPen() && !triple) return PenPress(sheet, point, modifiers);
      if (IsPressOnSelection(sheet, point, modifiers, triple)) {
        pressOnSelection_ = true;
        return 1;
      }
      return TextClick(sheet, point, flags, triple);
    case kModeRuledLines: return PenPress(sheet, point, modifiers);
    case kModeFrameKeys: return DrawingPress(sheet, modifiers);
    case kModeRange: return RangeModePress(sheet, point);
    case kModePoint: return PointModePress(sheet, point, modifiers);
    case kModeFrames: return FramePress(sheet, point, flags, triple);
    case kModeDocumentOperation:
      control_.EndDocumentOperation();
      static_cast<void>(control_.SetEditMode(kModeText));  // as above
      return PlaceCaret(sheet, point) ? 1 : 0;
    case kModeCaretOperation:
      if (TrackZoomFrame(sheet, point)) return 1;
      if (caret->HasPendingOperation()) static_cast<void>(PlaceCaret(sheet, point));  // a refused place keeps the caret
      return 1;
    case kModeRectangle:
      RectPress(sheet, point);
      static_cast<void>(PlaceCaret(sheet, point));  // as above
      return 1;
    case kModeFieldEdit:
      if (CEditWorkText* work = caret->GetWorkText()) {
        static_cast<void>(work->CommitFieldEdit());  // a value the field refuses leaves it as it was
      }
      static_cast<void>(control_.SetEditMode(kModeText));  // as above
      static_cast<void>(PlaceCaret(sheet, point));  // as above
      return 1;
    case kModeSplit: return 1;
    default: return TextClick(sheet, point, flags, triple);
  }
}

bool CControlMouseHost::HoldsOneShotPen() const {
  const std::int32_t pen = control_.KeisenPen();
  return pen >= 1 && pen <= 4;
}

int CControlMouseHost::PenPress(CTileSheet& sheet, WindowPoint point, std::uint32_t modifiers) {
  CEditCaret* caret = control_.GetEditCaret();
  if (!IsTextArea(AreaKindAt(sheet, point)) || AreaKindAt(sheet, point) == 9) {
    control_.Beep();
    return 1;
  }
  if (!PlaceCaret(sheet, point)) {
    control_.Beep();
    return 1;
  }
  if (caret->KeisenPress(GetCaretFlags(modifiers)) != 0) SetRangeDrag(true);
  return 1;
}

bool CControlMouseHost::IsPressOnSelection(CTileSheet& sheet, WindowPoint point, std::uint32_t modifiers,
                                           bool triple) {
  CEditPublic* edit = control_.GetEditPublic();
  CEditCaret* caret = control_.GetEditCaret();
  if (!edit || !caret || !SchemeOne() || edit->PendingRangeEntries() != 0 || triple) return false;
  if ((control_.GetDocumentFlags() & 0x2) != 0) return false;
  if (modifiers != 0 && modifiers != kCtrl) return false;
  const std::int32_t listed = caret->RangeListCount();
  if (!((caret->HasOpenRange() && listed == 0) || (!caret->HasOpenRange() && listed == 1))) return false;
  CFeedbackManager* overlays = control_.GetOverlayList();
  std::vector<FeedbackHit> hits;
  if (!overlays || !overlays->HitTest(&sheet, point, hits)) return false;
  for (const FeedbackHit& hit : hits) {
    if (hit.code == 1 && !hit.frame) return true;
  }
  return false;
}

int CControlMouseHost::TextClick(CTileSheet& sheet, WindowPoint point, std::uint32_t flags, bool triple) {
  CEditCaret* caret = control_.GetEditCaret();
  CEditPublic* edit = control_.GetEditPublic();
  if (!caret || !edit) return 0;
  const std::uint32_t modifiers = CEditMouse::GetModifierBits(flags) & (kShift | kCtrl);
  const bool ctrl = (modifiers & kCtrl) != 0;
  const bool shiftAlone = modifiers == kShift;
  const std::int32_t mode = control_.EditMode();
  if (mode == kModeText || mode == kModeTextNoFrames) {
    if (!triple && ctrl && caret->HasOpenRange()) {
      // Ctrl keeps what was selected and starts another range.
      static_cast<void>(caret->EndRange(0));  // a range that cannot be kept is dropped
      control_.FireRangeStatusChanged(kTextRange, kRangeClosedToList);
    } else if (!triple && !shiftAlone) {
      if (SchemeOne()) {
        if (edit->PendingRangeEntries() == 0 && caret->HasRange()) caret->CancelRanges(false, 0);
      } else if (caret->DropRangeBeingMade()) {
        control_.FireRangeStatusChanged(kTextRange, kRangeDropped);
      }
    }
  }
  SetRangeDrag(false);
  const std::int32_t kind = AreaKindAt(sheet, point);
  if (kind < 0) return 0;
  const bool frameArea = kind == CLayoutArea::kFrameText || kind == CLayoutArea::kEmbedded || kind == CLayoutArea::kMergeField;
  if (frameArea && mode != kModeTextNoFrames && mode != kModeFrames && !edit->IsDraftScreen()) {
    // Objects and merge fields are picked as frames; a box's text is edited in place.
    if (kind != CLayoutArea::kFrameText && FrameClick(sheet, point, flags)) return 1;
    if (AreaRefusesCaret(sheet, point)) {
      control_.ReportError(kAreaRefusesEditing);
      ReleaseLeft();
      if (CEditMouse* mouse = Mouse()) mouse->ReleaseButtons(mouse->PressedButtons());
      return 1;
    }
  }
  const bool textArea = edit->IsDraftScreen() != 0 || kind == 2 || kind == 3 || kind == 9;
  CEditLocation element;
  if (!triple && !shiftAlone && textArea && ElementUnderPoint(sheet, point, element)) {
    // The element acts when the button comes up; no range opens, so the
    // release finds none being made and runs it.
    if (!MoveOntoElement(sheet, point, element)) return 0;
    anchorSet_ = true;
    anchor_ = caret->GetLocation();
    NotePendingClick();
    return 1;
  }
  if (mode != kModeTextNoFrames && textArea && BorderPress(sheet, point, flags, !triple && !shiftAlone)) return 1;
  const bool wasOpen = caret->HasOpenRange();
  bool opened = false;
  if (triple) {
    if (SchemeOne() && shiftAlone) {
      if (anchorSet_ && caret->SetLocation(anchor_.column, anchor_.line, CEditCaret::kPlaceByMove) != 1) return 0;
      opened = OpenRangeAtCaret(kUnitParagraph);
      if (opened) ExtendToPoint(sheet, point);
    } else if (SchemeOne()) {
      opened = PlaceCaret(sheet, point) && (caret->HasOpenRange() ? caret->SetRangeUnit(kUnitParagraph) != 0
                                                                  : OpenRangeAtCaret(kUnitParagraph));
    } else {
      // The double click's pending range gives way to the paragraph's.
      if (caret->HasOpenRange()) static_cast<void>(caret->DropRangeBeingMade());  // nothing to drop is fine
      opened = PlaceCaret(sheet, point) && StartPendingRange(kUnitParagraph);
    }
  } else if (shiftAlone) {
    if (SchemeOne()) {
      // From the anchor (the caret when there is none) to the point.
      if (!wasOpen) {
        if (anchorSet_ && caret->SetLocation(anchor_.column, anchor_.line, CEditCaret::kPlaceByMove) != 1) return 0;
        if (!caret->StartRange(kUnitCharacter)) return 0;
        opened = true;
      }
      ExtendToPoint(sheet, point);
    } else {
      const CEditLocation from = anchorSet_ ? anchor_ : caret->GetLocation();
      if (!PlaceCaret(sheet, point)) return 0;
      const CEditLocation& at = caret->GetLocation();
      if (at.line != from.line || at.column != from.column) {
        // The range the host confirms runs from the anchor to the point.
        if (caret->SetLocation(from.column, from.line, CEditCaret::kPlaceByMove) != 1) return 0;
        opened = StartPendingRange(kUnitCharacter);
        if (opened) ExtendToPoint(sheet, point);
      }
    }
  } else {
    if (!PlaceCaret(sheet, point)) return 0;
    anchorSet_ = true;
    anchor_ = caret->GetLocation();
    NotePendingClick();
    return 1;
  }
  if (opened && caret->HasOpenRange() && !wasOpen) control_.FireRangeStatusChanged(kTextRange, kRangeOpened);
  return 1;
}

int CControlMouseHost::RangeModePress(CTileSheet& sheet, WindowPoint point) {
  CEditCaret* caret = control_.GetEditCaret();
  const std::int32_t kind = AreaKindAt(sheet, point);
  if (!(IsTextArea(kind) || kind == 6 || kind == 8)) return 0;
  const bool running = rangeDrag_;
  if (!PlaceCaret(sheet, point)) {
    control_.Beep();
    return 1;
  }
  if (!caret->HasOpenRange() && !caret->StartRange(kUnitFromCaret)) {
    control_.Beep();
    return 1;
  }
  if (!running) {
    SetRangeDrag(true);
    control_.FireRangeStatusChanged(kModeRangeType, kModeRangeStarted);
  }
  return 1;
}

int CControlMouseHost::PointModePress(CTileSheet& sheet, WindowPoint point, std::uint32_t modifiers) {
  if (!IsTextArea(AreaKindAt(sheet, point)) || !PlaceCaret(sheet, point)) {
    control_.Beep();
    return 1;
  }
  FireLong(control_, kEventPointStatusChanged, (modifiers & kCtrl) ? 2 : 1);
  return 1;
}

// ---- Double clicks --------------------------------------------------------------------------

int CControlMouseHost::LeftDoubleClick(CTileSheet& sheet, WindowPoint point, std::uint32_t flags) {
  CEditMouse* mouse = Mouse();
  CEditCaret* caret = control_.GetEditCaret();
  if (!mouse || !caret) return 0;
  platform::SetCapture(sheet.Window());
  mouse->RememberCaptureWindow(sheet.Window());
  mouse->SetButtonDown(kLeftButton, true);
  DrawHint hint;
  if (!sheet.HitTestPage(point.x, point.y, hint)) return 0;
  const std::uint32_t start = platform::GetTickCount();
  const std::int32_t mode = control_.EditMode();
  int handled = 0;
  const bool textModes = mode == kModeText || mode == kModeRange || mode == kModeTextNoFrames;
  if (textModes && FireTagMarkClick()) {
    handled = 1;
  } else if (textModes) {
    const std::int32_t kind = AreaKindAt(sheet, point);
    CEditLocation element;
    if ((IsTextArea(kind) || kind == 10) && MarginStripDoubleClick(sheet, point, true)) {
      handled = 1;
    } else if (IsTextArea(kind) && ElementUnderPoint(sheet, point, element)) {
      // An element is taken whole with its paragraph, not as a word.
      if (MoveOntoElement(sheet, point, element)) {
        cursorSet_ = true;
        static_cast<void>(SelectByUnit(kUnitParagraph, kSelectParagraphBit));  // a unit the select mode refuses selects nothing
      }
      handled = 1;
    } else if (IsTextArea(kind) || kind == 10) {
      const bool shiftAlone = (CEditMouse::GetModifierBits(flags) & (kShift | kCtrl)) == kShift;
      bool opened = false;
      if (SchemeOne() && shiftAlone && anchorSet_) {
        opened = caret->SetLocation(anchor_.column, anchor_.line, CEditCaret::kPlaceByMove) == 1 &&
                 OpenRangeAtCaret(kUnitWord);
        if (opened) ExtendToPoint(sheet, point);
      } else if (SchemeOne()) {
        // The word at the press; a drag from here goes on by words.
        anchorSet_ = true;
        opened = PlaceCaret(sheet, point) &&
                 (caret->HasOpenRange() ? caret->SetRangeUnit(kUnitWord) != 0 : OpenRangeAtCaret(kUnitWord));
        if (opened) anchor_ = caret->GetLocation();
      } else {
        opened = PlaceCaret(sheet, point) && StartPendingRange(kUnitWord);
      }
      if (opened) SetRangeDrag(true);
      handled = 1;
    } else if (MarginStripDoubleClick(sheet, point, false)) {
      handled = 1;
    }
  }
  // The third press counts from the moment the double click was handled.
  mouse->SetHandlingTime(kLeftButton, platform::GetTickCount() - start);
  return handled;
}

// Before a text area's start edge: the caret goes to the edge and its paragraph is selected.
bool CControlMouseHost::MarginStripDoubleClick(CTileSheet& sheet, WindowPoint point, bool inText) {
  CEditCaret* caret = control_.GetEditCaret();
  CEditPublic* edit = control_.GetEditPublic();
  std::int32_t page = -1;
  PagePoint onPage;
  if (!caret || !edit || edit->IsDraftScreen() || !SheetToPage(sheet, point, page, onPage)) return false;
  CControlCaretView view(control_);
  LayoutAreaFacts area;
  if (!view.FindMarginStripArea(page, onPage, area)) return false;
  // Inside another area's text the click belongs to that text.
  LayoutAreaFacts under;
  if (inText && (!view.FindAreaAtPoint(page, onPage, under) || !(under.area == area.area))) return false;
  const PagePoint edge = area.vertical ? PagePoint{onPage.x, area.top} : PagePoint{area.left, onPage.y};
  caret->SetStatus(0);
  if (!caret->JumpToPoint(edge, 0, page)) return false;
  cursorSet_ = true;
  return SelectByUnit(kUnitParagraph, kSelectParagraphBit);
}

bool CControlMouseHost::ElementUnderPoint(CTileSheet& sheet, WindowPoint point, CEditLocation& at) {
  CEditCaret* caret = control_.GetEditCaret();
  CEditPublic* edit = control_.GetEditPublic();
  std::int32_t page = -1;
  PagePoint onPage;
  if (!caret || !edit || edit->IsDraftScreen() || !SheetToPage(sheet, point, page, onPage)) return false;
  if (!caret->FindLocationAtPoint(onPage, page, at) || at.position < 0) return false;
  const std::vector<ColumnItem> items = ColumnItemsAt(*edit, at);
  if (items.empty()) return false;
  constexpr std::uint16_t kDocumentButton = 34;
  if (items.back().code == kDocumentButton) return true;
  for (const ColumnItem& item : items) {
    if (item.code == hyperlink::kKind) return true;
  }
  const CVantorDocument* document = DocumentOf(control_);
  TagMark mark;
  return document && TagMarkOfColumn(items, document->SettingWord(), mark);
}

bool CControlMouseHost::MoveOntoElement(CTileSheet& sheet, WindowPoint point, const CEditLocation& at) {
  CEditCaret* caret = control_.GetEditCaret();
  if (!caret || !PlaceCaret(sheet, point)) return false;
  // A press on the element's far half would leave the caret after it.
  const CEditLocation& now = caret->GetLocation();
  if (now.PartNumber() != at.PartNumber() || (now.line == at.line && now.column == at.column)) return true;
  return caret->SetLocation(at.column, at.line, CEditCaret::kPlaceByMove) == 1;
}

// The markup tag mark at the caret, when the document's setting word enables it, tells the host.
bool CControlMouseHost::FireTagMarkClick() {
  CEditCaret* caret = control_.GetEditCaret();
  const CVantorDocument* document = DocumentOf(control_);
  TagMark mark;
  if (!caret || !document || !caret->GetTagMarkAtCaret(document->SettingWord(), mark)) return false;
  constexpr std::int32_t kClickOperation = 5;
  constexpr std::int32_t kTypeOther = 3;
  automation::MacroValue args[3];
  args[0].SetLong(mark.type);
  args[1].SetLong(mark.type == kTypeOther ? kClickOperation : mark.subType);
  args[2].SetLong(kClickOperation);
  static_cast<void>(control_.FireEvent(kEventSGMLTagClicked, args, 3));  // a host without a sink hears nothing
  return true;
}

// ---- Releases ----------------------------------------------------------------------------

void CControlMouseHost::NotePendingClick() {
  pending_.reset();
  CEditCaret* caret = control_.GetEditCaret();
  CEditPublic* edit = control_.GetEditPublic();
  if (!caret || !edit) return;
  if (caret->IsOnDocumentButton()) {
    pending_ = std::make_unique<CDocumentButtonClick>(control_, *caret);
    return;
  }
  std::u16string address, subAddress;
  if (edit->HyperlinkInCaretColumn(address, subAddress)) {
    pending_ = std::make_unique<CHyperlinkClick>(control_, std::move(address), std::move(subAddress));
  }
}

bool CControlMouseHost::FollowObjectLink(CTileSheet& sheet, WindowPoint point) {
  if (linkFrame_ < 0) return false;
  const std::int32_t pressed = linkFrame_;
  linkFrame_ = -1;
  ReleaseLeft();
  ReleaseCapture();
  CEditCaret* caret = control_.GetEditCaret();
  CEditPublic* edit = control_.GetEditPublic();
  CFrameController* frames = edit ? CFrameController::Of(edit->GetFrameController()) : nullptr;
  std::int32_t page = -1;
  PagePoint onPage;
  CFrameController::ObjectLink link;
  // Let go beside the object it was pressed on: nothing is followed.
  if (!caret || !frames || !SheetToPage(sheet, point, page, onPage) ||
      !frames->ObjectLinkAtPoint(page, {onPage.x, onPage.y}, link) || link.index != pressed) {
    return true;
  }
  caret->Redisplay();
  static_cast<void>(CHyperlinkClick(control_, std::move(link.address), std::move(link.subAddress)).Run());  // as a text link's
  return true;
}

int CControlMouseHost::LeftRelease(CTileSheet& sheet, WindowPoint point, std::uint32_t flags) {
  CEditCaret* caret = control_.GetEditCaret();
  const std::unique_ptr<CPendingClick> action = std::move(pending_);
  if (!caret) return 0;
  DrawHint hint;
  if (!sheet.HitTestPage(point.x, point.y, hint)) {
    CEditMouse* mouse = Mouse();
    const MouseButtonRecord& down = mouse->Button(kLeftButton);
    if (!platform::IsWindow(down.window) || !sheet.HitTestPage(down.pointer.x, down.pointer.y, hint)) {
      pressOnSelection_ = false;
      anchorSet_ = false;
      // Let go off the papers: the border stays where it was.
      if (borderTracker_) static_cast<void>(borderTracker_->End(0, 0));  // the sheet's tracker applies nothing
      borderTracker_.reset();
      return 0;
    }
  }
  if (caret->MoveCursorModeWord() == 1) {
    if (jumped_) FireLong(control_, kEventMoveCursorStatusChanged, 1);
    return 1;
  }
  if (FollowObjectLink(sheet, point)) return 1;
  if (action && !rangeDrag_) {
    ReleaseLeft();
    ReleaseCapture();
    static_cast<void>(PlaceCaret(sheet, point));  // a place the caret refuses keeps it on the button
    static_cast<void>(action->Run());             // a button that cannot be read tells the host nothing
    return 1;
  }
  return ReleaseByMode(sheet, point, CEditMouse::GetModifierBits(flags));
}

int CControlMouseHost::ReleaseByMode(CTileSheet& sheet, WindowPoint point, std::uint32_t modifiers) {
  CEditCaret* caret = control_.GetEditCaret();
  switch (control_.EditMode()) {
    case kModeRange: {
      anchorSet_ = false;
      cursorSet_ = false;
      if (!rangeDrag_) return 1;
      if (AreaKindAt(sheet, point) < 0) {
        // Released off the text: the host says whether the range is dropped.
        const std::int32_t answer = control_.InquireInstruction(kReleasedOffTextMessage, kButtonSetOkCancel);
        if (CEditMouse* mouse = Mouse()) mouse->ReleaseButtons(mouse->PressedButtons());
        SetRangeDrag(false);
        if (answer == kAnswerOk) control_.FireRangeStatusChanged(kModeRangeType, kRangeCancelled);
        return 1;
      }
      if (!caret->HasOpenRange()) {
        control_.Beep();
        return 1;
      }
      SetRangeDrag(false);
      control_.FireRangeStatusChanged(kModeRangeType, modifiers == kCtrl ? kModeRangeDoneCtrl : kModeRangeDone);
      return 1;
    }
    case kModeRuledLines: {
      const bool drawing = rangeDrag_;
      SetRangeDrag(false);
      if (!drawing) return 1;
      static_cast<void>(PlaceCaret(sheet, point));  // off the text the end stays where the drag last was
      static_cast<void>(caret->KeisenRelease(1, GetCaretFlags(modifiers)));  // a refusal is shown by the controller
      return 1;
    }
    case kModeCaretOperation: ApplyZoomFrame(sheet, point); return 1;
    case kModeFrames: return FrameRelease(sheet, point, modifiers);
    case kModeRectangle: RectRelease(); return 1;
    case kModeFrameKeys: DrawingRelease(sheet, point, modifiers); return 1;
    case kModeSplit: return 1;
    default: break;
  }
  anchorSet_ = false;
  cursorSet_ = false;
  if (pressOnSelection_) {
    // Pressed and let go on the selection without moving: no drag happened.
    pressOnSelection_ = false;
    caret->CancelRanges(false, 0);
    static_cast<void>(PlaceCaret(sheet, point));  // a place the caret refuses keeps it
    return 1;
  }
  if (borderTracker_) {
    EndSheetBorderDrag(sheet, modifiers);
    return 1;
  }
  const bool made = rangeDrag_;
  SetRangeDrag(false);
  if (!made) return 0;
  // A drag that came back to where it began leaves no range open.
  if (!caret->HasOpenRange() && caret->HasRange()) static_cast<void>(caret->DropRangeBeingMade());  // nothing left to drop is fine
  if (control_.EditMode() == kModeText) RecordMouseMove();
  return 1;
}

// ---- Drags -------------------------------------------------------------------------------

// The first range is offered and the system's drag loop runs. A drop here
// moved or copied the text itself; a move elsewhere takes the range away
// here, in the same undo step as a drop here.
int CControlMouseHost::DragSelection() {
  CEditCaret* caret = control_.GetEditCaret();
  CEditPublic* edit = control_.GetEditPublic();
  CControlCommandWorkers* workers = CommandWorkersOf(control_);
  if (!caret || !edit || !workers) return 0;
  caret->EndRange();
  CEditRange* list = edit->GetRangeList();
  CRangeUnit* range = list && list->Count() > 0 ? list->GetRange(0, true) : nullptr;
  platform::ComPtr<CEditDataSource> source;
  source.Attach(CEditDataSource::Create(edit));
  if (!range || !source || !workers->OfferRangeForDrag(*source.Get(), *range)) {
    control_.Beep();
    caret->UpdateRangeCommands();
    return 0;
  }
  drops_->BeginInternalDrag();
  std::uint32_t effect = platform::DROPEFFECT_NONE;
  const platform::HRESULT ended = platform::DoDragDrop(source.Get(), platform::DROPEFFECT_COPY | platform::DROPEFFECT_MOVE, &effect);
  // Nothing is made from the range once the drag is over.
  source->SetDragRenderer({});
  drops_->ClearInternalDrag();
  int result = ended == platform::DRAGDROP_S_DROP ? 1 : ended == platform::DRAGDROP_S_CANCEL ? -1 : 0;
  CUndoManager* log = control_.GetUndoManager();
  if (result == 1 && (effect & platform::DROPEFFECT_MOVE) && list->Count() > 0) {
    // Taken from here after a drop elsewhere, the text goes in a step of its own.
    if (log && !drops_->DropLandedHere()) static_cast<void>(log->EndStep());  // a log that fails clears itself
    CRangeUnit* moved = list->GetRange(0, true);
    const std::int32_t cleared = !moved                           ? transfer::kInconsistent
                                 : moved->GetUnit() == kUnitBlock ? workers->ClearBlock(*moved, CTransferText::kClearCut)
                                                                  : workers->ClearMovedRange(*moved, true);
    if (cleared != transfer::kDone) {
      control_.Beep();
    } else {
      caret->ClearRangeList();
      control_.FireRangeStatusChanged(kTextRange, kRangeDropped);
    }
  } else if (result == 1 && (effect & platform::DROPEFFECT_COPY)) {
    caret->ClearRangeList();
    control_.FireRangeStatusChanged(kTextRange, 0);
  }
  if (result == 1 && log) static_cast<void>(log->EndStep());  // as above
  // A later deletion of a table's end, outside this move, ends the document's table.
  edit->SetMovedPairBits(0);
  caret->UpdateRangeCommands();
  return result;
}

bool CControlMouseHost::TrackZoomFrame(CTileSheet& sheet, WindowPoint point) {
  CEditCaret* caret = control_.GetEditCaret();
  CZoomFrame* zoom = caret && control_.EditMode() == kModeCaretOperation ? caret->GetZoomFrame() : nullptr;
  if (!zoom || zoom->State() == CZoomFrame::kIdle) return false;
  if (PlaceCaret(sheet, point)) zoom->Track();
  return true;
}

void CControlMouseHost::ApplyZoomFrame(CTileSheet& sheet, WindowPoint point) {
  CEditCaret* caret = control_.GetEditCaret();
  CZoomFrame* zoom = caret ? caret->GetZoomFrame() : nullptr;
  if (!zoom) return;
  static_cast<void>(PlaceCaret(sheet, point));  // off the text the caret's point stays where it was
  const bool waiting = zoom->State() == CZoomFrame::kWaiting;
  zoom->End();
  // The first click only fixes the first corner.
  if (!waiting || zoom->State() == CZoomFrame::kIdle) static_cast<void>(control_.SetEditMode(kModeText));  // with an engine the switch is taken
  caret->Redisplay();
}

void CControlMouseHost::EndZoomFrame() {
  CEditCaret* caret = control_.GetEditCaret();
  CZoomFrame* zoom = caret ? caret->GetZoomFrame() : nullptr;
  if (!zoom) return;
  zoom->Cancel();
  static_cast<void>(control_.SetEditMode(kModeText));  // as above
  caret->Redisplay();
}

bool CControlMouseHost::DragRange(CTileSheet& sheet, WindowPoint point) {
  CEditMouse* mouse = Mouse();
  CEditCaret* caret = control_.GetEditCaret();
  CEditRange* list = control_.GetEditPublic() ? control_.GetEditPublic()->GetRangeList() : nullptr;
  if (!mouse || !caret) return false;
  const std::int32_t mode = control_.EditMode();
  if (mode == kModeRange) {
    if (!rangeDrag_) {
      const Point down = mouse->Button(kLeftButton).pointer;
      if (!PlaceCaret(sheet, {down.x, down.y})) return false;
      SetRangeDrag(true);
      control_.FireRangeStatusChanged(kModeRangeType, kModeRangeStarted);
    }
    ExtendToPoint(sheet, point);
    return true;
  }
  if (TrackZoomFrame(sheet, point)) return true;
  if (mode == kModeFrames) return DragFrame(sheet, point);
  if (mode == kModeFrameKeys) return DragDrawing(sheet, point);
  if (mode == kModeRectangle) return DragRect(sheet, point);
  if (mode == kModeRuledLines) {
    if (!rangeDrag_ || !PlaceCaret(sheet, point)) return false;
    static_cast<void>(caret->KeisenMove());  // a refused end is shown by the controller
    return true;
  }
  if (mode != kModeText && mode != kModeTextNoFrames && mode != 0 && mode != 7 && mode != 8 && mode != 16) return false;
  if (borderTracker_) {
    MoveSheetBorderDrag(sheet, point);
    return true;
  }
  if (pressOnSelection_) {
    // The selection is dragged, not extended: the press is over.
    pressOnSelection_ = false;
    ReleaseLeft();
    ReleaseCapture();
    static_cast<void>(DragSelection());  // a drag that cannot start has beeped
    return true;
  }
  const bool wasOpen = caret->HasOpenRange();
  if (!rangeDrag_ && !wasOpen) {
    // The drag starts at the press: the caret goes back there and a range opens.
    if (!anchorSet_) return false;
    int unit = kUnitCharacter;
    if (SchemeOne() && (CEditMouse::GetModifierBits(0) & kAlt) != 0) {
      // Alt drags a rectangle, unless ranges are listed already.
      if (list && list->Count() > 0) return false;
      unit = kUnitBlock;
    }
    anchorSet_ = false;
    const Point down = mouse->Button(kLeftButton).pointer;
    if (!PlaceCaret(sheet, {down.x, down.y})) return false;
    if (SchemeOne()) {
      if (!caret->StartRange(unit)) return false;
    } else if (!StartPendingRange(kUnitCharacter)) {
      control_.Beep();
      return false;
    }
  }
  SetRangeDrag(true);
  ExtendToPoint(sheet, point);
  if (!cursorSet_) platform::SetCursorShape(platform::IDC_IBEAM);
  if (caret->HasOpenRange() != wasOpen) {
    control_.FireRangeStatusChanged(kTextRange, caret->HasOpenRange() ? kRangeDragOpen : kRangeDragClosed);
  }
  // Keys typed ahead and stale moves would act on a selection under way.
  platform::MSG stale;
  const platform::HWND window = control_.Window();
  while (platform::PeekMessage(stale, window, platform::WM_KEYFIRST, platform::WM_KEYLAST, platform::PM_REMOVE)) {
  }
  while (platform::PeekMessage(stale, window, platform::WM_MOUSEMOVE, platform::WM_MOUSEMOVE, platform::PM_REMOVE)) {
  }
  return true;
}

}  // namespace mavo::ovmavo
