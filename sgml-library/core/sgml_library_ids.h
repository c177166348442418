#pragma once
// The classes of the SGML library module, chosen once for the whole system.

#include "platform/com/guid.h"

namespace mavo::sgml {

inline constexpr char kLibraryProgId[] = "OV.SGMLLibrary";
inline constexpr char kDatabaseProgId[] = "OV.SGMLDB";
inline constexpr char kFixedFormProgId[] = "OV.SGMLFD";
// {8CB8F150-4DBE-11D0-9673-00C04FD5EDA4}
inline constexpr platform::CLSID kLibraryClsid{0x8CB8F150, 0x4DBE, 0x11D0,
                                               {0x96, 0x73, 0x00, 0xC0, 0x4F, 0xD5, 0xED, 0xA4}};
// {E4162044-4C59-11D0-82DC-00C04FD35D73}
inline constexpr platform::CLSID kDatabaseClsid{0xE4162044, 0x4C59, 0x11D0,
                                                {0x82, 0xDC, 0x00, 0xC0, 0x4F, 0xD3, 0x5D, 0x73}};
// {128A9B6F-54E1-11D0-9340-00A024CE46DE}
inline constexpr platform::CLSID kFixedFormClsid{0x128A9B6F, 0x54E1, 0x11D0,
                                                 {0x93, 0x40, 0x00, 0xA0, 0x24, 0xCE, 0x46, 0xDE}};

}  // namespace mavo::sgml
