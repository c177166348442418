/*
 * Four constant tables pair an error code with the message it is shown as, one table for each
 * component and kind. Lookup scans a table from its first row and stops at the first match, so row
 * order carries no meaning and a code needs only one row. Compile-time checks at the end reject a
 * table with an unfilled row.
 */
#pragma once
// The proofreading component's and the spell checker's error codes with the
// low word of the message each is shown as (module 0x0103). Kind 0 of both
// falls back to kind 1; kind 1 answers 0 for a code it lacks.

#include <array>
#include <cstddef>
#include <cstdint>

namespace mavo::mavolib {

// The message holds only the low 16 bits; Lookup puts the module in the high word, so 0x1F53
// becomes 0x01031F53.
struct ErrorCodeMessage {
  std::int32_t code;
  std::uint16_t message;
};

// Rows here win over those of kind 1: code 1 gives 0x1F53 for kind 0 but 0x0A for kind 1. Code 3
// has no row here, so kind 0 takes 0x1F41 from kind 1.
inline constexpr std::array<ErrorCodeMessage, 15> kKelmoKind0Messages{{
    {1, 0x1F53}, {2, 0x0A}, {1001, 0x0A}, {255, 0x1F56}, {1002, 0x1F49}, {1003, 0x1F94}, {1004, 0x1F58},
    {1005, 0x1F59}, {1006, 0x1F45}, {1008, 0x1F5D}, {1010, 0x1F8A}, {1011, 0x1F8B}, {1012, 0x1F8C},
    {1013, 0x1F8D}, {1014, 0x1F8E},
}};

// Codes 1 to 46 without a gap, which also serve kind 0 for codes its own table lacks.
inline constexpr std::array<ErrorCodeMessage, 46> kKelmoKind1Messages{{
    {1, 0x0A},    {2, 0x1F44},  {3, 0x1F41},  {4, 0x1F40},  {5, 0x1F8F},  {6, 0x1F42},  {7, 0x1F5F},
    {8, 0x1F65},  {9, 0x1F68},  {10, 0x1F98}, {11, 0x1F4D}, {12, 0x1F51}, {13, 0x1F54}, {14, 0x1F5B},
    {15, 0x1F90}, {16, 0x1F5A}, {17, 0x1F91}, {18, 0x1F6D}, {19, 0x1F95}, {20, 0x1F5E}, {21, 0x1F62},
    {22, 0x1F69}, {23, 0x1F6B}, {24, 0x1F63}, {25, 0x1F67}, {26, 0x1F6A}, {27, 0x1F46}, {28, 0x1F4A},
    {29, 0x1F4E}, {30, 0x1F4F}, {31, 0x1F52}, {32, 0x1F64}, {33, 0x1F4C}, {34, 0x1F61}, {35, 0x1F49},
    {36, 0x1F94}, {37, 0x1F58}, {38, 0x1F8A}, {39, 0x1F8B}, {40, 0x1F8C}, {41, 0x1F92}, {42, 0x1F97},
    {43, 0x1F93}, {44, 0x1F48}, {45, 0x1F4B}, {46, 0x1F9A},
}};

// Codes 35, 37 and 50 have no row. Kind 0 then finds 37 in the kind 1 table (0x202A), while 35 and
// 50 are in neither and give 0.
inline constexpr std::array<ErrorCodeMessage, 49> kSpellKind0Messages{{
    {1, 0x2066},  {2, 0x2049},  {3, 0x2068},  {4, 0x2032},  {5, 0x2033},  {6, 0x2069},  {7, 0x2067},
    {8, 0x2025},  {9, 0x2054},  {10, 0x204A}, {11, 0x2047}, {12, 0x2046}, {13, 0x204F}, {14, 0x206E},
    {15, 0x2050}, {16, 0x206C}, {17, 0x2052}, {18, 0x2040}, {19, 0x203F}, {20, 0x203E}, {21, 0x2058},
    {22, 0x203C}, {23, 0x203B}, {24, 0x203A}, {25, 0x2056}, {26, 0x2038}, {27, 0x2037}, {28, 0x2036},
    {29, 0x2024}, {30, 0x206A}, {31, 0x2021}, {32, 0x205A}, {33, 0x206B}, {34, 0x2057}, {36, 0x2051},
    {38, 0x204E}, {39, 0x2055}, {40, 0x204C}, {41, 0x2031}, {42, 0x2028}, {43, 0x0A},   {44, 0x2026},
    {45, 0x2034}, {46, 0x2035}, {47, 0x2048}, {48, 0x1F71}, {49, 0x1F99}, {51, 0x2053}, {52, 0x2059},
}};

// Codes 14, 32 and 35 have no row, so kind 1 answers 0 for them.
inline constexpr std::array<ErrorCodeMessage, 34> kSpellKind1Messages{{
    {1, 0x201A},  {2, 0x2019},  {3, 0x2018},  {4, 0x2017},  {5, 0x2016},  {6, 0x2045},  {7, 0x2014},
    {8, 0x2044},  {9, 0x2012},  {10, 0x2043}, {11, 0x2010}, {12, 0x2042}, {13, 0x200E}, {15, 0x200C},
    {16, 0x200B}, {17, 0x200A}, {18, 0x206F}, {19, 0x206D}, {20, 0x2008}, {21, 0x2009}, {22, 0x200D},
    {23, 0x0A},   {24, 0x200F}, {25, 0x2011}, {26, 0x201C}, {27, 0x201E}, {28, 0x201D}, {29, 0x201F},
    {30, 0x2013}, {31, 0x2039}, {33, 0x1F71}, {34, 0x1F99}, {36, 0x202F}, {37, 0x202A},
}};

// Every row is a code of its own; a short list would leave zero rows.
constexpr bool EveryRowFilled(const ErrorCodeMessage* rows, std::size_t n) {
  // A zero row would match code 0 and answer 0x01030000 instead of the 0 that stands for an
  // unlisted code.
  for (std::size_t i = 0; i < n; ++i) {
    if (rows[i].code == 0 || rows[i].message == 0) return false;
  }
  return true;
}
static_assert(EveryRowFilled(kKelmoKind0Messages.data(), kKelmoKind0Messages.size()));
static_assert(EveryRowFilled(kKelmoKind1Messages.data(), kKelmoKind1Messages.size()));
static_assert(EveryRowFilled(kSpellKind0Messages.data(), kSpellKind0Messages.size()));
static_assert(EveryRowFilled(kSpellKind1Messages.data(), kSpellKind1Messages.size()));

}  // namespace mavo::mavolib
