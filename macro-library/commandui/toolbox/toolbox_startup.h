#pragma once
// The tool bars built at start-up from the user's tool-box file: the file
// opened and examined (made from the system project when there is none),
// its visible tool bars made with their contents or, when the file kept
// their images, shown from the images while their contents wait; the
// tool-box table and read table filled on the way.

#include <cstdint>
#include <string_view>

#include "platform/macro/macro_records.h"

namespace mavo::automation {
class MacroValue;
}

namespace mavo::platform {
class IUvraObject;
}

namespace mavo::mavolib {

// 0, or the message number of a file that is there but unusable, of a new
// file that could not be made, or of the check.
[[nodiscard]] std::int32_t SetUpToolBarsFromToolBox();
void BuildToolBarsFromToolBoxFile(automation::MacroValue& project);
void BuildToolBarsWithImages(automation::MacroValue& project);
// {"id", "Name", "Visible", "Fixed"} from the list's entry of the name.
void MakeToolBarRecord(const platform::MacroValueRecord& list, automation::MacroValue& record, std::u16string_view name);
// The bar's saved images; a file another process holds is tried four
// times, a second apart, then the bar stays without them.
void LoadToolBarImage(platform::IUvraObject* bar, const platform::MacroValueRecord& contents);
// A new tool-box file from the system project, made whole before it is
// saved once: 0, or 1 with nothing left at the path.
[[nodiscard]] std::int32_t CreateToolBoxFile(std::u16string_view path);

void BindToolBoxStartupFunctions();

}  // namespace mavo::mavolib
