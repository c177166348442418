/*
 * Checks that a style table's page styles, style formats and document page style can be added,
 * changed, removed, refused, undone and redone. The fixture binds the table to an owner, which
 * holds the text stores, the undo log and the document's state word, and the tests compare all of
 * these after each edit. Undo works in steps that owner.log.EndStep() closes, so a test closes the
 * step of its setup first, makes its change, closes that step as well and only then calls Undo or
 * Redo. Page styles refer to their header and footer texts by store number, so many checks follow
 * a number rather than the text alone.
 */
#include "editor-control/attributes/key_allocator.h"
#include "editor-control/attributes/page_style_record.h"
#include "editor-control/attributes/style_record_defaults.h"
#include "editor-control/attributes/style_table.h"
#include "editor-control/attributes/text_store_copy.h"
#include "editor-control/attributes/tests/style_table_fixture.h"
#include "editor-control/textstore/streams/stream_reader.h"
#include "editor-control/textstore/streams/stream_writer.h"
#include "editor-control/textstore/text_store.h"
#include "platform/storage/compound_file.h"
#include "platform/storage/storage.h"
#include "platform/storage/stream.h"
#include "platform/print/page_layout.h"
#include "platform/print/print_manager.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <span>
#include <sstream>
#include <string>
#include <vector>

namespace mavo::ovmavo {
namespace {

// Units from 0x80 up each become one '?', so names that differ only in such units look the same in
// a snapshot. Undo cases should therefore use ASCII names and texts.
std::string Narrow(std::u16string_view s) {
  std::string out;
  for (char16_t c : s) out += c < 0x80 ? static_cast<char>(c) : '?';
  return out;
}

class StyleTableEditTest : public testing::StyleTableFixture {
 protected:
  void SetUp() override {
    ASSERT_TRUE(table.ReadStyleDefaults(&owner, &fonts));
    // Undo and redo reach the table through this pointer, which the owner's replay callbacks read
    // at the time of the call; left null, they would have no table to replay into.
    owner.styles = &table;
    table.MarkAsDocumentTable();
  }

 public:
  // A page style record with nine new stores; entry i gets texts[i] when given.
  std::unique_ptr<PageStyleRecord> PageRecord(std::int32_t width, std::initializer_list<std::pair<int, std::u16string>> texts = {}) {
    auto record = std::make_unique<PageStyleRecord>();
    InitListPageStyleRecord(*record, false, false, false);
    record->PageWidth = width;
    // The stores must exist before any text is set, because SetText finds a store by the number
    // written into the entry here. They live in the owner's table and the record carries only
    // their numbers, so destroying the record does not delete them.
    EXPECT_TRUE(CStyleTable::CreatePageDecoStores(record->Decorations, &owner.table, kDecorationCount));
    for (const auto& [entry, text] : texts) SetText(record->Decorations[entry].StoreNumber, text);
    return record;
  }
  // CharSize is the marker the tests look at to tell which record a style holds, so records that
  // must be told apart need different sizes.
  StyleFormatRecord FormatRecord(std::int32_t size) {
    StyleFormatRecord record{};
    InitStyleFormatRecord(record);
    record.Type = 2;
    record.CharSize = size;
    return record;
  }
  // The table keeps a copy of the record, which is destroyed on return, and goes on using the
  // stores it names. A failed add is reported but does not stop the test.
  std::uint16_t AddPage(std::u16string_view name, std::int32_t width,
                        std::initializer_list<std::pair<int, std::u16string>> texts = {}) {
    auto record = PageRecord(width, texts);
    std::uint16_t key = 0;
    EXPECT_EQ(table.AddPageStyle(*record, name, &key), CStyleTable::kAdded);
    return key;
  }
  // Use the returned key, not the wanted one: when the wanted key is busy, the add still succeeds
  // under another key, as when 65533 is asked for twice and the second style gets 65534.
  std::uint16_t AddFormat(std::u16string_view name, std::int32_t size, std::uint16_t wanted = CStyleTable::kNoKey) {
    std::uint16_t key = 0;
    EXPECT_EQ(table.AddStyleFormat(FormatRecord(size), name, &key, wanted), CStyleTable::kAdded);
    return key;
  }
  // The document's paper A4 -> B5 of the same printer, nothing else.
  int ChangePaperOnly(CStyleTable& c) {
    auto record = std::make_unique<DocumentPageStyleRecord>();
    c.GetDocumentPageStyle(*record);
    // The span covers the block inside the local copy, so SetPaper edits that copy and the table
    // sees nothing until SetDocumentPageStyle. The A4 checks make sure that going to B5 is a real
    // change, since an equal record would be accepted without leaving a trace.
    const std::span<std::uint8_t, kPrinterBlockSize> block(record->PrinterBlock);
    platform::PaperInfo was;
    EXPECT_TRUE(platform::GetPaperInfo(block, was));
    EXPECT_EQ(was.paperName, u"A4");
    EXPECT_EQ(was.paperNumber, 9);
    platform::SetPaper(block, was.printerName, u"B5", 13);
    return c.SetDocumentPageStyle(*record);
  }
  // Everything the undo cases change, as one comparable text.
  std::string Snapshot() {
    // With one page style and one format the text ends like "page 1 P 1000 [] [head] [] [] []
    // [foot] [] [] [];format 1 S 10;". A field that is not printed here is not compared, so an
    // undo case that changes another field needs that field added.
    std::ostringstream s;
    platform::PaperInfo paper;
    EXPECT_TRUE(platform::GetPaperInfo(
        std::span<const std::uint8_t, kPrinterBlockSize>(table.DocumentPageStyle().PrinterBlock), paper));
    s << "doc " << table.DocumentPageStyle().PageWidth << " " << Narrow(paper.paperName) << " " << paper.paperNumber
      << ";";
    for (std::size_t i = 0; i < table.PageStyleCount(); ++i) {
      const CPageStyleBuffer* p = table.PageStyleAt(i);
      s << "page " << p->key << " " << Narrow(p->name) << " " << p->record.PageWidth;
      for (const auto& e : p->record.Decorations) s << " [" << Narrow(TextOf(e.StoreNumber)) << "]";
      s << ";";
    }
    for (std::size_t i = 0; i < table.StyleFormatCount(); ++i) {
      const CStyleEntry* f = table.StyleFormatAt(i);
      s << "format " << f->key << " " << Narrow(f->name) << " " << f->record.CharSize << ";";
    }
    return s.str();
  }
};

TEST(KeyAllocator, LowestFreeKeyAndWantedKeysInBothHalves) {
  CKeyAllocator pages;
  ASSERT_TRUE(pages.Init(0xFFFF));
  EXPECT_EQ(pages.Allocate(CKeyAllocator::kAny), 1);
  EXPECT_EQ(pages.Allocate(CKeyAllocator::kAny), 2);
  EXPECT_EQ(pages.Allocate(40), 40) << "a free wanted key is honoured";
  // Keys 1, 2 and 40 are in use, so the busy 2 falls back to 3 and not to 41.
  EXPECT_EQ(pages.Allocate(2), 3) << "a busy one gives the lowest free key";
  pages.Release(2);
  // Peek shows the key without taking it, which is why the Allocate that follows still gets 2.
  EXPECT_EQ(pages.Peek(), 2);
  EXPECT_EQ(pages.Allocate(CKeyAllocator::kAny), 2);
  // Keys 1, 2, 3 and 40 are taken by now, so the search has to hand out 4 to 17 without a gap.
  for (std::uint16_t k = 4; k <= 17; ++k) EXPECT_EQ(pages.Allocate(CKeyAllocator::kAny), k) << "past one word";

  CKeyAllocator formats;
  // A busy high key is not answered with a small one: the second request for 65533 gives 65534,
  // although 65503 is still free below it. Only kAny starts from 1 here.
  ASSERT_TRUE(formats.Init(65503));
  EXPECT_EQ(formats.Allocate(65533), 65533);
  EXPECT_EQ(formats.Allocate(65533), 65534) << "the lowest free key of the upper half";
  EXPECT_EQ(formats.Allocate(65503), 65503);
  EXPECT_EQ(formats.Allocate(CKeyAllocator::kAny), 1);
  formats.Release(65534);
  // Taking 65520 in between does not alter the fallback: the released 65534 is again what a busy
  // 65533 leads to.
  EXPECT_EQ(formats.Allocate(65520), 65520);
  EXPECT_EQ(formats.Allocate(65533), 65534);
  // An allocator for no keys at all is refused at Init.
  EXPECT_FALSE(CKeyAllocator().Init(0));
}

TEST_F(StyleTableEditTest, PageStyleKeysAreReusedAndRestartWhenTheListEmpties) {
  EXPECT_EQ(AddPage(u"A", 1), 1);
  EXPECT_EQ(AddPage(u"B", 2), 2);
  EXPECT_EQ(AddPage(u"C", 3), 3);
  EXPECT_EQ(table.RemovePageStyleByKey(2), 1);
  // Removing a key that is no longer there returns 0, the count of styles removed, and is not
  // treated as an error.
  EXPECT_EQ(table.RemovePageStyleByKey(2), 0);
  EXPECT_EQ(AddPage(u"D", 4), 2);
  std::uint16_t next = 0;
  ASSERT_TRUE(table.PeekNextPageStyleKey(next));
  // D has filled the gap at 2, so 1, 2 and 3 are in use and the next key is 4.
  EXPECT_EQ(next, 4);
  for (std::u16string_view name : {u"A", u"C", u"D"}) EXPECT_EQ(table.RemovePageStyleByName(name), 1);
  EXPECT_EQ(AddPage(u"E", 5), 1) << "an emptied list starts again at key 1";
  EXPECT_EQ(table.StateFlags() & CStyleTable::kChanged, CStyleTable::kChanged);
  EXPECT_EQ(owner.state & testing::StateOwner::kModified, testing::StateOwner::kModified);
}

TEST_F(StyleTableEditTest, RankFormatsShowTheirBuiltInNames) {
  // The shown name comes from the key and not from the stored name. Both keys checked fit 65534
  // minus key: 65533 gives rank 1, and 65503 gives rank 31 although that format was added as
  // "last". The digits are full-width.
  EXPECT_EQ(AddFormat(std::u16string(u"\uFFFF\u0001"), 10, 65533), 65533);
  EXPECT_EQ(AddFormat(u"last", 10, 65503), 65503);
  EXPECT_EQ(AddFormat(u"again", 10, 65533), 65534);
  std::u16string name;
  ASSERT_EQ(table.GetStyleFormatInfo(table.FindStyleFormatByKey(65533), nullptr, nullptr, &name), 1);
  EXPECT_EQ(name, u"<ランク１>");
  ASSERT_EQ(table.GetStyleFormatInfo(table.FindStyleFormatByKey(65503), nullptr, nullptr, &name), 1);
  EXPECT_EQ(name, u"<ランク３１>");
  // A null entry yields 0, so the result of a failed lookup can be passed straight in.
  EXPECT_EQ(table.GetStyleFormatInfo(nullptr, nullptr, nullptr, &name), 0);
}

TEST_F(StyleTableEditTest, AddingATakenNameFailsAndDeletesTheStoresHandedOver) {
  AddPage(u"A", 1);
  auto record = PageRecord(2);
  // The number has to be noted before the call, because a refused AddPageStyle deletes the stores
  // and sets every entry of the caller's record to kNoTextStore. The record cannot be handed in
  // again without new stores.
  const std::uint16_t store = record->Decorations[3].StoreNumber;
  EXPECT_EQ(table.AddPageStyle(*record, u"A", nullptr), CStyleTable::kNameExists);
  CTextStore* gone = nullptr;
  // Either a false result or a null store counts as proof that the store is gone.
  EXPECT_FALSE(owner.table.GetStore(store, gone) && gone);
  for (const auto& e : record->Decorations) EXPECT_EQ(e.StoreNumber, kNoTextStore);
  EXPECT_EQ(table.PageStyleCount(), 1u);
  AddFormat(u"S", 1);
  EXPECT_EQ(table.AddStyleFormat(FormatRecord(2), u"S", nullptr), CStyleTable::kNameExists);
}

// The streams hold names of at most 32 units: a longer one is refused where
// it comes in, so that every saved document loads back whole.
TEST_F(StyleTableEditTest, NamesPastThirtyTwoUnitsAreRefusedAndChangeNothing) {
  const std::u16string fits(32, u'n');
  const std::u16string tooLong(33, u'n');
  EXPECT_EQ(AddFormat(fits, 1), 1);
  // A name that is too long gives the same code as a taken name, so a caller cannot tell the two
  // refusals apart by the result.
  EXPECT_EQ(table.AddStyleFormat(FormatRecord(2), tooLong, nullptr), CStyleTable::kNameExists);
  EXPECT_EQ(AddPage(fits, 1), 1);
  auto record = PageRecord(2, {{3, u"given"}});
  const std::uint16_t handed = record->Decorations[3].StoreNumber;
  EXPECT_EQ(table.AddPageStyle(*record, tooLong, nullptr), CStyleTable::kNameExists);
  CTextStore* gone = nullptr;
  EXPECT_FALSE(owner.table.GetStore(handed, gone) && gone) << "the stores handed over go as on any refusal";

  // The replacement record and its stores are made before the step closes and the state word is
  // cleared. Whatever shows up afterwards in the state or in the undo count can then come only
  // from the two refused changes.
  auto page = PageRecord(99);
  EXPECT_EQ(owner.log.EndStep(), 1);
  owner.state = 0;
  const std::uint32_t steps = owner.log.UndoCount();
  const StyleFormatRecord changed = FormatRecord(9);
  EXPECT_EQ(table.ChangeStyleFormatByKey(1, &changed, &tooLong), 0);
  EXPECT_EQ(table.ChangePageStyle(1, page.get(), &tooLong), 0);
  EXPECT_EQ(owner.log.EndStep(), 1);
  EXPECT_EQ(table.StyleFormatCount(), 1u);
  EXPECT_EQ(table.PageStyleCount(), 1u);
  EXPECT_EQ(table.FindStyleFormatByKey(1)->name, fits);
  EXPECT_EQ(table.FindStyleFormatByKey(1)->record.CharSize, 1);
  EXPECT_EQ(table.FindPageStyleByKey(1)->name, fits);
  EXPECT_EQ(table.FindPageStyleByKey(1)->record.PageWidth, 1);
  EXPECT_EQ(owner.state, 0u) << "a refused rename does not mark the document modified";
  EXPECT_EQ(owner.log.UndoCount(), steps) << "nor leave an undo step";
}

TEST_F(StyleTableEditTest, RenamingToANameAnotherStyleHasChangesNothing) {
  const std::uint16_t a = AddPage(u"A", 1);
  AddPage(u"B", 2);
  auto changed = PageRecord(99);
  const std::u16string taken = u"B";
  // The new width 99 arrives together with the taken name, and neither is applied: a refused name
  // turns down the whole change, so the style keeps both "A" and width 1.
  EXPECT_EQ(table.ChangePageStyle(a, changed.get(), &taken), 0);
  EXPECT_EQ(table.FindPageStyleByKey(a)->name, u"A");
  EXPECT_EQ(table.FindPageStyleByKey(a)->record.PageWidth, 1);
  const std::uint16_t s = AddFormat(u"S", 1);
  AddFormat(u"T", 2);
  const std::u16string other = u"T";
  const StyleFormatRecord record = FormatRecord(7);
  EXPECT_EQ(table.ChangeStyleFormatByKey(s, &record, &other), 0);
  EXPECT_EQ(table.FindStyleFormatByKey(s)->record.CharSize, 1);
  // No format has key 77, and a change to an unknown key returns 0 instead of adding a style.
  EXPECT_EQ(table.ChangeStyleFormatByKey(77, &record, nullptr), 0);
}

TEST_F(StyleTableEditTest, ChangedStyleFormatTakesItsJustificationFromTheLineEndType) {
  const std::uint16_t s = AddFormat(u"S", 1);
  StyleFormatRecord record = FormatRecord(2);
  record.LineEndType = 1;
  // The caller's 3 does not survive the change: with LineEndType 1 the stored Justification is 1.
  record.Justification = 3;
  ASSERT_EQ(table.ChangeStyleFormatByKey(s, &record, nullptr), 1);
  EXPECT_EQ(table.FindStyleFormatByKey(s)->record.Justification, 1);
}

// Every change of the table undone and redone through the document's log.
struct UndoCase {
  // Becomes the last part of the test's name, so it has to be unique in the list and made of
  // letters and digits only.
  const char* name;
  // Makes one change that Snapshot can show. It must not call EndStep itself, because the test
  // closes the step afterwards and undoes exactly one.
  std::function<void(StyleTableEditTest&, CStyleTable&)> change;
};

// The change functions are not members, so they reach only the public helpers through the
// StyleTableEditTest reference. The table is protected, which is why they receive it as a second
// argument.
class StyleTableUndoTest : public StyleTableEditTest, public ::testing::WithParamInterface<UndoCase> {};

TEST_P(StyleTableUndoTest, UndoRestoresAndRedoReapplies) {
  // Built before the first step closes, so none of it is undoable.
  AddPage(u"P", 1000, {{1, u"head"}, {5, u"foot"}});
  AddFormat(u"S", 10);
  EXPECT_EQ(owner.log.EndStep(), 1);
  const std::string before = Snapshot();
  GetParam().change(*this, table);
  EXPECT_EQ(owner.log.EndStep(), 1);
  const std::string after = Snapshot();
  // Without this check a change that did nothing, or that Snapshot does not print, would pass all
  // the comparisons below.
  ASSERT_NE(before, after);
  ASSERT_EQ(owner.log.Undo(), 1);
  EXPECT_EQ(Snapshot(), before);
  ASSERT_EQ(owner.log.Redo(), 1);
  EXPECT_EQ(Snapshot(), after);
  // A redo must leave the step undoable again, with the old values still complete; one undo and
  // one redo alone would not show that.
  ASSERT_EQ(owner.log.Undo(), 1);
  EXPECT_EQ(Snapshot(), before) << "a second undo after the redo";
}

INSTANTIATE_TEST_SUITE_P(
    EachRecordType, StyleTableUndoTest,
    ::testing::Values(
        UndoCase{"PageStyleAdded", [](StyleTableEditTest& t, CStyleTable&) { t.AddPage(u"Q", 2000, {{2, u"x"}}); }},
        UndoCase{"StyleFormatAdded", [](StyleTableEditTest& t, CStyleTable&) { t.AddFormat(u"T", 20, 5); }},
        UndoCase{"PageStyleRemoved", [](StyleTableEditTest&, CStyleTable& c) { EXPECT_EQ(c.RemovePageStyleByName(u"P"), 1); }},
        UndoCase{"StyleFormatRemoved", [](StyleTableEditTest&, CStyleTable& c) { EXPECT_EQ(c.RemoveStyleFormatByName(u"S"), 1); }},
        UndoCase{"PageStyleChanged",
                 [](StyleTableEditTest&, CStyleTable& c) {
                   // P is the first page style of an empty list and so has key 1. The record is
                   // copied because the pointer leads into the table, and the copy still names the
                   // style's own decoration stores.
                   PageStyleRecord record = *c.GetPageStyleRecord(1);
                   record.PageWidth = 1500;
                   const std::u16string name = u"P2";
                   EXPECT_EQ(c.ChangePageStyle(1, &record, &name), 1);
                 }},
        UndoCase{"StyleFormatChanged",
                 [](StyleTableEditTest& t, CStyleTable& c) {
                   // S is the first format added and so has key 1. Name and record change in one
                   // call, and a single undo has to bring both back.
                   const StyleFormatRecord record = t.FormatRecord(30);
                   const std::u16string name = u"S2";
                   EXPECT_EQ(c.ChangeStyleFormatByKey(1, &record, &name), 1);
                 }},
        UndoCase{"DocumentPageStyleReplaced",
                 [](StyleTableEditTest&, CStyleTable& c) {
                   auto record = std::make_unique<DocumentPageStyleRecord>();
                   c.GetDocumentPageStyle(*record);
                   record->PageWidth = 18200;
                   EXPECT_EQ(c.SetDocumentPageStyle(*record), 1);
                 }},
        UndoCase{"DocumentPaperChangedOnly",
                 [](StyleTableEditTest& t, CStyleTable& c) { EXPECT_EQ(t.ChangePaperOnly(c), 1); }}),
    [](const ::testing::TestParamInfo<UndoCase>& info) { return std::string(info.param.name); });

// The undo image of a page style holds the whole record: LineEndType and
// Justification, which differ in the built-in values, both come back.
TEST_F(StyleTableEditTest, UndoingAChangeOfABuiltInPageStyleRestoresTheWholeRecord) {
  auto record = std::make_unique<PageStyleRecord>();
  InitListPageStyleRecord(*record, true, true, true);
  ASSERT_TRUE(CStyleTable::CreatePageDecoStores(record->Decorations, &owner.table, kDecorationCount));
  std::uint16_t key = 0;
  ASSERT_EQ(table.AddPageStyle(*record, u"Built-in", &key), CStyleTable::kAdded);
  EXPECT_EQ(owner.log.EndStep(), 1);
  // A copy is needed here: the pointer leads to the table's own record, which the change below
  // overwrites.
  const auto before = std::make_unique<PageStyleRecord>(*table.GetPageStyleRecord(key));
  // If the two values were equal, an undo that restored one from the other would go unnoticed.
  ASSERT_NE(before->Attrs.LineEndType, before->Attrs.Justification);
  auto changed = std::make_unique<PageStyleRecord>(*before);
  changed->PageWidth = 18200;
  // The edits touch the attributes, the format part and one decoration entry, so an undo image
  // that left out any of these parts would be noticed.
  changed->Attrs.LineEndType = 1;
  changed->FormatPart.Justification = 0;
  changed->Decorations[3].LineEndType = 1;
  ASSERT_EQ(table.ChangePageStyle(key, changed.get(), nullptr), 1);
  EXPECT_EQ(owner.log.EndStep(), 1);
  ASSERT_EQ(owner.log.Undo(), 1);
  // Looked up again by key rather than kept from before, because the change and the undo may have
  // replaced the entry.
  const PageStyleRecord* back = table.GetPageStyleRecord(key);
  ASSERT_NE(back, nullptr);
  EXPECT_EQ(back->Attrs.LineEndType, before->Attrs.LineEndType);
  EXPECT_EQ(back->Attrs.Justification, before->Attrs.Justification);
  EXPECT_EQ(back->FormatPart.Justification, before->FormatPart.Justification);
  EXPECT_EQ(back->Decorations[3].LineEndType, before->Decorations[3].LineEndType);
  // The unused tab slots are evened out on a copy, since the record found is const and belongs to
  // the table. After that, a plain comparison covers the rest of the record.
  auto whole = std::make_unique<PageStyleRecord>(*back);
  testing::MatchTabSlotsPastCount(*before, *whole);
  EXPECT_TRUE(*whole == *before) << "every field";
}

// Removing a page style keeps the stores of its decoration entries 1 to 8,
// so undoing the removal brings its header and footer texts back.
TEST_F(StyleTableEditTest, UndoingAPageStyleRemovalBringsBackItsHeaderAndFooterTexts) {
  const std::uint16_t key = AddPage(u"P", 1000, {{1, u"head"}, {6, u"foot"}});
  // Both numbers are noted while the style still exists. Finding the texts under the same numbers
  // after the undo shows that the stores were kept, not made anew.
  const std::uint16_t head = table.FindPageStyleByKey(key)->record.Decorations[1].StoreNumber;
  const std::uint16_t foot = table.FindPageStyleByKey(key)->record.Decorations[6].StoreNumber;
  EXPECT_EQ(owner.log.EndStep(), 1);
  ASSERT_EQ(table.RemovePageStyleByKey(key), 1);
  EXPECT_EQ(owner.log.EndStep(), 1);
  ASSERT_EQ(owner.log.Undo(), 1);
  const CPageStyleBuffer* back = table.FindPageStyleByKey(key);
  ASSERT_NE(back, nullptr);
  EXPECT_EQ(back->name, u"P");
  EXPECT_EQ(back->record.Decorations[1].StoreNumber, head);
  EXPECT_EQ(back->record.Decorations[6].StoreNumber, foot);
  EXPECT_EQ(TextOf(head), u"head");
  EXPECT_EQ(TextOf(foot), u"foot");
  EXPECT_NE(back->record.Decorations[0].StoreNumber, kNoTextStore) << "entry 0 gets a store of its own";
  // The redo has to remove the style again even though the undo gave entry 0 a different store.
  ASSERT_EQ(owner.log.Redo(), 1);
  EXPECT_EQ(table.FindPageStyleByKey(key), nullptr);
}

TEST_F(StyleTableEditTest, ReplacingTheDocumentPageStyleKeepsItsDecorationStores) {
  auto record = std::make_unique<DocumentPageStyleRecord>();
  table.GetDocumentPageStyle(*record);
  // The table's own store numbers, to be compared after the call. SetDocumentPageStyle takes the
  // settings of the record but keeps these numbers, whatever numbers the record brings.
  const std::uint16_t own = record->Decorations[0].StoreNumber;
  const std::uint16_t ownSide = record->Decorations[4].StoreNumber;
  PageDecorationEntry given{};
  ASSERT_TRUE(CStyleTable::CreatePageDecoStores(&given, &owner.table, 1));
  SetText(given.StoreNumber, u"- 1 -");
  record->Decorations[0].StoreNumber = given.StoreNumber;
  // Entries 0 and 4 now name the same outside store. If the table took the numbers over, two of
  // its entries would share one text.
  record->Decorations[4].StoreNumber = given.StoreNumber;
  record->PageHeight = 25700;
  owner.state = 0;
  ASSERT_EQ(table.SetDocumentPageStyle(*record), 1);
  const DocumentPageStyleRecord& now = table.DocumentPageStyle();
  EXPECT_EQ(now.PageHeight, 25700);
  EXPECT_EQ(now.Decorations[0].StoreNumber, own);
  EXPECT_EQ(now.Decorations[4].StoreNumber, ownSide);
  EXPECT_EQ(TextOf(own), u"- 1 -") << "entry 0's text is copied into the table's own store";
  EXPECT_EQ(owner.state & testing::StateOwner::kModified, testing::StateOwner::kModified);

  // An equal record changes nothing and leaves the document unmodified.
  owner.state = 0;
  // The argument is the table's own record, so source and target are the same object. The call
  // must cope with that, and its result 1 means accepted, not changed.
  ASSERT_EQ(table.SetDocumentPageStyle(now), 1);
  EXPECT_EQ(owner.state, 0u);
}

TEST_F(StyleTableEditTest, ADocumentPageStyleWhoseHeaderTextCannotBeCopiedIsNotTaken) {
  auto record = std::make_unique<DocumentPageStyleRecord>();
  table.GetDocumentPageStyle(*record);
  const std::uint16_t own = record->Decorations[0].StoreNumber;
  SetText(own, u"kept");
  const std::int32_t height = record->PageHeight;
  record->Decorations[0].StoreNumber = 0x7777;  // no such store
  // The height changes along with the bad store number, so a record that was taken over in part
  // would show. A failed text copy has to leave the height, the store number and the old text as
  // they were.
  record->PageHeight = height + 100;
  owner.state = 0;
  EXPECT_EQ(table.SetDocumentPageStyle(*record), 0);
  EXPECT_EQ(table.DocumentPageStyle().PageHeight, height);
  EXPECT_EQ(table.DocumentPageStyle().Decorations[0].StoreNumber, own);
  EXPECT_EQ(TextOf(own), u"kept");
  EXPECT_EQ(owner.state & testing::StateOwner::kModified, 0u);
}

TEST_F(StyleTableEditTest, TextCopiesCarryUnitsAndCharacterRecordsPastOneRun) {
  PageDecorationEntry entries[2]{};
  ASSERT_TRUE(CStyleTable::CreatePageDecoStores(entries, &owner.table, 2));
  CTextStore* source = nullptr;
  CTextStore* destination = nullptr;
  ASSERT_TRUE(owner.table.GetStore(entries[0].StoreNumber, source));
  ASSERT_TRUE(owner.table.GetStore(entries[1].StoreNumber, destination));
  std::u16string units(600, u'a');
  std::vector<CharAttr> records(600);
  for (int i = 0; i < 600; ++i) {
    // The letters repeat every 26 units and each unit gets the record for its index, so a piece
    // copied to the wrong place or dropped shows up in the comparison.
    units[static_cast<std::size_t>(i)] = static_cast<char16_t>(u'a' + i % 26);
    records[static_cast<std::size_t>(i)] = testing::RecordFor(i);
  }
  ASSERT_EQ(source->InsertUnits(0, 600, units.data(), records.data()), 600);
  // The destination starts with text of its own. The copy must replace it, not add to it, or the
  // two snapshots would differ by these three units.
  ASSERT_EQ(destination->InsertUnitsDefault(0, 3, u"old"), 3);
  const testing::Snapshot before = testing::Take(*source);
  // The destination comes first and the source second.
  ASSERT_EQ(CopyTextStoreContents(*destination, *source), 1);
  EXPECT_EQ(testing::Take(*destination), before);
  // Copying a store onto itself must succeed and keep the text, which clearing the destination
  // before reading the source would destroy.
  EXPECT_EQ(CopyTextStoreContents(*source, *source), 1);
  EXPECT_EQ(testing::Take(*source), before);
  EXPECT_EQ(CopyTextStoreByNumber(entries[1].StoreNumber, 0x7777, owner.table), 0) << "no such store";
}

TEST_F(StyleTableEditTest, APaperChangeOfTheSamePrinterIsStoredAndMarksTheDocumentModified) {
  EXPECT_EQ(owner.log.EndStep(), 1);
  owner.state = 0;
  const std::uint32_t steps = owner.log.UndoCount();
  ASSERT_EQ(ChangePaperOnly(table), 1);
  EXPECT_EQ(owner.log.EndStep(), 1);
  EXPECT_EQ(platform::PaperName(std::span<const std::uint8_t, kPrinterBlockSize>(table.DocumentPageStyle().PrinterBlock)),
            u"B5");
  // ChangePaperOnly edits nothing but the printer block, so the table works PageCode out itself:
  // paper number 13 gives 23.
  EXPECT_EQ(table.DocumentPageStyle().PageCode, 13 + 10);
  EXPECT_EQ(owner.state & testing::StateOwner::kModified, testing::StateOwner::kModified);
  EXPECT_EQ(table.StateFlags() & CStyleTable::kChanged, CStyleTable::kChanged);
  // The whole change has to arrive as a single undo step.
  EXPECT_EQ(owner.log.UndoCount(), steps + 1);
}

// Footnotes numbered by the old settings are numbered again; any other page
// setup leaves their numbers alone.
TEST_F(StyleTableEditTest, ChangedFootnoteSettingsRenumberTheFootnotes) {
  struct Case {
    const char* what;
    void (*change)(DocumentPageStyleRecord&);
    int renumberings;
  } cases[] = {
      {"paper width", [](DocumentPageStyleRecord& r) { r.PageWidth -= 100; }, 0},
      {"footnote position", [](DocumentPageStyleRecord& r) { r.FootnotePosition ^= 1; }, 1},
      {"footnote numbering", [](DocumentPageStyleRecord& r) { r.FootnoteNumbering ^= 1; }, 1},
  };
  // Each round starts from the settings the round before left in the table. Flipping a bit with ^=
  // 1 gives a different value whatever was there, so the footnote cases do not depend on the
  // defaults.
  for (const Case& c : cases) {
    auto record = std::make_unique<DocumentPageStyleRecord>();
    table.GetDocumentPageStyle(*record);
    c.change(*record);
    owner.renumberings = 0;
    ASSERT_EQ(table.SetDocumentPageStyle(*record), 1) << c.what;
    EXPECT_EQ(owner.renumberings, c.renumberings) << c.what;
  }
}

// Reading the block of a document whose footnotes sit elsewhere than the
// defaults numbers them again.
TEST_F(StyleTableEditTest, AViewStyleBlockWithOtherFootnoteSettingsRenumbersTheFootnotes) {
  std::shared_ptr<platform::Storage> storage;
  ASSERT_EQ(platform::CreateMemoryCompoundFile(platform::STGM_READWRITE | platform::STGM_SHARE_EXCLUSIVE, &storage),
            platform::S_OK);
  const auto block = [&](bool otherFootnotes) {
    table.ResetViewStyle();
    // Written straight into the table's record, without SetDocumentPageStyle. The value has to
    // differ from what ResetViewStyle sets, or the second block would cause no renumbering.
    if (otherFootnotes) table.DocumentPageStyle().FootnotePosition = 1;
    std::shared_ptr<platform::Stream> stream;
    // The create flag replaces the stream of the first call, so both blocks can use the same name.
    EXPECT_EQ(storage->CreateStream(u"Block", platform::STGM_CREATE | platform::STGM_READWRITE |
                                                  platform::STGM_SHARE_EXCLUSIVE, &stream),
              platform::S_OK);
    std::size_t length = 0;
    CStreamWriter out(stream.get());
    EXPECT_EQ(table.SaveViewStyleBlock(out, length, 6), 1);
    // The writer has to pass on everything it holds before the same stream is read back below.
    out.Flush();
    EXPECT_EQ(stream->Seek(6, platform::SeekOrigin::Set), platform::S_OK);  // past id and length
    CStreamReader in(stream.get());
    // Back to the defaults, so that the table differs from the block only where the block was
    // saved with other settings. The counter is cleared after this and just before loading, so it
    // counts only what the load causes.
    table.ResetViewStyle();
    owner.renumberings = 0;
    std::size_t consumed = 0;
    // The saved length includes the 6 bytes skipped above, so the loader is given 6 less.
    EXPECT_EQ(table.LoadViewStyleBlock(in, length - 6, consumed, 6), 1);
    return owner.renumberings;
  };
  EXPECT_EQ(block(false), 0);
  EXPECT_EQ(block(true), 1);
  EXPECT_EQ(table.DocumentPageStyle().FootnotePosition, 1);
}

TEST_F(StyleTableEditTest, RefusedPageSetupLeavesTheDocumentPageStyleAlone) {
  EXPECT_EQ(owner.log.EndStep(), 1);
  // An applier that returns false makes SetDocumentPageStyle return 0 and leave the old width in
  // place.
  table.SetPageSetupApplier([](const DocumentPageStyleRecord&) { return false; });
  auto record = std::make_unique<DocumentPageStyleRecord>();
  table.GetDocumentPageStyle(*record);
  record->PageWidth = 100;
  EXPECT_EQ(table.SetDocumentPageStyle(*record), 0);
  EXPECT_NE(table.DocumentPageStyle().PageWidth, 100);
}

TEST_F(StyleTableEditTest, FootnoteStylesAreMadeOnceAndWriteNoUndo) {
  EXPECT_EQ(owner.log.EndStep(), 1);
  const std::uint32_t steps = owner.log.UndoCount();
  ASSERT_TRUE(table.EnsureFootnoteStyles(50, 50, 30, false));
  // The second call adds no further styles, yet its 60 is what the existing reference style holds
  // afterwards.
  ASSERT_TRUE(table.EnsureFootnoteStyles(60, 60, 30, true));
  EXPECT_EQ(table.StyleFormatCount(), 2u);
  const CStyleEntry* reference = table.FindStyleFormatByName(u"脚注(標準)");
  ASSERT_NE(reference, nullptr);
  EXPECT_EQ(reference->record.CharHRatio, 60);
  EXPECT_EQ(owner.log.UndoCount(), steps);
  // Undo returns 1 even though there is no step to take back, so the style count below is the real
  // check.
  EXPECT_EQ(owner.log.Undo(), 1);
  EXPECT_EQ(table.StyleFormatCount(), 2u) << "nothing to undo";
}

}  // namespace
}  // namespace mavo::ovmavo
