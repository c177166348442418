#pragma once
// What the host's status bar holds for the library's gadgets: the controls it
// has before any gadget is built, the line and pattern sample hosted in a
// gadget made for "OV.TxtAtrSampleCtrl.1", the keys of the current key mode
// found by their names (Keys("^{F1}")).

#include <cstdint>
#include <functional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/macro/macro_functions.h"

namespace mavo::platform {
class IUvraObject;
}

namespace mavo::host {

class HostObject;

// The controls of the host's own status bar before the library adds its
// gadgets, in their order.
[[nodiscard]] std::span<const char16_t* const> SeededStatusBarControls();

// The object a status-bar control made for the ProgID hosts, with its one
// reference: the line and pattern sample (DisplayType, LineStyle,
// PatternType and COLOR, each journalled as "<prefix>.<member>=<value>"), or
// for any other ProgID an object that keeps whatever it is given.
[[nodiscard]] HostObject* MakeHostedStatusControl(std::vector<std::string>& journal, const std::string& prefix,
                                                  std::u16string_view progId);

// Keys(name) and Keys:Item(name): the key table's assignment of the key
// name in the current Keys.Mode, or nothing.
void AddKeysByName(HostObject& keys, std::function<platform::IUvraObject*()> table);

}  // namespace mavo::host
