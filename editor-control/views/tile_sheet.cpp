#include <algorithm>
#include <cstdlib>

#include "editor-control/common/checked_math.h"
#include "editor-control/views/feedback/feedback_manager.h"
#include "editor-control/views/sheet_drop_host.h"
#include "editor-control/views/sheet_mouse_host.h"
#include "editor-control/views/sheet_timer_table.h"
#include "editor-control/views/ruler_gauge.h"
#include "editor-control/views/tile_child.h"
#include "editor-control/views/tile_windows.h"
#include "editor-control/views/vant_sheet.h"
#include "editor-control/views/view_caret.h"
#include "editor-control/views/view_settings.h"
#include "platform/graphics/device_context.h"
#include "platform/graphics/draw_target.h"
#include "platform/graphics/graphics_types.h"
#include "platform/window/cursor_shape.h"
#include "platform/window/drop_files.h"
#include "platform/window/window_messages.h"
#include "platform/window/window_metrics.h"
#include "platform/window/window_system.h"

namespace mavo::ovmavo {
namespace {

constexpr std::int32_t kOpenBottom = 0x7FFFFFFF;
// A one-axis move up to this many pixels redraws its strip through the bitmap.
constexpr std::int32_t kBitmapScrollLimit = 49;

// The panes of chain linked with pane (pane itself excluded).
std::vector<CTileChild*> ChainOf(const CTileChild& pane, int chain) {
  std::vector<CTileChild*> linked;
  for (int way = 0; way < 2; ++way) {
    platform::HWND next = way == 0 ? pane.LinkPrev(chain) : pane.LinkNext(chain);
    for (int guard = 0; next && guard < 1000; ++guard) {
      CTileChild* other = CTileChild::FromWindow(next);
      if (!other || other == &pane || std::find(linked.begin(), linked.end(), other) != linked.end()) break;
      linked.push_back(other);
      next = way == 0 ? other->LinkPrev(chain) : other->LinkNext(chain);
    }
  }
  return linked;
}

}  // namespace

CTileSheet::~CTileSheet() { ReleasePaintBuffer(); }

// ---- The paint buffer --------------------------------------------------------------------

CTileSheet::PaintBuffer::PaintBuffer() = default;
CTileSheet::PaintBuffer::~PaintBuffer() = default;

void CTileSheet::PaintBuffer::CopyOut(const platform::WindowRect& pixels) const {
  if (!bitmapReady || !target || !memory) return;
  static_cast<void>(target->BitBlt(pixels.left, pixels.top, pixels.Width(), pixels.Height(), *memory,  // a refused copy is made again at the next paint
                                   pixels.left, pixels.top, platform::kBlitSourceCopy));
}

CTileSheet::PaintBuffer* CTileSheet::CreatePaintBuffer(bool prepare, const platform::WindowRect& rect, bool attach) {
  if (paintBuffer_) return nullptr;
  auto buffer = std::make_unique<PaintBuffer>();
  buffer->rect = rect;
  buffer->target = platform::DeviceContext::ForWindow(Window());
  if (!buffer->target) return nullptr;
  // The bitmap spans the client area from its origin, so its pixels are the window's.
  if (prepare && rect.right > 0 && rect.bottom > 0) {
    buffer->bitmap = platform::MakeBitmapTarget(rect.right, rect.bottom, 0xFFFFFF);
    if (!buffer->bitmap) return nullptr;
    buffer->memory = std::make_unique<platform::DeviceContext>(buffer->bitmap.get());
    buffer->bitmapReady = true;
  }
  paintBuffer_ = std::move(buffer);
  // A canvas that refuses the context keeps drawing where it drew before.
  if (attach && Canvas()) paintBuffer_->attached = Canvas()->AttachDC(paintBuffer_->Drawing()) != 0;
  return paintBuffer_.get();
}

void CTileSheet::DrawThroughBuffer(PaintBuffer& buffer, const platform::WindowRect& pixels,
                                   const std::function<void()>& draw) {
  platform::DeviceContext* drawing = buffer.Drawing();
  if (!drawing) return;
  const platform::GdiObject clip = platform::CreateRectRegion(pixels);
  static_cast<void>(drawing->SelectClipRgn(clip));  // a refused clip draws the whole buffer, which the copy below clips
  draw();
  static_cast<void>(drawing->SelectClipRgn(platform::GdiObject()));  // a refused clip draws the whole buffer, which the copy below clips
  static_cast<void>(platform::DeleteGdiObject(clip));  // the region was ours; a refused delete leaves it to the system
  buffer.CopyOut(pixels);
}

void CTileSheet::ReleasePaintBuffer() {
  if (!paintBuffer_) return;
  if (paintBuffer_->attached && Canvas()) static_cast<void>(Canvas()->DetachDC());  // the buffer goes whatever the canvas answers
  paintBuffer_.reset();
}

// The lines' rectangles come from the layout's geometry; until the sheet
// paints lines itself the whole client area is drawn again.
void CTileSheet::RepaintLines(const LineRepaint& lines) { lineRepaints_.push_back(lines); }

void CTileSheet::OnSettingsChanged(const CVantViewPacket&) {
  // Every change of settings counts as a change of this sheet.
  platform::InvalidateRect(Window(), nullptr, true);
}

int CTileSheet::HitTestPage(std::int32_t, std::int32_t, DrawHint& hint) {
  hint = {};
  return 1;
}

platform::WindowPoint CTileSheet::PageToClient(const DrawHint&, std::int32_t x, std::int32_t y) {
  return ToDevicePoint({x, y});
}

platform::WindowPoint CTileSheet::ClientToPage(const DrawHint&, std::int32_t x, std::int32_t y) {
  return ToSheetPoint({x, y});
}

platform::WindowPoint CTileSheet::GetSheetExtent() { return {21000, 29700}; }

platform::WindowRect CTileSheet::ClientSheetRect(int grow) {
  platform::WindowRect client;
  if (!platform::GetClientRect(Window(), client)) return {};
  client = {client.left - grow, client.top - grow, client.right + grow, client.bottom + grow};
  return platform::NormalizeRect(ToSheetRect(client));
}

// ---- Scroll position ------------------------------------------------------------------

void CTileSheet::SetScrollPosition(std::int32_t x, std::int32_t y, CTilePane* source) { ScrollTo(x, y, source, 1); }

void CTileSheet::ScrollTo(std::int32_t x, std::int32_t y, CTilePane* source, int flag) {
  const platform::WindowPoint clamped = ClampScrollPosition(x, y);
  if (!(clamped == GetScrollPosition())) ApplyScroll(clamped.x, clamped.y, source, flag);
  // Linked sheets follow even when this one stays.
  if (followSiblings_) SyncSiblingSheets(clamped.x, clamped.y);
}

platform::WindowPoint CTileSheet::ClampScrollPosition(std::int32_t x, std::int32_t y) {
  const platform::WindowPoint extent = ToDeviceSize(GetSheetExtent());
  platform::WindowRect client;
  static_cast<void>(platform::GetClientRect(Window(), client));  // a window without a client rectangle gives 0 by 0
  const std::int32_t w = client.Width(), h = client.Height();
  if (IsRightToLeft()) {
    const std::int32_t low = std::min(-extent.x, -w);
    x = std::clamp(x, low, -w);
  } else {
    x = std::clamp(x, 0, std::max(0, ClampedSub(extent.x, w)));
  }
  y = std::clamp(y, 0, std::max(0, ClampedSub(extent.y, h)));
  return {x, y};
}

void CTileSheet::ApplyScroll(std::int32_t x, std::int32_t y, CTilePane*, int flag) {
  SetScrollOrigin(x, y, flag);
  SyncFollowers(x, y);
}

void CTileSheet::SetScrollOrigin(std::int32_t x, std::int32_t y, int scrollWindow) {
  const platform::WindowPoint old = GetScrollPosition();
  CTilePane::SetScrollPosition(x, y, this);
  if (!scrollWindow) return;
  const std::int32_t dx = ClampedSub(old.x, x), dy = ClampedSub(old.y, y);
  const CVantViewPacket* packet = Packet();
  CViewCaret* caret = packet ? packet->GetCaret() : nullptr;
  const bool caretHere = caret && caret->GetWindow() == Window();
  const bool caretShown = caretHere && caret->IsShown();
  if (caretShown) caret->Hide();
  // The line and zoom frame feedbacks come off before the pixels move and are
  // shown again after, even when they were hidden; the others move with the pixels.
  CFeedbackManager* feedback = packet ? packet->GetFeedback() : nullptr;
  CViewFeedback* lifted[2] = {feedback ? feedback->FindByKind(kFeedbackLine) : nullptr,
                              feedback ? feedback->FindByKind(kFeedbackZoomFrame) : nullptr};
  for (CViewFeedback* f : lifted) {
    if (f) f->Hide();
  }

  platform::WindowRect client;
  static_cast<void>(platform::GetClientRect(Window(), client));  // a window without a client rectangle gives 0 by 0
  const std::int32_t w = client.Width(), h = client.Height();
  if (std::abs(dx) > w || std::abs(dy) > h) {
    platform::InvalidateRect(Window(), nullptr, true);
  } else {
    static_cast<void>(platform::ScrollWindow(Window(), dx, dy, nullptr));  // what could not scroll is drawn by the update below
  }
  static_cast<void>(DeferUpdateRegion());  // the region is drawn now when it cannot be deferred

  const bool oneAxis = dx == 0 || dy == 0;
  const std::int32_t moved = std::abs(dx != 0 ? dx : dy);
  const std::int32_t axis = dx != 0 ? w : h;
  const int useBitmap = (moved == 0 || (oneAxis && (moved <= kBitmapScrollLimit || moved > axis))) ? 1 : 0;
  platform::WindowRect band = client;
  if (dy > 0) band.bottom = std::min(client.bottom, client.top + dy);
  if (dy < 0) band.top = std::max(client.top, client.bottom + dy);
  if (dx > 0) band.right = std::min(client.right, client.left + dx);
  if (dx < 0) band.left = std::max(client.left, client.right + dx);
  platform::WindowRect update;
  if (platform::GetUpdateRect(Window(), update)) {
    const platform::WindowRect strip = platform::IntersectRects(band, update);
    if (!strip.IsEmpty()) {
      static_cast<void>(Draw(&strip, 1, useBitmap));  // what cannot be drawn now is drawn at the next paint
      platform::ValidateRect(Window(), &strip);
    }
    if (platform::GetUpdateRect(Window(), update)) {
      static_cast<void>(DeferUpdateRegion());  // the region is drawn now when it cannot be deferred
      static_cast<void>(Draw(&update, 1, useBitmap));  // what cannot be drawn now is drawn at the next paint
      platform::ValidateRect(Window(), &update);
    }
  }
  for (CViewFeedback* f : lifted) {
    if (f) f->Show();
  }
  if (caretShown) caret->Show();
}

void CTileSheet::SyncFollowers(std::int32_t x, std::int32_t y) {
  const platform::HWND pane = platform::GetParent(Window());
  const std::int32_t id = platform::GetDlgCtrlID(Window());
  std::vector<CTilePane*> followers;
  platform::EnumChildWindows(pane, [&](platform::HWND child) {
    if (platform::GetParent(child) != pane || child == Window()) return true;
    CTilePane* tile = CTilePane::FromWindow(child);
    if (tile && !dynamic_cast<CTileSheet*>(tile) && tile->SheetId() == id) followers.push_back(tile);
    return true;
  });
  for (CTilePane* tile : followers) tile->SetScrollPosition(x, y, this);
}

void CTileSheet::SyncSiblingSheets(std::int32_t x, std::int32_t y) {
  const CTileChild* pane = Pane();
  if (!pane) return;
  const std::int32_t id = platform::GetDlgCtrlID(Window());
  std::int32_t scale[2];
  GetZoomScale(scale);
  // Chain 1 couples the horizontal positions, chain 0 the vertical ones.
  const std::vector<CTileChild*> horizontal = ChainOf(*pane, 1);
  const std::vector<CTileChild*> vertical = ChainOf(*pane, 0);
  std::vector<CTileChild*> others = horizontal;
  for (CTileChild* p : vertical) {
    if (std::find(others.begin(), others.end(), p) == others.end()) others.push_back(p);
  }
  for (CTileChild* other : others) {
    auto* sheet = dynamic_cast<CTileSheet*>(CTilePane::FromWindow(platform::GetDlgItem(other->Window(), id)));
    if (!sheet) continue;
    std::int32_t theirs[2];
    sheet->GetZoomScale(theirs);
    platform::WindowPoint at = sheet->GetScrollPosition();
    const platform::WindowPoint before = at;
    const auto rescale = [](std::int32_t v, std::int32_t to, std::int32_t from) {
      if (from <= 0) from = 1000;
      return ClampToInt32(std::int64_t{v} * to / from);
    };
    if (std::find(horizontal.begin(), horizontal.end(), other) != horizontal.end()) at.x = rescale(x, theirs[0], scale[0]);
    if (std::find(vertical.begin(), vertical.end(), other) != vertical.end()) at.y = rescale(y, theirs[1], scale[1]);
    if (at == before) continue;
    at = sheet->ClampScrollPosition(at.x, at.y);
    sheet->ApplyScroll(at.x, at.y, this, 1);
  }
}

int CTileSheet::Draw(const platform::WindowRect* rect, int exact, int) {
  if (!rect) {
    platform::InvalidateRect(Window(), nullptr, true);
    return 1;
  }
  const platform::WindowRect pixels = exact ? *rect : ToDeviceRect(*rect);
  platform::InvalidateRect(Window(), &pixels, true);
  return 1;
}

// ---- Deferred updates ---------------------------------------------------------------------

bool CTileSheet::CreateDeferredTable() {
  if (!table_) table_ = std::make_unique<CSheetTimerTable>(Window());
  return true;
}

void CTileSheet::DeleteDeferredTable() {
  if (table_) table_->Stop(true);
  table_.reset();
}

int CTileSheet::RegisterDeferred(std::int32_t kind, const platform::WindowRect* rect, std::int32_t value,
                                 int setValue, int startTimer) {
  if (!table_) return 0;
  const platform::WindowRect given = rect ? *rect : platform::WindowRect{};
  if (table_->TimerId() != 0) table_->Stop(false);
  if (table_->Find(kind)) {
    table_->Include(given);
    if (setValue) table_->SetValue(value);
  } else if (table_->Add(kind, &given, value) < 0) {
    return 0;
  }
  if (kind == 1 && lineScrollCaretMoved_) table_->OrCode(kDeferMarkersUnmapped);
  if (startTimer && table_->TimerId() == 0) static_cast<void>(table_->Start());  // a timer that cannot start leaves the updates to the next paint
  return 1;
}

int CTileSheet::ClearDeferredCode(std::int32_t kind) {
  if (!table_ || table_->State() != kTimerIdle || !table_->Find(kind)) return 0;
  table_->SetCode(0);
  return 1;
}

int CTileSheet::DeferUpdateRegion() {
  platform::WindowRect update;
  if (!table_ || !platform::GetUpdateRect(Window(), update)) return 0;
  const platform::WindowRect sheet = platform::NormalizeRect(ToSheetRect(update));
  return DeferUpdate(1, &sheet, 0);
}

int CTileSheet::DeferRangeRedraw(const platform::WindowRect* rect) {
  if (!table_) return 0;
  const platform::WindowRect area = rect ? *rect : ClientSheetRect(0);
  return DeferUpdate(3, &area, area.IsEmpty() ? 0 : 1);
}

void CTileSheet::NotePaintedRect(const platform::WindowRect& sheetRect) {
  if (!table_ || table_->Current() < 0) return;
  if (table_->State() == kTimerProcessing) {
    table_->ClearCode(kDeferRedrawGroup);
    return;
  }
  table_->Include(sheetRect);
  if (table_->TimerId() == 0) static_cast<void>(table_->Start());  // a timer that cannot start leaves the updates to the next paint
}

bool CTileSheet::ShouldPaint() {
  if (!table_) return true;
  table_->ClearCode(kDeferDraftTile);
  const std::uint32_t code = table_->GetCode();
  if (table_->State() == kTimerProcessing) return code != 0;
  return !(table_->TimerId() == 0 && (code & kDeferRedrawGroup) == kDeferRedrawGroup);
}

int CTileSheet::ProcessDeferredUpdates() {
  if (!table_ || table_->Entries().empty()) return 0;
  if (middleDown_) {
    static_cast<void>(table_->Start());  // a timer that cannot start leaves the updates to the next paint
    return 0;
  }
  bool again = false;
  for (std::size_t i = 0; i < table_->Entries().size(); ++i) {
    static_cast<void>(table_->SetCurrent(static_cast<std::int32_t>(i)));  // the index comes from the table itself
    CSheetTimerEntry entry;
    if (!table_->Get(entry) || entry.kind == 2 || entry.code == 0) continue;
    table_->SetState(kTimerProcessing);
    std::uint32_t code = RedrawDeferredRect(entry.accumulated, entry.code);
    code = UpdateRulerMarkers(entry.accumulated, code);
    code = UpdateDraftTile(entry.accumulated, code);
    code = FireDeferredEvents(entry.value, code);
    table_->SetCode(code);
    if (code != 0) again = true;
  }
  if (again) {
    static_cast<void>(table_->Start());  // a timer that cannot start leaves the updates to the next paint
  } else {
    table_->Stop(true);
  }
  EndLineScroll();
  return 1;
}

std::uint32_t CTileSheet::RedrawDeferredRect(const platform::WindowRect& rect, std::uint32_t code) {
  if (dynamic_cast<CVantSheet*>(this) && (code & kDeferAllRedraw)) {
    table_->OrCode(kDeferRedrawGroup);
    code |= kDeferRedrawGroup;
  }
  if ((code & ~0x2F82u) == 0) return code;
  // Redraw bits with nothing to redraw are dropped, so the timer can stop.
  if (rect.IsEmpty()) {
    table_->ClearCode(kDeferRedrawGroup);
    return code & ~kDeferRedrawGroup;
  }
  platform::WindowRect wide{ClampedSub(rect.left, 500), ClampedSub(rect.top, 400), ClampedAdd(rect.right, 400),
                            rect.bottom == kOpenBottom ? rect.bottom : ClampedAdd(rect.bottom, 500)};
  wide = platform::IntersectRects(wide, ClientSheetRect(1));
  const platform::WindowRect pixels = ToDeviceRect(wide);
  const CVantViewPacket* packet = Packet();
  CViewCaret* caret = packet ? packet->GetCaret() : nullptr;
  const bool hide = caret && caret->GetWindow() == Window() && caret->IsShown();
  if (hide) caret->Hide();
  static_cast<void>(Draw(&pixels, 1, (code & kDeferBitmap) ? 1 : 0));  // what cannot be drawn now is drawn at the next paint
  if (hide) caret->Show();
  return table_->GetCode();
}

std::uint32_t CTileSheet::UpdateRulerMarkers(const platform::WindowRect&, std::uint32_t code) {
  if ((code & kDeferRulerGroup) == 0) return code;
  const platform::HWND pane = platform::GetParent(Window());
  for (std::int32_t kind : {kTileHorizontalRuler, kTileVerticalRuler, kTileFootnoteVerticalRuler}) {
    const platform::HWND ruler = platform::GetDlgItem(pane, kind);
    auto* gauge = dynamic_cast<CVantRulerGauge*>(CTilePane::FromWindow(ruler));
    if (!gauge) continue;
    if (code & (kDeferRulerMarkers | kDeferMarkersUnmapped)) {
      ++rulerMarkerMoves_;
      gauge->RefreshMarkers();
    }
    if (code & kDeferRulerRepaint) {
      ++rulerRepaints_;
      platform::InvalidateRect(ruler, nullptr, true);
      platform::UpdateWindow(ruler);
    }
  }
  return code & ~kDeferRulerGroup;
}

std::uint32_t CTileSheet::UpdateDraftTile(const platform::WindowRect&, std::uint32_t code) {
  if ((code & kDeferDraftTile) == 0) return code;
  const platform::HWND tile = platform::GetDlgItem(platform::GetParent(Window()), kTileFootnoteSheet);
  if (tile) {
    ++draftTileRefreshes_;
    platform::InvalidateRect(tile, nullptr, true);
  }
  return code & ~kDeferDraftTile;
}

std::uint32_t CTileSheet::FireDeferredEvents(std::int32_t value, std::uint32_t code) {
  if ((code & (kDeferInputStyle | kDeferCaret)) == 0) return code;
  if ((code & kDeferInputStyle) && value != 0) inputStyleEvents_.push_back({value});
  return code & ~(kDeferInputStyle | kDeferCaret);
}

bool CTileSheet::OnMessage(std::uint32_t message, platform::WPARAM wParam, platform::LPARAM lParam,
                           platform::LRESULT& result) {
  switch (message) {
    case platform::WM_TIMER:
      if (wParam == kAutoScrollTimer && middleDown_) {
        platform::WindowPoint at = platform::GetCursorPos();
        static_cast<void>(platform::ScreenToClient(Window(), at));  // a window that is gone takes its timer along
        AutoScrollStep(at);
        result = 0;
        return true;
      }
      if (dragTimer_ != 0 && wParam == dragTimer_) {
        DragScrollStep(wParam);
        result = 0;
        return true;
      }
      if (table_ && table_->TimerId() != 0 && wParam == table_->TimerId()) {
        static_cast<void>(ProcessDeferredUpdates());  // what is left waits for the next tick
        result = 0;
        return true;
      }
      return false;
    case platform::WM_SIZE:
      if (table_) table_->Stop(false);
      return false;
    case platform::WM_SETCURSOR:
      // Over the sheet itself the pointer's moves set the cursor.
      if (platform::HWND::FromParam(static_cast<platform::LPARAM>(wParam)) == Window()) {
        result = 1;
        return true;
      }
      platform::SetCursorShape(platform::IDC_ARROW);
      DeleteLinkTip();
      result = 0;
      return true;
    case platform::WM_LBUTTONDOWN:
    case platform::WM_LBUTTONDBLCLK:
    case platform::WM_MBUTTONDOWN:
    case platform::WM_MBUTTONUP:
    case platform::WM_MBUTTONDBLCLK:
    case platform::WM_MOUSEMOVE:
    case platform::WM_RBUTTONDOWN:
    case platform::WM_RBUTTONUP:
    case platform::WM_RBUTTONDBLCLK:
    case platform::WM_LBUTTONUP:
      if (!OnMouseMessage(message, wParam, lParam)) return CTilePane::OnMessage(message, wParam, lParam, result);
      result = 0;
      return true;
    case platform::WM_CREATE: {
      // Files from the shell are taken unless the document is protected.
      SheetMouseHost* mouse = MouseHost();
      SheetDropHost* drops = mouse ? mouse->DropHost() : nullptr;
      platform::DragAcceptFiles(Window(), !drops || !drops->IsDocumentProtected());
      return false;
    }
    case platform::WM_DROPFILES:
      OnDropFiles(wParam);
      result = 0;
      return true;
    case platform::WM_HSCROLL:
    case platform::WM_VSCROLL:
      OnScroll(message == platform::WM_VSCROLL, platform::LOWORD(wParam), platform::HIWORD(wParam),
               platform::HWND::FromParam(lParam));
      result = 0;
      return true;
    default: return CTilePane::OnMessage(message, wParam, lParam, result);
  }
}

}  // namespace mavo::ovmavo
