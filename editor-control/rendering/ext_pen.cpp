/*
 * Looks a line kind up in two fixed tables: one gives its width in sixteenths of a base width, the
 * other the simpler kind used for its corners and joins.
 */
#include "editor-control/rendering/ext_pen.h"

#include <array>

namespace mavo::ovmavo {

namespace {

constexpr std::array<std::int32_t, 17> kWidthFactor = {0, 1, 2, 3, 1, 2, 3, 4, 1, 2, 1, 2, 4, 4, 6, 4, 16};
constexpr std::array<std::int32_t, 16> kPlainKind = {0, 1, 2, 3, 1, 2, 3, 7, 1, 2, 1, 2, 1, 2, 7, 3};
// The double-line kinds have no entry: their corners and joins use a thin single line.
constexpr std::int32_t kPlainOfDouble = 1;
constexpr std::int32_t kWholeWidth = 16;

}  // namespace

std::int32_t ExtPenWidthFactor(std::int32_t kind) {
  if (kind < 0 || kind >= static_cast<std::int32_t>(kWidthFactor.size())) return kWholeWidth;
  return kWidthFactor[static_cast<std::size_t>(kind)];
}

std::int32_t PlainLineKind(std::int32_t kind) {
  if (kind >= 0 && kind < static_cast<std::int32_t>(kPlainKind.size())) return kPlainKind[static_cast<std::size_t>(kind)];
  if (kind == 17 || kind == kLineKindDouble) return kPlainOfDouble;
  return kind == 16 ? 16 : 0;
}

// The product is taken in 64 bits so that a large base width cannot overflow before the shift.
// Kind 13 on a base of 40 gives 40 * 4 >> 4 = 10; kind 16 gives the 40 back.
std::int32_t ExtPenWidth(std::int32_t kind, std::int32_t baseWidth) {
  return static_cast<std::int32_t>((std::int64_t(baseWidth) * ExtPenWidthFactor(kind)) >> 4);
}

std::int32_t SideShortening(std::int32_t kind, std::int32_t baseWidth) {
  if (kind < 0 || kind > 15) return 0;
  return ExtPenWidth(kind, baseWidth);
}

}  // namespace mavo::ovmavo
