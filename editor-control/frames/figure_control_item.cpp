/*
 * Drives a hosted drawing control through late-bound calls and keeps the window that holds it in
 * step. View settings go through the first item of "Panes", selection work through "range" and
 * shape options through "EditSetup"; these objects are fetched anew for each call, so none is held
 * after the control replaces it. A step that fails yields an empty pointer, on which Invoke
 * answers false, so the chains need no checks of their own. After Release the calls end the same
 * way.
 */
#include "editor-control/frames/figure_control_item.h"

#include <algorithm>
#include <string>
#include <variant>

#include "platform/window/window_system.h"

namespace mavo::ovmavo {
namespace {

using platform::DispValue;

constexpr std::int32_t kLowestZoom = 5;
constexpr std::int32_t kHighestZoom = 800;
constexpr int kShowNormal = 5;
constexpr int kHide = 0;
constexpr std::int16_t kUseBackColor = 1;
constexpr std::int16_t kNoBackColor = 3;
constexpr std::int16_t kCountMask = 0x7FFF;

// A bool counts as 1 or 0 and a 32-bit number keeps its low 16 bits; any other type reads as 0,
// which callers cannot tell from a real 0.
std::int16_t ShortOf(const DispValue& v) {
  if (const auto* n = std::get_if<std::int32_t>(&v)) return static_cast<std::int16_t>(*n);
  if (const auto* b = std::get_if<bool>(&v)) return *b ? 1 : 0;
  return 0;
}

bool TrueOf(const DispValue& v) {
  if (const auto* b = std::get_if<bool>(&v)) return *b;
  if (const auto* n = std::get_if<std::int32_t>(&v)) return *n != 0;
  return false;
}

}  // namespace

FigureControlItem::FigureControlItem(platform::ComPtr<platform::IDispatch> control, platform::HWND site,
                                     std::int32_t id, const platform::WindowRect& rect)
    : control_(std::move(control)), site_(site), id_(id), rect_(rect) {}

FigureControlItem::~FigureControlItem() { Release(); }

// The id is looked up on every call and not cached, as it belongs to the particular object. Only
// the lookup is guarded against exceptions; one thrown by the call itself passes to the caller.
bool FigureControlItem::Invoke(platform::IDispatch* object, std::u16string_view name, std::uint16_t flags,
                               const std::vector<DispValue>& args, DispValue* result) {
  if (!object) return false;
  std::int32_t id = platform::DISPID_UNKNOWN;
  try {
    if (platform::Failed(object->GetIDsOfNames({std::u16string(name)}, &id))) return false;
  } catch (...) {
    // whatever the lookup threw, the member is not found
    return false;
  }
  return platform::Succeeded(object->Invoke(id, flags, args, result));
}

std::int16_t FigureControlItem::GetShort(platform::IDispatch* object, std::u16string_view name, std::uint16_t flags) {
  DispValue v;
  return Invoke(object, name, flags, {}, &v) ? ShortOf(v) : 0;
}

platform::ComPtr<platform::IDispatch> FigureControlItem::GetObject(platform::IDispatch* object,
                                                                   std::u16string_view name,
                                                                   const std::vector<DispValue>& args) {
  DispValue v;
  // Both flags are given so that a member answers whether the object offers it as a method or as a
  // property.
  if (!Invoke(object, name, platform::DISPATCH_METHOD | platform::DISPATCH_PROPERTYGET, args, &v)) return {};
  const auto* o = std::get_if<platform::DispObject>(&v);
  return o ? o->object : platform::ComPtr<platform::IDispatch>{};
}

void FigureControlItem::Put(std::u16string_view name, DispValue value) {
  // a put the control refuses changes nothing of ours
  static_cast<void>(Invoke(control_.Get(), name, platform::DISPATCH_PROPERTYPUT, {std::move(value)}, nullptr));
}

// The pane index is 1, the first in a collection counted from one. If either lookup fails, the
// value is dropped silently.
void FigureControlItem::PanePut(std::u16string_view name, DispValue value) {
  const auto panes = GetObject(control_.Get(), u"Panes");
  const auto pane = GetObject(panes.Get(), u"item", {std::int32_t{1}});
  // as Put
  static_cast<void>(Invoke(pane.Get(), name, platform::DISPATCH_PROPERTYPUT, {std::move(value)}, nullptr));
}

// Success takes both a call that went through and an answer that is true; a control that runs the
// method but answers false counts as failed.
bool FigureControlItem::RangeCall(std::u16string_view name) {
  const auto range = GetObject(control_.Get(), u"range");
  DispValue v;
  return Invoke(range.Get(), name, platform::DISPATCH_METHOD, {}, &v) && TrueOf(v);
}

std::int16_t FigureControlItem::SetupValue(std::u16string_view name) {
  const auto setup = GetObject(control_.Get(), u"EditSetup", {});
  return GetShort(setup.Get(), name);
}

void FigureControlItem::SetViewPage(std::int16_t n) { PanePut(u"ViewPage", std::int32_t{n}); }

// Only exactly 1 switches the colour on; every other value, including other nonzero ones, sends 3.
void FigureControlItem::SetUseBackColor(std::int32_t on) {
  PanePut(u"UseBackColor", std::int32_t{on == 1 ? kUseBackColor : kNoBackColor});
}

void FigureControlItem::SetBackColor(std::int32_t colour) { PanePut(u"BackColor", colour); }

void FigureControlItem::SetZoom(std::int32_t zoom) {
  // Out-of-range zooms are pulled to the nearest limit: 2 is sent as 5 and 1000 as 800. The clamp
  // comes before the cast, so the narrowing loses nothing.
  PanePut(u"Zoom", std::int32_t{static_cast<std::int16_t>(std::clamp(zoom, kLowestZoom, kHighestZoom))});
}

// The position is kept counted from zero, as ViewX and ViewY answer it, but sent counted from one:
// (0, 0) goes out as (1, 1). The stored values change even if the control refuses the put.
void FigureControlItem::SetViewPosition(std::int32_t x, std::int32_t y) {
  viewX_ = x;
  viewY_ = y;
  PanePut(u"ViewPositionX", std::int32_t{static_cast<std::int16_t>(x + 1)});
  PanePut(u"ViewPositionY", std::int32_t{static_cast<std::int16_t>(y + 1)});
}

bool FigureControlItem::EnterEditMode(std::int32_t mode) {
  DispValue v;
  return Invoke(control_.Get(), u"EnterEditMode", platform::DISPATCH_METHOD, {mode}, &v) && TrueOf(v);
}

std::int16_t FigureControlItem::GetEditMode() {
  return GetShort(control_.Get(), u"GetEditMode", platform::DISPATCH_METHOD);
}

void FigureControlItem::SetSimpleDraw(bool on) { Put(u"SimpleDraw", on); }
void FigureControlItem::SetDisplayContents(bool on) { Put(u"DisplayContents", on); }

// While dragging suppresses the display the request is dropped, not remembered, so the caller has
// to repeat it once suppression ends. The drag state is not owned and must outlive its use here.
void FigureControlItem::SetDisplayEditMark(bool on) {
  if (!drag_ || !drag_->suppressed) Put(u"DisplayEditMark", on);
}

void FigureControlItem::SetDisplayDrag(bool on) {
  if (!drag_ || !drag_->suppressed) Put(u"DisplayDrag", on);
}

std::int16_t FigureControlItem::IsChangeablePage() {
  return GetShort(control_.Get(), u"IsChangeablePage", platform::DISPATCH_METHOD);
}

void FigureControlItem::ClearSelection() {
  // an empty selection has nothing to clear
  static_cast<void>(RangeCall(u"ClearSelect"));
}

bool FigureControlItem::CopySelection() { return RangeCall(u"Copy"); }
bool FigureControlItem::CutSelection() { return RangeCall(u"Cut"); }

std::int16_t FigureControlItem::SelectionCount() {
  const auto range = GetObject(control_.Get(), u"range");
  // The mask clears the sign bit, so the count is never negative.
  return static_cast<std::int16_t>(GetShort(range.Get(), u"Count") & kCountMask);
}

std::int16_t FigureControlItem::GetRoundCorners() { return SetupValue(u"RoundCorners"); }
std::int16_t FigureControlItem::GetCircleShape() { return SetupValue(u"CircleShape"); }
std::int16_t FigureControlItem::GetEllipseShape() { return SetupValue(u"EllipseShape"); }
std::int16_t FigureControlItem::GetSelectMethod() { return SetupValue(u"SelectMethod"); }

void FigureControlItem::ChangeHWMM(const platform::WindowRect& page, std::int16_t a, std::int16_t b) {
  // the control keeps its old mapping when it refuses the new one
  static_cast<void>(Invoke(control_.Get(), u"ChangeHWMM", platform::DISPATCH_METHOD,
                           {page.left, page.top, page.right, page.bottom, std::int32_t{a}, std::int32_t{b}}, nullptr));
}

void FigureControlItem::MoveTo(const platform::WindowRect& rect, bool repaint) {
  // The rectangle is stored before the window is looked at, so Rect answers the new place even
  // without a site.
  rect_ = rect;
  if (!site_) return;
  const std::uint32_t flags = platform::SWP_NOZORDER | platform::SWP_NOACTIVATE | (repaint ? 0 : platform::SWP_NOREDRAW);
  // a site already gone keeps the stored rectangle only
  static_cast<void>(platform::SetWindowPos(site_, rect.left, rect.top, rect.right - rect.left, rect.bottom - rect.top,
                                           flags));
}

void FigureControlItem::Resize(std::int32_t width, std::int32_t height) {
  platform::WindowRect r = rect_;
  r.right = r.left + width - 1;
  r.bottom = r.top + height - 1;
  MoveTo(r, true);
}

void FigureControlItem::Show(bool on) {
  // the answer is the window's earlier visibility
  if (site_) static_cast<void>(platform::ShowWindow(site_, on ? kShowNormal : kHide));
}

// May be called repeatedly, and the destructor does so: the handle is cleared and the reference
// dropped, leaving a second call nothing to do. IsWindow covers a site that was already destroyed,
// for instance along with its parent.
void FigureControlItem::Release() {
  if (site_ && platform::IsWindow(site_)) static_cast<void>(platform::DestroyWindow(site_));  // checked just above
  site_ = {};
  control_.Reset();
}

// Folds the edit mode and, where a mode has variants, one setup value into a single code. Mode 3
// with circle shape 2 gives 5. A getter that fails answers 0, so an unreadable mode gives 0 and an
// unreadable variant gives the mode's base code, such as 4 for mode 3.
std::int32_t FigureControlItem::FigureEditState() {
  if (!control_) return 0;
  switch (GetEditMode()) {
    case 1:
    case 7: return 1;
    case 2: return GetRoundCorners() != 0 ? 3 : 2;
    case 3: {
      const std::int16_t shape = GetCircleShape();
      return shape == 2 ? 5 : shape == 3 ? 6 : 4;
    }
    case 4: {
      const std::int16_t shape = GetEllipseShape();
      return shape == 2 ? 8 : shape == 3 ? 9 : shape == 4 ? 10 : 7;
    }
    case 5: return 11;
    case 6: return 12;
    // Only method 1 gives 13; any other value, including the 0 of a failed getter, gives 14.
    case 10: return GetSelectMethod() == 1 ? 13 : 14;
    default: return 0;
  }
}

}  // namespace mavo::ovmavo
