#pragma once
// A click on a button in the document: told to the host through the control's
// posted event, because the caret code must not fire while it is running.

#include <cstdint>
#include <string_view>

namespace mavo::ovmavo {

// The control's side: it posts the event to its window, whose procedure fires it.
class DocumentButtonTarget {
 public:
  [[nodiscard]] virtual bool PostDocumentButtonEvent(std::int32_t tagType, std::u16string_view tag) = 0;

 protected:
  ~DocumentButtonTarget() = default;
};

// False when the control window cannot take the posted event.
[[nodiscard]] bool PostDocumentButtonClick(DocumentButtonTarget& control, std::int32_t tagType, std::u16string_view tag);

}  // namespace mavo::ovmavo
