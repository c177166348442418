#pragma once
// The maker libraries the editor binds at run time: twelve file names and a
// module-wide table of their handles, null while not loaded. Not tied to any
// control.

#include <array>
#include <string_view>

namespace mavo::ovmavo {

inline constexpr int kOutsideLibraryCount = 12;

inline constexpr std::array<std::string_view, kOutsideLibraryCount> OutsideLibraryNames{
    "ovwkzr32.dll", "ovfdm.dll",  "ovtovro.dll", "ovdrfl.dll",   "qcxcalc.dll",  "qiclpcnv.dll",
    "version.dll",  "ovhp.dll",   "ovhte32.dll", "ovntb32.dll",  "ovtsmry.dll",  "ovgif.dll",
};

using OutsideLibraryHandle = void*;
extern std::array<OutsideLibraryHandle, kOutsideLibraryCount> OutsideLibraryTable;

void ClearOutsideLibraries();

}  // namespace mavo::ovmavo
