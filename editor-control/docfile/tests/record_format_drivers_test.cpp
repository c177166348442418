/*
 * Saves and loads documents in the two older record layouts, versions 3 and 4, through the
 * control's record-format and storage drivers, and checks result codes, styles, text and raw
 * streams. Most tests write a file from one editor into an in-memory compound file, sometimes
 * patch a stream of it, and load it into a fresh editor, so nothing is shared but the file. Where
 * a driver cannot produce the wanted file, the record codec is run directly, its document side and
 * operation set before streams are prepared and written. Several tests also check that the
 * document's figure manager is left without a renumber table, after failures too.
 */
#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "editor-control/attributes/page_index_link_table.h"
#include "editor-control/attributes/page_style_record.h"
#include "editor-control/attributes/style_format_record.h"
#include "editor-control/attributes/style_record_defaults.h"
#include "editor-control/attributes/style_table.h"
#include "editor-control/docfile/doc_stream_table.h"
#include "editor-control/docfile/file_transfer.h"
#include "editor-control/docfile/oldformat/fixed_records.h"
#include "editor-control/docfile/oldformat/held_settings.h"
#include "editor-control/docfile/oldformat/record_codec.h"
#include "editor-control/docfile/oldformat/tests/old_codec_fixture.h"
#include "editor-control/docfile/tests/document_file_fixture.h"
#include "editor-control/frames/figure_manager.h"
#include "editor-control/frames/frame.h"
#include "editor-control/frames/frame_table.h"
#include "editor-control/layout/layout_manager.h"
#include "editor-control/model/document_model.h"
#include "editor-control/shell/core/control_data_blocks.h"
#include "editor-control/textstore/tables/merge_data_table.h"
#include "editor-control/textstore/tables/named_range_table.h"
#include "editor-control/textstore/text_store.h"
#include "editor-control/textstore/text_store_table.h"
#include "platform/memory/movable_block.h"
#include "platform/storage/compound_file.h"
#include "platform/storage/file_properties.h"
#include "platform/storage/storage.h"

namespace mavo::ovmavo {
namespace {

constexpr std::uint32_t kStorageMode = STGM_CREATE | STGM_READWRITE | STGM_SHARE_EXCLUSIVE;

// Helpers that put styles into an editor and read them back, and that write a layout-only file.
// Those that hold ASSERTs return void, as the macro needs; their failure ends the helper, not the
// test.
class RecordFormatDriverTest : public DocumentFileTest {
 protected:
  static CStyleTable& Styles(Editor& e) { return *e.Control().GetDocumentModel()->GetStyleTable(); }

  static void AddPageStyle(Editor& e, std::u16string_view name, std::u16string_view header = {}) {
    CStyleTable& styles = Styles(e);
    // The record starts as the document's own page style and is then given a line length, so the
    // added style is complete without every field being set here.
    PageStyleRecord record{};
    ASSERT_EQ(styles.GetDocumentPageStyleListForm(record, false), 1);
    record.Attrs.LineLengthKind = 0;
    record.Attrs.LineLength = 40;
    // The stores must exist before the header is written: the text goes into the store whose
    // number stands in decoration 1.
    ASSERT_TRUE(CStyleTable::CreatePageDecoStores(record.Decorations, styles.TextStores(), kDecorationCount));
    if (!header.empty()) {
      CTextStore* store = nullptr;
      ASSERT_TRUE(styles.TextStores()->GetStore(record.Decorations[1].StoreNumber, store));
      const auto n = static_cast<std::int32_t>(header.size());
      ASSERT_EQ(store->InsertUnitsDefault(0, n, header.data()), n);
      // The text alone is not enough for the load tests: they also check that the switch and the
      // alignment set here come back.
      record.Decorations[1].OnFlag = 1;
      record.Decorations[1].Alignment = 1;
    }
    std::uint16_t key = 0;
    ASSERT_EQ(styles.AddPageStyle(record, name, &key), CStyleTable::kAdded);
  }
  static void AddStyleFormat(Editor& e, std::u16string_view name) {
    StyleFormatRecord record{};
    static_cast<void>(InitStyleFormatRecord(record));
    record.CharSize = 350;
    std::uint16_t key = 0;
    ASSERT_EQ(Styles(e).AddStyleFormat(record, name, &key), CStyleTable::kAdded);
  }
  // Inserts at position 0 and clears nothing, so TextOf gives back exactly this text just for a
  // store that was empty before.
  static void SetText(CStyleTable& styles, std::uint16_t number, std::u16string_view text) {
    CTextStore* store = nullptr;
    ASSERT_TRUE(styles.TextStores()->GetStore(number, store));
    const auto n = static_cast<std::int32_t>(text.size());
    ASSERT_EQ(store->InsertUnitsDefault(0, n, text.data()), n);
  }
  // Gives back a marker text instead of failing, so a missing or unreadable store shows up in the
  // caller's comparison.
  static std::u16string TextOf(CStyleTable& styles, std::uint16_t number) {
    CTextStore* store = nullptr;
    if (!styles.TextStores()->GetStore(number, store) || !store) return u"(none)";
    std::u16string text(static_cast<std::size_t>(store->Count() - 1), u'\0');
    if (store->ReadUnits(0, static_cast<std::int32_t>(text.size()), text.data()) != static_cast<std::int32_t>(text.size())) {
      return u"(unreadable)";
    }
    return text;
  }
  // Makes two-unit names, u'P' and 2 giving "PC". Sixteen of them are distinct, and a longer name
  // such as "P17" cannot clash with them.
  static std::u16string Named(char16_t head, int i) { return std::u16string{head, static_cast<char16_t>(u'A' + i)}; }
  // Whether a table still numbers figures on the document's figure manager
  // (every load and save lets its tables go, whatever its result).
  static bool FiguresStillNumbered(Editor& e) {
    // A control without a figure manager also answers true, so the tests, which expect false,
    // cannot pass merely because there is nothing to look at.
    const CFigureManager* figures = e.Control().GetFigureManager();
    return figures == nullptr || figures->RenumberTable() != nullptr;
  }

  // A version-4 file with the source's page layout, page styles and style
  // formats, written by the codec.
  static void WriteLayout(Editor& source, Storage& root) {
    // Declared before the codec, which is given its address, so it is destroyed after the codec.
    oldformat::testing::TestSide side;
    oldformat::CRecordCodec codec(source.Control().GetDocumentModel());
    codec.SetDocumentSide(&side);
    // The operation names the storage, the version and the direction, so it has to be set before
    // PrepareSave, and PrepareSave has to run before WriteStreams.
    codec.SetOperation(oldformat::CRecordCodec::kMainDocument, &root, 4, 0, oldformat::CRecordCodec::kSave);
    EXPECT_EQ(codec.PrepareSave(), 1);
    EXPECT_EQ(codec.WriteStreams(), 1);
  }
  static std::shared_ptr<Storage> WriteLayoutFile(Editor& source) {
    std::shared_ptr<Storage> root;
    EXPECT_EQ(CreateMemoryCompoundFile(kStorageMode, &root), S_OK);
    // The storage stays null when it cannot be created; the guard keeps that failure from turning
    // into a null dereference.
    if (root) WriteLayout(source, *root);
    return root;
  }
};

TEST_F(RecordFormatDriverTest, LoadModesOutsideOpenInsertAndLayoutAreRefusedBeforeAnyStream) {
  Editor e(frame_);
  std::shared_ptr<Storage> empty;
  ASSERT_EQ(CreateMemoryCompoundFile(kStorageMode, &empty), S_OK);
  // 15 contains the bits of insert (2) and layout (3) and is refused all the same: the mode counts
  // as a whole value, not bit by bit.
  for (const std::uint32_t mode : {1u, 4u, 8u, 15u}) {
    EXPECT_EQ(e.Control().LoadRecordFormat(*empty, 3, mode), kDocUnsupported) << mode;
  }
  // Open reaches the streams: an empty file has no document records.
  EXPECT_EQ(e.Control().LoadRecordFormat(*empty, 3, 0), -20);
  // The storage driver hands the codec's -20 through unchanged.
  EXPECT_EQ(e.Control().LoadDocumentStorage(*empty, 3, 0, nullptr, true), -20);
  // An insert reads like an open, but the document's driver does not send one there.
  EXPECT_EQ(e.Control().LoadRecordFormat(*empty, 4, 2), -20);
  EXPECT_FALSE(FiguresStillNumbered(e)) << "a load stopped by the file lets its figure table go";
  EXPECT_EQ(e.Control().LoadDocumentStorage(*empty, 4, 2, nullptr, true), kDocUnsupported);
}

TEST_F(RecordFormatDriverTest, APageLayoutIsTakenFromAnOlderFileWithItsStylesOnlyWhenAsked) {
  Editor source(frame_);
  DocumentPageStyleRecord doc = Styles(source).DocumentPageStyle();
  // Both sizes must differ from a new document's, or finding them after the load would prove
  // nothing; the width is checked for that before each load.
  doc.PageWidth = 25700;
  doc.PageHeight = 36400;
  doc.LineLength = 45;
  // Decoration 5 serves as the page foot here, as decoration 1 serves as the header in
  // AddPageStyle.
  doc.Decorations[5].OnFlag = 1;
  doc.Decorations[5].Alignment = 2;
  ASSERT_EQ(Styles(source).SetDocumentPageStyle(doc, true), 1);
  SetText(Styles(source), doc.Decorations[5].StoreNumber, u"Page foot");
  AddPageStyle(source, u"PageX", u"Chapter one");
  AddStyleFormat(source, u"FormatX");
  const std::shared_ptr<Storage> file = WriteLayoutFile(source);

  const struct {
    // The low part, 3, asks for the page layout; bit 0x100 asks for the styles as well.
    std::uint32_t flags;
    bool styles;
  } cases[] = {{3, false}, {0x103, true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.flags);
    // A new editor for each case, so styles taken in one cannot be found in the other.
    Editor into(frame_);
    ASSERT_NE(Styles(into).DocumentPageStyle().PageWidth, 25700);
    // Text typed before the load shows that taking a layout replaces page data and not the body.
    into.Type(u"kept");
    ASSERT_EQ(into.Control().LoadDocumentStorage(*file, 4, c.flags, nullptr, true), kDocOk);
    EXPECT_EQ(Styles(into).DocumentPageStyle().PageWidth, 25700);
    EXPECT_EQ(Styles(into).DocumentPageStyle().PageHeight, 36400);
    // The document's footer came along too.
    const PageDecorationEntry& foot = Styles(into).DocumentPageStyle().Decorations[5];
    // The store number is looked up in the receiving document's own table, so the footer must have
    // been copied there; a number carried over from the file would not be enough.
    EXPECT_EQ(TextOf(Styles(into), foot.StoreNumber), u"Page foot");
    EXPECT_EQ(foot.OnFlag, 1);
    EXPECT_EQ(foot.Alignment, 2);
    const CPageStyleBuffer* taken = Styles(into).FindPageStyleByName(u"PageX");
    // An EXPECT and not an ASSERT, because a null pointer is the right answer when no styles were
    // asked for.
    EXPECT_EQ(taken != nullptr, c.styles);
    if (taken) {
      // Its header came along as the decoration's text and alignment.
      const PageDecorationEntry& head = taken->record.Decorations[1];
      EXPECT_EQ(TextOf(Styles(into), head.StoreNumber), u"Chapter one");
      EXPECT_EQ(head.OnFlag, 1);
      EXPECT_EQ(head.Alignment, 1);
    }
    EXPECT_EQ(Styles(into).FindStyleFormatByName(u"FormatX") != nullptr, c.styles);
    EXPECT_EQ(into.MainText(), u"kept") << "taking a layout leaves the text";
  }
}

// The pages the document was laid out on before are gone once it takes an
// older file's page layout: it is laid out again on the file's pages.
TEST_F(RecordFormatDriverTest, TakingAnOlderFilesPageLayoutLaysTheDocumentOutAgain) {
  Editor source(frame_);
  DocumentPageStyleRecord doc = Styles(source).DocumentPageStyle();
  // Halving the height leaves the width and the line length alone, so a higher page count comes
  // from the page height.
  doc.PageHeight /= 2;
  ASSERT_EQ(Styles(source).SetDocumentPageStyle(doc, true), 1);
  const std::shared_ptr<Storage> file = WriteLayoutFile(source);
  Editor into(frame_);
  // Enough lines for more than one page, which the ASSERT on the first count confirms.
  for (int i = 0; i < 80; ++i) into.Type(u"line\n");
  CALayoutManager* layout = into.Control().GetLayoutManager();
  ASSERT_NE(layout, nullptr);
  // Lays out page by page until LayoutNextPage returns true, then counts. The guard ends the loop
  // after 1000 calls, so a layout that never finishes gives a failed comparison and not a hang.
  // The lambda keeps using the layout manager fetched before the load.
  const auto pagesLaidOut = [&] {
    for (int guard = 0; guard < 1000 && !layout->LayoutNextPage(); ++guard) {
    }
    return layout->PageCount();
  };
  const std::int32_t before = pagesLaidOut();
  ASSERT_GT(before, 1);
  ASSERT_EQ(into.Control().LoadDocumentStorage(*file, 4, 3, nullptr, true), kDocOk);
  EXPECT_GT(pagesLaidOut(), before) << "pages half as tall hold the text on more of them";
}

TEST_F(RecordFormatDriverTest, AScriptTakesTheLayoutOfAnOlderFileByName) {
  Editor source(frame_);
  DocumentPageStyleRecord doc = Styles(source).DocumentPageStyle();
  doc.PageWidth = 25700;
  ASSERT_EQ(Styles(source).SetDocumentPageStyle(doc, true), 1);
  AddPageStyle(source, u"PageY", u"Running head");
  const auto path = folder_ / "older.omd";
  {
    // The inner block releases the storage before the script opens the file by its path; it was
    // created for exclusive use and would otherwise still be held.
    std::shared_ptr<Storage> root;
    ASSERT_EQ(CreateCompoundFile(path, kStorageMode, &root), S_OK);
    WriteLayout(source, *root);
    // The sixth release wrote the version-4 record format.
    FileProperties props;
    props.SetString(CFileTransfer::kPropCreator, CFileTransfer::kOwnCreator);
    props.SetInt(CFileTransfer::kPropCreatorVersion, 6);
    ASSERT_FALSE(Failed(props.Write(*root)));
    // The commit comes after both the layout streams and the properties, so the file on disk has
    // the two together.
    ASSERT_FALSE(Failed(root->Commit(STGC_DEFAULT)));
  }
  Editor into(frame_);
  // The script passes a path and nothing else, no version and no flags. That PageY arrives shows
  // that this route takes the styles along with the page layout.
  EXPECT_EQ(into.Call(u"LoadFormat", {U16(path)}).ToLong(), 0);
  EXPECT_EQ(Styles(into).DocumentPageStyle().PageWidth, 25700);
  EXPECT_NE(Styles(into).FindPageStyleByName(u"PageY"), nullptr);
}

// The limit is tested from both sides: sixteen page styles and sixteen style formats pass, a
// seventeenth of either stops the save with a code of its own.
TEST_F(RecordFormatDriverTest, ASaveRefusesMoreThanSixteenPageStylesOrStyleFormats) {
  std::shared_ptr<Storage> root;
  ASSERT_EQ(CreateMemoryCompoundFile(kStorageMode, &root), S_OK);
  {
    Editor e(frame_);
    EXPECT_EQ(e.Control().SaveRecordFormat(*root, 4, 8), kDocUnsupported) << "a fragment";
    for (int i = 0; i < 16; ++i) AddPageStyle(e, Named(u'P', i));
    for (int i = 0; i < 16; ++i) AddStyleFormat(e, Named(u'F', i));
    // Sixteen of each are saved and come back.
    EXPECT_EQ(e.Control().SaveRecordFormat(*root, 4, 0), 1);
    Editor back(frame_);
    ASSERT_EQ(back.Control().LoadRecordFormat(*root, 4, 0), 1);
    EXPECT_EQ(Styles(back).PageStyleCount(), 16u);
    // At least sixteen, not exactly: the table of the loading document may hold style formats
    // besides those of the file.
    EXPECT_GE(Styles(back).StyleFormatCount(), 16u);
    // Page styles still number sixteen here, so -191 can come from the style formats alone.
    AddStyleFormat(e, u"F17");
    EXPECT_EQ(e.Control().SaveRecordFormat(*root, 4, 0), -191);
    // Both limits are now exceeded and the answer changes to -187: the page styles decide before
    // the style formats do.
    AddPageStyle(e, u"P17");
    for (const int type : {3, 4, 8, 9}) EXPECT_EQ(e.Control().SaveRecordFormat(*root, type, 0), -187) << type;
    // The storage driver returns the same code as the record-format save.
    EXPECT_EQ(e.Control().SaveDocumentStorage(*root, 4, 0, nullptr, true), -187);
    EXPECT_FALSE(FiguresStillNumbered(e));
  }
}

// The payloads of three settings records the document does not read, in
// the order 0x3069, 0x306A, 0x3079 (empty: not in the file).
std::vector<oldformat::testing::Bytes> UnreadSettingsOf(Storage& root) {
  // The result has three entries in a fixed order, so callers can index it; a record missing from
  // stream 0 gives an empty entry in its place.
  const auto records = oldformat::testing::SplitRecords(oldformat::testing::StreamBytes(root, 0));
  std::vector<oldformat::testing::Bytes> out;
  for (const std::uint16_t id : {0x3069, 0x306A, 0x3079}) {
    const oldformat::testing::Record* r = oldformat::testing::Find(records, id);
    out.push_back(r ? r->payload : oldformat::testing::Bytes{});
  }
  return out;
}

// Goes through three stages: the values of a file come back after a load and a save in version 4,
// the first two of them also in version 3, and clearing the document drops them for defaults.
TEST_F(RecordFormatDriverTest, SettingsTheDocumentDoesNotReadGoBackAsItsFileHadThem) {
  // A file whose three unread settings records carry values of their own.
  std::shared_ptr<Storage> file;
  ASSERT_EQ(CreateMemoryCompoundFile(kStorageMode, &file), S_OK);
  {
    Editor source(frame_);
    source.Type(u"kept");
    oldformat::testing::TestSide side;
    oldformat::CRecordCodec codec(source.Control().GetDocumentModel());
    codec.SetDocumentSide(&side);
    codec.SetOperation(oldformat::CRecordCodec::kMainDocument, file.get(), 4, 0, oldformat::CRecordCodec::kSave);
    ASSERT_EQ(codec.PrepareSave(), 1);
    for (const std::uint16_t id : {0x3069, 0x306A, 0x3079}) {
      // The fill value differs for each record (0x3069 gives 41, 0x306A gives 42, 0x3079 gives
      // 57), so records exchanged on the way would be noticed. The values are set between
      // PrepareSave and WriteStreams, when the codec is ready but has written nothing.
      ASSERT_TRUE(codec.Held().Set(id, oldformat::testing::Filled(oldformat::HeldSettings::LayoutOf(id), id & 0x3F)));
    }
    ASSERT_EQ(codec.WriteStreams(), 1);
  }
  const auto theirs = UnreadSettingsOf(*file);
  // 240 bytes are ten steps of 24. The size is checked first because the entries are later read by
  // offset.
  ASSERT_EQ(theirs[2].size(), 240u);

  Editor e(frame_);
  ASSERT_EQ(e.Control().LoadRecordFormat(*file, 4, 0), 1);
  std::shared_ptr<Storage> saved;
  ASSERT_EQ(CreateMemoryCompoundFile(kStorageMode, &saved), S_OK);
  ASSERT_EQ(e.Control().SaveRecordFormat(*saved, 4, 0), 1);
  EXPECT_EQ(UnreadSettingsOf(*saved), theirs);
  // The earlier layout has no extended block.
  ASSERT_EQ(e.Control().SaveRecordFormat(*saved, 3, 0), 1);
  EXPECT_EQ(UnreadSettingsOf(*saved), (std::vector<oldformat::testing::Bytes>{theirs[0], theirs[1], {}}));

  // A new document writes what a document new to the format has: switches
  // 1, 1, 10000, 1, no page-number line, and nine default extended blocks.
  static_cast<void>(e.Control().ClearDocument());  // answers the repaint request
  // Saves over the same storage again, so the version-3 streams written before must be replaced,
  // not added to.
  ASSERT_EQ(e.Control().SaveRecordFormat(*saved, 4, 0), 1);
  const auto fresh = UnreadSettingsOf(*saved);
  // The values are 16 bits wide with the low byte first: 0x10, 0x27 is 0x2710, or 10000.
  EXPECT_EQ(fresh[0], (oldformat::testing::Bytes{1, 0, 1, 0, 0x10, 0x27, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0}));
  EXPECT_EQ(fresh[1], oldformat::testing::Bytes(16, 0));
  ASSERT_EQ(fresh[2].size(), 240u);
  // Entry 8, the last one looked at, is read at offsets 194 and 212; the tenth step of 24 bytes is
  // not checked.
  for (std::size_t entry = 0; entry < 9; ++entry) {
    EXPECT_EQ(oldformat::testing::Get16(fresh[2], 24 * entry + 2), 135);
    EXPECT_EQ(oldformat::testing::Get16(fresh[2], 24 * entry + 20), 78);
  }
}

// What a control reads from an older file it writes back as it read it:
// the record stream, the settings stream and the body, byte for byte. (A new
// document's page format settles on its first trip through the page layout:
// that record is held to the second trip.)
TEST_F(RecordFormatDriverTest, AnOlderFileReadAndSavedAgainKeepsItsStreamsByteForByte) {
  using oldformat::testing::SplitRecords;
  using oldformat::testing::StreamBytes;
  for (const int version : {3, 4}) {
    // File 0 is written by the source editor, file 1 after one load and save, file 2 after two.
    std::shared_ptr<Storage> files[3];
    for (auto& file : files) ASSERT_EQ(CreateMemoryCompoundFile(kStorageMode, &file), S_OK);
    {
      Editor source(frame_);
      source.Type(u"first line\nsecond line");
      AddPageStyle(source, u"Wide", u"head");
      AddStyleFormat(source, u"Large");
      CDocumentModel* model = source.Control().GetDocumentModel();
      // A link path, a merge source and a record count give the round trip more to carry than text
      // and styles.
      model->GetPageIndexLinks(0)->SetIndexFilePath(u"/data/index/terms.omd");
      model->GetMergeData(1)->SetSource(u"/data/list.csv", u"", CMergeDataTable::kNamesFromRecordCount);
      model->GetMergeData(0)->SetRecordCount(12);
      ASSERT_EQ(source.Control().SaveRecordFormat(*files[0], version, 0), 1) << version;
    }
    // Each trip uses a new editor, so whatever reaches the next file must have come out of the
    // previous one.
    for (int trip = 1; trip < 3; ++trip) {
      Editor back(frame_);
      ASSERT_EQ(back.Control().LoadRecordFormat(*files[trip - 1], version, 0), 1) << version;
      EXPECT_EQ(back.MainText(), u"first line\nsecond line");
      ASSERT_EQ(back.Control().SaveRecordFormat(*files[trip], version, 0), 1) << version;
    }
    for (const std::uint32_t stream : {16u, 2u, 3u, 15u}) {
      const auto written = StreamBytes(*files[0], stream);
      // Without this check two files that both lack the stream would compare as equal.
      EXPECT_FALSE(written.empty()) << version << " stream " << stream;
      EXPECT_EQ(StreamBytes(*files[1], stream), written) << version << " stream " << stream;
    }
    const auto first = SplitRecords(StreamBytes(*files[0], 0));
    const auto second = SplitRecords(StreamBytes(*files[1], 0));
    const auto third = SplitRecords(StreamBytes(*files[2], 0));
    // Must hold before the loop, which walks both lists by the same index.
    ASSERT_EQ(second.size(), first.size()) << version;
    for (std::size_t i = 0; i < first.size(); ++i) {
      EXPECT_EQ(second[i].id, first[i].id) << version;
      // The page format record may change between files 0 and 1. It is covered by the last check
      // of the loop, which compares the whole of stream 0 in files 1 and 2.
      if (first[i].id == 0x3062) continue;
      EXPECT_EQ(second[i].payload, first[i].payload) << version << " record " << std::hex << first[i].id;
    }
    // These records are looked for in the first file, so the comparison above cannot pass with
    // them missing from both.
    for (const std::uint16_t id : {0x3151, 0x3161, 0x3162, 0x30A1}) {
      const bool written = id != 0x3162 || version == 4;  // version 3 carries the count elsewhere
      EXPECT_EQ(oldformat::testing::Find(first, id) != nullptr, written) << version << " " << std::hex << id;
    }
    EXPECT_EQ(StreamBytes(*files[2], 0), StreamBytes(*files[1], 0)) << version;
  }
}

TEST_F(RecordFormatDriverTest, TheControlAnswersForTheDocumentThroughASaveAndALoad) {
  std::shared_ptr<Storage> root;
  ASSERT_EQ(CreateMemoryCompoundFile(kStorageMode, &root), S_OK);
  // Five different bytes, so a reversed, shifted or shortened block would not compare equal.
  const oldformat::testing::Bytes cells = {9, 8, 7, 6, 5};
  {
    Editor source(frame_);
    source.Type(u"answered");
    CControlDataBlocks& blocks = source.Control().DataBlocks();
    ASSERT_TRUE(blocks.Create(kDataBlockCell));
    ASSERT_EQ(blocks.Append(cells.size(), cells.data()), cells.size());
    // The block is created, filled and closed before the save; the loading side selects, reads and
    // closes in the same way.
    blocks.Close();
    source.Control().GetDocumentModel()->GetPageIndexLinks(0)->SetIndexFilePath(u"/data/index/terms.omd");
    ASSERT_EQ(source.Control().SaveRecordFormat(*root, 4, 0), 1);
    const auto records = oldformat::testing::SplitRecords(oldformat::testing::StreamBytes(*root, 0));
    // Looks into the written file first, so a failure can be told apart: a record that was not
    // saved, or one that was saved and not taken by the load.
    for (const std::uint16_t id : {0x3051, 0x3056, 0x305D}) {
      EXPECT_NE(oldformat::testing::Find(records, id), nullptr) << std::hex << id;
    }
  }
  Editor back(frame_);
  ASSERT_EQ(back.Control().LoadRecordFormat(*root, 4, 0), 1);
  EXPECT_EQ(back.MainText(), u"answered");
  CControlDataBlocks& blocks = back.Control().DataBlocks();
  // The length is an ASSERT because the buffer below is sized from the expected bytes.
  ASSERT_EQ(blocks.LengthOf(kDataBlockCell), static_cast<std::int64_t>(cells.size()));
  ASSERT_TRUE(blocks.Select(kDataBlockCell));
  oldformat::testing::Bytes read(cells.size());
  EXPECT_EQ(blocks.Read(0, read.size(), read.data()), read.size());
  blocks.Close();
  EXPECT_EQ(read, cells);
  // The path was set through argument 0 and is read through argument 1, so the load must leave it
  // where that table finds it too.
  EXPECT_EQ(back.Control().GetDocumentModel()->GetPageIndexLinks(1)->IndexFilePath(), u"/data/index/terms.omd");
}

// Named ranges travel as the settings stream's name and entry records: the
// names come back at once, each entry when the text asks for its number.
TEST_F(RecordFormatDriverTest, NamedRangesGoThroughASaveAndALoadOfBothVersions) {
  for (const int version : {3, 4}) {
    SCOPED_TRACE(version);
    std::shared_ptr<Storage> root;
    ASSERT_EQ(CreateMemoryCompoundFile(kStorageMode, &root), S_OK);
    {
      Editor source(frame_);
      source.Type(u"ranged");
      CNamedRangeTable* ranges = source.Control().GetDocumentModel()->GetNamedRanges(1);
      ASSERT_NE(ranges, nullptr);
      const std::uint16_t first = ranges->AddName(u"First", true);
      const std::uint16_t second = ranges->AddName(u"Second", true);
      // The first field is the kind. Kind 4 is not written, and as this is the sole entry of
      // "First", the name goes as well; the entry of kind 3 keeps "Second" in the file.
      const NamedRangeValue dropped{4, 0};
      const NamedRangeValue kept{3, 0x0101};
      ASSERT_EQ(ranges->AddEntry(first, &dropped), 0);
      ASSERT_EQ(ranges->AddEntry(second, &kept), 0);
      ASSERT_EQ(source.Control().SaveRecordFormat(*root, version, 0), 1);
    }
    Editor back(frame_);
    ASSERT_EQ(back.Control().LoadRecordFormat(*root, version, 0), 1);
    EXPECT_EQ(back.MainText(), u"ranged");
    CNamedRangeTable* ranges = back.Control().GetDocumentModel()->GetNamedRanges(0);
    ASSERT_NE(ranges, nullptr);
    ASSERT_EQ(ranges->GetNameArrays().size(), 1u) << "a name whose entries are all of kind 4 is not written";
    std::uint16_t array = 0;
    std::uint16_t index = 0;
    // Entry number 1 leads to "Second", since the dropped entry takes no number. The call comes
    // before GetEntry because it supplies the array and the index, and because entries are brought
    // in when their number is asked for.
    ASSERT_EQ(ranges->MapLegacyEntry(1, array, index), 0);
    std::u16string name;
    ASSERT_TRUE(ranges->GetName(array, name));
    EXPECT_EQ(name, u"Second");
    NamedRangeValue value;
    ASSERT_TRUE(ranges->GetEntry(array, index, value));
    EXPECT_EQ(value, (NamedRangeValue{3, 0x0101}));
  }
}

// Names of the style formats in the table that equal name, counted.
std::size_t CountNamed(CStyleTable& styles, std::u16string_view name) {
  // A lookup by name gives one entry at most and could not show a duplicate, so the whole table is
  // walked. An entry whose information cannot be read is not counted.
  std::size_t n = 0;
  for (std::size_t i = 0; i < styles.StyleFormatCount(); ++i) {
    std::u16string found;
    if (styles.GetStyleFormatInfo(styles.StyleFormatAt(i), nullptr, nullptr, &found) == 1 && found == name) ++n;
  }
  return n;
}

// An older file naming two style formats alike loads, the second taking the
// format of that name.
TEST_F(RecordFormatDriverTest, AStyleFormatNamedTwiceInAnOlderFileTakesTheFirstOfThatName) {
  std::shared_ptr<Storage> root;
  ASSERT_EQ(CreateMemoryCompoundFile(kStorageMode, &root), S_OK);
  {
    Editor source(frame_);
    source.Type(u"twice");
    AddStyleFormat(source, u"FormatOne");
    AddStyleFormat(source, u"FormatTwo");
    ASSERT_EQ(source.Control().SaveRecordFormat(*root, 4, 0), 1);
  }
  // The control cannot write two formats of one name, so the file is made by changing the name in
  // the saved settings stream.
  oldformat::testing::Bytes settings = oldformat::testing::StreamBytes(*root, oldformat::kSettingsStream);
  const std::string two = "FormatTwo";
  const auto at = std::search(settings.begin(), settings.end(), two.begin(), two.end());
  ASSERT_NE(at, settings.end());
  const std::string one = "FormatOne";
  // Both names have nine letters, so the copy fits exactly and no length or offset in the stream
  // changes.
  std::copy(one.begin(), one.end(), at);
  oldformat::testing::PutStream(*root, oldformat::kSettingsStream, settings);
  Editor back(frame_);
  ASSERT_EQ(back.Control().LoadRecordFormat(*root, 4, 0), 1);
  EXPECT_EQ(back.MainText(), u"twice");
  // One "FormatOne" and no "FormatTwo": the second record was neither added under its new name nor
  // kept under the old one.
  EXPECT_EQ(CountNamed(Styles(back), u"FormatOne"), 1u);
  EXPECT_EQ(CountNamed(Styles(back), u"FormatTwo"), 0u);
}

// A box chain's style format whose name the document has for another format
// comes in under the name and the first box's number; an equal one is shared.
TEST_F(RecordFormatDriverTest, ABoxChainsClashingStyleFormatTakesItsFirstBoxNumber) {
  // The names mislead: "Same" stays equal to the file's format and is shared, while "Shared" is
  // the one changed below so that it clashes.
  Editor source(frame_);
  AddStyleFormat(source, u"Same");
  AddStyleFormat(source, u"Shared");
  const std::shared_ptr<Storage> file = WriteLayoutFile(source);
  ASSERT_NE(file, nullptr);
  Editor into(frame_);
  // The document first loads the whole file, so it starts with both formats just as the chain will
  // bring them.
  ASSERT_EQ(into.Control().LoadRecordFormat(*file, 4, 0), 1);
  CStyleTable& styles = Styles(into);
  CStyleEntry* shared = styles.FindStyleFormatByName(u"Shared");
  ASSERT_NE(shared, nullptr);
  // A copy is changed and handed back by key, so the table itself applies the new size of 700.
  StyleFormatRecord changed = shared->record;
  changed.CharSize = 700;
  ASSERT_EQ(styles.ChangeStyleFormatByKey(shared->key, &changed, nullptr), 1);

  oldformat::testing::TestSide side;
  // The codec works on the model of the loaded document, so the chain's formats meet those already
  // in its style table.
  oldformat::CRecordCodec chain(into.Control().GetDocumentModel());
  chain.SetDocumentSide(&side);
  chain.SetOperation(oldformat::CRecordCodec::kBoxChainText, file.get(), 4, 0, oldformat::CRecordCodec::kLoad);
  const auto stream = chain.OpenStream(*file, oldformat::kSettingsStream);
  ASSERT_NE(stream, nullptr);
  ASSERT_EQ(chain.ReadSettingsStream(*stream), 1);
  // The styles can be applied once the settings stream is read. The 7 is the number of the first
  // box, which turns the clashing "Shared" into "Shared7".
  ASSERT_EQ(chain.ApplyBoxChainStyles(7), 1);
  EXPECT_EQ(CountNamed(styles, u"Same"), 1u);
  EXPECT_EQ(CountNamed(styles, u"Same7"), 0u) << "an equal format is shared";
  ASSERT_NE(styles.FindStyleFormatByName(u"Shared7"), nullptr);
  // The renamed format carries the file's size and not the changed one, so it was added from the
  // chain and not copied from the document.
  EXPECT_NE(styles.FindStyleFormatByName(u"Shared7")->record.CharSize, 700);
  EXPECT_EQ(styles.FindStyleFormatByName(u"Shared")->record.CharSize, 700) << "the document's own stays";
}

// A box of a chain as the settings stream keeps it: its chain record, its
// predecessor and its successor (-1 for none).
struct ChainBox {
  // The index of the chain's document, counted from 0 in the order the documents are added; the
  // two below are indexes of boxes in the same list.
  int record;
  int previous;
  int next;
};

// The box and chain-document records of a settings stream whose boxes are
// those given and whose chain documents are those storages' bytes.
std::vector<oldformat::testing::Record> BoxChainRecords(const std::vector<ChainBox>& boxes,
                                                        const std::vector<oldformat::testing::Bytes>& documents) {
  // Offsets of the three values inside a box record.
  constexpr std::size_t kChainRecordAt = 0;
  constexpr std::size_t kPreviousAt = 8;
  constexpr std::size_t kNextAt = 10;
  // No document model is needed: the codec is filled by hand and writes nothing but its settings
  // stream.
  oldformat::CRecordCodec codec(nullptr);
  for (const ChainBox& b : boxes) {
    oldformat::FixedRecord box(oldformat::FixedLayoutId::kBoxRecordA);
    EXPECT_TRUE(box.SetValue(kChainRecordAt, b.record));
    EXPECT_TRUE(box.SetValue(kPreviousAt, b.previous));
    EXPECT_TRUE(box.SetValue(kNextAt, b.next));
    // 0xFFFF is the answer for a record that was not added.
    EXPECT_NE(codec.AddBoxRecord(box), 0xFFFF);
  }
  for (std::size_t i = 0; i < documents.size(); ++i) {
    // The documents must be numbered from 0 in the order given, since the boxes refer to them by
    // that number.
    EXPECT_EQ(codec.AddChainDocument(documents[i]), static_cast<int>(i));
  }
  std::shared_ptr<Storage> scratch = oldformat::testing::NewStorage();
  std::shared_ptr<Stream> stream;
  EXPECT_EQ(scratch->CreateStream(u"settings", kStorageMode, &stream), S_OK);
  EXPECT_EQ(codec.WriteSettingsStream(*stream), 1);
  // The written stream is let go before the same name is opened again, as both openings ask for
  // exclusive use.
  stream.reset();
  std::shared_ptr<Stream> back;
  EXPECT_EQ(scratch->OpenStream(u"settings", STGM_READ | STGM_SHARE_EXCLUSIVE, &back), S_OK);
  oldformat::testing::Bytes bytes;
  std::uint8_t piece[512];
  // Reads pieces of up to 512 bytes until a read fails or brings nothing. A stream that did not
  // open ends the loop at once and leaves the bytes empty.
  for (std::uint32_t read = 0; back && Succeeded(back->Read(piece, sizeof piece, &read)) && read > 0;) {
    bytes.insert(bytes.end(), piece, piece + read);
  }
  return oldformat::testing::SplitRecords(bytes);
}

// The text of linked boxes is kept per chain, in a storage of its own inside
// the settings stream; reading it brings the chain's style formats. A chain
// whose successors come round again is a damaged file; a chain record the
// file does not hold is a chain without text.
TEST_F(RecordFormatDriverTest, ABoxChainsStorageIsReadAndALoopingChainIsADamagedFile) {
  Editor chainSource(frame_);
  chainSource.Type(u"in the boxes");
  AddStyleFormat(chainSource, u"BoxFormat");
  std::shared_ptr<Storage> chainFile;
  ASSERT_EQ(CreateMemoryCompoundFile(kStorageMode, &chainFile), S_OK);
  ASSERT_EQ(chainSource.Control().SaveRecordFormat(*chainFile, 4, 0), 1);
  oldformat::testing::Bytes chainBytes;
  // The chain's document is stored as the bytes of a complete compound file, so the storage is
  // turned into a byte array.
  ASSERT_EQ(SaveToBytes(*chainFile, &chainBytes), S_OK);
  // The same chain whose style format's name runs on through the whole
  // name field: no style table takes it.
  oldformat::testing::Bytes damagedChainBytes;
  {
    oldformat::testing::Bytes chainSettings = oldformat::testing::StreamBytes(*chainFile, oldformat::kSettingsStream);
    const std::string name = "BoxFormat";
    const auto at = std::search(chainSettings.begin(), chainSettings.end(), name.begin(), name.end());
    ASSERT_NE(at, chainSettings.end());
    // Filling all 33 bytes leaves no zero to end the name. The check that follows makes sure the
    // fill stays inside the stream.
    constexpr std::ptrdiff_t kNameField = 33;
    ASSERT_GE(chainSettings.end() - at, kNameField);
    std::fill_n(at, kNameField, std::uint8_t{'L'});
    // The damage goes into a reopened copy, so chainFile keeps its good settings stream.
    std::shared_ptr<Storage> damaged = oldformat::testing::Reopen(*chainFile);
    oldformat::testing::PutStream(*damaged, oldformat::kSettingsStream, chainSettings);
    ASSERT_EQ(SaveToBytes(*damaged, &damagedChainBytes), S_OK);
  }

  // The outer document has no "BoxFormat" of its own, so finding that name after a load means the
  // chain's styles were read.
  std::shared_ptr<Storage> root;
  ASSERT_EQ(CreateMemoryCompoundFile(kStorageMode, &root), S_OK);
  {
    Editor source(frame_);
    source.Type(u"outer");
    ASSERT_EQ(source.Control().SaveRecordFormat(*root, 4, 0), 1);
  }
  const oldformat::testing::Bytes settings = oldformat::testing::StreamBytes(*root, oldformat::kSettingsStream);
  const oldformat::testing::Bytes garbage(64, std::uint8_t{0x5A});
  // The chain record counts at the head box, wherever it stands: in the second row box 1 is the
  // head and its tail, box 0, has no record. "Round to the middle" runs 0, 1, 2, 1 and never meets
  // the head again, so comparing with the head alone would not end it. Record 5 with one document
  // loads as a chain without text.
  const struct {
    const char* what;
    std::vector<ChainBox> boxes;
    std::vector<oldformat::testing::Bytes> documents;
    int result;
    bool styled;
  } cases[] = {
      {"a two-box chain", {{0, -1, 1}, {0, 0, -1}}, {chainBytes}, 1, true},
      {"a chain listed after its tail", {{-1, 1, -1}, {0, -1, 0}}, {chainBytes}, 1, true},
      {"no chain record", {{-1, -1, 1}, {-1, 0, -1}}, {chainBytes}, 1, false},
      {"a record past the block", {{5, -1, 1}, {5, 0, -1}}, {chainBytes}, 1, false},
      {"no chain-document block", {{0, -1, -1}}, {}, 1, false},
      {"round to the head", {{0, -1, 1}, {0, 0, 0}}, {chainBytes}, oldformat::kCodecCannotRead, false},
      {"a box its own successor", {{0, -1, 0}}, {chainBytes}, oldformat::kCodecCannotRead, false},
      {"round to the middle", {{0, -1, 1}, {0, 0, 2}, {0, 1, 1}}, {chainBytes}, oldformat::kCodecCannotRead, false},
      {"a record that is no storage", {{0, -1, -1}}, {garbage}, oldformat::kCodecNoMemory, false},
      {"a chain whose style format cannot be taken", {{0, -1, 1}, {0, 0, -1}}, {damagedChainBytes},
       oldformat::kCodecLoadFailed, false},
  };
  for (const auto& c : cases) {
    std::vector<oldformat::testing::Record> records = oldformat::testing::SplitRecords(settings);
    // The box records are appended to the outer document's own settings records, so its text and
    // styles still load when the chain is good.
    for (auto& r : BoxChainRecords(c.boxes, c.documents)) records.push_back(std::move(r));
    std::shared_ptr<Storage> copy = oldformat::testing::Reopen(*root);
    oldformat::testing::PutStream(*copy, oldformat::kSettingsStream, oldformat::testing::RecordStreamBytes(records));
    // A new editor for each case; otherwise the "BoxFormat" of the first row would still be found
    // in the later ones.
    Editor e(frame_);
    EXPECT_EQ(e.Control().LoadRecordFormat(*copy, 4, 0), c.result) << c.what;
    EXPECT_EQ(Styles(e).FindStyleFormatByName(u"BoxFormat") != nullptr, c.styled) << c.what;
    EXPECT_FALSE(FiguresStillNumbered(e)) << c.what;
    if (c.result == 1) {
      EXPECT_EQ(e.MainText(), u"outer") << c.what << ": the chain's text is not the document's";
    }
  }
}

TEST_F(RecordFormatDriverTest, AFileWhoseFiguresNeedTheDrawingLibraryIsNotRead) {
  std::shared_ptr<Storage> root;
  ASSERT_EQ(CreateMemoryCompoundFile(kStorageMode, &root), S_OK);
  {
    Editor source(frame_);
    source.Type(u"figures");
    ASSERT_EQ(source.Control().SaveRecordFormat(*root, 4, 0), 1);
  }
  // A placement table: its total, 16 bytes a placement, their count.
  const auto table = [](std::uint32_t total, std::uint16_t placements) {
    // The total counts itself and the closing count: 4 + 16 * n + 2, so 6 for none, 22 for one and
    // 38 for two.
    oldformat::testing::Bytes b;
    oldformat::testing::Put32(b, total);
    for (std::uint16_t i = 0; i < placements; ++i) b.insert(b.end(), 16, std::uint8_t{1});
    oldformat::testing::Put16(b, placements);
    return b;
  };
  // Empty tables load in both streams; one or two placements fail although their totals are right.
  // The last two rows have totals that do not fit their bytes, 7 for a 6-byte table and 600 for
  // one of 22, and fail as well.
  const struct {
    std::uint32_t index;
    oldformat::testing::Bytes bytes;
    int result;
  } cases[] = {
      {0x25, table(6, 0), 1},
      {0x29, table(6, 0), 1},
      {0x25, table(22, 1), oldformat::kCodecLoadFailed},
      {0x29, table(38, 2), oldformat::kCodecLoadFailed},
      {0x25, table(7, 0), oldformat::kCodecLoadFailed},
      {0x25, table(600, 1), oldformat::kCodecLoadFailed},
  };
  for (const auto& c : cases) {
    std::shared_ptr<Storage> copy = oldformat::testing::Reopen(*root);
    oldformat::testing::PutStream(*copy, c.index, c.bytes);
    Editor e(frame_);
    EXPECT_EQ(e.Control().LoadRecordFormat(*copy, 4, 0), c.result) << c.index << " " << c.bytes.size();
    EXPECT_FALSE(FiguresStillNumbered(e)) << c.index << " " << c.bytes.size();
    if (c.result == 1) {
      EXPECT_EQ(e.MainText(), u"figures");
    }
  }
  // A document with a figure cannot write its figures into the later layout
  // without the drawing library: the save fails rather than drop them.
  Editor drawn(frame_);
  // The frame is added straight to the frame table; one figure is enough for the save to be
  // refused.
  drawn.Type(u"drawn");
  CFrameTable* frames = drawn.Control().GetDocumentFrameTable();
  ASSERT_NE(frames, nullptr);
  ASSERT_GE(frames->AddFrame(CFrameTable::CreateFrame(CFrameBase::kFigure)), 0);
  std::shared_ptr<Storage> target;
  ASSERT_EQ(CreateMemoryCompoundFile(kStorageMode, &target), S_OK);
  EXPECT_EQ(drawn.Control().SaveRecordFormat(*target, 4, 0), oldformat::kCodecCannotWrite);
  EXPECT_FALSE(FiguresStillNumbered(drawn));
}

// Memory that runs out anywhere in an older save stops it with a failure,
// or, where the save can do without that memory, writes the same file as a
// save with memory enough; out of memory in the body is -7.
TEST_F(RecordFormatDriverTest, MemoryRunningOutInAnOlderSaveNeverWritesAnotherFile) {
  // The same editor is saved again and again, so a save that fails must also leave the document
  // fit for the next one.
  Editor e(frame_);
  e.Type(u"first line\nsecond line");
  AddPageStyle(e, u"Wide", u"head");
  AddStyleFormat(e, u"Large");
  std::shared_ptr<Storage> whole;
  ASSERT_EQ(CreateMemoryCompoundFile(kStorageMode, &whole), S_OK);
  ASSERT_EQ(e.Control().SaveRecordFormat(*whole, 4, 0), 1);
  constexpr std::uint32_t kStreams[] = {0, 2, 3, 15, 16};
  bool outOfMemory = false;
  // 0 makes the first allocation fail, 1 the second and so on, which moves the failure forward
  // through the first 60 allocations of a save.
  for (int successes = 0; successes < 60; ++successes) {
    SCOPED_TRACE(successes);
    std::shared_ptr<Storage> root;
    ASSERT_EQ(CreateMemoryCompoundFile(kStorageMode, &root), S_OK);
    platform::FailAllocationAfter(successes);
    const int result = e.Control().SaveRecordFormat(*root, 4, 0);
    // Lifted straight after the save, before any check: the comparisons below read streams and
    // need memory themselves.
    platform::ClearAllocationFailure();
    outOfMemory = outOfMemory || result == oldformat::kCodecNoMemory;
    EXPECT_FALSE(FiguresStillNumbered(e));
    // A failed save just has to report a negative code; what it left in its storage is not looked
    // at.
    if (result != 1) {
      EXPECT_LT(result, 0);
      continue;
    }
    // A save that reports success despite the shortage must match the undisturbed file in all five
    // streams, so data dropped silently would show here.
    for (const std::uint32_t stream : kStreams) {
      EXPECT_EQ(oldformat::testing::StreamBytes(*root, stream), oldformat::testing::StreamBytes(*whole, stream))
          << stream;
    }
  }
  // Shows that the loop really met a shortage at least once; without it the test could pass with
  // every save undisturbed.
  EXPECT_TRUE(outOfMemory);
}

}  // namespace
}  // namespace mavo::ovmavo
