#pragma once
// The outside calculation library, bound by its file name from an absolute
// path on first use and freed with the library object, with its three
// functions; and the other objects the editing commands give back when the
// library object goes (the page-style dialog's, the pane splitter's).

#include <cstddef>
#include <cstdint>

namespace mavo::platform {
class IUvraObject;
class Storage;
}  // namespace mavo::platform

namespace mavo::mavolib {

// What a wrapper answers when the library or its function is not there.
inline constexpr std::int32_t kCalcNotAvailable = -1;

// Entry n from the configured folder of the shared libraries ("Ovlib32"),
// else the program folder; the handle stays empty when it cannot be loaded.
void LoadCalcLibrary(std::uint16_t n);
// The name pairs of the file: *units the buffer (16-bit units: the count,
// two lengths per pair, the texts), *unitCount its size, owned by the
// library until given back. Negative on failure.
[[nodiscard]] std::int32_t CalcListUpNamePair(platform::Storage* file, const std::uint16_t** units, std::size_t* unitCount);
[[nodiscard]] std::int32_t CalcFreeListUpNamePair(const std::uint16_t* units);
[[nodiscard]] std::int32_t CalcCheckRangeString(platform::Storage* file, const char16_t* range, std::int32_t* value);
void FreeCalcLibraries();
void ReleasePageStyleDialogObject();
// The splitter object the pane-split functions hold (one reference), let go.
void HoldSplitterObject(platform::IUvraObject* splitter);
void ReleaseSplitterObject();

}  // namespace mavo::mavolib
