/*
 * Checks how a style name directory is stored in a chunked stream and read back. Chunk 2 maps
 * names to 16-bit keys and chunk 1 maps the same names to chunk numbers. The fixture writes the
 * stream, either through the directory or as raw chunks, passes the file through RoundTrip() and
 * then opens the stream again, so what is read has gone through the file and not just through
 * memory.
 */
#include "editor-control/attributes/style_name_directory.h"
#include "editor-control/textstore/streams/chunked_stream.h"
#include "editor-control/textstore/streams/tests/compound_fixture.h"

#include <gtest/gtest.h>

namespace mavo::ovmavo {
namespace {

using testing::Bytes;
using testing::ImageBuilder;

class StyleNameDirectoryTest : public testing::CompoundFixture {
 protected:
  // Writes the directory into a fresh "TextLayoutStyle" and saves the file.
  void Save(const StyleNameDirectory& dir, int expected = StyleNameDirectory::kOk) {
    auto s = NewStream(u"TextLayoutStyle");
    CChunkedStream cs;
    ASSERT_TRUE(cs.Open(s.get(), false, CChunkedStream::kWritable));
    EXPECT_EQ(dir.Write(cs), expected);
    ASSERT_TRUE(cs.Close(true));
    RoundTrip();
  }
  // Writes raw chunk images.
  void SaveChunks(const std::vector<std::pair<std::uint32_t, Bytes>>& chunks) {
    auto s = NewStream(u"TextLayoutStyle");
    CChunkedStream cs;
    ASSERT_TRUE(cs.Open(s.get(), false, CChunkedStream::kWritable));
    for (const auto& [id, bytes] : chunks) {
      ASSERT_TRUE(cs.OpenChunkForWrite(id));
      ASSERT_EQ(cs.WriteChunk(bytes.data(), static_cast<std::uint32_t>(bytes.size())), bytes.size());
      ASSERT_TRUE(cs.CloseChunk());
    }
    ASSERT_TRUE(cs.Close(true));
    RoundTrip();
  }
  // A chunk that cannot be opened gives an empty vector, which differs from the two zero bytes of
  // a stored count of zero.
  Bytes Chunk(std::uint32_t id) {
    auto s = OpenStream(u"TextLayoutStyle");
    CChunkedStream cs;
    if (!cs.Open(s.get(), true, CChunkedStream::kReadOnly) || !cs.OpenChunkForRead(id)) return {};
    Bytes out(static_cast<std::size_t>(cs.OpenChunkLength()));
    EXPECT_EQ(cs.ReadChunk(out.data(), static_cast<std::uint32_t>(out.size())), out.size());
    return out;
  }
  int Load(StyleNameDirectory& dir) {
    auto s = OpenStream(u"TextLayoutStyle");
    CChunkedStream cs;
    if (!cs.Open(s.get(), true, CChunkedStream::kReadOnly)) return 0;
    return dir.Read(cs);
  }
};

TEST_F(StyleNameDirectoryTest, ChunksHoldCountsNamesWithTerminatorsAndValues) {
  StyleNameDirectory dir;
  ASSERT_TRUE(dir.Add(u"見出し", 3, 1));
  ASSERT_TRUE(dir.Add(u"ab", 4, 0xFFDF));
  Save(dir);
  // The stored length counts the terminator: three characters give 4, "ab" gives 3. Chunk 1 below
  // differs just in the value after each name, the chunk number written with D instead of the key.
  EXPECT_EQ(Chunk(2), ImageBuilder().W(2).W(4).Text(u"見出し").W(0).W(1).W(3).Text(u"ab").W(0).W(0xFFDF).bytes);
  EXPECT_EQ(Chunk(1), ImageBuilder().W(2).W(4).Text(u"見出し").W(0).D(3).W(3).Text(u"ab").W(0).D(4).bytes);

  StyleNameDirectory back;
  ASSERT_EQ(Load(back), StyleNameDirectory::kOk);
  EXPECT_EQ(back.GetKeyByName(u"ab"), 0xFFDF);
  // Names match whole: "a" does not find "ab", and 0xFFFF is the answer for no match.
  EXPECT_EQ(back.GetKeyByName(u"a"), 0xFFFF);
  std::u16string name;
  ASSERT_TRUE(back.GetNameByKey(1, name));
  EXPECT_EQ(name, u"見出し");
  EXPECT_FALSE(back.GetNameByKey(2, name));
  std::uint16_t key = 0;
  ASSERT_TRUE(back.GetAt(1, key, name));
  EXPECT_EQ(key, 0xFFDF);
  EXPECT_FALSE(back.GetAt(2, key, name));
  EXPECT_EQ(back.GetChunkAt(0), 3);
  EXPECT_EQ(back.GetChunkAt(2), -1);
}

TEST_F(StyleNameDirectoryTest, EmptyDirectoryStillWritesCountZero) {
  Save(StyleNameDirectory{});
  // The count is needed even when it is zero, since a stream without chunk 2 is answered with
  // kCannotOpenForRead.
  EXPECT_EQ(Chunk(2), (Bytes{0, 0}));
  EXPECT_EQ(Chunk(1), (Bytes{0, 0}));
}

TEST_F(StyleNameDirectoryTest, BadChunksAnswerTheirCodesAndKeepNothing) {
  struct Case {
    const char* name;
    std::vector<std::pair<std::uint32_t, Bytes>> chunks;
    int expected;
  };
  const Bytes oneItem = ImageBuilder().W(1).W(2).Text(u"a").W(0).W(5).bytes;
  // The overlong name really has its 514 units (1028 bytes), so that read does not fail for want
  // of data. A length of zero is invalid because even an empty name would count its terminator. In
  // the last case the key chunk is good and the chunk list ends inside its value.
  const Case cases[] = {
      {"no key chunk", {{1, Bytes{0, 0}}}, StyleNameDirectory::kCannotOpenForRead},
      {"count beyond the items", {{2, ImageBuilder().W(2).W(2).Text(u"a").W(0).W(5).bytes}},
       StyleNameDirectory::kReadError},
      {"name too long", {{2, ImageBuilder().W(1).W(514).Fill(1028, 0x41).W(5).bytes}},
       StyleNameDirectory::kReadError},
      {"name length zero", {{2, ImageBuilder().W(1).W(0).W(5).bytes}}, StyleNameDirectory::kReadError},
      {"chunk list cut", {{2, oneItem}, {1, ImageBuilder().W(1).W(2).Text(u"a").W(0).W(0).bytes}},
       StyleNameDirectory::kReadError},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SaveChunks(c.chunks);
    StyleNameDirectory dir;
    // The directory starts with an entry, so the zero counts below show that a failed read drops
    // the old content as well as items already read.
    ASSERT_TRUE(dir.Add(u"old", 3, 9));
    EXPECT_EQ(Load(dir), c.expected);
    EXPECT_EQ(dir.KeyCount(), 0u);
    EXPECT_EQ(dir.ChunkCount(), 0u);
  }
}

}  // namespace
}  // namespace mavo::ovmavo
