/*
 * Builds page styles in one document, saves them with a record codec into a settings stream, loads
 * that stream into a second document and checks what arrives: names, widths, line lengths, keys
 * and header contents. The fixture holds the storage for the streams, the codec of the last load
 * and an optional document side that this codec is given. A save has to collect the page styles
 * before it writes, and a load has to read the stream before it registers them. The failure tests
 * look at the negative codes that come back.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "editor-control/attributes/page_style_record.h"
#include "editor-control/attributes/style_table.h"
#include "editor-control/docfile/oldformat/record_codec.h"
#include "editor-control/docfile/oldformat/tests/old_codec_fixture.h"
#include "editor-control/model/document_model.h"
#include "editor-control/model/element_editor.h"
#include "editor-control/textstore/text_store.h"
#include "editor-control/textstore/text_store_table.h"
#include "editor-control/textstore/tables/tests/model_owner.h"
#include "platform/storage/storage.h"
#include "platform/storage/stream.h"

namespace mavo::ovmavo::oldformat {
namespace {

using ::mavo::ovmavo::testing::ModelOwner;

// The load codec is a member because its mapping from old numbers to new keys is queried after
// SaveAndLoad has returned. A test that needs a document side sets it before calling SaveAndLoad,
// which hands it to the codec ahead of the read.
class OldPageStyleTable : public ::testing::Test {
 protected:
  std::uint16_t AddStyle(ModelOwner& owner, std::u16string_view name, std::int32_t width, std::uint16_t count) {
    CStyleTable& styles = *owner.model.GetStyleTable();
    PageStyleRecord record{};
    EXPECT_EQ(styles.GetDocumentPageStyleListForm(record, false), 1);
    record.PageWidth = width;
    record.Attrs.LineLengthKind = 0;
    record.Attrs.LineLength = count;
    // A decoration holds just the number of its text store, so the stores are made in the style
    // table's own collection, where that number can be looked up.
    EXPECT_TRUE(CStyleTable::CreatePageDecoStores(record.Decorations, styles.TextStores(), kDecorationCount));
    std::uint16_t key = 0;
    EXPECT_EQ(styles.AddPageStyle(record, name, &key), CStyleTable::kAdded);
    return key;
  }

  // A page style "P" whose header (slot 1) is shown and holds text.
  void AddStyleWithHeader(ModelOwner& owner, std::u16string_view text) {
    CStyleTable& styles = *owner.model.GetStyleTable();
    PageStyleRecord record{};
    ASSERT_EQ(styles.GetDocumentPageStyleListForm(record, false), 1);
    ASSERT_TRUE(CStyleTable::CreatePageDecoStores(record.Decorations, styles.TextStores(), kDecorationCount));
    CTextStore* head = nullptr;
    ASSERT_TRUE(styles.TextStores()->GetStore(record.Decorations[1].StoreNumber, head));
    const auto length = static_cast<std::int32_t>(text.size());
    // The text goes into the store, not into the record. The record carries the store's number, so
    // adding it afterwards takes the header along.
    ASSERT_EQ(head->InsertUnitsDefault(0, length, text.data()), length);
    record.Decorations[1].OnFlag = 1;
    std::uint16_t key = 0;
    ASSERT_EQ(styles.AddPageStyle(record, u"P", &key), CStyleTable::kAdded);
  }

  // The document's page styles through a saved settings stream into a new document.
  int SaveAndLoad(ModelOwner& from, ModelOwner& into, int formatCode) {
    CRecordCodec save(&from.model);
    save.SetOperation(CRecordCodec::kMainDocument, nullptr, formatCode, 0, CRecordCodec::kSave);
    // A failed collection returns its own code here, before a stream is made; otherwise the result
    // is that of RegisterPageStyles.
    if (const int collected = save.CollectPageStyles(); collected != 1) return collected;
    std::shared_ptr<platform::Stream> stream;
    EXPECT_EQ(root->CreateStream(u"S", testing::kStorageMode, &stream), platform::S_OK);
    EXPECT_EQ(save.WriteSettingsStream(*stream), 1);
    // Writing leaves the position behind the data, so without the rewind the load would start at
    // the end.
    EXPECT_EQ(stream->Seek(0, platform::SeekOrigin::Set), platform::S_OK);
    // Replacing the member drops the codec of an earlier call, so GetPageStyleKey answers for the
    // latest load.
    load = std::make_unique<CRecordCodec>(&into.model);
    load->SetOperation(CRecordCodec::kMainDocument, nullptr, formatCode, 0, CRecordCodec::kLoad);
    load->SetDocumentSide(side);
    EXPECT_EQ(load->ReadSettingsStream(*stream), 1);
    return load->RegisterPageStyles();
  }

  std::shared_ptr<platform::Storage> root = testing::NewStorage();
  std::unique_ptr<CRecordCodec> load;
  OldDocumentSide* side = nullptr;
};

TEST_F(OldPageStyleTable, PageStylesTravelThroughTheSettingsStream) {
  // Both documents are made anew on each pass, so a style left from format 3 cannot raise the
  // count of 2 expected for format 4.
  for (const int formatCode : {3, 4}) {
    ModelOwner from;
    // 39 bytes: seven kana, the space stored as one byte, twelve kanji.
    AddStyle(from, u"ページスタイル　見出し本文用横書き二段組", 25700, 50);
    AddStyle(from, u"縦書き　用", 18200, 30);
    ModelOwner into;
    ASSERT_EQ(SaveAndLoad(from, into, formatCode), 1) << formatCode;
    const CStyleTable& styles = *into.model.GetStyleTable();
    ASSERT_EQ(styles.PageStyleCount(), 2u);
    // Fourteen bytes of kana, one for the space and fourteen for seven more characters make 29,
    // and "~0" brings the name to 31. An eighth character would make it 33, one more than fits.
    const CPageStyleBuffer* first = styles.PageStyleAt(0);
    // The long name is cut to whole characters within 32 bytes; its space
    // comes back as a space.
    EXPECT_EQ(first->name, u"ページスタイル　見出し本文用横~0");
    EXPECT_EQ(first->record.PageWidth, 25700);
    EXPECT_EQ(first->record.Attrs.LineLength, 50);
    const CPageStyleBuffer* second = styles.PageStyleAt(1);
    EXPECT_EQ(second->name, u"縦書き　用");
    EXPECT_EQ(second->record.PageWidth, 18200);
    EXPECT_EQ(second->record.Attrs.LineLength, 30);
    // The old numbers map to the new keys.
    EXPECT_EQ(load->GetPageStyleKey(1), first->key);
    EXPECT_EQ(load->GetPageStyleKey(2), second->key);
    // Old numbers start at 1 in the order of the styles; a number past the last style gives 0.
    EXPECT_EQ(load->GetPageStyleKey(3), 0);
  }
}

TEST_F(OldPageStyleTable, AShortenedNameThatNamesAnotherStyleTakesTheNextNumber) {
  ModelOwner from;
  // Seven kana and eight more characters take 30 bytes and "~0" fills the 32, so this name is
  // saved unchanged. The next one has 38 bytes and is cut to the same stem, where "~0" is already
  // taken.
  AddStyle(from, u"ページスタイル見出し本文用横書~0", 21000, 40);  // what the long one would become
  AddStyle(from, u"ページスタイル見出し本文用横書き二段組", 21000, 40);
  ModelOwner into;
  ASSERT_EQ(SaveAndLoad(from, into, 4), 1);
  const CStyleTable& styles = *into.model.GetStyleTable();
  ASSERT_EQ(styles.PageStyleCount(), 2u);
  EXPECT_EQ(styles.PageStyleAt(1)->name, u"ページスタイル見出し本文用横書~1");
}

TEST_F(OldPageStyleTable, SixteenPageStylesAtMost) {
  ModelOwner from;
  // Seventeen styles, "PA" to "PQ", are one more than the limit; such short names need no cutting.
  for (int i = 0; i < 17; ++i) AddStyle(from, u"P" + std::u16string(1, static_cast<char16_t>(u'A' + i)), 21000, 40);
  CRecordCodec save(&from.model);
  save.SetOperation(CRecordCodec::kMainDocument, nullptr, 4, 0, CRecordCodec::kSave);
  EXPECT_EQ(save.CollectPageStyles(), -187);
  // A page style the older format cannot hold stops the collection with its code.
  ModelOwner narrow;
  // One style is well below the limit on their number, so the refusal here comes from the width of
  // 42001.
  AddStyle(narrow, u"N", 42001, 40);
  CRecordCodec other(&narrow.model);
  other.SetOperation(CRecordCodec::kMainDocument, nullptr, 4, 0, CRecordCodec::kSave);
  EXPECT_EQ(other.CollectPageStyles(), -212);
}

// A page style's header code comes back as the field it stands for; the
// control's side makes it when there is one.
TEST_F(OldPageStyleTable, APageStylesHeaderCodeComesBackAsItsField) {
  ModelOwner from;
  ASSERT_NO_FATAL_FAILURE(AddStyleWithHeader(from, u"No%P"));
  // Counts the page number fields in the header of the loaded document's one style. The result -1
  // stands for another number of styles or a header store that cannot be found, which keeps both
  // apart from a header without fields, 0.
  const auto pageNumbers = [](ModelOwner& owner) {
    const CStyleTable& loaded = *owner.model.GetStyleTable();
    if (loaded.PageStyleCount() != 1) return -1;
    CTextStore* store = nullptr;
    if (!owner.model.GetTextStoreTable()->GetStore(loaded.PageStyleAt(0)->record.Decorations[1].StoreNumber, store)) {
      return -1;
    }
    CElementEditor elements(store, nullptr);
    int n = 0;
    // Stepping over the found element's length lets the loop end: a search from the field's own
    // start would find it again.
    for (std::int32_t pos = 0; elements.FindElementOfType(pos, -1, element_type::kPageNumberField); ++n) {
      pos += elements.GetElementLength(pos);
    }
    return n;
  };
  ModelOwner into;
  ASSERT_EQ(SaveAndLoad(from, into, 4), 1);
  EXPECT_EQ(pageNumbers(into), 1);

  struct Side : testing::TestSide {
    std::int32_t MakeDecorationFields(CTextStore&) override { return -1; }
  } refusing;
  ModelOwner third;
  // With a side set, the codec leaves the making of the fields to it. Its -1 comes out of the
  // registration as -32, and the page style is not added.
  side = &refusing;
  EXPECT_EQ(SaveAndLoad(from, third, 4), -32) << "a field that cannot go in fails the read";
  EXPECT_EQ(third.model.GetStyleTable()->PageStyleCount(), 0u);
}

// A header character of the older format's external forms comes in through
// the page style's own read in the document's user-defined font.
TEST_F(OldPageStyleTable, AHeadersExternalCharacterComesInItsUserDefinedFont) {
  ModelOwner from;
  ASSERT_NO_FATAL_FAILURE(AddStyleWithHeader(from, u"aZqb"));

  // Save and load are written out here because the stream's bytes have to be changed between them.
  CRecordCodec save(&from.model);
  save.SetOperation(CRecordCodec::kMainDocument, nullptr, 4, 0, CRecordCodec::kSave);
  ASSERT_EQ(save.CollectPageStyles(), 1);
  std::shared_ptr<platform::Stream> stream;
  ASSERT_EQ(root->CreateStream(u"S", testing::kStorageMode, &stream), platform::S_OK);
  ASSERT_EQ(save.WriteSettingsStream(*stream), 1);
  std::uint64_t size = 0;
  ASSERT_EQ(stream->Seek(0, platform::SeekOrigin::End, &size), platform::S_OK);
  std::string bytes(static_cast<std::size_t>(size), '\0');
  ASSERT_EQ(stream->Seek(0, platform::SeekOrigin::Set), platform::S_OK);
  ASSERT_EQ(stream->Read(bytes.data(), static_cast<std::uint32_t>(size)), platform::S_OK);
  // "Zq" becomes a two-byte character of the external form.
  const std::size_t at = bytes.find("aZqb");
  ASSERT_NE(at, std::string::npos);
  // Two bytes replace two, so lengths stored in the stream still hold. 0x3F cannot be the second
  // byte of an ordinary Shift-JIS character.
  bytes[at + 1] = '\x88';
  bytes[at + 2] = '\x3F';
  ASSERT_EQ(stream->Seek(0, platform::SeekOrigin::Set), platform::S_OK);
  ASSERT_EQ(stream->Write(bytes.data(), static_cast<std::uint32_t>(size)), platform::S_OK);
  ASSERT_EQ(stream->Seek(0, platform::SeekOrigin::Set), platform::S_OK);

  ModelOwner into;
  CRecordCodec load(&into.model);
  load.SetOperation(CRecordCodec::kMainDocument, nullptr, 4, 0, CRecordCodec::kLoad);
  ASSERT_EQ(load.ReadSettingsStream(*stream), 1);
  ASSERT_EQ(load.RegisterPageStyles(), 1);
  const CStyleTable& loaded = *into.model.GetStyleTable();
  ASSERT_EQ(loaded.PageStyleCount(), 1u);
  CTextStore* store = nullptr;
  ASSERT_TRUE(into.model.GetTextStoreTable()->GetStore(loaded.PageStyleAt(0)->record.Decorations[1].StoreNumber, store));
  // The store counts one unit beyond the text, so three characters give a Count of 4: the two
  // changed bytes have become one character.
  ASSERT_EQ(store->Count() - 1, 3);
  std::u16string units(3, u'\0');
  CharAttr attrs[3];
  ASSERT_EQ(store->ReadUnitsAndCharAttrs(0, 3, units.data(), attrs), 3);
  EXPECT_EQ(units, u"a\uEB3Fb");
  // The user-defined font must not reach back to the letter before the external character.
  EXPECT_EQ(attrs[0].fontId, kDefaultCharAttr.fontId);
  EXPECT_NE(attrs[1].fontId, kDefaultCharAttr.fontId);
  EXPECT_EQ(attrs[1].fontId, load.Fonts().GetFullWidthUserFontId());
}

}  // namespace
}  // namespace mavo::ovmavo::oldformat
