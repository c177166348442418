#pragma once
// A click on a button in the document: told to the host through the control's
// posted event, because the caret code must not fire while it is running.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace mavo::ovmavo {

class CEditCaret;

// The control's side: it posts the event to its window, whose procedure fires it.
class DocumentButtonTarget {
 public:
  [[nodiscard]] virtual bool PostDocumentButtonEvent(std::int32_t tagType, std::u16string_view tag) = 0;

 protected:
  ~DocumentButtonTarget() = default;
};

// False when the control window cannot take the posted event.
[[nodiscard]] bool PostDocumentButtonClick(DocumentButtonTarget& control, std::int32_t tagType, std::u16string_view tag);

// The tag text as the host hears it: tag types 3 and 10 through the outside
// library (at most 255 units back), others as stored; none when the library
// or its export is missing or it answers nothing.
[[nodiscard]] std::optional<std::u16string> ConvertDocumentButtonText(std::u16string_view text, std::int32_t tagType);

// What a press on an element leaves to do at the release. The mouse keeps at
// most one.
class CPendingClick {
 public:
  virtual ~CPendingClick() = default;
  // True when the host was told.
  [[nodiscard]] virtual bool Run() = 0;
};

// The document button at the caret, read when the button comes up.
class CDocumentButtonClick final : public CPendingClick {
 public:
  CDocumentButtonClick(DocumentButtonTarget& control, CEditCaret& caret) : control_(control), caret_(caret) {}
  [[nodiscard]] bool Run() override;

 private:
  DocumentButtonTarget& control_;
  CEditCaret& caret_;
};

}  // namespace mavo::ovmavo
