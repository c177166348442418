/*
 * Receives data that the system's drag loop carries over a sheet, and files dropped from the
 * shell. Enter checks the data and keeps a reference in data_ only once nothing refuses it; over
 * and drop take nothing while data_ is null. Over turns the keys into an effect and scrolls near
 * the edges, using a clock that lives between calls. Drop chooses between inserting, moving and
 * pasting, and both leave and drop then release the data and reset the clock. The document work
 * itself goes through the host reached from the sheet.
 */
#include "editor-control/views/sheet_drop_target.h"

#include <exception>
#include <string_view>

#include "editor-control/common/checked_math.h"
#include "editor-control/views/draw_hint.h"
#include "editor-control/views/sheet_drop_host.h"
#include "editor-control/views/sheet_mouse_host.h"
#include "editor-control/views/tile_child.h"
#include "editor-control/views/tile_manager.h"
#include "editor-control/views/tile_manager_host.h"
#include "editor-control/views/tile_windows.h"
#include "editor-control/views/vant_sheet.h"
#include "editor-control/views/vant_view_packet.h"
#include "editor-control/views/view_caret.h"
#include "platform/com/drag_drop.h"
#include "platform/text/codepage.h"
#include "platform/window/drop_files.h"
#include "platform/window/window_clock.h"
#include "platform/window/window_system.h"

namespace mavo::ovmavo {

using platform::DROPEFFECT_COPY;
using platform::DROPEFFECT_LINK;
using platform::DROPEFFECT_MOVE;
using platform::DROPEFFECT_NONE;
using platform::DROPEFFECT_SCROLL;
using platform::WindowPoint;
using platform::WindowRect;

namespace {

constexpr std::int32_t kEditModeText = 1;
constexpr std::int32_t kEditModeNoDrop = 11;
// Mode 9 turns away only files from the shell; the check on entering a drag looks for mode 11
// alone.
constexpr std::int32_t kEditModeDropIgnored = 9;
constexpr std::uint32_t kDropNameBytes = 512;
// Macro calls of a recorded drop.
constexpr std::int32_t kMacroDropCopy = 1218;
constexpr std::int32_t kMacroDropMove = 1223;
constexpr std::int32_t kMacroDropBegin = 1123;
constexpr std::int32_t kMacroDropPlace = 1673;
constexpr std::int32_t kMacroDropEnd = 1122;
constexpr std::int32_t kMacroDropFinish = 1228;

// The drag loop calls through COM, where a C++ exception must not cross the interface, so whatever
// is thrown becomes a result code.
template <typename F>
platform::HRESULT Guarded(F&& operation) {
  try {
    operation();
    return platform::S_OK;
  } catch (...) {
    return platform::E_UNEXPECTED;
  }
}

CTileManager* ManagerOf(const CTileChild* pane) {
  return pane ? CTileManager::FromWindow(platform::GetParent(pane->Window())) : nullptr;
}

}  // namespace

CSheetDropTarget::~CSheetDropTarget() { ReleaseData(); }

// Without a sheet Host() answers null, which sends later enter, over and drop calls down their
// refusing paths. The data is released here because the drag loop may hold this object longer than
// the sheet lives.
void CSheetDropTarget::Detach() {
  ReleaseData();
  sheet_ = nullptr;
  startPane_ = nullptr;
}

SheetDropHost* CSheetDropTarget::Host() const {
  SheetMouseHost* mouse = sheet_ ? sheet_->MouseHost() : nullptr;
  return mouse ? mouse->DropHost() : nullptr;
}

// ---- IDropTarget ----------------------------------------------------------------------------

platform::HRESULT CSheetDropTarget::DragEnter(platform::IDataObject* data, std::uint32_t keys, platform::DropPoint point,
                                              std::uint32_t* effect) {
  // The pointers are checked before the lambda dereferences them; Guarded catches exceptions, not
  // a null access.
  if (!data || !effect) return platform::E_INVALIDARG;
  return Guarded([&] { OnDragEnter(*data, keys, {point.x, point.y}, *effect); });
}

platform::HRESULT CSheetDropTarget::DragOver(std::uint32_t keys, platform::DropPoint point, std::uint32_t* effect) {
  if (!effect) return platform::E_INVALIDARG;
  return Guarded([&] { OnDragOver(keys, {point.x, point.y}, *effect); });
}

platform::HRESULT CSheetDropTarget::DragLeave() {
  static_cast<void>(Guarded([&] { OnDragLeave(); }));  // leaving answers success whatever happened
  return platform::S_OK;
}

platform::HRESULT CSheetDropTarget::Drop(platform::IDataObject* data, std::uint32_t keys, platform::DropPoint point,
                                         std::uint32_t* effect) {
  if (!data || !effect) return platform::E_INVALIDARG;
  // the drop's answer is the effect it leaves
  return Guarded([&] { static_cast<void>(OnDrop(keys, {point.x, point.y}, *effect)); });
}

// ---- Effects and edge scrolling -------------------------------------------------------------------

std::uint32_t CSheetDropTarget::EffectFromKeys(std::uint32_t keys, std::uint32_t allowed, bool linkAllowed) {
  // From copy and move together, no key gives move, Ctrl gives copy, and Ctrl with Shift gives
  // link if linking is allowed, else copy. Ctrl without copy in the set leaves the earlier choice
  // standing.
  std::uint32_t effect = allowed;
  if (allowed & DROPEFFECT_MOVE) effect = DROPEFFECT_MOVE;
  if (keys & kControl) {
    if ((keys & kShift) && linkAllowed) {
      effect = DROPEFFECT_LINK;
    } else if (allowed & DROPEFFECT_COPY) {
      effect = DROPEFFECT_COPY;
    }
  }
  return effect;
}

void CSheetDropTarget::ResetEdgeScroll() {
  edgeTick_ = 0;
  edgeDirection_ = 0;
}

std::uint32_t CSheetDropTarget::EdgeScrollTest(WindowPoint client) {
  WindowRect r;
  if (!sheet_ || !platform::GetClientRect(sheet_->Window(), r)) return 0;
  // In a client area of 400 by 300 the inner area is 11 to 389 across and 11 to 289 down. A corner
  // sets two direction bits, so it scrolls both ways.
  r = {r.left + kEdgeBand, r.top + kEdgeBand, r.right - kEdgeBand, r.bottom - kEdgeBand};
  std::uint32_t direction = 0;
  if (client.x < r.left) direction |= kEdgeLeft;
  if (client.x >= r.right) direction |= kEdgeRight;
  if (client.y < r.top) direction |= kEdgeUp;
  if (client.y >= r.bottom) direction |= kEdgeDown;
  if (direction != edgeDirection_) {
    // Only a band entered from the inner area starts the clock.
    edgeTick_ = edgeDirection_ == 0 ? platform::GetTickCount() : 0;
    // Sliding from the left band into a corner changes the direction and stops the clock, so
    // nothing scrolls until the pointer has been back in the inner area.
    edgeDirection_ = direction;
    return 0;
  }
  // The clock is not restarted after the delay, so each further call in the same band answers the
  // direction and scrolls again. The unsigned difference stays right when the tick count wraps.
  if (edgeTick_ == 0 || platform::GetTickCount() - edgeTick_ <= kEdgeDelay) return 0;
  return direction;
}

bool CSheetDropTarget::OnPaper(WindowPoint client) {
  DrawHint hint;
  return sheet_ && sheet_->HitTestPage(client.x, client.y, hint) != 0;
}

// ---- Pane and caret ------------------------------------------------------------------------------

void CSheetDropTarget::ActivateWithEvents(CTileChild* pane) {
  CTileManager* tiles = ManagerOf(pane);
  if (!tiles) return;
  TileManagerHost* host = tiles->Host();
  // The two events must enclose the switch, false before and true after; without a host the pane
  // is still activated.
  if (host) host->FirePaneActivation(false);
  static_cast<void>(tiles->ActivatePaneOf(pane->Window()));  // the pane is one of the manager's
  if (host) host->FirePaneActivation(true);
}

void CSheetDropTarget::SwitchPaneForDrag() {
  CTileChild* pane = sheet_->Pane();
  CTileManager* tiles = ManagerOf(pane);
  const CVantViewPacket* packet = sheet_->Packet();
  CViewCaret* caret = packet ? packet->GetCaret() : nullptr;
  if (!tiles || !caret) return;
  // The start pane is read before the activation below changes which pane is active; the active
  // pane stands in when the caret's window belongs to none.
  startPane_ = tiles->FindPane(caret->GetWindow());
  if (!startPane_) startPane_ = tiles->ActivePane();
  if (startPane_ != pane) ActivateWithEvents(pane);
  if (caret->UseSoftCaret(sheet_->Window())) caret->Show();
}

void CSheetDropTarget::EndDragPane(bool paneReturn) {
  const CVantViewPacket* packet = sheet_ ? sheet_->Packet() : nullptr;
  if (CViewCaret* caret = packet ? packet->GetCaret() : nullptr) caret->UseSystemCaret();
  CTileChild* start = startPane_;
  // Cleared before the activation, so the start pane is used at most once. Leave and drop pass
  // false, which keeps this sheet's pane active.
  startPane_ = nullptr;
  if (paneReturn && start && sheet_ && start != sheet_->Pane() && ManagerOf(start) &&
      ManagerOf(start)->FindPane(start->Window()) == start) {
    ActivateWithEvents(start);
  }
}

// May be called repeatedly: the pointer is nulled after the release, so the reference taken on
// entering is given back once.
void CSheetDropTarget::ReleaseData() {
  if (data_) data_->Release();
  data_ = nullptr;
}

// ---- The drag -------------------------------------------------------------------------------------

void CSheetDropTarget::OnDragEnter(platform::IDataObject& data, std::uint32_t keys, WindowPoint screen,
                                   std::uint32_t& effect) {
  ReleaseData();
  SheetDropHost* host = Host();
  if (!host || host->EditMode() == kEditModeNoDrop || host->IsDocumentProtected()) {
    effect = DROPEFFECT_NONE;
    return;
  }
  // Has to be read before the effect is overwritten below, since the source's link bit is lost
  // then. Over and drop reuse the answer.
  linkAllowed_ = (effect & DROPEFFECT_LINK) != 0 && host->IsLinkable(data);
  host->BeginDragCaret(host->IsInternalDrag());
  int kind = drop_kinds::kText;
  if (!host->GetDataKind(data, kind)) effect = DROPEFFECT_NONE;
  // Only a CVantSheet takes frames. The return leaves data_ null, so the following over calls
  // answer no effect.
  if (kind == drop_kinds::kFrame && !dynamic_cast<CVantSheet*>(sheet_)) {
    effect = DROPEFFECT_NONE;
    host->PostCommand(kFrameDropElsewhere);
    return;
  }
  if (kind != drop_kinds::kFrame) SwitchPaneForDrag();
  WindowPoint client = screen;
  static_cast<void>(platform::ScreenToClient(sheet_->Window(), client));  // the sheet is a window while it is a target
  // Clearing the remembered band first lets a drag that enters right at an edge count as coming
  // from the inner area, which starts the clock.
  ResetEdgeScroll();
  static_cast<void>(EdgeScrollTest(client));  // the first test only starts the clock
  if (OnPaper(client)) host->ShowDropPosition(*sheet_, client);
  if (kind == drop_kinds::kFrame) {
    if (!host->CanDropFigureAt(data, *sheet_, client)) {
      effect = DROPEFFECT_NONE;
      return;
    }
  } else if (host->EditMode() != kEditModeText) {
    host->SwitchToTextMode();
  }
  effect = EffectFromKeys(keys, effect, linkAllowed_);
  // Stored last, after the refusals. The extra reference is needed because over calls bring no
  // data object and the caller's reference is only good for this call.
  kind_ = kind;
  data_ = &data;
  data_->AddRef();
}

void CSheetDropTarget::OnDragOver(std::uint32_t keys, WindowPoint screen, std::uint32_t& effect) {
  SheetDropHost* host = Host();
  if (!data_ || !host) {
    effect = DROPEFFECT_NONE;
    return;
  }
  effect = EffectFromKeys(keys, effect, linkAllowed_);
  WindowPoint client = screen;
  static_cast<void>(platform::ScreenToClient(sheet_->Window(), client));  // as above
  if (const std::uint32_t direction = EdgeScrollTest(client)) {
    WindowPoint line, page;
    sheet_->GetScrollSteps(line, page);
    const WindowPoint from = sheet_->GetScrollPosition();
    WindowPoint to = from;
    if (direction & kEdgeLeft) to.x = ClampedSub(from.x, line.x);
    if (direction & kEdgeRight) to.x = ClampedAdd(from.x, line.x);
    if (direction & kEdgeUp) to.y = ClampedSub(from.y, line.y);
    if (direction & kEdgeDown) to.y = ClampedAdd(from.y, line.y);
    sheet_->SetScrollPosition(to.x, to.y, sheet_);
    // The scroll bit is added only if the sheet reached the full target. At the end of the range
    // the position falls short and the bit stays off.
    if (sheet_->GetScrollPosition() == to) effect |= DROPEFFECT_SCROLL;
  }
  // Tested after the scrolling, because the same client point may now lie over a gap; the answer
  // then drops the scroll bit too.
  if (!OnPaper(client)) {
    effect = DROPEFFECT_NONE;
    return;
  }
  if (host->IsFrameDropState()) {
    effect = host->TrackFrameDrop(*sheet_, client, (keys & kShift) ? 5 : 1);
  } else {
    host->ShowDropPosition(*sheet_, client);
  }
}

void CSheetDropTarget::OnDragLeave() {
  SheetDropHost* host = Host();
  if (host) host->SetDragLeft();
  // A refused enter kept no data, so there is no caret, pane or figure drag to end here.
  if (!data_) return;
  if (host && host->IsFrameMode()) {
    host->EndFigureDrag();
  } else {
    if (host) host->EndDragCaret();
    EndDragPane(false);
  }
  ReleaseData();
  ResetEdgeScroll();
}

int CSheetDropTarget::OnDrop(std::uint32_t keys, WindowPoint screen, std::uint32_t& effect) {
  // The effect starts at none so that an early exit reports nothing taken. The data used below is
  // the object held since entering, not the one passed to Drop.
  effect = DROPEFFECT_NONE;
  SheetDropHost* host = Host();
  const bool frameMode = host && host->IsFrameMode();
  if (host && !frameMode) {
    host->EndDragCaret();
    EndDragPane(false);
  }
  int dropped = 0;
  // The common way out: a drop that took nothing answers no effect. It releases the data, so the
  // reference to it must not be used afterwards.
  const auto finish = [&] {
    if (!dropped) effect = DROPEFFECT_NONE;
    ReleaseData();
    ResetEdgeScroll();
    return dropped;
  };
  if (!data_ || !host) return finish();
  platform::IDataObject& data = *data_;
  WindowPoint client = screen;
  static_cast<void>(platform::ScreenToClient(sheet_->Window(), client));  // as above
  const bool internal = host->IsInternalDrag();
  bool remembered = false;
  std::int32_t place[3] = {};
  if (OnPaper(client)) {
    // The selection is asked first: the caret's move may take its highlight.
    const bool inside = internal && host->IsInDraggedSelection(*sheet_, client);
    static_cast<void>(host->PlaceCaretAt(*sheet_, client));  // a caret that cannot go there drops at its place
    // Text dropped onto its own selection stays where it is: the caret has moved, but no transfer
    // runs.
    if (inside) {
      host->ClearInternalDrag();
      return finish();
    }
    std::int32_t x = 0, y = 0, line = 0;
    if (internal && host->IsMacroRecording() && host->GetCaretPlace(x, y, line)) {
      // Taken before the transfer can move the caret. A place of x 12345, y 6789 on line index 0
      // is kept as 123, 67 and 1.
      place[0] = x / 100;
      place[1] = y / 100;
      place[2] = line + 1;
      remembered = true;
    }
  } else if (!frameMode) {
    // The gap between papers takes nothing.
    host->ClearInternalDrag();
    return finish();
  }
  // A frame drop gets here even from outside a paper, and leaves before the text transfers and
  // their undo step.
  if (frameMode) {
    dropped = host->DropInFrameMode(data, *sheet_, client, keys, effect) ? 1 : 0;
    host->ClearInternalDrag();
    return finish();
  }
  effect = DROPEFFECT_MOVE;
  // The effect is worked out afresh from the keys: none gives move, Ctrl gives copy, and Ctrl with
  // Shift gives link if linking was found possible on entering.
  if (keys & kControl) effect = (keys & kShift) && linkAllowed_ ? DROPEFFECT_LINK : DROPEFFECT_COPY;
  int kind = kind_;
  // The kind is asked again at the drop; if that fails, the one found on entering is restored, as
  // the call may have changed the variable.
  if (!host->GetDataKind(data, kind)) kind = kind_;
  host->EndUndoStep();
  if (kind == drop_kinds::kEmbeddedObject) {
    dropped = host->InsertObject(data, effect);
  } else if (internal && effect == DROPEFFECT_MOVE &&
             (kind == drop_kinds::kOwnText || (kind == drop_kinds::kOwnSecond && host->AllowsSecondKindMove()))) {
    dropped = host->MoveInside(data);
    // The source deletes nothing: the move happened here.
    effect = DROPEFFECT_COPY;
  } else {
    dropped = host->PasteData(data, effect);
  }
  if (dropped) {
    // A place is remembered only for a drag from this control that lands on a paper during
    // recording, and the calls are written only once the transfer succeeded.
    if (remembered) {
      host->RecordMacroCall(effect == DROPEFFECT_COPY ? kMacroDropCopy : kMacroDropMove, {});
      host->RecordMacroCall(kMacroDropBegin, {});
      host->RecordMacroCall(kMacroDropPlace, {place[0], place[1], place[2]});
      host->RecordMacroCall(kMacroDropEnd, {});
      host->RecordMacroCall(kMacroDropFinish, {0, 1, 1, 1});
    }
  } else {
    host->Beep();
    host->SetDropFailed();
  }
  host->ClearInternalDrag();
  return finish();
}

// ---- Files dropped from the shell --------------------------------------------------------------------

void CTileSheet::OnDropFiles(platform::WPARAM wParam) {
  const platform::HDROP drop(static_cast<std::uint32_t>(wParam));
  SheetMouseHost* mouse = MouseHost();
  SheetDropHost* host = mouse ? mouse->DropHost() : nullptr;
  const std::int32_t mode = host ? host->EditMode() : kEditModeNoDrop;
  if (mode == kEditModeDropIgnored || mode == kEditModeNoDrop) {
    // An ignored drop is still finished, or its record would stay behind.
    platform::DragFinish(drop);
    return;
  }
  // The host cannot be null here, because a missing host was given mode 11 above and has already
  // returned.
  if (mode != kEditModeText) host->SwitchToTextMode();
  WindowPoint point;
  DrawHint hint;
  // The order matters: the caret is moved only when the point is in the client area and on a page.
  if (platform::DragQueryPoint(drop, point) && HitTestPage(point.x, point.y, hint) && host->PlaceCaretAt(*this, point)) {
    char name[kDropNameBytes] = {};
    const std::uint32_t n = platform::DragQueryFile(drop, 0, name, sizeof name);
    // A length of 0 means no name was read. If embedding is declined too, control falls through to
    // the pass-on below.
    if (n > 0 && host->EmbedDroppedFile(platform::AnsiToUnicode(std::string_view(name, n)))) {
      platform::DragFinish(drop);
      return;
    }
  }
  // The drop is not finished on this path, since the control window still needs its record.
  host->PassDroppedFiles(wParam);
}

}  // namespace mavo::ovmavo
