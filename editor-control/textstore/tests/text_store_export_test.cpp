/*
 * Checks the static CTextStore conversions from stored units to plain text, from plain text to
 * bytes of the ANSI code page, and from units straight to bytes. Source and target are
 * MovableBlocks, and each conversion returns the number of items it left in the target.
 */
#include "editor-control/textstore/text_store.h"

#include "platform/memory/movable_block.h"

#include <gtest/gtest.h>

#include <new>
#include <string>
#include <vector>

namespace mavo::ovmavo {
namespace {

using platform::MovableBlock;

// The 2 is the item width and matches char16_t; positions and counts are in items, not bytes.
// Blocks for bytes are made with 1.
std::unique_ptr<MovableBlock> BlockOf(const std::u16string& units) {
  auto b = MovableBlock::Create(2);
  b->Insert(0, units.size(), units.data());
  return b;
}

std::u16string UnitsIn(const MovableBlock& b) {
  std::u16string s(b.Count(), 0);
  b.Read(0, s.size(), s.data());
  return s;
}

std::string BytesIn(const MovableBlock& b) {
  std::string s(b.Count(), 0);
  b.Read(0, s.size(), s.data());
  return s;
}

TEST(TextExportTest, UnitsBecomePlainText) {
  const struct {
    std::u16string units;
    std::u16string plain;
  } cases[] = {
      {{65, 13, 12, 31, 0xFFFF}, {65, 13, 10, 12, 10}},
      {{9, 10, 11, 14, 16, 18}, {9, 13, 10, 13, 10, 13, 10, 13, 10, 13, 10}},
      {{0, 1, 4, 6, 8, 15, 17, 19, 28, 29, 30, 31}, {}},
      {{32, 0x3042, 0xFFFE, 0xFFFF, 0xFFFF}, {32, 0x3042, 0xFFFE}},
  };
  // A line end such as 13, 11 or 18 becomes 13 10, while 12 stays and gets a 10 behind it. 0xFFFF
  // is dropped wherever it stands, but 0xFFFE is kept.
  for (const auto& c : cases) {
    auto source = BlockOf(c.units);
    auto target = BlockOf(u"left over");  // emptied first
    EXPECT_EQ(CTextStore::ConvertUnitsToPlainText(source.get(), target.get()), c.plain.size());
    EXPECT_EQ(UnitsIn(*target), c.plain);
  }
  // Across pieces: 200 lines of "ab" and a line end.
  std::u16string many, expected;
  // 600 units go in and 800 come out, as each line end turns into two.
  for (int i = 0; i < 200; ++i) {
    many += u"ab\x000D";
    expected += u"ab\r\n";
  }
  auto source = BlockOf(many);
  auto target = MovableBlock::Create(2);
  EXPECT_EQ(CTextStore::ConvertUnitsToPlainText(source.get(), target.get()), 800u);
  EXPECT_EQ(UnitsIn(*target), expected);
}

TEST(TextExportTest, PlainTextBecomesTheAnsiCodePage) {
  std::u16string split(255, u'a');
  // The halves land at 255 and 256. Converted in separate pieces, each would give its own "?", so
  // they have to be kept together to give one.
  split += u"\xD842\xDFB7";  // one character outside the code page, across the first piece's end
  const struct {
    std::u16string units;
    std::string bytes;
  } cases[] = {
      {u"A\x3042", "A\x82\xA0"},
      {split, std::string(255, 'a') + "?"},
      {u"", ""},
  };
  // 82 A0 is U+3042 in code page 932, so these rows pass only where the conversion uses that page.
  for (const auto& c : cases) {
    auto source = BlockOf(c.units);
    auto target = MovableBlock::Create(1);
    target->Insert(0, 3, "old");
    EXPECT_EQ(CTextStore::ConvertPlainTextToMultiByte(source.get(), target.get()), c.bytes.size());
    EXPECT_EQ(BytesIn(*target), c.bytes);
  }
  auto source = BlockOf(u"\x3042\x000D\xFFFF");
  auto target = MovableBlock::Create(1);
  // Two bytes for U+3042 and two for the line end; the end unit adds none.
  EXPECT_EQ(CTextStore::ConvertUnitsToMultiByte(source.get(), target.get()), 4u);
  EXPECT_EQ(BytesIn(*target), "\x82\xA0\r\n");
}

TEST(TextExportTest, MissingOrMismatchedBlocksThrow) {
  auto units = MovableBlock::Create(2);
  auto bytes = MovableBlock::Create(1);
  EXPECT_THROW(CTextStore::ConvertUnitsToPlainText(nullptr, units.get()), std::bad_alloc);
  EXPECT_THROW(CTextStore::ConvertUnitsToPlainText(units.get(), bytes.get()), std::bad_alloc);
  // The target has the wrong width here and the source on the next line. The blocks are empty, so
  // width is checked even with nothing to convert.
  EXPECT_THROW(CTextStore::ConvertPlainTextToMultiByte(units.get(), units.get()), std::bad_alloc);
  EXPECT_THROW(CTextStore::ConvertPlainTextToMultiByte(bytes.get(), bytes.get()), std::bad_alloc);
  EXPECT_THROW(CTextStore::ConvertUnitsToMultiByte(units.get(), nullptr), std::bad_alloc);
  // A failed append throws too.
  auto source = BlockOf(u"abc");
  // Set after source is filled, so that the failure meets the append to the target and not the
  // setup.
  platform::FailAllocationAfter(0);
  EXPECT_THROW(CTextStore::ConvertUnitsToPlainText(source.get(), units.get()), std::bad_alloc);
  // The setting outlives this test unless it is cleared. EXPECT_THROW does not leave the function
  // on failure, so this line is still reached.
  platform::ClearAllocationFailure();
}

}  // namespace
}  // namespace mavo::ovmavo
