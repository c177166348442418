/*
 * Tests the font table, which gives fonts small ids, resolves their faces through the platform
 * text library and stores them in a stream named Font. Registering yields an id, and the other
 * queries work from that id. Used marks decide what SaveFontStream writes and what PurgeUnused
 * keeps, so those tests first reset the marks and then mark some fonts. Stream images are built by
 * hand and compared byte for byte or fed to the readers, both intact and damaged.
 */
#include "editor-control/textstore/font_table.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>

#include "editor-control/shell/core/vantor_control_module.h"
#include "editor-control/textstore/streams/tests/compound_fixture.h"
#include "platform/fonts/text_library.h"

namespace mavo::ovmavo {
namespace {

using platform::TexFontBlock;
using testing::Bytes;
using testing::ImageBuilder;

// The names are copied without a length check or an ending zero. This relies on a new block having
// zeroed names and on callers passing at most 31 units.
TexFontBlock Block(std::u16string_view face, std::u16string_view style = u"", std::int32_t height = 200) {
  TexFontBlock b;
  b.height = height;
  b.weight = 400;
  std::copy(face.begin(), face.end(), b.faceName);
  std::copy(style.begin(), style.end(), b.styleName);
  return b;
}

// One stream record by hand: id, five words, eight bytes, face, three words, style.
ImageBuilder& Record(ImageBuilder& b, std::uint16_t id, std::uint32_t height, std::uint32_t weight,
                     std::uint8_t charSet, std::u16string_view face, std::uint32_t attr2, std::u16string_view style) {
  // The height is the first of the five words and the weight the last. The character set is the
  // fourth of the eight bytes. Both names vary in length and end with a zero word, so the fields
  // after the face have no fixed offset.
  b.W(id).D(height).D(0).D(0).D(0).D(weight);
  b.B(0).B(0).B(0).B(charSet).B(0).B(0).B(0).B(0);
  b.Text(face).W(0).D(0).D(attr2).D(0).Text(style).W(0);
  return b;
}

class FontTableTest : public testing::CompoundFixture {
 protected:
  std::int16_t Register(std::u16string_view face, std::u16string_view style = u"") {
    std::int16_t id = -1;
    // EXPECT, since ASSERT cannot be used in a function that returns a value. The id starts at -1,
    // which is not the id of a font in the table.
    EXPECT_TRUE(fonts.RegisterFont(id, Block(face, style)));
    return id;
  }

  CFontTable fonts;
};

TEST_F(FontTableTest, RegisteringOneFontTwiceAnswersOneIdUnderItsSpecification) {
  const std::int16_t a = Register(u"Times New Roman");
  EXPECT_EQ(a, 0);
  EXPECT_EQ(Register(u"Times New Roman"), a);
  // An empty style and the standard style resolve to the same font, so no second entry is made.
  EXPECT_EQ(Register(u"Times New Roman", u"標準"), a);
  EXPECT_EQ(fonts.GetCount(), 1u);
  std::u16string spec;
  ASSERT_TRUE(fonts.GetFontSpec(a, spec));
  EXPECT_EQ(spec, u"Times New Roman,標準");
  EXPECT_EQ(Register(u"Arial"), 1);
  EXPECT_TRUE(fonts.IsRomanFont(a));
  EXPECT_FALSE(fonts.IsJapaneseFont(a));
  EXPECT_FALSE(fonts.GetFontSpec(7, spec));
  // Filled beforehand, to show that a failed lookup empties the caller's string.
  std::u16string face = u"x";
  EXPECT_FALSE(fonts.GetFaceName(7, face));
  EXPECT_TRUE(face.empty());
}

// The answer kept at registration is the face's own: a Latin face, a face
// whose block asks for variable pitch, and not a Japanese or unknown face.
TEST_F(FontTableTest, AFontAnswersWhetherItsFaceSetsLettersProportionallyAsItsBlockSays) {
  struct Case {
    std::u16string_view face;
    std::uint8_t pitchAndFamily;
    bool proportional;
  };
  // Each unknown face has a name of its own, so that a row is not answered with the font an
  // earlier row registered. For those faces the pitch decides: 0x2 is proportional, 0x1 and 0 are
  // not.
  const Case cases[] = {
      {u"Times New Roman", 0, true},
      {u"Arial", 0, true},
      {u"ＭＳ 明朝", 0, false},
      {u"IPAゴシック", 0, false},
      {u"NoSuchFace", 0, false},
      {u"NoSuchFace2", 0x2, true},
      {u"NoSuchFace3", 0x1, false},
  };
  for (const Case& c : cases) {
    TexFontBlock block = Block(c.face);
    block.pitchAndFamily = c.pitchAndFamily;
    // Kept as given, so that the pitch asked for reaches the table.
    block.attributes1 |= 0x00F00000;
    std::int16_t id = -1;
    ASSERT_TRUE(fonts.RegisterFont(id, block));
    TexFontBlock log;
    ASSERT_TRUE(fonts.GetLogFont(id, log));
    EXPECT_EQ(fonts.IsProportionalFont(id), c.proportional) << id;
    // The kept answer must also agree with what the library says about the stored block.
    EXPECT_EQ(fonts.IsProportionalFont(id), platform::TexIsProportionalFace(log)) << id;
  }
  EXPECT_FALSE(fonts.IsProportionalFont(-1));
  EXPECT_FALSE(fonts.IsProportionalFont(90));
}

TEST_F(FontTableTest, UnknownFaceIsKeptAsGivenAndBitsTwentyToTwentyThreeKeepTheBlock) {
  std::int16_t id = -1;
  ASSERT_TRUE(fonts.RegisterFont(id, Block(u"NoSuchFace")));
  TexFontBlock log;
  ASSERT_TRUE(fonts.GetLogFont(id, log));
  // A known face would have been resolved and its attributes filled in by the library.
  EXPECT_EQ(log.attributes2, 0) << "taken unchanged";
  TexFontBlock kept = Block(u"Arial", u"標準");
  kept.charSet = 77;
  // Bit 20 alone is enough to keep the block as given, including a character set that does not fit
  // the face.
  kept.attributes1 = 0x00100000;
  ASSERT_TRUE(fonts.RegisterFont(id, kept));
  ASSERT_TRUE(fonts.GetLogFont(id, log));
  EXPECT_EQ(log, kept);
  // The table holds two blocks for a font: the one GetLogFont returns, here still with 77, and the
  // resolved one that GetFaceData points to.
  const TexFontBlock* resolved = fonts.GetFaceData(id);
  ASSERT_NE(resolved, nullptr);
  EXPECT_EQ(resolved->charSet, 0) << "the resolved block is still the library's";
}

TEST_F(FontTableTest, SaveWritesOnlyUsedFontsByteForByteAndReadsBackUnderTheirIds) {
  Register(u"Arial");
  const std::int16_t mincho = Register(u"ＭＳ 明朝");
  // Clears the marks of both fonts. Without this the save could include Arial as well.
  fonts.ResetUsedMarks(false);
  EXPECT_FALSE(fonts.MarkUsedFont(mincho)) << "Arial is still unused";
  ASSERT_TRUE(fonts.SaveFontStream(*root_));
  RoundTrip();
  ImageBuilder expected;
  expected.D(0x466F6E74).D(0x562E3031).W(1);
  // The record keeps id 1 although it is the only one, because stored text refers to fonts by id.
  // The character set 128 and the standard style were not in the registered block; they come from
  // resolving the face.
  Record(expected, 1, 200, 400, 128, u"ＭＳ 明朝", 0x20001, u"標準");
  EXPECT_EQ(ReadAll(u"Font"), expected.bytes);

  CFontTable loaded;
  ASSERT_TRUE(loaded.ReadFontStream(*root_));
  EXPECT_EQ(loaded.GetCount(), 1u);
  TexFontBlock a, b;
  ASSERT_TRUE(loaded.GetLogFont(1, a));
  ASSERT_TRUE(fonts.GetLogFont(mincho, b));
  EXPECT_EQ(a, b);
}

TEST_F(FontTableTest, LongestNamesAreWrittenAndReadWhole) {
  // The longest name a record may hold: 31 units and the ending zero. A face of 32 units is
  // refused in the test for damaged streams.
  const std::u16string face(31, u'F');
  const std::u16string style(31, u'S');
  std::int16_t id = -1;
  ASSERT_TRUE(fonts.RegisterFont(id, Block(face, style)));
  // Marks all fonts as used, as a save writes only marked ones.
  fonts.ResetUsedMarks(true);
  ASSERT_TRUE(fonts.SaveFontStream(*root_));
  ImageBuilder expected;
  expected.D(0x466F6E74).D(0x562E3031).W(1);
  Record(expected, 0, 200, 400, 0, face, 0, style);
  EXPECT_EQ(ReadAll(u"Font"), expected.bytes);
  CFontTable loaded;
  ASSERT_TRUE(loaded.ReadFontStream(*root_));
  std::u16string spec;
  ASSERT_TRUE(loaded.GetFontSpec(0, spec));
  EXPECT_EQ(spec, face + u"," + style);
}

TEST_F(FontTableTest, MarkingAllUsedCountsEveryFontAndKeepsThemThroughAPurge) {
  for (int i = 0; i < 12; ++i) Register(u"Face" + std::u16string(1, static_cast<char16_t>(u'A' + i)));
  ASSERT_EQ(fonts.GetCount(), 12u);
  fonts.ResetUsedMarks(false);
  // Font 3 is marked before MarkAllUsed, which must not count it twice: the result is 12 and not
  // 13.
  EXPECT_FALSE(fonts.MarkUsedFont(3));
  fonts.MarkAllUsed();
  EXPECT_EQ(fonts.GetUsedCount(), 12u);
  EXPECT_TRUE(fonts.MarkUsedFont(3)) << "a table whose fonts are all used answers so";
  fonts.PurgeUnused();
  EXPECT_EQ(fonts.GetCount(), 12u);
}

TEST_F(FontTableTest, NothingUsedDeletesTheOldStream) {
  NewStream(u"Font", {1, 2, 3});
  Register(u"Arial");
  fonts.ResetUsedMarks(false);
  // Having nothing to write counts as success, but the old stream has to go, or the next load
  // would bring back fonts that are no longer used.
  EXPECT_TRUE(fonts.SaveFontStream(*root_));
  EXPECT_FALSE(HasStream(u"Font"));
}

TEST_F(FontTableTest, LoadKeepsStoredIdsAndNewFontsTakeTheLowestFree) {
  ImageBuilder image;
  image.D(0x466F6E74).D(0x562E3031).W(3);
  Record(image, 3, 300, 400, 0, u"Arial", 1, u"標準");
  Record(image, 7, 300, 400, 128, u"ＭＳ ゴシック", 0x20001, u"標準");
  Record(image, 3, 300, 400, 0, u"Times New Roman", 1, u"標準");  // taken: dropped
  NewStream(u"Font", image.bytes);
  Register(u"IPA明朝");  // cleared by the load
  ASSERT_TRUE(fonts.ReadFontStream(*root_));
  EXPECT_EQ(fonts.GetCount(), 2u);
  std::u16string face;
  ASSERT_TRUE(fonts.GetFaceName(3, face));
  EXPECT_EQ(face, u"Arial");
  ASSERT_TRUE(fonts.GetFaceName(7, face));
  EXPECT_EQ(face, u"ＭＳ ゴシック");
  // Ids 3 and 7 are taken, so new fonts fill the gaps from 0 upwards instead of going on at 8.
  EXPECT_EQ(Register(u"Times New Roman"), 0);
  EXPECT_EQ(Register(u"IPA明朝"), 1);
}

TEST_F(FontTableTest, DamagedStreamsAreRefusedWithoutHarm) {
  ImageBuilder good;
  good.D(0x466F6E74).D(0x562E3031).W(1);
  Record(good, 0, 300, 400, 0, u"Arial", 1, u"標準");
  // A count of 0 or 1 before two records: the records past it would be lost at the next save.
  ImageBuilder countZero;
  countZero.D(0x466F6E74).D(0x562E3031).W(0);
  Record(countZero, 0, 300, 400, 0, u"Arial", 1, u"標準");
  ImageBuilder countShort;
  countShort.D(0x466F6E74).D(0x562E3031).W(1);
  Record(countShort, 0, 300, 400, 0, u"Arial", 1, u"標準");
  Record(countShort, 1, 300, 400, 0, u"Courier", 1, u"標準");
  ImageBuilder longName;
  longName.D(0x466F6E74).D(0x562E3031).W(1);
  Record(longName, 0, 300, 400, 0, std::u16string(32, u'F'), 1, u"標準");
  // Every row is given to both readers, each of which must refuse it. The count is a signed 16-bit
  // value, so 0x8000 is negative, and 0x7FFF promises 32767 records where no data follows. The
  // truncated image loses the ending zero of the style name and one byte more.
  struct Case {
    const char* what;
    Bytes bytes;
  } cases[] = {
      {"truncated record", Bytes(good.bytes.begin(), good.bytes.end() - 3)},
      {"wrong magic", ImageBuilder().D(0x466F6E75).D(0x562E3031).W(0).bytes},
      {"wrong version", ImageBuilder().D(0x466F6E74).D(0x562E3032).W(0).bytes},
      {"no count", ImageBuilder().D(0x466F6E74).D(0x562E3031).bytes},
      {"negative count", ImageBuilder().D(0x466F6E74).D(0x562E3031).W(0x8000).bytes},
      {"more records than data", ImageBuilder().D(0x466F6E74).D(0x562E3031).W(0x7FFF).bytes},
      {"face name of 32 units", longName.bytes},
      {"records after a count of 0", countZero.bytes},
      {"a record past the count", countShort.bytes},
  };
  for (const auto& c : cases) {
    NewStream(u"Font", c.bytes);
    CFontTable table;
    EXPECT_FALSE(table.ReadFontStream(*root_)) << c.what;
    std::map<std::int16_t, std::int16_t> map;
    EXPECT_FALSE(table.ImportFontStream(*root_, map)) << c.what;
  }
  // With the stream gone there is nothing to load. The call succeeds and, unlike a real load,
  // leaves the registered fonts in place.
  ASSERT_EQ(root_->DestroyElement(u"Font"), platform::S_OK);
  const std::int16_t kept = Register(u"Arial");
  EXPECT_TRUE(fonts.ReadFontStream(*root_)) << "a missing stream is no failure";
  EXPECT_EQ(fonts.GetCount(), 1u);
  std::u16string face;
  EXPECT_TRUE(fonts.GetFaceName(kept, face));
}

TEST_F(FontTableTest, ImportMapsStoredIdsToFoundOrAddedFonts) {
  ImageBuilder image;
  image.D(0x466F6E74).D(0x562E3031).W(2);
  Record(image, 5, 300, 400, 0, u"Arial", 1, u"標準");
  Record(image, 9, 300, 400, 128, u"ＭＳ 明朝", 0x20001, u"標準");
  NewStream(u"Font", image.bytes);
  Register(u"Times New Roman");
  const std::int16_t mincho = Register(u"ＭＳ 明朝");
  // The old pair must be gone afterwards: the import replaces the contents of the map.
  std::map<std::int16_t, std::int16_t> map{{99, 99}};
  ASSERT_TRUE(fonts.ImportFontStream(*root_, map));
  // Arial is new here and takes the next free id, 2, after Times New Roman and the Mincho font.
  // The stored font 9 is found under the existing id although its height is 300 and the registered
  // one has 200, so the height plays no part in the match.
  EXPECT_EQ(map, (std::map<std::int16_t, std::int16_t>{{5, 2}, {9, mincho}}));
}

TEST_F(FontTableTest, StyledVariantsAreMadeOnceAndSurviveWithTheirFont) {
  const std::int16_t bold = Register(u"ＭＳ 明朝", u"太字");
  std::int16_t out = -1;
  // The two numbers ask for bold and italic: 1 turns the style on, 0 turns it off and -1 leaves it
  // as it is. With -1 for both, the font itself is the answer.
  ASSERT_TRUE(fonts.GetStyledFont(bold, 1, -1, out));
  EXPECT_EQ(out, bold) << "already bold";
  EXPECT_EQ(fonts.GetFaceStyleCode(bold), 0x40000u);
  std::int16_t plain = -1;
  ASSERT_TRUE(fonts.GetStyledFont(bold, 0, -1, plain));
  EXPECT_NE(plain, bold);
  std::u16string spec;
  ASSERT_TRUE(fonts.GetFontSpec(plain, spec));
  EXPECT_EQ(spec, u"ＭＳ 明朝,標準");
  EXPECT_EQ(fonts.GetFaceStyleCode(plain), 0x10000u);
  ASSERT_TRUE(fonts.GetStyledFont(bold, 0, -1, out));
  EXPECT_EQ(out, plain) << "the variant is kept";
  std::int16_t boldItalic = -1;
  ASSERT_TRUE(fonts.GetStyledFont(plain, 1, 1, boldItalic));
  // The style code combines bits: 0x40000 for bold and 0x20000 for italic. The plain style has
  // 0x10000 instead.
  EXPECT_EQ(fonts.GetFaceStyleCode(boldItalic), 0x60000u);
  ASSERT_TRUE(fonts.GetStyledFont(bold, -1, -1, out));
  EXPECT_EQ(out, bold);
  EXPECT_FALSE(fonts.GetStyledFont(-1, 1, 0, out));

  const std::int16_t other = Register(u"Arial");
  ASSERT_TRUE(fonts.GetFontSpec(other, spec)) << "now in the lookup cache";
  // Four fonts are in the table now and only the bold one gets marked. The purge keeps its direct
  // variant too and removes the other two.
  fonts.ResetUsedMarks(false);
  static_cast<void>(fonts.MarkUsedFont(bold));  // its answer only says whether the walk may stop
  fonts.PurgeUnused();
  EXPECT_EQ(fonts.GetCount(), 2u) << "the bold font and its plain variant";
  EXPECT_TRUE(fonts.GetFontSpec(plain, spec));
  // The specification was cached before the purge, so this fails only if the purge also removes
  // the cached entry.
  EXPECT_FALSE(fonts.GetFontSpec(other, spec));
  EXPECT_FALSE(fonts.GetFontSpec(boldItalic, spec)) << "a variant of a variant is not kept";
}

TEST_F(FontTableTest, MarkingAnswersWhenEveryFontIsUsed) {
  const std::int16_t a = Register(u"Arial");
  const std::int16_t b = Register(u"Times New Roman");
  fonts.ResetUsedMarks(false);
  // Negative and unknown ids are passed over and a repeated id counts once, so the four entries
  // mark one font.
  const std::int16_t ids[] = {-1, a, a, 12};
  EXPECT_FALSE(fonts.MarkUsedFonts(ids, 4));
  EXPECT_EQ(fonts.GetUsedCount(), 1u);
  const std::int16_t more[] = {b, a};
  // Font a was marked before. Only b is new, and with it both fonts of the table are used.
  EXPECT_TRUE(fonts.MarkUsedFonts(more, 2));
  fonts.ResetUsedMarks(true);
  EXPECT_EQ(fonts.GetUsedCount(), 2u);
}

// A table whose fonts are all marked answers so before looking at a list,
// even an empty one; with fonts left, an empty list marks nothing.
TEST_F(FontTableTest, AListIsNotReadOnceEveryFontIsMarked) {
  const std::int16_t a = Register(u"Arial");
  fonts.ResetUsedMarks(false);
  EXPECT_FALSE(fonts.MarkUsedFonts(nullptr, 0));
  // Negative ids do not stand for fonts of the table, so they mark nothing and the count stays 0.
  const std::int16_t none[] = {-1, -1, -1, -1};
  EXPECT_FALSE(fonts.MarkUsedFonts(none, 4));
  EXPECT_EQ(fonts.GetUsedCount(), 0u);
  EXPECT_TRUE(fonts.MarkUsedFont(a)) << "the one font of the table";
  EXPECT_TRUE(fonts.MarkUsedFonts(nullptr, 0));
  EXPECT_TRUE(fonts.MarkUsedFonts(none, 4));
  EXPECT_EQ(fonts.GetUsedCount(), 1u);
}

TEST_F(FontTableTest, NegativeIdsAnswerTheProcessDefaults) {
  // Negative ids are answered from fonts set for the whole process and not from this table, which
  // is empty here. Both calls have to come before the queries.
  ASSERT_TRUE(platform::TexInitialize(&TextLibraryDefaultFont(), nullptr, nullptr));
  ASSERT_TRUE(platform::TexStartup(1, &TextLibraryAlternateFont()));
  TexFontBlock info;
  ASSERT_TRUE(fonts.GetFontInfoBlock(-4, info));
  EXPECT_EQ(std::u16string(info.faceName), u"IPAゴシック");
  EXPECT_EQ(info.styleName[0], u'\0') << "only the information part";
  ASSERT_TRUE(fonts.GetFontInfoBlock(-1, info));
  EXPECT_EQ(std::u16string(info.faceName), u"IPA明朝");
  // As a signed 16-bit value this is -32477. It gets the same answer as -1.
  ASSERT_TRUE(fonts.GetFontInfoBlock(static_cast<std::int16_t>(0x8123), info));
  EXPECT_EQ(std::u16string(info.faceName), u"IPA明朝");
  EXPECT_FALSE(fonts.GetFontInfoBlock(0, info)) << "unknown ids fail";
}

TEST_F(FontTableTest, DefaultFontsPreferTheTableThenTheStandardNames) {
  std::int16_t id = -1;
  const std::int16_t arial = Register(u"Arial");
  ASSERT_TRUE(fonts.GetDefaultRomanFont(id));
  // A suitable font already in the table is preferred to the standard name, Times New Roman, which
  // an empty table falls back on below.
  EXPECT_EQ(id, arial);
  // No Japanese font is registered yet, so the call adds the standard one. Asking for a default
  // can therefore change the table.
  ASSERT_TRUE(fonts.GetDefaultJapaneseFont(id));
  std::u16string spec;
  ASSERT_TRUE(fonts.GetFontSpec(id, spec));
  EXPECT_EQ(spec, u"ＭＳ 明朝,標準");
  CFontTable fresh;
  ASSERT_TRUE(fresh.GetDefaultRomanFont(id));
  ASSERT_TRUE(fresh.GetFontSpec(id, spec));
  EXPECT_EQ(spec, u"Times New Roman,標準");
}

TEST_F(FontTableTest, GaijiFontsRegisterUnderTheBaseNameOfTheirFile) {
  ASSERT_TRUE(fonts.RegisterGaijiFont(0));
  EXPECT_EQ(platform::TexGaijiFontName(0), u"OFGAIJ");
  ASSERT_TRUE(fonts.RegisterGaijiFont(1));
  EXPECT_EQ(platform::TexGaijiFontName(1), u"OFHGAIJ");
  // The directory has a dot and the file name has two. Only the last extension of the file name is
  // cut, which leaves USER.v2.
  fonts.SetGaijiPath(1, u"C:\\fonts.d\\USER.v2.TTE");
  ASSERT_TRUE(fonts.RegisterGaijiFont(1));
  EXPECT_EQ(platform::TexGaijiFontName(1), u"USER.v2");
  // There are two slots for these fonts, 0 and 1.
  EXPECT_FALSE(fonts.RegisterGaijiFont(2));
  fonts.Clear();
  EXPECT_TRUE(fonts.GetGaijiPath(1).empty());
}

}  // namespace
}  // namespace mavo::ovmavo
