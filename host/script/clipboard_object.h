#pragma once
// The clipboard object "OV.Clipboard.1" over the process's clipboard:
// Formats, the formats offered in order (Count, Item, _NewEnum), each with
// its Name ("テキスト" for the text formats, a registered format's own
// name, "形式 n" for another); and for scripts SetData(name...), which puts
// one empty rendering of each named format on the clipboard ("テキスト" the
// Unicode text), and Clear.

#include <string_view>

#include "host/script/host_object.h"

namespace mavo::host {

inline constexpr char16_t kClipboardProgId[] = u"OV.Clipboard.1";

// A new clipboard object, or an empty holder for another ProgID.
[[nodiscard]] Held<HostObject> MakeClipboardObject(std::u16string_view progId);

}  // namespace mavo::host
