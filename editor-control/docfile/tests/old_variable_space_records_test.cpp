// Variable spaces in older bodies: whole cells of a relative width go as the
// 12-byte record, or as plain spaces in a ruled-line line, and come back as
// tenths of a cell.

#include <cstdint>
#include <string>
#include <vector>

#include "editor-control/docfile/tests/old_body_fixture.h"
#include "editor-control/textstore/text_elements.h"

namespace mavo::ovmavo {
namespace {

constexpr std::uint16_t kVariableSpace = 9;
constexpr std::uint32_t kRelativeWidth = 0x90000F;
const std::u16string kSpacePayload = {0, 2, 0, 0, 0};

class OldVariableSpaceTest : public OldBodyTest {
 protected:
  static void InsertSpace(Editor& e, std::int32_t pos, std::uint16_t size) {
    CElementEditor editor(&e.Main(), &Model(e));
    const char16_t unit = 5;
    ASSERT_GT(editor.InsertElement(pos, kVariableSpace, kRelativeWidth, size, kSpacePayload.data(),
                                   static_cast<std::int32_t>(kSpacePayload.size()), 0, 1, 1, &unit, &kDefaultCharAttr,
                                   nullptr),
              0);
  }

  struct Space {
    std::uint16_t size = 0;
    std::uint32_t flags = 0;
    std::u16string payload;
  };
  static std::vector<Space> Spaces(Editor& e) {
    std::vector<Space> out;
    CTextElements elements(&e.Main());
    std::int32_t pos = 0;
    while (elements.FindNextElement(pos, e.Main().Count())) {
      if (elements.GetElementType(pos) == kVariableSpace) {
        Space s;
        s.size = elements.GetElementSubtype(pos);
        EXPECT_TRUE(elements.GetElementFlags(pos, s.flags));
        s.payload.resize(8);
        const std::int32_t n = elements.ReadElementPayload(pos, s.payload.data(), 8);
        s.payload.resize(static_cast<std::size_t>(std::max(n, 0)));
        out.push_back(s);
      }
      pos = elements.GetElementEnd(pos);
    }
    return out;
  }
};

Bytes SpaceRecord(std::uint16_t width) { return Cat({{0x1E, 0}, U16(12), U16(width), U16(9), U32(0x14000)}); }

TEST_F(OldVariableSpaceTest, WholeCellsAreSavedAndComeBackAsTenths) {
  const struct {
    const char* what;
    std::uint16_t size;
    bool ruled;
    Bytes saved;              // between "a" and "b"
    std::uint16_t readBack;   // 0: no space comes back
  } cases[] = {
      {"three and a half cells", 35, false, SpaceRecord(3), 30},
      {"whole cells", 20, false, SpaceRecord(2), 20},
      {"less than a cell", 9, false, {}, 0},
      {"in a ruled-line line", 35, true, Text("   "), 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    Editor e(frame_);
    e.Type(u"ab");
    InsertSpace(e, 1, c.size);
    if (c.ruled) SetRecord(e, 0, 42, std::u16string{1});
    int result = 0;
    const Bytes body = Save(e, 0, result);
    ASSERT_EQ(result, 1);
    const Bytes between = Cat({{'a'}, c.saved, {'b'}});
    EXPECT_NE(std::search(body.begin(), body.end(), between.begin(), between.end()), body.end());
    EXPECT_EQ(std::count(body.begin(), body.end(), std::uint8_t{0x1E}), c.saved.empty() || c.ruled ? 0 : 1);

    Editor back(frame_);
    ASSERT_EQ(Load(back, body), 1);
    const std::vector<Space> spaces = Spaces(back);
    if (c.readBack == 0) {
      EXPECT_TRUE(spaces.empty());
      continue;
    }
    ASSERT_EQ(spaces.size(), 1u);
    EXPECT_EQ(spaces[0].size, c.readBack);
    EXPECT_EQ(spaces[0].flags, kRelativeWidth);
    EXPECT_EQ(spaces[0].payload, kSpacePayload);
  }
}

// The record's decoration word is the look of the space's own unit, and
// goes back out on the record's first byte.
TEST_F(OldVariableSpaceTest, ARecordsDecorationWordTravelsWithTheSpace) {
  constexpr std::uint32_t kStrikeThrough = 0x00400000;
  Editor e(frame_);
  const Bytes body = Cat({{'a'}, SpaceRecord(4), {'b'}});
  std::vector<std::uint32_t> words(body.size(), 0);
  words[1] = kStrikeThrough;
  ASSERT_EQ(Load(e, body, words), 1);
  const std::vector<Space> spaces = Spaces(e);
  ASSERT_EQ(spaces.size(), 1u);
  EXPECT_EQ(spaces[0].size, 40);

  CRecordCodec codec(&Model(e));
  codec.SetOperation(CRecordCodec::kMainDocument, nullptr, 4, 0, CRecordCodec::kSave);
  oldformat::COldBodySaver saver(codec, Model(e));
  ASSERT_EQ(saver.SaveArea(0), 1);
  const auto n = static_cast<std::size_t>(codec.BodyHolder(0).length);
  Bytes saved(n);
  std::vector<std::uint32_t> savedWords(n, 0);
  saved.resize(codec.ReadHolderBytes(0, 0, n, saved.data()));
  savedWords.resize(codec.ReadHolderDecorations(0, 0, n, savedWords.data()));
  const auto at = std::search(saved.begin(), saved.end(), body.begin(), body.end());
  ASSERT_NE(at, saved.end());
  const auto record = static_cast<std::size_t>(at - saved.begin()) + 1;
  ASSERT_LT(record, savedWords.size());
  EXPECT_EQ(savedWords[record], kStrikeThrough);
  EXPECT_EQ(savedWords[record - 1], 0u) << "a";
}

}  // namespace
}  // namespace mavo::ovmavo
