/*
 * Composes lines that hold frame anchors and note references, and records what the composer asks
 * of the page side. ScriptedPages stands in for the pages: the tests set modes, sizes and answers
 * by id, and it lists the calls in the order they came. The checks cover where and when a frame is
 * placed, what a refusal does to FormatLine, and how a frame standing as a character gets its
 * size.
 */
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "editor-control/layout/anchor_placement.h"
#include "editor-control/layout/tests/line_composer_fixture.h"
#include "editor-control/model/element_editor.h"

namespace mavo::ovmavo {
namespace {

using testing::LineComposerTest;
using testing::kFeed;
using testing::kSize;
using testing::kTen;

constexpr std::uint16_t kFrameAnchor = 48;
constexpr std::uint16_t kNoteReference = 14;

// The meaning of a and b depends on what: for "place" they are the two coordinates, for "anchor"
// and "note" the line and the text position.
struct Call {
  std::string what;
  std::int32_t id;
  std::int32_t a;
  std::int32_t b;
  friend bool operator==(const Call&, const Call&) = default;
};

// Lets a failed comparison print the calls in readable form.
std::ostream& operator<<(std::ostream& out, const Call& c) {
  return out << c.what << "(" << c.id << ", " << c.a << ", " << c.b << ")";
}

// Pages as the tests script them: each frame's mode and switch, and the
// answer for each frame or note (1 unless set).
class ScriptedPages : public CAnchorPlacement {
 public:
  void SetCurrentLine(std::int32_t line) override { currentLine = line; }
  // Looking up a frame that was not scripted adds it with mode 0, so mode 0 is the default. The
  // switch for the line's top is false in the same way.
  std::int32_t GetFrameMode(std::int32_t frame) override { return modes[frame]; }
  bool PlacesAtLineTop(std::int32_t frame) override { return atTop[frame]; }
  bool GetFrameSize(std::int32_t frame, std::int32_t& width, std::int32_t& height) override {
    // Asked through count, so that a frame without a scripted size is reported as having none and
    // not as 0 by 0.
    if (!sizes.count(frame)) return false;
    width = sizes[frame].first;
    height = sizes[frame].second;
    return true;
  }
  std::int32_t GetFrameVerticalAlignment(std::int32_t frame) override { return alignments[frame]; }
  int PlaceAnchoredFrame(std::int32_t frame, std::int32_t a, std::int32_t b) override {
    calls.push_back({"place", frame, a, b});
    return Answer(frame);
  }
  int OnFrameAnchor(std::int32_t frame, std::int32_t position) override {
    // This call carries no line number, so the line last set through SetCurrentLine is recorded
    // with it.
    calls.push_back({"anchor", frame, currentLine, position});
    return Answer(frame);
  }
  int OnNoteAnchor(std::uint16_t note, std::int32_t line, std::int32_t position) override {
    calls.push_back({"note", note, line, position});
    return Answer(note);
  }
  int Answer(std::int32_t id) { return answers.count(id) ? answers[id] : 1; }

  std::map<std::int32_t, std::int32_t> modes;
  std::map<std::int32_t, bool> atTop;
  std::map<std::int32_t, std::pair<std::int32_t, std::int32_t>> sizes;
  std::map<std::int32_t, std::int32_t> alignments;
  std::map<std::int32_t, int> answers;
  std::vector<Call> calls;
  std::int32_t currentLine = -1;
};

class LineAnchorsTest : public LineComposerTest {
 protected:
  void SetUp() override {
    LineComposerTest::SetUp();
    // The composer works with a pointer to the member, so scripts changed between two compositions
    // take effect at once.
    anchors = &pages;
  }
  // Appends an element header of that type carrying id; its position.
  std::int32_t AppendAnchor(std::uint16_t type, std::int32_t id) {
    // Inserts before the text's last unit, which stays at the end. Later calls therefore append in
    // reading order.
    const std::int32_t at = mainText()->Count() - 1;
    CElementEditor editor(mainText(), &model());
    // The id is split with its low half first: 21 gives {21, 0}. A note reference carries only the
    // first unit, so its id has to fit into 16 bits.
    const char16_t payload[2] = {static_cast<char16_t>(id & 0xFFFF), static_cast<char16_t>(id >> 16)};
    EXPECT_GT(editor.InsertElementHeader(at, type, 0, 0, payload, type == kNoteReference ? 1 : 2, nullptr), 0);
    return at;
  }
  std::int32_t AppendText(const std::u16string& text) {
    const std::int32_t at = mainText()->Count() - 1;
    Insert(text, at);
    return at;
  }

  ScriptedPages pages;
};

TEST_F(LineAnchorsTest, AnchoredFramesArePlacedByTheirModes) {
  const std::int32_t f1 = AppendAnchor(kFrameAnchor, 11);
  AppendText(u"あ");
  AppendAnchor(kFrameAnchor, 12);
  AppendText(u"い");
  const std::int32_t f3 = AppendAnchor(kFrameAnchor, 13);
  AppendText(u"う");
  const std::int32_t f4 = AppendAnchor(kFrameAnchor, 14);
  // Frame 12 gets mode 0, although its anchor stands between two mode-1 frames, so the order of
  // calls cannot simply follow the text.
  pages.modes = {{11, 1}, {12, 0}, {13, 1}, {14, 2}};
  pages.atTop = {{11, true}, {13, false}};
  Compose(kTen);

  const CLayoutLine& line = *composer->GetLine(0);
  ASSERT_EQ(composer->GetLastLineIndex(), 1);
  EXPECT_TRUE(line.flags & CLayoutLine::kItemsPlaced);
  // Anchors take up no cell here: cell 0 is the first character and cell 1 the one after frame
  // 12's anchor, where that frame is placed.
  const LayoutCell& shown = *composer->GetLineBox()->GetCell(1);
  ASSERT_EQ(shown.code, u'い');
  const std::int32_t glyphTop = composer->GetGlyphTop(shown, line, composer->GetBaseLine(shown, line));
  const std::vector<Call> expected = {
      {"place", 11, 0, f1},           // mode 1 at the line's top, before the line is composed
      {"place", 12, kSize, glyphTop},  // mode 0 at the cell that shows it
      {"place", 13, kFeed, f3},        // mode 1 below the line
      {"anchor", 14, 0, f4},           // mode 2 by its position
  };
  EXPECT_EQ(pages.calls, expected);
}

TEST_F(LineAnchorsTest, OneRefusedFrameFailsTheLineAfterEveryFrameIsAsked) {
  AppendText(u"あ");
  AppendAnchor(kFrameAnchor, 12);
  AppendText(u"い");
  AppendAnchor(kFrameAnchor, 14);
  pages.modes = {{12, 0}, {14, 2}};
  Compose(kTen);
  // Compose has already asked for both frames, so its calls are dropped before the refusal is
  // counted.
  pages.calls.clear();
  pages.answers[12] = 0;
  EXPECT_EQ(composer->FormatLine(0), -2);
  // Frame 14 is still asked after frame 12 has refused; the failure is answered only at the end.
  ASSERT_EQ(pages.calls.size(), 2u);
  EXPECT_EQ(pages.calls[1].what, "anchor");

  pages.calls.clear();
  pages.answers.clear();
  pages.modes[12] = 1;
  pages.answers[12] = 0;
  EXPECT_EQ(composer->FormatLine(0), -2) << "a mode-1 frame listed at the top but placed at the end";
}

TEST_F(LineAnchorsTest, NoteReferencesAreHandedOverAndFoundAgain) {
  AppendText(u"あ");
  const std::int32_t n5 = AppendAnchor(kNoteReference, 5);
  AppendText(u"い");
  const std::int32_t n3 = AppendAnchor(kNoteReference, 3);
  AppendText(u"う\n" + std::u16string(3, u'え'));
  Compose(kTen);

  ASSERT_EQ(composer->GetLastLineIndex(), 2);
  const std::vector<Call> expected = {{"note", 5, 0, n5}, {"note", 3, 0, n3}};
  EXPECT_EQ(pages.calls, expected);
  EXPECT_TRUE(composer->GetLine(0)->flags & CLayoutLine::kNotesHandedOver);
  EXPECT_FALSE(composer->GetLine(1)->flags & CLayoutLine::kNotesHandedOver);
  // The search takes the first reference at or after the given position and stays within the line.
  // From n5 it finds 5, from n5 + 1 it finds 3, and 0xFFFF means that none is left.
  const struct {
    std::int32_t line;
    std::int32_t from;
    std::uint16_t note;
  } cases[] = {{0, 0, 5}, {0, n5, 5}, {0, n5 + 1, 3}, {0, n3 + 1, 0xFFFF}, {1, 0, 0xFFFF}, {2, 0, 0xFFFF}};
  for (const auto& c : cases) EXPECT_EQ(composer->FindNoteReference(c.line, c.from), c.note) << c.line << " " << c.from;

  pages.calls.clear();
  pages.answers[5] = 0;
  // Notes differ from frames here: the answer is -1 and not -2, and note 3 is not asked at all.
  EXPECT_EQ(composer->FormatLine(0), -1);
  EXPECT_EQ(pages.calls.size(), 1u) << "the first refusal fails the line at once";
}

// A frame placed as a character takes the frame's size and stands as its
// vertical alignment says; it is then placed at its own cell.
TEST_F(LineAnchorsTest, FramePlacedAsACharacterTakesTheFramesSize) {
  // Alignments 0 and 3 both give placement 0, and 2 gives 1. The value 7 is handled like 1 and
  // gives 2.
  const struct {
    std::int32_t alignment;
    std::uint8_t placement;
  } cases[] = {{0, 0}, {2, 1}, {3, 0}, {1, 2}, {7, 2}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.alignment);
    // set-up; the checks below read the outcome
    static_cast<void>(mainText()->DeleteUnits(0, mainText()->Count() - 1));
    AppendText(u"あ");
    AppendAnchor(kFrameAnchor, 21);
    // The unit 2 right behind the anchor makes the frame stand as a character: it gets cell 1, and
    // the next character moves to cell 2.
    AppendText(u"\x02い");
    pages.modes = {{21, 0}};
    pages.sizes = {{21, {2000, 1500}}};
    pages.alignments = {{21, c.alignment}};
    pages.calls.clear();
    Compose(kTen * 2);
    const CLineBox& box = *composer->GetLineBox();
    EXPECT_EQ(box.GetCell(1)->width, 2000);
    EXPECT_EQ(box.GetCell(1)->height, 1500);
    EXPECT_EQ(box.GetCell(1)->placement, c.placement);
    // The following cell starts after one character and the frame's width of 2000, so the frame
    // takes part in the line's advance.
    EXPECT_EQ(box.GetCell(2)->x, kSize + 2000);
    EXPECT_TRUE(composer->GetLine(0)->segments[0].flags & CLineSegment::kInlineObject);
    ASSERT_EQ(pages.calls.size(), 1u);
    EXPECT_EQ(pages.calls[0].a, kSize) << "placed at its cell";
  }
}

}  // namespace
}  // namespace mavo::ovmavo
