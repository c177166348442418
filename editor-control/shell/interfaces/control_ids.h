#pragma once
// The editor control's fixed identities: what it registers under and what
// hosts create it by.

#include "platform/com/guid.h"

#include <cstdint>
#include <string_view>

namespace mavo::ovmavo {

inline constexpr platform::CLSID kControlClsid{
    0xB7E0E59C, 0xC827, 0x4ACC, {0xAB, 0xD0, 0xDD, 0xCD, 0xBA, 0x91, 0xBE, 0x3B}};
inline constexpr platform::GUID kControlTypeLibId{
    0x7625085B, 0x9D50, 0x4CE7, {0xB4, 0x8F, 0xEF, 0x24, 0x8C, 0x83, 0x4D, 0x8C}};
inline constexpr std::uint16_t kControlTypeLibMajor = 1;
inline constexpr std::uint16_t kControlTypeLibMinor = 0;

inline constexpr std::string_view kControlProgId = "OV.MavoCtrl.1";
// String resource 1 and toolbox bitmap resource 1 of the module.
inline constexpr std::string_view kControlTypeName = "OVMavo Control";
inline constexpr int kControlToolboxBitmap = 1;

inline constexpr std::uint32_t OLEMISC_RECOMPOSEONRESIZE = 0x1;
inline constexpr std::uint32_t OLEMISC_CANTLINKINSIDE = 0x10;
inline constexpr std::uint32_t OLEMISC_INSIDEOUT = 0x80;
inline constexpr std::uint32_t OLEMISC_ACTIVATEWHENVISIBLE = 0x100;
inline constexpr std::uint32_t OLEMISC_SETCLIENTSITEFIRST = 0x20000;
inline constexpr std::uint32_t kControlMiscStatus = OLEMISC_SETCLIENTSITEFIRST | OLEMISC_ACTIVATEWHENVISIBLE |
                                                    OLEMISC_INSIDEOUT | OLEMISC_CANTLINKINSIDE |
                                                    OLEMISC_RECOMPOSEONRESIZE;
static_assert(kControlMiscStatus == 0x20191);

inline constexpr std::string_view kPrintErrorDispMessageName = "WM_PRINTERRORDISP";
// Registered once per control: events posted to the control window.
inline constexpr char kPostFireEventName[] = "POST_FIRE_EVENT";
// Registered once per process: the input method undoes its previous result.
inline constexpr char kUndoResultStringName[] = "Ruzo Message for Undo Previous Result String";

}  // namespace mavo::ovmavo
