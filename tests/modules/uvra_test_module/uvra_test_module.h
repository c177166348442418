#pragma once
// The test module libmavouvratest.so: one automation class reached only by
// name, shared by the module and the tests that drive it.
//
// Mavo.UvraTest.1 members:
//   Add(a, [b = 10], [out])  a + b as a long; a * b into out when given
//   Name                     string, read and write
//   Scale                    short 1..100, read and write
//   Child                    the kept child cell (Value: long, read and write)
//   MakeChild()              a new cell each call
//   Echo(v)                  v as it came
//   TypeOf(v)                the type code v came with
//   Items                    array {1: "one", 2: "two", three: 3}
//   _NewEnum                 enumerator over "alpha", 2, 3.5
//   LiveObjects              automation objects of the module alive

#include "platform/com/guid.h"

namespace mavo::tests::uvratest {

inline constexpr char kModuleFileName[] = "libmavouvratest.so";
inline constexpr char kProgId[] = "Mavo.UvraTest.1";
inline constexpr char kTypeName[] = "Mavo Dispatch Test";
inline constexpr platform::CLSID kClsid{0x3E9B7A10, 0x1C4D, 0x4F2A, {0x8B, 0x61, 0x52, 0x0D, 0x9E, 0x3A, 0x77, 0x14}};
inline constexpr platform::GUID kLibId{0x3E9B7A11, 0x1C4D, 0x4F2A, {0x8B, 0x61, 0x52, 0x0D, 0x9E, 0x3A, 0x77, 0x14}};

}  // namespace mavo::tests::uvratest
