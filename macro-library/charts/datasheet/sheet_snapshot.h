#pragma once
// The data sheet kept while the data-edit dialog is left (to paste a link
// from another document) and rebuilt when it comes back, with the pending
// paste link of the dialog data applied on the way.
//
// The dialog data's paste-link record: element (3, 2) non-zero when a link
// waits, (3, 5) its kind (2 a series name, 3 the category names, 4 the
// values of one column), (3, 3) the source range, (3, 1, 1) the group and
// (3, 1, 2) the column it was pasted on.

#include <cstdint>

#include "platform/macro/macro_records.h"

namespace mavo::platform {
class IUvraObject;
}

namespace mavo::mavolib {

inline constexpr std::int32_t kPasteSeriesName = 2;
inline constexpr std::int32_t kPasteCategories = 3;
inline constexpr std::int32_t kPasteValues = 4;

// The chart group gets the saved count of series, then its names and
// columns back from the snapshot.
void RestoreGroup(platform::IUvraObject* book, const platform::MacroValueRecord& data, std::int32_t savedCount,
                  std::int32_t group);
void RestoreCategories(platform::IUvraObject* sheet1, platform::IUvraObject* sheet2,
                       const platform::MacroValueRecord& data);
// The column whose values the link wrote, or 0.
[[nodiscard]] std::int32_t ApplyPasteLink(platform::IUvraObject* sheet, platform::IUvraObject* groupObject,
                                          std::int32_t group, const platform::MacroValueRecord& data);

// GPH_SAVEDATAFORCELL
void BindSheetSnapshotFunctions();

}  // namespace mavo::mavolib
