#pragma once
// Result codes of the settings registry, written once here. The values are the
// registry's own codes, which callers compare against.

#include <cstdint>

namespace mavo::platform {

using RegResult = std::int32_t;

constexpr RegResult ERROR_SUCCESS = 0;
constexpr RegResult ERROR_FILE_NOT_FOUND = 2;
constexpr RegResult ERROR_ACCESS_DENIED = 5;
constexpr RegResult ERROR_INVALID_HANDLE = 6;
constexpr RegResult ERROR_INVALID_PARAMETER = 87;
constexpr RegResult ERROR_MORE_DATA = 234;
constexpr RegResult ERROR_NO_MORE_ITEMS = 259;
constexpr RegResult ERROR_KEY_DELETED = 1018;
// A typed read of a value stored with another type.
constexpr RegResult ERROR_UNSUPPORTED_TYPE = 1630;

}  // namespace mavo::platform
