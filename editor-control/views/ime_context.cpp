#include "editor-control/views/ime_context.h"

#include <algorithm>

#include "editor-control/rendering/composition_view.h"
#include "editor-control/views/tile_windows.h"
#include "editor-control/views/vant_sheet.h"
#include "editor-control/views/view_caret.h"
#include "editor-control/views/view_settings.h"
#include "platform/ime/ime_composition_window.h"
#include "platform/ime/ime_library.h"
#include "platform/window/window_messages.h"
#include "platform/window/window_metrics.h"
#include "platform/window/window_system.h"

namespace mavo::ovmavo {
namespace {

using platform::HWND;
using platform::WindowPoint;
using platform::WindowRect;

// The caret sizes a composition takes when the holder has none (sheet units).
constexpr std::int32_t kFallbackCaretSize = 350;

// The caret's sheet as the composition view sees it. It holds the sheet by
// its window, so a sheet that went is noticed, never followed.
class SheetSurface final : public CompositionSheet {
 public:
  SheetSurface(HWND sheet, CViewCaret& holder, bool vertical) : sheet_(sheet), holder_(holder), vertical_(vertical) {}

  HWND Window() const override { return Sheet() ? sheet_ : HWND(); }
  CGciCanvas* Canvas() const override {
    const CTileSheet* s = Sheet();
    return s ? s->Canvas() : nullptr;
  }
  WindowRect ClientRect() const override {
    const CTileSheet* s = Sheet();
    WindowRect client;
    if (!s || !platform::GetClientRect(sheet_, client)) return {};
    return s->ToSheetRect(client);
  }
  WindowPoint ToSheet(WindowPoint client) const override {
    const CTileSheet* s = Sheet();
    return s ? s->ToSheetPoint(client) : client;
  }
  WindowPoint ToClient(WindowPoint sheet) const override {
    const CTileSheet* s = Sheet();
    return s ? s->ToDevicePoint(sheet) : sheet;
  }
  WindowRect ToClientRect(const WindowRect& sheet) const override {
    const CTileSheet* s = Sheet();
    return s ? s->ToDeviceRect(sheet) : sheet;
  }
  CompositionCaret Caret() const override {
    CompositionCaret caret;
    caret.vertical = vertical_;
    caret.at = ToSheet(holder_.ClientPosition());
    const std::int32_t size = vertical_ ? holder_.RequestedWidth() : holder_.RequestedHeight();
    caret.size = size > 0 ? size : kFallbackCaretSize;
    return caret;
  }

 private:
  const CTileSheet* Sheet() const { return dynamic_cast<const CTileSheet*>(CTilePane::FromWindow(sheet_)); }

  HWND sheet_;
  CViewCaret& holder_;
  bool vertical_;
};

// Gets the window's context and releases it when it goes.
class WindowContext {
 public:
  explicit WindowContext(HWND window) : window_(window), context_(platform::ImeGetContext(window)) {}
  ~WindowContext() { platform::ImeReleaseContext(window_, context_); }
  WindowContext(const WindowContext&) = delete;
  WindowContext& operator=(const WindowContext&) = delete;
  std::uint32_t Get() const { return context_; }
  void Refetch() {
    platform::ImeReleaseContext(window_, context_);
    context_ = platform::ImeGetContext(window_);
  }

 private:
  HWND window_;
  std::uint32_t context_;
};

std::uint32_t WithKeys(std::uint32_t code, std::uint32_t keys) {
  if (keys & platform::MK_CONTROL) code += CImeContext::kWithControl;
  if (keys & platform::MK_SHIFT) code += CImeContext::kWithShift;
  return code;
}

// The first character of the target clause; 0 when none is marked.
std::int32_t TargetClauseOf(const std::vector<std::uint8_t>& attributes) {
  const auto it = std::find(attributes.begin(), attributes.end(), CAWmesegBase::kTargetAttribute);
  return it == attributes.end() ? 0 : static_cast<std::int32_t>(it - attributes.begin());
}

// Tells the input method where its own windows go: at the composition's
// start, clear of the caret there.
void PlaceInputWindow(const CAWmesegBase& view, HWND window, std::uint32_t context) {
  const auto* sheet = dynamic_cast<const CTileSheet*>(CTilePane::FromWindow(view.GetSheet()));
  if (!sheet) return;
  const WindowRect pixels = platform::NormalizeRect(sheet->ToDeviceRect(view.GetInputWindowRect()));
  WindowPoint a{pixels.left, pixels.top};
  WindowPoint b{pixels.right, pixels.bottom};
  // a window that is gone leaves the points where they are
  static_cast<void>(platform::ClientToScreen(sheet->Window(), a));
  static_cast<void>(platform::ClientToScreen(sheet->Window(), b));  // likewise
  static_cast<void>(platform::ScreenToClient(window, a));           // likewise
  static_cast<void>(platform::ScreenToClient(window, b));           // likewise
  platform::ImeCompositionForm form;
  form.current = a;
  form.area = {a.x, a.y, b.x, b.y};
  static_cast<void>(platform::ImeSetCompositionWindow(context, form));  // an input method without windows places none
}

}  // namespace

CImeContext::CImeContext(ImeContextHost& host) : host_(host) {}

CImeContext::~CImeContext() = default;

// ---- Attaching ----------------------------------------------------------------------

void CImeContext::Attach() {
  const HWND window = host_.ImeWindow();
  own_ = platform::ImeCreateContext();
  previous_ = platform::ImeAssociateContext(window, own_);
  WindowContext context(window);
  if (!IsOwn(context.Get())) return;
  // Whether the input method opens is its own affair; the control types either way.
  static_cast<void>(platform::ImeOpen(own_));
  // an unbound context still takes plain keys
  static_cast<void>(platform::ImeBindContext(own_, window, 0, kBindOptions));
}

void CImeContext::Detach() {
  const HWND window = host_.ImeWindow();
  {
    WindowContext context(window);
    if (!IsOwn(context.Get())) return;
  }
  // A context that refuses to let go is gone with the window anyway.
  static_cast<void>(platform::ImeUnbindContext(own_, window, 0));
  platform::ImeReleaseContext(window, own_);
  static_cast<void>(platform::ImeDestroyContext(own_));  // gone with the window if it refuses
  platform::ImeAssociateContext(window, previous_);
  own_ = 0;
}

// ---- Composition messages -------------------------------------------------------------

platform::LRESULT CImeContext::OnStartComposition() {
  if (host_.IsUserInterfaceDead()) return 0;
  host_.BeginImeOperation();
  if (view_) return 0;
  {
    WindowContext context(host_.ImeWindow());
    SetCompositionFont(context.Get());
    static_cast<void>(platform::ImeNotify(context.Get(), kStartNotice, 0));  // an input method that ignores it still composes
  }
  CViewCaret* holder = host_.ImeCaretHolder();
  CTileSheet* sheet = holder ? holder->OwnerSheet() : nullptr;
  if (const CSheetTimerTable* table = sheet ? sheet->GetDeferredTable() : nullptr) {
    const auto& entries = table->Entries();
    const bool caretPending = std::any_of(entries.begin(), entries.end(), [](const CSheetTimerEntry& e) {
      return e.kind == 4;
    });
    if (table->State() == kTimerPending && caretPending) host_.FlushPendingCaretDisplay();
  }
  CreateCompositionView();
  return 0;
}

platform::ImeCompositionFont CompositionFontFor(const platform::ImeCompositionFont& current, std::u16string_view face,
                                                std::uint8_t charSet, bool vertical) {
  constexpr std::int32_t kVerticalEscapement = 2700;
  platform::ImeCompositionFont font = current;
  const std::u16string_view name = face.substr(0, face.find(u','));
  font.face = vertical ? u"@" + std::u16string(name) : std::u16string(name);
  font.escapement = vertical ? kVerticalEscapement : 0;
  font.charSet = charSet;
  return font;
}

void CImeContext::SetCompositionFont(std::uint32_t context) {
  // Only the control's own context takes the document's fonts.
  if (context == 0 || context != own_) return;
  platform::ImeCompositionFont current;
  if (platform::ImeGetCompositionFont(context, current) != 0) return;
  const bool vertical = host_.IsCaretVerticalWriting();
  platform::ImeCompositionFont fonts[2];
  for (int fullWidth = 0; fullWidth < 2; ++fullWidth) {
    std::u16string face;
    std::uint8_t charSet = 0;
    if (!host_.CompositionFontFace(fullWidth != 0, face, charSet)) return;
    fonts[fullWidth] = CompositionFontFor(current, face, charSet, vertical);
  }
  // an input method that keeps its own fonts still composes
  static_cast<void>(platform::ImeSetCompositionFonts(context, fonts[0], fonts[1]));
}

void CImeContext::CreateCompositionView() {
  CViewCaret* holder = host_.ImeCaretHolder();
  if (view_ || !holder || !holder->GetWindow()) return;
  CTileSheet* sheet = holder->OwnerSheet();
  if (!sheet) return;
  const ViewSettings* settings = sheet->Packet() ? sheet->Packet()->Settings() : nullptr;
  const bool image = settings && settings->ScreenType() != 0;
  auto surface = std::make_unique<SheetSurface>(sheet->Window(), *holder, host_.IsCaretVerticalWriting());
  std::unique_ptr<CAWmesegBase> view;
  if (image) {
    view = std::make_unique<CAImageWmeseg>(std::move(surface));
  } else {
    view = std::make_unique<CADraftWmeseg>(std::move(surface));
  }
  WindowContext context(host_.ImeWindow());
  if (!view->Begin(context.Get())) return;
  view_ = std::move(view);
}

platform::LRESULT CImeContext::OnComposition(std::uint32_t changeFlags) {
  if (host_.IsUserInterfaceDead()) return 0;
  bool placed = false;
  {
    WindowContext context(host_.ImeWindow());
    platform::ImeCompositionRecord record;
    if (platform::ImeGetComposition(context.Get(), changeFlags, record) < 0) return 0;
    if (record.specialCode == platform::kImeAlbumRequest) {
      const bool blocked = std::any_of(std::begin(kAlbumBlockingFlags), std::end(kAlbumBlockingFlags),
                                       [this](std::int32_t flag) { return host_.IsImeStatusFlagSet(flag); });
      if (!blocked && host_.RequestAlbumContent(record.entryName) && host_.HasEditingEngine()) {
        static_cast<void>(CompleteComposition());  // the entry is in; no composition may be left
      }
    } else {
      const std::uint32_t changed = changeFlags & kChangedMask;
      const bool result = (changeFlags & platform::GCS_RESULTSTR) && !record.result.empty();
      bool repaintNow = false;
      if (result) {
        if (changed && view_) {
          view_->SetUpdating(true);
          if (auto* image = dynamic_cast<CVantSheet*>(CTilePane::FromWindow(view_->GetSheet()))) {
            static_cast<void>(image->BeginPaintBatch());  // a batch already open takes this paint too
          }
          repaintNow = true;
        }
        if (view_) {
          view_->Erase(0);
          view_->SetInserting(true);
        }
        if (!host_.HasEditingEngine()) return 0;
        // A refused result has beeped and cancelled the composition.
        if (record.hasReading) {
          // a refusal has beeped and cancelled
          static_cast<void>(host_.InsertResultWithReading(record.result, record.reading));
        } else {
          static_cast<void>(host_.InsertResult(record.result));  // a refusal has beeped and cancelled
        }
        if (view_) {
          view_->SetInserting(false);
          if (changed) {
            if (host_.IsCaretVerticalWriting() == view_->GetWritingDirection()) {
              view_->PlaceAtCaret();
              view_->UpdateArea();
            } else {
              static_cast<void>(DestroyCompositionView());  // the new one takes its place
              if (host_.ImeCaretHolder()) CreateCompositionView();
            }
          }
        }
      }
      CViewCaret* holder = host_.ImeCaretHolder();
      CTileSheet* sheet = view_ ? dynamic_cast<CTileSheet*>(CTilePane::FromWindow(view_->GetSheet())) : nullptr;
      if (view_ && changed && sheet && holder) {
        holder->Hide();
        const std::int32_t target = TargetClauseOf(record.attributes);
        view_->Update(nullptr, record.composition, record.attributes, nullptr,
                      static_cast<std::int32_t>(record.composition.size()), record.deltaStart, record.cursor, target,
                      1);
        if (repaintNow) {
          WindowRect pixels = sheet->ToDeviceRect(view_->GetArea());
          pixels = {pixels.left - 1, pixels.top - 1, pixels.right + 1, pixels.bottom + 1};
          // a sheet that is gone has nothing to paint
          static_cast<void>(platform::InvalidateRect(sheet->Window(), &pixels, true));
          static_cast<void>(platform::UpdateWindow(sheet->Window()));  // likewise
          view_->SetUpdating(false);
          if (auto* image = dynamic_cast<CVantSheet*>(sheet)) {
            static_cast<void>(image->EndPaintBatch());  // what the batch gathered is painted now
          }
        }
        PlaceCaretAtComposition(*holder, *sheet);
        holder->Show();
        placed = true;
      }
    }
  }
  if (placed) {
    {
      WindowContext context(host_.ImeWindow());
      if (view_ && IsOwn(context.Get())) PlaceInputWindow(*view_, host_.ImeWindow(), own_);
    }
    UpdateCandidateWindow();
  }
  return 0;
}

platform::LRESULT CImeContext::OnEndComposition() {
  if (host_.IsUserInterfaceDead()) return 0;
  if (view_) static_cast<void>(DestroyCompositionView());  // answered whether there was one
  host_.EndImeOperation();
  return 0;
}

int CImeContext::DestroyCompositionView() {
  if (!view_) return 0;
  view_->Erase(1);
  view_.reset();
  host_.RedisplayCaret();
  return 1;
}

int CImeContext::CompleteComposition() {
  WindowContext context(host_.ImeWindow());
  if (!view_ || view_->IsInserting()) return 0;
  static_cast<void>(DestroyCompositionView());  // there was one
  // An input method that cannot finish leaves its text where it was.
  static_cast<void>(platform::ImeFinishComposition(context.Get()));
  static_cast<void>(platform::ImeNotifyFinished(context.Get()));  // a late notice changes nothing here
  return 1;
}

void CImeContext::CancelComposition() {
  WindowContext context(host_.ImeWindow());
  if (view_ && view_->IsInserting()) return;
  if (view_) static_cast<void>(DestroyCompositionView());  // answered whether there was one
  static_cast<void>(platform::ImeCancelComposition(context.Get()));  // nothing to cancel is fine
}

// ---- Saved states -----------------------------------------------------------------------

bool CImeContext::PushState() {
  WindowContext context(host_.ImeWindow());
  if (context.Get() == 0) {
    saved_.push_back({static_cast<std::int32_t>(own_), 0, 0, -1, -1, -1, -1});
    return true;
  }
  if (!IsOwn(context.Get())) return false;
  ImeStateEntry entry{static_cast<std::int32_t>(own_), 1, platform::ImeGetOpenStatus(own_), -1, -1, -1, -1};
  entry.conversion = platform::ImeGetConversionMode(own_);
  entry.modeA = platform::ImeGetInputModeA(own_);
  entry.modeB = platform::ImeGetInputModeB(own_);
  if (entry.conversion == -1 || entry.modeA == -1 || entry.modeB == -1) return false;
  saved_.push_back(entry);
  return true;
}

bool CImeContext::PopState() {
  const HWND window = host_.ImeWindow();
  if (saved_.empty()) {
    if (host_.ImeEditMode() == 1) {
      WindowContext context(window);
      if (!IsOwn(context.Get())) platform::ImeAssociateContext(window, own_);
    }
    return false;
  }
  const ImeStateEntry entry = saved_.back();
  own_ = static_cast<std::uint32_t>(entry.context);
  bool restored = true;
  if (entry.hadContext == 1) {
    WindowContext context(window);
    if (context.Get() == 0) {
      platform::ImeAssociateContext(window, own_);
      context.Refetch();
    }
    if (IsOwn(context.Get())) {
      std::int32_t last = entry.open ? platform::ImeOpen(own_) : platform::ImeClose(own_);
      if (entry.conversion >= 0) last = platform::ImeSetConversionMode(own_, entry.conversion);
      if (last >= 0 && entry.modeA >= 0) last = platform::ImeSetInputModeA(own_, entry.modeA);
      if (last >= 0 && entry.modeB >= 0) last = platform::ImeSetInputModeB(own_, entry.modeB);
      restored = last >= 0;
    }
  } else if (entry.context != 0) {
    platform::ImeAssociateContext(window, 0);
  }
  saved_.pop_back();
  return restored;
}

bool CImeContext::SetInputMode(std::int32_t mode) {
  const HWND window = host_.ImeWindow();
  if (mode == 1) {
    WindowContext context(window);
    if (!IsOwn(context.Get())) return false;
    platform::ImeAssociateContext(window, 0);
    return true;
  }
  WindowContext context(window);
  if (context.Get() == 0) {
    platform::ImeAssociateContext(window, own_);
    context.Refetch();
  }
  if (!IsOwn(context.Get()) || platform::ImeOpen(own_) < 0) return false;
  // Only the mode's own call decides the answer.
  static_cast<void>(platform::ImeSetInputModeA(own_, 0));
  static_cast<void>(platform::ImeSetInputModeB(own_, 0));  // the mode's own call below decides
  if (mode >= 2 && mode <= 6) return platform::ImeSetConversionMode(own_, mode - 1) >= 0;
  if (mode >= 7 && mode <= 11) return platform::ImeSetInputModeA(own_, mode - 6) >= 0;
  if (mode == 12) return platform::ImeSetInputModeB(own_, 1) >= 0;
  return false;
}

// ---- Mouse hooks --------------------------------------------------------------------------

int CImeContext::MouseHook(CTileSheet& sheet, WindowPoint point, std::uint32_t code, std::uint32_t keys) {
  if (!view_ || view_->GetSheet() != sheet.Window()) return 0;
  const WindowPoint tolerance{platform::GetSystemMetrics(platform::SM_CXCURSOR),
                              platform::GetSystemMetrics(platform::SM_CYCURSOR)};
  std::int32_t character = 0;
  std::int32_t leading = 0;
  if (!view_->HitTest(point, character, leading, tolerance)) return 0;
  WindowContext context(host_.ImeWindow());
  return platform::ImeMouseEvent(context.Get(), WithKeys(code, keys), character, leading ? 0 : 1) == 0 ? 1 : 0;
}

int CImeContext::OnCompositionLButtonDown(CTileSheet& sheet, WindowPoint point, std::uint32_t keys) {
  const int took = MouseHook(sheet, point, kLeftDown, keys);
  if (!took) static_cast<void>(CompleteComposition());  // none open is fine
  return took;
}

int CImeContext::OnCompositionLButtonUp(CTileSheet& sheet, WindowPoint point, std::uint32_t keys) {
  return MouseHook(sheet, point, kLeftUp, keys);
}

int CImeContext::OnCompositionLButtonDblClk(CTileSheet& sheet, WindowPoint point, std::uint32_t keys) {
  return MouseHook(sheet, point, kLeftDoubleClick, keys);
}

int CImeContext::OnCompositionRButtonDown(CTileSheet& sheet, WindowPoint point, std::uint32_t keys) {
  return MouseHook(sheet, point, kRightDown, keys);
}

int CImeContext::OnCompositionRButtonUp(CTileSheet& sheet, WindowPoint point, std::uint32_t keys) {
  return MouseHook(sheet, point, kRightUp, keys);
}

int CImeContext::OnCompositionRButtonDblClk(CTileSheet& sheet, WindowPoint point, std::uint32_t keys) {
  return MouseHook(sheet, point, kRightDoubleClick, keys);
}

int CImeContext::OnCompositionMouseMove(CTileSheet& sheet, WindowPoint point, std::uint32_t keys) {
  std::uint32_t code = 0;
  if (keys & platform::MK_RBUTTON) {
    code = kMoveRight;
  } else if (keys & platform::MK_LBUTTON) {
    code = kMoveLeft;
  }
  return MouseHook(sheet, point, code, keys);
}

// ---- Caret and candidate window ----------------------------------------------------------

void CImeContext::PlaceCaretAtComposition(CViewCaret& holder, CTileSheet& sheet) {
  if (!view_) return;
  const WindowPoint start = sheet.ToDevicePoint(view_->GetStart());
  const WindowPoint at = sheet.ClientToPage(sheet.GetCurrentPage(), start.x, start.y);
  const std::uint32_t lock = holder.ScrollLock();
  holder.SetScrollLock(CViewCaret::kLockBoth);
  holder.MoveTo(at.x, at.y, kCaretArea, kCaretArea, nullptr);
  holder.SetScrollLock(lock);
}

void CImeContext::UpdateCandidateWindow() {
  if (!view_) return;
  const HWND window = host_.ImeWindow();
  WindowContext context(window);
  if (!IsOwn(context.Get())) return;
  platform::ImeCandidateForm form;
  form.index = 0;
  form.style = platform::CFS_EXCLUDE;
  form.current = view_->GetCandidatePoint();
  const WindowRect area = view_->GetExcludeRect();
  WindowPoint a{area.left, area.top};
  WindowPoint b{area.right, area.bottom};
  // a control window that is gone leaves the points in screen coordinates
  static_cast<void>(platform::ScreenToClient(window, form.current));
  static_cast<void>(platform::ScreenToClient(window, a));  // likewise
  static_cast<void>(platform::ScreenToClient(window, b));  // likewise
  form.area = {a.x, a.y, b.x, b.y};
  static_cast<void>(platform::ImeSetCandidateWindow(own_, form));  // an input method without candidates places none
}

void CImeContext::RedrawCompositionOn(const CTileSheet& sheet) {
  if (view_ && view_->GetSheet() == sheet.Window()) view_->Redraw();
}

void CImeContext::SuspendDisplay() {
  if (view_) view_->Suspend();
}

void CImeContext::RefreshDisplay() {
  if (!view_ || !view_->IsSuspended()) return;
  view_->Resume();
  CViewCaret* holder = host_.ImeCaretHolder();
  auto* sheet = dynamic_cast<CTileSheet*>(CTilePane::FromWindow(view_->GetSheet()));
  if (holder && sheet) PlaceCaretAtComposition(*holder, *sheet);
  UpdateCandidateWindow();
}

}  // namespace mavo::ovmavo
