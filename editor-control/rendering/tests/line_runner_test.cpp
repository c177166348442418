/*
 * Follows a composed line from its segments to the calls on the canvas. BuildSegmentRecord turns
 * one segment and the paint settings into a mark, a font specification and a colour; CLineRunner
 * walks the line of a request, settles leaders and inline boxes on the way, and draws. Runner
 * tests build a new RunnerFixture for each case, so line, settings and log start fresh. The tag
 * tests leave the runner out and drive CDecoTag directly, with element payloads held in memory.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "editor-control/layout/line_box.h"
#include "editor-control/rendering/deco_tag.h"
#include "editor-control/rendering/gci_text.h"
#include "editor-control/rendering/line_runner.h"
#include "editor-control/rendering/tests/canvas_test_support.h"

namespace mavo::ovmavo {
namespace {

// A square cell of 370 by default. The text position is derived as x / 370, so x = 740 gives
// position 2.
ComposedSegment Text(char16_t code, std::int32_t x, std::int32_t width = 370, std::int32_t height = 370) {
  ComposedSegment s;
  s.code = code;
  s.x = x;
  s.width = width;
  s.height = height;
  s.textPosition = x / 370;
  return s;
}

// Holds everything a request points to. Request() hands out addresses of these members, so the
// fixture must outlive the runner built from it.
struct RunnerFixture {
  LoggedCanvas t{4000, 1000};
  PaintSettings settings;
  ComposedLine line;
  LineRequest Request() {
    LineRequest r;
    r.canvas = &t.canvas;
    r.line = &line;
    r.settings = &settings;
    r.charColour = 0;
    return r;
  }
};

// The result -1 means no mark, while 0 is a real mark number, as code 1 shows. The alternative
// flag turns the line feed's 65 into 69, the mark that code 16 has.
TEST(EditMarkTest, ControlCharactersPickTheirMarks) {
  struct Case {
    char16_t code;
    bool alternative;
    std::int32_t mark;
  } cases[] = {{9, false, 54},  {10, false, 65}, {10, true, 69},     {11, false, 67},    {12, false, 66},
               {13, false, 73}, {16, false, 69}, {18, false, 68},    {32, false, 77},    {0x3000, false, 77},
               {3, false, -1},  {5, false, -1},  {1, false, 0},      {u'A', false, -1},  {u'あ', false, -1}};
  for (const Case& c : cases) EXPECT_EQ(EditMarkOf(c.code, c.alternative), c.mark) << int(c.code);
}

TEST(EditMarkTest, TabAndIdeographicSpaceAreStretchedToTheirCell) {
  const PaintSettings settings;
  ComposedSegment tab = Text(9, 0, 740, 370);
  SegmentDrawRecord r = BuildSegmentRecord(tab, settings, false, false, nullptr, 0);
  EXPECT_EQ(r.mark, 54);
  EXPECT_EQ(r.spec.markCode, kMarkSpecCode);
  // The scale is in thousandths: 740 wide over 370 high gives 2000.
  EXPECT_EQ(r.spec.format.geometry.xScale, 2000);
  ComposedSegment space = Text(0x3000, 0, 370, 740);
  space.rotation = 900;  // turned: height over width
  r = BuildSegmentRecord(space, settings, false, false, nullptr, 0);
  EXPECT_EQ(r.mark, 77);
  EXPECT_EQ(r.spec.format.geometry.xScale, 2000);
  // Upright again, the same cell is measured width over height: 370 / 740 gives 500.
  space.rotation = 0;
  r = BuildSegmentRecord(space, settings, false, false, nullptr, 0);
  EXPECT_EQ(r.spec.format.geometry.xScale, 500);
  // A line feed is not stretched; flag 0x2000 turns its mark into 73.
  ComposedSegment feed = Text(10, 0);
  // With this flag a line feed shows the same mark as a carriage return.
  feed.attributeFlags = 0x2000;
  r = BuildSegmentRecord(feed, settings, false, false, nullptr, 0);
  EXPECT_EQ(r.mark, 73);
  EXPECT_EQ(r.spec.format.geometry.xScale, 1000);
}

// Only turns near the vertical swap the stretch: both ends of both ranges
// count, a negative turn is a large unsigned one.
TEST(EditMarkTest, OnlyNearVerticalEscapementsStretchByHeight) {
  // Angles are in tenths of a degree, and both ranges include their ends: 450 to 1350 and 2250 to
  // 3150. Inside them the cell gives 740 / 370 = 2000, outside 370 / 740 = 500, so a wrong limit
  // shows in both checks.
  const PaintSettings settings;
  struct Case {
    std::int32_t escapement;
    bool nearVertical;
  } cases[] = {{450, true},   {1350, true},  {2250, true},  {3150, true}, {900, true},  {449, false},
               {1351, false}, {2249, false}, {3151, false}, {0, false},   {1800, false}, {-1, false},
               {-900, false}};
  for (const Case& c : cases) {
    CharFontSpec spec;
    spec.font.escapement = c.escapement;
    EXPECT_EQ(IsNearVerticalEscapement(spec), c.nearVertical) << c.escapement;
    // The ideographic space's cell (370 wide, 740 high) is stretched by the same test.
    ComposedSegment space = Text(0x3000, 0, 370, 740);
    space.rotation = c.escapement;
    const SegmentDrawRecord r = BuildSegmentRecord(space, settings, false, false, nullptr, 0);
    EXPECT_EQ(r.spec.format.geometry.xScale, c.nearVertical ? 2000 : 500) << c.escapement;
  }
}

// In vertical writing the marks stand turned with their cells: the mark face's "@" form.
TEST(EditMarkTest, TurnedCellsTakeTheVerticalMarkFace) {
  const PaintSettings settings;
  for (const char16_t code : {u'\t', u'\n', u'\f', char16_t{0x3000}}) {
    for (const std::int32_t rotation : {0, 900, 2700}) {
      ComposedSegment s = Text(code, 0);
      s.rotation = rotation;
      const SegmentDrawRecord r = BuildSegmentRecord(s, settings, false, false, nullptr, 0);
      const std::u16string face(r.spec.font.faceName);
      // The constant begins with "@"; cutting that first character off gives the face expected for
      // upright cells.
      const std::u16string vertical(kFaceEditMarkVertical);
      EXPECT_EQ(face, rotation != 0 ? vertical : vertical.substr(1)) << int(code) << " " << rotation;
    }
  }
}

TEST(SegmentRecordTest, ColoursFollowAttributesAndSettings) {
  PaintSettings settings;
  ComposedSegment s = Text(u'a', 0);
  s.colour = 0x123456;
  s.rotation = 450;
  s.attributeCode = 74;
  // With attributes shown, attribute code 74 wins over the segment's own colour.
  EXPECT_EQ(BuildSegmentRecord(s, settings, false, false, nullptr, 0).colour, 0x00FF00u);
  s.attributeCode = 0;
  // Hiding the attributes drops the rotation as well as the colour, so the angle checked below is
  // 0.
  settings.flags &= ~kShowCharAttributes;
  SegmentDrawRecord r = BuildSegmentRecord(s, settings, false, false, nullptr, 0);
  EXPECT_EQ(r.colour, 0u) << "attributes hidden: the plain colour";
  EXPECT_EQ(r.spec.format.geometry.angle, 0);
  EXPECT_EQ(BuildSegmentRecord(s, settings, true, false, nullptr, 0).colour, 0x123456u) << "the colour flag keeps it";
  // Segment flag and setting are both in place here, and the result is red (the low byte of a
  // COLORREF) even though the colour flag is still passed.
  s.attributeFlags = 0x1000000;
  settings.flags |= kClippedInRed;
  EXPECT_EQ(BuildSegmentRecord(s, settings, true, false, nullptr, 0).colour, 0x0000FFu);
  const std::vector<COLORREF> table{0x111111, 0x222222};
  s.attributeFlags = 0;
  // An index of 1 picks the table's second entry, but only when the last argument carries 256;
  // with 0 the table is ignored and the segment keeps its own colour.
  s.colourIndex = 1;
  EXPECT_EQ(BuildSegmentRecord(s, settings, true, false, &table, 256).colour, 0x222222u);
  EXPECT_EQ(BuildSegmentRecord(s, settings, true, false, &table, 0).colour, 0x123456u);
}

// Such a leader cannot be settled when it is met: it waits for the segment after it. A tab or an
// ideographic space becomes a plain space. If no text follows, kind 3 falls back to a space and
// kind 5 to no character.
TEST(LineRunnerTest, LeaderOfCode200TakesTheNextCharacter) {
  struct Case {
    std::int32_t leaderKind;
    char16_t next;  // 0: no text after the leader
    char16_t expected;
  } cases[] = {{3, 9, u' '}, {3, u'X', u'X'}, {3, 0, u' '}, {5, 0, u'\0'}, {5, 0x3000, u' '}};
  for (const Case& c : cases) {
    RunnerFixture f;
    ComposedSegment leader = Text(0, 0, 1480);
    leader.kind = c.leaderKind;
    leader.leaderCode = 200;
    leader.leaderType = 3;
    f.line.segments.push_back(leader);
    if (c.next != 0) f.line.segments.push_back(Text(c.next, 1480));
    else f.line.segments.push_back(Text(u'Y', 1480));
    // The 'Y' pushed above stays in the line but no longer counts as text, so it must not turn up
    // as the leader's character.
    if (c.next == 0) f.line.segments.back().kind = 2;  // not text: the wait is cancelled
    CLineRunner runner(f.Request(), 1, 1);
    runner.RunLine();
    ASSERT_EQ(runner.LastLeaders().size(), 1u) << int(c.next);
    EXPECT_EQ(runner.LastLeaders()[0].character, c.expected) << int(c.next);
    EXPECT_EQ(runner.LastLeaders()[0].alignment, 2);
  }
}

// Codes 1 and 15 give form 1, without a character to check; 100 to 102 give form 2 with a fixed
// character. Codes 0 and 16 lie just outside and leave no leader at all, which the table writes as
// form 0.
TEST(LineRunnerTest, LeaderCodesPickTheirForm) {
  struct Case {
    std::int32_t code;
    std::int32_t form;
    char16_t character;
  } cases[] = {{1, 1, 0}, {15, 1, 0}, {100, 2, 0x2026}, {101, 2, 0x2025}, {102, 2, 0x30FB}, {16, 0, 0}, {0, 0, 0}};
  for (const Case& c : cases) {
    RunnerFixture f;
    ComposedSegment leader = Text(0, 0, 1480);
    leader.kind = 3;
    leader.leaderCode = c.code;
    leader.leaderOption = 1;
    f.line.segments.push_back(leader);
    f.line.segments.push_back(Text(u'a', 1480));
    CLineRunner runner(f.Request(), 1, 1);
    runner.RunLine();
    if (c.form == 0) {
      EXPECT_TRUE(runner.LastLeaders().empty()) << c.code;
      continue;
    }
    ASSERT_EQ(runner.LastLeaders().size(), 1u) << c.code;
    EXPECT_EQ(runner.LastLeaders()[0].form, c.form) << c.code;
    // The placement follows from leaderOption 1 and is the same for both forms.
    EXPECT_EQ(runner.LastLeaders()[0].placement, 128);
    if (c.form == 2) {
      EXPECT_EQ(runner.LastLeaders()[0].character, c.character) << c.code;
    }
  }
}

// The runner's second argument admits field cells, the third the remaining text. With one of each
// in the line, the number of DrawText calls equals the number of switches that are on.
TEST(LineRunnerTest, SwitchesChooseTheClassesOfText) {
  struct Case {
    std::int32_t marked, content;
    std::size_t texts;
  } cases[] = {{1, 1, 2}, {1, 0, 1}, {0, 1, 1}, {0, 0, 0}};
  for (const Case& c : cases) {
    RunnerFixture f;
    f.line.segments.push_back(Text(u'a', 0));
    ComposedSegment marked = Text(u'b', 5000);  // apart, so the two never share a run
    marked.y = 500;
    marked.layoutFlags = LayoutCell::kFieldCell;
    f.line.segments.push_back(marked);
    CLineRunner runner(f.Request(), c.marked, c.content);
    runner.RunLine();
    EXPECT_EQ(f.t.Count("DrawText"), c.texts) << c.marked << c.content;
  }
}

// Each kind of edit mark shows only under its display bit; the text beside it always.
TEST(LineRunnerTest, EditMarksFollowTheirDisplayBits) {
  struct Case {
    char16_t code;
    std::uint32_t bit;
  } cases[] = {{10, 0x10}, {13, 0x10}, {9, 0x80},   {32, 0x200},  {0x3000, 0x200},
               {12, 0x800000}, {11, 0x1000000}, {16, 0x2000000}, {18, 0x4000000}};
  for (const Case& c : cases) {
    std::size_t calls[2] = {};
    for (const bool on : {false, true}) {
      RunnerFixture f;
      // The flags hold this one bit or nothing, so a mark that depended on another bit would fail
      // to appear.
      f.settings.flags = on ? c.bit : 0;
      EXPECT_EQ(EditMarkShown(c.code, f.settings), on) << int(c.code);
      f.line.segments.push_back(Text(u'a', 0));
      ComposedSegment mark = Text(c.code, 5000);
      mark.y = 500;
      f.line.segments.push_back(mark);
      CLineRunner runner(f.Request(), 1, 1);
      runner.RunLine();
      // The whole log is measured, not just DrawText, because some marks, such as the tab's, are
      // drawn as figures with LineTo.
      calls[on] = f.t.log.size();
      // Without its bit only the letter is drawn.
      if (!on) {
        EXPECT_EQ(f.t.Count("DrawText"), 1u) << int(c.code);
      }
    }
    EXPECT_GT(calls[1], calls[0]) << int(c.code);
  }
}

// The line's boxes are matched to its segments of kind 6 by number. One segment with one box draws
// the inner text, two calls in all; with two boxes the numbers disagree, the inner line is left
// out and only the 'a' remains.
TEST(LineRunnerTest, InlineBoxesNeedOneRectanglePerBox) {
  for (const std::size_t boxes : {1u, 2u}) {
    RunnerFixture f;
    f.line.segments.push_back(Text(u'a', 0));
    ComposedSegment box = Text(0, 370, 740, 370);
    box.kind = 6;
    f.line.segments.push_back(box);
    ComposedLine inner;
    ComposedSegment in = Text(u'z', 0);
    // Set lower than the outer text, so the two cannot share a run and the calls can be counted.
    in.y = 600;
    inner.segments.push_back(in);
    for (std::size_t i = 0; i < boxes; ++i) f.line.boxes.push_back(inner);
    CLineRunner runner(f.Request(), 1, 1);
    runner.RunLine();
    EXPECT_EQ(f.t.Count("DrawText"), boxes == 1 ? 2u : 1u) << boxes;
  }
}

TEST(LineRunnerTest, LineEndsDrawFillsThenTextThenLines) {
  RunnerFixture f;
  ComposedSegment s = Text(u'a', 0);
  s.decorations.reverse = 1;
  s.decorations.underline = 1;
  f.line.segments.push_back(s);
  f.line.segments.push_back(Text(9, 370, 740));  // a tab: its mark after the text
  CLineRunner runner(f.Request(), 1, 1);
  runner.RunLine();
  std::ptrdiff_t fill = -1, text = -1, mark = -1, underline = -1;
  for (std::size_t i = 0; i < f.t.log.size(); ++i) {
    const std::string& call = f.t.log[i];
    // Notes the index of the first call with this prefix; -1 stands for a call that never came.
    const auto first = [&](std::ptrdiff_t& at, const char* name) {
      if (at < 0 && call.rfind(name, 0) == 0) at = static_cast<std::ptrdiff_t>(i);
    };
    first(fill, "DrawRectangle");
    first(text, "DrawText");
    first(mark, "LineTo");
    first(underline, "DrawExtLine");
  }
  // These must stop the test first: a missing call would leave -1, which is less than every index
  // and would satisfy the order checks below.
  ASSERT_GE(fill, 0);
  ASSERT_GE(text, 0);
  ASSERT_GE(mark, 0) << "the tab's mark is drawn as a figure";
  ASSERT_GE(underline, 0);
  EXPECT_LT(fill, text);
  EXPECT_LT(text, mark);
  EXPECT_LT(mark, underline);
}

// ---- Tag marks ------------------------------------------------------------------------------

class ElementsAt final : public TagElementSource {
 public:
  std::vector<std::uint8_t> payload;
  // Answers every position with the same payload, and an empty payload stands for an element that
  // can't be read.
  bool ReadElementAt(std::int32_t, std::vector<std::uint8_t>& out) const override {
    out = payload;
    return !payload.empty();
  }
};

// Draws into a bitmap but reports itself as a printer, so printer behaviour can be read from the
// call log.
class PrinterCanvas final : public CBmpCanvas {
 public:
  bool IsPrinterCanvas() const override { return true; }
};

// A one-character horizontal line with points mapped to themselves, the line context that the tag
// tests share.
class FixedLine final : public LineDrawContext {
 public:
  explicit FixedLine(CGciCanvas& canvas) : canvas_(canvas) {}
  CGciCanvas& Canvas() const override { return canvas_; }
  GciPoint MapPoint(GciPoint p) const override { return p; }
  bool IsVertical() const override { return false; }
  std::int32_t ReferenceSize() const override { return 370; }
  COLORREF DefaultColour() const override { return 0; }
  COLORREF PaperColour() const override { return kWhite; }
  std::int32_t MaxLineOffset() const override { return -1; }
  std::int32_t ViewMode() const override { return 1; }
  std::int32_t Baseline() const override { return 370; }
  std::int32_t CharacterCount() const override { return 1; }

 private:
  CGciCanvas& canvas_;
};

// The element code alone does not settle the kind. For 63 the first payload byte chooses; for 68
// that byte is a type, and with type 1 the byte at offset 4 decides between 18 and 19. Code 64
// needs no payload, while 68 without one gives 0, as do codes and values that have no mark.
TEST(TagMarkTest, KindsComeFromTheElementPayload) {
  ElementsAt elements;
  LoggedCanvas t;
  FixedLine line(t.canvas);
  CDecoTag tag(line, &elements);
  struct Case {
    std::int32_t code;
    std::vector<std::uint8_t> payload;
    std::int32_t kind;
  } cases[] = {
      {63, {0}, 1},
      {63, {1}, 2},
      {63, {2}, 3},
      {63, {3}, 0},
      {63, {4}, 5},
      {64, {}, 4},
      {68, {0}, 16},
      {68, {1, 0, 0, 0, 1, 0, 0, 0}, 18},
      {68, {1, 0, 0, 0, 7, 0, 0, 0}, 19},
      {68, {3, 1}, 33},
      {68, {4, 9}, 42},
      {68, {}, 0},
      {65, {0}, 0},
  };
  for (const auto& c : cases) {
    elements.payload = c.payload;
    EXPECT_EQ(tag.GetTagKind(c.code, 0), c.kind) << c.code << " " << c.payload.size();
  }
}

TEST(TagMarkTest, FieldBoxesOnlyShowOnScreens) {
  ElementsAt elements;
  struct Case {
    std::uint8_t type, second;
    std::uint8_t value;
    bool printer;
    bool drawn;
  } cases[] = {{3, 1, 0, true, false}, {3, 1, 0, false, true}, {1, 0, 1, true, true}, {1, 0, 1, false, true}};
  for (const Case& c : cases) {
    // Declared before the canvases so that it is destroyed after them, since a canvas may write to
    // it until it is gone.
    std::vector<std::string> log;
    PrinterCanvas printer;
    CBmpCanvas screen;
    CBmpCanvas& canvas = c.printer ? static_cast<CBmpCanvas&>(printer) : screen;
    GciHandle bitmap = 0;
    const GciRect size{0, 0, 2000, 2000};
    ASSERT_NE(canvas.CreateBitmap(&bitmap, &size, 0, 24), 0u);
    platform::GciSetCallLog(canvas.GetHandle(), &log);
    FixedLine line(canvas);
    // Type 3 makes the field box that printers leave out; type 1 with value 1 makes kind 18, which
    // is drawn on both canvases.
    elements.payload = {c.type, c.second, 0, 0, c.value, 0, 0, 0};
    CDecoTag tag(line, &elements);
    CharInfo ch;
    ch.elementCode = 68;
    ch.x = 100;
    ch.advance = 370;
    ch.height = 370;
    tag.AddTagCharacter(ch, 0);
    tag.Flush(1);
    std::size_t rectangles = 0;
    for (const auto& call : log) rectangles += call.rfind("DrawRectangle", 0) == 0 ? 1 : 0;
    EXPECT_EQ(rectangles > 0, c.drawn) << int(c.type) << " printer " << c.printer;
  }
}

TEST(TagMarkTest, NarrowRunsSlantByAThirdOfTheirWidth) {
  LoggedCanvas t;
  FixedLine line(t.canvas);
  // The polygons are asked for by kind, so no element source is needed.
  CDecoTag tag(line, nullptr);
  // h = 600: a wide run slants by h/6 = 100 and k = h/3 = 200.
  std::vector<GciPoint> p = tag.BuildTagPolygon(1, {0, 0, 1200, 600});
  ASSERT_EQ(p.size(), 4u);
  EXPECT_EQ(p[0].x, 100);
  // The right end is the width less k: 1200 - 200 = 1000.
  EXPECT_EQ(p[1].x, 1000);
  // w = 240 < h/3 + h/6 = 300: a = w/3 = 80, k = w - a = 160.
  p = tag.BuildTagPolygon(1, {0, 0, 240, 600});
  ASSERT_EQ(p.size(), 4u);
  EXPECT_EQ(p[0].x, 80);
  // 240 - 160 = 80: in a narrow run the first two points meet instead of crossing over.
  EXPECT_EQ(p[1].x, 80);
  EXPECT_EQ(tag.BuildTagPolygon(3, {0, 0, 1200, 600}).size(), 8u);
  // A run without width gives no points.
  EXPECT_TRUE(tag.BuildTagPolygon(2, {0, 0, 0, 600}).empty());
  EXPECT_EQ(CDecoTag::GetTagColour(1), 0x808000u);
  EXPECT_EQ(CDecoTag::GetTagColour(5), 0x008000u);
  EXPECT_EQ(CDecoTag::GetTagColour(19), 0xA0A0A0u);
  EXPECT_EQ(CDecoTag::GetTagColour(16), 0xC0C0C0u);
}

}  // namespace
}  // namespace mavo::ovmavo
