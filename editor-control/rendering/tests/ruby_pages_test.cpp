#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/print/tests/pdf_words.h"
#include "editor-control/layout/layout_interface.h"
#include "editor-control/layout/layout_line.h"
#include "editor-control/layout/layout_manager.h"
#include "editor-control/layout/line_box.h"
#include "editor-control/layout/tests/model_links_fixture.h"
#include "editor-control/attributes/style_table.h"
#include "editor-control/model/document_model.h"
#include "editor-control/model/element_editor.h"
#include "editor-control/textstore/tables/merge_data_table.h"
#include "editor-control/textstore/text_store_table.h"
#include "editor-control/model/tests/text_part_fixture.h"
#include "editor-control/rendering/tests/canvas_test_support.h"
#include "editor-control/rendering/tests/painted_pages_fixture.h"
#include "editor-control/rendering/view_units.h"
#include "editor-control/textstore/text_store.h"
#include "platform/fonts/text_library.h"

// Ruby readings and field values on laid-out pages, on the fixed grid
// (characters of 370, a reading's characters 185): the layout cursor's
// composed lines, and pages printed to PDF read back with pdftotext.
namespace mavo::ovmavo {
namespace {

constexpr std::int32_t kChar = 370;
constexpr std::int32_t kHalf = kChar / 2;
constexpr std::uint32_t kShownWithParts = 0x1 | 0x4;
constexpr std::uint16_t kVisible = 0x1;
constexpr std::uint16_t kCentre = 0x8;

// A canvas over a one-page PDF; printed, it stands for the printer's.
class PdfCanvas final : public CGciCanvas {
 public:
  explicit PdfCanvas(bool printer) : printer_(printer) {}
  bool Open(const std::string& path, std::int32_t width, std::int32_t height) {
    context_ = platform::GciCreatePdfContext(path, width, height);
    return context_ != 0;
  }
  bool Finish() { return platform::GciFinish(context_); }
  [[nodiscard]] bool IsPrinterCanvas() const override { return printer_; }

 private:
  bool printer_;
};

// A word of pdftotext's bounding-box output, in points.
struct PdfWord {
  std::u16string text;
  double xMin = 0, yMin = 0, xMax = 0, yMax = 0;
  [[nodiscard]] double Width() const { return xMax - xMin; }
  [[nodiscard]] double Height() const { return yMax - yMin; }
};

std::u16string FromUtf8(const std::string& s) {
  std::u16string out;
  for (std::size_t i = 0; i < s.size();) {
    const auto c = static_cast<unsigned char>(s[i]);
    char32_t cp = c;
    std::size_t n = 1;
    if (c >= 0xF0) cp = c & 0x07, n = 4;
    else if (c >= 0xE0) cp = c & 0x0F, n = 3;
    else if (c >= 0xC0) cp = c & 0x1F, n = 2;
    for (std::size_t k = 1; k < n && i + k < s.size(); ++k) cp = (cp << 6) | (static_cast<unsigned char>(s[i + k]) & 0x3F);
    out.push_back(static_cast<char16_t>(cp));
    i += n;
  }
  return out;
}

class RubyPagesTest : public testing::PaintedPagesFixture, public ::testing::WithParamInterface<bool> {
 protected:
  std::int32_t End() { return mainText()->Count() - 1; }

  // The first line of the main text, composed for drawing with flags, and
  // the page rectangle of a segment of it.
  struct Composed {
    std::unique_ptr<CALayoutInterface, std::function<void(CALayoutInterface*)>> cursor;
    const ComposedLine* line = nullptr;
    AreaRect Box(const ComposedLine& l, const ComposedSegment& s) const {
      std::int32_t ax = 0, ay = 0, bx = 0, by = 0;
      cursor->MapPoint(s.x, l.top + s.y, ax, ay);
      cursor->MapPoint(s.x + s.width, l.top + s.y + s.height, bx, by);
      return {std::min(ax, bx), std::min(ay, by), std::max(ax, bx), std::max(ay, by)};
    }
  };
  Composed ComposeFirstLine(std::int32_t paper, const std::function<bool(CALayoutInterface&)>& wanted,
                            std::int32_t flags) {
    Composed out;
    out.cursor = {layout().CreateLayoutInterface(paper, nullptr, 0),
                  [this](CALayoutInterface* c) { layout().DeleteLayoutInterface(c); }};
    CALayoutInterface& cursor = *out.cursor;
    const std::function<bool()> find = [&]() -> bool {
      if (cursor.GetItemKind() == kItemLine && wanted(cursor)) return true;
      // A decoration is laid out for the page it is drawn on.
      if (cursor.IsKind9Area()) static_cast<void>(cursor.PrepareKind9Area());  // 0 for a decoration without text
      if (!cursor.Down()) return false;
      do {
        if (find()) return true;
      } while (cursor.Next());
      return false;
    };
    if (find()) out.line = cursor.ComposeLine(flags);
    return out;
  }
  bool InMainText(CALayoutInterface& c) { return c.GetArea() && c.GetArea()->GetFlow() == layout().GetMainFlow(); }

  // Paints paper onto a PDF at a tenth of layout units; the words pdftotext
  // reads back with their boxes.
  std::vector<PdfWord> PrintedWords(std::int32_t paper, bool printer) {
    const auto pdf = ScratchFile("mavo_ruby_pages_" + std::to_string(paper) + (printer ? "p" : "s") + ".pdf");
    {
      PdfCanvas canvas(printer);
      EXPECT_TRUE(canvas.Open(pdf.string(), 800, 1130));
      canvas.SetUnit(kUnitLayout);
      canvas.SetScale(1000, 1000, 0);
      PaintSettings settings;
      CDrawOptions options(1, 0, 0, 1);
      PaperPaintRequest request;
      request.paper = paper;
      EXPECT_TRUE(PaintLayoutPaper(document, canvas, settings, options, request));
      EXPECT_TRUE(canvas.Finish());
      static_cast<void>(canvas.Destroy());  // the file is complete once finished
    }
    const bool keep = std::getenv("MAVO_KEEP_RUBY_PDF") != nullptr;
    std::vector<PdfWord> words;
    for (const platform::testing::PdfWord& w : platform::testing::ReadPdfWords(pdf, nullptr, keep)) {
      words.push_back({FromUtf8(w.text), w.xMin, w.yMin, w.xMax, w.yMax});
    }
    EXPECT_FALSE(words.empty()) << "pdftotext read no words";
    if (!keep) std::filesystem::remove(pdf);
    return words;
  }
  // Every character of the words as a box of its own share of its word
  // (pdftotext joins neighbouring glyphs into words along the writing).
  static std::vector<PdfWord> Characters(const std::vector<PdfWord>& words) {
    std::vector<PdfWord> out;
    for (const PdfWord& w : words) {
      const auto n = static_cast<double>(w.text.size());
      const bool down = w.Height() > w.Width() * 1.5 && n > 1;
      for (std::size_t i = 0; i < w.text.size(); ++i) {
        PdfWord c = w;
        c.text = w.text.substr(i, 1);
        if (down) {
          c.yMin = w.yMin + w.Height() * static_cast<double>(i) / n;
          c.yMax = w.yMin + w.Height() * static_cast<double>(i + 1) / n;
        } else {
          c.xMin = w.xMin + w.Width() * static_cast<double>(i) / n;
          c.xMax = w.xMin + w.Width() * static_cast<double>(i + 1) / n;
        }
        out.push_back(c);
      }
    }
    return out;
  }
  static const PdfWord* Find(const std::vector<PdfWord>& chars, char16_t c) {
    for (const PdfWord& w : chars) {
      if (w.text.size() == 1 && w.text[0] == c) return &w;
    }
    return nullptr;
  }
};

// "あ", then 漢字 (740) under かんじ (555) centred: the reading starts 92
// into the base, each of its characters 185 square, standing on the base's
// top (horizontal) or beside its right edge (vertical).
TEST_P(RubyPagesTest, TheCursorsComposedLineCarriesTheReadingOverItsBase) {
  const struct {
    const char* name;
    // Reading character i, relative to the left and top of the base's first character.
    std::int32_t left0, top0, stepX, stepY;
  } cases[] = {
      {"horizontal: above", 92, -kHalf, kHalf, 0},
      {"vertical: to the right", kChar, 92, 0, kHalf},
  };
  const bool vertical = GetParam();
  const auto& c = cases[vertical ? 1 : 0];
  SCOPED_TRACE(c.name);
  doc().PageByte6 = vertical ? 1 : 0;
  // No character grid: the base's cells stand at their own widths, as the numbers say.
  doc().LineLengthKind = 1;
  doc().CharSpaceKind = 1;
  doc().CharSpace = 0;
  Insert(u"あ", End());
  AppendRuby(u"漢字", u"かんじ", kCentre);
  Insert(u"い\n", End());
  ASSERT_EQ(layout().FormatToPage(0, 0), 1);
  Composed composed = ComposeFirstLine(0, [this](CALayoutInterface& k) { return InMainText(k); }, 0);
  ASSERT_NE(composed.line, nullptr);
  const ComposedLine& line = *composed.line;
  ASSERT_GE(line.segments.size(), 4u);
  EXPECT_EQ(line.segments[1].code, u'漢');
  ASSERT_EQ(line.subLines.size(), 1u) << "one reading";
  const ComposedLine& reading = line.subLines[0];
  ASSERT_EQ(reading.segments.size(), 3u);
  const AreaRect base = composed.Box(line, line.segments[1]);
  EXPECT_EQ(base.right - base.left, kChar);
  EXPECT_EQ(base.bottom - base.top, kChar);
  std::u16string codes;
  for (std::size_t i = 0; i < 3; ++i) {
    const ComposedSegment& s = reading.segments[i];
    codes += s.code;
    EXPECT_EQ(s.elementCode, 5);
    const auto k = static_cast<std::int32_t>(i);
    const AreaRect r = composed.Box(reading, s);
    const AreaRect expected{base.left + c.left0 + k * c.stepX, base.top + c.top0 + k * c.stepY,
                            base.left + c.left0 + k * c.stepX + kHalf, base.top + c.top0 + k * c.stepY + kHalf};
    EXPECT_EQ(r, expected) << "reading character " << i;
  }
  EXPECT_EQ(codes, u"かんじ");
}

// A printed page per direction: pdftotext finds the base and the reading,
// the reading's glyphs half the base's size, over the base's middle and on
// its top (horizontal) or at its right (vertical).
TEST_P(RubyPagesTest, APrintedPageShowsTheReadingOverItsBase) {
  if (std::system("command -v pdftotext >/dev/null 2>&1") != 0) GTEST_SKIP() << "no pdftotext";
  const bool vertical = GetParam();
  doc().PageByte6 = vertical ? 1 : 0;
  Insert(u"本文", End());
  AppendRuby(u"漢字", u"かんじ", kCentre);
  Insert(u"です\n", End());
  ASSERT_EQ(layout().FormatToPage(0, 0), 1);
  const std::vector<PdfWord> chars = Characters(PrintedWords(0, false));
  const PdfWord* kan = Find(chars, u'漢');
  const PdfWord* ji = Find(chars, u'字');
  const PdfWord* ka = Find(chars, u'か');
  const PdfWord* n = Find(chars, u'ん');
  const PdfWord* ji2 = Find(chars, u'じ');
  ASSERT_TRUE(kan && ji && ka && n && ji2) << "the base and the reading are on the page";
  ASSERT_NE(Find(chars, u'本'), nullptr);
  // 370 layout units at a tenth are 37 points: a reading character 18.5.
  const double base = vertical ? kan->Width() : kan->Height();
  const double ruby = vertical ? ka->Width() : ka->Height();
  EXPECT_NEAR(ruby / base, 0.5, 0.1) << "the reading is drawn at half the size";
  const double slack = 4;
  if (vertical) {
    EXPECT_NEAR(ka->xMin, kan->xMax, slack) << "the reading stands to the right of its base";
    EXPECT_LT(ka->yMin, n->yMin);
    EXPECT_LT(n->yMin, ji2->yMin);
    EXPECT_NEAR((ka->yMin + ji2->yMax) / 2, (kan->yMin + ji->yMax) / 2, slack) << "centred along the base";
  } else {
    EXPECT_NEAR(ka->yMax, kan->yMin, slack) << "the reading stands on its base";
    EXPECT_LT(ka->xMin, n->xMin);
    EXPECT_LT(n->xMin, ji2->xMin);
    EXPECT_NEAR((ka->xMin + ji2->xMax) / 2, (kan->xMin + ji->xMax) / 2, slack) << "centred over the base";
  }
}

// A run set across the line (its element holds one unit 6 and the run)
// prints its digits where the unit stands, between the text before and
// after it, in both directions; the unit itself draws nothing.
TEST_P(RubyPagesTest, APrintedPageShowsACrossedRunWhereItsUnitStands) {
  if (std::system("command -v pdftotext >/dev/null 2>&1") != 0) GTEST_SKIP() << "no pdftotext";
  const bool vertical = GetParam();
  doc().PageByte6 = vertical ? 1 : 0;
  Insert(u"本文", End());
  const std::int32_t at = End();
  Insert(u"12", at);
  {
    CElementEditor editor(mainText(), &model());
    const char16_t mark = 6;
    const std::int32_t header = editor.InsertElement(at, 71, 0x2100005, 0, nullptr, 0, 0, 1, 1, &mark, nullptr, nullptr);
    ASSERT_GT(header, 0);
    const std::int32_t open = editor.InsertPartOpenTag(at + header, 1, 257, nullptr, nullptr);
    ASSERT_GT(open, 0);
    ASSERT_GT(editor.InsertPartCloseTag(at + header + open + 2), 0);
  }
  Insert(u"です\n", End());
  ASSERT_EQ(layout().FormatToPage(0, 0), 1);

  Composed composed = ComposeFirstLine(0, [this](CALayoutInterface& k) { return InMainText(k); }, 0);
  ASSERT_NE(composed.line, nullptr);
  ASSERT_EQ(composed.line->subLines.size(), 1u) << "the run, laid out apart";
  std::u16string run;
  for (const ComposedSegment& s : composed.line->subLines[0].segments) run += s.code;
  EXPECT_EQ(run, u"12");
  for (const ComposedSegment& s : composed.line->segments) {
    if (s.code == 6) {
      EXPECT_EQ(s.state, 1) << "the unit is no character to draw";
    }
    EXPECT_TRUE(s.code != u'1' && s.code != u'2') << "the run is not in the line a second time";
  }

  const std::vector<PdfWord> chars = Characters(PrintedWords(0, false));
  const PdfWord* bun = Find(chars, u'文');
  const PdfWord* one = Find(chars, u'1');
  const PdfWord* two = Find(chars, u'2');
  const PdfWord* de = Find(chars, u'で');
  ASSERT_TRUE(bun && one && two && de) << "the text and the run are on the page";
  if (vertical) {
    EXPECT_LT(bun->yMin, one->yMin);
    EXPECT_LE(two->yMax, de->yMin + 2);
  } else {
    EXPECT_LT(bun->xMin, one->xMin);
    EXPECT_LT(one->xMin, two->xMin);
    EXPECT_LE(two->xMax, de->xMin + 2);
  }
}

INSTANTIATE_TEST_SUITE_P(BothDirections, RubyPagesTest, ::testing::Bool(),
                         [](const ::testing::TestParamInfo<bool>& info) {
                           return info.param ? "Vertical" : "Horizontal";
                         });

// A page-number field in the page's own number line (decoration slot 0)
// and one in the header (slot 1): only the number line's cells carry the
// mark that keeps the field's frame off them.
TEST_F(RubyPagesTest, ThePageNumberLinesFieldIsMarkedAndTheHeadersIsNot) {
  const char16_t payload[] = {0, 0, 1};
  constexpr std::uint32_t kAtCaret = 0x0190008D;
  const auto addField = [&](std::uint16_t storeNumber) {
    CTextStore* store = nullptr;
    ASSERT_TRUE(model().GetTextStoreTable()->GetStore(storeNumber, store));
    ASSERT_NE(store, nullptr);
    CElementEditor editor(store, &model());
    ASSERT_GT(editor.InsertElement(0, 53, kAtCaret, 0, payload, 3, 0, kVisible, 1, u"7", nullptr, nullptr), 0);
    ASSERT_GT(editor.InsertPart(0, 1, 0, 2, u"%P", nullptr, nullptr), 0);
  };
  addField(model().GetStyleTable()->GetPageDecoStore(0, CStyleTable::kPageNumberEntry));
  doc().Decorations[1].OnFlag = 1;
  addField(doc().Decorations[1].StoreNumber);
  Insert(u"本文\n");
  ASSERT_EQ(layout().FormatToPage(0, 0), 1);
  const struct {
    int slot;
    bool marked;
  } cases[] = {{0, true}, {1, false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.slot);
    Composed composed = ComposeFirstLine(
        0, [&](CALayoutInterface& k) { return k.IsDecorationItem() && k.GetAreaOwnerId() == c.slot; }, 0);
    ASSERT_NE(composed.line, nullptr);
    int fieldCells = 0;
    for (const ComposedSegment& s : composed.line->segments) {
      if (s.elementCode != 53) {
        EXPECT_EQ(s.layoutFlags & LayoutCell::kDecorationPageNumber, 0u) << "only the field's cells";
        continue;
      }
      ++fieldCells;
      EXPECT_EQ((s.layoutFlags & LayoutCell::kDecorationPageNumber) != 0, c.marked);
      EXPECT_NE(s.layoutFlags & LayoutCell::kFieldCell, 0u);
    }
    EXPECT_GT(fieldCells, 0) << "the field shows its text";
    EXPECT_TRUE(composed.line->subLines.empty()) << "the field's keyword is no reading over it";
  }
}

// A character field naming merge item 1 over the stored text "%%": printed,
// the page shows the item's value; on the screen its stored text.
TEST_F(RubyPagesTest, APrintedCharacterFieldShowsItsValue) {
  if (std::system("command -v pdftotext >/dev/null 2>&1") != 0) GTEST_SKIP() << "no pdftotext";
  ASSERT_NE(model().GetMergeData(1), nullptr);
  Insert(u"宛先：\n");
  const char16_t payload[] = {0x1, 1, 4 * kChar, 0};
  CElementEditor editor(mainText(), &model());
  ASSERT_GT(editor.InsertElement(3, 49, kShownWithParts, 0, payload, 4, 0, kVisible, 2, u"%%", nullptr, nullptr), 0);
  ASSERT_EQ(layout().FormatToPage(0, 0), 1);
  const auto text = [](const std::vector<PdfWord>& words) {
    std::u16string all;
    for (const PdfWord& w : words) all += w.text;
    return all;
  };
  const std::u16string printed = text(PrintedWords(0, true));
  EXPECT_NE(printed.find(u"宛先：項目１"), std::u16string::npos) << "merge data without a source names its item";
  EXPECT_EQ(printed.find(u"%%"), std::u16string::npos);
  const std::u16string shown = text(PrintedWords(0, false));
  EXPECT_NE(shown.find(u"%%"), std::u16string::npos);
}

}  // namespace
}  // namespace mavo::ovmavo
