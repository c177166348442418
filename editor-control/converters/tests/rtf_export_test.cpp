/*
 * Checks the RTF exporter at two levels: the output and writer classes on hand-made values,
 * compared with exact bytes, and the whole export on documents made by importing small RTF
 * strings. Export cases start from an import, often change the text store, styles, fonts or
 * streams, and then search the exported string. The exporter is handed a storage, not the live
 * objects, so an edit must be saved there before the export or it has no effect. Several cases
 * import the result once more and compare it with the first import, which takes cutting the
 * closing zero byte off the exported string first.
 */
#include "editor-control/converters/rtf_export.h"
#include "editor-control/converters/rtf_output.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "editor-control/attributes/style_format_record.h"
#include "editor-control/attributes/style_record_defaults.h"
#include "editor-control/attributes/style_table.h"
#include "editor-control/converters/tests/rtf_export_fixture.h"
#include "editor-control/converters/tests/rtf_import_fixture.h"
#include "editor-control/textstore/font_table.h"
#include "editor-control/textstore/paragraphs/para_props.h"
#include "editor-control/textstore/paragraphs/para_record_block.h"
#include "editor-control/textstore/tests/tag_builders.h"
#include "editor-control/textstore/text_store_table.h"

namespace mavo::ovmavo {
namespace {

using rtf_export::ColourNumber;
using rtf_export::CRtfOutput;
using rtf_export::CRtfWriter;
using rtf_export::HalfPoints;
using rtf_export::RtfPageProps;
using rtf_export::RtfRunProps;
using rtf_export::Twips;
using ExportFont = rtf_export::RtfFontEntry;
using ExportPara = rtf_export::RtfParaProps;
using rtf_test::NewStorage;
using rtf_test::StreamBytes;

// What a writer call put into a fresh stream.
struct Written {
  // EXPECT and not ASSERT, because gtest's fatal checks return from the function and cannot be
  // used in a constructor.
  Written() {
    EXPECT_EQ(platform::CreateMemoryStream(&stream), platform::S_OK);
    EXPECT_TRUE(out.Attach(stream.get()));
  }
  // Reads the stream from its start and leaves its position at the end. Nothing is flushed here,
  // so a write call must have put its bytes into the stream by the time it returns.
  std::string Text() {
    std::string bytes;
    EXPECT_EQ(stream->Seek(0, platform::SeekOrigin::Set), platform::S_OK);
    char chunk[256];
    for (std::uint32_t got = 0; platform::Succeeded(stream->Read(chunk, sizeof chunk, &got)) && got > 0;) {
      bytes.append(chunk, got);
    }
    return bytes;
  }
  std::shared_ptr<platform::Stream> stream;
  CRtfOutput out;
  std::vector<ExportFont> fonts;
  std::vector<std::vector<std::int32_t>> tabs;
  // Must stay below out, fonts and tabs, which it is built from. Tests fill fonts and tabs after
  // this construction and expect the writer to see the change, so a copied Written would be tied
  // to the members of the one it was copied from.
  CRtfWriter writer{out, fonts, tabs};
};

// Bytes of a double-byte character and high single bytes become hex escapes whatever the flags;
// kEscape adds the braces and the backslash. The pair 95 5C shows why lead bytes have to be
// tracked: its second byte equals a backslash, and escaping it alone would tear the character
// apart. Control words such as \par go out without kEscape, or their own backslash would be
// doubled.
TEST(RtfOutput, BytesAreEscapedByTheirKind) {
  const struct {
    const char* what;
    std::string bytes;
    std::uint32_t flags;
    std::string written;
  } cases[] = {
      {"braces and backslash in a run", "a{b}\\c", CRtfOutput::kEscape, "a\\{b\\}\\\\c"},
      {"the same in a title", "a{b}", 0, "a{b}"},
      {"a double-byte character", "\x82\xA0", 0, "\\'82\\'a0"},
      {"a trail byte that is a backslash stays in its character", "\x95\x5C", CRtfOutput::kEscape, "\\'95\\'5c"},
      {"a lone lead byte at the end", "x\x82", 0, "x\\'82"},
      {"a high single byte", "\xB1", 0, "\\'b1"},
      {"a line end", "\\par", CRtfOutput::kLineEnd, "\\par\r\n"},
  };
  for (const auto& c : cases) {
    Written w;
    ASSERT_TRUE(w.out.Write(c.bytes, c.flags)) << c.what;
    EXPECT_EQ(w.Text(), c.written) << c.what;
  }
}

// Text goes through the code page; what the code page lacks is written as
// \uN with a question mark for readers that do not know the word.
TEST(RtfOutput, WideTextKeepsWhatTheCodePageLacks) {
  Written w;
  ASSERT_TRUE(w.out.WriteWide(u"あ{é}?", CRtfOutput::kEscape));
  EXPECT_EQ(w.Text(), "\\'82\\'a0\\{\\uc1\\u233?\\}?");
  Written long_text;
  const std::u16string many(600, u'漢');
  ASSERT_TRUE(long_text.out.WriteWide(many, 0));
  // The character is two bytes in the code page and each byte takes four characters as a hex
  // escape, so 600 of them give 4800. A piece lost or doubled between two portions would change
  // the size.
  EXPECT_EQ(long_text.Text().size(), 600u * 8) << "no escape is cut by the staging";
}

// Lengths come in hundredths of a millimetre, 2540 to the inch. Twips land on the nearest even
// number: 374 is 212.03 and gives 212, 1000 is 566.93 and gives 566, not 567.
TEST(RtfOutput, UnitsAndColourNumbers) {
  EXPECT_EQ(Twips(374), 212);
  EXPECT_EQ(Twips(0), 0);
  EXPECT_EQ(Twips(1000) % 2, 0);
  // 1000 is 56.69 half points and 370 is 20.97. Cutting both would give 56 and 20, rounding both
  // 57 and 21, so these two lines together guard a conversion that is neither.
  EXPECT_EQ(HalfPoints(1000), 56);
  EXPECT_EQ(HalfPoints(370), 21);
  // The low byte is red. Each channel has the levels 0, 128 and 255, counted 0 to 2, and the
  // number is 1 + red + 3 * green + 9 * blue: here 1 + 0 + 3 + 18 = 22. White gives 1 + 2 + 6 + 18
  // = 27, the last entry.
  EXPECT_EQ(ColourNumber(0xFF8000), 22) << "red 0, green 128, blue 255";
  EXPECT_EQ(ColourNumber(0x000000), 1);
  EXPECT_EQ(ColourNumber(0xFFFFFF), 27);
}

// The whole string is compared, so the order of the control words counts as well. Values left at
// their defaults write nothing, which is why the decorated run has no \fs.
TEST(RtfWriter, RunPropertiesAsControlWords) {
  RtfRunProps plain;
  plain.size = 1000;
  RtfRunProps super = plain;
  // Equal scales in both directions are no stretch, so no \charscalex is written, and beside
  // \super the size stays the full \fs56 instead of being halved.
  super.horizontalScale = super.verticalScale = 50;
  super.flags = RtfRunProps::kSuperscript;
  RtfRunProps scaled = plain;
  scaled.horizontalScale = 200;
  scaled.verticalScale = 100;
  RtfRunProps decorated;
  decorated.underline = 1;
  decorated.strike = 7;
  decorated.colour = 0xFF8000;
  decorated.flags = RtfRunProps::kBold | RtfRunProps::kItalic | RtfRunProps::kEmphasisDot;
  RtfRunProps wavy;
  wavy.underline = 12;
  wavy.border = 2;
  // Red sits in the low byte, so this is colour number 1 + 2 = 3, seen as \brdrcf3.
  wavy.shadeColour = 0x0000FF;
  const struct {
    const char* what;
    RtfRunProps run;
    std::string written;
  } cases[] = {
      {"size", plain, "\\fs56"},
      {"superscript at half scale", super, "\\super\\fs56"},
      {"a wide scale", scaled, "\\fs56\\charscalex200"},
      {"decorations", decorated, "\\cf22\\b\\i\\ul\\ul\\striked1\\accdot"},
      {"wavy underline and a border", wavy, "\\ul\\ulwave\\chbrdr\\brdrs\\brdrw30\\brdrcf3"},
  };
  for (const auto& c : cases) {
    Written w;
    ASSERT_TRUE(w.writer.WriteRunProps(c.run)) << c.what;
    EXPECT_EQ(w.Text(), c.written) << c.what;
  }
}

TEST(RtfWriter, ParagraphPropertiesAsControlWords) {
  ExportPara indented;
  indented.alignment = 1;
  indented.left = 374;
  // The conversion is not symmetric about zero. 374 is 106.01 pairs of twips; adding a half and
  // cutting gives 106 pairs, or 212, while -106.01 plus a half is -105.51 and cuts to -105 pairs,
  // or -210.
  indented.first = -374;
  ExportPara zeroSpacing;
  zeroSpacing.lineSpacingKind = 1;
  // In RTF \sl0 asks for automatic spacing and a negative value for an exact height, so a height
  // of zero has to be written as \sl-1 to stay exact.
  zeroSpacing.lineSpacing = 0;
  zeroSpacing.spaceBeforeKind = 1;
  zeroSpacing.spaceBefore = 500;
  ExportPara tabbed;
  tabbed.tabKind = 1;
  tabbed.tabCount = 2;
  // An index into the writer's list of tab lists, which the loop below fills with one list. Each
  // stop is converted by itself: 1000 gives 566 and 2000 gives 1134, not twice 566.
  tabbed.tabList = 0;
  const struct {
    const char* what;
    ExportPara para;
    std::string written;
  } cases[] = {
      {"centred and indented (twips truncate toward 0)", indented, "\\qc\\fi-210\\li212"},
      {"line spacing of 0 twips", zeroSpacing, "\\sb284\\sl-1\\slmult0"},
      {"tab stops", tabbed, "\\tx566\\tx1134"},
  };
  for (const auto& c : cases) {
    Written w;
    w.tabs = {{1000, 2000}};
    ASSERT_TRUE(w.writer.WriteParaProps(c.para)) << c.what;
    EXPECT_EQ(w.Text(), c.written) << c.what;
  }
}

// The calls follow the order of an RTF header, and the font table call also opens the document
// group with {\rtf1.
TEST(RtfWriter, HeaderTablesAndPageSettings) {
  Written w;
  ExportFont f;
  f.number = 0;
  // Differs from the number on purpose: the entry is written as \f0, so the output goes by the
  // number and not by the key.
  f.key = 3;
  // The Windows pitch and family byte: the low bits 1 mean fixed pitch and give \fprq1, the high
  // part 0x30 is the modern family and gives \fmodern.
  f.info.pitchAndFamily = 0x31;
  f.info.charSet = 128;
  const std::u16string face = u"ＭＳ ゴシック";
  std::copy(face.begin(), face.end(), f.info.faceName);
  w.fonts.push_back(f);
  ASSERT_TRUE(w.writer.WriteFontTable());
  ASSERT_TRUE(w.writer.WriteColourTable());
  ASSERT_TRUE(w.writer.WriteInfo(u"a{b"));
  RtfPageProps page;
  // For vertical text the two sides trade places: the width 29700 comes out as \paperh16838 and
  // the height 21000 as \paperw11906, with \vertdoc after the margins.
  page.vertical = 1;
  page.width = 29700;
  page.height = 21000;
  ASSERT_TRUE(w.writer.WritePageSettings(page, true));
  const std::string text = w.Text();
  // Searching backwards from position 0 can match only at the very start, so this is a test for a
  // prefix.
  EXPECT_EQ(text.rfind("{\\rtf1\\ansi\\deff0{\\fonttbl{\\f0\\fmodern\\fprq1\\fcharset128 \\'82\\'6c\\'82\\'72 "
                       "\\'83\\'53\\'83\\'56\\'83\\'62\\'83\\'4e;}}\r\n",
                       0),
            0u)
      << text;
  std::size_t entries = 0;
  // One entry for each mix of three levels in three channels, 3 * 3 * 3 = 27.
  for (std::size_t at = text.find("\\red"); at != std::string::npos; at = text.find("\\red", at + 1)) ++entries;
  EXPECT_EQ(entries, 27u);
  // The lone semicolon is entry 0, the reader's automatic colour, so black is number 1. Red
  // changes fastest from entry to entry, which the formula in ColourNumber depends on.
  EXPECT_NE(text.find("{\\colortbl;\\red0\\green0\\blue0;\\red128\\green0\\blue0;"), std::string::npos);
  EXPECT_NE(text.find("{\\info{\\title a{b}}\r\n"), std::string::npos);
  EXPECT_NE(text.find("\\paperw11906\\paperh16838\\margt1700\\margb1700\\margl1700\\margr1700\\vertdoc\r\n\\sectd\\pard"),
            std::string::npos)
      << text;
}

// A stream that refuses writes: the export answers failure, never a cut
// file with success.
TEST(RtfExport, AFailedWriteFailsTheExport) {
  rtf_test::Imported doc("{\\rtf1\\ansi{\\fonttbl{\\f0 Century;}}\\f0 Hello\\par}");
  ASSERT_EQ(doc.written, 1);
  std::shared_ptr<platform::Storage> files = NewStorage();
  std::shared_ptr<platform::Stream> created;
  ASSERT_EQ(files->CreateStream(u"out", rtf_test::kStorageMode, &created), platform::S_OK);
  // Both opens ask for exclusive use, so the first handle is let go before the stream is opened
  // again for reading.
  created.reset();
  std::shared_ptr<platform::Stream> readOnly;
  ASSERT_EQ(files->OpenStream(u"out", platform::STGM_READ | platform::STGM_SHARE_EXCLUSIVE, &readOnly), platform::S_OK);
  CRtfExport exporter;
  EXPECT_FALSE(exporter.Export(*doc.storage, *readOnly, nullptr));

  std::shared_ptr<platform::Stream> good;
  ASSERT_EQ(platform::CreateMemoryStream(&good), platform::S_OK);
  CRtfExport again;
  // The same storage exports well to a writable stream, so the failure above came from the target
  // and not from the document.
  EXPECT_TRUE(again.Export(*doc.storage, *good, nullptr));
}

// Without the font or view streams there is nothing to write from.
TEST(RtfExport, AStorageWithoutItsFontsOrPageIsRefused) {
  std::shared_ptr<platform::Storage> empty = NewStorage();
  std::shared_ptr<platform::Stream> target;
  ASSERT_EQ(platform::CreateMemoryStream(&target), platform::S_OK);
  CRtfExport exporter;
  EXPECT_FALSE(exporter.Export(*empty, *target, nullptr));
  platform::ElementStat stat;
  ASSERT_EQ(target->Stat(&stat), platform::S_OK);
  // The refusal has to come before the first byte is written; a header left behind would look like
  // a started file.
  EXPECT_EQ(stat.size, 0u);
}

// An imported document exported again: its text, paragraphs and page come
// through, with the title when one is given.
TEST(RtfExport, AnImportedDocumentExportsItsTextAndPage) {
  rtf_test::Imported doc(
      "{\\rtf1\\ansi\\ansicpg932{\\fonttbl{\\f0\\fmodern\\fcharset128 Mincho;}}"
      "\\paperw11906\\paperh16838\\margl1134\\margr1134\\margt1701\\margb1701"
      "\\f0\\fs21 first {\\b bold}\\par\\qc \\'93\\'fa\\'96\\'7b\\page last\\par}");
  ASSERT_EQ(doc.written, 1);
  std::shared_ptr<platform::Stream> target;
  ASSERT_EQ(platform::CreateMemoryStream(&target), platform::S_OK);
  CRtfExport exporter;
  const std::u16string title = u"T{1}";
  ASSERT_TRUE(exporter.Export(*doc.storage, *target, &title));
  std::string rtf;
  ASSERT_EQ(target->Seek(0, platform::SeekOrigin::Set), platform::S_OK);
  char chunk[256];
  for (std::uint32_t got = 0; platform::Succeeded(target->Read(chunk, sizeof chunk, &got)) && got > 0;) {
    rtf.append(chunk, got);
  }
  EXPECT_NE(rtf.find("{\\info{\\title T{1}}}"), std::string::npos) << rtf;
  EXPECT_NE(rtf.find("\\paperw11906\\paperh16838"), std::string::npos) << rtf;
  EXPECT_NE(rtf.find(" first }"), std::string::npos) << rtf;
  EXPECT_NE(rtf.find("\\b bold}"), std::string::npos) << rtf;
  EXPECT_NE(rtf.find("\\qc"), std::string::npos) << rtf;
  // The last byte, 7B, is also the code of an opening brace. It must stay a hex escape inside its
  // character, or it would open a group.
  EXPECT_NE(rtf.find("\\'93\\'fa\\'96\\'7b}"), std::string::npos) << rtf;
  EXPECT_NE(rtf.find("\\page\r\n"), std::string::npos) << rtf;
  // The export ends with a zero byte after the line end. The length 4 is given because a plain
  // literal would stop at that zero and compare three characters.
  EXPECT_EQ(rtf.substr(rtf.size() - 4), std::string("}\r\n\0", 4));

  // And read back once more by the import.
  rtf_test::Imported back(rtf.substr(0, rtf.size() - 1));
  ASSERT_EQ(back.written, 1);
  EXPECT_EQ(rtf_test::VisibleText(*back.text), rtf_test::VisibleText(*doc.text)) << rtf;
}

}  // namespace
}  // namespace mavo::ovmavo

namespace mavo::ovmavo {
namespace {

using rtf_export::RtfItem;

// A sequence as the export builds it: head, base runs, for ruby a separator
// and the ruby runs, and the closing item.
std::vector<RtfItem> Sequence(std::uint16_t type, std::uint16_t flags, std::int32_t value,
                              std::vector<std::pair<std::u16string, std::uint16_t>> base,
                              std::vector<std::u16string> ruby = {}) {
  // Head, separator and closing item are copies that differ in their nested kind, so type, flags
  // and value are the same in all three. For type 5 the value is the size of the ruby text, for
  // type 7 the width to fill.
  std::vector<RtfItem> items;
  RtfItem head;
  head.kind = RtfItem::kNested;
  head.nested = RtfItem::kHead;
  head.elementType = type;
  head.partFlags = flags;
  head.value = value;
  items.push_back(head);
  const auto run = [](std::u16string text, std::uint16_t size) {
    RtfItem r;
    r.units = std::move(text);
    r.run.size = size;
    return r;
  };
  for (auto& [text, size] : base) items.push_back(run(text, size));
  // Type 5 is the ruby element. Its ruby runs have size 0, so the size the writer gives them must
  // come from the head's value: 185 becomes \fs10.
  if (type == 5) {
    RtfItem separator = head;
    separator.nested = RtfItem::kSeparator;
    items.push_back(separator);
    for (auto& text : ruby) items.push_back(run(text, 0));
  }
  RtfItem close = head;
  close.nested = RtfItem::kClose;
  items.push_back(close);
  return items;
}

// The ruby flags pick the alignment switch: 1 alone is \al, with 8 added \ac, with 16 \ar, with 16
// and 2 \ad. Field switches carry a backslash of their own, doubled in RTF and doubled again in
// the C++ literal, hence four. In the fitted case a space at size 370 counts as half of it, 185,
// so 1850 takes ten spaces after the one that ends \fs21.
TEST(RtfWriter, RubyFittedAndStackedTextBecomeEquationFields) {
  const struct {
    const char* what;
    std::vector<RtfItem> items;
    std::string written;
  } cases[] = {
      {"ruby, base flags 19", Sequence(5, 19, 185, {{u"ab", 370}}, {u"x"}),
       "{\\field{\\*\\fldinst eq \\\\o\\\\ad(\\\\s\\\\up 9({\\plain\\fs10 x}),{\\plain\\fs21 ab})}"
       "{\\fldrslt {\\plain\\fs21 ab}}}"},
      {"ruby, flags 9", Sequence(5, 9, 185, {{u"a", 370}}, {u"x"}), "\\\\o\\\\ac(\\\\s\\\\up 9("},
      {"ruby, flags 17", Sequence(5, 17, 185, {{u"a", 370}}, {u"x"}), "\\\\o\\\\ar("},
      {"ruby, flags 1", Sequence(5, 1, 185, {{u"a", 1000}}, {u"x"}), "\\\\o\\\\al(\\\\s\\\\up 27("},
      {"fitted text 1850 wide", Sequence(7, 0, 1850, {{u"abc", 370}}),
       "eq \\\\o\\\\ad({\\fs21           },{\\plain\\fs21 abc})}{\\fldrslt {\\plain\\fs21 abc}}}"},
      {"stacked text", Sequence(71, 0, 0, {{u"ab", 1000}}),
       "eq \\\\o(\\\\s\\\\up28({\\plain\\fs56 a}),\\\\s\\\\up0({\\plain\\fs56 b}))}"},
  };
  for (const auto& c : cases) {
    Written w;
    std::vector<RtfItem> items = c.items;
    // An ordinary run behind the sequence shows that the writer has closed the field and gone back
    // to plain items.
    RtfItem after;
    after.units = u"z";
    items.push_back(after);
    ASSERT_TRUE(w.writer.WriteItems(items)) << c.what;
    const std::string text = w.Text();
    EXPECT_NE(text.find(c.written), std::string::npos) << c.what << ": " << text;
    EXPECT_NE(text.find("}}{\\plain z}"), std::string::npos) << c.what << ": the items after the field: " << text;
  }
}

// A ruby read from RTF, exported, and read again: the same element with its
// base and ruby text and its alignment.
TEST(RtfExport, RubyComesBackThroughTheImport) {
  const std::string header = "{\\rtf1\\ansi\\ansicpg932{\\fonttbl{\\f0\\fmodern\\fcharset128 Mincho;}}\\f0 ";
  rtf_test::Imported doc(header + "a{\\field{\\*\\fldinst eq \\\\o\\\\ad(\\\\s\\\\up(\\'82\\'a9\\'82\\'c8),"
                                  "\\'8a\\'bf\\'8e\\'9a)}{\\fldrslt x}}b\\par}");
  ASSERT_EQ(doc.written, 1);
  std::string rtf = rtf_test::ExportedRtf(*doc.storage);
  // The imported field had x as its result, so finding base text here shows that the result is
  // built from the element and not carried over.
  EXPECT_NE(rtf.find("{\\fldrslt {\\plain"), std::string::npos) << "the base text is the field's result: " << rtf;
  rtf_test::Imported back(rtf.substr(0, rtf.size() - 1));
  ASSERT_EQ(back.written, 1) << rtf;
  // Takes raw units from the opening of the first type 5 element on, so its header values and tags
  // are compared along with its text. 45 is an upper limit, as substr stops at the end of the
  // text.
  const auto rubyOf = [](CTextStore& store) {
    const std::u16string units = rtf_test::AllUnits(store);
    const std::size_t at = units.find(std::u16string{28, 0, 12, 0, 5});
    return at == std::u16string::npos ? std::u16string() : units.substr(at, 45);
  };
  const std::u16string before = rubyOf(*doc.text);
  // Without this check two imports that both lost the ruby would compare equal.
  ASSERT_FALSE(before.empty());
  EXPECT_EQ(rubyOf(*back.text), before) << rtf;
  EXPECT_EQ(rtf_test::VisibleText(*back.text), rtf_test::VisibleText(*doc.text)) << "nothing doubled: " << rtf;
}

}  // namespace
}  // namespace mavo::ovmavo

namespace mavo::ovmavo {
namespace {

std::string ExportOf(platform::Storage& storage) { return rtf_test::ExportedRtf(storage); }

// A character style sets its run's size under the run's own bold; a
// paragraph style gives the alignment and indents its paragraph lacks.
TEST(RtfExport, TextStylesReachRunsAndParagraphs) {
  rtf_test::Imported doc("{\\rtf1\\ansi{\\fonttbl{\\f0 Century;}}\\f0 plain {\\b styled}\\par\\qc centred\\par}");
  ASSERT_EQ(doc.written, 1);
  CTextStoreTable stores(nullptr);
  CFontTable fonts;
  CStyleTable styles;
  ASSERT_TRUE(styles.ReadStyleDefaults(nullptr, &fonts, &stores));
  StyleFormatRecord big{}, right{};
  static_cast<void>(InitStyleFormatRecord(big));  // answers -1 for the unset record
  static_cast<void>(InitStyleFormatRecord(right));  // as above
  big.Type = 1;
  big.CharSize = 1000;
  right.Type = 2;
  right.Alignment = 2;
  right.IndentKind = 1;
  // First line and following lines start at the same place, so no \fi is written and \li212
  // follows \qr directly.
  right.IndentHead = right.IndentHeadShiftPos = 374;
  right.IndentEnd = 0;
  std::uint16_t bigKey = 0, rightKey = 0;
  ASSERT_EQ(styles.AddStyleFormat(big, u"Big", &bigKey), CStyleTable::kAdded);
  ASSERT_EQ(styles.AddStyleFormat(right, u"Right", &rightKey), CStyleTable::kAdded);
  // The exporter sees styles only through the storage, so the table has to be written there.
  ASSERT_EQ(styles.WriteTextLayoutStyle(*doc.storage, 6), 1);

  CTextStore& text = *doc.text;
  const std::u16string units = rtf_test::AllUnits(text);
  // Positions are looked up in the raw units, tags included, because the store counts that way; an
  // index into the visible text would be too small.
  const auto styled = static_cast<std::int32_t>(units.find(u"styled"));
  std::vector<CharAttr> attrs(6);
  ASSERT_EQ(text.ReadCharAttrs(styled, 6, attrs.data()), 6);
  // The run leaves its size to its style.
  for (CharAttr& a : attrs) {
    a.charStyleKey = bigKey;
    a.charSize = 0;
  }
  ASSERT_EQ(text.WriteCharAttrs(styled, 6, attrs.data()), 6);
  // Searches backwards from the paragraph's text for the nearest opening of a paragraph record
  // block, which is where AttachAt has to be pointed.
  const std::size_t block = units.rfind(std::u16string{28, 16}, units.find(u"centred"));
  ASSERT_NE(block, std::u16string::npos);
  CParaRecordBlock records(&text);
  ASSERT_EQ(records.AttachAt(static_cast<std::int32_t>(block)), 1);
  std::int32_t delta = 0;
  // Record 36 holds the alignment. Left in place it would win over the style, and \qc would still
  // be written.
  ASSERT_EQ(records.DeleteRecord(36, delta), 1) << "the paragraph's own centring goes";
  const char16_t key = rightKey;
  // Record 0 names the paragraph's style by its key, stored as one unit.
  ASSERT_EQ(records.SetRecord(0, &key, 1, delta), 1);
  std::shared_ptr<platform::Stream> stream;
  // The edits so far live in memory. The text stream is created anew and filled from the store,
  // then closed and released so that the export can open it.
  ASSERT_EQ(doc.storage->CreateStream(u"DocumentText", rtf_test::kStorageMode, &stream), platform::S_OK);
  CChunkedStream chunked;
  ASSERT_TRUE(chunked.Open(stream.get(), false, CChunkedStream::kWritable));
  ASSERT_TRUE(text.SaveUnits(chunked, 0));
  ASSERT_TRUE(chunked.Close(true));
  stream.reset();

  const std::string rtf = ExportOf(*doc.storage);
  EXPECT_NE(rtf.find("\\fs56\\cf1\\b styled}"), std::string::npos) << rtf;
  EXPECT_NE(rtf.find("plain }"), std::string::npos) << rtf;
  // The neighbouring run has no character style, so the large size must not spread to it.
  EXPECT_EQ(rtf.find("\\fs56\\cf1 plain"), std::string::npos) << rtf;
  EXPECT_NE(rtf.find("\\qr\\li212"), std::string::npos) << rtf;
  EXPECT_EQ(rtf.find("\\qc"), std::string::npos) << rtf;
}

}  // namespace
}  // namespace mavo::ovmavo

namespace mavo::ovmavo {
namespace {

// The system's stand-in faces are written as the faces they stand for.
TEST(RtfExport, SystemFacesAreWrittenAsTheirReplacements) {
  const struct {
    std::u16string face;
    std::string written;
  } cases[] = {
      {u"ｼｽﾃﾑ欧文", " Times New Roman;}"},
      {u"ｼｽﾃﾑ明朝", " \\'82\\'6c\\'82\\'72 \\'96\\'be\\'92\\'a9;}"},
      {u"Century", " Century;}"},
  };
  for (const auto& c : cases) {
    rtf_test::Imported doc("{\\rtf1\\ansi{\\fonttbl{\\f0 Century;}}\\f0 text\\par}");
    ASSERT_EQ(doc.written, 1);
    CFontTable fonts;
    // Replaces the font in slot 0, which the imported text already uses, so the text itself needs
    // no change.
    platform::TexFontBlock block;
    std::copy(c.face.begin(), c.face.end(), block.faceName);
    ASSERT_TRUE(fonts.RegisterAt(0, block, c.face + u",標準"));
    ASSERT_TRUE(fonts.MarkUsedFont(0));
    ASSERT_TRUE(fonts.SaveFontStream(*doc.storage));
    const std::string rtf = ExportOf(*doc.storage);
    const std::size_t table = rtf.find("{\\fonttbl{\\f0");
    ASSERT_NE(table, std::string::npos) << rtf;
    // The name must be the last thing in the first font entry. The search for ;} finds that
    // entry's end, and the 2 is there because the expected string includes these two characters:
    // for Century the match starts 10 - 2 = 8 characters before the end.
    EXPECT_EQ(rtf.find(c.written), rtf.find(";}", table) - c.written.size() + 2) << rtf;
  }
}

// A run ends where the record or the script class changes.
TEST(RtfExport, RunsSplitWhereRecordsOrScriptsChange) {
  rtf_test::Imported doc(
      "{\\rtf1\\ansi\\ansicpg932{\\fonttbl{\\f0\\fcharset128 Mincho;}}\\f0 abcd\\'82\\'60fghi jk{\\i lm}\\par}");
  ASSERT_EQ(doc.written, 1);
  const std::string rtf = ExportOf(*doc.storage);
  // The full-width letter splits the text although its record is the same as its neighbours'; the
  // space in the third run does not, and the italic starts a fourth.
  for (const char* run : {" abcd}", " \\'82\\'60}", " fghi jk}", "\\i lm}"}) {
    EXPECT_NE(rtf.find(run), std::string::npos) << run << ": " << rtf;
  }
}

}  // namespace
}  // namespace mavo::ovmavo

namespace mavo::ovmavo {
namespace {

using rtf_test::SaveText;

// An element with no RTF form gives the text of its shown parts; a hidden
// part, a part kept from export, or an element that hides its parts, none.
TEST(RtfExport, ElementsGiveTheTextOfTheirShownParts) {
  using testing::Header;
  using testing::Part;
  using testing::operator+;
  // The third argument of Part holds its flags: 0 hides the part, and 0x201 is a shown part with
  // the bit 0x200 that keeps it out of an export. In the last case bit 22 of the header flags
  // hides the parts as a whole.
  const struct {
    const char* what;
    testing::Units element;
    const char* written;
    const char* absent;
  } cases[] = {
      {"a shown and a hidden part", Header(10, 4, {7}) + Part(0, {u'P'}) + Part(1, {u'Q'}, 0), "xPy", "Q"},
      {"a part kept from export", Header(10, 4, {7}) + Part(0, {u'P'}, 0x201) + Part(1, {u'Q'}), "xQy", "P"},
      {"an element that hides its parts", Header(10, 4 | (1u << 22), {7}) + Part(0, {u'P'}), "xy", "P"},
  };
  for (const auto& c : cases) {
    rtf_test::Imported doc("{\\rtf1\\ansi{\\fonttbl{\\f0 Century;}}\\f0 xy\\par}");
    ASSERT_EQ(doc.written, 1);
    const std::u16string units = rtf_test::AllUnits(*doc.text);
    // One past the x, so the element lands between the two letters and a part that is written
    // shows up as the middle one.
    const auto at = static_cast<std::int32_t>(units.find(u"xy")) + 1;
    ASSERT_EQ(doc.text->InsertUnitsDefault(at, static_cast<std::int32_t>(c.element.size()), c.element.data()),
              static_cast<std::int32_t>(c.element.size()));
    // The inserted units take the run's record so that one run holds them.
    CharAttr x;
    ASSERT_TRUE(doc.text->GetCharAttr(at - 1, x));
    std::vector<CharAttr> same(c.element.size(), x);
    ASSERT_EQ(doc.text->WriteCharAttrs(at, static_cast<std::int32_t>(same.size()), same.data()),
              static_cast<std::int32_t>(same.size()));
    SaveText(*doc.storage, *doc.text);
    const std::string rtf = ExportOf(*doc.storage);
    std::string text;
    // Gathers the text of the runs. Starting at \pard skips the header tables; each run's control
    // words end in cf1 and a space, and its text goes up to the closing brace. This works because
    // the test texts contain no braces.
    for (std::size_t i = rtf.find("\\pard"); i < rtf.size(); ++i) {
      if (rtf.compare(i, 4, "cf1 ") == 0) {
        for (i += 4; i < rtf.size() && rtf[i] != '}'; ++i) text += rtf[i];
      }
    }
    EXPECT_EQ(text, c.written) << c.what << ": " << rtf;
    EXPECT_EQ(text.find(c.absent), std::string::npos) << c.what;
  }
}

}  // namespace
}  // namespace mavo::ovmavo

namespace mavo::ovmavo {
namespace {

using testing::operator+;

// A4 with margins of 30 mm: 15000 wide, 80 characters a line.
const std::string kA4 =
    "{\\rtf1\\ansi{\\fonttbl{\\f0 Century;}}\\paperw11906\\paperh16838\\margl1701\\margr1701\\f0 ";

// Two characters of indent at 15000 / 80 = 187 a character: 374, \li212.
TEST(RtfExport, CharacterIndentsGoByThePagesPitch) {
  rtf_test::Imported doc(kA4 + "\\qc indented\\par}");
  ASSERT_EQ(doc.written, 1);
  const std::u16string units = rtf_test::AllUnits(*doc.text);
  const std::size_t block = units.rfind(std::u16string{28, 16}, units.find(u"indented"));
  ASSERT_NE(block, std::u16string::npos);
  CParaRecordBlock records(doc.text.get());
  ASSERT_EQ(records.AttachAt(static_cast<std::int32_t>(block)), 1);
  char16_t data[5];
  // The values are in characters: two for the paragraph and three for its first line. RTF counts
  // the first line from the paragraph's indent, so one character is left: 187, written as \fi106.
  const int n = PackIndentValues(data, 0, 2, 0, 3, 0);
  std::int32_t delta = 0;
  // Record 38 holds the indents, and the packing call tells how many units of the buffer it
  // filled.
  ASSERT_EQ(records.SetRecord(38, data, n, delta), 1);
  SaveText(*doc.storage, *doc.text);
  // The section takes the document's page: the import wrote no page style of its own.
  ASSERT_NE(doc.storage->DestroyElement(u"PageLayoutStyle"), platform::S_OK);
  const std::string rtf = ExportOf(*doc.storage);
  EXPECT_NE(rtf.find("\\qc\\fi106\\li212"), std::string::npos) << rtf;
}

// Page-control tags: two columns, then a page style under them.
TEST(RtfExport, ColumnsAndSectionsFollowThePageControlTags) {
  rtf_test::Imported doc(kA4 + "ab\\par}");
  ASSERT_EQ(doc.written, 1);
  // Builds a tag of twelve units. The third unit is the length, by which VisibleText steps over
  // the whole tag, and it is repeated near the end. The 32-bit value is split into two units, low
  // half first.
  const auto control = [](char16_t subtype, std::uint32_t value) {
    return testing::Units{28, 32, 12, 0, subtype, static_cast<char16_t>(value), static_cast<char16_t>(value >> 16),
                          0, 12, 0, 32, 31};
  };
  const std::u16string units = rtf_test::AllUnits(*doc.text);
  const auto b = static_cast<std::int32_t>(units.find(u"ab")) + 1;
  // Subtype 0 sets the number of columns, subtype 16 names a page style by its key. The section
  // expected for key 99 has the size of the document's own page.
  const testing::Units inserted = control(0, 2) + testing::Units{u'x', 10} + control(16, 99) + testing::Units{u'y'};
  ASSERT_EQ(doc.text->InsertUnitsDefault(b, static_cast<std::int32_t>(inserted.size()), inserted.data()),
            static_cast<std::int32_t>(inserted.size()));
  SaveText(*doc.storage, *doc.text);
  const std::string rtf = ExportOf(*doc.storage);
  // A change of columns needs a section in RTF, and \sbknone lets it start without a new page. The
  // search for the second section begins here, so the order is checked too.
  const std::size_t columns = rtf.find("{\\sect}\\sbknone\\cols2\\colsx");
  ASSERT_NE(columns, std::string::npos) << rtf;
  const std::size_t section = rtf.find("{\\sect}\\sectd\\sbkpage\\pgwsxn11906\\pghsxn16838", columns);
  ASSERT_NE(section, std::string::npos) << rtf;
  // \sectd resets the section's properties, columns included, so they have to be written again
  // after it.
  EXPECT_NE(rtf.find("\\cols2\\colsx", section), std::string::npos) << "the section keeps its columns: " << rtf;
}

// Without named page styles the document's own page is the first section's.
TEST(RtfExport, WithoutPageStylesTheDocumentsPageIsWritten) {
  rtf_test::Imported doc(kA4 + "text\\par}");
  ASSERT_EQ(doc.written, 1);
  if (rtf_test::HasStream(*doc.storage, u"PageLayoutStyle")) {
    ASSERT_EQ(doc.storage->DestroyElement(u"PageLayoutStyle"), platform::S_OK);
  }
  const std::string rtf = ExportOf(*doc.storage);
  EXPECT_NE(rtf.find("\\paperw11906\\paperh16838\\margt"), std::string::npos) << rtf;
  // \sect is also the beginning of \sectd, so both searches stop at the same place only if no
  // \sect break stands before the first \sectd.
  EXPECT_EQ(rtf.find("\\sect"), rtf.find("\\sectd")) << "no section break: " << rtf;
}

}  // namespace
}  // namespace mavo::ovmavo

namespace mavo::ovmavo {
namespace {

using rtf_export::RtfBorderDef;
using rtf_export::RtfCellDef;
using rtf_export::RtfRowDef;

// A value counts only if its flag is set. Row and cell measures are already in twips and pass
// unchanged, unlike paragraph indents: a gap of 52 is \trgaph52.
TEST(RtfWriter, RowAndCellDefinitionsWriteWhatTheirFlagsSay) {
  RtfRowDef row;
  row.flags = RtfRowDef::kStart | RtfRowDef::kGap | RtfRowDef::kAlignment | RtfRowDef::kDirection |
              RtfRowDef::kTop | RtfRowDef::kLeftPosition | RtfRowDef::kHeight | RtfRowDef::kHeader;
  row.gap = 52;
  // Rows number their alignments differently from paragraphs: 2 is centred and 1 is right here,
  // while a paragraph's 1 is centred.
  row.alignment = 2;
  row.top = RtfBorderDef{6, 1, 0, 0xFF8000};
  row.leftPosition = 100;
  row.height = 1008;
  RtfRowDef right;
  // Without kStart no \trowd is written, though the line end still closes the definition.
  right.flags = RtfRowDef::kAlignment | RtfRowDef::kDirection | RtfRowDef::kKeep;
  right.alignment = 1;
  right.direction = 1;
  RtfCellDef cell;
  cell.flags = RtfCellDef::kMergeFirst | RtfCellDef::kTop | RtfCellDef::kRight | RtfCellDef::kShading |
               RtfCellDef::kRightEdge;
  // The -1 values leave out the spacing and colour words, \brsp and \brdrcf; the top border of the
  // row above has both.
  cell.top = RtfBorderDef{0, 0, -1, -1};
  cell.right = RtfBorderDef{14, 14, -1, -1};
  cell.foreground = 0x000000;
  cell.background = 0xFFFFFF;
  // RTF counts shading in hundredths of a percent, so this is 25 percent.
  cell.shading = 2500;
  cell.rightEdge = 2268;
  RtfCellDef patterned;
  // With no right edge there is neither \cellx nor a line end, as the line end belongs to \cellx.
  patterned.flags = RtfCellDef::kMerged | RtfCellDef::kPattern;
  patterned.pattern = 4;
  patterned.foreground = 0x0000FF;
  patterned.background = 0xFFFFFF;
  const struct {
    const char* what;
    std::function<bool(CRtfWriter&)> write;
    std::string written;
  } cases[] = {
      {"a row", [&](CRtfWriter& w) { return w.WriteRowDefinition(row); },
       "\\trowd\\trgaph52\\trqc\\ltrrow\\trbrdrt\\brdrdb\\brdrw30\\brsp0\\brdrcf22\\trleft100\\trrh1008\\trhdr\r\n"},
      {"right to left, right aligned", [&](CRtfWriter& w) { return w.WriteRowDefinition(right); },
       "\\trqr\\rtlrow\\trkeep\r\n"},
      {"a cell", [&](CRtfWriter& w) { return w.WriteCellDefinition(cell); },
       "\\clvmgf\\clbrdrt\\brdrs\\brdrw10\\clbrdrr\\brdrdashdotstr\\brdrw10\\clcfpat1\\clcbpat27\\clshdng2500"
       "\\cellx2268\r\n"},
      {"a patterned cell", [&](CRtfWriter& w) { return w.WriteCellDefinition(patterned); },
       "\\clvmrg\\clbgfdiag\\clcfpat3\\clcbpat27"},
  };
  for (const auto& c : cases) {
    Written w;
    ASSERT_TRUE(c.write(w.writer)) << c.what;
    EXPECT_EQ(w.Text(), c.written) << c.what;
  }
}

// A one-row table of items as the writer gets them, read back by our import:
// the cells' text in its cells.
TEST(RtfWriter, ATableOfItemsReadsBackAsATable) {
  std::vector<RtfItem> items;
  RtfItem rowDef;
  rowDef.kind = RtfItem::kRowDefinition;
  rowDef.row.flags = RtfRowDef::kStart | RtfRowDef::kGap;
  rowDef.row.gap = 52;
  items.push_back(rowDef);
  // Edges are measured from the start of the row and not from the previous cell, so 2000 and 4000
  // make two cells of equal width. All cell definitions have to come before the first cell's text.
  for (const std::int32_t edge : {2000, 4000}) {
    RtfItem cellDef;
    cellDef.kind = RtfItem::kCellDefinition;
    cellDef.cell.flags = RtfCellDef::kRightEdge;
    cellDef.cell.rightEdge = edge;
    items.push_back(cellDef);
  }
  for (const char16_t* text : {u"one", u"two"}) {
    RtfItem reset, run, end;
    reset.kind = RtfItem::kParagraphReset;
    run.units = text;
    end.kind = RtfItem::kCellEnd;
    items.insert(items.end(), {reset, run, end});
  }
  RtfItem rowEnd;
  rowEnd.kind = RtfItem::kRowEnd;
  items.push_back(rowEnd);
  Written w;
  ASSERT_TRUE(w.writer.WriteItems(items));
  const std::string body = w.Text();
  // The reset writes \intbl again for each cell, since \pard clears it, and the \pard after \row
  // takes the text that follows out of the table.
  EXPECT_EQ(body,
            "\\trowd\\trgaph52\r\n\\cellx2000\r\n\\cellx4000\r\n\\pard\\intbl\\plain {one}{\\cell }"
            "\\pard\\intbl\\plain {two}{\\cell }{\\row }\\pard\r\n");
  rtf_test::Imported back("{\\rtf1\\ansi{\\fonttbl{\\f0 Century;}}\\f0 " + body + "}");
  ASSERT_EQ(back.written, 1);
  const std::u16string text = rtf_test::VisibleText(*back.text);
  EXPECT_NE(text.find(u"one"), std::u16string::npos) << std::string(text.begin(), text.end());
  EXPECT_NE(text.find(u"two"), std::u16string::npos);
  // The two words would also be found if the import had dropped the table and kept its text, so
  // the flag is what proves that a table was built.
  EXPECT_TRUE(back.builder.ResultFlags() & CRtfDocumentBuilder::kWroteTable) << "a table was read";
}

}  // namespace
}  // namespace mavo::ovmavo
