/*
 * Walks the designated ranges, or the objects of a given enumerator, and calls a visitor on each
 * until it answers false. The enumerating walks are layered: ForEachDesignatedCharStyle uses
 * ForEachRangeCharStyle, which uses ForEachEnumeratedRange, which gets the collection's enumerator
 * and leaves the loop to ForEachEnumeratedObject. ForEachRangeByIndex stands apart and asks for
 * the items by number. Errors pass through these layers and are caught in
 * ForEachDesignatedCharStyle alone.
 */
#include "macro-library/formatcommands/range_walk.h"

#include "editor-control/automation/macro_value.h"
#include "macro-library/core/call_helpers.h"
#include "macro-library/core/macro_call_values.h"
#include "platform/macro/macro_dispatch.h"
#include "platform/macro/macro_enumerator.h"
#include "platform/macro/macro_runtime.h"
#include "platform/macro/uvra_object.h"

namespace mavo::mavolib {

using automation::MacroObjectRef;
using automation::MacroValue;

namespace {

// The enumerator's interface, released as the walk ends whichever way.
class HeldEnumerator {
 public:
  explicit HeldEnumerator(const platform::MacroValueRecord& value) {
    // A value that is no enumerator, a null one or a refused interface leaves enumerator_ null,
    // and the walk then simply visits nothing.
    if (platform::MacroTypeOf(value.tag) != platform::kMacroEnumerator || !value.payload.unknown) return;
    void* found = nullptr;
    if (platform::Failed(value.payload.unknown->QueryInterface(platform::IID_IMacroEnum, &found))) return;
    enumerator_ = static_cast<platform::IMacroEnum*>(found);
  }
  ~HeldEnumerator() {
    if (enumerator_) enumerator_->Release();
  }
  // The object owns one reference, and a copy would release it a second time.
  HeldEnumerator(const HeldEnumerator&) = delete;
  HeldEnumerator& operator=(const HeldEnumerator&) = delete;
  // The next item into out; false at the end.
  bool Next(MacroValue& out) {
    if (!enumerator_) return false;
    std::uint32_t fetched = 0;
    // The returned status is dropped and the fetched count decides: anything but 1 ends the walk.
    static_cast<void>(enumerator_->Next(1, &out, &fetched));
    return fetched == 1;
  }

 private:
  platform::IMacroEnum* enumerator_ = nullptr;
};

}  // namespace

void ForEachEnumeratedObject(const platform::MacroValueRecord& enumerator,
                             const std::function<bool(platform::IUvraObject* item)>& visit) {
  HeldEnumerator items(enumerator);
  // Reset empties the item before the next one is written into it. The holder lives inside the
  // loop body, so it is gone by then.
  for (MacroValue item; items.Next(item); item.Reset()) {
    MacroObjectRef holder;
    IUvraObject* object = TakeObject(item, holder);
    // An item that is no object is skipped and the walk goes on.
    if (object && !visit(object)) return;
  }
}

void ForEachRangeByIndex(const std::function<bool(platform::IUvraObject* range)>& visit) {
  MacroObjectRef rangesHolder;
  IUvraObject* ranges = TakeGlobalObject(u"Ranges", rangesHolder);
  if (!ranges) return;
  // Count is read once, so the upper bound stays the same even when visit changes the collection.
  const std::int32_t count = GetLongProperty(ranges, u"Count");
  for (std::int32_t i = 1; i <= count; ++i) {
    MacroValue item;
    static_cast<void>(CallMethodByName(ranges, u"Item", &item, {MacroCallArg::Long(i)}));
    MacroObjectRef rangeHolder;
    IUvraObject* range = TakeObject(item, rangeHolder);
    if (range && !visit(range)) return;
  }
}

void ForEachEnumeratedRange(const std::function<bool(platform::IUvraObject* range)>& visit) {
  MacroObjectRef rangesHolder;
  IUvraObject* ranges = TakeGlobalObject(u"Ranges", rangesHolder);
  // With no Ranges object there is nothing to visit, and the walk ends without an error.
  if (!ranges) return;
  MacroValue walker;
  static_cast<void>(CallMethodByName(ranges, u"_NewEnum", &walker));
  ForEachEnumeratedObject(walker, visit);
}

void ForEachRangeCharStyle(const std::function<bool(platform::IUvraObject* style)>& visit) {
  ForEachEnumeratedRange([&](IUvraObject* range) {
    MacroObjectRef styleHolder;
    IUvraObject* style = GetObjectProperty(range, u"CharStyle", styleHolder);
    // A range without a character style counts as visited, so the walk moves on to the next range.
    return !style || visit(style);
  });
}

bool ForEachDesignatedCharStyle(const std::function<void(platform::IUvraObject* style)>& change) {
  try {
    ForEachRangeCharStyle([&](IUvraObject* style) {
      // change has no answer to give, so this walk ends early just by an error.
      change(style);
      return true;
    });
    return true;
  } catch (const platform::MacroRuntimeError&) {
    platform::MacroClearLastError();
    return false;
  }
}

}  // namespace mavo::mavolib
