#pragma once
// A page head's or foot's text is laid out when the page is painted; the
// caret going into one before that needs its lines too.

#include <cstdint>

namespace mavo::ovmavo {

class CALayoutManager;
class CLayoutArea;

// The decoration area's text laid out for the page: 1 formatted now, 0 when
// it already was, -1 when the area cannot be entered.
[[nodiscard]] int FormatDecorationArea(CALayoutManager& layout, std::int32_t page, CLayoutArea* area);

}  // namespace mavo::ovmavo
