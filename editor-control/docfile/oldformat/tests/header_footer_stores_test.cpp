/*
 * Checks the path of headers and footers between the old format's slots and the text stores of the
 * page decorations. Reading goes from record to HeaderBlock to decoration entries and their
 * stores, and a separate later step turns field codes in those texts into fields; writing goes the
 * other way. A slot holds a part, a page kind and a text in code page bytes, while a store holds
 * the parts of one decoration joined by leaders. The fixture owns the model and the entries that
 * both directions work on.
 */
#include <gtest/gtest.h>

#include <string>

#include "editor-control/attributes/page_style_fields.h"
#include "editor-control/attributes/page_style_record.h"
#include "editor-control/attributes/style_table.h"
#include "editor-control/docfile/oldformat/fixed_records.h"
#include "editor-control/docfile/oldformat/header_footer_records.h"
#include "editor-control/docfile/oldformat/old_font_map.h"
#include "editor-control/docfile/oldformat/record_codec.h"
#include "editor-control/docfile/oldformat/tests/old_codec_fixture.h"
#include "editor-control/docfile/page_deco_parts.h"
#include "editor-control/model/document_model.h"
#include "editor-control/model/element_editor.h"
#include "editor-control/textstore/tables/tests/model_owner.h"
#include "editor-control/textstore/text_store.h"
#include "editor-control/textstore/text_store_table.h"
#include "platform/text/codepage.h"

namespace mavo::ovmavo::oldformat {
namespace {

using ::mavo::ovmavo::testing::ModelOwner;

// Holds a model and its decoration entries, which name their text stores by number in the model's
// store table. SetUp creates those stores first, and a failed assertion there keeps the test body
// from running. Since the entries persist within a test, a second read replaces the texts of the
// first.
class OldHeaderFooterStores : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(CStyleTable::CreatePageDecoStores(decorations, Stores(), kDecorationCount));
  }
  CTextStoreTable* Stores() { return owner.model.GetTextStoreTable(); }
  DecoTextParts Parts(int entry) {
    CTextStore* store = nullptr;
    // A fatal assertion cannot stand in a function that returns a value, so a missing store is
    // reported here and empty parts are returned.
    EXPECT_TRUE(Stores()->GetStore(decorations[entry].StoreNumber, store));
    DecoTextParts parts;
    if (store) SplitDecoText(*store, parts);
    return parts;
  }
  static std::string Sjis(std::u16string_view text) { return platform::UnicodeToAnsi(std::u16string(text)); }
  // The decorations from a page style slot's blocks, and back into them.
  int ReadSlot(const FixedRecord& slot, std::int32_t bottom, std::int32_t size) {
    HeaderBlock header;
    HeaderBlock footer;
    ReadHeaderBlock(slot, kPageStyleHeaderAt, header);
    ReadHeaderBlock(slot, kPageStyleFooterAt, footer);
    return ReadHeaderFooterDecorations(header, footer, bottom, size, decorations, *Stores());
  }
  int WriteSlot(FixedRecord& slot) {
    HeaderBlock header;
    HeaderBlock footer;
    // The blocks are put into the slot whatever the result is, so a caller must check the returned
    // code before it trusts the slot's contents.
    const int made = MakeHeaderFooterBlocks(decorations, *Stores(), header, footer);
    WriteHeaderBlock(header, slot, kPageStyleHeaderAt);
    WriteHeaderBlock(footer, slot, kPageStyleFooterAt);
    return made;
  }

  ModelOwner owner;
  PageDecorationEntry decorations[kDecorationCount] = {};
};

TEST_F(OldHeaderFooterStores, SlotsBecomeDecorationTextsWithLeadersAndComeBack) {
  FixedRecord slot(FixedLayoutId::kPageStyleSlotV4);
  HeaderBlock header;
  header.distance = 1000;
  // The numbers are the part (0 first, 1 middle, 2 third) and the pages (0 odd, 1 even, 2 both).
  header.slots[0] = {0, 2, Sjis(u"表題")};
  header.slots[1] = {2, 2, "%P"};
  WriteHeaderBlock(header, slot, kPageStyleHeaderAt);
  HeaderBlock footer;
  footer.distance = 500;
  footer.slots[0] = {2, 2, "end"};
  WriteHeaderBlock(footer, slot, kPageStyleFooterAt);

  ASSERT_EQ(ReadSlot(slot, 2000, 350), 1);
  // First and third parts: first, leader, third, on every page.
  const DecoTextParts head = Parts(1);
  // With no middle text there is one leader, so the third part is found at index 1 of the split
  // text and not at 2.
  EXPECT_EQ(head.separators, 1);
  EXPECT_EQ(head.parts[0], u"表題");
  EXPECT_EQ(head.parts[1], u"%P") << "a letter stays text until fields are made";
  EXPECT_EQ(decorations[1].OnFlag, 1);
  EXPECT_EQ(decorations[2].OnFlag, 0);
  EXPECT_EQ(Margin(decorations[1]), 1000);
  // A footer whose one slot is the third part: one decoration, alignment 2.
  const DecoTextParts foot = Parts(5);
  EXPECT_EQ(foot.separators, 0);
  EXPECT_EQ(foot.parts[0], u"end");
  EXPECT_EQ(decorations[5].Alignment, 2);
  EXPECT_EQ(decorations[5].OnFlag, 1);
  // A header keeps its distance as a margin, but a footer is placed by an offset counted down from
  // the bottom: 2000 - 500 - 350 - 70 = 1080.
  EXPECT_EQ(Offset(decorations[5]), 2000 - 500 - 350 - 70);

  // Writing into a new record makes sure that the slots compared below come from the stores and
  // are not left from the first record.
  FixedRecord again(FixedLayoutId::kPageStyleSlotV4);
  ASSERT_EQ(WriteSlot(again), 1);
  HeaderBlock back;
  ReadHeaderBlock(again, kPageStyleHeaderAt, back);
  EXPECT_EQ(back.distance, 1000);
  EXPECT_EQ(back.slots[0], header.slots[0]);
  EXPECT_EQ(back.slots[1], header.slots[1]);
  // Slots without text are marked with kEmptyPart and come after the used ones.
  EXPECT_EQ(back.slots[2].part, kEmptyPart);
  ReadHeaderBlock(again, kPageStyleFooterAt, back);
  EXPECT_EQ(back.slots[0], footer.slots[0]);
  EXPECT_EQ(back.slots[1].part, kEmptyPart);
}

TEST_F(OldHeaderFooterStores, PagesOfTwoKindsFillBothDecorationsAndAnEmptyBlockSwitchesThemOff) {
  FixedRecord slot(FixedLayoutId::kPageStyleSlotV4);
  HeaderBlock header;
  // Page kinds are mixed and the parts are out of order, so the read must sort them and copy the
  // middle text, meant for both kinds, into both decorations.
  header.slots[0] = {0, 0, "odd"};
  header.slots[1] = {2, 1, "even"};
  header.slots[2] = {1, 2, "both"};
  WriteHeaderBlock(header, slot, kPageStyleHeaderAt);
  WriteHeaderBlock(HeaderBlock{}, slot, kPageStyleFooterAt);
  // A footer that had text loses it.
  CTextStore* footStore = nullptr;
  ASSERT_TRUE(Stores()->GetStore(decorations[5].StoreNumber, footStore));
  ASSERT_EQ(footStore->InsertUnitsDefault(0, 3, u"old"), 3);
  // The entry is switched on by hand, as if an earlier header and footer were still in force.
  decorations[5].OnFlag = 1;

  ASSERT_EQ(ReadSlot(slot, 2000, 350), 1);
  // A decoration for all pages has OnFlag 1, as in the test above; a pair for odd and even pages
  // has 2 and 3, and 0 means off.
  EXPECT_EQ(decorations[1].OnFlag, 2);
  EXPECT_EQ(decorations[2].OnFlag, 3);
  EXPECT_EQ(OddEven(decorations[1]), 1);
  const DecoTextParts first = Parts(1);
  EXPECT_EQ(first.parts[0], u"odd");
  EXPECT_EQ(first.parts[1], u"both");
  const DecoTextParts second = Parts(2);
  // The empty first part keeps its place before the leaders, so the middle and third texts are at
  // 1 and 2 here.
  EXPECT_TRUE(second.parts[0].empty());
  EXPECT_EQ(second.parts[1], u"both");
  EXPECT_EQ(second.parts[2], u"even");
  EXPECT_EQ(decorations[5].OnFlag, 0);
  // An empty store still counts one unit, so 1 means that no text is left.
  EXPECT_EQ(footStore->Count(), 1) << "the footer's old text is gone";

  FixedRecord again(FixedLayoutId::kPageStyleSlotV4);
  ASSERT_EQ(WriteSlot(again), 1);
  HeaderBlock back;
  ReadHeaderBlock(again, kPageStyleHeaderAt, back);
  // The part both kinds share is stored once, for all pages.
  // Empty parts between leaders take no slot, so all three texts fit.
  const HeaderSlot expected[] = {{0, 0, "odd"}, {1, 2, "both"}, {2, 1, "even"}, {}};
  for (int i = 0; i < kSlotCount; ++i) EXPECT_EQ(back.slots[i], expected[i]) << i;
  ReadHeaderBlock(again, kPageStyleFooterAt, back);
  EXPECT_EQ(back.slots[0].part, kEmptyPart);
}

TEST_F(OldHeaderFooterStores, AMissingStoreIsRefused) {
  FixedRecord slot(FixedLayoutId::kPageStyleSlotV4);
  // The table has no store of this number. Reading fails although the slot was given no footer
  // text, because the footer's entry is still looked up.
  decorations[5].StoreNumber = 0xFFF0;
  EXPECT_EQ(ReadSlot(slot, 0, 350), -32);
  // Switched on, the entry has to be written, so its missing store stops the writing too.
  decorations[5].OnFlag = 1;
  EXPECT_EQ(WriteSlot(slot), -32);
}

TEST_F(OldHeaderFooterStores, TheDocumentsHeldGroupsKeepTheSlots) {
  HeaderBlock block;
  block.distance = 750;
  block.slots[0] = {1, 0, Sjis(u"見出し")};
  block.slots[1] = {0, 1, std::string(60, 'x')};
  FixedRecord head(FixedLayoutId::kCharSetHead3071);
  FixedRecord strings(FixedLayoutId::kCharSetStrings3072);
  // The group is split over two records: codes and distance in the head, texts in the strings
  // record. That is why reading takes the second one as a pointer.
  WriteHeaderGroup(block, head, strings);
  HeaderBlock back;
  ReadHeaderGroup(head, &strings, back);
  EXPECT_EQ(back.distance, 750);
  EXPECT_EQ(back.slots[0], block.slots[0]);
  EXPECT_EQ(back.slots[1].text, std::string(50, 'x')) << "cut to the slot's 50 bytes";
  EXPECT_EQ(back.slots[2].part, kEmptyPart);
  // Without the strings record the codes stay and the texts are empty.
  ReadHeaderGroup(head, nullptr, back);
  EXPECT_EQ(back.slots[0].part, 1);
  EXPECT_TRUE(back.slots[0].text.empty());
}

// Field codes read from the slots become fields: page numbers in either case
// and width; an unknown letter and a sign at the end stay text. The control's
// side, when there is one, makes them all, and its refusal fails the read.
TEST_F(OldHeaderFooterStores, FieldCodesInTheSlotsBecomeFields) {
  FixedRecord slot(FixedLayoutId::kPageStyleSlotV4);
  HeaderBlock header;
  // Two codes, %P and %p, stand between plain text; the leading p has no sign and the last sign
  // has no letter.
  header.slots[0] = {0, 2, "p%P-%p%"};
  WriteHeaderBlock(header, slot, kPageStyleHeaderAt);
  HeaderBlock footer;
  // %X is an unknown letter, and the second code is written with a full-width sign and a
  // full-width small p.
  footer.slots[0] = {1, 2, Sjis(u"%X \uFF05\uFF50")};
  WriteHeaderBlock(footer, slot, kPageStyleFooterAt);
  const auto pageNumbers = [&](int entry) {
    CTextStore* store = nullptr;
    EXPECT_TRUE(Stores()->GetStore(decorations[entry].StoreNumber, store));
    CElementEditor elements(store, nullptr);
    int n = 0;
    // The search moves pos to the element it finds, and adding the element's length steps past it;
    // without that step the same field would be found for ever.
    for (std::int32_t pos = 0; store && elements.FindElementOfType(pos, -1, element_type::kPageNumberField); ++n) {
      pos += elements.GetElementLength(pos);
    }
    return n;
  };

  ASSERT_EQ(ReadSlot(slot, 2000, 350), 1);
  EXPECT_EQ(pageNumbers(1), 0) << "read as text first";
  ASSERT_EQ(MakeHeaderFooterFields(decorations, *Stores(), nullptr), 1);
  EXPECT_EQ(pageNumbers(1), 2);
  // A field's own text is a full-width sign and a full-width capital P, whichever form the code
  // had, while the lone p and the last % keep their narrow form.
  EXPECT_EQ(Parts(1).parts[0], u"p\uFF05\uFF30-\uFF05\uFF30%");
  EXPECT_EQ(pageNumbers(5), 1);
  EXPECT_EQ(Parts(5).parts[0], u"%X \uFF05\uFF30");
  FixedRecord again(FixedLayoutId::kPageStyleSlotV4);
  ASSERT_EQ(WriteSlot(again), 1);
  HeaderBlock back;
  ReadHeaderBlock(again, kPageStyleHeaderAt, back);
  // Writing takes the field's text, so the narrow codes of the input come back full-width and the
  // bytes differ from the first slot.
  EXPECT_EQ(back.slots[0].text, Sjis(u"p\uFF05\uFF30-\uFF05\uFF30%"));

  // Stands in for the control: it counts the stores handed to it and returns a chosen answer, 0 to
  // accept or a negative number to refuse.
  struct Side : testing::TestSide {
    std::int32_t MakeDecorationFields(CTextStore&) override {
      ++calls;
      return answer;
    }
    int calls = 0;
    std::int32_t answer = 0;
  } side;
  // The slot is read again because the stores now hold fields; this puts the plain codes back.
  ASSERT_EQ(ReadSlot(slot, 2000, 350), 1);
  EXPECT_EQ(MakeHeaderFooterFields(decorations, *Stores(), &side), 1);
  EXPECT_EQ(side.calls, 2) << "the header and the footer that are on";
  side.answer = -1;
  EXPECT_EQ(MakeHeaderFooterFields(decorations, *Stores(), &side), -32);
}

// A slot's characters read as a body's do: the external forms take the
// user-defined fonts (a space of their width with none to show them), a
// double-byte character the code page lacks is a full-width space.
TEST_F(OldHeaderFooterStores, SlotCharactersTakeTheUserFontsOrBecomeSpacesOfTheirWidth) {
  // The pieces are joined as strings because a hex escape runs on over hex digits: a b straight
  // after \x40 would become part of it. They are a plain a, an external double-byte character, a
  // three-byte external form of half width, a double-byte character the code page lacks, and a
  // plain b.
  const std::string text = std::string("a") + "\x88\x3F" + "\x1C\x22\x41" + "\x85\x40" + "b";
  FixedRecord slot(FixedLayoutId::kPageStyleSlotV4);
  HeaderBlock header;
  header.slots[0] = {0, 2, text};
  WriteHeaderBlock(header, slot, kPageStyleHeaderAt);
  HeaderBlock read;
  ReadHeaderBlock(slot, kPageStyleHeaderAt, read);
  // The slot must return the raw bytes unchanged, control byte 0x1C included; converting them is
  // left to the decoration read.
  ASSERT_EQ(read.slots[0].text, text);
  const HeaderBlock footer;

  CRecordCodec codec(&owner.model);
  codec.SetOperation(CRecordCodec::kMainDocument, nullptr, 4, 0, CRecordCodec::kLoad);
  // The font map belongs to the codec, so the codec has to live as long as the map is used below.
  OldFontMap& fonts = codec.Fonts();
  const struct {
    const char* what;
    OldFontMap* fonts;
    std::u16string units;
  } cases[] = {
      {"with the document's fonts", &fonts, u"a\uEB3F\uE941\u3000b"},
      {"without fonts", nullptr, u"a\u3000 \u3000b"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    ASSERT_EQ(ReadHeaderFooterDecorations(read, footer, 2000, 350, decorations, *Stores(), c.fonts), 1);
    CTextStore* store = nullptr;
    ASSERT_TRUE(Stores()->GetStore(decorations[1].StoreNumber, store));
    // The store counts one unit beyond its text. Five in the second round as well shows that the
    // first round's text was replaced and not added to.
    ASSERT_EQ(store->Count() - 1, 5);
    std::u16string units(5, u'\0');
    CharAttr attrs[5];
    ASSERT_EQ(store->ReadUnitsAndCharAttrs(0, 5, units.data(), attrs), 5);
    EXPECT_EQ(units, c.units);
    if (c.fonts) {
      EXPECT_NE(fonts.GetFullWidthUserFontId(), OldFontMap::kNoFont);
      // The wide and the half-width character take different user fonts, so their units make sense
      // only together with the font id beside them.
      EXPECT_EQ(attrs[1].fontId, fonts.GetFullWidthUserFontId());
      EXPECT_EQ(attrs[2].fontId, fonts.GetHalfWidthUserFontId());
      EXPECT_NE(attrs[1].fontId, attrs[2].fontId);
    } else {
      EXPECT_EQ(attrs[1], kDefaultCharAttr);
    }
    EXPECT_EQ(attrs[0], kDefaultCharAttr);
    // The full-width space for the missing character keeps the default attributes in both rounds,
    // as no user font is involved.
    EXPECT_EQ(attrs[3], kDefaultCharAttr);
  }
}

}  // namespace
}  // namespace mavo::ovmavo::oldformat
