/*
 * Checks the saved form of a frame text layout by writing records to a stream, comparing the bytes
 * and loading them back. Save goes through a frame table, whose flag picks the leading id (1 gives
 * 0x6668, 0 gives 0x6667) and whose font table collects used marks. Load gets nothing but the
 * bytes, so the id in them has to tell how they are read. Both report byte counts, and a load that
 * fails returns 0.
 */
#include "editor-control/frames/frame_text_layout_stream.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "editor-control/attributes/frame_text_layout_codec.h"
#include "editor-control/attributes/frame_text_layout_record.h"
#include "editor-control/frames/frame_table.h"
#include "editor-control/textstore/font_table.h"
#include "editor-control/textstore/streams/stream_reader.h"
#include "editor-control/textstore/streams/stream_writer.h"
#include "editor-control/textstore/streams/tests/compound_fixture.h"

namespace mavo::ovmavo {
namespace {

using testing::Bytes;
using testing::ImageBuilder;

class FrameTextLayoutStreamTest : public testing::CompoundFixture {
 protected:
  // What one save writes to a fresh stream.
  Bytes Save(const FrameTextLayout& record, std::int32_t flag, std::size_t& written) {
    frames_.SetSaveFormatFlag(flag);
    {
      // The inner scope destroys the writer and then its stream before ReadAll reads the stream of
      // the same name.
      auto s = NewStream(u"LayoutBox");
      CStreamWriter out(s.get());
      written = SaveFrameTextLayout(out, record, frames_);
    }
    return ReadAll(u"LayoutBox");
  }
  std::size_t Load(const Bytes& bytes, FrameTextLayout& record) {
    auto s = NewStream(u"LayoutBox", bytes);
    CStreamReader in(s.get());
    return LoadFrameTextLayout(in, record);
  }

  // A layout with something in every kind of group, within what 16-bit
  // groups can carry.
  static FrameTextLayout Busy() {
    FrameTextLayout r;
    // Fields not assigned below stay unset, so the round trip compares unset fields as well as
    // filled ones.
    InitFrameTextLayoutUnset(r);
    r.TextFlow = 1;
    r.TopMargin = 250;
    r.LeftMargin = 1000;
    r.AutoExpand = 0;
    r.LineCount = 20;
    r.CharSizeUnit = 1;
    r.ParaPairKind = 0;
    r.ParaPairValue = 500;
    r.LineLengthKind = 0;
    r.LineLength = 40;
    r.IndentHead = -300;
    r.TabPositionKind = 1;
    r.TabCount = 3;
    r.TabPositions[0] = 400;
    r.TabPositions[1] = 800;
    r.TabPositions[2] = 1600;
    r.TabKinds[2] = 3;
    r.TabPairKind = 1;
    r.TabPairValue = 1270;
    r.CharSize = 370;
    r.JapaneseFont = 1;
    r.KanaFont = 2;
    r.RomanFont = 3;
    // The font test registers nothing under this id, so its count of 3 comes from the three font
    // fields above.
    r.NumericFont = 0xFFFF;
    r.Pattern = 150;
    r.CharColor = 0x00FF00;
    r.Hyphnation = 1;
    r.ForbiddenMode = 0;
    r.PackingMode = 7;
    return r;
  }

  CFrameTable frames_;
};

TEST_F(FrameTextLayoutStreamTest, AnUnsetLayoutIsTheEndGroupUnderTheFormatsId) {
  FrameTextLayout r;
  InitFrameTextLayoutUnset(r);
  std::size_t written = 0;
  // High byte first: two bytes of id, four of length, then the end group FF FF 00 00. The length
  // counts only what follows the header, so 6 + 4 makes the 10 bytes written.
  EXPECT_EQ(Save(r, 1, written), (Bytes{0x66, 0x68, 0, 0, 0, 4, 0xFF, 0xFF, 0, 0}));
  EXPECT_EQ(written, 10u);
  EXPECT_EQ(Save(r, 0, written), (Bytes{0x66, 0x67, 0, 0, 0, 4, 0xFF, 0xFF, 0, 0}));
  EXPECT_EQ(written, 10u);
}

TEST_F(FrameTextLayoutStreamTest, LayoutsRoundTripByteForByteInBothFormats) {
  const FrameTextLayout busy = Busy();
  for (std::int32_t flag : {0, 1}) {
    std::size_t written = 0;
    const Bytes first = Save(busy, flag, written);
    ASSERT_EQ(written, first.size()) << flag;
    EXPECT_EQ(first[1], flag ? 0x68 : 0x67);
    FrameTextLayout back;
    ASSERT_EQ(Load(first, back), first.size()) << flag;
    EXPECT_EQ(back, busy) << flag;
    EXPECT_EQ(Save(back, flag, written), first) << flag;
  }
}

TEST_F(FrameTextLayoutStreamTest, SavingMarksTheFourFontsUsed) {
  CFontTable fonts;
  for (std::int16_t id : {1, 2, 3, 4}) {
    platform::TexFontBlock block;
    const std::u16string face(1, static_cast<char16_t>(u'A' + id));
    std::copy(face.begin(), face.end(), block.faceName);
    ASSERT_TRUE(fonts.RegisterAt(id, block, face + u",標準"));
  }
  // Clears the marks so that the count below comes from the save alone.
  fonts.ResetUsedMarks(false);
  frames_.SetFontTable(&fonts);
  std::size_t written = 0;
  Save(Busy(), 1, written);
  ASSERT_NE(written, 0u);
  EXPECT_EQ(fonts.GetUsedCount(), 3u) << "fonts 1 to 3; font 4 is named by nothing";
}

TEST_F(FrameTextLayoutStreamTest, TheFirstVersionIdReadsTheWidePattern) {
  // The length 18 is the 14 bytes of the pattern group plus the 4 of the end group. The group's
  // 0x000A matches the ten bytes after it, the last of which, 0x32, is the 50 expected.
  const Bytes bytes = ImageBuilder{}
                          .W(0x6666)
                          .D(18)
                          .Raw({0x60, 0x04, 0x00, 0x0A, 0, 0, 0, 0, 0, 0x20, 0, 0, 0, 0x32})
                          .Raw({0xFF, 0xFF, 0, 0})
                          .bytes;
  FrameTextLayout r;
  ASSERT_EQ(Load(bytes, r), bytes.size());
  EXPECT_EQ(r.Pattern, 50);
}

TEST_F(FrameTextLayoutStreamTest, DamagedRecordsFailTheLoad) {
  const Bytes end = {0xFF, 0xFF, 0, 0};
  // Each case breaks one thing. The 1025 case really carries 1021 + 4 bytes, so only the size can
  // reject it; 0x10004 would pass as 4 if cut to 16 bits; with length 8 the first end group comes
  // 4 bytes early; the last case has 4 of the 6 header bytes.
  struct Case {
    const char* name;
    Bytes bytes;
  } cases[] = {
      {"unknown id", ImageBuilder{}.W(0x6669).D(4).Raw(end).bytes},
      {"length beyond the buffer", ImageBuilder{}.W(0x6668).D(1025).Fill(1021, 0).Raw(end).bytes},
      {"length whose low half looks right", ImageBuilder{}.W(0x6668).D(0x10004).Raw(end).bytes},
      {"data shorter than the length", ImageBuilder{}.W(0x6668).D(10).Raw(end).bytes},
      {"groups end before the length", ImageBuilder{}.W(0x6668).D(8).Raw(end).Raw(end).bytes},
      {"header cut short", ImageBuilder{}.W(0x6668).W(0).bytes},
  };
  for (const Case& c : cases) {
    FrameTextLayout r;
    EXPECT_EQ(Load(c.bytes, r), 0u) << c.name;
  }
}

}  // namespace
}  // namespace mavo::ovmavo
