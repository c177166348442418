#pragma once
// The modules the host knows, by file name in the program folder. A module
// not built yet is skipped.

#include <array>
#include <string_view>

namespace mavo::host {

inline constexpr std::array<std::string_view, 10> kServerModules{
    "libovmavo.so",  "libmavolib.so",  "libovsgml.so",      "libovsgmlui.so",
    "libovtagls.so", "libovmacros.so", "libmavopicture.so", "libovdocutil.so",
    "libmavodsflist.so", "libovchart.so",
};

inline constexpr std::string_view kEditorControlProgId = "OV.MavoCtrl.1";

}  // namespace mavo::host
