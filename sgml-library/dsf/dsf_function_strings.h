#pragma once
// The library's string table of DSF format functions, ids 1000 on (UTF-8).

#include <cstdint>

namespace mavo::sgml {

inline constexpr std::int32_t kDsfFunctionFirstId = 1000;
inline constexpr std::int32_t kDsfFunctionStringCount = 73;
extern const char* const kDsfFunctionStrings[kDsfFunctionStringCount];

}  // namespace mavo::sgml
