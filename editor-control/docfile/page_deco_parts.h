#pragma once
// The parts of a page decoration's text: up to three (left, centre, right)
// apart by separator elements (leaders), as the header-and-footer setup
// reads and writes them.

#include <cstdint>
#include <string>

namespace mavo::ovmavo {

class CTextStore;

struct DecoTextParts {
  static constexpr int kMaxParts = 3;
  std::u16string parts[kMaxParts];
  int count = 0;            // parts found (1 with no separator)
  int separators = 0;
};

// A separator element at pos; the units inserted, 0 when it could not go in.
[[nodiscard]] std::int32_t InsertDecoSeparator(CTextStore& store, std::int32_t pos);
// The text up to its end unit split at its separators; elements other than
// separators add nothing. A fourth part and beyond join the third.
void SplitDecoText(CTextStore& store, DecoTextParts& out);

}  // namespace mavo::ovmavo
