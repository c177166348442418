#pragma once
// The named array IRange.GetFirstField answers for a field record: "型" with
// the field's type name, then the keys of its kind in their fixed order.

#include "editor-control/editing/range_operation.h"

namespace mavo::automation {
class MacroValue;
}

namespace mavo::ovmavo {

void FieldReadResult(const RangeFieldReadRecord& record, automation::MacroValue& result);

}  // namespace mavo::ovmavo
