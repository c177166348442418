/*
 * Checks the byte image of a DocumentPageStyleRecord in both directions. WriteDocumentStyleImage
 * is held to expected bytes at absolute offsets, then a written image goes through
 * ReadDocumentStyleImage and back to bytes, and last damaged copies must be refused with the
 * record untouched. Records and images live on the heap, as one image alone is over 5 KB.
 */
#include "editor-control/attributes/document_style_image.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <memory>
#include <vector>

#include "editor-control/attributes/page_style_record.h"
#include "editor-control/attributes/style_record_defaults.h"

namespace mavo::ovmavo {
namespace {

using Image = std::array<std::uint8_t, kDocumentStyleImageSize>;

std::unique_ptr<DocumentPageStyleRecord> BuiltIn() {
  auto r = std::make_unique<DocumentPageStyleRecord>();
  InitPageStyleRecord(*r, true, true, true);
  return r;
}

TEST(DocumentStyleImageTest, FieldsSitLittleEndianAtTheirOffsets) {
  auto r = BuiltIn();
  r->DocShort1 = -2;
  r->PageValue11 = 0x1234;
  auto image = std::make_unique<Image>();
  WriteDocumentStyleImage(*r, *image);
  // Rows name an absolute offset and the bytes from there on, low byte first: 29700 is 0x7404 and
  // shows as 04 74. Decoration entries repeat every 376 bytes, so entry 1 starts at 160 + 376 =
  // 536, and nine of them end at 160 + 9 * 376 = 3544, where the tenth store sits.
  struct Expect {
    std::size_t offset;
    std::vector<std::uint8_t> bytes;
  } cases[] = {
      {0, {4, 0, 2, 4, 4, 0, 0, 0}},                       // units, spare, paper code 0
      {8, {0x08, 0x52, 0, 0, 0x04, 0x74, 0, 0}},           // 21000 x 29700
      {18, {1, 1, 1, 0, 1, 0}},                            // print flags
      {24, {1, 0, 0, 0, 0x10, 0x27, 0, 0}},                // pages 1 to 10000
      {44, {0xFE, 0xFF, 0, 0, 200, 0, 0, 0}},              // DocShort1, DocByte1, gap, DocValue3
      {132, {0xB8, 0x0B, 0, 0}},                           // first margin 3000
      {160, {1, 0, 0, 0, 0x08, 0x07, 0, 0, 1, 1}},         // entry 0: on, 1800, codes 1 and 1
      {183, {0, 0xE8, 0x03, 0, 0}},                        // entry 0's format: kind 0, value 1000
      {532, {0xFF, 0xFF, 0, 0, 1, 0, 0, 0, 0xE8, 0x03}},   // entry 0 store none; entry 1 on, 1000
      {3544, {0xFF, 0xFF, 0, 0, 0, 0, 0, 0, 0xE8, 0x03}},  // tenth store; format part's ParaPairValue
      {3768, {0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF}},
      {3986, {0x34, 0x12, 0, 0, 0, 0, 0x58, 0x02}},        // PageValue11; default format 600
      {4204, {0x72, 0x01, 0, 0}},                          // character size 370
      {4256, {0x80, 0x80, 0x80, 0}},                       // shadow colour
      {4358, {7, 1, 0x01, 0x30, 0x02, 0x30}},              // packing 7, ExtByte4; U+3001 U+3002
      {4414, {0, 0}},                                      // the start list's terminator
      {4618, {0x08, 0xFF}},                                // U+FF08
      {4876, {3, 3, 0, 0, 0, 1, 0, 1}},
      {5276, {8, 0, 0, 0}},
  };
  for (const Expect& c : cases) {
    std::vector<std::uint8_t> got(image->begin() + c.offset, image->begin() + c.offset + c.bytes.size());
    EXPECT_EQ(got, c.bytes) << "offset " << c.offset;
  }
  // The end is exclusive, so bytes 65 to 123 must be zero.
  EXPECT_TRUE(std::all_of(image->begin() + 65, image->begin() + 124, [](std::uint8_t b) { return b == 0; }));
}

// The values aim at the edges: high array indexes, negative numbers, 0xFFFF and a tab count of 32,
// the largest accepted, since the next test has 33 refused.
TEST(DocumentStyleImageTest, ChangedRecordReadsBackWhole) {
  auto r = BuiltIn();
  r->PageCode = 0xFFFF;
  r->DocValue4 = -1;
  r->BaseShift = -3;
  r->TabKinds[0] = 2;
  r->Decorations[8].NumericFont = 0x8123;
  r->Decorations[8].ExtByte8 = 7;
  r->Decorations[8].StoreNumber = 12;
  r->FormatPart.TabPositions[31] = -5;
  r->LineEndForbidden[0] = u'(';
  r->LineEndForbidden[1] = u'\0';
  r->DocTabCount = 32;
  r->DocTabPositions[31] = 77;
  r->PrinterBlock[255] = 9;
  r->ExtByte6 = 4;
  auto image = std::make_unique<Image>();
  WriteDocumentStyleImage(*r, *image);

  auto read = std::make_unique<DocumentPageStyleRecord>();
  // These flags differ from those in BuiltIn(), so the target is not prepared the same way as the
  // source.
  InitPageStyleRecord(*read, false, false, false);
  ASSERT_TRUE(ReadDocumentStyleImage(*image, *read));
  EXPECT_EQ(*read, *r);
  auto again = std::make_unique<Image>();
  WriteDocumentStyleImage(*read, *again);
  EXPECT_EQ(*again, *image);
}

// A refusal must leave no trace in the record, so a half-read image cannot leave mixed values. The
// size has to match exactly; one byte either way fails. The two character lists take 258 bytes
// each, 129 units, and filling one with 0x41 turns its units into 0x4141 and leaves no zero to end
// it.
TEST(DocumentStyleImageTest, DamagedImagesLeaveTheRecordAlone) {
  auto image = std::make_unique<Image>();
  WriteDocumentStyleImage(*BuiltIn(), *image);
  struct Case {
    const char* name;
    void (*damage)(std::vector<std::uint8_t>&);
  } cases[] = {
      {"one byte short", [](std::vector<std::uint8_t>& b) { b.pop_back(); }},
      {"one byte long", [](std::vector<std::uint8_t>& b) { b.push_back(0); }},
      {"start list without terminator",
       [](std::vector<std::uint8_t>& b) { std::fill(b.begin() + 4360, b.begin() + 4618, std::uint8_t{0x41}); }},
      {"end list without terminator",
       [](std::vector<std::uint8_t>& b) { std::fill(b.begin() + 4618, b.begin() + 4876, std::uint8_t{0x41}); }},
      {"document tab count 33", [](std::vector<std::uint8_t>& b) { b[5141] = 33; }},
  };
  for (const Case& c : cases) {
    // A vector, because two of the cases change the length, which the Image array cannot do.
    std::vector<std::uint8_t> bytes(image->begin(), image->end());
    c.damage(bytes);
    auto record = std::make_unique<DocumentPageStyleRecord>();
    InitPageStyleRecord(*record, false, false, false);
    const auto before = std::make_unique<DocumentPageStyleRecord>(*record);
    EXPECT_FALSE(ReadDocumentStyleImage(bytes, *record)) << c.name;
    EXPECT_EQ(*record, *before) << c.name;
  }
}

}  // namespace
}  // namespace mavo::ovmavo
