/*
 * Checks the AutoLayout stream byte for byte in both directions. Writing is compared with a fixed
 * 96-byte block, and reading starts from that block or from altered and shortened copies of it in
 * an in-memory compound file. The Host stands in for the font table and notes what the reader asks
 * of it. Many offsets in the tests count into kPostalBytes, so a change to that block moves them
 * too.
 */
#include "editor-control/frames/postcard/auto_layout_stream.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "editor-control/frames/postcard/auto_layout_data.h"
#include "platform/storage/compound_file.h"
#include "platform/storage/storage.h"
#include "platform/storage/storage_types.h"
#include "platform/storage/stream.h"

namespace mavo::ovmavo {
namespace {

using namespace platform;
using Bytes = std::vector<std::uint8_t>;

constexpr std::uint32_t kRead = STGM_READ | STGM_SHARE_EXCLUSIVE;
constexpr std::uint32_t kCreate = STGM_CREATE | STGM_READWRITE | STGM_SHARE_EXCLUSIVE;

std::shared_ptr<Storage> NewStorage() {
  std::shared_ptr<Storage> root;
  EXPECT_EQ(CreateMemoryCompoundFile(kCreate, &root), S_OK);
  return root;
}

// Gives the raw bytes, or nothing when the stream cannot be opened. The buffer holds 4096 bytes,
// so a longer stream would come back cut.
Bytes StreamBytes(Storage& storage) {
  std::shared_ptr<Stream> s;
  if (Failed(storage.OpenStream(u"AutoLayout", kRead, &s))) return {};
  Bytes bytes(4096);
  std::uint32_t got = 0;
  EXPECT_EQ(s->Read(bytes.data(), static_cast<std::uint32_t>(bytes.size()), &got), S_OK);
  bytes.resize(got);
  return bytes;
}

std::shared_ptr<Stream> PutStream(Storage& storage, const Bytes& bytes) {
  std::shared_ptr<Stream> s;
  EXPECT_EQ(storage.CreateStream(u"AutoLayout", kCreate, &s), S_OK);
  EXPECT_EQ(s->Write(bytes.data(), static_cast<std::uint32_t>(bytes.size())), S_OK);
  // Writing leaves the position at the end; the reader starts from the current position and would
  // find nothing there.
  EXPECT_EQ(s->Seek(0, SeekOrigin::Set), S_OK);
  return s;
}

// The font table of the test: only "明朝" is known, as number 5.
struct Host final : AutoLayoutStreamHost {
  std::vector<std::pair<int, std::u16string>> asked;
  std::vector<std::int32_t> areas;
  std::int16_t FontNumberOf(int slot, std::u16string_view name) override {
    asked.emplace_back(slot, std::u16string(name));
    return name == u"明朝" ? 5 : -1;
  }
  void AreaRead(AutoLayoutAreaRecord& area) override { areas.push_back(area.kind); }
};

// Card 301 with a 205 area at its default place holding "12", font "M" in slot 0.
AutoLayoutData PostalData() {
  AutoLayoutData data;
  data.cardType = 301;
  AutoLayoutAreaRecord* area = data.AddArea(205, 1, {47.5, 12, 92, 20});
  area->frames[0]->text = u"12";
  area->frames[0]->SetFontName(0, u"M");
  return data;
}

// Integers and UTF-16 units are stored high byte first, the doubles low byte first: 0x01 0x2D is
// 301, and the bytes ending in 0x28 0x40 are 12.0. The rectangle is kept as top, left, width and
// height, so right 92 and bottom 20 become 92 - 47.5 = 44.5 and 20 - 12 = 8. Texts end with a zero
// unit, which is why an empty font name still takes two bytes.
const Bytes kPostalBytes = {
    0x00, 0x01, 0x00, 0x04, 0x00, 0x02, 0x00, 0x01,  // header words
    0x00, 0x00, 0x00, 0x60,                          // 96 bytes in all
    0x00, 0x00, 0x01, 0x2D,                          // card 301
    0x00, 0x00, 0x00, 0x10, 0x00, 0x00, 0x00, 0x01, 0x00, 0x00, 0x00, 0x03,  // status, enable, record
    0x00, 0x00, 0x00, 0x01,                          // one area
    0x00, 0x00, 0x00, 0xCD, 0x00, 0x00, 0x00, 0x01,  // kind 205, page 1
    0, 0, 0, 0, 0, 0, 0x28, 0x40,                    // top 12
    0, 0, 0, 0, 0, 0xC0, 0x47, 0x40,                 // left 47.5
    0, 0, 0, 0, 0, 0x40, 0x46, 0x40,                 // width 44.5
    0, 0, 0, 0, 0, 0, 0x20, 0x40,                    // height 8
    0x00, 0x00, 0x00, 0x01,                          // one item
    0x00, 0x00, 0x00, 0x65,                          // kind 101
    0x00, 0x31, 0x00, 0x32, 0x00, 0x00,              // "12"
    0x00, 0x4D, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00,  // "M", "", "", ""
};

TEST(AutoLayoutStream, TheStreamIsWrittenFieldByField) {
  auto root = NewStorage();
  const AutoLayoutData data = PostalData();
  ASSERT_EQ(WriteAutoLayoutStream(*root, data, {0x10, 1, 3}), 1);
  EXPECT_EQ(StreamBytes(*root), kPostalBytes);
  // Status 0 takes the stream away.
  ASSERT_EQ(WriteAutoLayoutStream(*root, data, {0, 1, 3}), 1);
  std::shared_ptr<Stream> gone;
  EXPECT_TRUE(Failed(root->OpenStream(u"AutoLayout", kRead, &gone)));
  // Taking the stream away a second time still counts as success.
  EXPECT_EQ(WriteAutoLayoutStream(*root, data, {0, 1, 3}), 1);
}

TEST(AutoLayoutStream, ReadingAddsTheAreasAndLooksTheFontsUpByName) {
  auto root = NewStorage();
  Bytes bytes = kPostalBytes;
  // A second item of a kind the area does not hold is passed over.
  const Bytes foreign = {0x00, 0x00, 0x00, 0x6B, 0x00, 0x41, 0x00, 0x00, 0x00, 0x00,
                         0x00, 0x00, 0x00, 0x00, 0x00, 0x00};
  // Byte 75 is the low byte of the item count at 72 to 75. The length at bytes 8 to 11 stays 96
  // although the stream grows to 116 bytes, and the read still succeeds.
  bytes[75] = 2;
  bytes.insert(bytes.end(), foreign.begin(), foreign.end());
  // "明朝" for slot 1 of the first item.
  const Bytes mincho = {0x66, 0x0E, 0x67, 0x1D};
  // Offset 90 is where the empty name of slot 1 begins: the item kind is at 76, "12" at 80 and "M"
  // at 86. The zero unit that was the empty name now ends the inserted one.
  bytes.insert(bytes.begin() + 90, mincho.begin(), mincho.end());
  auto stream = PutStream(*root, bytes);
  AutoLayoutData data;
  Host host;
  AutoLayoutStatus status;
  ASSERT_EQ(ReadAutoLayoutStream(*stream, data, status, host), 1);
  EXPECT_EQ(status.status, 0x10);
  EXPECT_EQ(status.statusEnable, 1);
  EXPECT_EQ(status.currentRecord, 3);
  EXPECT_EQ(data.cardType, 301);
  ASSERT_EQ(data.areas.size(), 1u);
  EXPECT_EQ(host.areas, std::vector<std::int32_t>{205});
  const AutoLayoutAreaRecord& area = *data.areas[0];
  EXPECT_EQ(area.rect, (postcard::AreaRect{47.5, 12, 92, 20}));
  EXPECT_EQ(area.frames[0]->text, u"12");
  EXPECT_EQ(area.frames[0]->fontNames[0], u"M");
  EXPECT_EQ(area.frames[0]->fontNames[1], u"明朝");
  EXPECT_EQ(area.frames[0]->fontNumbers, (std::array<std::int16_t, 4>{-1, 5, -1, -1}));
  // Four questions, one for each slot of item 101, empty names included; the foreign item 107 asks
  // none.
  EXPECT_EQ(host.asked.size(), 4u);
  // The card's defaults are loaded with the card type.
  postcard::AreaRect r;
  ASSERT_TRUE(data.DefaultRect(209, r));
  EXPECT_EQ(r, (postcard::AreaRect{40, 25, 75, 125}));
}

TEST(AutoLayoutStream, AFontNameFromTheFileKeepsItsFirst63Units) {
  auto root = NewStorage();
  AutoLayoutData data = PostalData();
  // Setting the field directly goes round the cut in SetFontName, so the writer is handed 80
  // units.
  data.areas[0]->frames[0]->fontNames[2] = std::u16string(80, u'字');
  ASSERT_EQ(WriteAutoLayoutStream(*root, data, {1, 1, 0}), 1);
  std::shared_ptr<Stream> s;
  ASSERT_EQ(root->OpenStream(u"AutoLayout", kRead, &s), S_OK);
  AutoLayoutData read;
  Host host;
  AutoLayoutStatus status;
  ASSERT_EQ(ReadAutoLayoutStream(*s, read, status, host), 1);
  EXPECT_EQ(read.areas[0]->frames[0]->fontNames[2], std::u16string(63, u'字'));
}

TEST(AutoLayoutStream, AnotherHeaderOrAShortStreamFailsTheRead) {
  struct Case {
    const char* what;
    Bytes bytes;
    int result;
  };
  Bytes secondWord = kPostalBytes;
  secondWord[3] = 5;
  Bytes lastWord = kPostalBytes;
  lastWord[7] = 0;
  const Case cases[] = {
      {"second word 5", secondWord, -21},
      {"last word 0", lastWord, -21},
      {"three words", Bytes(kPostalBytes.begin(), kPostalBytes.begin() + 6), -2},
      {"no area count", Bytes(kPostalBytes.begin(), kPostalBytes.begin() + 30), -2},
      {"half an area", Bytes(kPostalBytes.begin(), kPostalBytes.begin() + 50), -2},
      {"unended text", Bytes(kPostalBytes.begin(), kPostalBytes.begin() + 82), -2},
      {"whole", kPostalBytes, 1},
  };
  // A wrong header gives -21, a short stream -2. The cuts fall inside a part: 30 bytes end halfway
  // through the area count at 28 to 31, 50 within the left edge at 48 to 55, and 82 after the
  // first character of the text.
  for (const Case& c : cases) {
    auto root = NewStorage();
    auto stream = PutStream(*root, c.bytes);
    AutoLayoutData data;
    Host host;
    AutoLayoutStatus status;
    EXPECT_EQ(ReadAutoLayoutStream(*stream, data, status, host), c.result) << c.what;
  }
}

}  // namespace
}  // namespace mavo::ovmavo
