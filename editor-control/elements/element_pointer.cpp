#include "editor-control/elements/element_pointer.h"

#include <string>

namespace mavo::ovmavo {

std::int32_t CElementPointer::Point(int kind, std::uint16_t part, std::int32_t position) {
  constexpr std::string_view kStep = "ElementPointer.Point";
  return journal_.Note(kStep, std::string(kStep) + "(" + std::to_string(kind) + ", " + std::to_string(part) + ", " +
                                  std::to_string(position) + ")");
}

}  // namespace mavo::ovmavo
