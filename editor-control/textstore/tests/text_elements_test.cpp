#include "editor-control/textstore/text_elements.h"

#include "editor-control/textstore/text_store.h"

#include <gtest/gtest.h>

#include <vector>

namespace mavo::ovmavo {
namespace {

using Units = std::vector<char16_t>;

Units operator+(Units a, const Units& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

Units Header(char16_t type, std::uint32_t flags, Units payload) {
  const auto l = static_cast<char16_t>(payload.size() + 12);
  Units u{28, 0, l, 0, type, 0, static_cast<char16_t>(flags), static_cast<char16_t>(flags >> 16)};
  return u + payload + Units{l, 0, 0, 31};
}
Units Part(char16_t id, Units content) { return Units{28, 1, 7, 0, id, 1, 29} + content + Units{30, 5, 0, 1, 31}; }
Units LongTag(char16_t kind, char16_t length) {
  Units u{28, kind, length, 0};
  while (u.size() + 4 < length) u.push_back(0x41);
  return u + Units{length, 0, kind, 31};
}

// "ab", an element of type 5 whose part 0 holds "x", a nested element of type
// 10 with parts "p" and "q", and "y", and whose part 1 is empty; then a page
// control tag of 12 units, "z" and a paragraph block of 10 units.
const Units kNested = Header(10, 4, {7}) + Part(0, {u'p'}) + Part(1, {u'q'});
const Units kOuter = Header(5, 4, {1, 2}) + Part(0, Units{u'x'} + kNested + Units{u'y'}) + Part(1, {});
const Units kText = Units{u'a', u'b'} + kOuter + LongTag(32, 12) + Units{u'z'} + LongTag(16, 10);
constexpr int kOuterAt = 2;
constexpr int kNestedAt = 2 + 14 + 7 + 1;  // after the outer header, open tag and "x"
constexpr int kPageTagAt = 2 + 79;

class TextElementsTest : public ::testing::Test {
 protected:
  void SetUp() override { Load(kText); }
  void Load(const Units& u) {
    store = std::make_unique<CTextStore>(nullptr, 5, false);
    if (!u.empty()) store->InsertUnitsDefault(0, static_cast<int>(u.size()), u.data());
    elements = std::make_unique<CTextElements>(store.get());
  }
  std::unique_ptr<CTextStore> store;
  std::unique_ptr<CTextElements> elements;
};

TEST_F(TextElementsTest, TagKindsAndLengthsAreRead) {
  const struct {
    Units units;
    bool ok;
    int kind;
    int length;
  } cases[] = {
      {{u'a'}, true, -1, 1},
      {{30, 5, 0, 1, 31}, true, 2, 5},
      {{28, 1, 7, 0, 0, 1, 29}, true, 1, 7},
      {{28, 0, 14, 0}, true, 0, 14},
      {{28, 48, 0x0002, 0x0001}, true, 48, 0x10002},  // a 32-bit length, low unit first
      {{28, 0, 11, 0}, false, 0, 11},                 // below an element header
      {{28, 32, 2, 0}, false, 32, 2},                 // below the tag's own head
      {{28, 1, 9, 0}, false, 1, 9},                   // part open tags are always 7
      {{28, 16}, false, -1, 1},                       // head cut off
  };
  for (const auto& c : cases) {
    int kind = 99;
    std::int32_t length = 99;
    const int at = c.units.size() > 1 ? c.units[1] : c.units[0];
    EXPECT_EQ(GetTagKindAndLength(c.units.data(), c.units.size(), kind, length), c.ok) << at;
    EXPECT_EQ(kind, c.kind) << at;
    EXPECT_EQ(length, c.length) << at;
  }
}

TEST_F(TextElementsTest, ElementsAndPartsAreMeasuredThroughNesting) {
  EXPECT_EQ(elements->GetElementLength(kNestedAt), 13 + 13 + 13);
  EXPECT_EQ(elements->GetElementLength(kOuterAt), 14 + (7 + 1 + 39 + 1 + 5) + 12);
  EXPECT_EQ(elements->GetElementEnd(kOuterAt), kPageTagAt);
  EXPECT_EQ(elements->GetElementType(kOuterAt), 5);
  EXPECT_EQ(elements->GetElementType(0), 0xFFFF);
  EXPECT_EQ(elements->GetElementPayloadLength(kOuterAt), 2);
  EXPECT_EQ(elements->GetElementLength(0), -1);
  const std::int32_t part1 = elements->FindPart(kOuterAt, 1);
  EXPECT_EQ(part1, kOuterAt + 14 + 53);
  EXPECT_EQ(elements->GetPartLength(part1), 12);
  EXPECT_EQ(elements->FindPart(kOuterAt, 2), -1);
  EXPECT_EQ(elements->GetPartLength(kOuterAt + 14), 53);
  EXPECT_EQ(elements->FindPartClose(kOuterAt + 14 + 7), kOuterAt + 14 + 7 + 1 + 39 + 1);
  TagReader reader(store.get());
  ASSERT_TRUE(reader.Bind(kPageTagAt));
  EXPECT_EQ(reader.Kind(), 32);
  EXPECT_EQ(reader.Length(), 12);
  EXPECT_FALSE(reader.Bind(0));
}

TEST_F(TextElementsTest, ScansFindElementsForwardAndBackward) {
  const struct {
    int from;
    bool forward;
    bool found;
    int at;
  } cases[] = {
      {0, true, true, kOuterAt},
      {kOuterAt + 1, true, true, kNestedAt},
      {kNestedAt + 1, true, false, -1},           // only tags and text follow
      {kOuterAt + 13, false, true, kOuterAt},     // on the outer header's trailer
      {kNestedAt + 20, false, true, kNestedAt},   // inside the nested element's part
      {kPageTagAt + 13, false, true, kNestedAt},  // the nearest header before
      {kOuterAt + 12, false, false, -1},          // before any trailer
  };
  for (const auto& c : cases) {
    std::int32_t pos = c.from;
    const bool found = c.forward ? elements->FindNextElement(pos, -1) : elements->FindElementBefore(pos);
    EXPECT_EQ(found, c.found) << c.from;
    if (c.found) {
      EXPECT_EQ(pos, c.at) << c.from;
    }
  }
}

TEST_F(TextElementsTest, MalformedTagsAreReportedNotFollowed) {
  const struct {
    const char* what;
    Units units;
  } cases[] = {
      {"header length past the end", Units{u'a'} + Units{28, 0, 500, 0, 5, 0, 4, 0, 12, 0, 0, 31}},
      {"unterminated part", Units{u'a'} + Header(5, 4, {}) + Units{28, 1, 7, 0, 0, 1, 29, u'x', u'y'}},
      {"nested element never closed", Units{u'a'} + Header(5, 4, {}) + Units{28, 1, 7, 0, 0, 1, 29} +
                                          Header(10, 4, {}) + Units{28, 1, 7, 0, 0, 1, 29}},
      {"tag length past the end", Units{u'a'} + Header(5, 4, {}) + Units{28, 1, 7, 0, 0, 1, 29} +
                                      Units{28, 32, 0xFFFF, 0x7FFF, 0, 0}},
      {"tag length below its head", Units{u'a'} + Header(5, 4, {}) + Units{28, 1, 7, 0, 0, 1, 29} +
                                        Units{28, 32, 1, 0, 30, 5, 0, 1, 31}},
  };
  for (const auto& c : cases) {
    Load(c.units);
    EXPECT_EQ(elements->GetElementLength(1), -1) << c.what;
    EXPECT_EQ(elements->GetElementEnd(1), -1) << c.what;
    std::int32_t pos = 2;
    EXPECT_FALSE(elements->FindNextElement(pos, -1) && pos >= static_cast<int>(c.units.size())) << c.what;
  }
  // A trailer whose length reaches before the start of the text.
  Load(Units{u'a', 200, 0, 0, 31});
  std::int32_t pos = 4;
  EXPECT_FALSE(elements->FindElementBefore(pos));
}

}  // namespace
}  // namespace mavo::ovmavo
