/*
 * Builds small paste fragments and checks what ReadBlockPasteProperties makes of them. Fragment
 * turns a list of words into a property stream, and the first test reads one stream of each
 * generation field by field. The second test mostly feeds streams that end before their own counts
 * do and compares the code ReadCode catches. The stored layout is spelled out in the word lists,
 * so a change of format has to be made there too.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "editor-control/clipboard/fragment_storage.h"
#include "editor-control/clipboard/transfer_error.h"
#include "editor-control/clipboard/transfer_reader.h"
#include "platform/storage/storage.h"
#include "platform/storage/stream.h"

namespace mavo::ovmavo {
namespace {

// A fragment whose property stream (under name) holds words, big-endian.
std::shared_ptr<platform::Storage> Fragment(const std::u16string& name, const std::vector<std::uint16_t>& words) {
  std::shared_ptr<platform::Storage> root;
  EXPECT_EQ(CreateFragmentStorage(root), 1);
  std::shared_ptr<platform::Stream> stream;
  EXPECT_EQ(root->CreateStream(name, 0x1011, &stream), platform::S_OK);
  std::vector<std::uint8_t> bytes;
  for (std::uint16_t w : words) {
    bytes.push_back(static_cast<std::uint8_t>(w >> 8));
    bytes.push_back(static_cast<std::uint8_t>(w & 0xFF));
  }
  // An empty vector's data() may be null, so an empty list leaves a stream of length zero without
  // calling Write.
  if (!bytes.empty()) {
    EXPECT_EQ(stream->Write(bytes.data(), static_cast<std::uint32_t>(bytes.size())), platform::S_OK);
  }
  return root;
}

// The code the read raises, 1 when it raises none.
std::int32_t ReadCode(platform::Storage& storage, bool older) {
  // With 1 standing for no exception, the 0 raised for a missing property stream stays a distinct
  // result. Exceptions of another type are not caught here and fail the test.
  try {
    static_cast<void>(ReadBlockPasteProperties(storage, older));
    return 1;
  } catch (const CpErrorCode& e) {
    return e.Code();
  }
}

TEST(BlockPasteProperties, ReadsTheHeaderLinesAndFramesOfEitherGeneration) {
  // Two lines of 6 and 4 columns, the second cut at both edges with a frame.
  const std::vector<std::uint16_t> current = {5, 1, 2, 3, 4, 1, 2, 6, 1, 0,
                                              6, 3, 0, 0, 0, 0, 0, 0, 0, 0,
                                              4, 2, 1, 2, 0xFFFE, 1, 1, 1, 7, 1,
                                              0x5678, 0x1234};
  // Ten header words come first, with the line count 2 at index 6, then ten words a line, then two
  // words a frame. In a line, index 5 is its frame count, index 8 its footnote units and index 9
  // the all-cells mark.
  std::shared_ptr<platform::Storage> fragment = Fragment(u"PasteProperty", current);
  const BlockPasteProperties p = ReadBlockPasteProperties(*fragment, false);
  EXPECT_EQ(p.stamp[0], 1);
  EXPECT_EQ(p.stamp[3], 4);
  EXPECT_EQ(p.completeness, 1);
  EXPECT_EQ(p.blockWidth, 6);
  EXPECT_TRUE(p.oddOffset);
  EXPECT_FALSE(p.ruledLineData);
  ASSERT_EQ(p.lines.size(), 2u);
  EXPECT_EQ(p.lines[0].width, 6);
  EXPECT_EQ(p.lines[0].units, 3);
  EXPECT_FALSE(p.lines[0].hasRuledChars);
  EXPECT_EQ(p.lines[1].endCorrection, 2);
  // The word 0xFFFE is taken as a signed 16-bit value: 65534 - 65536 = -2.
  EXPECT_EQ(p.lines[1].startCorrection, -2);
  EXPECT_TRUE(p.lines[1].leftInCell && p.lines[1].rightInCell && p.lines[1].allCells);
  EXPECT_EQ(p.lines[1].footnoteUnits, 7);
  EXPECT_TRUE(p.ruledLines);
  // A frame number is stored low word first, 0x5678 before 0x1234, although the bytes inside each
  // word go high byte first.
  EXPECT_EQ(p.frames, (std::vector<std::int32_t>{0x12345678}));

  // The older generation: nine words a line under the older name, no all-cells word.
  const std::vector<std::uint16_t> older = {5, 0, 0, 0, 0, 1, 2, 3, 0, 0,
                                            3, 2, 0, 0, 0, 0, 0, 0, 0,
                                            2, 1, 0, 0, 0, 0, 0, 0, 5};
  fragment = Fragment(u"PastePropaties", older);
  const BlockPasteProperties o = ReadBlockPasteProperties(*fragment, true);
  ASSERT_EQ(o.lines.size(), 2u);
  EXPECT_EQ(o.lines[1].width, 2);
  EXPECT_EQ(o.lines[1].units, 1);
  EXPECT_EQ(o.lines[1].footnoteUnits, 5);
  EXPECT_FALSE(o.lines[1].allCells);
  EXPECT_TRUE(o.frames.empty());
}

// The counts of the header are trusted only as far as the stream bears them out.
TEST(BlockPasteProperties, AStreamShorterThanItsCountsIsUnreadable) {
  const struct {
    const char* what;
    std::u16string name;
    std::vector<std::uint16_t> words;
    bool older;
    std::int32_t code;
  } cases[] = {
      {"a short header", u"PasteProperty", {5, 0, 0, 0, 0, 1, 1, 4}, false, transfer::kUnreadable},
      {"60000 lines claimed, one present", u"PasteProperty",
       {5, 0, 0, 0, 0, 1, 60000, 4, 0, 0, 4, 2, 0, 0, 0, 0, 0, 0, 0, 0}, false, transfer::kUnreadable},
      {"a line cut short", u"PasteProperty", {5, 0, 0, 0, 0, 1, 1, 4, 0, 0, 4, 2, 0}, false, transfer::kUnreadable},
      {"frames claimed, none present", u"PasteProperty",
       {5, 0, 0, 0, 0, 1, 1, 4, 0, 0, 4, 2, 0, 0, 0, 65535, 0, 0, 0, 0}, false, transfer::kUnreadable},
      {"ten-word lines read as nine leave the second short", u"PastePropaties",
       {5, 0, 0, 0, 0, 1, 2, 4, 0, 0, 4, 2, 0, 0, 0, 0, 0, 0, 0, 0, 4, 2, 0, 0, 0, 0, 0, 0}, true, 1},
      {"no property stream", u"Other", {5}, false, 0},
  };
  for (const auto& c : cases) {
    std::shared_ptr<platform::Storage> fragment = Fragment(c.name, c.words);
    EXPECT_EQ(ReadCode(*fragment, c.older), c.code) << c.what;
  }
}

}  // namespace
}  // namespace mavo::ovmavo
