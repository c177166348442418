#pragma once
// A walker over the lines of one text part, as far as the text streams need
// it so far. Without a layout no part has lines: every query answers none.

#include <cstdint>

namespace mavo::ovmavo {

class TextStoreOwner;

class CEditText {
 public:
  explicit CEditText(TextStoreOwner* control) : control_(control) {}

  // 1 when the text of the store exists, else 0.
  [[nodiscard]] int SelectPart(std::uint16_t store);
  // Last line of the current text on the page; -1 when none.
  [[nodiscard]] std::int32_t GetPageLastLine(std::int32_t page) const;
  // Makes the line current, stepping back over missing lines; -1 when none is left.
  [[nodiscard]] std::int32_t SetLine(std::int32_t line);
  // Where the current line starts; negative when there is none.
  [[nodiscard]] std::int32_t GetLineStart() const;

 private:
  TextStoreOwner* control_;
  std::int32_t line_ = -1;
  bool selected_ = false;
};

}  // namespace mavo::ovmavo
