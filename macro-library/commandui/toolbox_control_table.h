#pragma once
// The tool-box controls bound to commands: one list of controls per command
// identifier of the binding table, and the identifiers whose controls are
// reset together. Made empty when the library object is made.

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

namespace mavo::platform {
class IUvraObject;
}

namespace mavo::mavolib {

inline constexpr std::size_t kToolBoxBindingCount = 139;
inline constexpr std::size_t kToolBoxResetCount = 122;

struct ToolBoxBinding {
  std::int32_t command;
  std::vector<platform::IUvraObject*> controls;  // borrowed, in binding order
};

// The 139 bindings in table order.
std::span<ToolBoxBinding> ToolBoxBindings();
// The identifiers whose controls are reset together.
std::span<const std::int32_t> ToolBoxResetCommands();
// Every identifier in table order, every list empty.
void FillToolBoxBindings();

}  // namespace mavo::mavolib
