#pragma once
// The chart settings kept in the user's settings: the chart attribute
// record and the default gallery record, each an array stored whole under
// its key. A record never stored is supplied by the system library "Lib_irg"
// ("CVL_QuerySystemRegData" stores its default), and then read again.

namespace mavo::automation {
class MacroValue;
}
namespace mavo::platform {
struct MacroValueRecord;
}

namespace mavo::mavolib {

inline constexpr char16_t kChartAttributeKey[] = u"\\Common\\Chart\\Attribute";
inline constexpr char16_t kChartDefaultGalleryKey[] = u"\\Common\\Chart\\DefaultGallery";

// A new array holding a copy of the record.
void GetRegisteredChartAttributes(automation::MacroValue& out);
void GetRegisteredDefaultGallery(automation::MacroValue& out);
// The record's element of the name set to value, the others kept; an empty
// name stores value itself as the record.
void StoreChartRegistryRecord(const char16_t* key, const char16_t* name, const platform::MacroValueRecord& value);

// CVL_GETREGCHARTATR, CVL_GETREGCHARTDEFGALLERY, CVL_SETREGCHARTATR,
// CVL_SETREGCHARTDEFGALLERY.
void BindChartRegistryFunctions();

}  // namespace mavo::mavolib
