// Ruled-line tables written as RTF tables: an RTF table read into a document
// becomes ruled-line lines; exported again it is rows and cells once more.

#include "editor-control/converters/rtf_export.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "editor-control/attributes/style_table.h"
#include "editor-control/converters/rtf_export_table_builder.h"
#include "editor-control/converters/tests/rtf_export_fixture.h"
#include "editor-control/textstore/font_table.h"
#include "editor-control/textstore/keisen_tags.h"
#include "editor-control/textstore/text_store_table.h"

namespace mavo::ovmavo {
namespace {

// A4 with margins of 30 mm across, for the document and its section: 15000
// wide (8504 twips), a grid of 160.
const std::string kA4 =
    "{\\rtf1\\ansi{\\fonttbl{\\f0 Century;}}\\paperw11906\\paperh16838\\margl1701\\margr1701"
    "\\sectd\\pgwsxn11906\\pghsxn16838\\marglsxn1701\\margrsxn1701\\f0 ";
const std::string kBoxed =
    "\\clbrdrt\\brdrs\\brdrw10\\clbrdrl\\brdrs\\brdrw10\\clbrdrb\\brdrs\\brdrw10\\clbrdrr\\brdrs\\brdrw10";

// The export without the clipboard's closing byte, as a file holds it.
std::string ExportOf(platform::Storage& storage) {
  std::string rtf = rtf_test::ExportedRtf(storage);
  if (!rtf.empty() && rtf.back() == '\0') rtf.pop_back();
  return rtf;
}

using rtf_test::SaveText;

std::size_t Count(const std::string& text, const std::string& what) {
  std::size_t n = 0;
  for (std::size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + what.size())) ++n;
  return n;
}

// The table's words in order, texts as "{text}", everything else left out.
std::string TableWords(const std::string& rtf) {
  static const std::string kWords[] = {"\\trowd", "\\clvmgf", "\\clvmrg", "\\cellx", "\\intbl", "\\cell ", "\\row "};
  std::string out;
  for (std::size_t i = 0; i < rtf.size(); ++i) {
    for (const std::string& w : kWords) {
      if (rtf.compare(i, w.size(), w) != 0) continue;
      out += w;
      if (w == "\\row ") out += "\n";
    }
    // A run in a cell: its properties, a space, then its text in braces.
    if (rtf.compare(i, 2, " {") == 0 && i + 3 < rtf.size() && (rtf[i + 2] != '\\' || rtf[i + 3] == '\'')) {
      const std::size_t end = rtf.find('}', i + 2);
      out += "{" + rtf.substr(i + 2, end - i - 2) + "}";
    }
  }
  return out;
}

std::int32_t NumberAfter(const std::string& rtf, const std::string& word, std::size_t from = 0) {
  const std::size_t at = rtf.find(word, from);
  if (at == std::string::npos) return -1;
  return std::stoi(rtf.substr(at + word.size()));
}

// Three boxed cells on one line: a row definition, three cell definitions,
// each cell's reset, text and end, and the row's end; the borders and edges
// come from the grid the import drew.
TEST(RtfExportTable, ABoxedRowIsARowOfThreeCells) {
  rtf_test::Imported doc(kA4 + "\\trowd\\trgaph52" + kBoxed + "\\cellx2835" + kBoxed + "\\cellx5669" + kBoxed +
                         "\\cellx8504\\pard\\intbl one\\cell two\\cell three\\cell\\row\\pard after\\par}");
  ASSERT_EQ(doc.written, 1);
  const std::string rtf = ExportOf(*doc.storage);
  EXPECT_EQ(TableWords(rtf),
            "\\trowd\\cellx\\cellx\\cellx\\intbl{one}\\cell \\intbl{two}\\cell \\intbl{three}\\cell \\row \n")
      << rtf;
  // Cells 2..26, 28..52 and 54..78 of 80 (a half column a half-width
  // character), widened to the rules before them: right edges 8504 x 27 / 80,
  // x 53 / 80, x 79 / 80.
  const std::string box = "\\clbrdrt\\brdrs\\brdrw10\\brdrcf1\\clbrdrl\\brdrs\\brdrw10\\brdrcf1"
                          "\\clbrdrb\\brdrs\\brdrw10\\brdrcf1\\clbrdrr\\brdrs\\brdrw10\\brdrcf1";
  EXPECT_NE(rtf.find(box + "\\cellx2870\r\n" + box + "\\cellx5633\r\n" + box + "\\cellx8397\r\n"), std::string::npos)
      << rtf;
  EXPECT_NE(rtf.find("\\trowd\\trgaph52\\trql\\ltrrow\\trbrdrt\\brdrs\\brdrw10\\trbrdrb\\brdrs\\brdrw10"
                     "\\trbrdrl\\brdrs\\brdrw10\\trbrdrr\\brdrs\\brdrw10\\trbrdrh\\brdrs\\brdrw10"
                     "\\trbrdrv\\brdrs\\brdrw10\\trleft106\\trrh"),
            std::string::npos)
      << rtf;
  // The text after the table is a paragraph of its own again.
  EXPECT_NE(rtf.find("{\\row }\\pard\r\n"), std::string::npos) << rtf;
  EXPECT_NE(rtf.find(" after}"), std::string::npos) << rtf;

  // Read back by the import: a table again with the same cells.
  rtf_test::Imported back(rtf);
  ASSERT_EQ(back.written, 1);
  EXPECT_TRUE(back.builder.ResultFlags() & CRtfDocumentBuilder::kWroteTable);
  EXPECT_EQ(TableWords(ExportOf(*back.storage)), TableWords(rtf));
}

// A row three lines high: the lines have no rule between them, so the three
// lines are one row of the RTF table, its height the three lines' heights.
TEST(RtfExportTable, CellsOverLinesWithoutARuleAreOneRow) {
  rtf_test::Imported one(kA4 + "\\trowd" + kBoxed + "\\cellx4252" + kBoxed +
                         "\\cellx8504\\pard\\intbl a\\cell b\\cell\\row}");
  rtf_test::Imported three(kA4 + "\\trowd\\trrh1008" + kBoxed + "\\cellx4252" + kBoxed +
                           "\\cellx8504\\pard\\intbl a\\cell b\\cell\\row}");
  ASSERT_EQ(one.written, 1);
  ASSERT_EQ(three.written, 1);
  const std::string rtf = ExportOf(*three.storage);
  EXPECT_EQ(TableWords(rtf), "\\trowd\\cellx\\cellx\\intbl{a}\\cell \\intbl{b}\\cell \\row \n") << rtf;
  const std::int32_t line = NumberAfter(ExportOf(*one.storage), "\\trrh");
  ASSERT_GT(line, 0);
  EXPECT_EQ(NumberAfter(rtf, "\\trrh"), 3 * line) << rtf;
}

// A cell merged with the one below it goes on past its row: it starts the
// merge in the first row and is merged in the second, where its text is not
// written again; the neighbour has a rule between and stays two cells.
TEST(RtfExportTable, AChainBeyondItsRowIsMergedDownwards) {
  rtf_test::Imported doc(kA4 + "\\trowd\\clvmgf" + kBoxed + "\\cellx4252" + kBoxed +
                         "\\cellx8504\\pard\\intbl tall\\cell one\\cell\\row"
                         "\\trowd\\clvmrg" + kBoxed + "\\cellx4252" + kBoxed +
                         "\\cellx8504\\pard\\intbl\\cell two\\cell\\row}");
  ASSERT_EQ(doc.written, 1);
  const std::string rtf = ExportOf(*doc.storage);
  EXPECT_EQ(TableWords(rtf),
            "\\trowd\\clvmgf\\cellx\\cellx\\intbl{tall}\\cell \\intbl{one}\\cell \\row \n"
            "\\trowd\\clvmrg\\cellx\\cellx\\intbl\\cell \\intbl{two}\\cell \\row \n")
      << rtf;
  EXPECT_EQ(Count(rtf, "tall"), 1u);
}

// The document's first paragraph before a table moves onto the table's top
// line whole: no line end of the section's tag comes with it, so the top line
// stays one line and the first row keeps the rule above it.
TEST(RtfExportTable, AParagraphBeforeTheTableStaysOutsideIt) {
  rtf_test::Imported doc(kA4 + "before\\par\\trowd" + kBoxed + "\\cellx4252" + kBoxed +
                         "\\cellx8504\\pard\\intbl one\\cell two\\cell\\row}");
  ASSERT_EQ(doc.written, 1);
  const std::u16string units = rtf_test::AllUnits(*doc.text);
  const std::size_t before = units.find(u"before");
  ASSERT_NE(before, std::u16string::npos);
  EXPECT_EQ(units[before + 6], 14) << "the top line ends as a table line";
  EXPECT_EQ(units.rfind(u'\n', before), units.find(u'\n')) << "one line end before it: the section tag's";
  const std::string rtf = ExportOf(*doc.storage);
  EXPECT_LT(rtf.find(" before}\\par"), rtf.find("\\trowd")) << rtf;
  EXPECT_EQ(Count(rtf, "\\clbrdrt"), 2u) << rtf;
  EXPECT_EQ(TableWords(rtf), "\\trowd\\cellx\\cellx\\intbl{one}\\cell \\intbl{two}\\cell \\row \n") << rtf;
}

// A cell's shading rides on its mark and comes out as the cell's: a percent
// as \\clshdng in hundredths, a pattern as its word, over white.
TEST(RtfExportTable, CellShadingComesBackFromItsMark) {
  const struct {
    const char* what;
    std::string cell;
    std::string written;
  } cases[] = {
      {"a quarter shaded in red", "\\clcfpat1\\clshdng2500", "\\clcfpat3\\clcbpat27\\clshdng2500\\cellx"},
      {"a forward diagonal in blue", "\\clcfpat2\\clbgfdiag", "\\clbgfdiag\\clcfpat19\\clcbpat27\\cellx"},
  };
  for (const auto& c : cases) {
    rtf_test::Imported doc(kA4 + "{\\colortbl;\\red255\\green0\\blue0;\\red0\\green0\\blue255;}\\trowd" + kBoxed +
                           c.cell + "\\cellx4252" + kBoxed + "\\cellx8504\\pard\\intbl a\\cell b\\cell\\row}");
    ASSERT_EQ(doc.written, 1) << c.what;
    const std::string rtf = ExportOf(*doc.storage);
    const std::size_t first = rtf.find("\\cellx");
    ASSERT_NE(first, std::string::npos) << c.what << ": " << rtf;
    EXPECT_EQ(rtf.find(c.written), rtf.rfind("\\brdrcf1", first) + 8) << c.what << ": " << rtf;
    EXPECT_EQ(Count(rtf, "\\clcbpat"), 1u) << "the second cell is plain: " << rtf;
  }
}

// The cell mark's colour and bold switch are the look of its cell's text
// where the text has none of its own; the next cell keeps the line's.
TEST(RtfExportTable, ACellMarksLookReachesItsText) {
  rtf_test::Imported doc(kA4 + "\\trowd" + kBoxed + "\\cellx4252" + kBoxed +
                         "\\cellx8504\\pard\\intbl marked\\cell plain\\cell\\row}");
  ASSERT_EQ(doc.written, 1);
  const std::u16string units = rtf_test::AllUnits(*doc.text);
  const std::size_t mark = units.rfind(std::u16string{28, 48}, units.find(u"marked"));
  ASSERT_NE(mark, std::u16string::npos);
  CharAttr look;
  ASSERT_TRUE(doc.text->GetCharAttr(static_cast<std::int32_t>(mark), look));
  look.charColor = 0x0000FF;
  CharAttrRef(look).SetSwitch26(true);
  ASSERT_EQ(doc.text->WriteCharAttrs(static_cast<std::int32_t>(mark), 1, &look), 1);
  // Both cells' text without a colour or a bold switch of its own.
  for (const char16_t* word : {u"marked", u"plain"}) {
    const auto at = static_cast<std::int32_t>(units.find(word));
    const auto n = static_cast<std::int32_t>(std::char_traits<char16_t>::length(word));
    std::vector<CharAttr> own(static_cast<std::size_t>(n));
    ASSERT_EQ(doc.text->ReadCharAttrs(at, n, own.data()), n);
    for (CharAttr& a : own) {
      a.charColor = 0xFFFFFFFF;
      a.flags &= ~(3u << 26);
    }
    ASSERT_EQ(doc.text->WriteCharAttrs(at, n, own.data()), n);
  }
  SaveText(*doc.storage, *doc.text);
  const std::string rtf = ExportOf(*doc.storage);
  EXPECT_NE(rtf.find("\\cf3\\b {marked}"), std::string::npos) << rtf;
  EXPECT_NE(rtf.find("\\cf1 {plain}"), std::string::npos) << rtf;
}

// Marks and the rules between them: a mark close after the cell before it is
// widened back to it; a span between rules without a mark becomes a cell the
// analysis adds.
TEST(RtfExportTable, CellsAreWidenedOrAddedBetweenTheRules) {
  rtf_test::Imported doc(kA4 + "\\trowd\\trleft1000" + kBoxed + "\\cellx4252" + kBoxed +
                         "\\cellx8504\\pard\\intbl\\cell two\\cell\\row}");
  ASSERT_EQ(doc.written, 1);
  // The import fills 0..8 with a mark of its own and puts the cells at 10..40 and 42..78.
  std::u16string units = rtf_test::AllUnits(*doc.text);
  std::vector<std::int32_t> marks;
  for (std::size_t at = units.find(std::u16string{28, 48}); at != std::u16string::npos;
       at = units.find(std::u16string{28, 48}, at + 1)) {
    marks.push_back(static_cast<std::int32_t>(at));
  }
  ASSERT_EQ(marks.size(), 4u) << "the top line's, the filler's and the two cells'";
  CTextStoreTable stores(nullptr);
  CFontTable fonts;
  CStyleTable styles;
  ASSERT_TRUE(styles.ReadStyleDefaults(nullptr, &fonts, &stores));
  CRtfExportTableBuilder builder(styles, fonts);
  CRtfExportTableBuilder::TableRange range;
  const auto block = static_cast<std::int32_t>(units.rfind(std::u16string{28, 16}, static_cast<std::size_t>(marks[0])));
  ASSERT_EQ(builder.AnalyseTable(*doc.text, block + 1, 15000, 500, range), 0) << "no paragraph block there";
  ASSERT_EQ(builder.AnalyseTable(*doc.text, block, 15000, 500, range), 1);
  EXPECT_TRUE(range.heading);
  ASSERT_EQ(builder.Rows().size(), 2u);
  const auto columns = [&](std::size_t row) {
    std::vector<std::pair<std::int32_t, std::int32_t>> out;
    for (const auto& cell : builder.Rows()[row]->cells) out.emplace_back(cell.first, cell.last);
    return out;
  };
  using Span = std::vector<std::pair<std::int32_t, std::int32_t>>;
  EXPECT_EQ(columns(1), (Span{{0, 8}, {9, 40}, {41, 78}}));
  std::int32_t added = -1;
  EXPECT_EQ(builder.CountAddedCells(1, 0, added), 0);

  // Without the first cell's mark its span is a cell the analysis adds.
  CKeisenTags tags(doc.text.get());
  ASSERT_EQ(tags.DeleteTag(marks[2]), CKeisenTags::kBareLength);
  ASSERT_EQ(builder.AnalyseTable(*doc.text, block, 15000, 500, range), 1);
  EXPECT_EQ(columns(1), (Span{{0, 8}, {9, 40}, {41, 78}}));
  ASSERT_EQ(builder.CountAddedCells(1, 1, added), 1);
  EXPECT_EQ(added, 1);
  EXPECT_TRUE(builder.IsCellEmpty(1, 1));
  EXPECT_FALSE(builder.IsCellEmpty(1, 2)) << "two";
  SaveText(*doc.storage, *doc.text);
  const std::string rtf = ExportOf(*doc.storage);
  EXPECT_NE(rtf.find("\\trleft956"), std::string::npos) << "the filler is no cell of the table: " << rtf;
  EXPECT_NE(rtf.find("\\cellx4358\r\n"), std::string::npos) << rtf;
  EXPECT_EQ(TableWords(rtf), "\\trowd\\cellx\\cellx\\intbl\\cell \\intbl{two}\\cell \\row \n") << rtf;
}

// A page whose pitch follows the character size (or any page under columns):
// the size across the line, then the spacing by its mode.
TEST(RtfExport, CharPitchFromTheCharacterSize) {
  CRtfExport exporter;
  const struct {
    const char* what;
    std::uint8_t lineKind;
    std::uint16_t columns;
    std::uint8_t vertical;
    std::uint16_t ratios[2];
    std::uint8_t mode;
    std::int32_t spacing;
    std::int32_t pitch;
  } cases[] = {
      {"per mille spacing", 1, 0, 0, {200, 50}, 0, 100, 740 * 1100 / 2000},
      {"added spacing", 1, 0, 0, {200, 50}, 1, 30, (740 + 30) / 2},
      {"no spacing mode", 1, 0, 0, {200, 50}, 255, 30, 370},
      {"no ratio", 1, 0, 0, {0, 0}, 0, 0, 185},
      {"vertical writing scales by the vertical ratio", 1, 0, 1, {200, 50}, 1, 0, 92},
      {"columns on a page of characters per line", 0, 2, 0, {100, 100}, 1, 10, 190},
  };
  for (const auto& c : cases) {
    CRtfExport::PageStyle style;
    style.run.size = 370;
    style.lineKind = c.lineKind;
    style.page.vertical = c.vertical;
    style.ratios[0] = c.ratios[0];
    style.ratios[1] = c.ratios[1];
    style.charSpaceKind = c.mode;
    style.charSpace = c.spacing;
    EXPECT_EQ(exporter.GetCharPitch(style, c.columns), c.pitch) << c.what;
  }
}

}  // namespace
}  // namespace mavo::ovmavo
