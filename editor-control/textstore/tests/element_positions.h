#pragma once
// Where the elements of some kinds stand in a text, in text order: for tests
// that read several kinds of fields back together.

#include <algorithm>
#include <cstdint>
#include <initializer_list>
#include <vector>

#include "editor-control/textstore/text_elements.h"

namespace mavo::ovmavo::testing {

inline std::vector<std::int32_t> ElementPositions(const CTextElements& elements,
                                                  std::initializer_list<std::uint16_t> kinds) {
  std::vector<std::int32_t> at;
  for (const std::uint16_t kind : kinds) {
    for (std::int32_t pos = 0; elements.FindElementOfType(pos, -1, kind); pos = elements.GetElementEnd(pos)) {
      at.push_back(pos);
    }
  }
  std::sort(at.begin(), at.end());
  return at;
}

}  // namespace mavo::ovmavo::testing
