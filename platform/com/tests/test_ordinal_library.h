#pragma once
// The plain test library that answers by ordinal (libmavotestordinal*.so),
// shared by the library and the tests that load it: three builds of one
// source, with export 1 and 3, with 1 alone and with 3 alone. Export 1 takes
// a code and records it; export 3 answers 1; export 9 hands out the record.

#include <cstdint>

namespace mavo::platform::testordinal {

inline constexpr char kBothFileName[] = "libmavotestordinal.so";
inline constexpr char kFirstOnlyFileName[] = "libmavotestordinal1.so";
inline constexpr char kThirdOnlyFileName[] = "libmavotestordinal3.so";
inline constexpr std::uint32_t kRecordOrdinal = 9;

struct Record {
  std::int32_t calls = 0;
  std::int32_t codes[64] = {};
  std::int32_t answer = 1;  // what export 1 answers
};

using RecordFn = Record* (*)();
using StageFn = std::int32_t (*)(std::int32_t);
using ResultFn = std::int32_t (*)();

}  // namespace mavo::platform::testordinal
