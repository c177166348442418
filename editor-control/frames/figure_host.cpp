/*
 * Hosts an out-of-house drawing control inside the editor view and keeps the editor's figure list
 * in step with what the user does in it. Attach connects a sink to the control's events; Invoke
 * passes each one to OnEvent, which turns the member id into an event index and hands it to
 * RunEvent. "Before" events ask the frame controller for permission and may cancel, while "after"
 * events apply the change to the controller and then to the two shared lists. Those lists are
 * items_, whose indexes are item numbers, and order_, which maps the control's figure numbers to
 * items. CreateControl comes before Attach, and Clear disconnects the sink before the control is
 * released.
 */
#include "editor-control/frames/figure_host.h"

#include "editor-control/automation/automation_target.h"
#include "editor-control/frames/frame_controller.h"
#include "editor-control/frames/frame_controller_host.h"
#include "platform/com/class_registry.h"
#include "platform/com/com_object.h"
#include "platform/com/module_loader.h"
#include "platform/window/window_messages.h"
#include "platform/window/window_system.h"

#include <algorithm>
#include <cstddef>
#include <new>
#include <utility>
#include <string_view>
#include <variant>

namespace mavo::ovmavo {
namespace {

using platform::DispValue;

constexpr char kDrawingControlProgId[] = "OV.DrawingCtrl.1";
constexpr char kSiteClass[] = "MavoFigureControlSite";
constexpr std::int32_t kOutOfMemory = 0x0101000A;
constexpr std::int32_t kFailure = 0x01010001;
constexpr std::int32_t kFigureError = 0x01011965;
constexpr std::int32_t kFigureDataError = 0x01011967;
constexpr std::int32_t kEditModeSelect = 10;
constexpr std::int32_t kEditModeDraw = 11;
// The control's cancel command, the one its Esc key gives.
constexpr std::uint16_t kCancelCommand = 32892;

// The events by index.
enum Event : int {
  // These values index both kEventNames and eventIds_, so an event added or moved here must be
  // added or moved in the name table too, and kEventCount must follow.
  kAfterDelete = 0, kBeforeDelete = 1, kAfterModify = 2, kBeforeModify = 3, kInsert = 4,
  kPageButton = 5, kPlaneButton = 6, kRatioButton = 7, kRightButtonDown = 8, kLeftButtonUp = 9,
  kMouseMove = 10, kAfterDuplicate = 11, kBeforeDuplicate = 12, kAfterMove = 13, kBeforeMove = 14,
  kCopy = 15, kPaste = 16, kAfterGroup = 17, kBeforeGroup = 18, kAfterUngroup = 19,
  kBeforeUngroup = 20, kBeginUngroup = 21, kEndUngroup = 22, kSelect = 23, kAfterChangeIndex = 24,
  kBeforeChangeIndex = 25, kAfterChange = 26, kBeforeChange = 27, kPreSelect = 28, kRequestDrop = 29,
  kQuerySnapPoint = 30, kInformDragStatus = 31, kErrorEvent = 32, kQueryPastePoint = 33,
  kMiddleButtonUp = 34, kMiddleButtonDown = 35,
};

// Matched by exact text against the names the control's type information gives. Position is the
// Event value: entry 23, Select, must stay at kSelect.
constexpr const char16_t* kEventNames[CFigureHost::kEventCount] = {
    u"AfterDeleteFigure", u"BeforeDeleteFigure", u"AfterModifyFigure", u"BeforeModifyFigure", u"InsertFigure",
    u"PageButtonClick", u"PlaneButtonClick", u"RatioButtonClick", u"RightButtonDown", u"LeftButtonUp",
    u"MouseMoveDevice", u"AfterDuplicateFigure", u"BeforeDuplicateFigure", u"AfterMoveFigure", u"BeforeMoveFigure",
    u"CopyFigure", u"PasteFigure", u"AfterGroupFigure", u"BeforeGroupFigure", u"AfterUngroupFigure",
    u"BeforeUngroupFigure", u"BeginUngroup", u"EndUngroup", u"Select", u"AfterChangeFigureIndex",
    u"BeforeChangeFigureIndex", u"AfterChangeFigure", u"BeforeChangeFigure", u"PreSelectFigure", u"RequestDropFigure",
    u"QuerySnapPoint", u"InformDragStatus", u"ErrorEvent", u"QueryPastePoint", u"MiddleButtonUp", u"MiddleButtonDown"};

// Reads an argument as a number whichever way the control passed it: a plain integer, a bool as 0
// or 1, or a short by reference. A missing argument or another type gives 0, so callers can't tell
// those from a real 0.
std::int32_t IntArg(const std::vector<DispValue>& args, std::size_t i) {
  if (i >= args.size()) return 0;
  if (const auto* n = std::get_if<std::int32_t>(&args[i])) return *n;
  if (const auto* b = std::get_if<bool>(&args[i])) return *b ? 1 : 0;
  if (const auto* r = std::get_if<platform::DispShortRef>(&args[i])) return r->value ? *r->value : 0;
  return 0;
}

// Null when the argument is missing, is not a by-reference short, or carries a null reference;
// callers test it before they write their answer through it.
std::int16_t* RefArg(const std::vector<DispValue>& args, std::size_t i) {
  const auto* r = i < args.size() ? std::get_if<platform::DispShortRef>(&args[i]) : nullptr;
  return r ? r->value : nullptr;
}

// The first object argument decides, even when it holds null. The pointer is borrowed from args,
// so it must not be kept past the event.
platform::IDispatch* ObjectArg(const std::vector<DispValue>& args) {
  for (const DispValue& v : args) {
    if (const auto* o = std::get_if<platform::DispObject>(&v)) return o->object.Get();
  }
  return nullptr;
}

// The rectangles an event passes after its list object, four values each.
std::vector<platform::WindowRect> RectsOf(const std::vector<DispValue>& args) {
  std::vector<std::int32_t> values;
  // Objects, bools and by-reference shorts are skipped, so the list object in front and a cancel
  // flag do not shift the groups of four.
  for (const DispValue& v : args) {
    if (const auto* n = std::get_if<std::int32_t>(&v)) values.push_back(*n);
  }
  std::vector<platform::WindowRect> rects;
  // An incomplete group at the end is dropped: nine integers give two rectangles and the ninth is
  // ignored. The test adds to i rather than subtracting from the unsigned size, which would wrap
  // for fewer than three values.
  for (std::size_t i = 0; i + 3 < values.size(); i += 4) {
    rects.push_back({values[i], values[i + 1], values[i + 2], values[i + 3]});
  }
  return rects;
}

// The site window has no behaviour of its own; it gives the control a child window with an id
// under the parent.
platform::LRESULT SiteProc(platform::HWND hwnd, std::uint32_t message, platform::WPARAM wParam,
                           platform::LPARAM lParam) {
  return platform::DefWindowProc(hwnd, message, wParam, lParam);
}

}  // namespace

// Receives the control's events on its default source interface.
class CFigureHost::EventSink final : public platform::IDispatch {
 public:
  explicit EventSink(CFigureHost& host) : host_(host) {}
  platform::HRESULT QueryInterface(const platform::IID& iid, void** out) override {
    if (!out) return platform::E_POINTER;
    *out = nullptr;
    // The control's own event interface id is accepted as well as the two standard ones, since a
    // connection point commonly asks its sink for exactly that interface. eventIid_ must therefore
    // be filled before Advise. No reference is added here because the count is fixed.
    if (iid == platform::IUnknown::kIid || iid == platform::IDispatch::kIid || iid == host_.eventIid_) {
      *out = static_cast<platform::IDispatch*>(this);
      return platform::S_OK;
    }
    return platform::E_NOINTERFACE;
  }
  // Owned by the host, which unadvises it before it goes.
  std::uint32_t AddRef() override { return 1; }
  std::uint32_t Release() override { return 1; }
  platform::HRESULT GetTypeInfoCount(std::uint32_t* count) override {
    if (count) *count = 0;
    return platform::S_OK;
  }
  platform::HRESULT GetTypeInfo(std::uint32_t, platform::ITypeInfo**) override { return platform::E_NOTIMPL; }
  platform::HRESULT GetIDsOfNames(const std::vector<std::u16string>&, std::int32_t*) override {
    return platform::DISP_E_UNKNOWNNAME;
  }
  // The answers to an event, such as a cancel flag or a snapped point, go back through the
  // by-reference shorts in args, so the result value is left alone. S_OK is returned even when a
  // handler reported an error, as OnEvent turns its exceptions into reports.
  platform::HRESULT Invoke(std::int32_t id, std::uint16_t, const std::vector<DispValue>& args, DispValue*) override {
    host_.OnEvent(1, id, args);
    return platform::S_OK;
  }

 private:
  CFigureHost& host_;
};

// The controller is not owned and may be null; the handlers then skip what needs it, and a
// "before" event is refused.
CFigureHost::CFigureHost(CFrameController* controller) : controller_(controller) {}

// Clear has to run while sink_ still exists, because the control's connection point holds a plain
// pointer to it. The drawing object's reference taken in SetFirstDrawingObject is given back last.
CFigureHost::~CFigureHost() {
  Clear();
  if (drawing_) drawing_->ExternalRelease();
}

// The lowest free number from 1 up: with 1 and 3 hosted the answer is 2. An id is taken once
// Attach has stored the item, so two controls created before either is attached get the same one.
std::int32_t CFigureHost::NextControlId() const {
  std::int32_t id = 1;
  while (HasControlId(id)) ++id;
  return id;
}

bool CFigureHost::HasControlId(std::int32_t id) const { return FindItem(id) != nullptr; }

FigureControlItem* CFigureHost::FindItem(std::int32_t id) const {
  for (const auto& item : hosted_) {
    if (item->ControlId() == id) return item.get();
  }
  return nullptr;
}

std::unique_ptr<FigureControlItem> CFigureHost::CreateControl(platform::HWND parent, const platform::WindowRect& rect,
                                                              bool visible) {
  // Each failure ends in null, an exception included, so the caller has one result to test.
  try {
    const std::int32_t id = NextControlId();
    platform::CLSID clsid;
    if (platform::Failed(platform::CLSIDFromProgID(kDrawingControlProgId, clsid))) return nullptr;
    platform::ComPtr<platform::IDispatch> control;
    if (platform::Failed(platform::CreateInstance(clsid, platform::IDispatch::kIid, control.PutVoid())) || !control) {
      return nullptr;
    }
    // a class registered before is kept
    static_cast<void>(platform::RegisterWindowClass(kSiteClass, &SiteProc));
    platform::CreateWindowParams params;
    params.className = kSiteClass;
    params.style = platform::WS_CHILD | (visible ? platform::WS_VISIBLE : 0);
    params.rect = rect;
    params.parent = parent;
    params.id = id;
    // Without a parent the item is made with a null site window, which is allowed; with a parent,
    // a window that can't be created is a failure.
    const platform::HWND site = parent ? platform::CreateWindow(params) : platform::HWND{};
    if (parent && !site) return nullptr;
    return std::make_unique<FigureControlItem>(std::move(control), site, id, rect);
  } catch (...) {
    // the class library's failure is creation's failure
    return nullptr;
  }
}

// Fills eventIds_ from the control's type information by name, because the member ids belong to
// the control. It runs once per host: Clear leaves the table standing, so a control attached later
// is taken to have the same events and event interface.
void CFigureHost::BuildEventTable(platform::IDispatch* control) {
  eventTableBuilt_ = true;
  // 0 marks an event the control lacks. OnEvent refuses member id 0, so such entries never match.
  eventIds_.fill(0);
  // a control without a default source keeps every event at 0
  static_cast<void>(platform::ReadDefaultSourceEvents(control, eventIid_, eventFunctions_));
  for (int e = 0; e < kEventCount; ++e) {
    for (const platform::EventFunction& f : eventFunctions_) {
      // The first name is the event's own; a function without names can't be matched.
      if (!f.names.empty() && f.names[0] == kEventNames[e]) {
        eventIds_[static_cast<std::size_t>(e)] = f.id;
        break;
      }
    }
  }
}

// Takes ownership of the item, makes it current, connects its events and then sets it up. The area
// must have been given with SetArea before this, since area_ is passed to the control here and
// SetArea itself does not tell the control.
bool CFigureHost::Attach(std::unique_ptr<FigureControlItem> item) {
  if (!item) return false;
  try {
    FigureControlItem* added = item.get();
    hosted_.push_back(std::move(item));
    // Must come before the connection is made: it fills eventIid_, which FindConnectionPoint and
    // the sink's QueryInterface both use.
    if (!eventTableBuilt_) BuildEventTable(added->Dispatch());
    current_ = added;
    // The sink refers to the host and not to one control, so it is made once and serves again
    // after Clear.
    if (!sink_) sink_ = std::make_unique<EventSink>(*this);
    platform::ComPtr<platform::IConnectionPointContainer> points;
    const bool connected =
        platform::Succeeded(added->Dispatch()->QueryInterface(platform::IConnectionPointContainer::kIid,
                                                              points.PutVoid())) &&
        platform::Succeeded(points->FindConnectionPoint(
            eventIid_, reinterpret_cast<platform::IConnectionPoint**>(eventPoint_.PutVoid()))) &&
        platform::Succeeded(eventPoint_->Advise(sink_.get(), &eventCookie_));
    // A control whose events never reach us would let the user draw what
    // the document never learns of: figure editing stays off.
    if (!connected) {
      eventPoint_.Reset();
      // current_ points into the item that pop_back destroys, so it is emptied first.
      current_ = nullptr;
      hosted_.pop_back();
      return false;
    }
    added->SetSimpleDraw(true);
    added->SetDisplayContents(false);
    added->ChangeHWMM(area_, kPageMapping, kPageMapping);
    // The host owns the drag state and the item gets a plain pointer to it; Clear keeps it alive
    // until the items are gone.
    drag_ = std::make_unique<FigureDragState>();
    added->SetDragState(drag_.get());
    return true;
  } catch (...) {
    // a control that throws while it is set up is not hosted
    return false;
  }
}

// Disconnects first, so that no event reaches the host while the control is going away, and drops
// the drag state after the items that were given its address. The figure items, their drawing
// order and the event table stay. A second call finds nothing to do.
void CFigureHost::Clear() {
  if (eventPoint_) {
    // a point that forgot the sink has nothing left to call
    static_cast<void>(eventPoint_->Unadvise(eventCookie_));
    eventPoint_.Reset();
  }
  current_ = nullptr;
  hosted_.clear();
  drag_.reset();
  indexes_.clear();
}

void CFigureHost::ClearSelection() {
  ++selectionClears_;
  if (current_) current_->ClearSelection();
}

// Does nothing without a current control, a window for it and a host, or when the host can't place
// the page's origin in the view. It works from page_, so a new page must be stored before the
// call.
void CFigureHost::SyncViewToPage() {
  FrameControllerHost* host = controller_ ? controller_->Host() : nullptr;
  platform::WindowPoint at;
  if (!current_ || !current_->Window() || !host || !host->PagePointInView(page_, {originX_, originY_}, at)) return;
  current_->SetViewPosition(at.x, at.y);
}

// Finds the handlers for a member id and runs them with the busy marks set. Exceptions from a
// handler end here as reported codes, so they don't travel into the control that fired the event.
void CFigureHost::OnEvent(int kind, std::int32_t memberId, const std::vector<DispValue>& args) {
  if (kind != 1 || memberId == 0) return;
  // The search goes on after a match, so two events that share one member id both run.
  for (int e = 0; e < kEventCount; ++e) {
    if (eventIds_[static_cast<std::size_t>(e)] != memberId) continue;
    // An event the control fires while one is handled finds the host busy.
    const bool wasBusy = std::exchange(busy_, true);
    // nested_ tells the handler whether it interrupted another. A first event runs with busy_ true
    // and nested_ false; one fired during it sees both true. The old values are put back
    // afterwards, so the outer handler continues with its own state.
    const bool wasNested = std::exchange(nested_, wasBusy);
    try {
      RunEvent(e, args);
    } catch (const std::bad_alloc&) {
      Report(kOutOfMemory);
    } catch (...) {
      Report(kFailure);
    }
    busy_ = wasBusy;
    nested_ = wasNested;
  }
}

void CFigureHost::Report(std::int32_t code) {
  if (FrameControllerHost* host = controller_ ? controller_->Host() : nullptr) host->ReportControlError(code);
}

void CFigureHost::Beep() {
  ++beeps_;
  if (FrameControllerHost* host = controller_ ? controller_->Host() : nullptr) host->Beep();
}

void CFigureHost::UpdateView() {
  if (FrameControllerHost* host = controller_ ? controller_->Host() : nullptr) host->UpdateView();
}

void CFigureHost::SendToView(std::uint32_t message, std::uintptr_t wParam, std::int32_t x, std::int32_t y) {
  FrameControllerHost* host = controller_ ? controller_->Host() : nullptr;
  const platform::HWND view = host ? host->ViewWindow() : platform::HWND{};
  if (!view) return;
  // Packs the point as mouse messages expect, y in the high word and x in the low: x 300 and y 200
  // give 0x00C8012C. Masking keeps a negative x from spilling into y; -1 becomes 0xFFFF, which the
  // receiver reads back as a signed 16-bit value.
  const auto lParam = static_cast<platform::LPARAM>((static_cast<std::uint32_t>(y & 0xFFFF) << 16) |
                                                    static_cast<std::uint32_t>(x & 0xFFFF));
  // the view answers its mouse messages to nobody
  static_cast<void>(platform::SendMessage(view, message, static_cast<platform::WPARAM>(wParam), lParam));
}

// Refuses a change: the control is told through the flag, if there is one, and the kept list,
// selection and drop record are emptied so that nothing of the refused action is left for a later
// event.
void CFigureHost::Veto(const DispValue* flag) {
  if (const auto* r = flag ? std::get_if<platform::DispShortRef>(flag) : nullptr; r && r->value) *r->value = 1;
  indexes_.clear();
  Beep();
  ClearSelection();
  drop_.fill(0);
}

std::vector<std::int32_t> CFigureHost::FiguresOf(const std::vector<DispValue>& args) {
  platform::IDispatch* list = ObjectArg(args);
  // An event without a list object speaks of the figures the last "before" event kept.
  if (!list) return indexes_;
  const std::int16_t count = FigureControlItem::GetShort(list, u"Count");
  DispValue v;
  std::vector<std::int32_t> out;
  if (!FigureControlItem::Invoke(list, u"Indexes", platform::DISPATCH_PROPERTYGET, {}, &v)) return out;
  const auto* indexes = std::get_if<std::vector<std::int16_t>>(&v);
  if (!indexes) return out;
  // The array may be longer than the number of figures in use, so the smaller of the two counts; a
  // negative count is taken as 0. The control counts from 1: Indexes 3, 5, 0, 0 with a Count of 2
  // gives 2 and 4.
  const std::size_t n = std::min<std::size_t>(indexes->size(), count > 0 ? static_cast<std::size_t>(count) : 0);
  for (std::size_t i = 0; i < n; ++i) out.push_back((*indexes)[i] - 1);
  return out;
}

// Stops at the first figure without an item, leaving items partly filled, so its content is usable
// only after true. An empty figure list succeeds with no items.
bool CFigureHost::ItemsOf(const std::vector<std::int32_t>& figures, std::vector<std::int32_t>& items) const {
  items.clear();
  for (const std::int32_t f : figures) {
    const std::int32_t item = ItemOfFigure(f);
    if (item < 0) return false;
    items.push_back(item);
  }
  return true;
}

void CFigureHost::BeforeEvent(const std::vector<DispValue>& args) {
  // Stored before permission is asked, because the matching "after" event may come without a list
  // and then reads it from here.
  indexes_ = FiguresOf(args);
  std::vector<std::int32_t> items;
  const bool allowed = controller_ && ItemsOf(indexes_, items) && controller_->MayChangeFigures(items);
  if (!allowed) Veto(args.size() > 1 ? &args[1] : nullptr);
}

// Carries out a finished change. The controller is asked first and the drawing order follows only
// when it answers 1, so a refused change leaves the order as it was; new items appended for it are
// taken out of the order again but stay in the item list.
void CFigureHost::AfterEvent(int index, const std::vector<DispValue>& args) {
  if (!controller_) return;
  const std::vector<std::int32_t> figures = FiguresOf(args);
  std::vector<std::int32_t> items;
  if (!ItemsOf(figures, items)) return;  // the drawing names a figure the host never had
  const auto count = static_cast<std::int32_t>(items.size());
  const std::vector<platform::WindowRect> rects = RectsOf(args);
  // The drawing's new figures join the item list; their first index.
  const auto append = [&] {
    const std::int32_t first = ItemCount();
    for (const platform::WindowRect& r : rects) AddItem(Item{r, -1, false, 0});
    return first;
  };
  // Meaningful only right after append, while the new items are the last in the list.
  const auto made = [&](std::int32_t first) {
    std::vector<std::int32_t> out;
    for (std::int32_t i = first; i < ItemCount(); ++i) out.push_back(i);
    return out;
  };
  // Reads the first rectangle, so the caller must have turned away an empty list.
  const auto bounds = [&] {
    platform::WindowRect u = rects.front();
    for (const platform::WindowRect& r : rects) {
      u = {std::min(u.left, r.left), std::min(u.top, r.top), std::max(u.right, r.right), std::max(u.bottom, r.bottom)};
    }
    return u;
  };
  int done = 0;
  switch (index) {
    case kAfterDelete:
      done = controller_->DeleteFigures(items.data(), count);
      if (done == 1) {
        // Taking an item out renumbers the figures above it, as the control does: with order 0, 1,
        // 2, deleting item 1 leaves 0, 2, and figure 1 is now item 2.
        for (const std::int32_t item : items) LeaveDrawingOrder(item);
      }
      break;
    case kAfterModify:
    case kAfterMove:
    case kAfterChange: {
      // The figures stand at the rectangles given, one for each.
      if (rects.size() != items.size()) return;
      // The rectangles are stored before the controller is called, so it finds the new positions
      // in the items.
      for (std::size_t i = 0; i < items.size(); ++i) static_cast<void>(SetItemRect(items[i], rects[i]));  // found above
      if (drag_ && index == kAfterModify) drag_->suppressed = true;
      done = controller_->MoveFigures(items.data(), count);
      if (drag_) drag_->suppressed = false;
      break;
    }
    case kAfterDuplicate:
    case kPaste: {
      if (rects.empty()) return;
      const std::int32_t first = append();
      done = controller_->InsertFigures(first, static_cast<std::int32_t>(rects.size()), bounds());
      break;
    }
    case kAfterGroup: {
      if (rects.size() != 1 || items.empty()) return;
      const std::int32_t into = append();
      std::int32_t group = 0;
      // The new group number is one above the highest in use, deleted items included, so undo
      // can't bring back an item with the same number.
      for (const Item& it : items_) group = std::max(group, it.group);
      done = controller_->MergeFigures(items.data(), count, into, group + 1);
      if (done == 1) {
        // The group takes the place of its topmost member. With order 0, 1, 2, 3 and figures 0 and
        // 2 grouped, the new item 4 goes in at position 2 and the order becomes 1, 4, 3.
        ReplaceInDrawingOrder(items, {into}, *std::max_element(figures.begin(), figures.end()));
      } else {
        LeaveDrawingOrder(into);
      }
      break;
    }
    case kAfterUngroup: {
      if (rects.empty() || items.size() != 1) return;
      const std::int32_t first = append();
      const std::vector<std::int32_t> parts = made(first);
      done = controller_->SplitFigure(items[0], first, static_cast<std::int32_t>(rects.size()));
      if (done == 1) {
        // The parts take the group's place in their own order. With order 1, 4, 3 and item 4 split
        // into 5 and 6, the result is 1, 5, 6, 3.
        ReplaceInDrawingOrder(items, parts, figures[0]);
      } else {
        for (const std::int32_t part : parts) LeaveDrawingOrder(part);
      }
      break;
    }
    case kAfterChangeIndex: {
      // The figures now stand from the drawing index given (1-based) on.
      const std::int32_t to = IntArg(args, 1) - 1;
      std::vector<std::int32_t> order;
      for (std::int32_t i = 0; i < count; ++i) order.push_back(to + i);
      if (drag_) drag_->suppressed = true;
      done = controller_->RestackFigures(items.data(), order.data(), count);
      if (drag_) drag_->suppressed = false;
      if (done == 1) {
        // The items are all removed before any returns, since ReturnToDrawingOrder ignores one
        // still in the order. With order 0, 1, 2, 3 and figures 0 and 1 sent to drawing index 3,
        // removal leaves 2, 3, to is 2, and the order becomes 2, 3, 0, 1.
        for (const std::int32_t item : items) LeaveDrawingOrder(item);
        std::int32_t at = std::clamp<std::int32_t>(to, 0, static_cast<std::int32_t>(order_.size()));
        for (const std::int32_t item : items) ReturnToDrawingOrder(item, at++);
      }
      break;
    }
    default: return;
  }
  if (done == 1) UpdateView();
}

// Statuses 1 and 4 close the drag display and 2 to 9 otherwise open it with the shape for that
// status; other values are ignored.
void CFigureHost::DragStatus(std::int32_t status, std::int32_t kind) {
  FrameControllerHost* host = controller_ ? controller_->Host() : nullptr;
  if (status == 1 || status == 4) {
    if (drag_) {
      drag_->open = false;
      drag_->shape = -1;
    }
    pendingButtonUp_ = false;
    // The view gets a button-up of its own, so that it does not go on as if the button were still
    // held.
    SendToView(platform::WM_LBUTTONUP, 0, 0, 0);
    if (status == 4 && kind == kEditModeDraw && host) host->FireDrawEditModeChanged(kEditModeDraw);
    return;
  }
  // Indexed by status. The range test below keeps the index inside the ten entries; 5 gives shape
  // 2, and 6 and 7 both give 3. Entries 0, 1 and 4 are never read, as those statuses have left by
  // then.
  static constexpr std::int32_t kShapes[10] = {-1, -1, 0, 1, -1, 2, 3, 3, 4, 5};
  if (status < 2 || status > 9 || !drag_) return;
  drag_->open = true;
  drag_->shape = kShapes[status];
  drag_->kind = static_cast<std::uint8_t>(kind);
  // Remembers that a drag is open, so that kLeftButtonUp can finish it if no closing status
  // arrives.
  pendingButtonUp_ = true;
}

// Acts on one event by its Event value. Events that only need the view are passed on as window
// messages; the "after" events and Paste fall through to AfterEvent.
void CFigureHost::RunEvent(int index, const std::vector<DispValue>& args) {
  FrameControllerHost* host = controller_ ? controller_->Host() : nullptr;
  switch (index) {
    case kBeforeDelete:
    case kBeforeModify:
    case kBeforeDuplicate:
    case kBeforeMove:
    case kBeforeGroup:
    case kBeforeChangeIndex:
    case kBeforeChange:
      BeforeEvent(args);
      return;
    case kInsert: {
      const std::vector<platform::WindowRect> rects = RectsOf(args);
      if (rects.empty() || !controller_) return;
      // The item must be in the list before the controller is called, because InsertFigure is
      // given no index.
      AddItem(Item{rects.front(), -1, false, 0});
      const int done = controller_->InsertFigure();
      if (done == 1) UpdateView();
      return;
    }
    case kPageButton:
    case kPlaneButton:
    case kRatioButton:
    case kCopy:
      return;
    case kRightButtonDown:
      // In draw mode the right button is reported to the host as a change of draw mode and does
      // not reach the view; in other modes the view gets the click.
      if (current_ && current_->GetEditMode() == kEditModeDraw) {
        if (host) host->FireDrawEditModeChanged(kEditModeDraw);
      } else {
        SendToView(platform::WM_RBUTTONDOWN, 0, IntArg(args, 0), IntArg(args, 1));
      }
      return;
    case kLeftButtonUp:
      // A drag that closed normally has cleared pendingButtonUp_ in DragStatus, so this does
      // nothing then. A nested button-up is left alone because the handler it interrupted is still
      // at work.
      if (pendingButtonUp_ && !nested_ && current_ && current_->GetEditMode() == kEditModeSelect) {
        // The drag ended without its status: the figures' frames stand where it left them.
        if (controller_) controller_->RelayoutFigureFrames();
        pendingButtonUp_ = false;
        // the control takes its drop command when its window is there
        if (host) host->PostControlCommand(kCancelCommand);
      }
      return;
    case kMouseMove: {
      const std::int32_t mode = IntArg(args, 0);
      if (mode < 1 || mode > 8 || nested_) return;
      const platform::WindowPoint point{IntArg(args, 1), IntArg(args, 2)};
      if (current_ && current_->IsChangeablePage() != 0 && host) {
        // The control moves to another page only when the pointer is over a real page other than
        // the present one, which saves a call on each mouse move.
        if (const std::int32_t page = host->PageAtViewPoint(point); page > 0 && page != page_) {
          page_ = page;
          current_->SetViewPage(static_cast<std::int16_t>(page));
        }
      }
      SendToView(platform::WM_MOUSEMOVE, static_cast<std::uintptr_t>(IntArg(args, 3)), point.x, point.y);
      return;
    }
    case kBeforeUngroup: {
      indexes_ = FiguresOf(args);
      std::vector<std::int32_t> items;
      // Ungrouping needs exactly one figure. Unlike BeforeEvent, a refusal here only beeps: the
      // kept list and the selection stay as they are.
      if (!controller_ || indexes_.size() != 1 || !ItemsOf(indexes_, items) || !controller_->MayChangeFigures(items)) {
        Beep();
      }
      return;
    }
    case kBeginUngroup:
      if (drag_) drag_->suppressed = true;
      // the count is asked as the control expects; nothing here keeps it
      if (platform::IDispatch* list = ObjectArg(args)) static_cast<void>(FigureControlItem::GetShort(list, u"Count"));
      return;
    case kEndUngroup:
      // The view is updated while the drag display is still suppressed, and the suppression ends
      // after that.
      UpdateView();
      if (drag_) drag_->suppressed = false;
      return;
    case kSelect:
      // as at BeginUngroup
      if (platform::IDispatch* list = ObjectArg(args)) static_cast<void>(FigureControlItem::GetShort(list, u"Count"));
      return;
    case kPreSelect: {
      const std::int32_t page = host ? host->PageAtViewPoint({IntArg(args, 0), IntArg(args, 1)}) : 0;
      if (page > 0 && current_) {
        page_ = page;
        current_->SetViewPage(static_cast<std::int16_t>(page));
      }
      return;
    }
    case kRequestDrop: {
      const std::int32_t page = host ? host->PageAtViewPoint({IntArg(args, 0), IntArg(args, 1)}) : 0;
      // A drop outside the pages is refused through the flag in the third argument.
      if (page <= 0) {
        Beep();
        if (std::int16_t* flag = RefArg(args, 2)) *flag = 1;
        return;
      }
      if (current_) {
        // page_ is set first because SyncViewToPage places the control by it. The zoom kept by
        // SetDisplay reaches the control here.
        page_ = page;
        current_->SetViewPage(static_cast<std::int16_t>(page));
        SyncViewToPage();
        current_->SetZoom(zoom_);
      }
      return;
    }
    case kInformDragStatus:
      DragStatus(IntArg(args, 0), IntArg(args, 1));
      return;
    case kErrorEvent: {
      // The class is held in bits 6 to 15 of the code: 704 shifted right by 6 is 11, which is
      // reported as kFigureError. Classes not tested below are ignored.
      const std::int32_t cls = (IntArg(args, 0) >> 6) & 0x3FF;
      if (cls == 1) Beep();
      if (cls == 11 || cls == 13) Report(kFigureError);
      if (cls == 12) Report(kFigureDataError);
      return;
    }
    case kQuerySnapPoint: {
      std::int16_t* x = RefArg(args, 0);
      std::int16_t* y = RefArg(args, 1);
      platform::WindowPoint point{x ? *x : 0, y ? *y : 0};
      // The point is read from and written back to the same two references. When either is missing
      // or the host does not snap, the control's values stay untouched; otherwise they are clamped
      // to 16 bits, so 40000 becomes 32767.
      if (!x || !y || !host || !host->SnapFigurePoint(page_, point)) return;
      *x = static_cast<std::int16_t>(std::clamp<std::int32_t>(point.x, INT16_MIN, INT16_MAX));
      *y = static_cast<std::int16_t>(std::clamp<std::int32_t>(point.y, INT16_MIN, INT16_MAX));
      return;
    }
    case kQueryPastePoint:
      if (current_) {
        // Pasted figures are placed at the control's present view position; without a control the
        // arguments keep what they held.
        if (std::int16_t* x = RefArg(args, 0)) *x = static_cast<std::int16_t>(current_->ViewX());
        if (std::int16_t* y = RefArg(args, 1)) *y = static_cast<std::int16_t>(current_->ViewY());
      }
      return;
    case kMiddleButtonUp:
      SendToView(platform::WM_MBUTTONUP, static_cast<std::uintptr_t>(IntArg(args, 0)), IntArg(args, 1), IntArg(args, 2));
      return;
    case kMiddleButtonDown:
      SendToView(platform::WM_MBUTTONDOWN, static_cast<std::uintptr_t>(IntArg(args, 0)), IntArg(args, 1),
                 IntArg(args, 2));
      return;
    default:
      AfterEvent(index, args);
      return;
  }
}

// The caller's reference is taken over without adding one, and the reference to the former object
// is released. Null just empties the place.
void CFigureHost::SetFirstDrawingObject(automation::CAutomationTarget* object) {
  if (drawing_) drawing_->ExternalRelease();
  drawing_ = object;
}

void CFigureHost::SetArea(int kind, std::int32_t page, const platform::WindowRect& rect) {
  areaKind_ = kind;
  page_ = page;
  area_ = rect;
}

// Stores the values only; a control already attached is not told here.
void CFigureHost::SetDisplay(int mode, int setting, std::int32_t zoom, const platform::WindowRect& viewArea) {
  displayMode_ = mode;
  viewArea_ = viewArea;
  setting_ = setting;
  zoom_ = zoom;
}

// The pointer goes into the vector, so it is not to be used after AddItem or EraseItems.
CFigureHost::Item* CFigureHost::GetItem(std::int32_t index) {
  return index < 0 || index >= ItemCount() ? nullptr : &items_[static_cast<std::size_t>(index)];
}

std::int32_t CFigureHost::AddItem(const Item& item) {
  items_.push_back(item);
  order_.push_back(ItemCount() - 1);
  return ItemCount() - 1;
}

void CFigureHost::EraseItems(std::int32_t first, std::int32_t count) {
  if (first < 0 || first >= ItemCount() || count <= 0) return;
  // Compares count with what is left instead of adding first, so a very large count can't
  // overflow.
  const std::int32_t end = count > ItemCount() - first ? ItemCount() : first + count;
  items_.erase(items_.begin() + first, items_.begin() + end);
  std::erase_if(order_, [&](std::int32_t item) { return item >= first && item < end; });
  // Items behind the gap have moved down, so their numbers in the order follow. Erasing items 1
  // and 2 of five with order 4, 1, 0, 2, 3 leaves 4, 0, 3, which becomes 2, 0, 1. The erased
  // numbers must be gone before this, or they would be mixed up with the new ones.
  for (std::int32_t& item : order_) {
    if (item >= end) item -= end - first;
  }
}

std::int32_t CFigureHost::ItemOfFigure(std::int32_t figure) const {
  return figure < 0 || figure >= static_cast<std::int32_t>(order_.size()) ? -1
                                                                           : order_[static_cast<std::size_t>(figure)];
}

void CFigureHost::LeaveDrawingOrder(std::int32_t item) { std::erase(order_, item); }

void CFigureHost::ReturnToDrawingOrder(std::int32_t item, std::int32_t position) {
  // The check keeps each item in the order at most once, which the mapping from figure to item
  // relies on.
  if (!GetItem(item) || std::find(order_.begin(), order_.end(), item) != order_.end()) return;
  const std::int32_t at = std::clamp<std::int32_t>(position, 0, static_cast<std::int32_t>(order_.size()));
  order_.insert(order_.begin() + at, item);
}

// Builds the new order in one pass. position refers to the order as it stands at the call and must
// be that of an entry not in made, since made entries are skipped before the position is compared
// and would otherwise not be put back.
void CFigureHost::ReplaceInDrawingOrder(const std::vector<std::int32_t>& old, const std::vector<std::int32_t>& made,
                                        std::int32_t position) {
  std::vector<std::int32_t> next;
  for (std::size_t at = 0; at < order_.size(); ++at) {
    const std::int32_t item = order_[at];
    if (std::find(made.begin(), made.end(), item) != made.end()) continue;
    // The insertion comes before the test for old items, because the entry at position is normally
    // one of those being replaced.
    if (static_cast<std::int32_t>(at) == position) next.insert(next.end(), made.begin(), made.end());
    if (std::find(old.begin(), old.end(), item) == old.end()) next.push_back(item);
  }
  order_ = std::move(next);
}

bool CFigureHost::SetItemRect(std::int32_t index, const platform::WindowRect& rect) {
  Item* item = GetItem(index);
  if (!item) return false;
  item->rect = rect;
  return true;
}

bool CFigureHost::SetFrameIndex(std::int32_t item, std::int32_t k) {
  Item* target = GetItem(item);
  if (!target) return false;
  target->frameIndex = k;
  return true;
}

std::int32_t CFigureHost::RemoveFrameIndex(std::int32_t item) {
  Item* target = GetItem(item);
  if (!target || target->frameIndex < 0) return -1;
  // The old index is returned so that the caller still knows which frame the item had; a second
  // call gives -1.
  const std::int32_t k = target->frameIndex;
  target->frameIndex = -1;
  return k;
}

std::int32_t CFigureHost::ItemOfFrame(std::int32_t frameIndex) const {
  for (std::size_t i = 0; i < items_.size(); ++i) {
    // Items without a frame hold -1, so without the test for a negative index a search for -1
    // would find the first of them.
    if (items_[i].frameIndex == frameIndex && frameIndex >= 0) return static_cast<std::int32_t>(i);
  }
  return -1;
}

}  // namespace mavo::ovmavo
