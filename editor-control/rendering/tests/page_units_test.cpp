#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "editor-control/layout/layout_interface.h"
#include "editor-control/layout/layout_line.h"
#include "editor-control/layout/layout_manager.h"
#include "editor-control/layout/text_flow.h"
#include "editor-control/frames/tests/frame_table_host_fixture.h"
#include "editor-control/layout/tests/model_links_fixture.h"
#include "editor-control/model/tests/text_part_fixture.h"
#include "editor-control/rendering/grid_painters.h"
#include "editor-control/rendering/layout_painters.h"
#include "editor-control/rendering/tests/canvas_test_support.h"
#include "editor-control/rendering/tests/painted_pages_fixture.h"
#include "editor-control/rendering/view_units.h"
#include "platform/fonts/text_library.h"

// Pages of the new document laid out on the fixed grid (characters of 370),
// painted through the view units as a printed paper is.
namespace mavo::ovmavo {
namespace {

// A canvas over a one-page PDF.
class PdfCanvas final : public CGciCanvas {
 public:
  bool Open(const std::string& path, std::int32_t width, std::int32_t height) {
    context_ = platform::GciCreatePdfContext(path, width, height);
    return context_ != 0;
  }
  bool Finish() { return platform::GciFinish(context_); }
};

class PageUnitsTest : public testing::PaintedPagesFixture {
 protected:
  // Paints paper 0 onto canvas at scale perMille of layout units.
  void PaintPaper(CGciCanvas& canvas, PaintSettings& settings, std::int32_t perMille = 1000) {
    CDrawOptions options(1, 0, 0, 1);
    PaintPaperWith(canvas, settings, options, 0, perMille);
  }
  void PaintPaperWith(CGciCanvas& canvas, PaintSettings& settings, CDrawOptions& options, std::int32_t paper,
                      std::int32_t perMille) {
    ASSERT_EQ(layout().FormatToPage(paper, 0), 1);
    canvas.SetUnit(kUnitLayout);
    canvas.SetScale(perMille, perMille, 0);
    PaperPaintRequest request;
    request.paper = paper;
    ASSERT_TRUE(PaintLayoutPaper(document, canvas, settings, options, request));
  }

  // Moves the cursor down to the first line of the main text (decorations
  // come first); false when there is none.
  bool FindMainTextLine(CALayoutInterface& cursor) {
    if (cursor.GetItemKind() == kItemLine && cursor.GetArea() && cursor.GetArea()->GetFlow() == layout().GetMainFlow()) {
      return true;
    }
    if (!cursor.Down()) return false;
    do {
      if (FindMainTextLine(cursor)) return true;
    } while (cursor.Next());
    return false;
  }

};

TEST_F(PageUnitsTest, APaperPaintsGridBeforeTextAndTabMarks) {
  Insert(u"あいう\tえお\nかき　くけこ\n");
  LoggedCanvas t(800, 1200);
  PaintSettings settings;
  settings.grid.displayGrid = 1;
  settings.grid.pattern = 0;
  PaintPaper(t.canvas, settings, 200);
  std::ptrdiff_t grid = -1, text = -1, tabMark = -1;
  for (std::size_t i = 0; i < t.log.size(); ++i) {
    const std::string& call = t.log[i];
    if (grid < 0 && call.rfind("DrawLine", 0) == 0) grid = static_cast<std::ptrdiff_t>(i);
    if (text < 0 && call.rfind("DrawText", 0) == 0) text = static_cast<std::ptrdiff_t>(i);
    if (text >= 0 && tabMark < 0 && call.rfind("LineTo", 0) == 0) tabMark = static_cast<std::ptrdiff_t>(i);
  }
  ASSERT_GE(grid, 0) << "the grid";
  ASSERT_GE(text, 0) << "the lines' text";
  EXPECT_LT(grid, text);
  EXPECT_GE(tabMark, 0) << "the tab's mark after the text";
  EXPECT_GE(t.Count("DrawText"), 2u) << "a run for each line";
}

// A band across the lines, in pixels: [from, to).
struct Band {
  std::int32_t from = 0;
  std::int32_t to = 0;
};

// The bands of the main text's lines on paper 0 as the layout interface
// gives their boxes, across the lines (y for horizontal lines, x for vertical ones).
std::vector<Band> LineBands(CALayoutManager& layout, CGciCanvas& canvas, bool vertical) {
  std::vector<Band> out;
  CALayoutInterface cursor(&layout, 0, nullptr, 1);
  const std::function<void(CALayoutInterface&)> collect = [&](CALayoutInterface& c) {
    do {
      AreaRect r;
      const bool inBody = c.GetArea() && c.GetArea()->Kind() == CLayoutArea::kTextColumn;
      if (c.GetItemKind() == kItemLine && inBody && c.GetItemRect(r)) {
        GciRect g{r.left, r.top, r.right, r.bottom};
        canvas.LPtoDPRect(&g);
        g = platform::NormalizeRect(g);
        out.push_back(vertical ? Band{g.left, g.right} : Band{g.top, g.bottom});
      }
      if (c.Down()) collect(c);
    } while (c.Next());
  };
  collect(cursor);
  return out;
}

// Runs of pixel rows (or columns) inside the rectangle that hold ink.
std::vector<Band> InkBands(const std::vector<std::uint32_t>& pixels, std::int32_t width, const GciRect& inside,
                           bool vertical) {
  const auto dark = [&](std::int32_t x, std::int32_t y) {
    const std::uint32_t p = pixels[static_cast<std::size_t>(y) * static_cast<std::size_t>(width) + static_cast<std::size_t>(x)];
    return (p & 0xFF) < 0x80 && ((p >> 8) & 0xFF) < 0x80 && ((p >> 16) & 0xFF) < 0x80;
  };
  std::vector<Band> out;
  const std::int32_t from = vertical ? inside.left : inside.top, to = vertical ? inside.right : inside.bottom;
  for (std::int32_t a = from; a < to; ++a) {
    bool ink = false;
    for (std::int32_t b = vertical ? inside.top : inside.left; b < (vertical ? inside.bottom : inside.right) && !ink; ++b) {
      ink = vertical ? dark(a, b) : dark(b, a);
    }
    if (!ink) continue;
    if (!out.empty() && out.back().to == a) {
      out.back().to = a + 1;
    } else {
      out.push_back({a, a + 1});
    }
  }
  return out;
}

TEST_F(PageUnitsTest, APaperPrintsItsInkInTheLinesTheLayoutGives) {
  struct Case {
    const char* name;
    std::uint8_t vertical;
  } cases[] = {{"horizontal lines", 0}, {"vertical lines", 1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    doc().PageByte6 = c.vertical;
    layout().Reset();
    mainText()->Clear();
    Insert(u"ページの絵\n\n三行目です\n");
    const auto png = ScratchFile("mavo_page_units_test.png");
    constexpr std::int32_t kWidth = 800, kHeight = 1130;
    LoggedCanvas t(kWidth, kHeight);
    PaintSettings settings;
    PaintPaper(t.canvas, settings, 1000);
    ASSERT_TRUE(platform::GciWriteBitmapPng(t.bitmap, png.string()));
    if (const char* keep = std::getenv("MAVO_KEEP_PAGE_PNG")) std::filesystem::copy_file(png, keep, std::filesystem::copy_options::overwrite_existing);
    std::ifstream in(png, std::ios::binary);
    std::string head(4, '\0');
    in.read(head.data(), 4);
    EXPECT_EQ(head, std::string("\x89PNG"));
    in.close();
    std::filesystem::remove(png);

    const bool vertical = c.vertical != 0;
    const std::vector<Band> lines = LineBands(layout(), t.canvas, vertical);
    ASSERT_GE(lines.size(), 3u);
    AreaRect body;
    ASSERT_TRUE(layout().GetBodyRect(0, body));
    GciRect inside{body.left, body.top, body.right, body.bottom};
    t.canvas.LPtoDPRect(&inside);
    inside = platform::NormalizeRect(inside);
    inside = {std::max(inside.left, 0), std::max(inside.top, 0), std::min(inside.right, kWidth), std::min(inside.bottom, kHeight)};
    std::int32_t w = 0, h = 0;
    std::vector<std::uint32_t> pixels;
    ASSERT_TRUE(platform::GciReadBitmapPixels(t.bitmap, &w, &h, &pixels));
    ASSERT_EQ(w, kWidth);
    const std::vector<Band> ink = InkBands(pixels, w, inside, vertical);
    // Lines 0 and 2 hold text, line 1 is empty: ink in the first and third band, none in the second.
    constexpr std::int32_t kSlack = 2;
    const auto within = [&](const Band& i, const Band& l) { return i.from >= l.from - kSlack && i.to <= l.to + kSlack; };
    ASSERT_FALSE(ink.empty()) << "the page shows its text";
    for (const Band& i : ink) {
      EXPECT_TRUE(within(i, lines[0]) || within(i, lines[2])) << "ink at " << i.from << "-" << i.to << " outside the text's lines";
    }
    const auto inked = [&](const Band& l) {
      return std::any_of(ink.begin(), ink.end(), [&](const Band& i) { return i.from < l.to && l.from < i.to; });
    };
    EXPECT_TRUE(inked(lines[0]));
    EXPECT_FALSE(inked(lines[1])) << "the empty line";
    EXPECT_TRUE(inked(lines[2]));
    // Vertical lines stand from the right: the first line right of the third.
    EXPECT_EQ(lines[0].from > lines[2].from, vertical);
  }
}

TEST_F(PageUnitsTest, APaperWritesAsPdf) {
  Insert(u"ページの絵\n二行目です\n");
  const auto pdf = ScratchFile("mavo_page_units_test.pdf");
  {
    PdfCanvas canvas;
    ASSERT_TRUE(canvas.Open(pdf.string(), 800, 1130));
    PaintSettings settings;
    PaintPaper(canvas, settings, 1000);
    ASSERT_TRUE(canvas.Finish());
    // set-up; the checks below read the outcome
    static_cast<void>(canvas.Destroy());
  }
  std::ifstream in(pdf, std::ios::binary);
  std::string head(4, '\0');
  in.read(head.data(), 4);
  EXPECT_EQ(head, std::string("%PDF"));
  in.close();
  std::filesystem::remove(pdf);
}

TEST_F(PageUnitsTest, ComposingForDrawingKeepsTheLaidOutLine) {
  Insert(u"あいう\n");
  ASSERT_EQ(layout().FormatToPage(0, 0), 1);
  CALayoutInterface* cursor = layout().CreateLayoutInterface(0, nullptr, 0);
  ASSERT_NE(cursor, nullptr);
  const ComposedLine* line = nullptr;
  if (!FindMainTextLine(*cursor)) {
    layout().DeleteLayoutInterface(cursor);
    FAIL() << "no line of the main text";
  }
  const CLayoutLine before = *cursor->GetLineRecord();
  line = cursor->ComposeLine(0);
  ASSERT_NE(line, nullptr);
  ASSERT_EQ(line->segments.size(), 4u) << "three characters and the line's end";
  EXPECT_EQ(line->segments[0].code, u'あ');
  // The new document's grid: 80 half columns of 187 over the body's 15000.
  EXPECT_EQ(line->segments[1].x - line->segments[0].x, 374);
  EXPECT_EQ(line->segments[3].code, 10);
  EXPECT_EQ(cursor->GetLineRecord()->top, before.top);
  EXPECT_EQ(cursor->GetLineRecord()->endPosition, before.endPosition);
  EXPECT_EQ(cursor->GetLineIndexInPage(), 0);
  layout().DeleteLayoutInterface(cursor);
}

// "あ（「い": the bracket after "（" gives up the half space before it (185
// of its 370), so its cell is the half from 740 to 925. The glyph, whose
// bracket stands in the right half of its square, is drawn from 555: the
// bracket lands in its own half cell, not over "い", which follows at 925.
TEST_F(PageUnitsTest, AnOpeningBracketThatGaveUpItsSpaceIsDrawnInItsOwnHalfCell) {
  // No character grid: the cells stand at their own widths, as the numbers say.
  doc().LineLengthKind = 1;
  doc().CharSpaceKind = 1;
  doc().CharSpace = 0;
  Insert(u"あ（「い\n");
  ASSERT_EQ(layout().FormatToPage(0, 0), 1);
  CALayoutInterface* cursor = layout().CreateLayoutInterface(0, nullptr, 0);
  ASSERT_NE(cursor, nullptr);
  const ComposedLine* line = FindMainTextLine(*cursor) ? cursor->ComposeLine(0) : nullptr;
  ASSERT_NE(line, nullptr);
  ASSERT_GE(line->segments.size(), 4u);
  std::vector<std::pair<char16_t, std::int32_t>> placed;
  for (std::size_t i = 0; i < 4; ++i) placed.emplace_back(line->segments[i].code, line->segments[i].x);
  const std::vector<std::pair<char16_t, std::int32_t>> expected = {
      {u'あ', 0}, {u'（', 370}, {u'「', 555}, {u'い', 925}};
  EXPECT_EQ(placed, expected);
  EXPECT_EQ(line->segments[2].leading, -185);
  layout().DeleteLayoutInterface(cursor);
}

// The page's decorations as a pane shows them: each display bit hides its
// pair of slots (a header, a footer, the two side columns); the page number
// is painted whatever the bits say.
TEST_F(PageUnitsTest, APaneHidesTheDecorationsWhoseBitIsClear) {
  const std::pair<int, std::u16string> texts[] = {{1, u"ヘッダ"}, {3, u"左の柱"}, {5, u"フッタ"}, {7, u"右の柱"}};
  for (const auto& [slot, text] : texts) {
    PageDecorationEntry& entry = doc().Decorations[slot];
    entry.OnFlag = 1;
    CTextStore* store = nullptr;
    ASSERT_TRUE(model().GetTextStoreTable()->GetStore(entry.StoreNumber, store));
    ASSERT_NE(store, nullptr);
    ASSERT_EQ(store->InsertUnitsDefault(0, static_cast<std::int32_t>(text.size()), text.data()),
              static_cast<std::int32_t>(text.size()));
  }
  Insert(u"本文\n");
  ASSERT_EQ(layout().FormatToPage(0, 0), 1);
  // A painted decoration line draws its base rule inside the slot's area;
  // slot 0 (the page number) stands inside the footer's margin and its rule
  // lies at its foot: a point in both is slot 0's.
  std::map<int, AreaRect> rects;
  for (int slot : {0, 1, 3, 5, 7}) {
    const CLayoutArea* area = layout().FindAreaOnPageByKind(0, CLayoutArea::kDecoration, slot);
    ASSERT_NE(area, nullptr) << slot;
    AreaRect r = area->GetAbsoluteRect();
    if (slot == 0) r.bottom = r.top + 1000;
    rects[slot] = r;
  }
  const auto paintedSlots = [&](std::uint32_t flags) {
    LoggedCanvas t(800, 1200);
    PaintSettings settings;
    settings.Set2(kShowBetweenLines, true);
    settings.decorationFlags = flags;
    PaintPaper(t.canvas, settings, 100);
    std::set<int> slots;
    for (const std::string& call : t.Calls("DrawLine")) {
      std::int32_t x = 0, y = 0;
      EXPECT_EQ(std::sscanf(call.c_str(), "DrawLine %d %d", &x, &y), 2) << call;
      for (const auto& [slot, r] : rects) {
        if (r.left <= x && x < r.right && r.top <= y && y < r.bottom) {
          slots.insert(slot);
          break;
        }
      }
    }
    EXPECT_GT(t.Count("DrawText"), 0u) << "the body's text is painted with flags " << flags;
    return slots;
  };
  struct Case {
    std::uint32_t flags;
    std::set<int> slots;
  } cases[] = {{0xF, {0, 1, 3, 5, 7}}, {0, {0}}, {0x1, {0, 1}}, {0x8, {0, 5}}, {0x2, {0, 7}}, {0x4, {0, 3}}};
  for (const Case& c : cases) EXPECT_EQ(paintedSlots(c.flags), c.slots) << "flags " << c.flags;
  // A decoration hidden and shown again is painted again.
  EXPECT_EQ(paintedSlots(0xF), (std::set<int>{0, 1, 3, 5, 7}));
}

// A header and the page number are laid out for the page when they are drawn;
// the empty decorations end in the text's end unit, which is no glyph: the
// body's text must still reach the paper, on a recording canvas and in a PDF.
TEST_F(PageUnitsTest, APageDrawsItsHeaderPageNumberAndBodyText) {
  const std::u16string header = u"ヘッダ";
  ASSERT_NO_FATAL_FAILURE(ShowHeader(header));
  Insert(u"本文です\n");
  ASSERT_EQ(layout().FormatToPage(0, 0), 1);
  const CLayoutArea* number = layout().FindAreaOnPageByKind(0, CLayoutArea::kDecoration, 0);
  const CLayoutArea* head = layout().FindAreaOnPageByKind(0, CLayoutArea::kDecoration, 1);
  ASSERT_NE(number, nullptr);
  ASSERT_NE(head, nullptr);
  AreaRect body;
  ASSERT_TRUE(layout().GetBodyRect(0, body));
  AreaRect numberRect = number->GetAbsoluteRect();
  numberRect.bottom = std::max(numberRect.bottom, numberRect.top + 1000);
  {
    LoggedCanvas t(800, 1200);
    PaintSettings settings;
    PaintPaper(t.canvas, settings, 100);
    std::map<std::string, int> glyphs;  // where the drawn runs lie, and how many codes they hold
    for (const std::string& call : t.Calls("DrawText")) {
      std::int32_t x = 0, y = 0, count = 0;
      unsigned options = 0;
      ASSERT_EQ(std::sscanf(call.c_str(), "DrawText %d %d %u %d", &x, &y, &options, &count), 4) << call;
      const auto in = [x, y](const AreaRect& r) { return r.left <= x && x < r.right && r.top <= y && y < r.bottom; };
      if (in(head->GetAbsoluteRect())) glyphs["header"] += count;
      else if (in(numberRect)) glyphs["number"] += count;
      else if (in(body)) glyphs["body"] += count;
    }
    EXPECT_EQ(glyphs["header"], 3);
    EXPECT_GT(glyphs["number"], 0) << "the page number";
    EXPECT_GE(glyphs["body"], 4) << "the body's four characters (and its return mark)";
  }
  if (std::system("command -v pdftotext >/dev/null 2>&1") != 0) GTEST_SKIP() << "no pdftotext";
  const auto pdf = ScratchFile("mavo_page_units_decorations.pdf");
  {
    PdfCanvas canvas;
    ASSERT_TRUE(canvas.Open(pdf.string(), 800, 1130));
    PaintSettings settings;
    PaintPaper(canvas, settings, 100);
    ASSERT_TRUE(canvas.Finish());
    static_cast<void>(canvas.Destroy());  // the file is complete once finished
  }
  const auto txt = pdf.string() + ".txt";
  ASSERT_EQ(std::system(("pdftotext -raw '" + pdf.string() + "' '" + txt + "'").c_str()), 0);
  std::ifstream in(txt, std::ios::binary);
  std::string text{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  std::erase(text, ' ');  // the extractor splits runs it finds spaced
  EXPECT_NE(text.find("\xE3\x83\x98\xE3\x83\x83\xE3\x83\x80"), std::string::npos) << text;  // the header
  EXPECT_NE(text.find("\xE6\x9C\xAC\xE6\x96\x87\xE3\x81\xA7\xE3\x81\x99"), std::string::npos) << text;  // the body
  std::filesystem::remove(pdf);
  std::filesystem::remove(txt);
}

// A print job whose first page number makes page 0 the number 0: the page
// number stands on the second page only; the other decorations on both.
TEST_F(PageUnitsTest, APageNumberBaseOfZeroLeavesTheFirstPagesNumberOut) {
  ASSERT_NO_FATAL_FAILURE(ShowHeader(u"ヘッダ"));
  Insert(std::u16string(120, u'\n'));
  ASSERT_EQ(layout().FormatToPage(1, 0), 1);
  ASSERT_EQ(layout().GetPaperFirstPage(1), 1) << "one page a paper";
  const auto glyphsIn = [&](std::int32_t page, std::int32_t base, int slot) {
    const CLayoutArea* area = layout().FindAreaOnPageByKind(page, CLayoutArea::kDecoration, slot);
    EXPECT_NE(area, nullptr) << page << " " << slot;
    if (!area) return -1;
    AreaRect r = area->GetAbsoluteRect();
    r.bottom = std::max(r.bottom, r.top + 1000);
    LoggedCanvas t(800, 1200);
    PaintSettings settings;
    CDrawOptions options(base, 0, 0, 1);
    PaintPaperWith(t.canvas, settings, options, page, 100);
    int count = 0;
    for (const std::string& call : t.Calls("DrawText")) {
      std::int32_t x = 0, y = 0, n = 0;
      unsigned flags = 0;
      EXPECT_EQ(std::sscanf(call.c_str(), "DrawText %d %d %u %d", &x, &y, &flags, &n), 4) << call;
      if (r.left <= x && x < r.right && r.top <= y && y < r.bottom) count += n;
    }
    return count;
  };
  struct Case {
    std::int32_t page, base;
    bool number;
  } cases[] = {{0, 1, true}, {0, 0, false}, {1, 0, true}, {1, -1, false}, {1, 1, true}};
  for (const Case& c : cases) {
    EXPECT_EQ(glyphsIn(c.page, c.base, 0) > 0, c.number) << "page " << c.page << " base " << c.base;
    EXPECT_EQ(glyphsIn(c.page, c.base, 1), 3) << "the header, page " << c.page << " base " << c.base;
  }
}

// A layout box that wraps along its decoration has the decoration's shape
// (here the ellipse in its rectangle): its frame display bit 0x8 fills that
// shape with the paper colour before its content; with or without the fill,
// its content is clipped to the shape within the clip the canvas had, and that
// clip is put back, never deleted. A box without a shape is neither.
TEST_F(PageUnitsTest, AFrameIsFilledOnlyUnderItsBitAndClippedWithinTheClipInForce) {
  Insert(u"本文\n");
  ASSERT_EQ(layout().FormatToPage(0, 0), 1);
  CFrameTable& table = *FrameTableOf(model());
  CUndoManager log;
  testing::EllipseOutlines outlines;
  testing::FakeFrameHost host(log);
  host.outlines = &outlines;
  CFrameTableHost* const before = table.Host();
  table.SetHost(&host);
  const std::int32_t id = table.AddFrame(CFrameTable::CreateFrame(2));
  ASSERT_GE(id, 0);
  table.SetSize(id, 3000, 2000);
  table.SetPlacementType(id, 2);  // placed on the page, not in a line
  const AreaRect box{4000, 5000, 7000, 7000};
  ASSERT_EQ(layout().PlaceFrameArea(id, nullptr, 0, 0, box), 1);
  // The ellipse of the box's rectangle, opened as a path.
  const std::string shapeCall = "DrawArc 4000 5000 7000 5000 7000 7000 0 0";
  struct Case {
    std::uint32_t flags;
    std::int16_t alongDecoration;
    bool filled, clipped;
  } cases[] = {{0x1, 1, false, true},      {0x1 | 0x8, 1, true, true}, {0x1 | 0x8 | 0x4, 1, true, true},
               {0x0, 1, false, true},      {0x1 | 0x8, 0, false, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.flags << " along " << c.alongDecoration);
    table.SetWrapAlongDecoration(id, c.alongDecoration);
    LoggedCanvas t(800, 1200);
    GciHandle previous = 0;
    ASSERT_TRUE(t.canvas.CreateRectsRegion({{0, 0, 20000, 20000}}, &previous, nullptr, 1));
    ASSERT_EQ(t.canvas.SetClipRegion(previous), 1);
    const std::size_t setUp = t.log.size();
    PaintSettings settings;
    settings.paperColour = 0x00E0F0FF;
    settings.frames[kPaintLayoutFrames].flags = c.flags;
    PaintPaper(t.canvas, settings, 100);
    // Each shape made is a path of the ellipse turned into a region; the fill
    // paints one whole, before the clip to the shape is set.
    std::size_t shapes = 0, fills = 0;
    bool clipSet = false;
    for (std::size_t i = setUp; i < t.log.size(); ++i) {
      if (t.log[i] == shapeCall) {
        ++shapes;
        EXPECT_TRUE(i + 1 < t.log.size() && t.log[i + 1] == "EndPathToRegion") << "a path made a region";
      }
      if (t.log[i].rfind("SetClipRegion", 0) == 0) clipSet = true;
      if (t.log[i].rfind("PaintRegion", 0) == 0) {
        ++fills;
        EXPECT_FALSE(clipSet) << "filled before the clip";
      }
    }
    EXPECT_EQ(shapes, (c.filled ? 1u : 0u) + (c.clipped ? 1u : 0u));
    EXPECT_EQ(fills, c.filled ? 1u : 0u);
    // The clip: a region made of the shape and the clip in force, set, then
    // the one in force set again; only the made regions are deleted.
    const std::string prev = std::to_string(previous);
    bool combined = false;
    for (const std::string& call : t.Calls("CombineRegion")) {
      if (call.rfind("CombineRegion " + prev + " ", 0) == 0 && call.ends_with(" 1")) combined = true;
    }
    EXPECT_EQ(combined, c.clipped) << "the shape meets the clip in force";
    std::vector<std::string> sets = t.Calls("SetClipRegion");
    if (c.clipped) {
      ASSERT_GE(sets.size(), 3u);
      EXPECT_NE(sets[sets.size() - 2], "SetClipRegion " + prev) << "the shape's clip";
      EXPECT_EQ(sets.back(), "SetClipRegion " + prev) << "put back";
    } else {
      EXPECT_EQ(sets.size(), 1u) << "only the test's own clip";
    }
    EXPECT_EQ(std::count(t.log.begin(), t.log.end(), "DeleteRegion " + prev), 0);
    GciHandle now = 0;
    ASSERT_EQ(t.canvas.GetClipRegion(&now), 1);
    EXPECT_EQ(now, previous);
    EXPECT_EQ(t.canvas.SetClipRegion(previous), 1) << "the region still lives";
  }
  // A print of the field values only (FieldPrint 1) leaves the frame out whole.
  table.SetWrapAlongDecoration(id, 1);
  LoggedCanvas t(800, 1200);
  PaintSettings settings;
  settings.frames[kPaintLayoutFrames].flags = 0x1 | 0x8 | 0x4;
  CDrawOptions fieldsOnly(1, 0, 1, 1);
  PaintPaperWith(t.canvas, settings, fieldsOnly, 0, 100);
  EXPECT_EQ(t.Count("DrawRectangle 4000 5000 7000 7000"), 0u) << "no outline";
  EXPECT_EQ(t.Count(shapeCall), 0u) << "neither filled nor clipped";
  EXPECT_EQ(t.Count("SetClipRegion"), 0u);
  table.SetHost(before);
}

// ---- Visibility and the unit kinds --------------------------------------------------------------

struct Root final : CAVUnit {
  using CAVUnit::CAVUnit;
  void DrawSelf() override {}
};

TEST(ViewUnitTest, ALineTouchingTheClipIsPaintedAFrameOrAreaIsNot) {
  PaintContext context;
  const AreaRect clip{1000, 1000, 2000, 2000};
  const AreaRect device{0, 0, 100, 100};
  context.clip = &clip;
  context.deviceClip = &device;
  Root root(context, nullptr);
  struct Case {
    std::int32_t kind;
    AreaRect rect;
    bool visible;
  } cases[] = {
      {kItemLine, {500, 2000, 1500, 2400}, true},      // touches the bottom
      {kItemLine, {500, 2001, 1500, 2400}, false},
      {kItemTextArea, {500, 2000, 1500, 2400}, false},  // an area that only touches
      {kItemTextArea, {500, 1999, 1500, 2400}, true},
      {kItemFrame, {500, 2064, 1500, 2400}, false},     // touches the clip grown by 64
      {kItemFrame, {500, 2063, 1500, 2400}, true},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(root.IsVisible(c.kind, c.rect, c.kind != kItemLine), c.visible) << c.kind << " " << c.rect.top;
  }
  context.clip = nullptr;
  EXPECT_TRUE(root.IsVisible(kItemFrame, {0, 9000, 1, 9001}, true)) << "no clip: everything";
}

TEST(ViewUnitTest, KindsWithoutAUnitAreWalkedThroughADummy) {
  PaintContext context;
  Root root(context, nullptr);
  for (const std::int32_t kind : {6, 7, 9, 10, 0}) {
    const std::unique_ptr<CAVUnit> unit = root.CreateChild(kind, {1, 2, 3, 4});
    ASSERT_NE(unit, nullptr);
    EXPECT_NE(dynamic_cast<CAUDummy*>(unit.get()), nullptr) << kind;
    EXPECT_EQ(unit->Rect(), (AreaRect{1, 2, 3, 4}));
    EXPECT_EQ(unit->Parent(), &root);
  }
  EXPECT_NE(dynamic_cast<CAULine*>(root.CreateChild(kItemLine, {}).get()), nullptr);
  EXPECT_NE(dynamic_cast<CAUStage*>(root.CreateChild(kItemTextArea, {}).get()), nullptr);
  EXPECT_NE(dynamic_cast<CAUDrawLine*>(root.CreateChild(13, {}).get()), nullptr);
}

TEST(ViewUnitTest, MarginMarksFollowTheEdges) {
  PaintSettings s;
  s.displayWord = kShowMarginLines;
  EXPECT_EQ(CAUPage::MarginMarkBits(s, 15), 0xFu);
  EXPECT_EQ(CAUPage::MarginMarkBits(s, 8), 4u);
  s.displayWord = kShowCropMarks;
  EXPECT_EQ(CAUPage::MarginMarkBits(s, 1), 0xA0u);
  EXPECT_EQ(CAUPage::MarginMarkBits(s, 4), 0x440u);
  s.displayWord = 0;
  EXPECT_EQ(CAUPage::MarginMarkBits(s, 15), 0u);
}

// ---- Grid -----------------------------------------------------------------------------------------

TEST(GridPainterTest, StepsPatternsAndDivides) {
  PaintSettings s;
  s.grid.displayGrid = 1;
  GridPageStyle style;
  style.charPitch = 370;
  style.linePitch = 592;
  s.grid.unit = 3;
  s.grid.pitchHInterval = 0;
  auto painter = CreateGridPainter(s, style);
  ASSERT_NE(painter, nullptr);
  EXPECT_EQ(painter->StepX(), 2000) << "a step of 0 falls back";
  EXPECT_EQ(painter->StepY(), 2000);
  s.grid.pitchHInterval = 2;
  painter = CreateGridPainter(s, style);
  EXPECT_EQ(painter->StepX(), 740);
  EXPECT_EQ(painter->StepY(), 5920);
  style.vertical = true;
  EXPECT_EQ(CreateGridPainter(s, style)->StepX(), 5920) << "vertical writing swaps the steps";
  for (const std::int32_t pattern : {5, 6, -1}) {
    s.grid.pattern = pattern;
    EXPECT_EQ(CreateGridPainter(s, style), nullptr) << pattern;
  }
  s.grid.pattern = 0;
  s.screenType = kPaintPrint;
  EXPECT_EQ(CreateGridPainter(s, style), nullptr) << "only on the page image";
  s.screenType = kPaintImage;
  s.grid.displayGrid = 0;
  EXPECT_EQ(CreateGridPainter(s, style), nullptr);
}

TEST(GridPainterTest, LinesSubdivisionsAndClip) {
  PaintSettings s;
  s.grid.displayGrid = 1;
  s.grid.pattern = 0;
  s.grid.hDivide = 1;
  s.grid.vDivide = 1;
  const GciRect paper{0, 0, 10000, 10000};
  {
    LoggedCanvas t;
    auto painter = CreateGridPainter(s, {});
    static_cast<void>(painter->Draw(t.canvas, paper, paper, {0, 0, 4000, 4000}));
    EXPECT_EQ(t.Count("DrawLine"), 6u) << "three lines each way over 0-4000, no subdivisions";
  }
  {
    LoggedCanvas t;
    s.grid.hDivide = 2;
    auto painter = CreateGridPainter(s, {});
    static_cast<void>(painter->Draw(t.canvas, paper, paper, {0, 0, 4000, 4000}));
    EXPECT_EQ(t.Count("DrawLine"), 8u) << "and one sub-line between each pair of columns";
  }
  {
    LoggedCanvas t;
    auto painter = CreateGridPainter(s, {});
    EXPECT_EQ(painter->Draw(t.canvas, paper, paper, {20000, 20000, 30000, 30000}), 0);
    EXPECT_EQ(t.Count("DrawLine"), 0u) << "a clip outside the paper";
  }
  {
    // A grid origin right of the area still starts at or before its left edge.
    LoggedCanvas t;
    s.grid.hDivide = 1;
    s.grid.adjustMargin = 1;
    auto painter = CreateGridPainter(s, {});
    static_cast<void>(painter->Draw(t.canvas, paper, {3000, 3000, 9000, 9000}, {1000, 1000, 2500, 2500}));
    const auto lines = t.Calls("DrawLine");
    ASSERT_FALSE(lines.empty());
    EXPECT_EQ(lines.front(), "DrawLine 1000 1000 1000 3000") << "1000 = 3000 - 2000, at or before 1000";
  }
}

TEST(GridPainterTest, CharacterCellsTurnWithTheWritingDirection) {
  PaintSettings s;
  s.grid.displayGrid = 1;
  s.grid.pattern = 3;
  s.grid.unit = 3;
  s.grid.pitchHInterval = 1;
  s.grid.pitchVInterval = 1;
  GridPageStyle style;
  style.charPitch = 37;
  style.linePitch = 59;
  const GciRect paper{0, 0, 200, 100};
  const GciRect body{10, 10, 190, 90};
  struct Case {
    bool vertical;
    const char* corner;  // the box at the body's corner where lines start
    std::int32_t width, height;
  } cases[] = {
      // Along the line the cells follow the character pitch, across it the line pitch.
      {false, "DrawRectangle 10 10 47 69", 37, 59},
      // Lines run down from the body's right edge: columns of one line pitch, rows of one character.
      {true, "DrawRectangle 131 10 190 47", 59, 37},
  };
  for (const Case& c : cases) {
    style.vertical = c.vertical;
    LoggedCanvas t;
    auto painter = CreateGridPainter(s, style);
    ASSERT_NE(painter, nullptr);
    static_cast<void>(painter->Draw(t.canvas, paper, body, paper));
    const auto boxes = t.Calls("DrawRectangle");
    ASSERT_FALSE(boxes.empty()) << c.vertical;
    EXPECT_NE(std::find(boxes.begin(), boxes.end(), c.corner), boxes.end()) << c.vertical;
    // Neighbouring boxes touch and never overlap: every box is one step by one step.
    for (const std::string& b : boxes) {
      std::int32_t l = 0, t2 = 0, r = 0, bt = 0;
      ASSERT_EQ(std::sscanf(b.c_str(), "DrawRectangle %d %d %d %d", &l, &t2, &r, &bt), 4) << b;
      EXPECT_EQ(r - l, c.width) << b;
      EXPECT_EQ(bt - t2, c.height) << b;
      if (c.vertical) {
        EXPECT_EQ((body.right - r) % c.width, 0) << b << ": columns stand from the right edge";
      }
    }
  }
}

TEST(GridPainterTest, CacheEntryFillsWithThePaperAndBlits) {
  CPageImageCacheEntry entry({20, 10}, 3);
  ASSERT_EQ(entry.Create(0x00FF00), 1);
  EXPECT_EQ(entry.GetRect(), (GciRect{0, 0, 20, 10}));
  auto target = platform::MakeBitmapTarget(40, 40, kWhite);
  platform::DeviceContext dc(target.get());
  CPageImageCacheEntry::BlitRequest request;
  request.target = &dc;
  request.at = {5, 5};
  EXPECT_TRUE(entry.Blit(request));
  CPageImageCacheEntry empty({0, 10}, 4);
  EXPECT_EQ(empty.Create(kWhite), 0);
  EXPECT_FALSE(empty.Blit(request));
}

// ---- Flowing a run of lines ------------------------------------------------------------------------

// The page text painter flows the lines of a run of draft positions from the
// source's start, each its extent and the gap after the one before: a line
// ending before the run, a hidden line and one starting past the run take no
// place; only lines whose place meets the target are drawn, each at its place.
TEST_F(PageUnitsTest, APageTextPainterFlowsTheRunsShownLinesOneAfterAnother) {
  Insert(u"あ\nい\nう\nえ\nお\nか\n");
  ASSERT_EQ(layout().FormatToPage(0, 0), 1);
  CTextFlow& flow = *layout().GetMainFlow();
  flow.GetLine(2)->flags |= CLayoutLine::kDraftHidden;
  const auto top = [&](std::int32_t i) { return flow.GetDraftPosition(i); };
  const auto foot = [&](std::int32_t i) { return flow.GetLine(i)->GetNextDraftPosition(); };
  const std::int32_t gap = 100;
  const std::int32_t start = foot(0);
  const std::int32_t ext1 = foot(1) - top(1) + gap, ext3 = foot(3) - top(3) + gap, ext4 = foot(4) - top(4) + gap;
  ASSERT_GT(ext1, gap);
  const AreaRect run{0, start, 10000, foot(4) - 1};
  const AreaRect source{0, start, 10000, start + 20000};
  struct Case {
    std::int32_t targetEnd;  // how far along the flow the target reaches
    std::size_t drawn;
  } cases[] = {{start + 100000, 3}, {start + ext1 + 1, 2}, {start + ext1, 1}};
  for (const Case& c : cases) {
    LoggedCanvas t(400, 400);
    static_cast<void>(t.canvas.SetUnit(kUnitLayout));
    static_cast<void>(t.canvas.SetScale(100, 100, 0));
    PaintSettings settings;
    settings.screenType = kPaintPrint;
    PainterSetup setup;
    setup.control = &document;
    setup.layout = &layout();
    setup.settings = &settings;
    setup.canvas = &t.canvas;
    CPageTextPainter painter(setup, CDrawOptions(1, 0, 0, 1));
    painter.DrawArea({0, start, 10000, c.targetEnd}, run, false, source, gap);
    EXPECT_EQ(painter.TargetPositions(),
              (std::vector<std::int32_t>{start, start + ext1, start + ext1 + ext3, start + ext1 + ext3 + ext4}))
        << c.targetEnd;
    EXPECT_EQ(painter.SourcePositions(), (std::vector<std::int32_t>{top(1), foot(1), foot(3), foot(4)})) << c.targetEnd;
    std::vector<std::int32_t> rows;
    for (const std::string& call : t.Calls("DrawText")) {
      std::int32_t x = 0, y = 0;
      ASSERT_EQ(std::sscanf(call.c_str(), "DrawText %d %d", &x, &y), 2) << call;
      if (rows.empty() || rows.back() != y) rows.push_back(y);
    }
    ASSERT_EQ(rows.size(), c.drawn) << c.targetEnd;
    // Each line a place after the one before, from the source's top.
    EXPECT_EQ(rows[0], 0);
    if (rows.size() >= 2) {
      EXPECT_EQ(rows[1] - rows[0], ext1);
    }
    if (rows.size() >= 3) {
      EXPECT_EQ(rows[2] - rows[1], ext3);
    }
  }
}

// ---- Labels -------------------------------------------------------------------------------------

TEST(LinePainterLabelTest, NumberAndPitchLabels) {
  EXPECT_EQ(FormatLineNumberLabel(false, 0), u"    1");
  EXPECT_EQ(FormatLineNumberLabel(true, 0), u"~    ");
  EXPECT_EQ(FormatLineNumberLabel(false, 41), u"   42");
  EXPECT_EQ(FormatLinePitchLabel(450, 0), u"  4.5");
  EXPECT_EQ(FormatLinePitchLabel(450, 2), u" 12.7");
  EXPECT_EQ(FormatLinePitchLabel(0, 0), u"  0.0");
  // Inches: v = 450 * 10 + 127 = 4627; 4627 / 25400 = 0, 4627 / 254 mod 100 = 18.
  EXPECT_EQ(FormatLinePitchLabel(450, 1), u" 0.18");
  EXPECT_EQ(FormatColumns(7, 3, true), u"007");
  EXPECT_EQ(FormatColumns(12345, 3, false), u"345") << "digits beyond the columns are cut";
}

TEST(LinePainterLabelTest, PitchPainterSkipsContinuationsAndZeroesRules) {
  PaintSettings settings;
  PainterSetup setup;
  setup.settings = &settings;
  CLinePitchPainter painter(setup, 0);
  PainterLine line;
  line.pitch = 592;
  EXPECT_EQ(painter.FormatLabel(line), u"  5.9");
  line.typeWord = 7;
  EXPECT_EQ(painter.FormatLabel(line), u"  0.0");
  line.typeWord = 0;
  line.paragraphFlags = 0x10;
  EXPECT_EQ(painter.FormatLabel(line), u"  0.0");
  line.continuation = true;
  EXPECT_TRUE(painter.FormatLabel(line).empty());
}

TEST(LinePainterBandTest, BandsOfTheRaisedTop) {
  EXPECT_EQ(BaseLineBands(0, 100, 50, 200), 7u);
  EXPECT_EQ(BaseLineBands(0, 100, 100, 200), 2u);
  EXPECT_EQ(BaseLineBands(200, 300, 100, 200), 2u);
  EXPECT_EQ(BaseLineBands(0, 50, 100, 200), 0u);
}

class BandsPainter final : public CTextPainter {
 public:
  using CTextPainter::CTextPainter;
  void Set(const AreaRect& requested, const AreaRect& raised) {
    requested_ = requested;
    rect_ = raised;
  }
};

TEST(LinePainterBandTest, ALineAboveTheRequestedTopKeepsOnlyWhatReachesIn) {
  PaintSettings settings;
  PainterSetup setup;
  setup.settings = &settings;
  BandsPainter painter(setup);
  painter.Set({0, 1000, 5000, 3000}, {0, 700, 5000, 3000});
  PainterLine line;
  line.top = 600;
  line.height = 400;  // its foot is the requested top
  line.paragraphRuled = true;
  EXPECT_EQ(painter.GetLineBands(line), kBandSeparator | kBandRuled) << "its ruled lines and separator";
  line.height = 300;  // ends above the requested top, inside the 300 raised
  EXPECT_EQ(painter.GetLineBands(line), 0u) << "no borders reported: nothing";
  line.hasBorders = true;
  EXPECT_EQ(painter.GetLineBands(line), kBandRuled) << "borders reach down: the ruled lines only";
  line.paragraphFlags = 0x80000;
  EXPECT_EQ(painter.GetLineBands(line), kBandRuled | kBandMarks);
  line.hasParagraphRecord = false;
  EXPECT_EQ(painter.GetLineBands(line), 0u);
  line.top = 1200;
  EXPECT_EQ(painter.GetLineBands(line), 7u) << "below the requested top: the base bands";
}

}  // namespace
}  // namespace mavo::ovmavo

namespace mavo::ovmavo {
namespace {

TEST(DrawOptionsTest, ScreenAndPrintForms) {
  PaintSettings settings;
  settings.mergeRecord = 4;
  const CDrawOptions screen(settings, true);
  EXPECT_EQ(screen.pageOffset, 1);
  EXPECT_EQ(screen.mergeRecord, 4);
  EXPECT_EQ(screen.otherAreas, 0) << "the page painter paints the text";
  EXPECT_EQ(CDrawOptions(settings, false).otherAreas, 1);
  struct Case {
    std::int32_t subject, marked, content;
  } cases[] = {{0, 1, 1}, {1, 1, 0}, {2, 0, 1}};
  for (const Case& c : cases) {
    const CDrawOptions print(-2, 0, c.subject, 0);
    EXPECT_EQ(print.markedText, c.marked) << c.subject;
    EXPECT_EQ(print.content, c.content) << c.subject;
    EXPECT_EQ(print.pageOffset, -2);
    EXPECT_EQ(print.fillRange, 0);
    EXPECT_EQ(print.decoration + print.pageNumberArea + print.otherAreas, 3);
  }
}

TEST(DrawOptionsTest, PagePainterOnlyForRangesOfThePrintScreen) {
  PaintSettings settings;
  settings.screenType = kPaintPrint;
  PaintDocument document;
  struct Case {
    std::int32_t first, last;
    std::uint32_t flag;
    std::uint32_t options;
    int uses;
  } cases[] = {{-1, -1, 0, 0, 0}, {-1, -1, 1, 0, 1}, {3, -1, 0, 0, 1}, {-1, 1, 0, 0, 1}, {3, 5, 0, 512, 0}};
  for (const Case& c : cases) {
    document.options = c.options;
    EXPECT_EQ(UsesPagePainter(settings, c.first, c.last, c.flag, &document), c.uses) << c.first << c.last << c.flag;
  }
  settings.screenType = kPaintImage;
  EXPECT_EQ(UsesPagePainter(settings, 3, 5, 0, nullptr), 0);
}

}  // namespace
}  // namespace mavo::ovmavo
