#pragma once
// The host's tool bars as the tool-box routines reach them by member name:
// a bar by name or position, its properties set, the icon size its button
// width asks for.

#include <cstdint>
#include <string>
#include <string_view>

namespace mavo::platform {
class IUvraObject;
}

namespace mavo::automation {
class MacroArgList;
class MacroObjectRef;
}

namespace mavo::mavolib {

inline constexpr char16_t kStandardToolBox[] = u"標準";

// ToolBars(name) or ToolBars(i) into holder; what the host raises passes on.
platform::IUvraObject* ToolBarByName(platform::IUvraObject* bars, std::u16string_view name,
                                     automation::MacroObjectRef& holder);
platform::IUvraObject* ToolBarAt(platform::IUvraObject* bars, std::int32_t i, automation::MacroObjectRef& holder);
[[nodiscard]] std::int32_t ToolBarCount(platform::IUvraObject* bars);
// ToolBars.DemandAdd(name, number): the new bar into holder.
platform::IUvraObject* DemandAddToolBarObject(platform::IUvraObject* bars, std::u16string_view name, std::int32_t number,
                                              automation::MacroObjectRef& holder);

// The object argument i of a tool-box name (dereferenced), into holder; null
// past the count or for a value that holds none.
platform::IUvraObject* ControlArgument(automation::MacroArgList& args, std::uint32_t i, automation::MacroObjectRef& holder);
// The control's "HintText" from the status object's "GetToolHint"(name).
void SetToolHint(platform::IUvraObject* control, const std::u16string& name);

// PutLong and PutText are the dialog controls' (dialog_controls.h).
void PutBool(platform::IUvraObject* object, const char16_t* name, bool value);
// By reference, as the tool bars hold their icon table.
void PutObject(platform::IUvraObject* object, const char16_t* name, platform::IUvraObject* value);

// The icon table's size for a button width: 24 for 27, else 16.
[[nodiscard]] constexpr std::int32_t IconSizeForWidth(std::int32_t width) { return width == 27 ? 24 : 16; }

}  // namespace mavo::mavolib
