/*
 * Writes a style table's text and page styles into an in-memory compound storage and reads the
 * streams back, checking exact bytes, directory entries and which streams exist. The fixture
 * appends entries straight to the table, puts decoration text into stores of the owner's store
 * table, calls WriteFragmentStyles, and then opens the results by name as chunked streams.
 * Directory index, record chunk and decoration chunk depend on one another, so a change to the
 * numbering in one stream shows up in the others.
 */
#include "editor-control/attributes/page_style_record.h"
#include "editor-control/attributes/style_name_directory.h"
#include "editor-control/attributes/style_record_defaults.h"
#include "editor-control/attributes/style_table.h"
#include "editor-control/attributes/tests/style_table_fixture.h"
#include "editor-control/textstore/streams/chunked_stream.h"
#include "platform/storage/compound_file.h"
#include "platform/storage/storage.h"
#include "platform/storage/storage_types.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace mavo::ovmavo {
namespace {

class StyleTableFragmentTest : public testing::StyleTableFixture {
 protected:
  // ReadStyleDefaults has to succeed before a test writes: it gives the document page style the
  // decoration stores that later tests fill or expect to be empty.
  void SetUp() override {
    ASSERT_EQ(platform::CreateMemoryCompoundFile(platform::STGM_READWRITE | platform::STGM_SHARE_EXCLUSIVE, &storage),
              platform::S_OK);
    ASSERT_TRUE(table.ReadStyleDefaults(&owner, &fonts));
  }
  // The caller picks the key, so a test can place an entry under a reserved key such as 0xFFFD,
  // and appending order becomes directory order.
  void AddStyleFormat(std::u16string name, std::uint16_t key) {
    auto entry = std::make_unique<CStyleEntry>();
    InitStyleFormatCodecBase(entry->record);
    entry->name = std::move(name);
    entry->key = key;
    table.AppendLoadedStyleFormat(std::move(entry));
  }
  // A page style with nine new decoration stores, the given one holding text.
  void AddPageStyle(std::u16string name, std::uint16_t key, int textEntry = -1, std::u16string_view text = u"") {
    auto entry = std::make_unique<CPageStyleBuffer>();
    InitListPageStyleCodecBase(entry->record);
    // The stores must exist before SetText, which finds its target by the store number written
    // into the decoration entry here.
    ASSERT_TRUE(CStyleTable::CreatePageDecoStores(entry->record.Decorations, &owner.table, kDecorationCount));
    if (textEntry >= 0) SetText(entry->record.Decorations[textEntry].StoreNumber, text);
    entry->name = std::move(name);
    entry->key = key;
    table.AppendLoadedPageStyle(std::move(entry));
  }
  // Inserts at position 0, so text already in the store would stay behind the new text. Length is
  // counted in UTF-16 units, and a short insert fails the test.
  void SetText(std::uint16_t number, std::u16string_view text) {
    CTextStore* store = nullptr;
    ASSERT_TRUE(owner.table.GetStore(number, store));
    ASSERT_EQ(store->InsertUnitsDefault(0, static_cast<std::int32_t>(text.size()), text.data()),
              static_cast<std::int32_t>(text.size()));
  }
  // Any failure to open counts as absent, whatever the error code was.
  bool HasStream(const char16_t* name) {
    std::shared_ptr<platform::Stream> stream;
    return storage->OpenStream(name, platform::STGM_READ | platform::STGM_SHARE_EXCLUSIVE, &stream) ==
           platform::S_OK;
  }
  // Opens a stream of the fragment as a chunked stream.
  bool Open(const char16_t* name, CChunkedStream& chunked) {
    std::shared_ptr<platform::Stream> stream;
    if (storage->OpenStream(name, platform::STGM_READ | platform::STGM_SHARE_EXCLUSIVE, &stream) != platform::S_OK) {
      return false;
    }
    // The chunked stream receives a bare pointer, so the fixture holds the shared pointer until
    // the test ends; without this the stream could go away while chunks are still being read.
    streams.push_back(stream);
    return chunked.Open(stream.get(), true, CChunkedStream::kReadOnly);
  }
  // Returns the bytes of one chunk, asking for at most max of them. A chunk that is not there
  // gives an empty vector, so comparisons fail and at() throws. A negative id is passed on as its
  // unsigned value, -2 as 0xFFFFFFFE.
  std::vector<std::uint8_t> Chunk(CChunkedStream& chunked, std::int32_t id, std::uint32_t max = 64) {
    std::vector<std::uint8_t> bytes(max);
    if (!chunked.OpenChunkForRead(static_cast<std::uint32_t>(id))) return {};
    bytes.resize(chunked.ReadChunk(bytes.data(), max));
    EXPECT_TRUE(chunked.CloseChunk());
    return bytes;
  }

  std::shared_ptr<platform::Storage> storage;
  std::vector<std::shared_ptr<platform::Stream>> streams;
};

TEST_F(StyleTableFragmentTest, StyleFormatRecordsWithTheirDirectory) {
  AddStyleFormat(u"ABC", 7);
  AddStyleFormat(u"Q", 0xFFFD);  // rank 1
  // Kind 5 and mode 2, with kNoKey so that no document page style joins the list.
  ASSERT_EQ(table.WriteFragmentStyles(*storage, 5, 2, CStyleTable::kNoKey), 1);
  CChunkedStream chunked;
  ASSERT_TRUE(Open(u"TextLayoutStyle", chunked));
  EXPECT_EQ(Chunk(chunked, -2), (std::vector<std::uint8_t>{0x00, 0x01, 0x00, 0x02}));
  // tag, length 14, 4 name units with the NUL, the end group alone
  EXPECT_EQ(Chunk(chunked, 3), (std::vector<std::uint8_t>{0x55, 0x55, 0x00, 0x0E, 0x00, 0x04, 0x00, 0x41, 0x00, 0x42,
                                                          0x00, 0x43, 0x00, 0x00, 0xFF, 0xFF, 0x00, 0x00}));
  StyleNameDirectory directory;
  ASSERT_EQ(directory.Read(chunked), StyleNameDirectory::kOk);
  std::uint16_t key = 0;
  std::u16string name;
  ASSERT_TRUE(directory.GetAt(0, key, name));
  EXPECT_EQ(key, 7);
  EXPECT_EQ(name, u"ABC");
  // Records are numbered from chunk 3 in appending order: index 0 is in chunk 3 and index 1 in
  // chunk 4.
  EXPECT_EQ(directory.GetChunkAt(0), 3);
  ASSERT_TRUE(directory.GetAt(1, key, name));
  EXPECT_EQ(key, 0xFFFD);
  EXPECT_EQ(name, u"<ランク１>") << "kind 5 writes the display name";
  EXPECT_EQ(directory.GetChunkAt(1), 4);
  EXPECT_FALSE(HasStream(u"PageLayoutStyle"));
  EXPECT_FALSE(HasStream(u"Header")) << "mode 2 writes no document texts";
}

// The four streams are created beforehand, so their absence afterwards proves that writing removes
// stale ones instead of merely not creating them.
TEST_F(StyleTableFragmentTest, EmptyListsRemoveTheirStreams) {
  for (const char16_t* name : {u"TextLayoutStyle", u"PageLayoutStyle", u"PageLayoutStyleHeader", u"Header"}) {
    std::shared_ptr<platform::Stream> old;
    ASSERT_EQ(storage->CreateStream(name, platform::STGM_CREATE | platform::STGM_READWRITE |
                                              platform::STGM_SHARE_EXCLUSIVE, &old),
              platform::S_OK);
  }
  // Mode 3 takes in the document's decoration texts, yet the stores are still empty after SetUp,
  // so Header has to go as well.
  ASSERT_EQ(table.WriteFragmentStyles(*storage, 0, 3, CStyleTable::kNoKey), 1);
  EXPECT_FALSE(HasStream(u"TextLayoutStyle"));
  EXPECT_FALSE(HasStream(u"PageLayoutStyle"));
  EXPECT_FALSE(HasStream(u"PageLayoutStyleHeader"));
  EXPECT_FALSE(HasStream(u"Header")) << "no document decoration holds text";
}

// Page style c keeps entry i's text in chunk 9c + i of the header stream.
TEST_F(StyleTableFragmentTest, PageStylesWithTheirDecorationTexts) {
  AddPageStyle(u"P1", 1);
  AddPageStyle(u"P2", 2, 2, u"hi");
  ASSERT_EQ(table.WriteFragmentStyles(*storage, 0, 2, CStyleTable::kNoKey), 1);
  CChunkedStream page;
  ASSERT_TRUE(Open(u"PageLayoutStyle", page));
  // The two checks look at different bytes of the records' leading tag: the first byte for P1 in
  // chunk 3, the second for P2 in chunk 4.
  EXPECT_EQ(Chunk(page, 3).at(0), 0x44);
  EXPECT_EQ(Chunk(page, 4).at(1), 0x44);
  CChunkedStream header;
  ASSERT_TRUE(Open(u"PageLayoutStyleHeader", header));
  // P1's record is chunk 3, so its nine texts would take chunks 27 to 35. Its stores exist but are
  // empty, and an empty store writes no chunk.
  for (int chunk = 27; chunk <= 35; ++chunk) EXPECT_FALSE(header.HasChunk(static_cast<std::uint32_t>(chunk))) << chunk;
  // "Text" "V.01", 2 units, then "hi"
  const std::vector<std::uint8_t> text = Chunk(header, 38, 16);
  // P2 is chunk 4, so its entry 2 lands in 4 * 9 + 2 = 38. The limit of 16 bytes covers the 8-byte
  // mark, the 4-byte count and two 2-byte units; anything after them is not compared.
  EXPECT_EQ(text, (std::vector<std::uint8_t>{0x54, 0x65, 0x78, 0x74, 0x56, 0x2E, 0x30, 0x31, 0x00, 0x00, 0x00, 0x02,
                                             0x00, 0x68, 0x00, 0x69}));
  // Entry 1 of P2, which holds no text.
  EXPECT_FALSE(header.HasChunk(37));
}

// Nine empty stores are not enough to create the header stream; at least one text is needed.
TEST_F(StyleTableFragmentTest, PageStylesWithoutTextsLeaveNoHeaderStream) {
  AddPageStyle(u"P1", 1);
  ASSERT_EQ(table.WriteFragmentStyles(*storage, 0, 2, CStyleTable::kNoKey), 1);
  EXPECT_TRUE(HasStream(u"PageLayoutStyle"));
  EXPECT_FALSE(HasStream(u"PageLayoutStyleHeader"));
}

TEST_F(StyleTableFragmentTest, DocumentPageStyleJoinsUnderAFreeName) {
  // Takes the name ending in 1, so the document's page style has to move on to the one ending in
  // 2.
  AddPageStyle(u"ﾍﾟｰｼﾞｽﾀｲﾙ1", 1);
  SetText(table.DocumentPageStyle().Decorations[1].StoreNumber, u"top");
  ASSERT_EQ(table.WriteFragmentStyles(*storage, 0, 3, 0x50), 1);
  CChunkedStream page;
  ASSERT_TRUE(Open(u"PageLayoutStyle", page));
  StyleNameDirectory directory;
  ASSERT_EQ(directory.Read(page), StyleNameDirectory::kOk);
  std::uint16_t key = 0;
  std::u16string name;
  ASSERT_TRUE(directory.GetAt(1, key, name));
  EXPECT_EQ(name, u"ﾍﾟｰｼﾞｽﾀｲﾙ2");
  EXPECT_EQ(key, 0x50);
  // The list's own style comes first in chunk 3, and the document's follows it at index 1 in chunk
  // 4.
  EXPECT_EQ(directory.GetChunkAt(1), 4);
  CChunkedStream pageHeader;
  ASSERT_TRUE(Open(u"PageLayoutStyleHeader", pageHeader));
  EXPECT_TRUE(pageHeader.HasChunk(4 * 9 + 1)) << "the document's entry 1 goes with its record";
  CChunkedStream header;
  ASSERT_TRUE(Open(u"Header", header));
  // The same text is also written to Header, where the document's entry i has chunk i: entry 1
  // holds "top", entry 0 is empty and gets none.
  EXPECT_TRUE(header.HasChunk(1));
  EXPECT_FALSE(header.HasChunk(0));
}

}  // namespace
}  // namespace mavo::ovmavo
