#pragma once
// The field codes of a page-decoration text made into the fields they stand
// for, as the control makes them: dates and times show the day they are
// made, file-name and heading fields the document's items.

#include <cstdint>

namespace mavo::ovmavo {

class CTextStore;
class CVantorControl;

// The fields made, -1 when one could not go in. Fields that follow the clock
// or read the document's items mark the document's fields to renew.
[[nodiscard]] std::int32_t MakeDecorationFields(CVantorControl& control, CTextStore& decoration);

}  // namespace mavo::ovmavo
