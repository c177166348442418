// The host's page styles, ranges made for the library and list items the
// library builds from a drop, called as the SGML library calls them.

#include "editor-control/converters/tests/sgml_fixture.h"

#include <algorithm>
#include <memory>
#include <vector>

#include "editor-control/attributes/style_table.h"
#include "editor-control/caret/edit_caret.h"
#include "editor-control/converters/sgml_open.h"
#include "editor-control/converters/sgml_records.h"
#include "editor-control/editing/paste_format.h"
#include "editor-control/editing/range_unit.h"
#include "editor-control/layout/layout_manager.h"
#include "editor-control/model/document_model.h"
#include "editor-control/textstore/element_header.h"
#include "editor-control/textstore/little_endian.h"
#include "editor-control/textstore/text_elements.h"
#include "platform/com/clipboard.h"
#include "platform/com/data_source.h"
#include "platform/macro/macro_dispatch.h"
#include "platform/macro/uvra_object.h"
#include "platform/storage/compound_file.h"
#include "platform/storage/storage.h"
#include "platform/storage/stream.h"

namespace mavo::ovmavo {
namespace {

class SgmlHostPagesTest : public SgmlTest {
 protected:
  void TearDown() override {
    static_cast<void>(OleSetClipboard(nullptr));  // emptying cannot fail
    SgmlTest::TearDown();
  }
  static CStyleTable& Styles(Editor& e) { return *e.Control().GetDocumentModel()->GetStyleTable(); }
  // The library works on a shown document: its first page is laid out.
  static void LayOut(Editor& e) { ASSERT_EQ(e.Control().GetLayoutManager()->FormatToPage(0, 0), 1); }
};

// The current page style is the document's; a registered one starts from it,
// or from the style of the same name, which it replaces.
TEST_F(SgmlHostPagesTest, RegisteredPageStylesStartFromTheCurrentOneOrTheOneTheyReplace) {
  Editor e(frame_);
  ISGMLHost& host = Host(e);
  CStyleTable& styles = Styles(e);
  const DocumentPageStyleRecord& doc = styles.DocumentPageStyle();
  SGMLPageStyle s{};
  std::fill(std::begin(s.bytes), std::end(s.bytes), 0x5A);
  ASSERT_EQ(host.GetCurrentPageStyle(&s), 0);
  EXPECT_EQ(static_cast<std::int32_t>(GetLE32(s.bytes)), doc.CharSize);
  EXPECT_EQ(GetLE16(s.bytes + 24), doc.LineLength);
  EXPECT_EQ(s.bytes[26], doc.ParaPairKind);
  EXPECT_EQ(static_cast<std::int32_t>(GetLE32(s.bytes + 28)), doc.ParaPairValue);
  EXPECT_EQ(s.bytes[16], doc.BasePosition);
  EXPECT_EQ(s.bytes[32], doc.PackingMode);
  EXPECT_EQ(s.bytes[33], doc.JESpace);
  EXPECT_EQ(s.bytes[34], doc.HangingMode);
  EXPECT_EQ(s.bytes[35], doc.ForbiddenMode);
  EXPECT_EQ(s.bytes[36], doc.Wordwrap);
  EXPECT_EQ(s.bytes[37], doc.ExtByte4);
  EXPECT_EQ(s.bytes[38], doc.ParenOverlap);
  EXPECT_EQ(s.bytes[19], 0);  // reserved
  EXPECT_EQ(s.bytes[27], 0);

  // The library's page format: a size and hanging changed, the rest as it was.
  PutLE32(s.bytes, 500);
  s.bytes[34] = doc.HangingMode == 1 ? 0 : 1;
  std::uint16_t key = 0xFFFF;
  ASSERT_EQ(host.RegisterPageStyle(&s, u"章", &key, 0xFFFF), 0);
  const CPageStyleBuffer* entry = styles.FindPageStyleByName(u"章");
  ASSERT_NE(entry, nullptr);
  EXPECT_EQ(entry->key, key);
  EXPECT_EQ(entry->record.Attrs.CharSize, 500);
  EXPECT_EQ(entry->record.Attrs.HangingMode, s.bytes[34]);
  EXPECT_EQ(entry->record.Attrs.LineLength, doc.LineLength);
  EXPECT_EQ(entry->record.PageWidth, doc.PageWidth);
  for (int i = 0; i < kDecorationCount; ++i) {
    EXPECT_NE(entry->record.Decorations[i].StoreNumber, doc.Decorations[i].StoreNumber) << "texts of its own, " << i;
    EXPECT_NE(entry->record.Decorations[i].StoreNumber, kNoTextStore) << i;
  }

  // The same name again: the old style is the base and goes; one style is left.
  styles.GetPageStyleRecord(key)->PageMargins[0] = 1234;
  PutLE32(s.bytes, 420);
  std::uint16_t again = 0xFFFF;
  ASSERT_EQ(host.RegisterPageStyle(&s, u"章", &again, 0xFFFF), 0);
  EXPECT_EQ(styles.PageStyleCount(), 1u);
  entry = styles.FindPageStyleByName(u"章");
  ASSERT_NE(entry, nullptr);
  EXPECT_EQ(entry->key, again);
  EXPECT_EQ(entry->record.Attrs.CharSize, 420);
  EXPECT_EQ(entry->record.PageMargins[0], 1234);

  ASSERT_EQ(host.RegisterPageStyle(&s, u"節", &key, 0xFFFF), 0);
  EXPECT_EQ(styles.PageStyleCount(), 2u);
  EXPECT_EQ(styles.FindPageStyleByName(u"節")->record.PageMargins[0], doc.PageMargins[0]);
  // A name the table cannot take is refused and nothing is added.
  EXPECT_EQ(host.RegisterPageStyle(&s, u"123456789012345678901234567890123", &key, 0xFFFF), kSgmlHostFailed);
  EXPECT_EQ(styles.PageStyleCount(), 2u);
}

// A range the library asks for becomes the range being made; closed into the
// list it is read back, and after the library's insertion it is the open
// range again.
TEST_F(SgmlHostPagesTest, RangesTheLibraryMakesAreListedAndReopened) {
  Editor e(frame_);
  ISGMLHost& host = Host(e);
  ASSERT_EQ(host.InsertTextAt(0, 8, u"abcdefgh", 1), 8);
  CEditCaret& caret = *e.Control().GetEditCaret();
  EXPECT_EQ(host.SelectRange(2, 5, kUnitBlock), 0);
  EXPECT_EQ(host.SelectRange(6, 3, kUnitCharacter), 0) << "an end before its start";
  ASSERT_EQ(host.SelectRange(2, 5, kUnitCharacter), 1);
  ASSERT_NE(caret.GetOpenRange(), nullptr);
  ASSERT_EQ(host.PrepareSelection(), 1);
  EXPECT_EQ(host.GetSelectionCount(), 1);
  EXPECT_EQ(host.GetSelectionUnit(0), kUnitCharacter);
  std::int32_t start = -1, end = -1;
  ASSERT_EQ(host.GetSelectionRange(0, &start, &end), 1);
  EXPECT_EQ(start, 2);
  EXPECT_EQ(end, 5);

  ASSERT_EQ(host.EndRangeEdit(), 1);
  EXPECT_EQ(host.GetSelectionCount(), 0);
  const CRangeUnit* open = caret.GetOpenRange();
  ASSERT_NE(open, nullptr) << "the last range is open again";
  EXPECT_EQ(open->GetStart().position, 2);
  EXPECT_EQ(open->GetEnd().position, 5);

  // With no range left, ending the edit cancels the selection.
  caret.CancelRanges();
  ASSERT_EQ(host.EndRangeEdit(), 1);
  EXPECT_EQ(host.GetSelectionCount(), 0);
  EXPECT_FALSE(caret.HasRange());
}

// The units of a whole SGML tag element, made where the text ends and taken out again.
std::vector<char16_t> TagElement(Editor& e, ISGMLHost& host, const std::u16string& name = u"p") {
  CTextStore& main = e.Main();
  const std::int32_t at = main.Count() - 1;
  ElementHeader header(&main);
  std::int32_t headerLength = 0;
  const char16_t payload[] = {7};
  EXPECT_TRUE(header.Insert(at, 63, tag::kHasParts, 0, payload, 1, nullptr, headerLength));
  std::int32_t delta = 0;
  EXPECT_TRUE(header.SetPart(1, 1, name.data(), static_cast<std::int32_t>(name.size()), nullptr, delta));
  const std::int32_t length = host.GetElementLength(at);
  std::vector<char16_t> units(static_cast<std::size_t>(std::max(length, 0)));
  std::int32_t read = 0;
  EXPECT_EQ(host.GetTextUnits(at, length, units.data(), &read), 0);
  EXPECT_EQ(host.DeleteText(at, length, 1), 0);
  return units;
}

// An element longer than one batch goes in whole, and one undo takes it back.
TEST_F(SgmlHostPagesTest, ALongElementGoesInWholeAndUndoesInOneStep) {
  Editor e(frame_);
  ISGMLHost& host = Host(e);
  ASSERT_EQ(host.InsertTextAt(0, 2, u"xy", 1), 2);
  const std::vector<char16_t> element = TagElement(e, host, std::u16string(300, u'n'));
  ASSERT_GT(element.size(), 256u);
  ASSERT_EQ(e.MainText(), u"xy");
  static_cast<void>(e.Control().GetUndoManager()->EndStep());  // the scratch element's steps stay apart
  const auto length = static_cast<std::int32_t>(element.size());
  ASSERT_EQ(host.InsertElement(1, length, element.data()), length);
  EXPECT_EQ(host.GetElementLength(1), length);
  EXPECT_EQ(host.SkipElement(1), 1 + length);
  static_cast<void>(e.Control().GetUndoManager()->EndStep());  // closes the insertion's step
  e.Call(u"Undo");
  EXPECT_EQ(e.MainText(), u"xy");
}

class Offer final : public DataSource {};

// A dragged list item: its storage with the element's units, and text beside it.
ComPtr<Offer> SgmlItemOffer(const std::vector<char16_t>& units) {
  std::shared_ptr<Storage> item;
  EXPECT_EQ(CreateMemoryCompoundFile(STGM_READWRITE | STGM_SHARE_EXCLUSIVE | STGM_CREATE, &item), S_OK);
  std::shared_ptr<Stream> stream;
  EXPECT_EQ(item->CreateStream(u"item", STGM_WRITE | STGM_SHARE_EXCLUSIVE | STGM_CREATE, &stream), S_OK);
  EXPECT_EQ(stream->Write(units.data(), static_cast<std::uint32_t>(units.size() * sizeof(char16_t))), S_OK);
  ComPtr<Offer> offer;
  offer.Attach(new Offer);
  StgMedium medium;
  medium.tymed = TYMED_ISTORAGE;
  medium.storage = item;
  offer->CacheData(SgmlItemFormat(), std::move(medium));
  StgMedium text;
  text.tymed = TYMED_HGLOBAL;
  const char16_t zz[] = u"zz";
  const auto* bytes = reinterpret_cast<const std::uint8_t*>(zz);
  text.global.assign(bytes, bytes + sizeof zz);
  offer->CacheData(CF_UNICODETEXT, std::move(text));
  return offer;
}

// An IEdit member by name, with one long argument when given.
MacroValue CallEdit(Editor& e, std::u16string_view member, const std::int32_t* argument = nullptr) {
  MacroValue edit = e.Get(u"Edit");
  MacroValue arg;
  if (argument) arg.SetLong(*argument);
  MacroValue r;
  EXPECT_EQ(MacroCallByName(*edit.payload.object, member, kInvokeMethod, argument ? &arg : nullptr, argument ? 1 : 0, r),
            S_OK);
  return r;
}

// In an SGML mode a pasted list item goes to the library, which builds its
// element at the caret through the host; outside one the text beside it is
// pasted; a library that refuses leaves the text as it was.
TEST_F(SgmlHostPagesTest, AListItemOnTheClipboardIsBuiltByTheLibraryAtTheCaret) {
  Editor e(frame_);
  e.Type(u"xy");
  ISGMLHost& host = Host(e);
  ISGMLLibraryProbe& probe = *Probe(e);
  const std::vector<char16_t> element = TagElement(e, host);
  ASSERT_FALSE(element.empty());
  ASSERT_EQ(e.MainText(), u"xy");
  LayOut(e);
  ComPtr<Offer> offer = SgmlItemOffer(element);
  ASSERT_EQ(OleSetClipboard(offer.Get()), S_OK);

  host.SetSGMLMode(50);
  host.SetCaretPosition(1);
  const std::int32_t pasteCheck = 501;
  EXPECT_EQ(CallEdit(e, u"IsExecutable", &pasteCheck).ToLong(), 0);
  EXPECT_EQ(CallEdit(e, u"Paste").ToLong(), 0);
  EXPECT_EQ(probe.LastDropPosition(), 1);
  EXPECT_EQ(host.IsElementAt(1), 1);
  EXPECT_EQ(host.GetElementKind(1), 63);
  EXPECT_EQ(host.GetElementLength(1), static_cast<std::int32_t>(element.size()));
  EXPECT_EQ(e.Main().Count() - 1, 2 + static_cast<std::int32_t>(element.size()));
  const std::int32_t withItem = e.Main().Count();

  probe.SetDropAnswer(-1);
  EXPECT_NE(CallEdit(e, u"Paste").ToLong(), 0);
  EXPECT_EQ(e.Main().Count(), withItem);

  host.SetSGMLMode(0);
  host.SetCaretPosition(0);
  EXPECT_EQ(CallEdit(e, u"Paste").ToLong(), 0);
  EXPECT_EQ(e.Main().Count(), withItem + 2) << "the text beside the item";
  EXPECT_EQ(probe.LastDropPosition(), 1) << "no item without an SGML mode";
}

}  // namespace
}  // namespace mavo::ovmavo
