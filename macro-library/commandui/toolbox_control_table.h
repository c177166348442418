#pragma once
// The tool-box controls bound to commands: one list of controls per command
// identifier of the binding table, and the identifiers whose controls are
// reset together. Made empty when the library object is made.

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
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

// The table is used only once the library's start-up completed; before
// that every routine below does nothing (and finds nothing).
[[nodiscard]] bool IsToolBoxReady();
// The first entry of the command, or null.
[[nodiscard]] ToolBoxBinding* FindToolBoxControlEntry(std::int32_t command);
// 1 when the command's entry holds at least one control.
[[nodiscard]] std::int32_t HasToolBoxControl(std::int32_t command);
// Value of every control of the command, in list order; then the extra
// control's Value 0.
void SetToolBoxControlValue(std::int32_t command, std::int32_t value, platform::IUvraObject* extra);
// The font-name box (221) takes TextString and redraws its history; any
// other control Text; each then puts its caret at the start.
void SetToolBoxControlText(std::int32_t command, const std::u16string& text);
// IconName from the status object's "ConvertName"(name, 1, 2), HintText
// from its "GetToolHint"(name), then Refresh.
void SetToolBoxControlIcon(std::int32_t command, const std::u16string& name);
void SetFontNameText(const std::u16string& text);
void SetFontSizeText(const std::u16string& text);
void SetParagraphStyleText(const std::u16string& text);
// A decoration button pressed (1) when the input style's property of the
// name, read with argument 2, is 0.
void SetDecorationButton(std::int32_t command, platform::IUvraObject* inputStyle, const char16_t* property);

}  // namespace mavo::mavolib
