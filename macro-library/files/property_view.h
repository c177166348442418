#pragma once
// The document-information view of a file dialog: the fourteen rows of the
// selected file's information filled from the document-file object, and the
// minutes of a time value as the view shows the editing time.

#include <cstdint>

#include "platform/macro/macro_records.h"

namespace mavo::mavolib {

inline constexpr char16_t kPropertyViewNoEntry[] = u"表示できません";

// The whole minutes of a time value of the runtime (its hours counted too),
// 0 for any other value.
[[nodiscard]] std::int32_t GetMinuteValue(const platform::MacroValueRecord& value);

// Binds FILERSETPROPERTYVIEW and FILERGETMINUTE.
void BindPropertyViewFunctions();

}  // namespace mavo::mavolib
