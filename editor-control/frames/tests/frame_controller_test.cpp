// The frame controller with its selection, setup and operations, over a
// frame table and a layout of one page, the control reduced to what it hears.

#include <gtest/gtest.h>

#include <array>

#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "editor-control/attributes/frame_text_layout_record.h"
#include "editor-control/frames/frame.h"
#include "editor-control/frames/frame_controller.h"
#include "editor-control/frames/frame_decoration_editor.h"
#include "editor-control/frames/frame_operation.h"
#include "editor-control/frames/frame_table.h"
#include "editor-control/frames/tests/frame_table_host_fixture.h"
#include "editor-control/frames/frame_streams.h"
#include "editor-control/textstore/streams/tests/compound_fixture.h"
#include "platform/storage/compound_file.h"
#include "platform/com/data_transfer.h"
#include "platform/com/com_ptr.h"
#include "platform/com/clipboard.h"
#include "editor-control/clipboard/edit_data_source.h"

namespace mavo::ovmavo::testing {
namespace {

using platform::WindowPoint;
using platform::WindowRect;

// What the control hears: flags, records, guidance, undo steps.
class HeardControl final : public FrameControllerHost {
 public:
  // Flags are kept as a set, so setting one twice leaves one entry and clearing one that is not
  // set changes nothing. The tests compare the whole set, so a flag too many fails them as surely
  // as a missing one.
  void SetStatusFlag(std::uint32_t n) override { flags.insert(n); }
  void ClearStatusFlag(std::uint32_t n) override { flags.erase(n); }
  void SetLastError(std::int32_t code) override { lastError = code; }
  void ReportError(std::int32_t code, std::int32_t) override { reported.push_back(code); }
  [[nodiscard]] bool IsMacroRecording() const override { return recording; }
  // Turns a record into one line: the function number, then each value after a space, with "mm"
  // before those marked as millimetres. Function 702 with a plain 1 and the millimetre values 5000
  // and 6000 becomes "702 1 mm5000 mm6000". The number is written as it came, in hundredths of a
  // millimetre, without conversion.
  void RecordMacro(std::int32_t function, const std::vector<FrameRecordValue>& values) override {
    std::string s = std::to_string(function);
    for (const FrameRecordValue& v : values) s += (v.millimetres ? " mm" : " ") + std::to_string(v.value);
    records.push_back(s);
  }
  void FireOperationGuidance(std::int32_t message) override { guidance.push_back(message); }
  void FireLock(bool, bool) override {}
  [[nodiscard]] bool IsBusy() const override { return false; }
  [[nodiscard]] bool IsDraftScreen() const override { return draft; }
  void InvalidatePageRect(std::int32_t l, std::int32_t t, std::int32_t r, std::int32_t b) override {
    redrawn.push_back({l, t, r, b});
  }
  void EndUndoStep() override { ++stepsEnded; }
  void RollbackUndoStep() override { ++rollbacks; }
  // The range is checked before the cast, because a negative kind would turn into a huge index
  // into the three refusals. Kinds outside 0 to 2 are answered with 0, which means the place takes
  // the frame.
  [[nodiscard]] std::int32_t CheckPlacementAtCaret(std::int32_t kind) override {
    return kind >= 0 && kind <= 2 ? refusals[static_cast<std::size_t>(kind)] : 0;
  }
  [[nodiscard]] bool IsCaretWithinItsArea() override { return !caretOutsideArea; }
  [[nodiscard]] bool InsertAnchorAtCaret(std::int32_t index, std::int32_t) override {
    anchored.push_back(index);
    return true;
  }
  [[nodiscard]] bool RemoveAnchor(std::int32_t) override { return false; }
  // A refusal comes before the pair is noted, so besides lists just the copies that did get an
  // anchor. The duplicate test relies on this to find the copies by their index.
  [[nodiscard]] bool InsertAnchorBeside(std::int32_t index, std::int32_t beside) override {
    if (refuseBeside) return false;
    besides.push_back({index, beside});
    return true;
  }
  // With the text size left at 0 x 0 a box of any size from 0 up fits. A test that wants a resize
  // to fail sets the size its text needs first.
  [[nodiscard]] bool BoxTextFits(std::int32_t, std::int32_t width, std::int32_t height) override {
    return width >= textWidth && height >= textHeight;
  }
  FrameOperationLayout* GetOperationLayout() override { return layout; }

  std::set<std::uint32_t> flags;
  std::vector<std::string> records;
  std::vector<std::int32_t> guidance;
  std::vector<std::int32_t> reported;
  std::vector<WindowRect> redrawn;
  std::vector<std::int32_t> anchored;
  std::vector<std::pair<std::int32_t, std::int32_t>> besides;  // (copy, its frame)
  bool refuseBeside = false;
  bool caretOutsideArea = false;
  std::int32_t lastError = 0;
  // 0 accepts the place; another value is handed back by CheckPlacementAtCaret unchanged, so that
  // a test can recognise its own code in the controller's answer.
  std::array<std::int32_t, 3> refusals{};  // by anchor kind
  std::int32_t textWidth = 0, textHeight = 0;
  int stepsEnded = 0, rollbacks = 0;
  bool recording = false;
  bool draft = false;
  // Borrowed, not owned: it points at the fixture's layout, which has to outlive this object. It
  // is null until the fixture's SetUp sets it.
  FrameOperationLayout* layout = nullptr;
};

// Two pages of 21000 x 29700, each a body area inset by 2000.
class OnePageLayout final : public FrameOperationLayout {
 public:
  // Pages 0 and 1 exist and have the same rectangle. For another page the answer is false and out
  // is left as it was. The second page lets a test take the pointer to a valid page that is not
  // the one the operation began on.
  bool GetPageRect(std::int32_t page, WindowRect& out) override {
    if (page < 0 || page > 1) return false;
    out = {0, 0, 21000, 29700};
    return true;
  }
  // The point is not looked at: a position in the page's margin gets the body area too. Tests can
  // therefore place the pointer freely without leaving the area.
  bool AreaAt(std::int32_t page, WindowPoint, bool, Area& out) override {
    if (page < 0 || page > 1) return false;
    out = Body();
    return true;
  }
  bool AreaById(std::int32_t, Area& out) override {
    out = Body();
    return true;
  }
  // Answers from what Placed put into rects; a frame that was only added has no entry and counts
  // as not laid out. Commits do not write here, so after a move the next operation on the same
  // frame starts again from the rectangle the test gave it.
  bool FrameRect(std::int32_t index, std::int32_t, WindowRect& out) override {
    auto it = rects.find(index);
    if (it == rects.end()) return false;
    out = it->second;
    return true;
  }
  bool FrameArea(std::int32_t, Area& out) override {
    out = Body();
    return true;
  }
  // The first value, 2, is the body's area kind. The rectangle is the page less 2000 on each side:
  // 21000 - 2000 = 19000 and 29700 - 2000 = 27700. Tests of line anchored frames measure across
  // from its left edge at 2000.
  static Area Body() { return Area{2, {2000, 2000, 19000, 27700}, false, 1, -1, -1}; }
  std::map<std::int32_t, WindowRect> rects;
};

// Joins the frame table of the base fixture to a real controller, whose host and layout are the
// two classes above. Members are destroyed in reverse order, so the controller goes first, and
// with it the HeardControl it owns, while the layout and the base's table are still there.
class FrameControllerTest : public FrameTableFixture {
 protected:
  // The order matters. The base makes the table ready, the plain pointer to the host is taken
  // before the unique_ptr is moved into the controller, and the host knows its layout before the
  // controller can ask for it. After the move the controller owns the host, and control is valid
  // just as long as frames holds that controller.
  void SetUp() override {
    FrameTableFixture::SetUp();
    auto heard = std::make_unique<HeardControl>();
    control = heard.get();
    control->layout = &layout;
    frames = std::make_unique<CFrameController>(std::move(heard));
    frames->SetFrameTable(&table);
  }
  // A frame of the kind laid out at r on page 0 with the anchor kind.
  std::int32_t Placed(std::int16_t kind, WindowRect r, std::int16_t anchorKind = 2) {
    const std::int32_t index = Add(kind);
    table.SetPlacementType(index, anchorKind);
    // Placing also stacks the frame on top of those placed before: five frames placed in turn hold
    // the positions 1 to 5, which the stacking tests start from.
    table.PlaceFrame(0, 0, index, {0, 0}, r, 1);
    // The layout has to give the same rectangle as the table, since it is the layout the
    // operations ask for a frame's place. An index that is used again after ResetFrames overwrites
    // its old entry here.
    layout.rects[index] = r;
    return index;
  }
  // The check inside is an EXPECT because a function that returns a value cannot use ASSERT. If
  // there is no ghost rectangle the test is marked as failed and goes on with a rectangle of
  // zeros.
  WindowRect Ghost(const CFrameOperation& op, std::int32_t i = 0) {
    WindowRect r{};
    EXPECT_TRUE(op.GetGhostRect(i, r));
    return r;
  }

  HeardControl* control = nullptr;
  OnePageLayout layout;
  std::unique_ptr<CFrameController> frames;
};

bool SameRect(const WindowRect& a, const WindowRect& b) {
  return a.left == b.left && a.top == b.top && a.right == b.right && a.bottom == b.bottom;
}

// The caret's area kind decides first which anchor kinds a frame may take:
// text areas (body 2, head 3, a box's text 4) take all three, a page
// decoration (9) a frame standing in its text only, the body alone a page
// frame; a merge field's text (8) or an object (6) none.
TEST(FramePlacementAreas, EachAreaKindTakesTheAnchorKindsItsTextAllows) {
  struct Case {
    std::int32_t area;
    // The answers expected for anchor kinds 0, 1 and 2, where 0 accepts. A refusal code belongs to
    // the anchor kind and not to the area: area 3 gives 0, 0, 0x0101138F, so it takes a frame in
    // the text or at a line but no page frame. In this table area 2 is the one that takes a page
    // frame.
    std::int32_t inText, atLine, onPage;
  } cases[] = {
      {2, 0, 0, 0},
      {3, 0, 0, 0x0101138F},
      {4, 0, 0, 0x0101138F},
      {9, 0, 0x0101138C, 0x0101138F},
      {8, 0x0101138D, 0x0101138C, 0x0101138F},
      {6, 0x0101138D, 0x0101138C, 0x0101138F},
      {0, 0x0101138D, 0x0101138C, 0x0101138F},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(CFrameController::AreaRefusal(0, c.area), c.inText) << c.area;
    EXPECT_EQ(CFrameController::AreaRefusal(1, c.area), c.atLine) << c.area;
    EXPECT_EQ(CFrameController::AreaRefusal(2, c.area), c.onPage) << c.area;
    // Kind 3 gets 0 even in areas 6 and 0, which refuse the three known kinds. An answer of 0
    // therefore does not show that the anchor kind exists; a caller has to hold the kind within 0
    // to 2 itself.
    EXPECT_EQ(CFrameController::AreaRefusal(3, c.area), 0) << "another anchor kind asks nothing";
  }
}

TEST_F(FrameControllerTest, ANewControllerSaysNoFrameIsSelected) {
  // Nothing has been selected yet, so these two flags come from building the controller and giving
  // it the table. They are the same two that an emptied selection shows.
  EXPECT_EQ(control->flags, (std::set<std::uint32_t>{41, 25}));
}

TEST_F(FrameControllerTest, TheSelectionKeepsItsOrderAndRefusesFiguresAndRepeats) {
  const std::int32_t a = Add(CFrameBase::kLayoutBox);
  const std::int32_t b = Add(CFrameBase::kMergeField);
  const std::int32_t c = Add(CFrameBase::kLayoutBox);
  const std::int32_t figure = Add(CFrameBase::kFigure);
  CFrameSelection& sel = frames->GetSelection();
  // The frame made last among the boxes is selected first, so that the order of selection cannot
  // be mistaken for the order of the indices in the table.
  ASSERT_TRUE(sel.Select(c));
  ASSERT_TRUE(sel.Select(a));
  ASSERT_TRUE(sel.Select(b));
  EXPECT_FALSE(sel.Select(a)) << "already selected";
  // A figure is refused for its kind and 99 because the table has no such frame. Neither leaves a
  // trace: position 3 still answers -1 further down.
  EXPECT_FALSE(sel.Select(figure));
  EXPECT_FALSE(sel.Select(99));
  // A position before the first or past the last answers -1, which no frame has as its index, so
  // callers may run off the end of the selection without asking for the count.
  EXPECT_EQ(sel.GetAt(-1), -1);
  EXPECT_EQ(sel.GetAt(0), c) << "the first selected comes first";
  EXPECT_EQ(sel.GetAt(2), b);
  EXPECT_EQ(sel.GetAt(3), -1);
  EXPECT_TRUE(table.GetFrame(a)->IsSelected());
  // Taking out the middle one closes the gap, from c, a, b to c, b, and clears the mark on the
  // frame itself. The mark and the list have to change together, since both are asked whether a
  // frame is selected.
  ASSERT_TRUE(sel.Deselect(a));
  EXPECT_FALSE(sel.Deselect(a));
  EXPECT_FALSE(table.GetFrame(a)->IsSelected());
  EXPECT_EQ(sel.Indices(), (std::vector<std::int32_t>{c, b}));
}

TEST_F(FrameControllerTest, SelectionFlagsFollowTheKindsSelected) {
  const std::int32_t box = Add(CFrameBase::kLayoutBox);
  const std::int32_t field = Add(CFrameBase::kMergeField);
  const std::int32_t object = Add(CFrameBase::kEmbeddedObject);
  struct Case {
    std::vector<std::int32_t> selected;
    // The whole set expected for a selection. Flag 21 goes with a box, 22 with a merge field and
    // 20 with an object; 19 joins them once more than one frame is selected, and 41 with 25 stand
    // for an empty selection.
    std::set<std::uint32_t> flags;
  } const cases[] = {
      {{}, {41, 25}},
      {{box}, {21}},
      {{field}, {22}},
      {{object}, {20}},
      {{box, field}, {19, 21, 22}},
      {{box, field, object}, {19, 20, 21, 22}},
  };
  for (const Case& c : cases) {
    // The cases share one controller, so the selection of the case before has to go first. This
    // also checks that the flags of kinds no longer selected are taken back.
    frames->GetSelection().Clear();
    for (std::int32_t i : c.selected) ASSERT_TRUE(frames->GetSelection().Select(i));
    // Flag 7 is left out of the comparison, because the rows name just the flags that depend on
    // which kinds are selected.
    control->flags.erase(7);
    EXPECT_EQ(control->flags, c.flags) << c.selected.size();
  }
}

TEST_F(FrameControllerTest, TheSetupStartsAtItsDefaultsAndConvertsPuts) {
  CFrameSetup& s = frames->GetSetup();
  // The fields count from 0 while the values put from outside count from 1, hence the + 1: the
  // default Type 2 is stored as anchor kind 1, and PutType(3) below stores 2.
  EXPECT_EQ(s.anchorKind + 1, 2);
  EXPECT_EQ(s.hAlign + 1, 1);
  EXPECT_EQ(s.vAlign + 1, 1);
  EXPECT_EQ(s.wrapStyle + 1, 2);
  EXPECT_EQ(s.wrapGap, 200);
  EXPECT_EQ(s.textDirection, 1);
  EXPECT_EQ(s.mergeIndex, 1);
  // Type 4 would become anchor kind 3, past the last one. The put is dropped without an error and
  // the kind stays at its default of 1.
  s.PutType(4);
  EXPECT_EQ(s.anchorKind, 1) << "Type 4 is ignored";
  s.PutType(3);
  EXPECT_EQ(s.anchorKind, 2);
  // Millimetres are stored as whole hundredths with the rest cut off: 2.345 mm is a little over
  // 234.5 hundredths and becomes 234, where rounding to the nearest would give 235.
  ASSERT_TRUE(s.PutTextMargin(2.345));
  EXPECT_EQ(s.wrapGap, 234);
  // The value is far beyond what a 32-bit integer holds. The put has to fail before any
  // conversion, and the gap stays at the 234 put last.
  EXPECT_FALSE(s.PutTextMargin(1e300));
  EXPECT_EQ(s.wrapGap, 234);
  // The direction counts from 1 in the setup and from 0 in the spec, so 2 becomes the flag 1. The
  // anchor kind is handed on as it is stored, 2 for Type 3.
  s.textDirection = 2;
  FrameSpec spec;
  s.FillSpec(spec);
  EXPECT_EQ(spec.placementType, 2);
  EXPECT_EQ(spec.textMargin, 234);
  EXPECT_EQ(spec.textDirectionFlag, 1);
}

TEST_F(FrameControllerTest, ASecondBoxOfTheSameNameIsRefusedButAFieldMayShareIt) {
  FrameSpec spec;
  spec.kind = CFrameBase::kLayoutBox;
  spec.name[0] = u'A';
  // The last two values are width and height, not the far edges: 40 mm gives the box a width of
  // 4000, where edges at 10 and 40 would give 3000.
  spec.SetRectMillimetres(10, 10, 40, 20);
  const std::int32_t first = frames->CreateFrameFromSpec(spec);
  ASSERT_GE(first, 0);
  EXPECT_EQ(table.GetWidth(first), 4000);
  FrameSpec again = spec;
  // The name is checked before a frame is left in the table: the answer is -1 and the count of
  // boxes stays at 1.
  EXPECT_EQ(frames->CreateFrameFromSpec(again), -1);
  EXPECT_EQ(table.CountOfKind(CFrameBase::kLayoutBox), 1);
  FrameSpec field = spec;
  field.kind = CFrameBase::kMergeField;
  EXPECT_GE(frames->CreateFrameFromSpec(field), 0);
  FrameSpec object = spec;
  object.kind = CFrameBase::kEmbeddedObject;
  // The object gets a name nobody has taken, so that its refusal cannot come from the check on
  // names.
  object.name[0] = u'B';
  EXPECT_EQ(frames->CreateFrameFromSpec(object), -1) << "objects wait for their client item";
}

TEST_F(FrameControllerTest, FittingIntoAnAreaKeepsTheProportions) {
  std::int32_t w = 30000, h = 10000;
  // Width and height are changed in place. With the width alone asked for, 30000 is halved to
  // 15000 and the height follows from 10000 to 5000.
  EXPECT_TRUE(CFrameController::FitIntoArea(15000, 20000, w, h, CFrameController::kFitWidth));
  EXPECT_EQ(w, 15000);
  EXPECT_EQ(h, 5000);
  w = 30000;
  h = 10000;
  // Both limits hold one after the other: the width brings 30000 x 10000 to 15000 x 5000, then the
  // height of 2000 takes another two fifths of that, 6000 x 2000. The values had to be set again
  // because the first call overwrote them.
  EXPECT_TRUE(CFrameController::FitIntoArea(15000, 2000, w, h, CFrameController::kFitWidth | CFrameController::kFitHeight));
  EXPECT_EQ(w, 6000);
  EXPECT_EQ(h, 2000);
  w = 100;
  h = 0;
  // Here both measures already lie within the area, 100 against 15000 and 0 against 2000. The
  // answer is false.
  EXPECT_FALSE(CFrameController::FitIntoArea(15000, 2000, w, h, 3)) << "nothing to shrink";
}

TEST_F(FrameControllerTest, OwnDocumentsAndTextsAreNotEmbedded) {
  // The extension is compared without regard to case. The message gives the name's length, because
  // a char16_t string does not print as text in a narrow stream.
  for (const char16_t* name : {u"a.omd", u"A.OMD", u"b.Omt", u"c.oaw", u"d.txt", u"e.OXW"}) {
    EXPECT_TRUE(CFrameController::IsOwnDocumentFile(name)) << std::u16string(name).size();
  }
  // Near misses: a name without a dot, an extension one letter short and one a letter too long.
  // The extension has to match as a whole, neither as a prefix nor as the end of the bare name.
  for (const char16_t* name : {u"a.doc", u"omd", u"b.om", u"c.oaww", u"d.pdf"}) {
    EXPECT_FALSE(CFrameController::IsOwnDocumentFile(name));
  }
}

TEST_F(FrameControllerTest, SortingByStackingIsStable) {
  const std::int32_t a = Add(CFrameBase::kLayoutBox);
  const std::int32_t b = Add(CFrameBase::kLayoutBox);
  const std::int32_t c = Add(CFrameBase::kLayoutBox);
  for (std::int32_t i : {b, c, a}) ASSERT_TRUE(frames->GetSelection().Select(i));
  CFrameSelectionSnapshot snapshot(frames->GetSelection());
  EXPECT_EQ(snapshot.GetCount(), 3) << "the live count until copied";
  // From here the snapshot holds its own copy of the indices, which sorting may rearrange without
  // touching the order of the live selection.
  ASSERT_TRUE(snapshot.Load(true));
  // With true the topmost comes first. Selected as b, c, a, the frames come out as c, b, a, so the
  // order is that of the stacking and not that of the selection.
  snapshot.SortByZOrder(table, true);
  EXPECT_EQ(snapshot.GetAt(0), c);
  EXPECT_EQ(snapshot.GetAt(1), b);
  EXPECT_EQ(snapshot.GetAt(2), a);
  table.SwapStackPositions(a, b);  // a over b, both under c
  // Loading again throws away the sorted order and takes the selection's own, b, c, a. With false
  // the lowest comes first, and after the swap that is b, then a, then c.
  ASSERT_TRUE(snapshot.Load(true));
  snapshot.SortByZOrder(table, false);
  EXPECT_EQ(snapshot.GetAt(0), b);
  EXPECT_EQ(snapshot.GetAt(1), a);
  EXPECT_EQ(snapshot.GetAt(2), c);
  // A kind of -1 matches whatever kind the frames have.
  EXPECT_TRUE(snapshot.AllOfKind(table, -1));
}

TEST_F(FrameControllerTest, EqualStackingKeepsTheFormerOrder) {
  // Frames not yet stacked share position 0.
  std::vector<std::int32_t> indices;
  for (int i = 0; i < 4; ++i) indices.push_back(Add(CFrameBase::kLayoutBox));
  CFrameSelection lone(&table, nullptr);
  for (std::int32_t i : {indices[2], indices[0], indices[3]}) ASSERT_TRUE(lone.Select(i));
  CFrameSelectionSnapshot snapshot(lone);
  // The copy is made before the stacking is changed below. Sorting must therefore read the
  // positions from the table at that moment and not from anything kept at loading.
  ASSERT_TRUE(snapshot.Load(true));
  // A move to position 1 pushes those already there up by one, so the frame moved last ends
  // lowest. That is indices[3], which was selected last, so the sort has to bring it from the end
  // to the front.
  table.MoveToStackPosition(indices[2], 1);
  table.MoveToStackPosition(indices[0], 1);
  table.MoveToStackPosition(indices[3], 1);
  // Now 3 lowest; 0 and 2 above it in that order.
  snapshot.SortByZOrder(table, false);
  EXPECT_EQ(table.GetStackPosition(snapshot.GetAt(0)), 1);
}

TEST_F(FrameControllerTest, LinkingIntoOwnChainIsRefused) {
  const std::int32_t a = Add(CFrameBase::kLayoutBox);
  const std::int32_t b = Add(CFrameBase::kLayoutBox);
  const std::int32_t c = Add(CFrameBase::kLayoutBox);
  // The first argument leads to the second: the chain is now b, a. Linking a on to b would close
  // it into a ring, and a walk along the next links would never end.
  ASSERT_TRUE(table.LinkFrames(b, a));
  EXPECT_FALSE(frames->CanLink(a, a));
  EXPECT_FALSE(frames->CanLink(a, b)) << "b's chain already leads to a";
  EXPECT_FALSE(frames->CanLink(b, a));
  // c is in no chain and a is the tail of its own, so nothing leads back.
  EXPECT_TRUE(frames->CanLink(a, c));
}

TEST_F(FrameControllerTest, AFrameIsRedrawnTwoMillimetresWider) {
  const std::int32_t box = Placed(CFrameBase::kLayoutBox, {0, 0, 1000, 500});
  // The border is 200, 2 mm, on each of the four sides, so a frame 1000 wide is redrawn over 1400.
  // The rectangle may reach beyond the page, here to -200.
  ASSERT_TRUE(frames->InvalidateFrame(box));
  ASSERT_EQ(control->redrawn.size(), 1u);
  EXPECT_TRUE(SameRect(control->redrawn[0], {-200, -200, 1200, 700}));
  control->draft = true;
  EXPECT_FALSE(frames->InvalidateFrame(box)) << "nothing is redrawn on the draft screen";
  EXPECT_EQ(control->redrawn.size(), 1u);
}

// An object tracks at a 2 mm square laid out or not: its own size as the
// least size of a resize would keep it from ever being made smaller.
TEST_F(FrameControllerTest, AnObjectTracksAtTwoMillimetresSquareLaidOutOrNot) {
  // Added without being placed, so the layout has no rectangle for this object. The size must come
  // out all the same.
  const std::int32_t object = Add(CFrameBase::kEmbeddedObject);
  ASSERT_TRUE(frames->GetSelection().Select(object));
  std::int32_t w = 0, h = 0;
  ASSERT_TRUE(frames->GetTrackSize(w, h));
  EXPECT_EQ(w, 200);
  EXPECT_EQ(h, 200);
  // The track size is given for a single selected frame, so the first object has to leave the
  // selection before the placed one is asked about.
  frames->EndFrameSelection();
  // The object is 6000 x 3000 here, yet the answer stays 200 x 200.
  const std::int32_t placed = Placed(CFrameBase::kEmbeddedObject, {1000, 1000, 7000, 4000});
  ASSERT_TRUE(frames->GetSelection().Select(placed));
  ASSERT_TRUE(frames->GetTrackSize(w, h));
  EXPECT_EQ(w, 200);
  EXPECT_EQ(h, 200);
  ASSERT_TRUE(frames->GetSelection().Select(object));
  const std::int32_t box = Add(CFrameBase::kLayoutBox);
  ASSERT_TRUE(frames->GetSelection().Select(box));
  EXPECT_FALSE(frames->GetTrackSize(w, h)) << "only with one frame selected";
}

// An embedded object resizes in proportion from every corner, from a side
// only in a prepared operation (unit state 4); a layout box never does.
TEST_F(FrameControllerTest, OnlyAnObjectResizesInProportionFromACornerOrInAPreparedOperation) {
  struct Row {
    std::int16_t kind;
    std::int32_t hitCode;
    int unitState;
    bool proportional;
  };
  // Codes 4 to 7 act as sides and 8 to 11 as corners. The rows take the ends of both runs, and
  // also 3 and 12 just outside them, which stay free even in unit state 4.
  const Row rows[] = {
      {CFrameBase::kEmbeddedObject, 8, 2, true},   {CFrameBase::kEmbeddedObject, 11, 2, true},
      {CFrameBase::kEmbeddedObject, 9, 4, true},   {CFrameBase::kEmbeddedObject, 4, 2, false},
      {CFrameBase::kEmbeddedObject, 7, 2, false},  {CFrameBase::kEmbeddedObject, 4, 4, true},
      {CFrameBase::kEmbeddedObject, 7, 4, true},   {CFrameBase::kEmbeddedObject, 3, 4, false},
      {CFrameBase::kEmbeddedObject, 12, 4, false}, {CFrameBase::kLayoutBox, 8, 2, false},
      {CFrameBase::kLayoutBox, 11, 4, false},      {CFrameBase::kLayoutBox, 5, 4, false},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(std::to_string(row.kind) + " " + std::to_string(row.hitCode) + " " + std::to_string(row.unitState));
    // The frame of the row before is still selected, and the operation is meant to have one frame
    // of the row's own kind.
    frames->EndFrameSelection();
    const std::int32_t frame = Placed(row.kind, {1000, 1000, 7000, 4000});
    ASSERT_TRUE(frames->GetSelection().Select(frame));
    std::unique_ptr<CFrameOperation> tracker = frames->StartFrameUnitMode(2);
    ASSERT_NE(tracker, nullptr);
    frames->DecideProportional(*tracker, row.hitCode, row.unitState);
    EXPECT_EQ(tracker->KeepsProportions(), row.proportional);
    // The operation belongs to the test as a unique_ptr and is given back by moving it, which ends
    // it before the next row starts another on the same controller.
    frames->CancelOperation(std::move(tracker));
  }
}

// A box is never tracked smaller than its laid-out text with the margins
// around it, whatever its own size; until its text is laid out it has no
// track size at all.
TEST_F(FrameControllerTest, ABoxTracksAtLeastItsLaidOutTextAndItsMargins) {
  const std::int32_t box = Placed(CFrameBase::kLayoutBox, {0, 0, 6000, 4000});
  ASSERT_TRUE(frames->GetSelection().Select(box));
  std::int32_t w = 0, h = 0;
  EXPECT_FALSE(frames->GetTrackSize(w, h)) << "the text is not laid out";
  // The text's extent is filed under the index of the frame. As soon as it is there the box has a
  // track size; its own 6000 x 4000 plays no part.
  host.layout.extents[static_cast<std::int32_t>(table.GetFrame(box)->Index())] = {1500, 800};
  // This is a reference to the record in the table, so the margins set below are what GetTrackSize
  // reads. The width is 1500 + 200 + 300 = 2000 and the height 800 + 100 + 50 = 950.
  FrameTextLayout& text = *table.GetFrameTextLayout(box);
  text.LeftMargin = 200;
  text.RightMargin = 300;
  text.TopMargin = 100;
  text.BottomMargin = 50;
  ASSERT_TRUE(frames->GetTrackSize(w, h));
  EXPECT_EQ(w, 2000);
  EXPECT_EQ(h, 950);
}

TEST_F(FrameControllerTest, DeletingTwoNestedFramesTakesTheOuter) {
  const std::int32_t outer = Placed(CFrameBase::kLayoutBox, {1000, 1000, 9000, 9000});
  const std::int32_t inner = Placed(CFrameBase::kLayoutBox, {2000, 2000, 3000, 3000});
  const std::int32_t apart = Placed(CFrameBase::kLayoutBox, {10000, 1000, 12000, 3000});
  // The inner frame is selected first on purpose: it has to drop out although the frame around it
  // comes later in the selection. The others keep the order they were selected in.
  for (std::int32_t i : {inner, outer, apart}) ASSERT_TRUE(frames->GetSelection().Select(i));
  EXPECT_EQ(frames->OuterSelectedFrames(), (std::vector<std::int32_t>{outer, apart}));
  // Deleted frames leave the selection as well, while the inner one, which was passed over, stays
  // in the table and stays selected.
  ASSERT_TRUE(frames->TransferSelection(CFrameController::kTransferDelete));
  EXPECT_EQ(table.GetFrame(outer), nullptr);
  EXPECT_EQ(table.GetFrame(apart), nullptr);
  EXPECT_NE(table.GetFrame(inner), nullptr) << "only the outer frame is taken";
  EXPECT_EQ(frames->GetSelection().Indices(), (std::vector<std::int32_t>{inner}));
  EXPECT_FALSE(frames->TransferSelection(CFrameController::kTransferCopy)) << "copies wait for the clipboard";
}

TEST_F(FrameControllerTest, DeletingBoxesOfAChainLaysOutWhatStaysOfIt) {
  const struct {
    const char* name;
    std::vector<int> selected;  // boxes of the chain 0-1-2-3
    // What is laid out again is the head of the chain that stays, once, wherever the deleted box
    // stood: without the tail it is still box 0, without 0 and 1 it is box 2. When nothing stays,
    // nothing is laid out.
    std::vector<int> relaid;
    std::vector<int> chain;  // what stays, from its head
  } cases[] = {
      {"a middle box", {1}, {0}, {0, 2, 3}},
      {"the head", {0}, {1}, {1, 2, 3}},
      {"the head and the next", {0, 1}, {2}, {2, 3}},
      {"the tail", {3}, {0}, {0, 1, 2}},
      {"all of it", {0, 1, 2, 3}, {}, {}},
  };
  for (const auto& c : cases) {
    // Each case builds its chain in an empty table, so that neither links nor frames of the case
    // before take part.
    table.ResetFrames();
    host.layout.relaid.clear();
    std::int32_t box[4];
    // The boxes are 2000 wide and start 3000 apart, so none lies within another. Otherwise the
    // delete would take just the outer ones and leave part of the selection.
    for (int i = 0; i < 4; ++i) box[i] = Placed(CFrameBase::kLayoutBox, {1000 + 3000 * i, 1000, 3000 + 3000 * i, 2000});
    for (int i = 0; i < 3; ++i) ASSERT_TRUE(table.LinkFrames(box[i], box[i + 1])) << c.name;
    for (int i : c.selected) ASSERT_TRUE(frames->GetSelection().Select(box[i])) << c.name;
    ASSERT_TRUE(frames->TransferSelection(CFrameController::kTransferDelete)) << c.name;
    std::vector<std::int32_t> relaid;
    for (int i : c.relaid) relaid.push_back(box[i]);
    EXPECT_EQ(host.layout.relaid, relaid) << c.name;
    std::vector<std::int32_t> chain;
    for (int i : c.chain) chain.push_back(box[i]);
    std::vector<std::int32_t> walked;
    if (!chain.empty()) {
      std::int32_t at = chain.front();
      // The expected first box must really have become the head. Without this check the walk below
      // would pass even if a link back to a deleted box had been left in it.
      EXPECT_EQ(table.GetPrevLink(at), -1) << c.name;
      walked.push_back(at);
      while (table.StepToNextLink(at)) walked.push_back(at);
    }
    EXPECT_EQ(walked, chain) << c.name;
    for (std::int32_t i = 0; i < table.FrameCount(); ++i) {
      // A deleted frame's index answers null, so the loop has to step over the holes the delete
      // left.
      if (const CFrameBase* f = table.GetFrame(i)) {
        // The mark is there just while the delete works out what to lay out again. One left behind
        // on a surviving frame would make a later run take it for affected.
        EXPECT_EQ(f->Flags() & CFrameBase::kRelayoutMark, 0u) << c.name;
      }
    }
  }
}

TEST_F(FrameControllerTest, ADragThatDoesNotMoveMakesTheFrameSizeRightAndDown) {
  frames->GetSetup().PutType(3);
  frames->SetMakeMode(CFrameController::kModeMakeLayoutBox);
  auto op = frames->CreateOperation();
  ASSERT_NE(op, nullptr);
  // The size set here is the least one the operation makes. As the pointer does not move between
  // Start and End, the frame takes it whole: 5000 + 3000 and 6000 + 2000 give the corner at 8000,
  // 8000.
  op->SetSize(3000, 2000);
  ASSERT_EQ(op->Start({5000, 6000}, 0, false, false), 0);
  ASSERT_EQ(op->End({5000, 6000}, 0, false, false), 0);
  EXPECT_TRUE(SameRect(Ghost(*op), {5000, 6000, 8000, 8000}));
}

TEST_F(FrameControllerTest, ACentredPageFrameSpansTwiceThePointersDistance) {
  CFrameSetup& s = frames->GetSetup();
  s.PutType(3);
  s.hAlign = 1;
  frames->SetMakeMode(CFrameController::kModeMakeLayoutBox);
  auto op = frames->CreateOperation();
  op->SetSize(3000, 2000);
  ASSERT_EQ(op->Start({10500, 5000}, 0, false, false), 0);
  // The pointer at 14500 is 4000 from the centre at 21000 / 2 = 10500, and the other edge mirrors
  // it to 6500.
  ASSERT_EQ(op->Track({14500, 7000}, 0, false, false), 0);
  WindowRect r = Ghost(*op);
  EXPECT_EQ(r.left, 6500);
  EXPECT_EQ(r.right, 14500) << "4000 either side of the page's centre at 10500";
  // 500 from the centre would give a width of 1000. The 3000 from SetSize wins.
  ASSERT_EQ(op->End({11000, 7000}, 0, false, false), 0);
  r = Ghost(*op);
  EXPECT_EQ(r.right - r.left, 3000) << "never narrower than the frame";
  EXPECT_EQ(op->Track({11000, 7000}, 1, false, false), CFrameOperation::kWrongState) << "another page";
}

TEST_F(FrameControllerTest, AGroupLargerThanThePageKeepsItsLeftAndTopOnTheLimits) {
  const std::int32_t a = Placed(CFrameBase::kLayoutBox, {-3000, -1000, 12000, 20000});
  const std::int32_t b = Placed(CFrameBase::kLayoutBox, {12000, 20000, 25000, 31000});
  for (std::int32_t i : {a, b}) ASSERT_TRUE(frames->GetSelection().Select(i));
  frames->SetMakeMode(CFrameController::kModeMove);
  auto op = frames->CreateOperation();
  ASSERT_NE(op, nullptr);
  // Start already shifts the ghosts, before any movement. Together the frames reach from -3000 to
  // 25000 and from -1000 to 31000, larger than the page both ways, so left and top decide: the
  // group moves 3000 right and 1000 down, and its right edge lands at 28000, beyond the page's
  // 21000.
  ASSERT_EQ(op->Start({100, 100}, 0, false, false), 0);
  EXPECT_EQ(Ghost(*op, 0).left, 0);
  EXPECT_EQ(Ghost(*op, 0).top, 0);
  EXPECT_EQ(Ghost(*op, 1).right, 28000);
}

TEST_F(FrameControllerTest, ACopyMoveEndingWhereItBeganCommitsNothingAPlainMoveStillDoes) {
  const std::int32_t box = Placed(CFrameBase::kLayoutBox, {4000, 4000, 8000, 6000});
  ASSERT_TRUE(frames->GetSelection().Select(box));
  for (const bool copy : {true, false}) {
    frames->SetMakeMode(CFrameController::kModeMove);
    auto op = frames->CreateOperation();
    ASSERT_EQ(op->Start({5000, 5000}, 0, false, false), 0);
    // The pointer goes away first and comes back with End, so the comparison is between where the
    // operation began and where it ended, not whether it moved in between.
    ASSERT_EQ(op->Track({7000, 9000}, 0, false, false), 0);
    ASSERT_EQ(op->End({5000, 5000}, 0, false, copy), 0);
    // The last argument of End asks for a copy. A copy on the very spot of its frame is reported
    // as unchanged, while a move that ends where it began is not and would still be committed.
    EXPECT_EQ(op->IsUnchanged(), copy);
  }
}

TEST_F(FrameControllerTest, AMoveCommitsItsOffsetsAndEndingWithoutCommitMovesNothing) {
  const std::int32_t box = Placed(CFrameBase::kLayoutBox, {4000, 4000, 8000, 6000});
  // The offsets are set to match the rectangle as measured from the page's corner, so that the
  // values after the move can be read as old offset plus distance.
  table.SetOffsets(box, 4000, 4000);
  ASSERT_TRUE(frames->GetSelection().Select(box));
  frames->SetMakeMode(CFrameController::kModeMove);
  auto op = frames->CreateOperation();
  ASSERT_EQ(op->Start({5000, 5000}, 0, false, false), 0);
  ASSERT_EQ(op->End({6000, 7000}, 0, false, false), 0);
  // EndMakeMode takes the operation over, even for a cancel. The second half therefore has to set
  // the mode and create a new one before it can go on.
  EXPECT_FALSE(frames->EndMakeMode(std::move(op), CFrameController::kEndCancel));
  EXPECT_EQ(table.GetHOffset(box), 4000);
  EXPECT_EQ(control->stepsEnded, 0) << "a cancel writes no step";

  control->recording = true;
  frames->SetMakeMode(CFrameController::kModeMove);
  op = frames->CreateOperation();
  ASSERT_EQ(op->Start({5000, 5000}, 0, false, false), 0);
  ASSERT_EQ(op->End({6000, 7000}, 0, false, false), 0);
  // The pointer went 1000 right and 2000 down, so the offsets of 4000 become 5000 and 6000. The
  // record carries the resulting offsets and not the distances.
  ASSERT_TRUE(frames->EndMakeMode(std::move(op), CFrameController::kEndCommit));
  EXPECT_EQ(table.GetHOffset(box), 5000);
  EXPECT_EQ(table.GetVOffset(box), 6000);
  EXPECT_EQ(control->records, (std::vector<std::string>{"702 1 mm5000 mm6000"}));
  // A commit takes the make mode back, so SetMakeMode has to come before the next CreateOperation.
  EXPECT_EQ(frames->GetMakeMode(), CFrameController::kModeNone);
}

TEST_F(FrameControllerTest, HandleFiveMovesOnlyTheTopEdge) {
  const std::int32_t box = Placed(CFrameBase::kLayoutBox, {4000, 4000, 8000, 6000});
  ASSERT_TRUE(frames->GetSelection().Select(box));
  frames->SetMakeMode(CFrameController::kModeResize);
  auto op = frames->CreateOperation();
  ASSERT_NE(op, nullptr);
  op->SetSize(100, 100);
  op->SetHandle(5);
  ASSERT_EQ(op->Start({6000, 4000}, 0, false, false), 0);
  // The pointer also goes 3000 to the right, which handle 5 ignores. Just the 1000 upwards counts,
  // from 4000 to 3000, and the bottom edge stays, so the frame grows.
  ASSERT_EQ(op->Track({9000, 3000}, 0, false, false), 0);
  EXPECT_TRUE(SameRect(Ghost(*op), {4000, 3000, 8000, 6000}));
  // Had the refused End been taken in, the top would be at 2500. It changes nothing, and the ghost
  // of the last good Track is still the one in force.
  EXPECT_EQ(op->End({9000, 2500}, 1, false, false), CFrameOperation::kWrongState) << "another page";
  EXPECT_TRUE(SameRect(Ghost(*op), {4000, 3000, 8000, 6000})) << "the ghost stays";
}

TEST_F(FrameControllerTest, AResizeTooSmallForTheTextFailsAndRollsBack) {
  const std::int32_t box = Placed(CFrameBase::kLayoutBox, {4000, 4000, 8000, 6000});
  // The size in the table has to agree with the laid out rectangle, since the commit writes the
  // new size there and the check after the failure compares against it.
  table.SetSize(box, 4000, 2000);
  ASSERT_TRUE(frames->GetSelection().Select(box));
  control->textWidth = 3000;
  control->textHeight = 2000;
  control->recording = true;
  frames->SetMakeMode(CFrameController::kModeResize);
  auto op = frames->CreateOperation();
  op->SetSize(100, 100);
  op->SetHandle(11);
  ASSERT_EQ(op->Start({8000, 6000}, 0, false, false), 0);
  // The corner goes from 8000 to 6000, which leaves 2000 x 2000 where the text needs 3000 x 2000.
  // The operation itself ends without an error; it is the commit that asks whether the text fits.
  ASSERT_EQ(op->End({6000, 6000}, 0, false, false), 0);
  EXPECT_FALSE(frames->EndMakeMode(std::move(op), CFrameController::kEndCommit));
  EXPECT_EQ(control->reported, (std::vector<std::int32_t>{0x010113CE}));
  EXPECT_EQ(control->rollbacks, 1);
  // The host here only counts rollbacks and puts nothing back in the table, so the old width shows
  // that the controller leaves no smaller size behind by itself.
  EXPECT_EQ(table.GetWidth(box), 4000);
  EXPECT_TRUE(control->records.empty());
  // After the failed commit the mode is ended on its own, and the code that was reported is then
  // also the control's last error.
  EXPECT_TRUE(frames->EndMode());
  EXPECT_EQ(control->lastError, 0x010113CE);

  frames->SetMakeMode(CFrameController::kModeResize);
  op = frames->CreateOperation();
  op->SetSize(100, 100);
  op->SetHandle(11);
  ASSERT_EQ(op->Start({8000, 6000}, 0, false, false), 0);
  // Grown by 1000 both ways the box is 5000 x 3000 and holds the text. The record names the size
  // it ends at; its last value is 0 for a free resize, where one that keeps its proportions writes
  // function 711 and 1.
  ASSERT_EQ(op->End({9000, 7000}, 0, false, false), 0);
  ASSERT_TRUE(frames->EndMakeMode(std::move(op), CFrameController::kEndCommit));
  EXPECT_EQ(table.GetWidth(box), 5000);
  EXPECT_EQ(table.GetHeight(box), 3000);
  EXPECT_EQ(control->records, (std::vector<std::string>{"705 mm5000 mm3000 0"}));
}

TEST_F(FrameControllerTest, ADuplicateWhoseLastCopyLeavesThePageIsRefused) {
  const std::int32_t box = Placed(CFrameBase::kLayoutBox, {2000, 2000, 6000, 4000});
  ASSERT_TRUE(frames->GetSelection().Select(box));
  // The step is 5500 from the frame at 2000. With two copies the last one reaches from 13000 to
  // 17000 and passes.
  for (const auto& [count, expected] : {std::pair{3, 0x1011400}, std::pair{2, 0}}) {
    frames->GetSetup().duplicateCount = count;
    frames->SetMakeMode(CFrameController::kModeDuplicateSeveral);
    auto op = frames->CreateOperation();
    ASSERT_NE(op, nullptr);
    ASSERT_EQ(op->Start({3000, 3000}, 0, false, false), 0);
    // Copies 5.5 mm apart: the third would stand at 185-225 mm on a 210 mm page.
    EXPECT_EQ(op->End({8500, 3000}, 0, false, false), expected) << count;
    // The step is the same for both counts: a refusal from End does not clear it.
    EXPECT_EQ(op->GetStep().x, 5500);
  }
}

// Copies stand at the ghost rectangles, anchored beside the frames they
// copy; the frames themselves stay. A copy that finds no anchor takes the
// whole step back.
TEST_F(FrameControllerTest, DuplicatesAreCommittedAsCopiesAtTheirRectanglesBesideTheirFrames) {
  const std::int32_t box = Placed(CFrameBase::kLayoutBox, {2000, 2000, 6000, 4000});
  table.SetOffsets(box, 2000, 2000);
  ASSERT_TRUE(frames->GetSelection().Select(box));
  control->recording = true;
  struct Case {
    const char* name;
    int mode;
    std::int32_t count;
    bool refuse;
    std::vector<std::int32_t> hOffsets;  // of the copies, in the order made
    // One record covers the whole operation and names the last copy: two copies 5500 apart stand
    // at 2000 + 5500 = 7500 and at 13000, and 13000 is what is written. The copy by moving is
    // written at 7500 and 3000, since it also went 1000 down.
    std::vector<std::string> records;
  } const cases[] = {
      {"copy by moving", CFrameController::kModeMove, 1, false, {7500}, {"696 1 mm7500 mm3000"}},
      {"two copies", CFrameController::kModeDuplicateSeveral, 2, false, {7500, 13000}, {"696 1 mm13000 mm2000"}},
      {"no anchor for a copy", CFrameController::kModeDuplicateSeveral, 2, true, {}, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    control->records.clear();
    control->besides.clear();
    control->refuseBeside = c.refuse;
    // Taken before the operation, because the host's counters run on over all the cases.
    const int rollbacks = control->rollbacks;
    const std::int32_t before = table.FrameCount();
    frames->GetSetup().duplicateCount = c.count;
    frames->SetMakeMode(c.mode);
    auto op = frames->CreateOperation();
    ASSERT_NE(op, nullptr);
    ASSERT_EQ(op->Start({3000, 3000}, 0, false, false), 0);
    // 5.5 mm to the right; the copy by moving also 1 mm down.
    const bool moving = c.mode == CFrameController::kModeMove;
    // The last argument turns the move into a copy; the mode for several duplicates copies without
    // it.
    ASSERT_EQ(op->End({8500, moving ? 4000 : 3000}, 0, false, moving), 0);
    EXPECT_EQ(frames->EndMakeMode(std::move(op), CFrameController::kEndCommit), !c.refuse);
    EXPECT_EQ(control->records, c.records);
    EXPECT_EQ(table.GetHOffset(box), 2000) << "the frame itself stays";
    EXPECT_EQ(table.GetVOffset(box), 2000);
    std::vector<std::int32_t> copies;
    // The pairs the host heard are the one place that tells which frames are copies. In the
    // refused case there are none, so h stays empty, as the row expects.
    for (const auto& [copy, source] : control->besides) {
      EXPECT_EQ(source, box);
      copies.push_back(copy);
    }
    std::vector<std::int32_t> h;
    for (std::int32_t copy : copies) {
      ASSERT_NE(table.GetFrame(copy), nullptr);
      EXPECT_EQ(table.GetFrameKind(copy), CFrameBase::kLayoutBox);
      EXPECT_EQ(table.GetWidth(copy), table.GetWidth(box));
      EXPECT_EQ(table.GetVOffset(copy), moving ? 3000 : 2000);
      h.push_back(table.GetHOffset(copy));
    }
    EXPECT_EQ(h, c.hOffsets);
    // On a refusal just the rollback is checked. The host counts it without undoing anything in
    // the table, so the number of frames says nothing there.
    if (c.refuse) {
      EXPECT_EQ(control->rollbacks, rollbacks + 1);
    } else {
      EXPECT_EQ(table.FrameCount(), before + static_cast<std::int32_t>(c.hOffsets.size()));
    }
    EXPECT_EQ(frames->GetSelection().Indices(), (std::vector<std::int32_t>{box})) << "the frames stay selected";
  }
}

// A resize that keeps the proportions is recorded as the other tracker
// mode's function, with the size it ends at.
TEST_F(FrameControllerTest, AResizeKeepingItsProportionsIsRecordedAsTheZoomFunction) {
  const std::int32_t box = Placed(CFrameBase::kLayoutBox, {4000, 4000, 8000, 6000});
  table.SetSize(box, 4000, 2000);
  ASSERT_TRUE(frames->GetSelection().Select(box));
  control->recording = true;
  frames->SetMakeMode(CFrameController::kModeResize);
  auto op = frames->CreateOperation();
  op->SetSize(100, 100);
  op->SetHandle(11);
  op->SetKeepProportions(true);
  ASSERT_EQ(op->Start({8000, 6000}, 0, false, false), 0);
  // The corner goes 4000 right and 2000 down, the same ratio as the 4000 x 2000 box. The size
  // itself is left open: the test asks for a larger box whose width is twice its height, and
  // builds the expected record from what it finds.
  ASSERT_EQ(op->End({12000, 8000}, 0, false, true), 0);
  ASSERT_TRUE(frames->EndMakeMode(std::move(op), CFrameController::kEndCommit));
  const std::int32_t w = table.GetWidth(box);
  const std::int32_t h = table.GetHeight(box);
  EXPECT_GT(w, 4000);
  EXPECT_EQ(w, 2 * h) << "the proportions are kept";
  EXPECT_EQ(control->records, (std::vector<std::string>{"711 mm" + std::to_string(w) + " mm" + std::to_string(h) + " 1"}));
}

// A frame without width has no proportions to keep: a resize asked to keep
// them follows the pointer instead of dividing by 0.
TEST_F(FrameControllerTest, AResizeOfAFrameWithoutWidthDropsItsProportions) {
  // Left and right edges are both at 4000, so there is no ratio to take from the rectangle.
  // Dragged 5000 right and 1000 down, the box becomes 5000 x 3000: each side follows its own
  // distance.
  const std::int32_t box = Placed(CFrameBase::kLayoutBox, {4000, 4000, 4000, 6000});
  table.SetSize(box, 0, 2000);
  ASSERT_TRUE(frames->GetSelection().Select(box));
  frames->SetMakeMode(CFrameController::kModeResize);
  auto op = frames->CreateOperation();
  op->SetSize(100, 100);
  op->SetHandle(11);
  op->SetKeepProportions(true);
  ASSERT_EQ(op->Start({4000, 6000}, 0, false, false), 0);
  ASSERT_EQ(op->End({9000, 7000}, 0, false, true), 0);
  ASSERT_TRUE(frames->EndMakeMode(std::move(op), CFrameController::kEndCommit));
  EXPECT_EQ(table.GetWidth(box), 5000);
  EXPECT_EQ(table.GetHeight(box), 3000);
}

TEST_F(FrameControllerTest, GuidanceFollowsTheOperation) {
  const std::int32_t box = Placed(CFrameBase::kLayoutBox, {2000, 2000, 6000, 4000});
  ASSERT_TRUE(frames->GetSelection().Select(box));
  struct Case {
    int mode;
    bool keep;
    bool byMacro;
    // The message shown for the operation, then the 0 that comes when it ends. A move started by a
    // macro shows 21, as several duplicates do, where one by mouse shows 24; a resize shows 3 if
    // it keeps its proportions and 2 if not.
    std::vector<std::int32_t> guidance;
  } const cases[] = {
      {CFrameController::kModeMakeLayoutBox, false, false, {28, 0}},
      {CFrameController::kModeMove, false, true, {21, 0}},
      {CFrameController::kModeMove, false, false, {24, 0}},
      {CFrameController::kModeResize, true, false, {3, 0}},
      {CFrameController::kModeResize, false, false, {2, 0}},
      {CFrameController::kModeDuplicateSeveral, false, false, {21, 0}},
  };
  for (const Case& c : cases) {
    control->guidance.clear();
    frames->SetMakeMode(c.mode);
    auto op = frames->CreateOperation();
    ASSERT_NE(op, nullptr);
    op->SetKeepProportions(c.keep);
    op->SetStartedByMacro(c.byMacro);
    op->ShowGuidance();
    frames->CancelOperation(std::move(op));
    EXPECT_EQ(control->guidance, c.guidance) << c.mode;
  }
}

TEST_F(FrameControllerTest, AMouseMadeBoxIsRecordedOnlyWhileRecording) {
  frames->GetSetup().PutType(3);
  for (const bool recording : {false, true}) {
    control->recording = recording;
    control->records.clear();
    frames->SetMakeMode(CFrameController::kModeMakeLayoutBox);
    auto op = frames->CreateOperation();
    op->SetSize(1000, 1000);
    // The bool counts as 0 or 1, so the second box starts at 8000 instead of 3000 and does not lie
    // on the first. Both are drawn 3000 wide and 2500 high.
    ASSERT_EQ(op->Start({3000 + recording * 5000, 4000}, 0, false, false), 0);
    ASSERT_EQ(op->End({6000 + recording * 5000, 6500}, 0, false, false), 0);
    // The last argument comes back as the final value of the make's record: 1 gives "758 1", and
    // the 0 of the merge field below gives "570 4 0".
    ASSERT_TRUE(frames->EndMakeMode(std::move(op), CFrameController::kEndCommit, 1));
    const std::int32_t made = frames->LastMadeFrame();
    ASSERT_GE(made, 0);
    EXPECT_EQ(table.GetWidth(made), 3000);
    EXPECT_EQ(table.GetHeight(made), 2500);
    if (!recording) {
      EXPECT_TRUE(control->records.empty());
      continue;
    }
    // A mouse make writes three records in this order: one without values, the position where the
    // frame was begun, and the make itself. The first function number has its top bit set and so
    // appears as a negative number.
    EXPECT_EQ(control->records,
              (std::vector<std::string>{std::to_string(static_cast<std::int32_t>(0x80000002u)), "770 mm8000 mm4000",
                                        "758 1"}));
  }
  // Put after the loop, so that the index can be seen in the record, "570 4 0", before the commit
  // sets it back to 1.
  frames->GetSetup().mergeIndex = 4;
  frames->SetMakeMode(CFrameController::kModeMakeMergeField);
  control->records.clear();
  auto op = frames->CreateOperation();
  op->SetSize(1000, 1000);
  ASSERT_EQ(op->Start({3000, 9000}, 0, false, false), 0);
  ASSERT_EQ(op->End({3000, 9000}, 0, false, false), 0);
  ASSERT_TRUE(frames->EndMakeMode(std::move(op), CFrameController::kEndCommit, 0));
  EXPECT_EQ(table.GetFrameKind(frames->LastMadeFrame()), CFrameBase::kMergeField);
  EXPECT_EQ(control->records,
            (std::vector<std::string>{std::to_string(static_cast<std::int32_t>(0x80000002u)), "580 mm3000 mm9000",
                                      "570 4 0"}));
  EXPECT_EQ(frames->GetSetup().mergeIndex, 1) << "the make is forgotten";
}

// The paste check asks the caret's place for the anchor kind of the first
// frame the clipboard's frame fragment names in its hints.
TEST_F(FrameControllerTest, ThePasteCheckAsksForTheFirstPastedFramesAnchorKind) {
  constexpr std::int32_t kPageFrameRefused = 0x0101138E;
  control->refusals = {0, 0, kPageFrameRefused};
  // The page frame's refusal is already in place, so the 0 shows that an empty clipboard asks
  // nothing at all.
  EXPECT_EQ(frames->CheckMakeCommand(502), 0) << "nothing on the clipboard";
  std::shared_ptr<platform::Storage> fragment;
  ASSERT_EQ(platform::CreateMemoryCompoundFile(testing::kRootMode, &fragment), platform::S_OK);
  FramePasteHint page, line;
  page.placementType = 2;
  line.placementType = 1;
  // The order of the hints is the point: the page frame is first, the line frame second. The
  // checks below refuse one kind at a time to find out which of them was asked for.
  ASSERT_TRUE(CFramePasteHints::Write(*fragment, {page, line}));
  platform::ComPtr<CEditDataSource> source;
  source.Attach(CEditDataSource::Create(nullptr));
  platform::StgMedium medium;
  // The type has to name the member that is filled, here the storage. After the move below the
  // medium belongs to the data source and is not used again.
  medium.tymed = platform::TYMED_ISTORAGE;
  medium.storage = fragment;
  source->CacheData(CEditDataSource::FrameFormat(), std::move(medium));
  ASSERT_EQ(platform::OleSetClipboard(source.Get()), platform::S_OK);
  EXPECT_EQ(frames->CheckMakeCommand(502), kPageFrameRefused);
  control->refusals = {0, kPageFrameRefused, 0};
  EXPECT_EQ(frames->CheckMakeCommand(502), 0) << "the second frame's kind is not asked";
  // A place that passes is refused while the caret's line is one its area
  // does not show; a refusal of the place itself comes first.
  control->caretOutsideArea = true;
  EXPECT_EQ(frames->CheckMakeCommand(502), 0x01011388);
  control->refusals = {0, 0, kPageFrameRefused};
  EXPECT_EQ(frames->CheckMakeCommand(502), kPageFrameRefused);
  static_cast<void>(platform::OleSetClipboard(nullptr));  // the next test starts with an empty clipboard
  for (std::int16_t kind : {0, 1}) {
    // For commands 500 and 506 the kind comes from the setup, where 502 takes it from the
    // clipboard. Kinds 0 and 1 are not refused at this point, so the code returned is that of the
    // caret's line.
    frames->GetSetup().anchorKind = kind;
    EXPECT_EQ(frames->CheckMakeCommand(500), 0x01011388) << "kind " << kind;
    EXPECT_EQ(frames->CheckMakeCommand(506), 0x01011388) << "kind " << kind;
    // CheckPlacement asks for the place alone. The caret's line is added by CheckMakeCommand,
    // which is why the same kind passes here.
    EXPECT_EQ(frames->CheckPlacement(kind), 0) << "the place itself takes it";
  }
  // Kind 2 is still refused by the place, and that code comes back although the caret is also
  // outside its area.
  frames->GetSetup().anchorKind = 2;
  EXPECT_EQ(frames->CheckMakeCommand(500), kPageFrameRefused);
  control->caretOutsideArea = false;
  EXPECT_EQ(frames->CheckMakeCommand(502), 0) << "the clipboard is empty again";
  frames->GetSetup().anchorKind = 1;
  EXPECT_EQ(frames->CheckMakeCommand(500), 0);
}

}  // namespace
}  // namespace mavo::ovmavo::testing

namespace mavo::ovmavo::testing {
namespace {

// Moved 1000 right to end 1000 short of the limits' right edge.
TEST_F(FrameControllerTest, AMovedFrameTakesItsOffsetFromTheEdgeItsAlignmentNames) {
  struct Case {
    std::int16_t hAlign;
    // The box ends at 16000 to 20000 on limits from 0 to 21000. With alignment 2 the offset is the
    // 1000 left at the right edge, with 0 the 16000 from the left edge, and with 1 no offset is
    // kept.
    std::int32_t offset;
  } cases[] = {{2, 1000}, {1, 0}, {0, 16000}};
  for (const Case& c : cases) {
    const std::int32_t box = Placed(CFrameBase::kLayoutBox, {15000, 4000, 19000, 6000});
    table.SetHAlign(box, c.hAlign);
    // Without this the box of the case before would still be selected and would move along as one
    // group with the new one.
    frames->GetSelection().Clear();
    ASSERT_TRUE(frames->GetSelection().Select(box));
    frames->SetMakeMode(CFrameController::kModeMove);
    auto op = frames->CreateOperation();
    ASSERT_EQ(op->Start({16000, 5000}, 0, false, false), 0);
    ASSERT_EQ(op->End({17000, 5000}, 0, false, false), 0);
    ASSERT_TRUE(frames->EndMakeMode(std::move(op), CFrameController::kEndCommit));
    EXPECT_EQ(table.GetHOffset(box), c.offset) << "alignment " << c.hAlign;
  }
}

// Laid out 1000 below its anchor line; moved 2000 further down and 1000 right.
TEST_F(FrameControllerTest, AMovedLineFrameKeepsMeasuringFromItsLine) {
  const std::int32_t box = Placed(CFrameBase::kLayoutBox, {4000, 6000, 8000, 8000}, 1);
  // The vertical offset of 1000 puts the anchor line at 6000 - 1000 = 5000. After the move the top
  // is at 8000, 3000 below the line; from the area's top at 2000 it would be 6000. Across, the
  // left edge at 5000 less the area's 2000 gives 3000.
  table.SetOffsets(box, 2000, 1000);
  ASSERT_TRUE(frames->GetSelection().Select(box));
  frames->SetMakeMode(CFrameController::kModeMove);
  auto op = frames->CreateOperation();
  ASSERT_EQ(op->Start({5000, 7000}, 0, false, false), 0);
  ASSERT_EQ(op->End({6000, 9000}, 0, false, false), 0);
  ASSERT_TRUE(frames->EndMakeMode(std::move(op), CFrameController::kEndCommit));
  EXPECT_EQ(table.GetVOffset(box), 3000) << "from the line, not from the area's top";
  EXPECT_EQ(table.GetHOffset(box), 3000) << "across the line from the area's start";
}

// Positions of the frames, in the order given.
std::vector<std::int32_t> Stacking(const CFrameTable& table, const std::vector<std::int32_t>& frames) {
  std::vector<std::int32_t> out;
  for (std::int32_t i : frames) out.push_back(table.GetStackPosition(i));
  return out;
}

TEST_F(FrameControllerTest, TheSelectionGoesToTheBackOrFrontInItsOwnOrder) {
  const struct {
    const char* name;
    std::vector<int> selected;  // by stacking position - 1
    bool front;
    // The position of each frame after the call, listed by its old position. In the first case the
    // old 4 and 5 become 1 and 2 and the rest move up. The second selects them the other way round
    // with the same result: the order among them is that of the stacking, not of the selection.
    std::vector<std::int32_t> after;
  } cases[] = {
      {"4 and 5 to the back", {3, 4}, false, {3, 4, 5, 1, 2}},
      {"5 and 4 to the back", {4, 3}, false, {3, 4, 5, 1, 2}},
      {"1 and 3 to the front", {0, 2}, true, {4, 1, 5, 2, 3}},
      {"2 to the front", {1}, true, {1, 5, 2, 3, 4}},
  };
  for (const auto& c : cases) {
    table.ResetFrames();
    frames->GetSelection().Clear();
    std::vector<std::int32_t> f;
    for (int i = 0; i < 5; ++i) f.push_back(Placed(CFrameBase::kLayoutBox, {1000 * i, 0, 1000 * i + 500, 500}));
    ASSERT_EQ(Stacking(table, f), (std::vector<std::int32_t>{1, 2, 3, 4, 5})) << c.name;
    for (int i : c.selected) ASSERT_TRUE(frames->GetSelection().Select(f[static_cast<std::size_t>(i)])) << c.name;
    if (c.front) {
      frames->BringSelectionToFront();
    } else {
      frames->SendSelectionToBack();
    }
    EXPECT_EQ(Stacking(table, f), c.after) << c.name;
  }
}

TEST_F(FrameControllerTest, AFrameInTheTextNeverRestacks) {
  const std::int32_t a = Placed(CFrameBase::kLayoutBox, {0, 0, 500, 500});
  const std::int32_t inText = Placed(CFrameBase::kLayoutBox, {0, 0, 500, 500}, 0);
  const std::int32_t c = Placed(CFrameBase::kLayoutBox, {0, 0, 500, 500});
  // The host answers for neighbours under the frame and a direction, 0 for the one below. One is
  // given here so that the refusal comes from the anchor kind and not from having nothing to swap
  // with.
  host.neighbours[{inText, 0}] = a;
  EXPECT_EQ(frames->SendToBack(inText), 0);
  EXPECT_EQ(frames->SendBackward(inText), 0);
  EXPECT_EQ(frames->SendBehindText(inText), 0);
  EXPECT_EQ(Stacking(table, {a, inText, c}), (std::vector<std::int32_t>{1, 2, 3}));
  EXPECT_FALSE(table.IsBehindText(inText));
  ASSERT_TRUE(frames->GetSelection().Select(inText));
  ASSERT_TRUE(frames->GetSelection().Select(c));
  frames->SendSelectionToBack();
  // c goes from 3 to 1. The numbers of the other two rise by one because it slid in beneath them,
  // while their order between themselves is unchanged.
  EXPECT_EQ(Stacking(table, {a, inText, c}), (std::vector<std::int32_t>{2, 3, 1})) << "only c moves";
  // One frame in the text is enough for the check to refuse this operation for the selection as a
  // whole.
  EXPECT_EQ(frames->CheckSelectionOperation(10), 0x010113CC);
}

TEST_F(FrameControllerTest, AStepSwapsWithTheOverlappingNeighbourAndTheTextLayerChangesOnce) {
  const std::int32_t a = Placed(CFrameBase::kLayoutBox, {0, 0, 500, 500});
  const std::int32_t b = Placed(CFrameBase::kLayoutBox, {3000, 0, 3500, 500});
  const std::int32_t c = Placed(CFrameBase::kLayoutBox, {100, 100, 600, 600});
  // The answer is 1 although nothing moved, so it cannot be used to tell whether a swap took
  // place.
  EXPECT_EQ(frames->SendBackward(c), 1) << "no neighbour: nothing moves";
  EXPECT_EQ(Stacking(table, {a, b, c}), (std::vector<std::int32_t>{1, 2, 3}));
  host.neighbours[{c, 0}] = a;
  // The two exchange their positions outright, c from 3 to 1 and a from 1 to 3. b at 2 lies
  // between them and is not shifted.
  EXPECT_EQ(frames->SendBackward(c), 1);
  EXPECT_EQ(Stacking(table, {a, b, c}), (std::vector<std::int32_t>{3, 2, 1})) << "swapped, b stays";
  // Direction 1 is the neighbour above. The host's answer decides and not the rectangles, which do
  // not overlap here: c goes from 1 to 2 and b from 2 to 1.
  host.neighbours[{c, 1}] = b;
  EXPECT_EQ(frames->BringForward(c), 1);
  EXPECT_EQ(Stacking(table, {a, b, c}), (std::vector<std::int32_t>{3, 1, 2}));
  EXPECT_EQ(frames->BringInFrontOfText(a), 0) << "in front already: its flag";
  EXPECT_EQ(frames->SendBehindText(a), 1);
  EXPECT_TRUE(table.IsBehindText(a));
  EXPECT_EQ(frames->SendBehindText(a), 1) << "behind already: its flag";
  ASSERT_TRUE(frames->GetSelection().Select(a));
  ASSERT_TRUE(frames->GetSelection().Select(b));
  // Closes what came before into a step of its own, so that the undo below takes back just the
  // change of layer and not the sending behind the text as well.
  Step();
  frames->BringSelectionInFrontOfText();
  EXPECT_FALSE(table.IsBehindText(a));
  Step();
  ASSERT_EQ(owner.log.Undo(), 1);
  EXPECT_TRUE(table.IsBehindText(a)) << "the layer change is undone";
}

// Boxes of their own with a text each; their stores by index.
class FrameChainTest : public FrameControllerTest {
 protected:
  // The base has to build the table and the controller first. The switch is then on before a box
  // is made, so that a box can be given a store of its own.
  void SetUp() override {
    FrameControllerTest::SetUp();
    host.withTexts = true;
  }
  // Makes a box at the given place in a row, 2000 wide and starting 3000 after the one before, so
  // that boxes do not overlap. The text goes into the box's own store, before any linking.
  std::int32_t Box(const std::u16string& text, std::int32_t at) {
    const std::int32_t index = Placed(CFrameBase::kLayoutBox, {3000 * at, 0, 3000 * at + 2000, 2000});
    auto* box = dynamic_cast<CLayoutBoxFrame*>(table.GetFrame(index));
    EXPECT_TRUE(box && box->CreateText());
    CTextStore* store = host.TextStore(box->OwnTextLinkId());
    EXPECT_NE(store, nullptr);
    // One attribute record for each unit of text: the insert takes both arrays side by side and
    // reads as many of the one as of the other. An empty text is not inserted and leaves the store
    // as it was created.
    std::vector<CharAttr> records(text.size());
    if (store && !text.empty()) {
      EXPECT_EQ(store->InsertUnits(0, static_cast<std::int32_t>(text.size()), text.data(), records.data()),
                static_cast<std::int32_t>(text.size()));
    }
    return index;
  }
  std::u16string Text(std::int32_t index) {
    auto* box = dynamic_cast<CLayoutBoxFrame*>(table.GetFrame(index));
    CTextStore* store = box ? host.TextStore(box->GetTextLinkId()) : nullptr;
    if (!store) return u"<none>";
    std::u16string out;
    // The last unit is left out: a store keeps one closing unit of its own, so a box that was
    // never written to reads as empty.
    for (std::int32_t i = 0; i + 1 < store->Count(); ++i) out += store->GetUnit(i);
    return out;
  }
  std::vector<std::int32_t> Chain(std::int32_t from) {
    // GetHeadLink moves from to the head in place, and StepToNextLink below moves it on until
    // there is no next. Any box of a chain may therefore be passed in and gives the same list.
    table.GetHeadLink(from);
    std::vector<std::int32_t> out{from};
    while (table.StepToNextLink(from)) out.push_back(from);
    return out;
  }
};

TEST_F(FrameChainTest, LinkedBoxesShareTheFirstOnesStoreWithTheTextsJoined) {
  const std::int32_t a = Box(u"ab", 0);
  const std::int32_t b = Box(u"cd", 1);
  const std::int32_t c = Box(u"", 2);
  // Kept before linking, because afterwards b answers with a's store and its old id could not be
  // found any more.
  const std::int16_t bStore = table.GetTextLinkId(b);
  ASSERT_TRUE(frames->LinkFrames({a, b, c}));
  EXPECT_EQ(Chain(c), (std::vector<std::int32_t>{a, b, c}));
  EXPECT_EQ(table.GetTextLinkId(b), table.GetTextLinkId(a));
  EXPECT_EQ(table.GetTextLinkId(c), table.GetTextLinkId(a));
  EXPECT_EQ(host.stores.count(bStore), 0u) << "b's old store is gone";
  // Asked of c, which had no text: the joined text "ab" + "cd" is reached from the last box as
  // well as from the first.
  EXPECT_EQ(Text(c), u"abcd");
  // c is the tail of a's chain, so leading it on to a would close a ring.
  EXPECT_EQ(frames->CheckLink({c, a}, true), 0x010113C0) << "a leads to c";
  EXPECT_FALSE(frames->LinkFrames({c, a}));
}

TEST_F(FrameChainTest, TheLinkCheckRefusesOneBoxAndMixedKinds) {
  const std::int32_t a = Box(u"", 0);
  const std::int32_t field = Placed(CFrameBase::kMergeField, {9000, 0, 9500, 500});
  EXPECT_EQ(frames->CheckLink({a}, true), 0x010113D4);
  EXPECT_EQ(frames->CheckLink({a, field}, true), 0x010113D2);
  // LinkFrames makes the same check before it changes anything, so a refused link leaves a without
  // a next box.
  EXPECT_FALSE(frames->LinkFrames({a, field}));
  EXPECT_EQ(table.GetNextLink(a), -1);
}

TEST_F(FrameChainTest, SplittingAfterTheSecondLeavesTheTextBeforeTheCutAndTheRestEmpty) {
  const std::int32_t a = Box(u"xy", 0);
  const std::int32_t b = Box(u"z", 1);
  const std::int32_t c = Box(u"", 2);
  ASSERT_TRUE(frames->LinkFrames({a, b, c}));
  EXPECT_FALSE(frames->SplitChainAfter(c)) << "nothing after the tail";
  // a and b keep the shared store with the whole "xyz". c becomes the head of a chain of its own
  // and gets a new, empty store, as its different link id shows.
  ASSERT_TRUE(frames->SplitChainAfter(b));
  EXPECT_EQ(Chain(a), (std::vector<std::int32_t>{a, b}));
  EXPECT_EQ(Chain(c), (std::vector<std::int32_t>{c}));
  EXPECT_EQ(Text(b), u"xyz");
  EXPECT_EQ(Text(c), u"");
  EXPECT_NE(table.GetTextLinkId(c), table.GetTextLinkId(a));
}

TEST_F(FrameChainTest, AReleasedBoxTakesAnEmptyStoreAndItsNeighboursCloseUp) {
  const std::int32_t a = Box(u"q", 0);
  const std::int32_t b = Box(u"", 1);
  const std::int32_t c = Box(u"", 2);
  ASSERT_TRUE(frames->LinkFrames({a, b, c}));
  // The box in the middle leaves and a leads straight to c. The text stays with the chain, so c
  // still reads "q", and b goes on with a new empty store.
  ASSERT_TRUE(frames->ReleaseFromChain(b));
  EXPECT_EQ(Chain(a), (std::vector<std::int32_t>{a, c}));
  EXPECT_EQ(Chain(b), (std::vector<std::int32_t>{b}));
  EXPECT_EQ(Text(c), u"q");
  EXPECT_EQ(Text(b), u"");
  EXPECT_FALSE(frames->ReleaseFromChain(b)) << "not linked any more";
}

TEST_F(FrameChainTest, LinkedMergeFieldsTakeTheFirstOnesIndex) {
  std::vector<std::int32_t> fields;
  for (std::int32_t i = 0; i < 3; ++i) {
    fields.push_back(Placed(CFrameBase::kMergeField, {3000 * i, 0, 3000 * i + 500, 500}));
    // The fields start with 4, 5 and 6, so that the common 4 afterwards can only come from the
    // first in the list.
    dynamic_cast<CMergeFieldFrame*>(table.GetFrame(fields.back()))->SetMergeIndex(4 + i);
  }
  ASSERT_TRUE(frames->LinkFrames(fields));
  for (std::int32_t f : fields) EXPECT_EQ(dynamic_cast<CMergeFieldFrame*>(table.GetFrame(f))->GetMergeIndex(), 4);
  EXPECT_EQ(Chain(fields[2]), fields);
  // The cut falls after the first field; the two behind it stay linked to each other and do not
  // fall apart into single frames.
  ASSERT_TRUE(frames->SplitChainAfter(fields[0]));
  EXPECT_EQ(Chain(fields[2]), (std::vector<std::int32_t>{fields[1], fields[2]}));
}

// A decoration written back while the frame's align-as-decoration flag is
// clear and stays so leaves the text around as it was: the frame is only
// redrawn. Any other put lays the frame out again.
TEST_F(FrameControllerTest, ADecorationIsOnlyRedrawnWhileItsAlignFlagStaysClear) {
  const std::int32_t box = Placed(CFrameBase::kLayoutBox, {0, 0, 1000, 500});
  const struct {
    std::int16_t flag;
    // The rows are one sequence on the same box, each starting from the flag the row before left.
    // The text is left alone just when the flag was clear and stays clear: 0 to 0 does nothing,
    // while 0 to 1, 1 to 1 and 1 to 0 lay out again.
    bool relaid;
  } cases[] = {{0, false}, {1, true}, {1, true}, {0, true}, {0, false}};
  std::uint8_t mark = 0;
  for (const auto& c : cases) {
    host.layout.relaid.clear();
    control->redrawn.clear();
    CFrameDecorationEditor editor;
    ASSERT_TRUE(editor.Init(*frames, box));
    // A new value for each put, so that the decoration really differs every time and the check
    // after Apply cannot pass on what an earlier put left there.
    editor.Working().first[0] = ++mark;
    editor.SetAlongDecoration(c.flag);
    ASSERT_TRUE(editor.Apply());
    EXPECT_EQ(table.GetDecoration(box)->first[0], mark);
    EXPECT_EQ(table.GetWrapAlongDecoration(box), c.flag);
    EXPECT_EQ(!host.layout.relaid.empty(), c.relaid) << "flag " << c.flag << ", put " << int(mark);
    // One redraw for each put, whether or not the frame was also laid out again.
    EXPECT_EQ(control->redrawn.size(), 1u) << "put " << int(mark);
  }
  ASSERT_TRUE(table.DeleteFrame(box));
  CFrameDecorationEditor gone;
  // An editor cannot be opened on a frame that has been deleted: Init answers false.
  EXPECT_FALSE(gone.Init(*frames, box));
}

}  // namespace
}  // namespace mavo::ovmavo::testing
