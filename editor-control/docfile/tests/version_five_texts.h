#pragma once
// A text as version 5 holds it otherwise than version 6: a run of switch 22
// whose end is marked, and a horizontal run; with the lookups the tests of
// the version-5 paths check it by.

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "editor-control/textstore/char_attr.h"
#include "editor-control/textstore/text_store.h"

namespace mavo::ovmavo::version_five {

// Where a unit stands in a text.
inline std::int32_t PositionOf(CTextStore& store, char16_t unit) {
  for (std::int32_t p = 0; p < store.Count(); ++p) {
    if (store.GetUnit(p) == unit) return p;
  }
  return -1;
}

// A horizontal run whose second part is "12": an element version 5 does not have.
inline const std::u16string kHorizontalRun = {
    28, 0, 12, 0, 71, 0, 0, 0, 12, 0, 0, 31,               // the header
    28, 1, 7, 0, 0, 0, 29, u' ', 30, 5, 0, 1, 31,          // the first part
    28, 1, 7, 0, 1, 0, 29, u'1', u'2', 30, 5, 0, 1, 31};  // the second

inline std::uint32_t Switch22(CTextStore& store, char16_t unit) {
  CharAttr a;
  EXPECT_TRUE(store.GetCharAttr(PositionOf(store, unit), a));
  return (a.flags >> 22) & 3;
}

// "b" ends a run of switch 22 and a horizontal run "12" goes before "c": two
// things version 5 holds otherwise.
inline void EndARunAndAddAHorizontalRun(CTextStore& store) {
  CharAttr last;
  ASSERT_TRUE(store.GetCharAttr(PositionOf(store, u'b'), last));
  CharAttrRef(last).SetSwitch22(true, true);
  ASSERT_EQ(store.WriteCharAttrs(PositionOf(store, u'b'), 1, &last), 1);
  const std::u16string run = kHorizontalRun;
  ASSERT_EQ(store.InsertUnitsDefault(PositionOf(store, u'c'), static_cast<std::int32_t>(run.size()), run.data()),
            static_cast<std::int32_t>(run.size()));
}

}  // namespace mavo::ovmavo::version_five
