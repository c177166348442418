// The compiled DSF records as the editor receives them: a character record
// as attribute fields, flag bits and font slots, a paragraph record as its
// paragraph items in order, a page record poured into a page style.

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "editor-control/converters/sgml_interfaces.h"
#include "editor-control/converters/sgml_records.h"
#include "platform/memory/byte_order.h"
#include "sgml-library/dsf/dsf_file.h"
#include "sgml-library/dsf/format_apply.h"

namespace mavo::sgml {
namespace {

using platform::GetLe16;
using platform::GetLe32;

#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wunused-parameter"
// A host that records what the library hands it.
class RecordingSgmlHost final : public ovmavo::ISGMLHost {
 public:
  // One SetParagraphRecord call. The values are kept signed, so a unit of 0x8000 is compared as
  // -32768.
  struct Item {
    std::uint16_t code;
    std::vector<std::int16_t> values;
  };
  // The attributes, fonts and range hold the last SetCharAttributes call, while items grows with
  // each paragraph record until a test clears it.
  ovmavo::SGMLCharAttributes applied{};
  std::uint8_t fonts[48] = {};
  std::int32_t from = -1, count = -1;
  std::vector<Item> items;
  // Handed out as the size of the current page style, so this is the value a character size of 0
  // has to end up with.
  std::uint16_t pageSize = 500;

  // Sets the out pointer to null as well as returning the error, as COM asks of a failed query.
  platform::HRESULT QueryInterface(const platform::IID&, void** out) override {
    *out = nullptr;
    return platform::E_NOINTERFACE;
  }
  // The tests keep the host on the stack, so the counts are constants and Release deletes nothing.
  std::uint32_t AddRef() override { return 1; }
  std::uint32_t Release() override { return 1; }
  // The attributes the library starts from: zeros apart from one flag bit in the word at offset
  // 36. With that bit set, a test can tell whether a new emphasis kind clears the old bit or is
  // laid over it.
  void GetDefaultCharAttributes(ovmavo::SGMLCharAttributes* out) override {
    std::memset(out->bytes, 0, sizeof out->bytes);
    platform::PutLe32(out->bytes + 36, 0x01000000);  // emphasis dots given as the first kind
  }
  // Copies the record and the slots, so a test can look at them after the caller's buffers are
  // gone. fontChoice has to point to at least 48 bytes, four groups of 12.
  std::int32_t SetCharAttributes(std::int32_t position, std::int32_t n, const ovmavo::SGMLCharAttributes* record,
                                 const std::uint8_t* fontChoice, std::int32_t check, std::int32_t relayout) override {
    applied = *record;
    std::memcpy(fonts, fontChoice, sizeof fonts);
    from = position;
    count = n;
    return 0;
  }
  // Keeps the units in the order of the calls and reports a change of 3 for each, which lets a
  // test check that the caller adds the changes up.
  std::int32_t SetParagraphRecord(std::int32_t position, std::uint16_t code, std::int32_t length, const char16_t* data,
                                  std::int32_t* change) override {
    Item item{code, {}};
    for (std::int32_t i = 0; i < length; ++i) item.values.push_back(static_cast<std::int16_t>(data[i]));
    items.push_back(item);
    if (change) *change = 3;
    return 0;
  }
  // Clears the style before writing the size, so the other fields reach the library as zero.
  std::int32_t GetCurrentPageStyle(ovmavo::SGMLPageStyle* out) override {
    std::memset(out->bytes, 0, sizeof out->bytes);
    platform::PutLe16(out->bytes, pageSize);
    return 0;
  }
  // From here on the members do nothing: they return zero or null where they return a value, and
  // leave their output arguments unwritten. A test whose path comes to depend on one of them has
  // to give it a body first, or the caller goes on with whatever its variables held.
  platform::HWND GetWindowHandle() override { return {}; }
  std::int32_t GetFontNumber(std::int16_t fontClass, const char16_t* face, std::int32_t bold, std::int32_t italic, std::uint16_t* fontNumber) override { return 0; }
  std::int32_t GetLoadResult(std::int32_t status) override { return 0; }
  std::int32_t GetSaveResult(std::int32_t status) override { return 0; }
  void SetFileFormat(std::int32_t code) override {}
  std::int16_t OpenDocumentStream(const char16_t* path, platform::Stream** stream, std::int32_t mode) override { return 0; }
  std::int16_t CommitDocumentStream() override { return 0; }
  std::int16_t CloseDocumentStream() override { return 0; }
  std::int32_t LoadDocumentStorage(platform::Storage* storage) override { return 0; }
  std::int32_t PrepareLoad() override { return 0; }
  std::int32_t RefreshViews() override { return 0; }
  std::int32_t CancelMode() override { return 0; }
  std::int32_t PrepareSelection() override { return 0; }
  std::int32_t GetSelectionCount() override { return 0; }
  std::uint32_t MarkTrackedRanges(std::int32_t unused) override { return 0; }
  std::int32_t GetSelectionUnit(std::int32_t index) override { return 0; }
  std::int32_t GetSelectionRange(std::int32_t index, std::int32_t* start, std::int32_t* end) override { return 0; }
  std::int32_t EndRangeEdit() override { return 0; }
  std::int32_t SelectRange(std::int32_t start, std::int32_t end, std::int32_t unit) override { return 0; }
  std::int32_t SetErrorMarks() override { return 0; }
  std::int32_t JumpToErrorMark(std::int32_t index) override { return 0; }
  std::int32_t GetErrorMarkPosition(std::int32_t index) override { return 0; }
  std::int32_t GroupUndo(std::int32_t begin) override { return 0; }
  std::int32_t GetLastPosition() override { return 0; }
  std::int32_t GetCaretPosition() override { return 0; }
  void SetCaretPosition(std::int32_t position) override {}
  void UpdateDisplay(std::int32_t refresh) override {}
  std::int16_t GetSGMLMode() override { return 0; }
  void SetSGMLMode(std::int16_t mode) override {}
  void SetModified() override {}
  void SetSaved() override {}
  std::int32_t GetParagraphRange(std::int32_t index, std::int32_t* start, std::int32_t* end) override { return 0; }
  std::int32_t GetLineStartAt(std::int32_t position) override { return 0; }
  std::int32_t GetLineStart(std::int32_t line) override { return 0; }
  std::int32_t FindNextParagraphStart(std::int32_t line) override { return 0; }
  std::int32_t GetLineNumber(std::int32_t position, std::int32_t relative) override { return 0; }
  std::int32_t RemovePageStyleMarks() override { return 0; }
  std::int32_t PrepareFormatReset() override { return 0; }
  std::int32_t RemoveParagraphBlocks() override { return 0; }
  std::int32_t ResetCharAttributes() override { return 0; }
  std::int32_t GetTextUnits(std::int32_t position, std::int32_t count, char16_t* units, std::int32_t* read) override { return 0; }
  std::int32_t ReadText(std::int32_t position, std::int32_t count, char16_t* units, ovmavo::SGMLCharAttributes* records, std::int32_t* read) override { return 0; }
  std::int32_t InsertTextAtCaret(std::int32_t count, const char16_t* units, std::int32_t relayout, std::int32_t* position) override { return 0; }
  std::int32_t InsertTextAt(std::int32_t position, std::int32_t count, const char16_t* units, std::int32_t relayout) override { return 0; }
  std::int32_t InsertAttributedTextAt(std::int32_t position, std::int32_t count, const char16_t* units, const ovmavo::SGMLCharAttributes* record, std::int32_t relayout) override { return 0; }
  std::int32_t DeleteText(std::int32_t position, std::int32_t count, std::int32_t relayout) override { return 0; }
  std::int32_t CheckTextRange(std::int32_t position, std::int32_t count) override { return 0; }
  std::int32_t OverwriteText(std::int32_t position, std::int32_t count, const char16_t* units, std::int32_t relayout) override { return 0; }
  std::int32_t ReplaceText(std::int32_t position, std::int32_t count, const char16_t* units, const ovmavo::SGMLCharAttributes* record, std::int32_t check, std::int32_t relayout) override { return 0; }
  std::int32_t InsertElement(std::int32_t position, std::int32_t count, const char16_t* units) override { return 0; }
  std::int32_t GetParagraphRecord(std::int32_t position, std::uint16_t code, char16_t* data, std::int32_t* length) override { return 0; }
  std::int32_t DeleteParagraphBlock(std::int32_t position) override { return 0; }
  std::int32_t DeleteParagraphRecord(std::int32_t position, std::uint16_t code) override { return 0; }
  std::int32_t GetParagraphFormat(std::int32_t position, ovmavo::SGMLParagraphFormat* out) override { return 0; }
  std::int32_t RemoveSubElement(std::int32_t position, std::uint16_t part) override { return 0; }
  std::int32_t IsElementAt(std::int32_t position) override { return 0; }
  std::int16_t GetElementKind(std::int32_t position) override { return 0; }
  std::int32_t GetElementLength(std::int32_t position) override { return 0; }
  std::int32_t GetElementPartSize(std::int32_t position, std::int32_t part) override { return 0; }
  char16_t* GetElementPartText(std::int32_t position, std::int32_t part, std::int32_t* length) override { return nullptr; }
  std::int32_t CopyElementPartText(std::int32_t position, std::int32_t part, char16_t* buffer) override { return 0; }
  std::int32_t FindNextElementAny(std::int32_t* position, std::int32_t* end) override { return 0; }
  std::int32_t FindNextElement(std::int32_t* position, std::int32_t* end, std::uint16_t type) override { return 0; }
  std::int32_t FindPreviousElement(std::int32_t* position, std::uint16_t type) override { return 0; }
  std::int32_t SkipElement(std::int32_t position) override { return 0; }
  std::int32_t FindSubElement(std::int32_t position, std::uint16_t part) override { return 0; }
  std::int32_t GetElementHeader(std::int32_t position, char16_t* buffer) override { return 0; }
  std::int32_t SetElementPartText(std::int32_t position, std::int32_t part, std::uint16_t flags, std::int32_t length, const char16_t* units) override { return 0; }
  std::int32_t InsertPageStyleElement(std::int32_t position, std::uint32_t key, std::int32_t* length) override { return 0; }
  std::int32_t DeletePageStyleElement(std::int32_t position) override { return 0; }
  std::int32_t InsertDefaultPageStyleElement(std::int32_t position, const char16_t* name, std::int32_t* length) override { return 0; }
  std::int32_t RegisterPageStyle(const ovmavo::SGMLPageStyle* style, const char16_t* name, std::uint16_t* key, std::uint32_t flags) override { return 0; }
};
#pragma GCC diagnostic pop

// The formats of a DSF's elements, compiled.
struct CompiledDsf {
  // No font source is passed, unlike in tests that number fonts through a callback. Of gives null
  // for an element without a compiled format, which ElementCharFormat accepts.
  CDSFFile dsf;
  explicit CompiledDsf(const char16_t* text) { EXPECT_EQ(dsf.Parse(text), 0); }
  const DSFElementFormat* Of(const char16_t* name) const { return dsf.FindFormat(name); }
};

TEST(DsfFormatApply, ACharacterRecordBecomesTheHostsAttributes) {
  // The arguments are picked to differ after conversion, so that a value landing in the wrong
  // field shows up. The element z covers the size of 0 and the other emphasis kind.
  CompiledDsf d(u"Form(c) = サイズ(105) + 下線(18) + 取消線(3) + 反転(0) + 傍点(2) + 字間@(3) + 飾り色(1, 2, 3) + "
                u"ベース位置シフト(2) + 文字色(255, 0, 128)\n"
                u"Form(z) = サイズ(0) + 傍点(1)\n");
  RecordingSgmlHost host;
  DSFCharFormat merged;
  SGMLFontChoiceSlots fonts;
  // Puts the unset number 0xFFFF into the slots before any element is merged. Without this the
  // checks for slots that no font has filled would read indeterminate bytes.
  ResetFontChoice(fonts);
  // Formats are first gathered into merged and fonts, and ApplyCharFormat then sends the result to
  // the host in one call.
  ElementCharFormat(d.Of(u"c"), merged, fonts);
  ASSERT_EQ(ApplyCharFormat(host, 5, 7, merged, fonts), 0);
  // Position and count reach the host unchanged.
  EXPECT_EQ(host.from, 5);
  EXPECT_EQ(host.count, 7);
  const std::uint8_t* a = host.applied.bytes;
  EXPECT_EQ(GetLe16(a + 2), 370);                 // 105 x 254 / 72, cut
  // 18 is 0x12, whose low 4 bits are 2, and the strikeout kind 3 moved up by 8 bits is 0x300;
  // together they make 0x0302.
  EXPECT_EQ(GetLe16(a + 16), 0x0302);             // underline's low 4 bits, strikeout in bits 8-11
  EXPECT_EQ(GetLe16(a + 20), 30);                 // 3 x 1024 / 100, cut
  // The shift of 2 points becomes 20 tenths with the sign turned round, so the field has to be
  // read as signed.
  EXPECT_EQ(static_cast<std::int16_t>(GetLe16(a + 22)), -20);
  // Both colours put their first argument into the lowest byte: 255, 0, 128 gives 0x8000FF and 1,
  // 2, 3 gives 0x030201.
  EXPECT_EQ(GetLe32(a + 24), 0x8000FFu);
  EXPECT_EQ(GetLe32(a + 28), 0x030201u);
  // underline and strikeout given, reverse off, spacing units, shift in
  // points of ten, both dot bits on top of the first, changed.
  EXPECT_EQ(GetLe32(a + 36), 0x80000000u | 0x10 | 0x40 | 0x4 | 0x100 | 0x2000 | 0x3000000);
  // No font was named: each slot holds the unset number, zero-extended.
  EXPECT_EQ(GetLe32(host.fonts), 0xFFFFu);
  EXPECT_EQ(GetLe32(host.fonts + 36), 0xFFFFu);

  // A size of 0 is the page's; emphasis 1 is the second kind alone.
  DSFCharFormat zero;
  ElementCharFormat(d.Of(u"z"), zero, fonts);
  ASSERT_EQ(ApplyCharFormat(host, 0, 1, zero, fonts), 0);
  // 500 is the size in the host's page style, taken in place of the 0.
  EXPECT_EQ(GetLe16(host.applied.bytes + 2), 500);
  // The 0x1000000 of the host's default is gone, so the emphasis bits are replaced and not merely
  // added to.
  EXPECT_EQ(GetLe32(host.applied.bytes + 36), 0x80000000u | 0x2000000);
}

// Nested elements merge: the inner one wins where both set a field, the
// outer one's other fields stay; fonts fill the slots by their kind.
TEST(DsfFormatApply, InnerElementsWinWhereBothSetAField) {
  CompiledDsf d(u"Form(i) = サイズ(100) + 下線(1) + 和文(\"明朝\")\nForm(b) = サイズ(140)\n");
  DSFCharFormat merged;
  SGMLFontChoiceSlots fonts;
  ResetFontChoice(fonts);
  // The order of the calls is the nesting: the outer element goes first and a later call
  // overwrites the fields it sets. Swapping these two lines would leave the size of i in merged.
  ElementCharFormat(d.Of(u"i"), merged, fonts);
  ElementCharFormat(d.Of(u"b"), merged, fonts);
  // 140 x 254 / 72 is 493.8, cut to 493; the 352 of the outer element is gone.
  EXPECT_EQ(merged.size, 493);
  // b sets no underline, so the one from i remains.
  EXPECT_EQ(merged.underline, 1);
  // The outer element's Japanese font (1 without a host to number it) stays
  // in the slots for units above 127; the Western slots name none.
  EXPECT_EQ(GetLe32(fonts.bytes), 1u);
  EXPECT_EQ(GetLe32(fonts.bytes + 12), 1u);
  EXPECT_EQ(GetLe32(fonts.bytes + 24), 0xFFFFu);
  EXPECT_EQ(GetLe32(fonts.bytes + 36), 0xFFFFu);
  // A null format changes nothing, so an element without one can be passed in like any other.
  ElementCharFormat(nullptr, merged, fonts);
  EXPECT_EQ(merged.size, 493);
}

// Paragraph items in their order, with the values the editor takes.
TEST(DsfFormatApply, AParagraphRecordIsSentAsItsItems) {
  // p uses functions with and without the @, and its arguments need different scaling. q gives a
  // single indent, to show how the missing ones are sent.
  CompiledDsf d(u"Form(p) = 段落 + サイズ(12) + ベース位置(3) + 文字数(40) + 改行幅(8, 5) + 段落間上(12) + "
                u"段落間下@(12) + 文字揃え(2) + ジャスティフィケーション(1) + インデント(1, 2, 3, 4) + 行結合(5)\n"
                u"Form(q) = 段落 + インデント@(7)\n");
  RecordingSgmlHost host;
  std::int32_t inserted = 0;
  ASSERT_EQ(ApplyParagraphFormat(host, 10, d.Of(u"p"), &inserted), 0);
  // The size is 12 x 254 / 72, cut to 42, and the base position 3 is sent as 2. Code 2 occurs
  // twice, the second time with 40 / 5 = 8 for the characters per line. The line feed pair 8, 5 is
  // sent twice over with the 5 in tenths. The space above, given without the @, is marked by
  // -32768, the one below by 0, and both hold 12 x 10 = 120. The indents after their mode are in
  // tenths too, and the line joining value 5 is sent as 1.
  const std::vector<std::pair<std::uint16_t, std::vector<std::int16_t>>> expected = {
      {1, {42}},  {2, {1, 0, 0}}, {23, {2}}, {2, {0, 8, 0}}, {32, {8, 50, 8, 50}}, {34, {-32768, 120}},
      {35, {0, 120}}, {36, {2}}, {37, {1}}, {38, {1, 10, 20, 30, 40}}, {44, {1}}};
  // Stops the test on a different count, since the loop below indexes both lists by the same i.
  ASSERT_EQ(host.items.size(), expected.size());
  for (std::size_t i = 0; i < expected.size(); ++i) {
    EXPECT_EQ(host.items[i].code, expected[i].first) << i;
    EXPECT_EQ(host.items[i].values, expected[i].second) << i;
  }
  // The host reports 3 for each of the 11 items, so the total has to be 33 and not the 3 of the
  // last call.
  EXPECT_EQ(inserted, 3 * static_cast<std::int32_t>(expected.size()));
  // The host keeps adding to its list, so the items of p must go before those of q are counted.
  host.items.clear();
  ASSERT_EQ(ApplyParagraphFormat(host, 10, d.Of(u"q"), &inserted), 0);
  ASSERT_EQ(host.items.size(), 1u);
  // With the @ the mode is 0 and the 7 is sent as it is, not as 70. The three indents that were
  // not given go out as 0x7FFF.
  EXPECT_EQ(host.items[0].values, (std::vector<std::int16_t>{0, 7, 0x7FFF, 0x7FFF, 0x7FFF}));
}

// A page record over the current page's style: only its own fields change;
// brackets not overlapping set the four settings after them.
TEST(DsfFormatApply, APageRecordGoesIntoThePageStyle) {
  CompiledDsf d(u"Form(h) = ページ + サイズ(105) + 字間@(3) + 行間(5) + 文字数(42) + ベース位置(3) + 括弧類重なり処理(0) + "
                u"ぶら下げ(7) + ワードラップ(1)\n");
  ovmavo::SGMLPageStyle style{};
  // Fills the style with a pattern instead of zeros, so a byte that the merge leaves alone can be
  // told from one it sets to 0.
  std::memset(style.bytes, 0xAA, sizeof style.bytes);
  // Works on the style in memory and takes no host, so the bytes can be checked straight away.
  MergePageFormat(d.Of(u"h"), style);
  const std::uint8_t* b = style.bytes;
  // 105 x 254 / 72 is 370.4, cut to 370, the same as for a character size.
  EXPECT_EQ(GetLe16(b), 370);
  EXPECT_EQ(GetLe16(b + 4), 0xAAAA);  // no font named
  EXPECT_EQ(b[16], 2);                 // base position 3 - 1
  EXPECT_EQ(b[17], 0);                 // the characters per line set the metrics mode last
  EXPECT_EQ(b[18], 0);
  EXPECT_EQ(GetLe32(b + 20), 31u);     // 3 x 1024 / 100, rounded
  EXPECT_EQ(GetLe16(b + 24), 8);       // 42 / 5
  EXPECT_EQ(b[26], 1);
  // The line spacing of 5 is held in tenths.
  EXPECT_EQ(GetLe32(b + 28), 50u);
  EXPECT_EQ(b[34], 1);
  EXPECT_EQ(b[36], 1);
  EXPECT_EQ(b[37], 0);
  // Copied into ints, so that a failure prints the four settings as numbers and not as characters.
  EXPECT_EQ(std::vector<int>(b + 38, b + 42), (std::vector<int>{2, 2, 2, 3}));
  // This byte lies between fields that were written, which shows that the merge sets single fields
  // and does not replace the whole record.
  EXPECT_EQ(b[19], 0xAA);  // untouched
}

}  // namespace
}  // namespace mavo::sgml
