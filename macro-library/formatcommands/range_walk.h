#pragma once
// The designated ranges walked through their collection's enumerator, each
// range's character style handed to a change. A failure inside a change
// ends the walk: the ranges changed before it stay changed.

#include <functional>

namespace mavo::platform {
class IUvraObject;
struct MacroValueRecord;
}  // namespace mavo::platform

namespace mavo::mavolib {

// False when a change or the walk raised (the runtime's error is cleared
// and the enumerator released).
[[nodiscard]] bool ForEachDesignatedCharStyle(const std::function<void(platform::IUvraObject* style)>& change);

// visit(item) for the objects an enumerator value gives, until visit
// answers false; an error inside passes on (the enumerator released).
void ForEachEnumeratedObject(const platform::MacroValueRecord& enumerator,
                             const std::function<bool(platform::IUvraObject* item)>& visit);
// visit(range) for Ranges.Item(1) .. Ranges.Item(Count), until visit
// answers false; errors pass on.
void ForEachRangeByIndex(const std::function<bool(platform::IUvraObject* range)>& visit);
// visit(range) for the designated ranges in their collection's enumeration
// order (a For Each over Ranges), until visit answers false; errors pass on
// with the enumerator released.
void ForEachEnumeratedRange(const std::function<bool(platform::IUvraObject* range)>& visit);
// The same over the designated ranges' character styles (Ranges' own
// enumerator), errors passing on.
void ForEachRangeCharStyle(const std::function<bool(platform::IUvraObject* style)>& visit);

}  // namespace mavo::mavolib
