/*
 * Feeds characters to the line decorations and checks the calls, pixels, runs and boxes that come
 * out. A decoration takes each character with a kind and a colour: neighbours that agree can grow
 * one run, a change closes it, and Flush(1) draws what was collected. Line answers what a
 * decoration asks about its line, and LoggedCanvas keeps the calls as text, so many checks compare
 * strings or count names. The last test hands characters to a decoration table instead, which
 * gathers them into text runs by font specification.
 */
#include "editor-control/rendering/decorations.h"
#include "editor-control/rendering/tests/canvas_test_support.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace mavo::ovmavo {
namespace {

// A horizontal line whose points map to themselves, so logged coordinates equal layout
// coordinates. The two public fields can be changed between checks; a maxOffset of -1 sets no
// limit on how far a box may move.
class Line final : public LineDrawContext {
 public:
  explicit Line(CGciCanvas& canvas) : canvas_(canvas) {}
  CGciCanvas& Canvas() const override { return canvas_; }
  GciPoint MapPoint(GciPoint p) const override { return p; }
  bool IsVertical() const override { return false; }
  std::int32_t ReferenceSize() const override { return referenceSize; }
  COLORREF DefaultColour() const override { return 0x000000; }
  COLORREF PaperColour() const override { return kWhite; }
  std::int32_t MaxLineOffset() const override { return maxOffset; }
  std::int32_t ViewMode() const override { return 0; }
  std::int32_t Baseline() const override { return 800; }
  std::int32_t CharacterCount() const override { return 10; }
  std::int32_t referenceSize = 1000;
  std::int32_t maxOffset = -1;

 private:
  CGciCanvas& canvas_;
};

// Cells are 1000 wide and stand side by side: Char(1) covers 1000 to 2000.
CharInfo Char(std::int32_t index, std::int32_t height = 1000) {
  CharInfo c;
  c.index = index;
  c.x = index * 1000;
  c.advance = 1000;
  c.height = height;
  return c;
}

TEST(DecorationTest, EqualRunsMergeAndAColourChangeSplitsAtTheNewStart) {
  LoggedCanvas t;
  Line line(t.canvas);
  CDecoUnderLine under(line, true);
  const CharInfo a = Char(0), b = Char(1), c = Char(2);
  under.AddCharacter(1, 0x0000FF, &a);
  under.AddCharacter(1, 0x0000FF, &b);
  under.Flush(1);
  ASSERT_EQ(t.Count("DrawExtLine"), 1u);
  EXPECT_EQ(t.Calls("DrawExtLine")[0], "DrawExtLine 0 1062 2000 1062");  // the box moved out by 1000/16
  t.log.clear();
  CharInfo wide = b;
  // Trailing space belongs to the cell, so this run ends at 1000 + 1000 + 200 = 2200.
  wide.trailing = 200;
  under.AddCharacter(1, 0x0000FF, &a);
  under.AddCharacter(1, 0x00FF00, &wide);
  // Kind 0 with no character closes the open run, so the next character starts a third line
  // although its colour is the same.
  under.AddCharacter(0, 0, nullptr);
  under.AddCharacter(1, 0x00FF00, &c);
  under.Flush(1);
  const auto lines = t.Calls("DrawExtLine");
  ASSERT_EQ(lines.size(), 3u);
  EXPECT_EQ(lines[0], "DrawExtLine 0 1062 1000 1062");
  EXPECT_EQ(lines[1], "DrawExtLine 1000 1062 2200 1062");
  EXPECT_EQ(t.Count("SelectExtPen"), 0u);
  // One pen is made for each of the three runs, and the flush leaves no run stored.
  EXPECT_EQ(t.Count("CreateExtPen"), 3u);
  EXPECT_EQ(under.StoredRuns(), 0u);
}

TEST(DecorationTest, EqualFramesSideBySideKeepAGapOfSixty) {
  LoggedCanvas t;
  Line line(t.canvas);
  CDecoCFrameLine frame(line, false);
  CharInfo a = Char(0), b = Char(1);
  // Same element code and the break flag on both: the runs agree in kind and colour and still stay
  // two.
  a.elementCode = b.elementCode = 5;
  a.layoutFlags = b.layoutFlags = kLayoutBreakChar;
  frame.AddFrameCharacter(a);
  frame.AddFrameCharacter(b);
  frame.Flush(0);
  // Flush without drawing stores and forgets; collect again to look at the runs.
  frame.AddFrameCharacter(a);
  frame.AddFrameCharacter(b);
  // Closes the last run; without this it would still be open and not counted among the stored
  // ones.
  frame.AddCharacter(0, 0, nullptr);
  ASSERT_EQ(frame.StoredRuns(), 2u);
  EXPECT_EQ(frame.StoredRun(0).kind, 513);
  EXPECT_EQ(frame.StoredRun(0).colour, 0xFF00FFu);
  EXPECT_EQ(frame.StoredRun(1).rect.left - frame.StoredRun(0).rect.right, 60);
  // Different frame kinds meet without a gap.
  CDecoCFrameLine other(line, false);
  b.elementCode = 10;
  other.AddFrameCharacter(a);
  other.AddFrameCharacter(b);
  other.AddCharacter(0, 0, nullptr);
  ASSERT_EQ(other.StoredRuns(), 2u);
  EXPECT_EQ(other.StoredRun(1).rect.left, other.StoredRun(0).rect.right);
}

// The element code picks the kind and colour, but flags can override: code 53 gives 2817, or
// nothing with layout flag 0x2000000, and code 99 takes its kind from the character flags.
TEST(DecorationTest, FrameKindsByElementCodeAndFlags) {
  LoggedCanvas t;
  Line line(t.canvas);
  CDecoCFrameLine frame(line, false);
  struct Case {
    std::int32_t code;
    std::uint32_t layoutFlags, charFlags;
    std::int32_t kind;
    COLORREF colour;
  } cases[] = {
      {7, 0, 0, 257, 0xFF00FF},       {15, 0, 0, 1537, 0xFF0000},        {53, 0, 0, 2817, 0x404040},
      {53, 0x2000000, 0, 0, 0},       {70, 0, 0, 4097, 0x8080FF},        {99, 0, 0x100000, 3585, 0xFF00FF},
      {99, 0, 0x200000, 3844, 0xFF0000}, {0, 0, 0, 0, 0},
  };
  for (const auto& c : cases) {
    CharInfo ch = Char(0);
    ch.elementCode = c.code;
    ch.layoutFlags = c.layoutFlags;
    ch.charFlags = c.charFlags;
    // Both start at values that no case expects, so the rows expecting 0 prove that GetFrameKind
    // writes its results.
    std::int32_t kind = -1;
    COLORREF colour = 1;
    frame.GetFrameKind(ch, &kind, &colour);
    EXPECT_EQ(kind, c.kind) << c.code;
    EXPECT_EQ(colour, c.colour) << c.code;
  }
}

TEST(DecorationTest, LargeBoxesAreNotExtendedUnderSmallReferenceSizes) {
  LoggedCanvas t;
  Line line(t.canvas);
  struct Case {
    std::int32_t referenceSize, height;
    bool extended;
  } cases[] = {{1000, 1000, true}, {1000, 1763, false}, {1763, 2000, true}, {2000, 1000, true}};
  for (const auto& c : cases) {
    line.referenceSize = c.referenceSize;
    const CharInfo ch = Char(0, c.height);
    CDecoUnderLine under(line, true);
    CDecoReverseRect rect(line, true);
    const GciRect u = under.GetCharBox(ch);
    const GciRect r = rect.GetCharBox(ch);
    // An extended box grows by integer division: a height of 1000 moves the underline's bottom by
    // 1000 / 16 = 62 and the reverse box's top by 1000 * 11 / 100 = 110. Height 1763 over
    // reference 1000 stays as it is.
    EXPECT_EQ(u.bottom, c.height + (c.extended ? c.height / 16 : 0)) << c.referenceSize << " " << c.height;
    EXPECT_EQ(r.top, c.extended ? -(c.height * 11 / 100) : 0) << c.referenceSize << " " << c.height;
  }
  // The owner's maximum holds the move.
  line.referenceSize = 1000;
  // The move of 62 is cut to 20, hence 1020.
  line.maxOffset = 20;
  CDecoUnderLine under(line, true);
  EXPECT_EQ(under.GetCharBox(Char(0)).bottom, 1020);
}

TEST(DecorationTest, DotKindsDrawTheirMarkAndOthersNothing) {
  LoggedCanvas t;
  Line line(t.canvas);
  for (std::int32_t kind : {1, 2, 3}) {
    t.log.clear();
    CDecoDot dot(line, true);
    const CharInfo a = Char(2), b = Char(3);
    dot.AddCharacter(kind, 0, &a);
    dot.AddCharacter(kind, 0, &b);
    dot.Flush(1);
    if (kind == 3) {
      EXPECT_EQ(t.Count("DrawText"), 0u);
      EXPECT_EQ(t.Count("CreateFont"), 0u);
    } else {
      ASSERT_EQ(t.Count("DrawText"), 1u) << kind;
      // One call carries the marks of both characters: it starts 250 into the cell at 2000, and
      // the 2 is the number of codes.
      EXPECT_EQ(t.Calls("DrawText")[0], "DrawText 2250 0 2147483648 2 0");
    }
  }
}

TEST(DecorationTest, FilledKindsSelectAndRestoreAroundTheirBox) {
  LoggedCanvas t(40, 40);
  // Pixel units make the box of 5 to 15 readable directly from the bitmap.
  EXPECT_TRUE(t.canvas.SetUnit(kUnitPixel));
  Line line(t.canvas);
  line.referenceSize = 10;
  CDecoReverseRect reverse(line, true);
  CharInfo ch;
  ch.x = 5;
  ch.advance = 10;
  ch.height = 10;
  reverse.AddCharacter(2, 0x0000FF, &ch);
  // Cleared after collecting, so the counts below belong to the flush alone.
  t.log.clear();
  reverse.Flush(1);
  EXPECT_EQ(t.Count("CreateBrush"), 1u);
  EXPECT_EQ(t.Count("BeginFill"), 1u);
  EXPECT_EQ(t.Count("Delete"), 1u);
  EXPECT_EQ(t.Pixel(10, 5), 0x0000FFu);
  EXPECT_EQ(t.Pixel(15, 10), 0x0000FFu);  // grown by a pixel at the right and bottom
  EXPECT_EQ(t.Pixel(17, 5), kWhite);
  // The fill must leave the canvas in copy mode, or later drawing on it would be combined with
  // what lies beneath.
  std::int32_t rop = 0;
  EXPECT_TRUE(platform::GciGetRasterOp(t.canvas.GetHandle(), &rop));
  EXPECT_EQ(rop, kRopCopy);
}

TEST(DecorationTest, BoundLineOpensItsUnclosedEnds) {
  LoggedCanvas t;
  Line line(t.canvas);
  CDecoBoundLine bound(line, false);
  const CharInfo a = Char(0);
  bound.AddCharacter(1, 0, &a);
  bound.SetClosed(true, false);
  bound.Flush(1);
  // Three sides: top, bottom and the closed start; the end is open.
  EXPECT_EQ(t.Count("DrawExtFrame"), 1u);
}

TEST(TextRunCollectorTest, RunsAreKeyedBySpecificationAndLine) {
  LoggedCanvas t;
  Line line(t.canvas);
  CharFontSpec small, large, mark;
  small.font.height = 300;
  large.font.height = 600;
  mark.markCode = kMarkSpecCode;
  CDecorationTable table(line, true, 0);
  auto ch = [](std::int32_t x, const CharFontSpec* spec, char16_t code) {
    CharInfo c;
    c.x = x;
    c.advance = 100;
    c.spec = spec;
    c.code = code;
    return c;
  };
  for (const CharInfo& c : {ch(0, &small, u'あ'), ch(100, &large, u'い'), ch(200, &small, u'う'), ch(300, &mark, 65)}) {
    // Each character is offered to both collectors; the specification's markCode decides which one
    // keeps it, so 65 ends up in the mark run only.
    table.AddCharacter(c);
    table.Marks().AddCharacter(c);
  }
  ASSERT_EQ(table.Runs().size(), 2u);
  EXPECT_EQ(table.Runs()[0].codes, u"あう");
  // One offset for each code plus the end of the last cell: 200 + 100 = 300. The jump from 0 to
  // 200 is the room left for the character in the other font.
  EXPECT_EQ(table.Runs()[0].offsets, (std::vector<std::int32_t>{0, 200, 300}));
  ASSERT_EQ(table.Marks().Runs().size(), 1u);
  table.FlushRuns();
  table.Marks().FlushRuns();
  // The stored run of あ and う is drawn in two pieces around い: the text
  // goes out in the line's order, the mark run after it.
  const std::vector<std::string> drawn = t.Calls("DrawText");
  ASSERT_EQ(drawn.size(), 4u);
  std::vector<long> xs;
  // The number after the call's name is its x.
  for (const std::string& call : drawn) xs.push_back(std::stol(call.substr(call.find(' ') + 1)));
  EXPECT_LT(xs[0], xs[1]);
  EXPECT_LT(xs[1], xs[2]);
  EXPECT_EQ(table.Prototypes().size(), 13u);
}

}  // namespace
}  // namespace mavo::ovmavo
