#pragma once
// Re-evaluates the document-information fields of a document's texts.

#include <cstdint>

namespace mavo::ovmavo {

class CDocInfoFieldAccessor {
 public:
  static constexpr std::uint32_t kBodyText = 1;
  static constexpr std::uint32_t kAllKinds = 0xFFFF;

  // Answers the number of fields renewed.
  [[nodiscard]] std::int32_t RenewFields(std::uint32_t texts, std::uint32_t kinds, int mode);
};

}  // namespace mavo::ovmavo
