#pragma once
// The transfer meter: while the storage's transfer service copies a file in
// before a load or out after a save, a modal dialog over the control shows
// the meter, the amounts copied and a button to stop.

#include <cstdint>
#include <filesystem>

#include "platform/window/window_types.h"

namespace mavo::ovmavo {

namespace transfer_meter {
// The dialog's window class and its items.
inline constexpr char kDialogClass[] = "OVTransferMeter";
inline constexpr char kMeterClass[] = "COVMeter";
inline constexpr std::int32_t kStopButton = 2;
inline constexpr std::int32_t kLabel = 207;
inline constexpr std::int32_t kAmounts = 209;
inline constexpr std::int32_t kMeter = 210;
inline constexpr char16_t kLoadCaption[] = u"ファイルの読込";
inline constexpr char16_t kSaveCaption[] = u"ファイルの保存";
}  // namespace transfer_meter

// Copies the file in (load) or out through the transfer service under the
// meter: 0 when the copy finished, 37 when the user stopped it, 43 to 46 for
// the service's failures (a failure to start included).
[[nodiscard]] int RunTransferMeter(platform::HWND owner, const std::filesystem::path& file, bool load,
                                   std::uint32_t copyMode);

}  // namespace mavo::ovmavo
