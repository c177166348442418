#pragma once
// A click on a button in the document: told to the host through the control's
// posted event, because the caret code must not fire while it is running.

#include <cstdint>
#include <string_view>

namespace mavo::ovmavo {

class CVantorControl;

// False when the control window cannot take the posted event.
bool PostDocumentButtonClick(CVantorControl& control, std::int32_t tagType, std::u16string_view tag);

}  // namespace mavo::ovmavo
