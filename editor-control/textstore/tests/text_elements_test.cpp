/*
 * Checks CTextElements, which finds and measures tagged elements inside a CTextStore, against
 * texts assembled unit by unit. The fixture puts a text into a new store and makes a CTextElements
 * for it; the tests then ask about positions worked out by hand from the tag sizes: 12 units plus
 * payload for an element header, 7 for a part open tag and 5 for a close tag. Several scans take
 * their start by reference and move it to the header found. Setters are checked by reading the
 * store's units back, and tests that need another text call Load again.
 */
#include "editor-control/textstore/text_elements.h"

#include "editor-control/textstore/tests/tag_builders.h"
#include "editor-control/textstore/text_store.h"

#include <gtest/gtest.h>

#include <vector>

namespace mavo::ovmavo {
namespace {

using namespace testing;  // NOLINT: the tag builders

// "ab", an element of type 5 whose part 0 holds "x", a nested element of type
// 10 with parts "p" and "q", and "y", and whose part 1 is empty; then a page
// control tag of 12 units, "z" and a paragraph block of 10 units.
const Units kNested = Header(10, 4, {7}) + Part(0, {u'p'}) + Part(1, {u'q'});
// Has to stay below kNested, which it copies: objects in one source file are initialised in the
// order they are written. The length is 14 for the header with two payload units, 53 for part 0 (7
// + 1 + 39 + 1 + 5) and 12 for the empty part 1, so 79.
const Units kOuter = Header(5, 4, {1, 2}) + Part(0, Units{u'x'} + kNested + Units{u'y'}) + Part(1, {});
const Units kText = Units{u'a', u'b'} + kOuter + LongTag(32, 12) + Units{u'z'} + LongTag(16, 10);
constexpr int kOuterAt = 2;
constexpr int kNestedAt = 2 + 14 + 7 + 1;  // after the outer header, open tag and "x"
// The outer element covers 2 to 80, so the page tag covers 81 to 92, "z" is at 93, the paragraph
// block covers 94 to 103 and the store's end unit is at 104. Bare numbers such as 92, 93 and 103
// in the tests below rest on this.
constexpr int kPageTagAt = 2 + 79;

class TextElementsTest : public ::testing::Test {
 protected:
  void SetUp() override { Load(kText); }
  // Swaps in a new store, so changes made after an earlier Load are gone. elements is rebuilt last
  // because the old one was made for the store just replaced; no query may come between the two
  // steps.
  void Load(const Units& u) {
    store = std::make_unique<CTextStore>(nullptr, 5, false);
    if (!u.empty()) {
      EXPECT_EQ(store->InsertUnitsDefault(0, static_cast<int>(u.size()), u.data()), static_cast<int>(u.size()));
    }
    elements = std::make_unique<CTextElements>(store.get());
  }
  // Declared before elements, so it is destroyed after the object that was given its address.
  std::unique_ptr<CTextStore> store;
  std::unique_ptr<CTextElements> elements;
};

// Only the head of a tag is judged: a length is accepted even when the units passed in stop short
// of it, as with 14 or 0x10002 out of four units. Ordinary text counts as kind -1 with length 1.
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
    // No case expects 99, so a reading that fails must still have set both outputs.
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
  // At a position that holds no element header the type reads 0xFFFF, while the length two lines
  // down reads -1.
  EXPECT_EQ(elements->GetElementType(0), 0xFFFF);
  EXPECT_EQ(elements->GetElementPayloadLength(kOuterAt), 2);
  EXPECT_EQ(elements->GetElementLength(0), -1);
  const std::int32_t part1 = elements->FindPart(kOuterAt, 1);
  // Part 1 opens at 2 + 14 + 53 = 69. The search has to step over the nested element, whose own
  // part 1 opens earlier, at 50, and must not be taken for it.
  EXPECT_EQ(part1, kOuterAt + 14 + 53);
  EXPECT_EQ(elements->GetPartLength(part1), 12);
  EXPECT_EQ(elements->FindPart(kOuterAt, 2), -1);
  EXPECT_EQ(elements->GetPartLength(kOuterAt + 14), 53);
  // The search starts at the part's first content unit, 23, and has to pass the nested close tags
  // at 45 and 58 before it reaches the outer one at 64.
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
    // An end of -1 sets no bound. The backward scan goes by header trailers: the outer header
    // covers 2 to 15, so a start at 15 finds it and a start at 14 does not, though both lie inside
    // the header.
    const bool found = c.forward ? elements->FindNextElement(pos, -1) : elements->FindElementBefore(pos);
    EXPECT_EQ(found, c.found) << c.from;
    if (c.found) {
      EXPECT_EQ(pos, c.at) << c.from;
    }
  }
}

// Long runs of text between tags are read in windows of the store; a scan
// stops at its bound or at a tag wherever the run and the window end.
TEST_F(TextElementsTest, ScansOverLongTextStopAtTheirBoundAndAtTheNextTag) {
  // 25 units: a header without payload (12) and a part holding one unit (7 + 1 + 5).
  const Units nested = Header(10, 4, {}) + Part(0, {u'c'});
  // The lone 30 stands in for a close tag, so the nested element and the text after it fall
  // outside the part.
  const Units part = Part(0, Text(400, u'b') + Units{30} + Text(1) + nested + Text(50, u'd'));
  Load(Text(300) + Header(5, 4, {}) + Part(0, Text(400, u'b') + nested + Text(50, u'd')) + Text(600, u'z') +
       Header(7, 4, {}) + Part(0, {}));
  constexpr int kFirst = 300;
  constexpr int kNested = 300 + 12 + 7 + 400;
  // The nested header is at 300 + 12 + 7 + 400 = 719; its 25 units, 50 of text, the outer close
  // tag and 600 more units put the last header at 1399.
  constexpr int kLast = kNested + 12 + 13 + 50 + 5 + 600;
  const struct {
    int from;
    int end;
    bool found;
    int at;
  } cases[] = {
      {0, -1, true, kFirst},         {0, kFirst - 1, false, -1},       {0, kFirst, true, kFirst},
      {kFirst + 1, -1, true, kNested}, {kFirst + 1, kNested - 1, false, -1}, {kNested + 1, -1, true, kLast},
      {kNested + 1, kLast - 1, false, -1}, {kLast + 1, -1, false, -1},
  };
  // The bound is inclusive and held against the start of the header: a search from 0 finds the one
  // at 300 with the bound 300 but not with 299. Starting one unit past a header moves on to the
  // next one.
  for (const auto& c : cases) {
    std::int32_t pos = c.from;
    EXPECT_EQ(elements->FindNextElement(pos, c.end), c.found) << c.from << " to " << c.end;
    if (c.found) {
      EXPECT_EQ(pos, c.at) << c.from << " to " << c.end;
    }
  }
  EXPECT_EQ(elements->GetPartLength(kFirst + 12), 7 + 400 + 25 + 50 + 5);
  EXPECT_EQ(elements->GetElementLength(kFirst), 12 + 7 + 400 + 25 + 50 + 5);
  std::int32_t flagged = 0;
  ASSERT_TRUE(elements->FindElementWithFlags(flagged, -1, 4));
  EXPECT_EQ(flagged, kFirst);
  // A unit 30 closes the part wherever it stands in the run.
  Load(Text(10) + part);
  // The lone 30 is counted as a whole close tag of five units, hence 7 + 400 + 5 = 412.
  EXPECT_EQ(elements->GetPartLength(10), 7 + 400 + 5);
}

// Each damaged element follows a single letter and so begins at 1. A length that cannot be right
// has to give -1, not a value cut down to the end of the text.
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
    // A hit is allowed, such as the unclosed nested header at 1 + 12 + 7 = 20 in the third text,
    // but not a position beyond the units that were loaded.
    EXPECT_FALSE(elements->FindNextElement(pos, -1) && pos >= static_cast<int>(c.units.size())) << c.what;
  }
  // A trailer whose length reaches before the start of the text.
  Load(Units{u'a', 200, 0, 0, 31});
  // The position of the closing 31. A header of 200 units ending there would begin at 4 + 1 - 200
  // = -195, so nothing may be reported.
  std::int32_t pos = 4;
  EXPECT_FALSE(elements->FindElementBefore(pos));
}

// Positions in kText: outer part 0 opens at 16 and closes at 64, its part 1
// spans 69-80; the nested parts span 37-49 and 50-62.
constexpr int kOuterPart0 = 16;
// 16 + 7 for the open tag, then 1 for "x", 39 for the nested element and 1 for "y".
constexpr int kOuterPart0Close = 64;
constexpr int kOuterPart1 = 69;
constexpr int kOuterPart1Close = 76;
constexpr int kNestedPart0 = 37;
constexpr int kNestedPart0Close = 45;

TEST_F(TextElementsTest, PartsAreAddressedByElementOpenTagOrCloseTag) {
  const struct {
    int pos;
    int id;
    int length;
  } lengths[] = {
      {kOuterAt, -1, -1}, {kOuterAt, 0, 53}, {kOuterAt, 1, 12}, {kOuterAt, 2, 0},
      {kOuterPart0, -1, 53}, {0, 0, 0},     {kOuterPart0Close, 0, 0},
  };
  // There are two kinds of miss: a header asked with the id -1 gives -1, while an unknown part,
  // plain text or a close tag asked with an id gives 0. On an open tag the id -1 measures that
  // tag's own part.
  for (const auto& c : lengths) EXPECT_EQ(elements->GetPartLength(c.pos, c.id), c.length) << c.pos << "/" << c.id;

  EXPECT_TRUE(elements->SetPartFlags(kOuterAt, 1, 0x21));
  EXPECT_TRUE(elements->SetPartFlags(kNestedPart0Close, -1, 0x40));  // a close tag names its own part
  EXPECT_FALSE(elements->SetPartFlags(0, -1, 0x40));
  EXPECT_FALSE(elements->SetPartFlags(kOuterAt, 2, 0x40));
  // The flags are unit 5 of the open tag, so the change made through the close tag at 45 has to
  // appear at 37 + 5 = 42.
  const auto units = UnitsOf(*store);
  EXPECT_EQ(units[kOuterPart1 + 5], 0x21);
  EXPECT_EQ(units[kNestedPart0 + 5], 0x40);
  const struct {
    int pos;
    int id;
    bool found;
    std::uint16_t flags;
  } flags[] = {
      {kOuterAt, -1, true, 1},     {kOuterAt, 1, true, 0x21},    {kOuterPart1Close, -1, true, 0x21},
      {kOuterPart0Close, -1, true, 1}, {kNestedAt, 0, true, 0x40}, {kOuterPart1, 5, true, 0x21},
      {0, -1, false, 0},           {kOuterAt, 2, false, 0},
  };
  // A header asked with the id -1 answers for its first part. On an open or close tag the tag's
  // own part counts and the id is ignored: 5 names no part here, yet the open tag at 69 still
  // gives 0x21.
  for (const auto& c : flags) {
    std::uint16_t got = 0;
    EXPECT_EQ(elements->GetPartFlags(c.pos, c.id, got), c.found) << c.pos << "/" << c.id;
    if (c.found) {
      EXPECT_EQ(got, c.flags) << c.pos << "/" << c.id;
    }
  }
  EXPECT_EQ(elements->GetPartContentStart(kOuterPart0), kOuterPart0 + 7);
  EXPECT_EQ(elements->GetPartContentStart(kOuterAt), -1);
  // The end is the position after the close tag, which for part 0 is where part 1 opens.
  EXPECT_EQ(elements->GetPartEnd(kOuterPart0), kOuterPart1);
  EXPECT_EQ(elements->GetPartEnd(kNestedPart0), kNestedPart0 + 13);
  EXPECT_EQ(elements->GetPartEnd(kOuterPart0Close), -1);
}

TEST_F(TextElementsTest, HeaderFieldsAreReadAndWrittenInPlace) {
  ElementInfo info;
  ASSERT_TRUE(elements->ReadElementInfo(kOuterAt, info));
  EXPECT_EQ(info.type, 5);
  EXPECT_EQ(info.flags, 4u);
  EXPECT_EQ(info.payloadLength, 2);
  EXPECT_TRUE(elements->SetElementSubtype(kOuterAt, 7));
  EXPECT_TRUE(elements->SetElementFlags(kOuterAt, 0x00010084));
  const auto before = UnitsOf(*store);
  // The subtype is unit 5 of the header and the flags are units 6 and 7, low half first, so
  // 0x00010084 is stored as 0x84 and 1.
  EXPECT_EQ((Units{before[7], before[8], before[9]}), (Units{7, 0x84, 1}));
  ASSERT_TRUE(elements->ReadElementInfo(kOuterAt, info));
  EXPECT_EQ(info.subtype, 7);
  EXPECT_EQ(info.flags, 0x00010084u);
  // Position 0 holds text and kOuterPart0 an open tag, neither of which has header fields. The
  // comparison with before shows that a refused write changed no unit.
  EXPECT_FALSE(elements->SetElementSubtype(0, 7));
  EXPECT_FALSE(elements->SetElementFlags(kOuterPart0, 7));
  EXPECT_FALSE(elements->ReadElementInfo(0, info));
  EXPECT_EQ(UnitsOf(*store), before);

  char16_t buf[5] = {};
  EXPECT_EQ(elements->ReadElementPayload(kOuterAt, buf, 2), 2);
  EXPECT_EQ((Units{buf[0], buf[1]}), (Units{1, 2}));
  EXPECT_EQ(elements->ReadElementPayload(kOuterAt, buf, 1), -1);  // does not fit
  EXPECT_EQ(elements->ReadElementPayload(0, buf, 5), -1);
  // The payload units 1 and 2 form one 32-bit number, low unit first: 2 * 0x10000 + 1.
  EXPECT_EQ(elements->ReadElementId(kOuterAt), 0x00020001);
  EXPECT_EQ(elements->ReadElementId(kNestedAt), -1);  // one payload unit only
  const struct {
    int pos;
    std::uint16_t type;
    bool ok;
  } links[] = {
      {kNestedAt, 10, true}, {kNestedAt, 25, true}, {kNestedAt, 9, false},  // 9 needs 5 units
      {kOuterAt, 5, false},  {0, 10, false},
  };
  // The type passed in is not compared with the element's own: 25 succeeds on the element of type
  // 10, and 5 fails on the element of type 5.
  for (const auto& c : links) {
    // Cleared so that the 7 from an earlier row cannot pass for a new read.
    buf[0] = 0;
    EXPECT_EQ(elements->ReadLinkPayload(c.pos, c.type, buf), c.ok) << c.pos << "/" << c.type;
    if (c.ok) {
      EXPECT_EQ(buf[0], 7);
    }
  }
}

TEST_F(TextElementsTest, TypedScansStepOverHeadersIntoParts) {
  enum Op { kType, kFlags, kTypeBefore, kBounded };
  const struct {
    Op op;
    int from;
    std::uint32_t arg;
    bool found;
    int at;
  } cases[] = {
      {kType, 0, 10, true, kNestedAt},       {kType, 0, 5, true, kOuterAt},
      {kType, kOuterAt + 1, 5, false, -1},   {kType, 0, 99, false, -1},
      {kFlags, 0, 4, true, kOuterAt},        {kFlags, kOuterAt + 1, 4, true, kNestedAt},
      {kFlags, 0, 0x80, false, -1},          {kTypeBefore, 103, 5, true, kOuterAt},
      {kTypeBefore, 103, 10, true, kNestedAt}, {kTypeBefore, kOuterAt + 12, 5, false, -1},
      {kBounded, 92, kNestedAt + 12, true, kNestedAt}, {kBounded, 92, kNestedAt + 13, false, -1},
  };
  // arg is a type, a set of flags or a lower bound, depending on op.
  for (const auto& c : cases) {
    std::int32_t pos = c.from;
    bool found = false;
    switch (c.op) {
      case kType: found = elements->FindElementOfType(pos, -1, static_cast<std::uint16_t>(c.arg)); break;
      case kFlags: found = elements->FindElementWithFlags(pos, -1, c.arg); break;
      // The nested header is the nearer one from 103, so a search for type 5 has to pass over it.
      case kTypeBefore: found = elements->FindElementOfTypeBefore(pos, static_cast<std::uint16_t>(c.arg)); break;
      // The lower bound is held against the last unit of the header, not its first. The nested
      // header covers 24 to 36, so the bound 36 still finds it and 37 does not.
      case kBounded: found = elements->FindElementBeforeBounded(pos, static_cast<std::int32_t>(c.arg)); break;
    }
    EXPECT_EQ(found, c.found) << c.op << " from " << c.from;
    if (c.found) {
      EXPECT_EQ(pos, c.at) << c.op << " from " << c.from;
    }
  }
  // Markup elements (types 65 and 66): at 1 (trailer 12) and 27 (trailer 38).
  Load(Units{u'a'} + Header(65, 0, {}) + Part(0, {u'm'}) + Units{u'b'} + Header(66, 0, {}) + Part(0, {}) +
       Units{u'c'});
  // Going forward, the arguments are the start and an inclusive end, held against the first unit
  // of the header: the one at 27 is found with the end 27 but not with 26.
  EXPECT_EQ(elements->FindMarkupElement(0, -1), 1);
  EXPECT_EQ(elements->FindMarkupElement(2, -1), 27);
  EXPECT_EQ(elements->FindMarkupElement(2, 26), -1);
  EXPECT_EQ(elements->FindMarkupElement(2, 27), 27);
  // Going backward, the lower bound comes first and the start second, both held against the
  // header's last unit. From 37 the header that ends at 38 is out of reach, and the bound 13 shuts
  // out the one that ends at 12.
  EXPECT_EQ(elements->FindMarkupElementBefore(0, 51), 27);
  EXPECT_EQ(elements->FindMarkupElementBefore(0, 37), 1);
  EXPECT_EQ(elements->FindMarkupElementBefore(12, 37), 1);
  EXPECT_EQ(elements->FindMarkupElementBefore(13, 37), -1);
}

TEST_F(TextElementsTest, EnclosingElementIsTheInnermostWhosePartHoldsThePosition) {
  const struct {
    int pos;
    int at;
  } cases[] = {
      {23, kOuterAt},         // "x"
      {44, kNestedAt},        // "p"
      {57, kNestedAt},        // "q", in the nested element's second part
      {63, kOuterAt},         // "y", after the nested element
      {kNestedAt, kOuterAt},  // a nested header lies in its parent's part
      {62, kOuterAt},         // the nested element's last close tag
      {kOuterPart1 + 6, kOuterAt},
      {0, -1},
      {93, -1},               // "z", after the element
      {500, -1},
  };
  // Tag edges decide the close cases: the last unit of a close tag is already outside its element,
  // so 62 gives the outer one, while the last unit of an open tag, 75, is inside.
  for (const auto& c : cases) EXPECT_EQ(elements->FindEnclosingElement(c.pos), c.at) << c.pos;
  Load(Units{u'a', 200, 0, 0, 31, u'b'});  // a trailer reaching before the text
  EXPECT_EQ(elements->FindEnclosingElement(5), -1);
}

TEST_F(TextElementsTest, PartFontSetComesFromTheOpenTagRecords) {
  Load(Header(5, 4, {}) + Part(0, {u'x'}));
  CharAttr records[4];
  // Font i comes from the record of the open tag's unit i, here units 12 to 15, so the set must
  // read 11, 12, 13, 14.
  for (int i = 0; i < 4; ++i) records[i].fontId = static_cast<std::uint16_t>(11 + i);
  records[0].charStyleKey = 3;
  records[0].charSize = 200;
  records[0].horzRatio = 90;
  records[0].vertRatio = 80;
  records[1].charSize = 999;  // only unit 0 gives the sizes
  ASSERT_EQ(store->WriteCharAttrs(12, 4, records), 4);
  PartFontSet set;
  ASSERT_TRUE(elements->ReadPartFontSet(12, set));
  EXPECT_EQ((std::vector<std::uint16_t>(set.fontIds, set.fontIds + 4)), (std::vector<std::uint16_t>{11, 12, 13, 14}));
  EXPECT_EQ(set.charStyleKey, 3);
  EXPECT_EQ(set.charSize, 200);
  EXPECT_EQ(set.horzRatio, 90);
  EXPECT_EQ(set.vertRatio, 80);
  EXPECT_FALSE(elements->ReadPartFontSet(0, set));
  Load(Units{u'a', 28, 1, 7, 0});  // an open tag cut off by the end of the text
  // Four units of the tag and the store's end unit are left from position 1, fewer than the seven
  // an open tag takes.
  EXPECT_FALSE(elements->ReadPartFontSet(1, set));
}

}  // namespace
}  // namespace mavo::ovmavo
