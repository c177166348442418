/*
 * Saves style tables to the streams of a compound file held in memory and loads them into a second
 * table that has its own owner and text stores, so a value can match only if it went through the
 * streams. The usual path is to fill `table`, call WriteStyleStreams on the shared storage, read
 * with `loaded`, then compare keys, names, records and decoration texts. Where a stream must be
 * damaged or carry an odd record, WriteStream builds it by hand. Other tests write from `loaded`
 * or destroy a stream, to see which streams go and which texts turn empty.
 */
#include "editor-control/attributes/page_style_record.h"
#include "editor-control/attributes/style_name_directory.h"
#include "editor-control/attributes/style_record_defaults.h"
#include "editor-control/attributes/style_records.h"
#include "editor-control/attributes/style_streams.h"
#include "editor-control/attributes/style_table.h"
#include "editor-control/attributes/tests/group_test_support.h"
#include "editor-control/attributes/tests/style_table_fixture.h"
#include "editor-control/textstore/streams/chunked_stream.h"
#include "editor-control/textstore/text_store_table.h"
#include "platform/storage/compound_file.h"
#include "platform/storage/storage.h"
#include "platform/storage/storage_types.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace mavo::ovmavo {
namespace {

using test::Bytes;

class StyleStreamsTest : public testing::StyleTableFixture {
 protected:
  // Both tables read the same defaults but bind to different owners. A store number from one table
  // therefore means nothing in the other: texts of `table` sit in owner.table, those of `loaded`
  // in loadedOwner.table.
  void SetUp() override {
    ASSERT_EQ(platform::CreateMemoryCompoundFile(platform::STGM_READWRITE | platform::STGM_SHARE_EXCLUSIVE, &storage),
              platform::S_OK);
    ASSERT_TRUE(table.ReadStyleDefaults(&owner, &fonts));
    ASSERT_TRUE(loaded.ReadStyleDefaults(&loadedOwner, &fonts));
  }
  // Leaves `wanted` at kNoKey when the key does not matter; a test that must recognise the key
  // later passes one, such as 40 for "Title" or 65531 for a rank format.
  std::uint16_t AddFormat(CStyleTable& t, std::u16string_view name, std::int32_t size,
                          std::uint16_t wanted = CStyleTable::kNoKey) {
    StyleFormatRecord record{};
    InitStyleFormatRecord(record);
    record.CharSize = size;
    std::uint16_t key = 0;
    EXPECT_EQ(t.AddStyleFormat(record, name, &key, wanted), CStyleTable::kAdded);
    return key;
  }
  // The decoration stores are made in owner.table, so this helper fits `table` and not `loaded`.
  // With textEntry left at -1 the stores are still created but stay empty, which is what the tests
  // expect to read back as u"".
  std::uint16_t AddPage(std::u16string_view name, std::int32_t width, int textEntry = -1,
                        std::u16string_view text = u"") {
    auto record = std::make_unique<PageStyleRecord>();
    InitListPageStyleRecord(*record, false, false, false);
    record->PageWidth = width;
    EXPECT_TRUE(CStyleTable::CreatePageDecoStores(record->Decorations, &owner.table, kDecorationCount));
    if (textEntry >= 0) SetText(owner.table, record->Decorations[textEntry].StoreNumber, text);
    std::uint16_t key = 0;
    EXPECT_EQ(table.AddPageStyle(*record, name, &key), CStyleTable::kAdded);
    return key;
  }
  // Inserts at position 0 and does not clear the store, so text already there would stay behind
  // the new text. A failed ASSERT leaves only this helper, marks the test as failed and lets the
  // caller go on.
  static void SetText(CTextStoreTable& stores, std::uint16_t number, std::u16string_view text) {
    CTextStore* store = nullptr;
    ASSERT_TRUE(stores.GetStore(number, store));
    ASSERT_EQ(store->InsertUnitsDefault(0, static_cast<std::int32_t>(text.size()), text.data()),
              static_cast<std::int32_t>(text.size()));
  }
  std::u16string LoadedText(std::uint16_t number) {
    CTextStore* store = nullptr;
    if (!loadedOwner.table.GetStore(number, store) || !store) return u"<none>";
    // Count() is one more than the length of the text: an empty store counts 1 and gives size 0.
    // The subtraction relies on Count() being at least 1.
    std::u16string text(static_cast<std::size_t>(store->Count() - 1), u'\0');
    EXPECT_EQ(store->ReadUnits(0, static_cast<std::int32_t>(text.size()), text.data()), static_cast<std::int32_t>(text.size()));
    return text;
  }
  // `it` carries the position from FirstStore to NextStore, so the same variable has to be handed
  // to both.
  static std::size_t StoreCount(CTextStoreTable& stores) {
    std::size_t n = 0;
    std::size_t it = 0;
    for (CTextStore* s = stores.FirstStore(it); s; s = stores.NextStore(it)) ++n;
    return n;
  }
  // The stream is opened exclusively but released when the local pointer goes at return, so a
  // check does not block a later read or write of the same name. Any result other than S_OK counts
  // as absent.
  bool HasStream(const char16_t* name) {
    std::shared_ptr<platform::Stream> stream;
    return storage->OpenStream(name, platform::STGM_READ | platform::STGM_SHARE_EXCLUSIVE, &stream) ==
           platform::S_OK;
  }
  // A style stream written by hand: version, directory and records.
  void WriteStream(const char16_t* name, std::uint16_t major,
                   const std::vector<std::pair<std::u16string, std::vector<std::uint8_t>>>& records) {
    // STGM_CREATE matters here because one test writes the same stream name several times into one
    // storage.
    std::shared_ptr<platform::Stream> stream;
    ASSERT_EQ(storage->CreateStream(name, platform::STGM_CREATE | platform::STGM_READWRITE |
                                              platform::STGM_SHARE_EXCLUSIVE, &stream),
              platform::S_OK);
    CChunkedStream chunked;
    ASSERT_TRUE(chunked.Open(stream.get(), false, CChunkedStream::kWritable));
    // The version comes before the chunks. `major` is the stream's own number, 1 in the streams
    // meant to be readable, and is separate from the 5 or 6 that callers pass to the readers.
    ASSERT_EQ(WriteStyleStreamVersion(chunked, major, 2), 1);
    StyleNameDirectory directory;
    // Records take consecutive chunks from kFirstRecordChunk on, and the directory ties each name
    // to its chunk number. The 9 is the stored key, the same for each record, which suits callers
    // that pass a single record.
    std::uint32_t chunk = StyleNameDirectory::kFirstRecordChunk;
    for (const auto& [recordName, bytes] : records) {
      ASSERT_TRUE(chunked.OpenChunkForWrite(chunk));
      ASSERT_EQ(chunked.WriteChunk(bytes.data(), static_cast<std::uint32_t>(bytes.size())), bytes.size());
      ASSERT_TRUE(chunked.CloseChunk());
      ASSERT_TRUE(directory.Add(recordName, static_cast<std::int32_t>(chunk), 9));
      ++chunk;
    }
    // The directory can be written only now, as the loop above has just filled it with the chunk
    // numbers.
    ASSERT_EQ(directory.Write(chunked), StyleNameDirectory::kOk);
    ASSERT_TRUE(chunked.Close(true));
  }

  std::shared_ptr<platform::Storage> storage;
  // Declared before `loaded`, which was given a pointer to it in SetUp. Members are destroyed in
  // reverse order, so the table goes before its owner.
  testing::StateOwner loadedOwner;
  CStyleTable loaded;
};

// A style format record named "ランク３" (three units and the NUL) with no groups.
const std::vector<std::uint8_t> kRankThreeRecord =
    Bytes({0x55, 0x55, 0x00, 0x0E, 0x00, 0x04, 0x30, 0xE9, 0x30, 0xF3, 0x30, 0xAF, 0xFF, 0x13, 0xFF, 0xFF, 0x00, 0x00});

// Title asks for key 40 while the other styles let the table choose, so both ways of getting a key
// pass through the streams.
TEST_F(StyleStreamsTest, SavedStylesLoadBackWithKeysRecordsAndTexts) {
  AddFormat(table, u"Body", 1050);
  AddFormat(table, u"Title", 2400, 40);
  AddPage(u"P1", 18200);
  AddPage(u"P2", 25700, 5, u"footer");
  SetText(owner.table, table.DocumentPageStyle().Decorations[2].StoreNumber, u"running head");
  ASSERT_TRUE(table.WriteStyleStreams(*storage, 6, 0, style_streams::kAll));

  ASSERT_TRUE(loaded.ReadStyleStreams(*storage, 6, 0, style_streams::kAll));
  ASSERT_EQ(loaded.StyleFormatCount(), 2u);
  EXPECT_EQ(loaded.FindStyleFormatByName(u"Body")->record.CharSize, 1050);
  EXPECT_EQ(loaded.FindStyleFormatByName(u"Title")->key, 40);
  EXPECT_EQ(loaded.FindStyleFormatByName(u"Title")->record.CharSize, 2400);
  ASSERT_EQ(loaded.PageStyleCount(), 2u);
  const CPageStyleBuffer* second = loaded.FindPageStyleByName(u"P2");
  ASSERT_NE(second, nullptr);
  // P2 was added second without asking for a key and got 2; the same number has to come back.
  EXPECT_EQ(second->key, 2);
  EXPECT_EQ(second->record.PageWidth, 25700);
  // The text must return to its own entry of its own style. Entry 4 of P2 and entry 5 of P1 are
  // read as well, to catch a text that slipped to a neighbouring entry or to the other page style.
  EXPECT_EQ(LoadedText(second->record.Decorations[5].StoreNumber), u"footer");
  EXPECT_EQ(LoadedText(second->record.Decorations[4].StoreNumber), u"");
  EXPECT_EQ(LoadedText(loaded.FindPageStyleByName(u"P1")->record.Decorations[5].StoreNumber), u"");
  EXPECT_EQ(LoadedText(loaded.DocumentPageStyle().Decorations[2].StoreNumber), u"running head");
  // Filling the stores on load must not leave steps that the user could undo, nor mark a document
  // modified that was merely opened.
  EXPECT_EQ(loadedOwner.log.UndoCount(), 0u);
  EXPECT_EQ(loadedOwner.state & testing::StateOwner::kModified, 0u) << "loading is no edit";
}

TEST_F(StyleStreamsTest, ADecorationTextWhosePositionTableCannotBeWrittenFailsTheWrite) {
  std::shared_ptr<platform::Stream> stream;
  ASSERT_EQ(storage->CreateStream(u"texts", platform::STGM_CREATE | platform::STGM_READWRITE |
                                                platform::STGM_SHARE_EXCLUSIVE, &stream),
            platform::S_OK);
  CChunkedStream chunked;
  ASSERT_TRUE(chunked.Open(stream.get(), false, CChunkedStream::kWritable));
  PageDecorationEntry entries[kDecorationCount]{};
  ASSERT_TRUE(CStyleTable::CreatePageDecoStores(entries, &owner.table, kDecorationCount));
  SetText(owner.table, entries[1].StoreNumber, u"head");
  // Entry 1 holds text, yet with 0 as the last argument the call has to succeed. The failing call
  // below passes kDecorationCount and a table built on nullptr.
  EXPECT_TRUE(WriteDecorationTexts(chunked, &owner.table, entries, 0)) << "no marks: nothing to write, no failure";

  // Stores without a control have nothing to write their position tables through.
  CTextStoreTable ownerless(nullptr);
  PageDecorationEntry orphans[kDecorationCount]{};
  ASSERT_TRUE(CStyleTable::CreatePageDecoStores(orphans, &ownerless, kDecorationCount));
  SetText(ownerless, orphans[1].StoreNumber, u"head");
  // Creating the stores and inserting the text both work without a control, so the trouble first
  // shows while writing. It has to reach the caller as false, or a save would seem complete with a
  // text missing.
  EXPECT_FALSE(WriteDecorationTexts(chunked, &ownerless, orphans, kDecorationCount));
}

// The first write comes from `table` and puts streams into the storage; the second comes from
// `loaded`, which has no styles and no texts, and goes to the same storage. Streams left from the
// first write would bring the old styles back at the next load.
TEST_F(StyleStreamsTest, EmptyTablesRemoveOldStreams) {
  AddFormat(table, u"Body", 1050);
  AddPage(u"P1", 18200, 1, u"x");
  SetText(owner.table, table.DocumentPageStyle().Decorations[1].StoreNumber, u"y");
  ASSERT_TRUE(table.WriteStyleStreams(*storage, 6, 0, style_streams::kAll));
  ASSERT_TRUE(HasStream(u"Header"));
  // The page-number text, once taken and then emptied, is nothing to keep either.
  const std::uint16_t pageNumber = loaded.DocumentPageStyle().Decorations[CStyleTable::kPageNumberEntry].StoreNumber;
  static_cast<void>(loaded.GetPageDecoStore(0, CStyleTable::kPageNumberEntry));  // takes the default text
  // The length is checked to be above 0 so that the deletion below really empties a text; on a
  // store that never took the default it would prove nothing.
  const auto taken = static_cast<std::int32_t>(LoadedText(pageNumber).size());
  ASSERT_GT(taken, 0);
  CTextStore* store = nullptr;
  ASSERT_TRUE(loadedOwner.table.GetStore(pageNumber, store));
  ASSERT_EQ(store->DeleteUnits(0, taken), taken);
  ASSERT_TRUE(loaded.WriteStyleStreams(*storage, 6, 0, style_streams::kAll));
  for (const char16_t* name : {u"TextLayoutStyle", u"PageLayoutStyle", u"PageLayoutStyleHeader", u"Header"}) {
    EXPECT_FALSE(HasStream(name));
  }
}

TEST_F(StyleStreamsTest, PreviousVersionNamesRankFormatsAndWritesOnlyTheUsedOnes) {
  // In the table the rank format's name is two units, 0xFFFF and the rank 3. Written for version 5
  // it becomes the readable "ランク３", and reading keeps that form, as the name check at the end
  // shows.
  AddFormat(table, u"\uFFFF\u0003", 10, 65531);
  ASSERT_TRUE(table.WriteStyleStreams(*storage, 5, 0, style_streams::kStyleFormats));
  EXPECT_FALSE(HasStream(u"TextLayoutStyle")) << "an unused rank format is not written";

  // Nothing but this mark changes between the two writes, so it alone decides whether the format
  // is written. Before it the table had nothing to write for version 5, and no stream was made.
  table.MarkStyleFormatUsed(65531);
  ASSERT_TRUE(table.WriteStyleStreams(*storage, 5, 0, style_streams::kStyleFormats));
  ASSERT_TRUE(loaded.ReadStyleStreams(*storage, 5, 0, style_streams::kStyleFormats));
  ASSERT_EQ(loaded.StyleFormatCount(), 1u);
  EXPECT_EQ(loaded.StyleFormatAt(0)->name, u"ランク３");
  EXPECT_EQ(loaded.StyleFormatAt(0)->key, 65531);
}

TEST_F(StyleStreamsTest, PreviousVersionRankNamesGetTheirRankKeys) {
  // One stream is read twice, and the version argument decides the key. For 5 the name "ランク３"
  // gives 65531 and the stored 9 is passed over; for 6 the stored 9 counts. Index 0 must hold the
  // format of the latest read, not the earlier one.
  WriteStream(u"TextLayoutStyle", 1, {{u"ランク３", kRankThreeRecord}});
  ASSERT_TRUE(loaded.ReadStyleStreams(*storage, 5, 0, style_streams::kStyleFormats));
  EXPECT_EQ(loaded.StyleFormatAt(0)->key, 65531);
  ASSERT_TRUE(loaded.ReadStyleStreams(*storage, 6, 0, style_streams::kStyleFormats));
  EXPECT_EQ(loaded.StyleFormatAt(0)->key, 9) << "the current version keeps the stored key";
}

TEST_F(StyleStreamsTest, DamagedOrNewerStreamsAreRefused) {
  struct Case {
    const char* what;
    std::uint16_t major;
    std::vector<std::uint8_t> record;
  };
  // Bytes 2 and 3 hold the length of what follows the first four bytes, high byte first: 0x000E is
  // 14, and 4 + 14 makes the 18 bytes of the good record. Resizing to 4 + 1100 = 1104 gives the
  // chunk as many bytes as it claims, so the refusal comes from the size limit and not from a
  // chunk that ends early.
  std::vector<std::uint8_t> tooLong = kRankThreeRecord;
  tooLong[2] = 0x04;  // length 1100 (0x044C): past the 1,024-byte record of a style format
  tooLong[3] = 0x4C;
  tooLong.resize(1104);
  std::vector<std::uint8_t> pageTag = kRankThreeRecord;
  // The first two bytes tell the kinds of record apart: 0x5555 for a style format, 0x4444 for a
  // page style. Length and content stay as in the good record, so the tag alone is wrong.
  pageTag[0] = pageTag[1] = 0x44;
  const Case cases[] = {{"major version 2", 2, kRankThreeRecord},
                        {"record past its buffer", 1, tooLong},
                        {"page style record", 1, pageTag}};
  // Each case differs from a readable stream in one point. The reader is called directly because
  // its status shows kDamaged, and the count shows that no part of a refused stream stays in the
  // table.
  for (const Case& c : cases) {
    WriteStream(u"TextLayoutStyle", c.major, {{u"ランク３", c.record}});
    EXPECT_EQ(loaded.ReadTextLayoutStyle(*storage, 6), style_streams::kDamaged) << c.what;
    EXPECT_EQ(loaded.StyleFormatCount(), 0u) << c.what;
  }
}

// A page style made from the built-in values, in its page part, its format
// part and every decoration entry: LineEndType (0) and Justification (1)
// differ in each and must both come back.
TEST_F(StyleStreamsTest, ABuiltInPageStyleLoadsBackWhole) {
  auto record = std::make_unique<PageStyleRecord>();
  InitListPageStyleRecord(*record, true, true, true);
  // The two values must differ at the start, or a load that swapped the fields or filled both
  // alike would go unnoticed.
  ASSERT_EQ(record->Attrs.LineEndType, 0);
  ASSERT_EQ(record->Attrs.Justification, 1);
  ASSERT_TRUE(CStyleTable::CreatePageDecoStores(record->Decorations, &owner.table, kDecorationCount));
  // Copied before the style is added, so the comparison goes back to the record as built and not
  // to what the table keeps.
  auto expected = std::make_unique<PageStyleRecord>(*record);
  ASSERT_EQ(table.AddPageStyle(*record, u"Built-in", nullptr), CStyleTable::kAdded);
  const PageStyleRecord& stored = table.PageStyleAt(0)->record;
  // PageCode is taken from the stored record, which leaves the comparison independent of what
  // adding the style put there.
  expected->PageCode = stored.PageCode;
  ASSERT_TRUE(table.WriteStyleStreams(*storage, 6, 0, style_streams::kPageStyles));
  ASSERT_TRUE(loaded.ReadStyleStreams(*storage, 6, 0, style_streams::kPageStyles));
  ASSERT_EQ(loaded.PageStyleCount(), 1u);
  auto back = std::make_unique<PageStyleRecord>(loaded.PageStyleAt(0)->record);
  // The loaded stores live in the other owner's table and have numbers of their own, so these are
  // levelled before the records are compared as a whole.
  for (int i = 0; i < kDecorationCount; ++i) back->Decorations[i].StoreNumber = expected->Decorations[i].StoreNumber;
  EXPECT_EQ(back->Attrs.LineEndType, 0);
  EXPECT_EQ(back->Attrs.Justification, 1);
  EXPECT_EQ(back->FormatPart.LineEndType, expected->FormatPart.LineEndType);
  EXPECT_EQ(back->FormatPart.Justification, expected->FormatPart.Justification);
  for (int i = 0; i < kDecorationCount; ++i) {
    EXPECT_EQ(back->Decorations[i].LineEndType, expected->Decorations[i].LineEndType) << i;
    EXPECT_EQ(back->Decorations[i].Justification, expected->Decorations[i].Justification) << i;
  }
  testing::MatchTabSlotsPastCount(*expected, *back);
  EXPECT_TRUE(*back == *expected) << "every field";
}

// A table filled by an older writer may hold a name the table now refuses;
// the record is refused alone and the rest of the styles load.
TEST_F(StyleStreamsTest, ARecordWithANameTooLongIsRefusedAloneAndTheRestLoad) {
  // The overlong name stands between two good styles in both lists. Loading must therefore go on
  // after a refusal, and not merely keep what came before it.
  const std::u16string longName(33, u'x');
  AddFormat(table, u"Body", 1050);
  auto format = std::make_unique<CStyleEntry>();
  InitStyleFormatRecord(format->record);
  format->name = longName;
  format->key = 77;
  // The Append call puts the entry in as it is and takes ownership; AddStyleFormat is the path on
  // which a name can be refused.
  table.AppendLoadedStyleFormat(std::move(format));
  AddFormat(table, u"Tail", 1200);
  AddPage(u"P1", 18200);
  auto page = std::make_unique<CPageStyleBuffer>();
  InitListPageStyleRecord(page->record, false, false, false);
  ASSERT_TRUE(CStyleTable::CreatePageDecoStores(page->record.Decorations, &owner.table, kDecorationCount));
  // This text is written along with the others, so the reader has to pass over "lost" and still
  // hand "footer" to P2.
  SetText(owner.table, page->record.Decorations[2].StoreNumber, u"lost");
  page->name = longName;
  page->key = 9;
  table.AppendLoadedPageStyle(std::move(page));
  AddPage(u"P2", 25700, 5, u"footer");
  ASSERT_TRUE(table.WriteStyleStreams(*storage, 6, 0, style_streams::kAll));

  const std::size_t storesBefore = StoreCount(loadedOwner.table);
  ASSERT_TRUE(loaded.ReadStyleStreams(*storage, 6, 0, style_streams::kAll));
  ASSERT_EQ(loaded.StyleFormatCount(), 2u);
  EXPECT_EQ(loaded.StyleFormatAt(0)->name, u"Body");
  EXPECT_EQ(loaded.StyleFormatAt(1)->name, u"Tail");
  EXPECT_EQ(loaded.StyleFormatAt(1)->record.CharSize, 1200);
  ASSERT_EQ(loaded.PageStyleCount(), 2u);
  EXPECT_EQ(loaded.PageStyleAt(1)->name, u"P2");
  EXPECT_EQ(LoadedText(loaded.PageStyleAt(1)->record.Decorations[5].StoreNumber), u"footer");
  // Of the three page styles in the stream two are kept, and each brings kDecorationCount stores.
  // Stores left by the refused one would make it 3 * kDecorationCount, held by no style.
  EXPECT_EQ(StoreCount(loadedOwner.table), storesBefore + 2 * kDecorationCount)
      << "the refused page style leaves no stores behind";
}

TEST_F(StyleStreamsTest, StyleFormatChunkIsRefusedByThePageStyleReader) {
  // Counterpart of the page style record in the text layout stream: here a 0x5555 record stands
  // where page styles are read. The stream's major version is 1, so the version is not the reason
  // for the refusal.
  WriteStream(u"PageLayoutStyle", 1, {{u"ランク３", kRankThreeRecord}});
  EXPECT_EQ(loaded.ReadPageLayoutStyle(*storage, 6, true), style_streams::kDamaged);
  EXPECT_EQ(loaded.PageStyleCount(), 0u);
}

TEST_F(StyleStreamsTest, PageStylesWithoutTheirTextStreamGetEmptyStores) {
  AddPage(u"P2", 25700, 5, u"footer");
  ASSERT_TRUE(table.WriteStyleStreams(*storage, 6, 0, style_streams::kPageStyles));
  ASSERT_EQ(storage->DestroyElement(u"PageLayoutStyleHeader"), platform::S_OK);
  ASSERT_TRUE(loaded.ReadStyleStreams(*storage, 6, 0, style_streams::kPageStyles));
  ASSERT_EQ(loaded.PageStyleCount(), 1u);
  for (const auto& entry : loaded.PageStyleAt(0)->record.Decorations) EXPECT_EQ(LoadedText(entry.StoreNumber), u"");
}

// A file without decoration texts has none: the side texts left from before
// go, and so does the page-number format a new document took, because a
// format emptied on purpose is saved without texts. A file that keeps no
// format of its own (an RTF file's document) is given a new document's by
// WriteNewDocumentHeader, and loads with it.
TEST_F(StyleStreamsTest, WithoutHeaderTextsEveryDecorationIsEmptyUnlessANewDocumentsFormatWasWritten) {
  // Asking for the page-number store is what fills it with the default format. The text is then
  // read from `table` and serves as the reference for what `loaded` shows later.
  static_cast<void>(table.GetPageDecoStore(CStyleTable::kNoKey, CStyleTable::kPageNumberEntry));
  CTextStore* fresh = nullptr;
  ASSERT_TRUE(owner.table.GetStore(table.DocumentPageStyle().Decorations[CStyleTable::kPageNumberEntry].StoreNumber,
                                   fresh));
  std::u16string format(static_cast<std::size_t>(fresh->Count() - 1), u'\0');
  ASSERT_EQ(fresh->ReadUnits(0, static_cast<std::int32_t>(format.size()), format.data()),
            static_cast<std::int32_t>(format.size()));
  ASSERT_NE(format.find(u'?'), std::u16string::npos) << "a new document's format places its number";

  // The loading table took its own new document's format first.
  static_cast<void>(loaded.GetPageDecoStore(CStyleTable::kNoKey, CStyleTable::kPageNumberEntry));
  // A reference into the table's own record, so the checks after each load use the store numbers
  // that are current then.
  const auto& decorations = loaded.DocumentPageStyle().Decorations;
  ASSERT_EQ(LoadedText(decorations[CStyleTable::kPageNumberEntry].StoreNumber), format);
  SetText(loadedOwner.table, decorations[2].StoreNumber, u"left over");
  ASSERT_FALSE(HasStream(u"Header"));
  ASSERT_TRUE(loaded.ReadStyleStreams(*storage, 6, 0, style_streams::kHeaderOnly));
  for (int i = 0; i < kDecorationCount; ++i) EXPECT_EQ(LoadedText(decorations[i].StoreNumber), u"") << i;
  EXPECT_EQ(loadedOwner.log.UndoCount(), 0u);

  // The load before emptied entry 2, so it is filled again; otherwise the second load would have
  // no old text to remove.
  SetText(loadedOwner.table, decorations[2].StoreNumber, u"left over");
  ASSERT_EQ(WriteNewDocumentHeader(*storage), style_streams::kOk);
  ASSERT_TRUE(HasStream(u"Header"));
  ASSERT_TRUE(loaded.ReadStyleStreams(*storage, 6, 0, style_streams::kHeaderOnly));
  EXPECT_EQ(LoadedText(decorations[CStyleTable::kPageNumberEntry].StoreNumber), format);
  // Starts at 1 because entry 0 is the page number, the one decoration that has a text now.
  for (int i = 1; i < kDecorationCount; ++i) EXPECT_EQ(LoadedText(decorations[i].StoreNumber), u"") << i;
}

}  // namespace
}  // namespace mavo::ovmavo
