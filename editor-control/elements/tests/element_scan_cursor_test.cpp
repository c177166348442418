// The element scan cursor walks a text from element to element of the kinds
// it looks for, stepping over other tags whole, however long they are.

#include <gtest/gtest.h>

#include <string>

#include "editor-control/elements/element_scan_cursor.h"
#include "editor-control/model/element_editor.h"
#include "editor-control/textstore/text_store.h"

namespace mavo::ovmavo {
namespace {

constexpr std::uint16_t kVisible = 0x1;
constexpr std::uint32_t kShown = 0x1 | 0x4;

class ElementScanCursorTest : public ::testing::Test {
 protected:
  std::int32_t End() { return store.Count() - 1; }
  void Text(const std::u16string& text) {
    ASSERT_EQ(store.InsertUnitsDefault(End(), static_cast<std::int32_t>(text.size()), text.data()),
              static_cast<std::int32_t>(text.size()));
  }
  std::int32_t Element(std::uint16_t kind, const std::u16string& text, std::u16string payload = {0, 0, 0}) {
    const std::int32_t at = End();
    CElementEditor editor(&store, nullptr);
    EXPECT_GT(editor.InsertElement(at, kind, kShown, 0, payload.data(), static_cast<std::int32_t>(payload.size()), 0,
                                   kVisible, static_cast<std::int32_t>(text.size()), text.data(), nullptr, nullptr),
              0);
    return at;
  }
  CTextStore store{nullptr, 0, false};
};

TEST_F(ElementScanCursorTest, ItStopsAtTheKindsItLooksForAndStepsOverLongTags) {
  Text(u"ab");
  // An element whose header tag runs 300 units, past the window, with a
  // unit 14 and the look of a date field's header inside it.
  std::u16string payload(300, u'x');
  payload[100] = 14;
  const std::u16string fake = {28, 0, 12, 0, 51};
  payload.replace(200, fake.size(), fake);
  const std::int32_t index = Element(17, u"entry", payload);
  Text(std::u16string(14, u'c'));
  const std::int32_t date = Element(51, u"1998/1/5");
  Text(u"d");
  const std::int32_t info = Element(54, u"名前");
  Text(u"e");
  const std::int32_t fourteen = End();
  Text(u"\x0E");

  CElementScanCursor cursor({51, 54}, 7);
  cursor.Attach(&store);
  EXPECT_EQ(cursor.Value(), 7);
  ASSERT_EQ(cursor.FindNextElement(), 1);
  EXPECT_EQ(cursor.GetPosition(), date);
  EXPECT_EQ(cursor.FoundKind(), 51);
  cursor.SetPosition(date + 1);  // the caller moves on past the element
  ASSERT_EQ(cursor.FindNextElement(), 1);
  EXPECT_EQ(cursor.GetPosition(), info);
  EXPECT_EQ(cursor.FoundKind(), 54);
  cursor.SetPosition(info + 1);
  EXPECT_EQ(cursor.FindNextElement(), 0);
  EXPECT_EQ(cursor.GetPosition(), -1);

  CElementScanCursor units({}, 0);
  units.Attach(&store);
  ASSERT_EQ(units.FindNextUnit14(), 1);
  EXPECT_EQ(units.GetPosition(), fourteen);
  EXPECT_GT(index, 0);
  EXPECT_EQ(cursor.GetUnit(index), u'\x1C');
  EXPECT_EQ(cursor.GetUnit(store.Count() + 5), u'\xFFFF');
}

// Long text between the stops runs over several windows; the walk lands on
// the element or the unit 14 wherever a window ends, a 30 in the text is
// stepped over by its length like any tag.
TEST_F(ElementScanCursorTest, LongTextBetweenStopsIsCrossedWindowByWindow) {
  const struct {
    std::int32_t before;  // text units before the stop
    bool unit14;
  } cases[] = {{254, false}, {255, false}, {256, true}, {600, false}, {510, true}, {0, true}};
  for (const auto& c : cases) {
    store.Clear();
    Text(std::u16string(static_cast<std::size_t>(c.before), u'a'));
    const std::int32_t closeAt = End();
    Text(std::u16string{30, 5, 0, 1, 31} + std::u16string(300, u'b'));
    const std::int32_t at = End();
    if (c.unit14) {
      Text(u"\x0E");
    } else {
      EXPECT_EQ(Element(51, u"1998/1/5"), at);
    }
    Text(std::u16string(400, u'c'));
    CElementScanCursor cursor({51}, 0);
    cursor.Attach(&store);
    const int found = c.unit14 ? cursor.FindNextUnit14() : cursor.FindNextElement();
    EXPECT_EQ(found, 1) << c.before;
    EXPECT_EQ(cursor.GetPosition(), at) << c.before << " (a close tag at " << closeAt << ")";
    cursor.SetPosition(at + 1);
    EXPECT_EQ(c.unit14 ? cursor.FindNextUnit14() : cursor.FindNextElement(), 0) << c.before;
    EXPECT_EQ(cursor.GetPosition(), -1) << c.before;
  }
}

TEST_F(ElementScanCursorTest, ADamagedTagLengthNeverStopsTheWalk) {
  Text(u"a");
  const char16_t broken[] = {28, 0, 0, 0, 51};  // an element header that claims no length
  ASSERT_EQ(store.InsertUnitsDefault(End(), 5, broken), 5);
  Text(u"b");
  CElementScanCursor cursor({54}, 0);
  cursor.Attach(&store);
  EXPECT_EQ(cursor.FindNextElement(), 0);
}

}  // namespace
}  // namespace mavo::ovmavo
