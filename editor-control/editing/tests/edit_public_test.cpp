/*
 * Exercises the engine object together with the tables and the cache it leans on: making and
 * deleting its children, caret permissions by mode and area, page areas kept during an operation,
 * refreshes, dirty rectangles, document reset and accelerator choice. The engine tests set fields
 * of a scripted host, build an engine on it, and then compare the engine's answers with what the
 * host recorded. Settings that creation depends on have to be in place before Build. The table and
 * cache tests need no engine and make their objects directly.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "editor-control/editing/area_tables.h"
#include "editor-control/editing/edit_children.h"
#include "editor-control/editing/page_area_cache.h"
#include "editor-control/editing/tests/edit_engine_fixture.h"
#include "editor-control/frames/frame_controller.h"
#include "editor-control/frames/frame_table.h"
#include "editor-control/textstore/undo_types.h"

namespace mavo::ovmavo {
namespace {

using testing::EditEngineFixture;

// Records the making and deleting of engine children as strings. The observer is static and its
// callback holds this fixture's pointer, so TearDown removes it first; otherwise it would outlive
// the fixture and write into a dead vector.
class EngineObjectTest : public EditEngineFixture {
 protected:
  void TearDown() override {
    CEditPublic::SetChildObserverForTests(nullptr);
    EditEngineFixture::TearDown();
  }
  std::vector<std::string> events;
  // Only events after this call are recorded, so a test that wants to see the children being made
  // calls it before Build.
  void Observe() {
    CEditPublic::SetChildObserverForTests([this](std::string_view e) { events.emplace_back(e); });
  }
};

TEST_F(EngineObjectTest, CreateMakesTheChildrenCaretFirstAndTeardownStartsWithTheMouseTracker) {
  Observe();
  Build(u"あいう");
  EXPECT_EQ(events, (std::vector<std::string>{"+caret", "+range list", "+mouse tracker", "+frame controller",
                                              "+edit setup", "+typed input"}));
  EXPECT_TRUE(host.flags.count(CEditPublic::kFlagEngine));
  EXPECT_FALSE(host.flags.count(CEditPublic::kFlagNoEngine));
  ASSERT_NE(engine->GetFrameController(), nullptr);
  // The controller and the model must share one frame table; a second table would let their frames
  // drift apart.
  EXPECT_EQ(CFrameController::Of(engine->GetFrameController())->GetFrameTable(), FrameTableOf(model()));
  EXPECT_EQ(engine->GetTextInput()->ChangedLow(), CTextInput::kNoLowLine);
  ASSERT_NE(engine->GetSetup()->GetInputStyle(), nullptr);
  // Refreshing the view state placed the page position on line 0's area.
  ASSERT_NE(engine->GetPagePosition(), nullptr);
  EXPECT_EQ(engine->GetPagePosition()->GetArea().kind, AreaRef::kBodyColumn);
  EXPECT_EQ(engine->GetPagePosition()->GetPage(), 0);
  EXPECT_NE(engine->ClipboardFormat(0), 0);
  EXPECT_NE(engine->ClipboardFormat(0), engine->ClipboardFormat(7));

  events.clear();
  // Apart from the mouse tracker, which goes first, the children are deleted in the order they
  // were made. The pointer is cleared afterwards so that the fixture is not left holding a deleted
  // engine.
  CEditPublic::Destroy(engine);
  engine = nullptr;
  EXPECT_EQ(events, (std::vector<std::string>{"-mouse tracker", "-caret", "-range list", "-frame controller",
                                              "-edit setup", "-typed input"}));
}

TEST_F(EngineObjectTest, AFailedChildGivesNoEngineAndDeletesTheChildrenMade) {
  Build(u"");
  // Child n fails after n children were made, and each of those logs one "+" and one "-". For
  // child 3 that is 6 events, and 6 / 2 = 3; for child 0 nothing is logged at all.
  for (int child = 0; child < 6; ++child) {
    SCOPED_TRACE(child);
    events.clear();
    Observe();
    CEditPublic::FailChildForTests(child);
    EXPECT_EQ(CEditPublic::Create(host), nullptr);
    ASSERT_EQ(events.size() % 2, 0u);
    EXPECT_EQ(static_cast<int>(events.size()) / 2, child) << "each child made is deleted again";
    CEditPublic::SetChildObserverForTests(nullptr);
  }
  CEditPublic* again = CEditPublic::Create(host);
  EXPECT_NE(again, nullptr) << "the failure is asked for once";
  CEditPublic::Destroy(again);
}

TEST_F(EngineObjectTest, ALineZeroWithoutAreaFailsTheEngine) {
  Build(u"あ");
  CEditPublic::Destroy(engine);
  engine = nullptr;
  host.linesPerPage = 0;  // no page shows any line
  EXPECT_EQ(CEditPublic::Create(host), nullptr);
}

TEST(AreaTables, PermissionAndInputFlagsByCaretModeAndAreaClass) {
  const CAreaAccessTable table;
  // Each row is a caret mode and each column an area class. Class 6 has a flag in mode 0 only, so
  // areas of unknown kind get nothing in the other modes.
  const struct {
    int mode;
    std::uint32_t flags[7];
  } rows[] = {
      {0, {1, 1, 1, 1, 1, 1, 1}},  {1, {7, 7, 7, 7, 7, 7, 0}},  {2, {7, 7, 0, 7, 0, 0, 0}},
      {3, {5, 0, 0, 0, 0, 0, 0}},  {4, {7, 0, 0, 7, 7, 0, 0}},  {5, {1, 0, 0, 0, 0, 0, 0}},
      {6, {7, 7, 7, 7, 7, 7, 0}},  {7, {7, 7, 7, 7, 7, 7, 0}},  {8, {7, 0, 0, 7, 7, 0, 0}},
      {9, {1, 0, 0, 0, 0, 0, 0}},  {10, {7, 7, 7, 7, 7, 7, 0}}, {11, {7, 7, 7, 7, 7, 7, 0}},
      {12, {1, 0, 0, 0, 0, 0, 0}}, {13, {1, 0, 0, 0, 0, 0, 0}}, {14, {1, 1, 1, 1, 1, 1, 0}},
      {15, {7, 7, 7, 7, 7, 0, 0}},
  };
  for (const auto& row : rows) {
    for (int c = 0; c < 7; ++c) EXPECT_EQ(table.Flags(row.mode, c), row.flags[c]) << row.mode << "/" << c;
  }
  // Kinds to classes; kinds above the known ones take class 6 and never index past the table.
  const struct {
    std::int32_t kind;
    int areaClass;
  } kinds[] = {{0, 0}, {2, 0}, {3, 1}, {17, 1}, {9, 2}, {4, 3}, {5, 4}, {10, 4}, {12, 5}, {6, 6}, {16, 6}, {18, 6}, {9999, 6}};
  for (const auto& k : kinds) {
    AreaRef area;
    area.kind = k.kind;
    EXPECT_EQ(AreaClass(&area), k.areaClass) << k.kind;
  }
  // No area at all counts as class 0, the same class as kinds 0 and 2.
  EXPECT_EQ(AreaClass(nullptr), 0);
  AreaRef frame;
  frame.kind = AreaRef::kFrameText;
  EXPECT_TRUE(table.MayPlaceCaret(2, frame));
  EXPECT_FALSE(table.MayPlaceCaret(3, frame));
  EXPECT_FALSE(table.MayPlaceCaret(16, frame)) << "no caret mode 16";
  // The mark shows in these modes and no others.
  std::vector<int> shown;
  // Without an area the class is 0, so the answer follows bit value 4 in the first column of the
  // rows above: mode 3 holds 5 and shows the mark, mode 14 holds 1 and does not.
  for (int mode = 0; mode < 16; ++mode) {
    if (table.ShowsCaret(mode, nullptr)) shown.push_back(mode);
  }
  EXPECT_EQ(shown, (std::vector<int>{1, 2, 3, 4, 6, 7, 8, 10, 11, 15}));
  const CAreaInputTable input;
  AreaRef body;
  body.kind = AreaRef::kBodyColumn;
  AreaRef decoration;
  decoration.kind = AreaRef::kPageDecoration;
  // Input is asked without a caret mode. A page decoration takes none, although its class 2 holds
  // 7 in mode 1 of the access table.
  EXPECT_TRUE(input.TakesInput(body));
  EXPECT_TRUE(input.TakesInput(frame));
  EXPECT_FALSE(input.TakesInput(decoration));
}

TEST(AreaTables, TheOverrideWordShowsTheCaretInEveryArea) {
  CAreaAccessTable table;
  AreaRef decoration;
  decoration.kind = AreaRef::kPageDecoration;
  EXPECT_FALSE(table.ShowsCaret(2, &decoration)) << "class 2 has no bit value 4 in caret mode 2";
  // A nonzero override wins over the table, even in mode 5, whose class 0 holds only 1. Setting it
  // back to 0 brings the table's answers back.
  table.SetOverride(1);
  EXPECT_TRUE(table.ShowsCaret(2, &decoration));
  EXPECT_TRUE(table.ShowsCaret(5, nullptr));
  table.SetOverride(0);
  EXPECT_FALSE(table.ShowsCaret(5, nullptr));
}

PageAreaEntry Entry(const CTextFlow* flow, std::int32_t page) {
  PageAreaEntry e;
  e.flow = flow;
  e.facts.area.kind = AreaRef::kBodyColumn;
  e.facts.area.id1 = page;
  e.facts.page = page;
  e.facts.firstLine = page * 10;
  e.facts.lastLine = page * 10 + 9;
  return e;
}

TEST(PageAreaCache, HoldsTwentyAreasMostRecentFirstUntilTheOutermostEnd) {
  CPageAreaCache cache;
  // The flow is purely a key here. The pointer leads to no real flow, so nothing may read through
  // it.
  const auto* flow = reinterpret_cast<const CTextFlow*>(&cache);
  EXPECT_FALSE(cache.Add(Entry(flow, 0))) << "closed";
  cache.End();
  EXPECT_EQ(cache.Count(), 0) << "an end without a begin leaves no cache";
  // Begins nest, and each needs its own End; the two here are closed one by one further down.
  ASSERT_EQ(cache.Begin(), 1);
  ASSERT_EQ(cache.Begin(), 1);
  for (int page = 0; page < 20; ++page) EXPECT_TRUE(cache.Add(Entry(flow, page))) << page;
  EXPECT_FALSE(cache.Add(Entry(flow, 20))) << "the 21st area is not kept";
  EXPECT_EQ(cache.Count(), 21);
  EXPECT_EQ(cache.FindLine(flow, 205), nullptr);
  // A hit behind the head moves to the head.
  const PageAreaEntry* hit = cache.FindLine(flow, 3);
  ASSERT_NE(hit, nullptr);
  EXPECT_EQ(hit->facts.page, 0);
  AreaRef area = Entry(flow, 7).facts.area;
  ASSERT_NE(cache.FindArea(area, 7), nullptr);
  EXPECT_EQ(cache.FindArea(area, 6), nullptr) << "the page must match too";
  cache.End();
  EXPECT_TRUE(cache.IsOpen()) << "the inner end keeps the cache";
  EXPECT_NE(cache.FindLine(flow, 75), nullptr);
  cache.End();
  EXPECT_FALSE(cache.IsOpen());
  EXPECT_EQ(cache.FindLine(flow, 75), nullptr);
}

TEST_F(EngineObjectTest, TheOperationBracketKeepsAreasForItsDurationOnly) {
  // One line per page makes the page number equal the line number. Ten full-width characters fill
  // a line, so 300 of them give 30 lines, enough for the 25 asked about.
  host.linesPerPage = 1;
  Build(std::u16string(300, u'あ'));
  CEditText text(engine);
  ASSERT_EQ(text.GetPartNumber(), 0);
  engine->BeginEditOperation();
  engine->BeginEditOperation();
  EXPECT_EQ(host.operationDepth, 2);
  host.areaLookups = 0;
  for (int round = 0; round < 2; ++round) {
    for (std::int32_t line = 0; line < 25; ++line) EXPECT_EQ(text.GetPageOfLine(line), line);
  }
  // Twenty areas are cached; the five beyond are asked twice.
  EXPECT_EQ(host.areaLookups, 25 + 5);
  engine->EndEditOperation();
  host.areaLookups = 0;
  EXPECT_EQ(text.GetPageOfLine(3), 3);
  EXPECT_EQ(host.areaLookups, 0) << "still inside the outer bracket";
  engine->EndEditOperation();
  EXPECT_EQ(host.operationDepth, 0);
  EXPECT_EQ(text.GetPageOfLine(3), 3);
  EXPECT_EQ(host.areaLookups, 1);
}

TEST_F(EngineObjectTest, RefreshAfterChangeRefreshesTheViewsByModeWithTheCaretHiddenAndAnswersWhetherItShowsAgain) {
  Build(u"あいう");
  EXPECT_EQ(owner.log.EndStep(), 1);  // the log records from its first step on
  engine->GetCaret()->SetCaretModeForTests(1);  // text editing shows the caret in the body
  struct Case {
    int mode;
    int kind;
  };
  // Modes 1 and 2 ask for view refreshes of kind 2 and 3, while mode 7 gives the same kind 0 as
  // mode 0.
  for (const Case c : {Case{0, 0}, Case{1, 2}, Case{2, 3}, Case{7, 0}}) {
    SCOPED_TRACE(c.mode);
    host.viewRefreshes.clear();
    host.caretShownWhileRefreshing.clear();
    host.caretShown = true;
    engine->AddDirtyRect({0, 1, 2, 3, 4});
    ASSERT_EQ(engine->DirtyRects().size(), 1u);
    host.caretShown = true;
    ASSERT_TRUE(engine->GetCaret()->CanShowCaret());
    EXPECT_EQ(engine->RefreshAfterChange(c.mode), 1) << "the caret shows again";
    EXPECT_EQ(host.viewRefreshes, std::vector<int>{c.kind});
    // The host notes the caret's state at each view refresh. A single false means one refresh,
    // done while the caret was hidden.
    EXPECT_EQ(host.caretShownWhileRefreshing, std::vector<bool>{false});
    EXPECT_TRUE(host.caretShown);
    EXPECT_TRUE(engine->DirtyRects().empty());
    EXPECT_EQ(NewestUndoType(), undo::kFullRepaint);
  }
  // Without the focus the views are refreshed all the same, but the caret stays hidden.
  host.focus = false;
  host.viewRefreshes.clear();
  EXPECT_EQ(engine->RefreshAfterChange(0), 0);
  EXPECT_EQ(host.viewRefreshes, std::vector<int>{0});
  EXPECT_EQ(NewestUndoType(), undo::kFullRepaint);
  host.focus = true;
  // Without its children the engine has no caret to hide and show, so the call answers 0 and
  // leaves the views alone.
  engine->ReleaseChildren();
  host.viewRefreshes.clear();
  EXPECT_EQ(engine->RefreshAfterChange(0), 0);
  EXPECT_TRUE(host.viewRefreshes.empty());
}

TEST_F(EngineObjectTest, DirtyRectanglesAreTakenOnThePageImageOnlyAndIntoTheAlternativeListWhileItIsOn) {
  Build(u"あ");
  const CEditPublic::DirtyRect a{2, 10, 20, 30, 40}, b{3, 0, 0, 5, 5};
  // On the draft screen the rectangle is dropped, not kept for later: the same one has to be added
  // again once the page image is on.
  host.screenType = EditEngineHost::kDraftScreen;
  engine->AddDirtyRect(a);
  EXPECT_TRUE(engine->DirtyRects().empty());
  host.screenType = EditEngineHost::kPageImageScreen;
  engine->AddDirtyRect(a);
  // The switch redirects new rectangles and moves none, so the first stays in the main list and
  // the second appears only in the alternative one.
  engine->UseAlternativeDirtyList(true);
  engine->AddDirtyRect(b);
  EXPECT_EQ(engine->DirtyRects(), std::vector<CEditPublic::DirtyRect>{a});
  EXPECT_EQ(engine->AlternativeDirtyRects(), std::vector<CEditPublic::DirtyRect>{b});
}

TEST_F(EngineObjectTest, ResetForDocumentStartsTheEngineStateOverAndNeedsItsCaret) {
  host.linesPerPage = 1;
  Build(std::u16string(30, u'あ'));
  CEditText text(engine);
  // The bracket stays open across the reset, to show that the cached areas go while the nesting
  // itself survives until the matching end below.
  engine->BeginEditOperation();
  EXPECT_EQ(text.GetPageOfLine(2), 2);
  EXPECT_GT(engine->PageAreas().Count(), 1);
  // From here on each piece of state is given a value other than its starting one, so that the
  // checks after the reset can tell a cleared field from one never touched.
  engine->AddDirtyRect({0, 1, 1, 2, 2});
  engine->UseAlternativeDirtyList(true);
  engine->AddDirtyRect({1, 1, 1, 2, 2});
  engine->SetBuildingRangeForTests(true);
  engine->SetPendingRangeEntriesForTests(2);
  engine->OnLayoutReset();
  CFrameController* frames = CFrameController::Of(engine->GetFrameController());
  ASSERT_NE(frames, nullptr);
  CFrameTable* table = frames->GetFrameTable();
  ASSERT_NE(table, nullptr);
  const std::int32_t box = table->AddFrame(CFrameTable::CreateFrame(CFrameBase::kLayoutBox));
  ASSERT_TRUE(frames->GetSelection().Select(box));
  frames->AddDrawingObjectForTests(3);
  CInputStyle& style = *engine->GetSetup()->GetInputStyle();
  style.SetSlot(7, CInputStyle::kSlotRoman);

  EXPECT_EQ(engine->ResetForDocument(), 1);
  EXPECT_EQ(style.Slots(), CInputStyle::FontSlots{}) << "font numbers of the document that went";
  EXPECT_EQ(style.Record(), kDefaultCharAttr);
  EXPECT_FALSE(frames->IsFrameSelectionActive());
  EXPECT_EQ(frames->HasDrawingObject(3), 0);
  EXPECT_TRUE(engine->DirtyRects().empty());
  EXPECT_TRUE(engine->AlternativeDirtyRects().empty());
  EXPECT_FALSE(engine->UsesAlternativeDirtyList());
  EXPECT_EQ(engine->PageAreas().Count(), 1) << "still open; the caret takes an area only when placed again";
  EXPECT_EQ(engine->PageAreas().FindLine(text.GetFlow(), 2), nullptr);
  EXPECT_EQ(engine->GetCaret()->GetLine(), 0);
  EXPECT_FALSE(engine->IsBuildingRange());
  EXPECT_EQ(engine->PendingRangeEntries(), 0);
  EXPECT_FALSE(engine->LayoutWasReset());
  EXPECT_EQ(engine->GetRangeList()->Count(), 0);
  EXPECT_FALSE(engine->GetMouse()->HasCapture());
  engine->EndEditOperation();

  engine->ReleaseChildren();
  // The rectangle is put in after the children are gone, so finding it afterwards proves that the
  // call gave up before clearing anything.
  engine->AddDirtyRect({0, 1, 1, 2, 2});
  EXPECT_EQ(engine->ResetForDocument(), 0);
  EXPECT_EQ(engine->DirtyRects().size(), 1u) << "nothing is reset without a caret";
}

TEST_F(EngineObjectTest, AcceleratorsFollowTheCaretModeAndTheKeyAssignment) {
  Build(u"");
  // Only modes 1 and 15 of those listed have a table. Key assignment 1 picks the first one; 0, 2
  // and 3 all fall to the second.
  const struct {
    int mode;
    std::int32_t keyAssign;
    bool picked;
    bool first;
  } cases[] = {
      {1, 1, true, true}, {1, 2, true, false}, {1, 0, true, false}, {1, 3, true, false},
      {15, 1, true, true}, {0, 1, false, false}, {4, 1, false, false}, {8, 2, false, false}, {9, 1, false, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.mode * 10 + c.keyAssign);
    host.picks.clear();
    host.keyAssign = c.keyAssign;
    EXPECT_EQ(engine->SelectAccelerators(c.mode), 1);
    ASSERT_EQ(host.picks.size(), c.picked ? 1u : 0u);
    if (c.picked) {
      EXPECT_EQ(host.picks[0].first, c.first);
      // The expected number spells out the choice: mode 15 with the first table gives 1000 + 150 +
      // 1 = 1151, mode 1 with the second gives 1012.
      EXPECT_EQ(host.loaded, 1000 + c.mode * 10 + (c.first ? 1 : 2));
    } else {
      // The rows before this left a table loaded, so 0 also shows that a mode without a table
      // drops the old one.
      EXPECT_EQ(host.loaded, 0) << "no table, and success";
    }
  }
  // The move-cursor state overrides every mode.
  engine->GetCaret()->SetMoveCursorModeWord(1);
  host.keyAssign = 1;
  EXPECT_EQ(engine->SelectAccelerators(0), 1);
  ASSERT_EQ(host.picks.size(), 1u);
  EXPECT_TRUE(host.picks[0].moveCursor);
  engine->GetCaret()->SetMoveCursorModeWord(2);
  host.picks.clear();
  EXPECT_EQ(engine->SelectAccelerators(0), 1);
  EXPECT_TRUE(host.picks.empty()) << "while being switched off the mode's table holds";
  // A load that fails answers 0, unlike a mode that simply has no table, which answers 1.
  host.failLoad = true;
  EXPECT_EQ(engine->SelectAccelerators(1), 0);
}

TEST_F(EngineObjectTest, ScreenFlagsComeFromTheViewSettings) {
  // Both settings are in place before Build, so the first checks need no refresh call. After they
  // change, RefreshScreenFlags is called before the engine is asked again.
  host.screenType = 0;
  host.paneScreenType = 2;
  Build(u"");
  EXPECT_EQ(engine->IsDraftScreen(), 1);
  EXPECT_EQ(engine->IsPrintScreen(), 1);
  EXPECT_EQ(engine->LinesEndWithText(), 0);
  host.screenType = 1;
  host.paneScreenType = 1;
  engine->RefreshScreenFlags();
  EXPECT_EQ(engine->IsDraftScreen(), 0);
  EXPECT_EQ(engine->IsPrintScreen(), 0);
}

}  // namespace
}  // namespace mavo::ovmavo
