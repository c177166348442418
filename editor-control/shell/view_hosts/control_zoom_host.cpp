/*
 * Serves two callers from one object: the page-image sheet asks it about the control, and the
 * caret's zoom rectangle drives the pane being zoomed through it. StartZoomFrame ties the two
 * together. It remembers the pane's window, the sheet id and the starting zoom, switches the edit
 * mode and hands this object to the caret's zoom frame. The pane calls then work on that
 * remembered window and look up the pane, sheet, caret and overlay box afresh, so a part that has
 * gone yields a default or no action.
 */
#include "editor-control/shell/view_hosts/control_zoom_host.h"

#include "editor-control/caret/edit_caret.h"
#include "editor-control/editing/edit_public.h"
#include "editor-control/frames/figure_host.h"
#include "editor-control/frames/frame_controller.h"
#include "editor-control/frames/item_activation_manager.h"
#include "editor-control/shell/interfaces/control_events.h"
#include "editor-control/shell/core/vantor_control.h"
#include "editor-control/views/draw_hint.h"
#include "editor-control/views/feedback/box_feedback.h"
#include "editor-control/views/feedback/feedback_manager.h"
#include "editor-control/views/tile_child.h"
#include "editor-control/views/tile_manager.h"
#include "editor-control/views/vant_sheet.h"
#include "editor-control/views/vant_view_packet.h"
#include "editor-control/views/view_settings.h"
#include "platform/window/window_system.h"

namespace mavo::ovmavo {

std::unique_ptr<ControlZoom> MakeControlZoom(CVantorControl& control) {
  return std::make_unique<CControlZoomHost>(control);
}

CEditCaret* CControlZoomHost::Caret() const {
  // The edit object and its caret can each be missing, so callers test the result before using it.
  CEditPublic* edit = control_.GetEditPublic();
  return edit ? edit->GetCaret() : nullptr;
}

std::int32_t CControlZoomHost::EditMode() { return control_.EditMode(); }

int CControlZoomHost::InquireInstructionAccepted(std::int32_t messageId, std::int32_t buttonSet) {
  return control_.InquireInstructionAccepted(messageId, buttonSet);
}

void CControlZoomHost::UpdateCaretPosition() {
  if (CEditCaret* caret = Caret()) static_cast<void>(caret->UpdateCaretPosition());  // a caret that cannot be placed stays where it was
}

void CControlZoomHost::RedisplayCaret() {
  if (CEditCaret* caret = Caret()) caret->Redisplay();
}

// Without a caret the answer is false, the same as for horizontal writing.
bool CControlZoomHost::IsCaretAreaVertical() {
  CEditCaret* caret = Caret();
  return caret && caret->IsVerticalWriting();
}

namespace {

constexpr std::int32_t kZoomToolMode = 12;
constexpr std::int32_t kTextMode = 1;
constexpr std::int32_t kFigureMode = 10;
constexpr std::uint32_t kPaperScrollStatusFlag = 41;

// Wraps the number as the single long argument of the event. The argument lives on this stack
// frame, so it exists only for the length of the call.
void FireValue(CVantorControl& control, std::int32_t dispid, std::int32_t value) {
  automation::MacroValue arg;
  arg.SetLong(value);
  static_cast<void>(control.FireEvent(dispid, &arg, 1));  // a host without a sink hears nothing
}

}  // namespace

// The pane and sheet id are stored first because Zoom() and the overlay box depend on them. The
// sheet must be a page-image sheet in a pane, otherwise nothing is changed and 0 is returned.
// Later failures put the edit mode back to text.
int CControlZoomHost::StartZoomFrame(CTileSheet& sheet, const platform::WindowRect* rect, const DrawHint* hint) {
  CTileChild* pane = sheet.Pane();
  if (!pane || !dynamic_cast<CVantSheet*>(&sheet)) return 0;
  pane_ = pane->Window();
  sheetId_ = sheet.SheetId();
  CEditCaret* caret = Caret();
  // The order of the tests matters: the zoom frame is looked for only after mode 12 has been
  // accepted.
  if (!caret || control_.SetEditMode(kZoomToolMode) == 0 || !caret->GetZoomFrame()) {
    static_cast<void>(control_.SetEditMode(kTextMode));  // with an engine the switch is taken
    return 0;
  }
  // The zoom the frame keeps to go back to, which painting reads while the tool runs.
  startZoom_ = Zoom();
  // The paper and box are passed as pointers to locals, with null meaning not given. With a rect
  // and a hint for paper 2, Begin gets 0, a pointer to 2 and the box. With neither, it gets 1 and
  // two nulls, which is the wait for the first click.
  const std::int32_t paper = hint ? hint->paper : 0;
  const PageRect box = rect ? PageRect{rect->left, rect->top, rect->right, rect->bottom} : PageRect{};
  if (!caret->GetZoomFrame()->Begin(this, rect ? 0 : 1, hint ? &paper : nullptr, rect ? &box : nullptr)) {
    static_cast<void>(control_.SetEditMode(kTextMode));  // as above
    return 0;
  }
  return 1;
}

// The starting zoom is reported only while the caret has a zoom frame. Otherwise the output is
// left untouched and the result is false.
bool CControlZoomHost::HeldZoom(std::int32_t& zoom) const {
  const CEditCaret* caret = Caret();
  const CZoomFrame* frame = caret ? caret->GetZoomFrame() : nullptr;
  if (!frame) return false;
  zoom = startZoom_;
  return true;
}

bool CControlZoomHost::UpdateWheelLineHeight(CTileSheet& sheet) {
  return MeasureWheelLineHeight(control_.GetDocumentModel(), sheet);
}

std::int32_t CControlZoomHost::MainTextLineScrollUnit() {
  // The namespace is spelled out because this method hides the free function of the same name.
  return ovmavo::MainTextLineScrollUnit(control_.GetDocumentModel());
}

void CControlZoomHost::BeforePaperScroll() { control_.SetStatusFlag(kPaperScrollStatusFlag); }

void CControlZoomHost::AfterScroll() {
  if (CItemActivationManager* objects = control_.GetItemActivationManager()) objects->Refresh();
  // The drawing control shows the figure page where the view shows it now.
  CEditPublic* edit = control_.GetEditPublic();
  // Frames are looked up only in edit mode 10, so in other modes only the active objects are
  // refreshed.
  CFrameController* frames = edit && control_.EditMode() == kFigureMode ? CFrameController::Of(edit->GetFrameController()) : nullptr;
  if (CFigureHost* figures = frames ? frames->GetFigureHost() : nullptr) figures->SyncViewToPage();
}

// Goes from the window handle to the pane and then to its sheet. The result is null when no pane
// was chosen, the window no longer has one, or the pane now shows another type of sheet.
CVantSheet* CControlZoomHost::Sheet() const {
  CTileChild* pane = pane_ ? CTileChild::FromWindow(pane_) : nullptr;
  return pane ? dynamic_cast<CVantSheet*>(pane->GetSheet()) : nullptr;
}

// True only when the active pane is the one the tool started in and it still shows a page-image
// sheet.
bool CControlZoomHost::HoldsCaret() {
  CTileManager* tiles = control_.GetTileManager();
  CTileChild* active = tiles ? tiles->ActivePane() : nullptr;
  return active && active->Window() == pane_ && Sheet();
}

// Also true when the pane itself is gone, since both cases leave no page-image sheet to zoom.
bool CControlZoomHost::IsDraft() { return !Sheet(); }

// Without a sheet both outputs are set to 0, so the caller need not initialise them.
void CControlZoomHost::ClientSize(std::int32_t& width, std::int32_t& height) {
  CVantSheet* sheet = Sheet();
  const platform::WindowPoint extent = sheet ? sheet->GetClientExtent() : platform::WindowPoint{};
  width = extent.x;
  height = extent.y;
}

// Falls back to 100 when the pane cannot be found, the same value startZoom_ begins with.
std::int32_t CControlZoomHost::Zoom() {
  CTileChild* pane = pane_ ? CTileChild::FromWindow(pane_) : nullptr;
  return pane ? pane->Settings().Current().zoom : 100;
}

void CControlZoomHost::SetZoom(std::int32_t zoom) {
  if (CTileChild* pane = pane_ ? CTileChild::FromWindow(pane_) : nullptr) {
    // The settings are changed in a local copy and take effect on the pane only through
    // StoreSettings, so leaving out that call would lose the change.
    ViewSettings settings = pane->Settings();
    settings.SetZoom(zoom, kSelectCurrent);
    pane->StoreSettings(settings);
  }
}

std::int32_t CControlZoomHost::SpecialZoom() {
  CTileChild* pane = pane_ ? CTileChild::FromWindow(pane_) : nullptr;
  return pane ? pane->Settings().GetImageZoomCode(kSelectCurrent) : 0;
}

void CControlZoomHost::SetSpecialZoom(std::int32_t value) {
  if (CTileChild* pane = pane_ ? CTileChild::FromWindow(pane_) : nullptr) {
    ViewSettings settings = pane->Settings();
    settings.SetImageZoomCode(value, kSelectCurrent);
    pane->StoreSettings(settings);
  }
}

void CControlZoomHost::RefreshZoomBar() {
  if (!pane_) return;
  // Only the bottom bar's window is invalidated, and a pane without that bar is left alone.
  if (const platform::HWND bar = platform::GetDlgItem(pane_, kTileBottomBar)) platform::InvalidateRect(bar, nullptr, true);
}

int CControlZoomHost::ZoomToRect(std::int32_t paper, const PageRect& rect) {
  CVantSheet* sheet = Sheet();
  if (!sheet) return 0;
  // The hint carries the paper, so the rectangle is taken on that paper. The sheet is repainted
  // only when it accepted the zoom.
  const int done = sheet->ApplyZoomRect(DrawHint{0, paper}, {rect.left, rect.top, rect.right, rect.bottom}, 1);
  if (done) platform::InvalidateRect(sheet->Window(), nullptr, true);
  return done;
}

// Both outputs are always written: without a caret they are a default point and paper 0.
void CControlZoomHost::CaretPoint(PagePoint& point, std::int32_t& paper) {
  CEditCaret* caret = Caret();
  point = caret ? caret->GetPagePoint() : PagePoint{};
  paper = caret ? caret->GetLocation().page : 0;
}

void CControlZoomHost::PlaceCaret(std::int32_t paper, PagePoint point) {
  if (CEditCaret* caret = Caret()) static_cast<void>(caret->JumpToPoint(point, 0, paper));  // a point off the text keeps the caret
}

// The box is found by kind in the overlay list at each call and no pointer is kept, so one removed
// elsewhere is simply not found.
CZoomFrameFeedback* CControlZoomHost::Box() const {
  CFeedbackManager* overlays = control_.GetOverlayList();
  return overlays ? dynamic_cast<CZoomFrameFeedback*>(overlays->FindByKind(kFeedbackZoomFrame)) : nullptr;
}

bool CControlZoomHost::MakeBox() {
  CFeedbackManager* overlays = control_.GetOverlayList();
  // An existing box is reused, so repeated calls do not add a second one. A new one is created for
  // the sheet remembered by StartZoomFrame.
  return Box() || (overlays && overlays->Create(sheetId_, kFeedbackZoomFrame));
}

void CControlZoomHost::SetBox(PagePoint first, std::int32_t firstPaper, PagePoint second, std::int32_t secondPaper) {
  if (CZoomFrameFeedback* box = Box()) {
    static_cast<void>(box->SetFrame({first.x, first.y, {0, firstPaper}}, {second.x, second.y, {0, secondPaper}}));  // two pages: not drawn
  }
}

void CControlZoomHost::ShowBox(bool shown) {
  if (CZoomFrameFeedback* box = Box()) shown ? box->Show() : box->Hide();
}

void CControlZoomHost::DropBox() {
  CFeedbackManager* overlays = control_.GetOverlayList();
  if (CZoomFrameFeedback* box = Box(); box && overlays) {
    // The box is hidden while the manager still lists it. It is not touched after Remove, because
    // the manager owns it.
    box->Hide();
    static_cast<void>(overlays->Remove(box));  // held by the manager, found there
  }
}

void CControlZoomHost::SetStatusFlag(std::uint32_t n, bool on) { on ? control_.SetStatusFlag(n) : control_.ClearStatusFlag(n); }

void CControlZoomHost::FireGuidance(std::int32_t mode) { FireValue(control_, kEventGuidance, mode); }

void CControlZoomHost::FirePointStatusChanged(std::int32_t status) {
  FireValue(control_, kEventPointStatusChanged, status);
}

}  // namespace mavo::ovmavo
