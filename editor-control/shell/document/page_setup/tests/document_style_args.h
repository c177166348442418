/*
 * Reads a page setup's properties by name, one after another, into a vector whose order is that of
 * the name table. Failed reads are reported as test expectations and do not stop the loop, so a
 * caller gets a full-length vector either way.
 */
#pragma once
// The 52 arguments of __SetDocumentStyle as the page setup's getters read
// them, for tests that call it.

#include <gtest/gtest.h>

#include <cstddef>
#include <string>
#include <vector>

#include "editor-control/automation/macro_value.h"
#include "platform/macro/macro_dispatch.h"

namespace mavo::ovmavo::testing {

inline constexpr std::size_t kDocumentStyleArgCount = 52;

inline std::vector<automation::MacroValue> DocumentStyleArgs(platform::IUvraObject& setup) {
  // A value's position is its argument position, so reordering names shifts arguments without any
  // compile error. An extra name won't compile; a dropped one leaves a null at the end.
  static const char16_t* const kNames[kDocumentStyleArgCount] = {
      u"__PaperName", u"__PaperWidth", u"__PaperHeight", u"__CharSize", u"__TextFlow", u"__TopMargin",
      u"__BottomMargin", u"__LeftMargin", u"__RightMargin", u"__CenterMargin", u"__CharPitch", u"__LinePitch",
      u"__CharCount", u"__LineCount", u"__Justification", u"__Wordwrap", u"__Hyphnation", u"__Abhesion",
      u"__JESpace", u"__ForbiddenMode", u"__HangingMode", u"__PackingMode", u"__DoubleLeaf", u"__SpreadPrint",
      u"__StartPageBothSide", u"__FootNote", u"__FootNoteMargin", u"__FootNotePosition", u"__FootNoteNumber",
      u"__HeadForbiddenChar", u"__TailForbiddenChar", u"IndentColumn", u"__BasePosition", u"__HyphnationMargin",
      u"__ParenOverlap", u"__PrintNet", u"__BlockColumnGap", u"__BlockColumnLine", u"__Block2CharCount",
      u"__Block2CharPitch", u"__Block2ColumnGap", u"__Block3CharCount", u"__Block3CharPitch",
      u"__Block3ColumnGap", u"PageNumberDecoration", u"ColumnType", u"__StartPageNumber", u"AutoExpand", u"MarginUnit",
      u"InterCharUnit", u"CharSizeUnit", u"HalfParenFont"};
  std::vector<automation::MacroValue> values(kDocumentStyleArgCount);
  for (std::size_t i = 0; i < kDocumentStyleArgCount; ++i) {
    // A null name keeps its slot with a default value, so later arguments stay in place.
    if (!kNames[i]) continue;
    const std::u16string name(kNames[i]);
    EXPECT_EQ(platform::MacroGetProperty(setup, kNames[i], values[i]), platform::S_OK)
        << std::string(name.begin(), name.end());
  }
  return values;
}

}  // namespace mavo::ovmavo::testing
