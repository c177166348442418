/*
 * Looks up the current window's panes anew at each use. Both globals are proxies whose callbacks
 * ask the window for Panes and, for the single pane, go on to Item. SelectPane just stores a
 * number, which is fitted to the pane count when the pane is looked up. The objects found are held
 * in State, so a borrowed pointer stays good until the next lookup replaces it or Restore drops
 * it.
 */
#include "host/script/pane_host.h"

#include <algorithm>

#include "host/script/live_proxy.h"
#include "platform/macro/macro_dispatch.h"
#include "platform/macro/macro_records.h"
#include "platform/macro/macro_runtime.h"
#include "platform/macro/uvra_tables.h"

namespace mavo::host {

using platform::IUvraObject;
using platform::kMacroObject;
using platform::kTagEmpty;
using platform::MacroNothing;
using platform::MacroResetValue;
using platform::MacroTypeOf;

namespace {

// The object a member answers, with a reference into held; null for none.
IUvraObject* Child(IUvraObject* owner, const char16_t* name, const MacroValueRecord* args, std::uint32_t count,
                   Held<IUvraObject>& held) {
  // Emptied first, so a failed lookup does not leave the previous object behind. The holder must
  // not be the one that keeps the owner alive.
  held.Reset();
  if (!owner || owner->MemberNumberOfName(name) < 0) return nullptr;
  MacroValueRecord got{kTagEmpty, 0, {}};
  if (platform::Succeeded(platform::MacroCallByName(*owner, name, platform::kInvokeMethodOrGet, args, count, got)) &&
      MacroTypeOf(got.tag) == kMacroObject && got.payload.object && got.payload.object != MacroNothing()) {
    // Taken before the result record is reset, which gives up the record's own reference.
    got.payload.object->AddRef();
    held = Held<IUvraObject>(got.payload.object);
  }
  MacroResetValue(got);
  return held.get();
}

}  // namespace

struct PaneHost::State {
  explicit State(CurrentWindow w) : window(std::move(w)) {}
  CurrentWindow window;
  std::int32_t chosen = 1;
  Held<IUvraObject> panes;
  Held<IUvraObject> pane;
  Held<HostObject> panesGlobal;
  Held<HostObject> paneGlobal;

  IUvraObject* Panes() { return Child(window(), u"Panes", nullptr, 0, panes); }
  IUvraObject* Pane() {
    IUvraObject* all = Panes();
    pane.Reset();
    if (!all) return nullptr;
    MacroValueRecord count{kTagEmpty, 0, {}};
    std::int32_t n = 0;
    if (platform::Succeeded(platform::MacroGetProperty(*all, u"Count", count))) n = HostLong(count);
    MacroResetValue(count);
    // Besides having no pane to answer, a count below 1 would break std::clamp, which needs its
    // lower bound not to exceed the upper.
    if (n < 1) return nullptr;
    MacroValueRecord index{kTagEmpty, 0, {}};
    // With three panes a choice of 5 gives pane 3 and a choice of 0 gives pane 1. The choice
    // itself is not changed, so 5 counts again once five panes exist.
    SetHostLong(index, std::clamp(chosen, 1, n));
    IUvraObject* found = Child(all, u"Item", &index, 1, pane);
    MacroResetValue(index);
    return found;
  }
};

PaneHost::PaneHost(CurrentWindow window) : state_(std::make_unique<State>(std::move(window))) {
  State& s = *state_;
  // The captured reference holds because the State is on the heap and its address does not change.
  s.panesGlobal = Held<HostObject>(new LiveProxy([&s] { return s.Panes(); }));
  s.paneGlobal = Held<HostObject>(new LiveProxy([&s] { return s.Pane(); }));
}

PaneHost::~PaneHost() { Restore(); }

std::vector<std::pair<const char16_t*, HostObject*>> PaneHost::Globals() const {
  return {{u"Panes", state_->panesGlobal.get()}, {u"Pane", state_->paneGlobal.get()}};
}

platform::MacroGlobalFunction PaneHost::Function(std::u16string_view name) {
  State& s = *state_;
  if (platform::UvraSameName(name, u"SelectPane")) {
    return [&s](MacroArgFrame& args, MacroValueRecord&) { s.chosen = HostLong(HostArg(args, 0)); };
  }
  return {};
}

void PaneHost::Restore() {
  state_->chosen = 1;
  state_->panes.Reset();
  state_->pane.Reset();
}

}  // namespace mavo::host
