#pragma once
// Who brings a line's automatic fields (page numbers, dates ...) up to date
// before the line is shown. The fields' owner implements it; the line
// composer asks.

#include <cstdint>

namespace mavo::ovmavo {

class CAutoFieldSource {
 public:
  virtual ~CAutoFieldSource() = default;
  // Updates the next automatic field between from and to (first: the first
  // call for this range), laid out on page pageOffset (from 0; -1 unknown).
  // 1 with the field's position and its change in length; 0 when no field
  // is left to update.
  [[nodiscard]] virtual int RefreshAutoFields(std::int32_t from, std::int32_t to, std::int32_t pageOffset, bool first,
                                              std::int32_t& position, std::int32_t& delta) = 0;
};

}  // namespace mavo::ovmavo
