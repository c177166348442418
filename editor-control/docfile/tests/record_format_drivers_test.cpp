#include <memory>
#include <string>

#include "editor-control/attributes/page_style_record.h"
#include "editor-control/attributes/style_format_record.h"
#include "editor-control/attributes/style_record_defaults.h"
#include "editor-control/attributes/style_table.h"
#include "editor-control/docfile/doc_stream_table.h"
#include "editor-control/docfile/oldformat/fixed_records.h"
#include "editor-control/docfile/oldformat/held_settings.h"
#include "editor-control/docfile/oldformat/record_codec.h"
#include "editor-control/docfile/oldformat/tests/old_codec_fixture.h"
#include "editor-control/docfile/tests/document_file_fixture.h"
#include "editor-control/model/document_model.h"
#include "editor-control/textstore/text_store.h"
#include "editor-control/textstore/text_store_table.h"
#include "editor-control/docfile/file_transfer.h"
#include "platform/storage/compound_file.h"
#include "platform/storage/file_properties.h"
#include "platform/storage/storage.h"

namespace mavo::ovmavo {
namespace {

constexpr std::uint32_t kStorageMode = STGM_CREATE | STGM_READWRITE | STGM_SHARE_EXCLUSIVE;

class RecordFormatDriverTest : public DocumentFileTest {
 protected:
  static CStyleTable& Styles(Editor& e) { return *e.Control().GetDocumentModel()->GetStyleTable(); }

  static void AddPageStyle(Editor& e, std::u16string_view name, std::u16string_view header = {}) {
    CStyleTable& styles = Styles(e);
    PageStyleRecord record{};
    ASSERT_EQ(styles.GetDocumentPageStyleListForm(record, false), 1);
    record.Attrs.LineLengthKind = 0;
    record.Attrs.LineLength = 40;
    ASSERT_TRUE(CStyleTable::CreatePageDecoStores(record.Decorations, styles.TextStores(), kDecorationCount));
    if (!header.empty()) {
      CTextStore* store = nullptr;
      ASSERT_TRUE(styles.TextStores()->GetStore(record.Decorations[1].StoreNumber, store));
      const auto n = static_cast<std::int32_t>(header.size());
      ASSERT_EQ(store->InsertUnitsDefault(0, n, header.data()), n);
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
  static void SetText(CStyleTable& styles, std::uint16_t number, std::u16string_view text) {
    CTextStore* store = nullptr;
    ASSERT_TRUE(styles.TextStores()->GetStore(number, store));
    const auto n = static_cast<std::int32_t>(text.size());
    ASSERT_EQ(store->InsertUnitsDefault(0, n, text.data()), n);
  }
  static std::u16string TextOf(CStyleTable& styles, std::uint16_t number) {
    CTextStore* store = nullptr;
    if (!styles.TextStores()->GetStore(number, store) || !store) return u"(none)";
    std::u16string text(static_cast<std::size_t>(store->Count() - 1), u'\0');
    if (store->ReadUnits(0, static_cast<std::int32_t>(text.size()), text.data()) != static_cast<std::int32_t>(text.size())) {
      return u"(unreadable)";
    }
    return text;
  }
  static std::u16string Named(char16_t head, int i) { return std::u16string{head, static_cast<char16_t>(u'A' + i)}; }

  // A version-4 file with the source's page layout, page styles and style
  // formats, written by the codec.
  static void WriteLayout(Editor& source, Storage& root) {
    oldformat::testing::TestSide side;
    oldformat::CRecordCodec codec(source.Control().GetDocumentModel());
    codec.SetDocumentSide(&side);
    codec.SetOperation(oldformat::CRecordCodec::kMainDocument, &root, 4, 0, oldformat::CRecordCodec::kSave);
    EXPECT_EQ(codec.PrepareSave(), 1);
    // Settings blocks the document has no values for are written empty.
    for (const std::uint16_t id : {0x3069, 0x306A, 0x3079}) {
      if (!codec.Held().Get(id)) {
        EXPECT_TRUE(codec.Held().Set(id, oldformat::FixedRecord(oldformat::HeldSettings::LayoutOf(id))));
      }
    }
    EXPECT_EQ(codec.WriteStreams(), 1);
  }
  static std::shared_ptr<Storage> WriteLayoutFile(Editor& source) {
    std::shared_ptr<Storage> root;
    EXPECT_EQ(CreateMemoryCompoundFile(kStorageMode, &root), S_OK);
    if (root) WriteLayout(source, *root);
    return root;
  }
};

TEST_F(RecordFormatDriverTest, LoadModesOutsideOpenInsertAndLayoutAreRefusedBeforeAnyStream) {
  Editor e(frame_);
  std::shared_ptr<Storage> empty;
  ASSERT_EQ(CreateMemoryCompoundFile(kStorageMode, &empty), S_OK);
  for (const std::uint32_t mode : {1u, 4u, 8u, 15u}) {
    EXPECT_EQ(e.Control().LoadRecordFormat(*empty, 3, mode), kDocUnsupported) << mode;
  }
  // Open reaches the streams: an empty file has no document records.
  EXPECT_EQ(e.Control().LoadRecordFormat(*empty, 3, 0), -20);
  EXPECT_EQ(e.Control().LoadDocumentStorage(*empty, 3, 0, nullptr, true), -20);
  // An insert reads like an open, but the document's driver does not send one there.
  EXPECT_EQ(e.Control().LoadRecordFormat(*empty, 4, 2), -20);
  EXPECT_EQ(e.Control().LoadDocumentStorage(*empty, 4, 2, nullptr, true), kDocUnsupported);
}

TEST_F(RecordFormatDriverTest, APageLayoutIsTakenFromAnOlderFileWithItsStylesOnlyWhenAsked) {
  Editor source(frame_);
  DocumentPageStyleRecord doc = Styles(source).DocumentPageStyle();
  doc.PageWidth = 25700;
  doc.PageHeight = 36400;
  doc.LineLength = 45;
  doc.Decorations[5].OnFlag = 1;
  doc.Decorations[5].Alignment = 2;
  ASSERT_EQ(Styles(source).SetDocumentPageStyle(doc, true), 1);
  SetText(Styles(source), doc.Decorations[5].StoreNumber, u"Page foot");
  AddPageStyle(source, u"PageX", u"Chapter one");
  AddStyleFormat(source, u"FormatX");
  const std::shared_ptr<Storage> file = WriteLayoutFile(source);

  const struct {
    std::uint32_t flags;
    bool styles;
  } cases[] = {{3, false}, {0x103, true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.flags);
    Editor into(frame_);
    ASSERT_NE(Styles(into).DocumentPageStyle().PageWidth, 25700);
    into.Type(u"kept");
    ASSERT_EQ(into.Control().LoadDocumentStorage(*file, 4, c.flags, nullptr, true), kDocOk);
    EXPECT_EQ(Styles(into).DocumentPageStyle().PageWidth, 25700);
    EXPECT_EQ(Styles(into).DocumentPageStyle().PageHeight, 36400);
    // The document's footer came along too.
    const PageDecorationEntry& foot = Styles(into).DocumentPageStyle().Decorations[5];
    EXPECT_EQ(TextOf(Styles(into), foot.StoreNumber), u"Page foot");
    EXPECT_EQ(foot.OnFlag, 1);
    EXPECT_EQ(foot.Alignment, 2);
    const CPageStyleBuffer* taken = Styles(into).FindPageStyleByName(u"PageX");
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

TEST_F(RecordFormatDriverTest, AScriptTakesTheLayoutOfAnOlderFileByName) {
  Editor source(frame_);
  DocumentPageStyleRecord doc = Styles(source).DocumentPageStyle();
  doc.PageWidth = 25700;
  ASSERT_EQ(Styles(source).SetDocumentPageStyle(doc, true), 1);
  AddPageStyle(source, u"PageY", u"Running head");
  const auto path = folder_ / "older.omd";
  {
    std::shared_ptr<Storage> root;
    ASSERT_EQ(CreateCompoundFile(path, kStorageMode, &root), S_OK);
    WriteLayout(source, *root);
    // The sixth release wrote the version-4 record format.
    FileProperties props;
    props.SetString(CFileTransfer::kPropCreator, CFileTransfer::kOwnCreator);
    props.SetInt(CFileTransfer::kPropCreatorVersion, 6);
    ASSERT_FALSE(Failed(props.Write(*root)));
    ASSERT_FALSE(Failed(root->Commit(STGC_DEFAULT)));
  }
  Editor into(frame_);
  EXPECT_EQ(into.Call(u"LoadFormat", {U16(path)}).ToLong(), 0);
  EXPECT_EQ(Styles(into).DocumentPageStyle().PageWidth, 25700);
  EXPECT_NE(Styles(into).FindPageStyleByName(u"PageY"), nullptr);
}

TEST_F(RecordFormatDriverTest, ASaveRefusesMoreThanSixteenPageStylesOrStyleFormats) {
  std::shared_ptr<Storage> root;
  ASSERT_EQ(CreateMemoryCompoundFile(kStorageMode, &root), S_OK);
  {
    Editor e(frame_);
    EXPECT_EQ(e.Control().SaveRecordFormat(*root, 4, 8), kDocUnsupported) << "a fragment";
    for (int i = 0; i < 16; ++i) AddPageStyle(e, Named(u'P', i));
    for (int i = 0; i < 16; ++i) AddStyleFormat(e, Named(u'F', i));
    // Sixteen of each pass the preparation and go on to the body and the
    // streams, which stop at the settings the document has no values for.
    EXPECT_EQ(e.Control().SaveRecordFormat(*root, 4, 0), oldformat::kCodecCannotWrite);
    AddStyleFormat(e, u"F17");
    EXPECT_EQ(e.Control().SaveRecordFormat(*root, 4, 0), -191);
    AddPageStyle(e, u"P17");
    for (const int type : {3, 4, 8, 9}) EXPECT_EQ(e.Control().SaveRecordFormat(*root, type, 0), -187) << type;
    EXPECT_EQ(e.Control().SaveDocumentStorage(*root, 4, 0, nullptr, true), -187);
  }
}

}  // namespace
}  // namespace mavo::ovmavo
