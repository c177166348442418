// The text style of layout boxes and merge fields as a script reaches it
// (Style): items read from the frame's text layout, changes from one call
// or an array, each one undo step, kept in the saved document.

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "host/tests/page_setup_arguments.h"
#include "host/tests/script_output_fixture.h"
#include "platform/print/print_document.h"
#include "platform/print/tests/pdf_words.h"
#include "platform/storage/tests/scratch_path.h"

namespace mavo::host {
namespace {

class ScriptFrameStyle : public testing::ScriptOutputTest {
 protected:
  std::string Run(const std::string& script) { return ScriptOutputTest::Run(script, "=framestyle"); }
};

constexpr char kHelpers[] =
    "local doc = Control.Document\n"
    "local function hex(n) return string.format('0x%08X', n) end\n"
    "local function f3(x) return string.format('%.3f', x) end\n"
    "local function items(s)\n"
    "  local v = s.ItemValue\n"
    "  return v.Alignment .. ',' .. v.LineCount .. ',' .. v.CharCount .. ',' .. v.LineSpace .. ',' ..\n"
    "         v.CharSpace .. ',' .. v.CharVScale .. ',' .. v.CharHScale\n"
    "end\n"
    "local function fonts(s)\n"
    "  local v = s.ItemValue\n"
    "  return v.JapaneseFont .. '|' .. v.KanaFont .. '|' .. v.RomanFont .. '|' .. v.NumericFont\n"
    "end\n"
    "local function grid(s)\n"
    "  return table.concat({s.__CharCount, s.__LineCount, f3(s.__CharPitch), f3(s.__LinePitch),\n"
    "                       tostring(s.ColumnType)}, ',')\n"
    "end\n";

// A new box's text layout: 10 pt (353 hundredths x 72 / 2540), tabs every
// 8, growing with its text, the pitches fixed; the standard font in every
// slot. A merge field starts from the same layout.
TEST_F(ScriptFrameStyle, ANewBoxAndMergeFieldReadTheDefaultLayout) {
  const std::string out = Run(std::string(kHelpers) +
      "local a = doc.LayoutBoxes:Add('a', 10, 10, 40, 20)\n"
      "local m = doc.MergeFields:Add('m', 10, 50, 40, 20)\n"
      "for _, f in ipairs({a, m}) do\n"
      "  local s = f.Style\n"
      "  out(f.Name, f3(s.__CharSize), s.__TabWidth, s.AutoExpand, s.ColumnType, s.__TextFlow, s.__FrameWidth,\n"
      "      s.__FrameHeight, s.__TopMargin, s.__HyphnationMargin, s.__Justification, s.__PackingMode, s.ParenOverlap)\n"
      "  out(f.Name, items(s), fonts(s), grid(s), s.__CharShadowColor, s.__CharShadow, s.TabUnit, s.CharSizeUnit)\n"
      "  out(f.Name, s.Parent == nil, s:__End() == nil, f3(s.__Font.__Size), s.__Font.__RomanFontName)\n"
      "end\n"
      "local s = a.Style\n"
      "out('kept', s.__Font == s.__Font, s.DefaultFont == s.DefaultFont, a.Style ~= s)\n"
      "out('default', f3(s.DefaultFont.__Size), s.DefaultFont.__VerticalRatio, s.DefaultFont.__JapaneseFontName)\n");
  // Counts and pitches in the 40 x 20 mm box: character pitch (353 + (353 x
  // 300 + 512) / 1024) / 2 = 228, line pitch 353 x 2000 / 1000 = 706; 4000 x
  // 2 / 456 = 17 half-width characters, 2000 / 706 = 2 lines and a part
  // line taller than the character (588 > 353).
  const std::string box = "10.006\t8.0\ttrue\tfalse\t1\t40.0\t20.0\t0.0\t5.0\t1\t0\ttrue\n"
                          "1,0,12,200,129,100,100\t標準|標準|標準|標準\t17,3,2.280,7.060,false\t8421504\tfalse\t4\t2\n";
  EXPECT_EQ(out,
            "a\t" + box.substr(0, box.find('\n') + 1) + "a\t" + box.substr(box.find('\n') + 1) +
                "a\ttrue\ttrue\t10.006\t標準\n"
                "m\t" + box.substr(0, box.find('\n') + 1) + "m\t" + box.substr(box.find('\n') + 1) +
                "m\ttrue\ttrue\t10.006\t標準\n"
                "kept\ttrue\ttrue\ttrue\n"
                "default\t10.006\t1000\tＭＳ 明朝\n");
}

// ItemValue put: a scale below 50 or an alignment outside 1-3 ends the put
// with nothing applied (ItemValueError 0); an applied put is one undo step;
// a layout the box cannot hold (a character ten times as high as the box)
// is refused with 0x010109C5 and writes no undo record, while a merge
// field's refusal is not reported.
TEST_F(ScriptFrameStyle, ItemValuePutsAreCheckedRefusedOrAppliedAsOneUndoStepEach) {
  const std::string out = Run(std::string(kHelpers) +
      "local a = doc.LayoutBoxes:Add('a', 10, 10, 40, 20)\n"
      "local m = doc.MergeFields:Add('m', 10, 50, 40, 20)\n"
      "local function put(f, t) local s = f.Style; s.ItemValue = t; return hex(s.ItemValueError) end\n"
      "out('low scale', put(a, {CharVScale = 40, Alignment = 3}), items(a.Style))\n"
      "out('alignment 4', put(a, {Alignment = 4, CharHScale = 120}), items(a.Style))\n"
      "out('alignment 2', put(a, {Alignment = 2}), items(a.Style), a.Style.__Aligment)\n"
      "out('line space', put(a, {LineSpace = 300}), items(a.Style))\n"
      "out('too high', put(a, {CharVScale = 1000}), items(a.Style))\n"
      "out('field too high', put(m, {CharVScale = 1000}), items(m.Style))\n"
      "doc:Undo()\n"
      "out('undo', items(a.Style))\n"
      "doc:Undo()\n"
      "out('undo', items(a.Style))\n"
      "doc:Redo()\n"
      "out('redo', items(a.Style))\n"
      "out('fonts', put(a, {RomanFont = 'Times New Roman,太字 斜体', JapaneseFont = 'NoSuchFace'}), fonts(a.Style))\n"
      "out('special', put(a, {KanaFont = '和文ﾌｫﾝﾄ', NumericFont = '欧文ﾌｫﾝﾄ'}), fonts(a.Style))\n");
  // LineSpace 300 asks a pitch of 353 + 353 x 3 = 1412: one line fits the
  // 20 mm; read back as pitch x 100 / size, 400.
  EXPECT_EQ(out,
            "low scale\t0x00000000\t1,0,12,200,129,100,100\n"
            "alignment 4\t0x00000000\t1,0,12,200,129,100,100\n"
            "alignment 2\t0x00000000\t2,2,17,200,129,100,100\t1\n"
            "line space\t0x00000000\t2,1,17,400,129,100,100\n"
            "too high\t0x010109C5\t2,1,17,400,129,100,100\n"
            "field too high\t0x00000000\t1,0,12,200,129,100,100\n"
            "undo\t2,2,17,200,129,100,100\n"
            "undo\t1,0,12,200,129,100,100\n"
            "redo\t2,2,17,200,129,100,100\n"
            "fonts\t0x00000000\t標準|標準|Times New Roman,太字 斜体|標準\n"
            "special\t0x00000000\t標準|和文ﾌｫﾝﾄ|Times New Roman,太字 斜体|欧文ﾌｫﾝﾄ\n");
}

// Character height (rh x s + 50) / 100 and the pitches, by grid mode: the
// character made 150 % high keeps the 706 asked, stored as spacing 335,
// which reads (530 x 1335 + 500) / 1000 = 708 (a truncated height, 529,
// would read 706); fixed counts give (h + e) / n = (530 + 2000) / 4 = 632
// and (4000 - 353 x 20 / 2) / 20 + 176 - 1 = 198.
TEST_F(ScriptFrameStyle, TheCharacterHeightAndThePitchesFollowTheGridMode) {
  const std::string out = Run(std::string(kHelpers) +
      "local a = doc.LayoutBoxes:Add('a', 10, 10, 40, 20)\n"
      "out('fixed pitches', grid(a.Style))\n"
      "local s = a.Style\n"
      "s.ItemValue = {CharVScale = 150}\n"
      "out('150 % high', grid(a.Style))\n"
      "s = a.Style\n"
      "s.ItemValue = {LineCount = 4, CharCount = 20}\n"
      "out('fixed counts', grid(a.Style), items(a.Style))\n");
  EXPECT_EQ(out,
            "fixed pitches\t17,3,2.280,7.060,false\n"
            "150 % high\t17,3,2.280,7.080,false\n"
            "fixed counts\t20,4,1.980,6.320,true\t1,4,20,179,112,150,100\n");
}

// __SetFrameStyle takes lengths in millimetres half up (1.996 is 2 mm), the
// font object's size, its ratios and fonts, and the flags; the box keeps
// the layout through a save and a load.
TEST_F(ScriptFrameStyle, SetFrameStyleTakesTheWholeLayoutAndTheSavedBoxKeepsIt) {
  const std::filesystem::path file = platform::testing::ScratchFile("mavo_frame_style.omd");
  std::filesystem::remove(file);
  const std::string path = file.string();
  const std::string show =
      "local function show(tag, s)\n"
      "  out(tag, s.__TextFlow, s.__TopMargin, s.__BottomMargin, s.__LeftMargin, grid(s), items(s))\n"
      "  out(tag, s.__Justification, s.__Wordwrap, s.__Hyphnation, s.__HyphnationMargin, s.__Abhesion, s.__JESpace,\n"
      "      s.__ForbiddenMode, s.__HangingMode, s.__PackingMode, s.__Aligment, s.__TabWidth, s.__BasePosition)\n"
      "  out(tag, s.__CharColor, s.__CharRotate, s.__CharDot, s.__CharReverse, s.__CharWhiteout, s.__CharShadow,\n"
      "      s.__CharShadowColor, s.__UnderLine, s.__CancelLine, s.__UpperLine, s.__EncloseLine, s.__PaintPattern)\n"
      "  out(tag, s.__DecorationColor, s.AutoExpand, s.ParenOverlap, s.ColumnType, s.MarginUnit, s.InterCharUnit,\n"
      "      s.CharSizeUnit, s.TabUnit, f3(s.__CharSize), fonts(s))\n"
      "end\n";
  const std::string out = Run(std::string(kHelpers) + show +
      "local a = doc.LayoutBoxes:Add('a', 10, 10, 40, 20)\n"
      "local s = a.Style\n"
      "s.__Font.__Size = 12\n"
      "s.__Font.__HorizontalRatio = 800\n"
      "s.__Font.__RomanFontName = 'Times New Roman'\n"
      "out('set', hex(s:__SetFrameStyle(2, 1.996, 1, 1.5, 1, 2, 7, 10, 3, 0, 2, 0, 3.004, 0, 0, 0, 1, 1, 2,\n"
      "    12.5, 1, 255, 90, 3, true, true, true, 65280, 2, 3, 4, 5, 6, 4660, false, true, true, 1, 3, 1, 2)))\n"
      "show('set', a.Style)\n"
      "s:__Initialize()\n"
      "out('initialized', f3(s.__Font.__Size), s.__Font.__HorizontalRatio)\n"
      "out('saved', doc:SaveAs('" + path + "'))\n"
      "doc:Undo()\n"
      "out('undone', a.Style.__TextFlow, f3(a.Style.__CharSize), fonts(a.Style))\n");
  const std::string loaded = Run(std::string(kHelpers) + show + "out('load', doc:Load('" + path +
                                 "'))\nshow('loaded', doc.LayoutBoxes:Item('a').Style)\n");
  std::filesystem::remove(file);
  // 12 pt is 423 hundredths (11.991 pt); vertical text in the 40 x 20 mm
  // box, ColumnType true asks fixed counts: the 10 characters in the 1700
  // between the margins give (1700 - 338 x 10 / 2) / 10 + 169 - 1 = 169 and
  // the 3 lines across 3750 give (423 + 3750) / 3 = 1391; the tab width
  // 12.5 mm in tab unit 2 is kept in hundredths.
  const std::string set =
      "\t2\t2.0\t1.0\t1.5\t10,3,1.690,13.910,true\t3,3,10,328,79,100,80\n"
      "\t0\t2\t0\t3.0\t0\t0\t0\t1\t1\t2\t12.5\t1\n"
      "\t255\t90\t3\t1\t1\ttrue\t65280\t2\t3\t4\t5\t6\n"
      "\t4660\tfalse\ttrue\ttrue\t1\t3\t1\t2\t11.991\t標準|標準|Times New Roman|標準\n";
  std::string expected = "set\t0x00000000\n";
  for (std::size_t at = 0, next = 0; (next = set.find('\n', at)) != std::string::npos; at = next + 1) {
    expected += "set" + set.substr(at, next + 1 - at);
  }
  EXPECT_EQ(out, expected + "initialized\t11.991\t800\nsaved\t0\nundone\t1\t10.006\t標準|標準|標準|標準\n");
  std::string reloaded = "load\t0\n";
  for (std::size_t at = 0, next = 0; (next = set.find('\n', at)) != std::string::npos; at = next + 1) {
    reloaded += "loaded" + set.substr(at, next + 1 - at);
  }
  EXPECT_EQ(loaded, reloaded);
}

// What a macro does to boxes, each taken back by its own undo: a width, a
// link and a style read by name.
TEST_F(ScriptFrameStyle, AScriptSizesLinksAndStylesBoxesAndUndoTakesEachBack) {
  const std::string out = Run(std::string(kHelpers) +
      "local boxes, sel = doc.LayoutBoxes, doc.FrameSelections\n"
      "local a = boxes:Add('a', 10, 10, 40, 20)\n"
      "local b = boxes:Add('b', 60, 10, 40, 20)\n"
      "a.Width = 10.009\n"
      "a:Select()\n"
      "b:Select(false)\n"
      "out('link', sel:Link(), a.NextLink.Name)\n"
      "sel:Release()\n"
      "local s = b.Style\n"
      "s.ItemValue = {Alignment = 3}\n"
      "out('style', a.Width, b.Style.ItemValue.Alignment, b.Style.__FrameWidth)\n"
      "doc:Undo()\n"
      "out('undo style', b.Style.ItemValue.Alignment, a.NextLink.Name)\n"
      "doc:Undo()\n"
      "out('undo link', a.NextLink == nil, a.Width)\n"
      "doc:Undo()\n"
      "out('undo width', a.Width, a.Style.__FrameWidth)\n");
  EXPECT_EQ(out,
            "link\t0\tb\n"
            "style\t10.0\t3\t40.0\n"
            "undo style\t1\tb\n"
            "undo link\ttrue\t10.0\n"
            "undo width\t40.0\t40.0\n");
}

// A style object stands for its frame: once the frame is deleted, and when
// another frame takes its slot, it reads nothing and changes nothing.
TEST_F(ScriptFrameStyle, TheStyleOfADeletedBoxReadsNothingEvenWhenItsSlotIsTaken) {
  const std::string out = Run(std::string(kHelpers) +
      "local boxes = doc.LayoutBoxes\n"
      "local a = boxes:Add('a', 10, 10, 40, 20)\n"
      "local s = a.Style\n"
      "local id = a.FrameID\n"
      "a:Delete()\n"
      "out('deleted', s.__CharSize == nil, s.ItemValue == nil, s.__Font == nil, a.Style == nil)\n"
      "local b = boxes:Add('b', 10, 10, 40, 20)\n"
      "out('slot', b.FrameID == id, s.__CharSize == nil, s.__FrameWidth == nil)\n"
      "s.ItemValue = {Alignment = 3}\n"
      "out('put', s.ItemValueError == nil, b.Style.ItemValue.Alignment)\n");
  EXPECT_EQ(out,
            "deleted\ttrue\ttrue\ttrue\ttrue\n"
            "slot\ttrue\ttrue\ttrue\n"
            "put\ttrue\t1\n");
}


// A box's text writes as the box's own text layout says, whatever the text
// it stands in does: vertical text in a box on a horizontal page runs down
// the box, horizontal text in a box on a vertical page runs across it, as
// the printed characters show.
TEST_F(ScriptFrameStyle, ABoxsTextWritesInItsOwnDirectionWhateverThePageDoes) {
  const std::filesystem::path pdf = platform::testing::ScratchFile("mavo_frame_direction.pdf");
  const struct {
    int page;   // __TextFlow of the page setup: 1 horizontal, 2 vertical
    int box;    // of the box's style
    bool down;  // the box's characters stand one below the other
  } cases[] = {{1, 2, true}, {2, 1, false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.page);
    std::filesystem::remove(pdf);
    const std::string script = std::string(kHelpers) + testing::kPageSetupArguments +
        "local p = doc.PageSetup\n"
        "p:__Initialize()\n"
        "local v = values(p)\n"
        "v[5] = " + std::to_string(c.page) + "\n"
        "out('page', p:__SetDocumentStyle(table.unpack(v, 1, #NAMES)), p:Reflect())\n"
        "local STYLE = {'__TextFlow', '__TopMargin', '__BottomMargin', '__LeftMargin', '__RightMargin',\n"
        "  '__CharPitch', '__LinePitch', '__CharCount', '__LineCount', '__Justification', '__Wordwrap',\n"
        "  '__Hyphnation', '__HyphnationMargin', '__Abhesion', '__JESpace', '__ForbiddenMode', '__HangingMode',\n"
        "  '__PackingMode', '__Aligment', '__TabWidth', '__BasePosition', '__CharColor', '__CharRotate',\n"
        "  '__CharDot', '__CharReverse', '__CharWhiteout', '__CharShadow', '__CharShadowColor', '__UnderLine',\n"
        "  '__CancelLine', '__UpperLine', '__EncloseLine', '__PaintPattern', '__DecorationColor', 'AutoExpand',\n"
        "  'ParenOverlap', 'ColumnType', 'MarginUnit', 'InterCharUnit', 'CharSizeUnit', 'TabUnit'}\n"
        "local a = doc.LayoutBoxes:Add('a', 30, 30, 40, 40)\n"
        "local s = a.Style\n"
        "local w = {}\n"
        "for i, name in ipairs(STYLE) do w[i] = s[name] end\n"
        "w[1] = " + std::to_string(c.box) + "\n"
        "out('style', hex(s:__SetFrameStyle(table.unpack(w, 1, #STYLE))), a.Style.__TextFlow)\n"
        "a:Activate()\n"
        "doc.Edit:Insert('あいう')\n"
        "a:Deactivate()\n"
        "out('print', doc:PrintOut(1, 1, 1, false, 1, false, 0, false, 0, 0, 0, 0, 0, 0, 0, true))\n";
    platform::SetPrintDestination({pdf.string(), platform::PrintFileKind::kPdf, 1});
    const std::string out = Run(script);
    platform::ClearPrintDestination();
    // __SetDocumentStyle answers whether the page style changed.
    EXPECT_EQ(out, std::string("page\t") + (c.page == 2 ? "true" : "false") + "\t0\nstyle\t0x00000000\t" +
                       std::to_string(c.box) + "\nprint\t0\n");
    const std::vector<platform::testing::PdfWord> words = platform::testing::ReadPdfWords(pdf);
    std::filesystem::remove(pdf);
    if (std::system("command -v pdftotext >/dev/null 2>&1") != 0) GTEST_SKIP() << "no pdftotext";
    // Where each of the three characters was printed.
    std::vector<platform::testing::PdfWord> chars;
    for (const char* ch : {"あ", "い", "う"}) {
      for (const platform::testing::PdfWord& w : words) {
        const std::size_t at = w.text.find(ch);
        if (at == std::string::npos) continue;
        // A word of several characters: each takes its share of the box.
        const std::size_t n = w.text.size() / 3;
        const std::size_t k = at / 3;
        platform::testing::PdfWord one = w;
        if (n > 1 && w.xMax - w.xMin > w.yMax - w.yMin) {
          const double step = (w.xMax - w.xMin) / static_cast<double>(n);
          one.xMin = w.xMin + step * static_cast<double>(k);
          one.xMax = one.xMin + step;
        } else if (n > 1) {
          const double step = (w.yMax - w.yMin) / static_cast<double>(n);
          one.yMin = w.yMin + step * static_cast<double>(k);
          one.yMax = one.yMin + step;
        }
        chars.push_back(one);
        break;
      }
    }
    ASSERT_EQ(chars.size(), 3u) << out;
    for (std::size_t i = 1; i < chars.size(); ++i) {
      const double across = c.down ? chars[i].xMin - chars[0].xMin : chars[i].yMin - chars[0].yMin;
      const double along = c.down ? chars[i].yMin - chars[i - 1].yMin : chars[i].xMin - chars[i - 1].xMin;
      EXPECT_LT(std::abs(across), 1.0) << i;
      EXPECT_GT(along, 10.0) << i;  // 4.56 mm is 12.9 points
    }
  }
}

}  // namespace
}  // namespace mavo::host
