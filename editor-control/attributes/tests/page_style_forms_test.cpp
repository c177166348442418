/*
 * Pins down how partial page settings are merged into a complete document form. Page styles, frame
 * layouts and format parts start unset, receive a few values, and the merged record is compared
 * with the document or with a copy of it changed by hand. The way back, making a list form out of
 * a document form, is checked both as a plain copy and with decoration texts copied into new
 * stores. The fixture near the end gives each decoration entry a text store, so that ownership of
 * the copies can be seen by editing one of them.
 */
#include "editor-control/attributes/page_style_forms.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "editor-control/attributes/frame_text_layout_codec.h"
#include "editor-control/attributes/frame_text_layout_record.h"
#include "editor-control/attributes/page_style_record.h"
#include "editor-control/attributes/style_record_defaults.h"
#include "editor-control/textstore/tests/test_owner.h"
#include "editor-control/textstore/text_store.h"

namespace mavo::ovmavo {
namespace {

DocumentPageStyleRecord Document() {
  DocumentPageStyleRecord d{};
  InitPageStyleRecord(d, true, true, true);
  return d;
}

// A style that sets nothing. Tests add the fields they study, so a difference in the merge result
// can be traced back to one assignment.
PageStyleRecord UnsetStyle() {
  PageStyleRecord s{};
  InitListPageStyleRecord(s, false, false, false);
  return s;
}

FrameTextLayout UnsetLayout() {
  FrameTextLayout r;
  InitFrameTextLayoutUnset(r);
  return r;
}

TEST(PageStyleFormsTest, APageStyleSettingOneByteAlsoBringsWhatIsAlwaysCopied) {
  const DocumentPageStyleRecord doc = Document();
  PageStyleRecord style = UnsetStyle();
  style.PageByte7 = 1;
  style.PrinterBlock[3] = 0x5A;
  style.PageValue11 = 77;
  // Entry 0 gets a flag as well, so that a copy starting at index 0 instead of 1 would show up in
  // the comparison.
  style.Decorations[0].OnFlag = 9;
  style.Decorations[4].OnFlag = 1;
  style.FormatPart.CharSize = 1234;

  DocumentPageStyleRecord applied = doc;
  ApplyPageStyleToDocumentForm(style, applied);

  // The expected record starts as the plain document, so a field touched beyond the ones listed
  // here makes the comparison fail.
  DocumentPageStyleRecord want = doc;
  want.PageByte7 = 1;
  std::copy(std::begin(style.PrinterBlock), std::end(style.PrinterBlock), std::begin(want.PrinterBlock));
  want.PageValue11 = 77;
  std::copy(std::begin(style.Decorations) + 1, std::end(style.Decorations), std::begin(want.Decorations) + 1);
  // The format part is taken over as one record, without looking at which of its fields are set.
  // The fields of Attrs, by contrast, are judged singly or in small groups.
  want.FormatPart = style.FormatPart;
  EXPECT_EQ(applied, want);
  EXPECT_EQ(applied.Decorations[0], doc.Decorations[0]) << "entry 0 is the document's own";
}

// Some fields act as the switch for their group: PageWidth for the height, the first margin for
// the margins, PageValue7 for PageValue8, and the line length kind for the length. Taking half a
// group would leave the document with values that do not belong together.
TEST(PageStyleFormsTest, PageStyleFieldsGoTogetherOrNotAtAll) {
  const DocumentPageStyleRecord doc = Document();
  PageStyleRecord style = UnsetStyle();
  style.PageHeight = 40000;            // without its width: ignored
  style.PageMargins[1] = 3000;         // without the first margin: ignored
  style.PageSeries[0] = 5;
  style.PageSeries[1] = 6;             // only the first is taken
  style.PageValue8 = 8;                // without PageValue7: ignored
  style.PageValue9 = 9;
  style.PageValue10 = 10;
  style.Attrs.LineLength = 60;         // the style's kind is unset: ignored
  style.Attrs.TabPairKind = 1;
  style.Attrs.TabPairValue = 500;
  style.Attrs.Shadow = 2;              // its colour unset: the document's stays
  style.Attrs.BoldEdge = 7;            // never taken from a page style
  style.Attrs.ParenOverlap = 0;
  style.Attrs.ExtByte5 = 3;
  style.Attrs.ExtByte6 = 4;

  DocumentPageStyleRecord applied = doc;
  ApplyPageStyleToDocumentForm(style, applied);
  EXPECT_EQ(applied.PageWidth, doc.PageWidth);
  EXPECT_EQ(applied.PageHeight, doc.PageHeight);
  EXPECT_TRUE(std::equal(std::begin(applied.PageMargins), std::end(applied.PageMargins),
                         std::begin(doc.PageMargins)));
  EXPECT_EQ(applied.PageSeries[0], 5);
  EXPECT_EQ(applied.PageSeries[1], doc.PageSeries[1]);
  EXPECT_EQ(applied.PageValue8, doc.PageValue8);
  EXPECT_EQ(applied.PageValue9, 9);
  EXPECT_EQ(applied.PageValue10, 10);
  EXPECT_EQ(applied.LineLength, doc.LineLength);
  EXPECT_EQ(applied.TabPairKind, 1);
  EXPECT_EQ(applied.TabPairValue, 500);
  EXPECT_EQ(applied.Shadow, 2);
  EXPECT_EQ(applied.ShadowColor, doc.ShadowColor);
  EXPECT_EQ(applied.BoldEdge, doc.BoldEdge);
  EXPECT_EQ(applied.ParenOverlap, 0);
  EXPECT_EQ(applied.ExtByte5, 3);
  EXPECT_EQ(applied.ExtByte6, 4);

  // Now three of the leading fields are set and the same style is applied over the earlier result.
  // The values ignored before, such as height 40000, margin 3000 and line length 60, come through
  // without being set again.
  style.PageWidth = 20000;
  style.PageMargins[0] = 1000;
  style.Attrs.LineLengthKind = 0;
  ApplyPageStyleToDocumentForm(style, applied);
  EXPECT_EQ(applied.PageWidth, 20000);
  EXPECT_EQ(applied.PageHeight, 40000);
  EXPECT_EQ(applied.PageMargins[0], 1000);
  EXPECT_EQ(applied.PageMargins[1], 3000);
  EXPECT_EQ(applied.LineLengthKind, 0);
  EXPECT_EQ(applied.LineLength, 60);
}

TEST(PageStyleFormsTest, AFrameLayoutAppliesItsSetFieldsAndAlwaysItsTextFlow) {
  DocumentPageStyleRecord doc = Document();
  // The text flow is taken even from an otherwise unset layout and lands in PageByte6. The
  // document is put at 0 first, or the comparison with the unset layout could fail on that byte
  // alone.
  doc.PageByte6 = 0;
  doc.ExtByte4 = 0;
  const FrameTextLayout unset = UnsetLayout();

  DocumentPageStyleRecord applied = doc;
  ApplyFrameTextLayout(unset, applied);
  EXPECT_EQ(applied, doc) << "an unset layout with horizontal text changes nothing";

  FrameTextLayout layout = unset;
  layout.TextFlow = 1;
  layout.CharVRatio = 150;             // CharHRatio stays unset
  layout.TabPairKind = 1;              // without tab stops: not taken
  layout.TabPairValue = 999;
  layout.BoldEdge = 20;                // frames bring their edges
  layout.OpenFacePattern = 3;
  layout.ExtByte4 = 1;                 // not taken from a frame
  layout.JESpace = 0;
  applied = doc;
  ApplyFrameTextLayout(layout, applied);
  DocumentPageStyleRecord want = doc;
  want.PageByte6 = 1;
  want.CharVRatio = 150;
  want.BoldEdge = 20;
  want.OpenFacePattern = 3;
  want.JESpace = 0;
  EXPECT_EQ(applied, want);

  // The tab pair depends on these fields: its kind 1 and value 999 were already in the layout
  // during the previous call, but they reach the document only once tab stops are given. The
  // position array is compared as a whole, so entry 0, which is not assigned here, is carried too.
  layout.TabPositionKind = 1;
  layout.TabCount = 2;
  layout.TabPositions[1] = 700;
  ApplyFrameTextLayout(layout, applied);
  EXPECT_EQ(applied.TabPositionKind, 1);
  EXPECT_EQ(applied.TabCount, 2);
  EXPECT_EQ(applied.TabPositions, layout.TabPositions);
  EXPECT_EQ(applied.TabPairKind, 1) << "with its tab stops the pair comes along";
  EXPECT_EQ(applied.TabPairValue, 999);
}

TEST(PageStyleFormsTest, TheFormatPartBringsOnlyItsCharacterSizeFontsAndRatios) {
  const DocumentPageStyleRecord doc = Document();
  PageFormatRecord part{};
  InitPageFormatUnset(part);
  part.CharSize = 500;
  part.RomanFont = 4;
  part.CharHRatio = 80;
  // Alignment and Pattern are set although they must not arrive; both are absent from the expected
  // record below.
  part.Alignment = 2;
  part.Pattern = 3;
  DocumentPageStyleRecord applied = doc;
  ApplyFormatPartCharacter(part, applied);
  DocumentPageStyleRecord want = doc;
  want.CharSize = 500;
  want.RomanFont = 4;
  want.CharHRatio = 80;
  EXPECT_EQ(applied, want);
}

TEST(PageStyleFormsTest, AListFormMadeFromTheDocumentAppliesBackToIt) {
  DocumentPageStyleRecord doc = Document();
  doc.PageByte7 = 2;
  doc.PageValue7 = 70;
  doc.PageValue8 = 80;
  doc.CharSize = 420;
  doc.LineLengthKind = 0;
  doc.LineLength = 64;
  PageStyleRecord style{};
  CopyDocumentFormToListForm(doc, style, false);
  EXPECT_EQ(style.Decorations[3].StoreNumber, kNoTextStore) << "without decorations they stay unset";
  EXPECT_EQ(style.Attrs.Alignment, 255) << "not copied: inherited later";

  // The target differs from doc in two sorts of fields. PageWidth, PageByte7, CharSize and the
  // format part have to be overwritten with doc's values, while Alignment and PageByte4 have to
  // survive, because the list form leaves them for later inheritance.
  DocumentPageStyleRecord other = Document();
  other.PageWidth = 1;
  other.PageByte7 = 0;
  other.CharSize = 1;
  other.Alignment = 2;
  other.PageByte4 = 1;
  other.FormatPart.CharSize = 1;
  ApplyPageStyleToDocumentForm(style, other);
  EXPECT_EQ(other.PageWidth, doc.PageWidth);
  EXPECT_EQ(other.PageByte7, 2);
  EXPECT_EQ(other.PageValue7, 70);
  EXPECT_EQ(other.PageValue8, 80);
  EXPECT_EQ(other.CharSize, 420);
  EXPECT_EQ(other.LineLength, 64);
  EXPECT_EQ(other.FormatPart, doc.FormatPart);
  EXPECT_EQ(other.Alignment, 2) << "left as it was";
  EXPECT_EQ(other.PageByte4, 1) << "left as it was";
}

// A control whose status changes while the stores are made, as filling
// stores marks the document modified.
class BusyOwner : public testing::TestOwner {
 public:
  std::uint32_t state = 0;
  std::uint32_t GetDocumentStateFlags() override { return state; }
  void SetDocumentStateFlags(std::uint32_t flags) override { state = flags; }
  CTextStoreTable* GetTextStoreTable() override {
    // Fetching the table sets bits 31, 30 and 0, so code that copies texts through the owner
    // cannot avoid disturbing the status. That makes it visible which bits are put back
    // afterwards.
    state |= 0xC0000001u;
    return &table;
  }
};

// Builds a document form with a text store of its own for each decoration entry. SetUp works on
// owner.table directly rather than through GetTextStoreTable, so the status flags are still 0 when
// a test begins.
class MakeListFormTest : public ::testing::Test {
 protected:
  void SetUp() override {
    doc = Document();
    for (int i = 0; i < kDecorationCount; ++i) {
      CTextStore* store = nullptr;
      ASSERT_TRUE(owner.table.CreateStore(2, doc.Decorations[i].StoreNumber, store));
      // Entry i receives i copies of the letter 'a' + i: entry 0 stays empty, entry 5 is "fffff".
      // Entry 2 gets 600 units instead, to make the copy take several runs.
      const std::u16string text(static_cast<std::size_t>(i == 2 ? 600 : i), static_cast<char16_t>(u'a' + i));
      if (!text.empty()) {
        ASSERT_EQ(store->InsertUnitsDefault(0, static_cast<std::int32_t>(text.size()), text.data()),
                  static_cast<std::int32_t>(text.size()));
      }
    }
  }
  std::u16string TextOf(std::uint16_t number) {
    CTextStore* store = nullptr;
    // A store that cannot be found gives a visible marker, so it is not mistaken for an empty
    // text.
    if (!owner.table.GetStore(number, store) || !store) return u"<none>";
    // The count includes one unit beyond the inserted text: after 600 units it is 601, and an
    // empty store counts 1. Reading one less gives just the text.
    std::u16string text(static_cast<std::size_t>(store->Count() - 1), u'\0');
    EXPECT_EQ(store->ReadUnits(0, static_cast<std::int32_t>(text.size()), text.data()), static_cast<std::int32_t>(text.size()));
    return text;
  }

  BusyOwner owner;
  DocumentPageStyleRecord doc{};
};

TEST_F(MakeListFormTest, WithTextsTheNewStyleHasNineStoresOfItsOwn) {
  owner.state = 0x80000000u;
  PageStyleRecord style{};
  ASSERT_EQ(MakeListFormPageStyle(doc, style, &owner, true), 1);
  // Bit 31 was set before the call and bit 30 was not. The fetch turns on both along with bit 0,
  // so 0x80000001 means that bit 30 was cleared again and bit 0 was left on.
  EXPECT_EQ(owner.state, 0x80000001u) << "the two top bits as they were, the others as the copy left them";
  for (int i = 0; i < kDecorationCount; ++i) {
    EXPECT_NE(style.Decorations[i].StoreNumber, kNoTextStore) << i;
    EXPECT_NE(style.Decorations[i].StoreNumber, doc.Decorations[i].StoreNumber) << i;
    EXPECT_EQ(TextOf(style.Decorations[i].StoreNumber), TextOf(doc.Decorations[i].StoreNumber)) << i;
    EXPECT_EQ(style.Decorations[i].OnFlag, doc.Decorations[i].OnFlag) << i;
  }
  EXPECT_EQ(TextOf(style.Decorations[2].StoreNumber).size(), 600u) << "more than one run";
  // The copies are the style's own.
  CTextStore* store = nullptr;
  ASSERT_TRUE(owner.table.GetStore(style.Decorations[2].StoreNumber, store));
  ASSERT_EQ(store->DeleteUnits(0, 1), 1);
  EXPECT_EQ(TextOf(doc.Decorations[2].StoreNumber).size(), 600u);

  // With the last argument false no texts are copied: the list form carries the document's store
  // numbers, and both records then refer to the same text.
  PageStyleRecord shared{};
  ASSERT_EQ(MakeListFormPageStyle(doc, shared, &owner, false), 1);
  EXPECT_EQ(shared.Decorations[5].StoreNumber, doc.Decorations[5].StoreNumber);
}

TEST_F(MakeListFormTest, AStoreThatCannotBeReadFails) {
  // One entry without a store is enough to make the whole call return 0, although the other eight
  // could be copied. A null owner is answered with 0 as well.
  doc.Decorations[4].StoreNumber = kNoTextStore;
  PageStyleRecord style{};
  EXPECT_EQ(MakeListFormPageStyle(doc, style, &owner, true), 0);
  EXPECT_EQ(MakeListFormPageStyle(doc, style, nullptr, true), 0);
}

}  // namespace
}  // namespace mavo::ovmavo
