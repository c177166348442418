#pragma once
// The chart number-format dialog's kept data: the three sample values on
// which it previews a format code, kept from one run to the next in the
// dialog record "sd形式sm", and the state of its controls saved into one
// array and put back.

#include <cstdint>

namespace mavo::automation {
class MacroValue;
}
namespace mavo::platform {
class IUvraObject;
}

namespace mavo::mavolib {

inline constexpr char16_t kNumberFormatSampleRecord[] = u"sd形式sm";

// The stored sample type; 1 when none is stored.
[[nodiscard]] std::int32_t GetNumberFormatSampleType();
// The samples of the type (-1: the stored ones), as CVL_DF_GETSMP gives them.
void GetNumberFormatSamples(std::int32_t type, automation::MacroValue& first, automation::MacroValue& second,
                            automation::MacroValue& third);
// The dialog's controls into data, and back.
void GetNumberFormatDialogData(platform::IUvraObject* dialog, automation::MacroValue& data);
void SetNumberFormatDialogData(platform::IUvraObject* dialog, const automation::MacroValue& data);

// CVL_DF_GETSMPTYPE, CVL_DF_GETSMP, CVL_DF_SETSMP,
// CVL_GETNUMBERFORMATDIALOGDATA, CVL_SETNUMBERFORMATDIALOGDATA.
void BindNumberFormatDialogDataFunctions();

}  // namespace mavo::mavolib
