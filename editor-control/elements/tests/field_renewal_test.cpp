// The field renewal walks the texts asked for and evaluates again the date
// and time fields of the input ways asked for; the others keep their texts.

#include <gtest/gtest.h>

#include <cstdio>
#include <ctime>
#include <string>

#include "editor-control/elements/doc_info_field_accessor.h"
#include "editor-control/elements/fields/value_field_payload.h"
#include "editor-control/model/element_editor.h"
#include "editor-control/model/tests/text_part_fixture.h"
#include "editor-control/textstore/text_store.h"

namespace mavo::ovmavo {
namespace {

using namespace value_field;

class FieldRenewalTest : public testing::TextPartFixture {
 protected:
  // A date field of an input way with a shown text, at the end of the main text.
  std::int32_t Date(std::int16_t inputWay, const std::u16string& shown) {
    std::u16string payload(kDateUnits, u'\0');
    WriteDateOptions(payload, {0, 1, 0, 0, 0, 0, 1, 0});
    SetInputWay(payload, inputWay);
    WriteDate(payload, {1998, 1, 5});
    const std::int32_t at = mainText()->Count() - 1;
    CElementEditor editor(mainText(), &model());
    EXPECT_GT(editor.InsertElement(at, 51, 0x84, 0, payload.data(), kDateUnits, 0, 1,
                                   static_cast<std::int32_t>(shown.size()), shown.data(), nullptr, nullptr),
              0);
    return at;
  }
  std::u16string Shown(std::int32_t at) {
    CElementEditor editor(mainText(), &model());
    std::u16string text;
    EXPECT_GE(editor.GetPartText(at, 0, text), 0);
    return text;
  }
  // The field at the nth element position, found again after the texts changed length.
  std::int32_t NthField(int n) {
    CElementEditor editor(mainText(), &model());
    std::int32_t pos = 0;
    for (int i = 0; editor.FindElementOfType(pos, -1, 51); ++i) {
      if (i == n) return pos;
      pos += editor.GetElementHeaderLength(pos);
    }
    return -1;
  }
};

TEST_F(FieldRenewalTest, DatesThatFollowTheClockAreRenewedAndTheOthersKeepTheirText) {
  Date(kCurrentValue, u"old");
  Date(1, u"typed");
  Date(kLastPrintValue, u"printed");
  CDocInfoFieldAccessor renewal(&model());
  std::int32_t changed = -1;
  EXPECT_EQ(renewal.RenewFields(CDocInfoFieldAccessor::kLastPrintDateTime, CDocInfoFieldAccessor::kAllTexts, &changed), 1);
  EXPECT_EQ(changed, 0) << "the last print date is not known: it keeps its text";
  EXPECT_EQ(Shown(NthField(2)), u"printed");
  EXPECT_EQ(Shown(NthField(0)), u"old") << "not asked for";

  EXPECT_EQ(renewal.RenewFields(CDocInfoFieldAccessor::kCurrentDateTime, CDocInfoFieldAccessor::kAllTexts, &changed), 1);
  EXPECT_EQ(changed, 1);
  const std::time_t now = std::time(nullptr);
  std::tm t{};
  localtime_r(&now, &t);
  char expected[16];
  std::snprintf(expected, sizeof expected, "%04d/%02d/%02d", t.tm_year + 1900, t.tm_mon + 1, t.tm_mday);
  EXPECT_EQ(Shown(NthField(0)), std::u16string(expected, expected + 10));
  EXPECT_EQ(Shown(NthField(1)), u"typed");
  EXPECT_EQ(Shown(NthField(2)), u"printed");

  EXPECT_EQ(CDocInfoFieldAccessor(nullptr).RenewFields(CDocInfoFieldAccessor::kCurrentDateTime,
                                                      CDocInfoFieldAccessor::kAllTexts),
            0)
      << "no document";
}

}  // namespace
}  // namespace mavo::ovmavo
