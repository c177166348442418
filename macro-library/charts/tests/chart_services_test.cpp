// What the chart services read of the chart being edited and of its
// elements, on stand-in objects: the kind and text direction of the active
// chart, the element kinds by ObjectType, the held figure, and that every
// reference they take is given back.

#include <gtest/gtest.h>

#include <string>

#include "editor-control/automation/macro_value.h"
#include "macro-library/appshell/chart_object_cache.h"
#include "macro-library/charts/chart_access.h"
#include "macro-library/charts/chart_figure_holder.h"
#include "macro-library/charts/chart_form.h"
#include "macro-library/charts/chart_tables.h"
#include "macro-library/tests/fake_object.h"
#include "platform/text/codepage.h"

namespace mavo::mavolib {
namespace {

using testing::FakeObject;
using namespace platform;

FakeObject::Member Long(std::int32_t value) {
  return [value](std::uint32_t, MacroArgFrame&, MacroValueRecord& r) {
    r.tag = kTagLong;
    r.payload.words[1] = 0;
    r.payload.i32 = value;
  };
}

FakeObject::Member Object(FakeObject& object) {
  return [&object](std::uint32_t, MacroArgFrame&, MacroValueRecord& r) {
    object.AddRef();
    r.tag = kTagObjectOwned;
    r.payload.words[1] = 0;
    r.payload.object = &object;
  };
}

class ChartServices : public ::testing::Test {
 protected:
  void SetUp() override { ResetChartObjectCache(); }
  void TearDown() override { ReleaseChartObjectCache(); }
  static void Activate(FakeObject& chart) {
    chart.AddRef();
    ChartCache().object = static_cast<IUvraObject*>(&chart);
  }
};

TEST_F(ChartServices, TheActiveChartsKindAndTextDirectionComeFromItsSelection) {
  EXPECT_EQ(GetActiveChartType(), 0);
  EXPECT_EQ(GetChartTextOrientation(), 0);

  FakeObject chart, label, plain;
  label.Add(u"Orientation", Long(2007));
  chart.Add(u"TYPE", Long(16));
  chart.Add(u"Selection", Object(label));
  Activate(chart);
  EXPECT_EQ(GetActiveChartType(), 16) << "type and TYPE are one member";
  EXPECT_EQ(GetChartTextOrientation(), 2007);
  EXPECT_EQ(chart.refs, 2u);
  EXPECT_EQ(label.refs, 1u);

  FakeObject other;
  other.Add(u"Selection", Object(plain));
  ReleaseChartObjectCache();
  Activate(other);
  EXPECT_EQ(GetChartTextOrientation(), 0) << "a selection without Orientation";
  EXPECT_EQ(GetActiveChartType(), 0) << "a chart without type";
  ReleaseChartObjectCache();
  EXPECT_EQ(chart.refs, 1u);
  EXPECT_EQ(other.refs, 1u);
  EXPECT_EQ(plain.refs, 1u);
}

TEST_F(ChartServices, ElementKindsComeFromTheObjectTypeTable) {
  const struct {
    std::int32_t code;
    std::int32_t column;
    const char* text;
  } cases[] = {
      {548, 2, "軸"}, {548, 3, "分類軸"}, {546, 3, "数値軸"}, {531, 2, "床"}, {531, 3, ""},
      {589, 3, "label"}, {516, 1, "kept"}, {999, 2, "kept"}, {518, 4, "kept"},
  };
  for (const auto& c : cases) {
    FakeObject element;
    element.Add(u"ObjectType", Long(c.code));
    std::u16string text = u"kept";
    GetChartObjectTypeText(&element, c.column, text);
    EXPECT_EQ(Utf16ToUtf8(text), c.text) << c.code << "/" << c.column;
  }
  FakeObject noKind;
  std::u16string text = u"kept";
  GetChartObjectTypeText(&noKind, 2, text);
  EXPECT_EQ(Utf16ToUtf8(text), "kept");
}

TEST_F(ChartServices, TheFigureIsHeldWithOneReferenceUntilReplaced) {
  automation::MacroObjectRef holder;
  EXPECT_EQ(GetChartFigure(holder), nullptr) << "no figure before drawing starts";
  FakeObject figure, next;
  SetChartFigure(&figure);
  EXPECT_EQ(figure.refs, 2u);
  EXPECT_EQ(GetChartFigure(holder), static_cast<IUvraObject*>(&figure));
  holder.Release();
  EXPECT_EQ(figure.refs, 2u);
  SetChartFigure(&next);
  EXPECT_EQ(figure.refs, 1u);
  SetChartFigure(nullptr);
  EXPECT_EQ(next.refs, 1u);
}

TEST(ChartFigureHolder, ClipboardNamesAndModeTexts) {
  EXPECT_EQ(ClassifyClipboardFormatName(u"テキスト"), 1);
  EXPECT_EQ(ClassifyClipboardFormatName(u"OVDrawing"), 3);
  EXPECT_EQ(ClassifyClipboardFormatName(u"Peltaドキュメント"), 3);
  EXPECT_EQ(ClassifyClipboardFormatName(u""), -1);
  EXPECT_EQ(ClassifyClipboardFormatName(u"ovdrawing"), -1);
  EXPECT_EQ(Utf16ToUtf8(std::u16string(ChartModeDisplayText(10))), "ﾎﾞｯｸｽ掛");
  EXPECT_EQ(Utf16ToUtf8(std::u16string(ChartModeDisplayText(5))), "連続直線");
  EXPECT_EQ(Utf16ToUtf8(std::u16string(ChartModeDisplayText(7))), "");
  EXPECT_EQ(Utf16ToUtf8(std::u16string(ChartModeDisplayText(0))), "");
  EXPECT_EQ(Utf16ToUtf8(std::u16string(GetChartDrawCommandName(10))), "ｸﾞﾗﾌ簡易作図図形指定");
  EXPECT_EQ(Utf16ToUtf8(std::u16string(GetChartDrawCommandName(6))), "");
  EXPECT_EQ(Utf16ToUtf8(std::u16string(GetChartDrawCommandName(11))), "");
}

}  // namespace
}  // namespace mavo::mavolib
