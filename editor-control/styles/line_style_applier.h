#pragma once
// Gives the paragraph at a text position a named style format: paragraph
// record 0 with the format's key. Styles of kind 1 are not paragraph
// styles and are passed by.

#include <cstdint>
#include <string>

namespace mavo::ovmavo {

class CStyleTable;
class CTextStore;

class CLineStyleApplier {
 public:
  CLineStyleApplier(const CStyleTable* styles, CTextStore* store) : styles_(styles), store_(store) {}

  // 1 applied (delta: units the paragraph's block grew by), 0 when no usable
  // style has the name, -1 when the record cannot be written.
  [[nodiscard]] int Apply(std::int32_t position, const std::u16string& name, std::int32_t& delta);

 private:
  const CStyleTable* styles_;
  CTextStore* store_;
};

}  // namespace mavo::ovmavo
