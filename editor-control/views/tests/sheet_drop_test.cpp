// Drops on a page-image sheet as the system's drag loop makes them: the
// registration, the answers of the drop target, the effects the keys choose,
// edge scrolling on a scripted clock, and what a drop puts in the document.

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "editor-control/automation/macro_value.h"
#include "editor-control/caret/edit_caret.h"
#include "editor-control/converters/sgml_interfaces.h"
#include "editor-control/editing/edit_public.h"
#include "editor-control/editing/range_list.h"
#include "editor-control/editing/range_unit.h"
#include "editor-control/editing/range_unit_code.h"
#include "editor-control/shell/edit_hosts/edit_command_workers.h"
#include "editor-control/shell/input/control_drop_host.h"
#include "editor-control/shell/interfaces/control_events.h"
#include "editor-control/shell/input/control_mouse_host.h"
#include "editor-control/shell/core/tests/control_text.h"
#include "editor-control/shell/document/members/vantor_document.h"
#include "editor-control/shell/core/tests/control_window_fixture.h"
#include "editor-control/views/draw_hint.h"
#include "editor-control/views/sheet_drop_target.h"
#include "editor-control/views/tile_child.h"
#include "editor-control/views/tile_manager.h"
#include "editor-control/views/vant_sheet.h"
#include "platform/com/class_registry.h"
#include "platform/com/module_loader.h"
#include "platform/com/clipboard.h"
#include "platform/com/data_source.h"
#include "platform/com/drag_drop.h"
#include "platform/macro/macro_runtime.h"
#include "platform/window/drop_files.h"
#include "platform/macro/macro_dispatch.h"
#include "platform/storage/compound_file.h"
#include "platform/storage/storage.h"
#include "platform/storage/stream.h"
#include "platform/window/system_caret.h"
#include "tests/modules/sgml_test_library/sgml_test_library.h"

namespace mavo::ovmavo {
namespace {

using platform::DROPEFFECT_COPY;
using platform::DROPEFFECT_LINK;
using platform::DROPEFFECT_MOVE;
using platform::DROPEFFECT_NONE;
using platform::DROPEFFECT_SCROLL;
using platform::WindowPoint;

// Text offered as the shell offers it.
class TextData final : public platform::DataSource {
 public:
  // The view need not be terminated, so the constructor copies size() * 2 bytes and appends two
  // zero bytes as the closing UTF-16 null: u"XYZ" becomes 8 bytes.
  explicit TextData(std::u16string_view text) {
    platform::StgMedium medium;
    medium.tymed = platform::TYMED_HGLOBAL;
    const auto* bytes = reinterpret_cast<const std::uint8_t*>(text.data());
    medium.global.assign(bytes, bytes + text.size() * 2);
    medium.global.push_back(0);
    medium.global.push_back(0);
    CacheData(platform::CF_UNICODETEXT, std::move(medium));
  }
};

// A list item dragged out of the SGML extension: its storage holds the
// units of a tag element whose name part is "p"; text beside it.
class SgmlItemData final : public platform::DataSource {
 public:
  // There is no closing null, so sizeof and std::size count just the element's units, 25 of them
  // in 50 bytes. Zeros occur inside, so code that copies the array must pass its length and not
  // treat it as a terminated string.
  static constexpr char16_t kElement[] = {28, 0, 12, 0, 63, 0, 4, 0, 12, 0, 0, 31,  // header: type 63, with parts
                                          28, 1, 7, 0, 1, 0, 29, u'p',              // part 1 and its text
                                          30, 5, 0, 1, 31};                         // its close tag
  SgmlItemData() {
    using namespace platform;
    std::shared_ptr<Storage> item;
    std::shared_ptr<Stream> stream;
    // The chain stops at the first call that fails, so the stream is not touched unless the
    // storage exists. A constructor cannot use the ASSERT macros, which is why the failure is
    // added by hand; the object then offers no format at all.
    if (CreateMemoryCompoundFile(STGM_READWRITE | STGM_SHARE_EXCLUSIVE | STGM_CREATE, &item) != S_OK ||
        item->CreateStream(u"item", STGM_WRITE | STGM_SHARE_EXCLUSIVE | STGM_CREATE, &stream) != S_OK ||
        stream->Write(kElement, sizeof kElement) != S_OK) {
      ADD_FAILURE() << "the item's storage";
      return;
    }
    StgMedium medium;
    medium.tymed = TYMED_ISTORAGE;
    // The medium holds its own share of the storage, so the storage outlives this constructor
    // inside the cached data.
    medium.storage = item;
    CacheData(RegisterClipboardFormat(u"OV.Mavo 9 SGML"), std::move(medium));
    StgMedium text;
    text.tymed = TYMED_HGLOBAL;
    // This is u"zz" byte by byte with its null. It differs from the element's units so that a test
    // can tell which of the two formats a drop used.
    text.global = {'z', 0, 'z', 0, 0, 0};
    CacheData(CF_UNICODETEXT, std::move(text));
  }
};

// Text whose source also offers a link to where it came from.
class LinkableData final : public platform::DataSource {
 public:
  // Beside the text stand the two link formats, each filled with four zero bytes. The test that
  // uses this data cancels its drags, so the link formats matter there for being offered and not
  // for their contents.
  LinkableData() {
    using namespace platform;
    StgMedium text;
    text.tymed = TYMED_HGLOBAL;
    text.global = {'l', 0, 0, 0};
    CacheData(CF_UNICODETEXT, std::move(text));
    for (const char16_t* name : {u"Link Source", u"Link Source Descriptor"}) {
      StgMedium medium;
      medium.tymed = TYMED_HGLOBAL;
      medium.global = {0, 0, 0, 0};
      CacheData(RegisterClipboardFormat(name), std::move(medium));
    }
  }
};

// Data whose reading raises inside the target.
class RaisingData final : public platform::DataSource {
 public:
  // The exception starts in a call the target makes while a drag enters. It must not escape
  // through the drop target's interface: DragEnter has to turn it into E_UNEXPECTED.
  platform::HRESULT QueryGetData(const platform::FormatEtc&) override { throw std::runtime_error("unreadable"); }
};

// Shared ground for the drop tests: a shown control of fixed size, its active sheet, and the
// target registered for that sheet's window. Tests either call target_ directly or let a DragLoop
// find it from screen points.
class SheetDropTest : public ControlWindowTest {
 protected:
  // The window is sized and shown before anything is dragged, since the points used later depend
  // on its layout. A failed ASSERT here keeps the test body from running, so the tests use sheet_
  // and target_ without checking them.
  void SetUp() override {
    OpenControl(platform::WS_VISIBLE);
    platform::MoveWindow(hwnd_, 0, 0, 700, 500);
    platform::ShowWindow(hwnd_, platform::SW_SHOW);  // the drag loop finds windows that are shown
    FocusControl();
    sheet_ = dynamic_cast<CVantSheet*>(control_->GetTileManager()->ActivePane()->GetSheet());
    ASSERT_NE(sheet_, nullptr);
    target_ = platform::RegisteredDropTarget(sheet_->Window());
    ASSERT_NE(target_, nullptr);
  }
  // A client point of the sheet in screen coordinates, as the drag loop passes it.
  platform::DropPoint Screen(WindowPoint client) {
    // ClientToScreen rewrites the point it is given. The parameter is taken by value, so the
    // caller's client point stays as it was and can be used again.
    platform::ClientToScreen(sheet_->Window(), client);
    return {client.x, client.y};
  }
  // The same conversion as Screen, but in the point type DragLoop and DropFilesAt take; Screen
  // serves the direct calls on the target.
  WindowPoint ScreenPoint(WindowPoint client) {
    platform::ClientToScreen(sheet_->Window(), client);
    return client;
  }
  // A client point of the sheet inside the cell at a column of a line: where the caret shows there.
  WindowPoint CellPoint(std::int32_t column, std::int32_t line) {
    // Asking for a point moves the caret for real. Tests therefore collect their points before
    // they build a selection or place the caret they want to check.
    EXPECT_EQ(control_->GetEditCaret()->SetLocation(column, line, CEditCaret::kPlaceAgain), 1);
    Pump();
    WindowPoint at;
    EXPECT_TRUE(platform::GetCaretPos(at));
    // The small offset puts the point inside the cell and not on its border: a caret at (40, 60)
    // gives (42, 64).
    return {at.x + 2, at.y + 4};
  }
  WindowPoint OnFirstLine() { return CellPoint(0, 0); }
  std::vector<std::int32_t> MacroCalls() {
    std::vector<std::int32_t> calls;
    for (const auto& e : sink_.events) {
      // The first argument carries three characters before the call's number; stoi reads the
      // digits after them and stops at the first character that is no digit. An argument without a
      // number there makes stoi throw, which fails the test.
      if (e.dispid == kEventMacroRecord && !e.args.empty()) calls.push_back(std::stoi(e.args[0].substr(3)));
    }
    return calls;
  }
  CControlDropHost& Drops() { return *MouseHostOf(*control_)->Drops(); }

  CVantSheet* sheet_ = nullptr;
  // Borrowed from the registration: the fixture never releases it, and it must not be used once
  // the sheet's window is destroyed.
  platform::IDropTarget* target_ = nullptr;
};

// Registration must follow the window's life: one external lock on the target while the window
// exists, and no target found for the handle after it is gone.
TEST_F(SheetDropTest, TheSheetIsATargetFromCreationToDestruction) {
  EXPECT_TRUE(sheet_->IsDropTargetRegistered());
  EXPECT_EQ(target_, sheet_->DropTarget());
  EXPECT_EQ(platform::ExternalLockCount(sheet_->DropTarget()), 1) << "locked while registered";
  // The handle is copied out first because the last check runs after DestroyWindow, when the sheet
  // should no longer be asked for anything.
  const platform::HWND window = sheet_->Window();
  platform::DestroyWindow(window);
  EXPECT_EQ(platform::RegisteredDropTarget(window), nullptr);
}

// Calls the target's methods directly, without a drag loop, to pass null data and null effect
// pointers. Each is answered with an error code, and DragLeave answers S_OK even though no drag
// was accepted before it.
TEST_F(SheetDropTest, BadArgumentsAndRaisedOperationsAreAnswered) {
  TextData* data = new TextData(u"x");
  std::uint32_t effect = DROPEFFECT_COPY;
  const platform::DropPoint at = Screen({100, 100});
  EXPECT_EQ(target_->DragEnter(nullptr, 0, at, &effect), platform::E_INVALIDARG);
  EXPECT_EQ(target_->DragEnter(data, 0, at, nullptr), platform::E_INVALIDARG);
  EXPECT_EQ(target_->DragOver(0, at, nullptr), platform::E_INVALIDARG);
  EXPECT_EQ(target_->Drop(nullptr, 0, at, &effect), platform::E_INVALIDARG);
  EXPECT_EQ(target_->Drop(data, 0, at, nullptr), platform::E_INVALIDARG);
  EXPECT_EQ(target_->DragLeave(), platform::S_OK);
  RaisingData* raising = new RaisingData();
  // Set again because the target may have written to the effect in the earlier calls.
  effect = DROPEFFECT_COPY;
  EXPECT_EQ(target_->DragEnter(raising, 0, at, &effect), platform::E_UNEXPECTED);
  EXPECT_EQ(target_->DragLeave(), platform::S_OK);
  // The tests create data objects with new and hold the first reference, so each must be given
  // back with Release and not with delete.
  raising->Release();
  data->Release();
}

TEST_F(SheetDropTest, TheKeysChooseTheEffect) {
  // The key bits are the system's mouse-message ones: 4 is Shift, 8 is Ctrl, and 12 is both. The
  // link field says whether the data can be linked. A wish that is not allowed falls back: Ctrl
  // with a source that allows a move alone still gives a move, and both keys without linkable data
  // give a copy.
  struct Case {
    std::uint32_t keys;
    std::uint32_t allowed;
    bool link;
    std::uint32_t effect;
  } cases[] = {
      {0, DROPEFFECT_COPY | DROPEFFECT_MOVE, false, DROPEFFECT_MOVE},
      {0, DROPEFFECT_COPY, false, DROPEFFECT_COPY},
      {8, DROPEFFECT_COPY | DROPEFFECT_MOVE, false, DROPEFFECT_COPY},
      {8 | 4, DROPEFFECT_COPY | DROPEFFECT_MOVE | DROPEFFECT_LINK, true, DROPEFFECT_LINK},
      {8 | 4, DROPEFFECT_COPY | DROPEFFECT_MOVE | DROPEFFECT_LINK, false, DROPEFFECT_COPY},
      {8, DROPEFFECT_MOVE, false, DROPEFFECT_MOVE},
      {4, DROPEFFECT_COPY | DROPEFFECT_MOVE | DROPEFFECT_LINK, true, DROPEFFECT_MOVE},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(CSheetDropTarget::EffectFromKeys(c.keys, c.allowed, c.link), c.effect) << c.keys << " " << c.allowed;
  }
  // Through the loop over the live sheet: no Ctrl moves, Ctrl copies.
  testing::TypeAtCaret(*control_, u"abcdef");
  TextData* data = new TextData(u"x");
  platform::DragLoop drag(data, DROPEFFECT_COPY | DROPEFFECT_MOVE | DROPEFFECT_LINK);
  // The point is taken after the typing, so it belongs to the line as it is laid out with its
  // text.
  const WindowPoint line = OnFirstLine();
  EXPECT_EQ(drag.Move(ScreenPoint(line), 0), DROPEFFECT_MOVE);
  EXPECT_EQ(drag.Move(ScreenPoint({line.x + 2, line.y}), 8), DROPEFFECT_COPY);
  // A link is allowed by the source here, but plain text has no link format, so 12 ends as a copy
  // just as in the table's fifth row.
  EXPECT_EQ(drag.Move(ScreenPoint({line.x + 3, line.y}), 12), DROPEFFECT_COPY) << "the text offers nothing to link";
  drag.Cancel();
  EXPECT_TRUE(Drops().DragLeft());
  data->Release();
}

// Ctrl and Shift link only while the source allows a link and its data can
// be linked; the effect is settled when the drag enters the live sheet.
TEST_F(SheetDropTest, CtrlAndShiftLinkOnTheLiveSheetOnlyWhenTheSourceAllowsIt) {
  testing::TypeAtCaret(*control_, u"abcdef");
  const WindowPoint line = OnFirstLine();
  constexpr std::uint32_t kAll = DROPEFFECT_COPY | DROPEFFECT_MOVE | DROPEFFECT_LINK;
  // The first two rows differ in the allowed effects alone, which shows that linkable data is not
  // enough: without DROPEFFECT_LINK from the source, both keys give a copy.
  struct Case {
    std::uint32_t allowed;
    std::uint32_t keys;
    std::uint32_t effect;
  } cases[] = {
      {kAll, 8 | 4, DROPEFFECT_LINK},
      {DROPEFFECT_COPY | DROPEFFECT_MOVE, 8 | 4, DROPEFFECT_COPY},
      {kAll, 8, DROPEFFECT_COPY},
      {kAll, 4, DROPEFFECT_MOVE},
      {kAll, 0, DROPEFFECT_MOVE},
  };
  for (const Case& c : cases) {
    // Each row gets new data and a new loop, so its first Move is an entry with that row's keys
    // and allowed effects. Reusing a loop would test a change of keys during a drag instead.
    LinkableData* data = new LinkableData();
    platform::DragLoop drag(data, c.allowed);
    EXPECT_EQ(drag.Move(ScreenPoint(line), c.keys), c.effect) << "enter, keys " << c.keys << ", allowed " << c.allowed;
    // The second Move stays on the same sheet and so takes the path through DragOver; it must
    // repeat the answer given on entry.
    EXPECT_EQ(drag.Move(ScreenPoint({line.x + 1, line.y}), c.keys), c.effect) << "over, keys " << c.keys;
    drag.Cancel();
    data->Release();
  }
  EXPECT_EQ(testing::MainTextOf(*control_), u"abcdef") << "a cancelled drag drops nothing";
}

// Two drops of the same data: one beside the papers, which must leave the text untouched, and one
// on the first line, which must insert exactly the dropped units.
TEST_F(SheetDropTest, DroppedTextGoesInAtThePointAndTheGapTakesNothing) {
  testing::TypeAtCaret(*control_, u"abcdef\nghijkl");
  const std::u16string before = testing::MainTextOf(*control_);
  TextData* data = new TextData(u"XYZ");
  DrawHint hint;
  // Precondition for the first drop: if a paper covered this corner, the drop would hit a page and
  // the test would prove nothing about the gap.
  ASSERT_EQ(sheet_->HitTestPage(2, 2, hint), 0) << "the corner lies off the papers";
  {
    platform::DragLoop drag(data, DROPEFFECT_COPY | DROPEFFECT_MOVE);
    // Entering answers from the keys without looking at what lies under the point, so a move is
    // reported even here. The place is judged from the next move on, which is why the following
    // line expects no effect at nearly the same point.
    EXPECT_EQ(drag.Move(ScreenPoint({2, 2}), 0), DROPEFFECT_MOVE) << "entered: the keys' effect";
    EXPECT_EQ(drag.Move(ScreenPoint({3, 3}), 0), DROPEFFECT_NONE) << "over the gap";
    EXPECT_EQ(drag.Drop(ScreenPoint({3, 3}), 0), DROPEFFECT_NONE);
  }
  EXPECT_EQ(testing::MainTextOf(*control_), before);
  {
    platform::DragLoop drag(data, DROPEFFECT_COPY | DROPEFFECT_MOVE);
    const WindowPoint line = OnFirstLine();
    // The loop has to enter the sheet before it can drop there. Key 8 is Ctrl, so the result is a
    // copy.
    static_cast<void>(drag.Move(ScreenPoint(line), 8));
    EXPECT_EQ(drag.Drop(ScreenPoint(line), 8), DROPEFFECT_COPY);
  }
  const std::u16string after = testing::MainTextOf(*control_);
  const std::size_t at = after.find(u"XYZ");
  ASSERT_NE(at, std::u16string::npos);
  EXPECT_LT(at, after.find(u"ghijkl")) << "on the first line";
  // Growth by three units rules out an added line break or text inserted twice.
  EXPECT_EQ(after.size(), before.size() + 3);
  data->Release();
}

// The clock is moved by hand, so the delay before edge scrolling can be checked to the millisecond
// without waiting.
TEST_F(SheetDropTest, ResistingAtTheTopEdgeScrollsALineStepPerMove) {
  testing::TypeAtCaret(*control_, u"a\n\n\n\n\n\n\n\n\n\n\n\n\n\n\n\n\n\n\n\n\n\n\n\n\n\n\n\n\n\n\n\n\n\n\n\n\n\nb");
  sheet_->ScrollTo(0, 6000, nullptr, 1);
  // The position is read back and not assumed to be 6000, since a scroll may be limited by the
  // length of the document.
  const WindowPoint start = sheet_->GetScrollPosition();
  WindowPoint line, page;
  sheet_->GetScrollSteps(line, page);
  // The test scrolls up by two line steps. Room for more than three keeps the top of the document
  // from cutting a step short.
  ASSERT_GT(start.y, 3 * line.y);
  TextData* data = new TextData(u"x");
  platform::DragLoop drag(data, DROPEFFECT_COPY | DROPEFFECT_MOVE);
  platform::WindowRect client;
  ASSERT_TRUE(platform::GetClientRect(sheet_->Window(), client));
  const WindowPoint middle{client.Width() / 2, client.Height() / 2};
  const WindowPoint top{client.Width() / 2, 5};
  static_cast<void>(drag.Move(ScreenPoint(middle), 0));
  static_cast<void>(drag.Move(ScreenPoint(top), 0));  // the band is entered: the clock starts
  platform::AdvanceClockForTests(150);
  static_cast<void>(drag.Move(ScreenPoint(top), 0));
  EXPECT_EQ(sheet_->GetScrollPosition(), start) << "not yet 200 ms";
  // The pointer has now rested 250 ms in the band, past the 200 ms delay, so the next move
  // scrolls. The move after that scrolls again with no time passed: the delay holds back the first
  // step and not the later ones.
  platform::AdvanceClockForTests(100);
  std::uint32_t effect = drag.Move(ScreenPoint(top), 0);
  EXPECT_EQ(sheet_->GetScrollPosition().y, start.y - line.y);
  // The scroll flag is a bit added to the chosen effect, so it is masked out here and not compared
  // with the whole value.
  EXPECT_NE(effect & DROPEFFECT_SCROLL, 0u);
  static_cast<void>(drag.Move(ScreenPoint(top), 0));
  EXPECT_EQ(sheet_->GetScrollPosition().y, start.y - 2 * line.y) << "one step per move";
  // Straight on into the left band: the scrolling stops, however long it rests.
  const WindowPoint left{5, client.Height() / 2};
  const WindowPoint stopped = sheet_->GetScrollPosition();
  static_cast<void>(drag.Move(ScreenPoint(left), 0));
  // Far beyond the 200 ms that started the scrolling at the top edge, so a position that stays put
  // cannot be explained by a delay still running.
  platform::AdvanceClockForTests(500);
  effect = drag.Move(ScreenPoint(left), 0);
  EXPECT_EQ(sheet_->GetScrollPosition(), stopped);
  EXPECT_EQ(effect & DROPEFFECT_SCROLL, 0u);
  drag.Cancel();
  data->Release();
}

// Two drags marked as the control's own: the first falls inside the selection and must change
// nothing, the second copies to another line with recording on, and the recorded statements are
// compared word for word.
TEST_F(SheetDropTest, AnInternalDropInsideItsSelectionChangesNothingAndARecordedCopyIsRecorded) {
  testing::TypeAtCaret(*control_, u"abcdef\nghijkl");
  CEditCaret& caret = *control_->GetEditCaret();
  // Both points are fetched before the selection is made, because fetching one moves the caret and
  // could disturb an open range.
  const WindowPoint overSelection = CellPoint(2, 0);
  const WindowPoint onSecond = CellPoint(2, 1);
  // The selection dragged: the first line's "bcd".
  ASSERT_EQ(caret.SetLocation(1, 0, CEditCaret::kPlaceAgain), 1);
  // The range opens at column 1 and its end follows the caret to column 4, so it covers columns 1
  // to 3, the letters "bcd". FollowOpenRange has to come after the caret has moved and before
  // EndRange closes the range.
  ASSERT_EQ(caret.StartRange(0), 1);
  ASSERT_EQ(caret.SetLocation(4, 0, CEditCaret::kPlaceAgain), 1);
  caret.FollowOpenRange();
  ASSERT_EQ(caret.EndRange(0), 1);
  Pump();
  const std::u16string before = testing::MainTextOf(*control_);
  TextData* data = new TextData(u"bcd");
  Drops().BeginInternalDrag();  // as the drag source marks its own drag
  {
    platform::DragLoop drag(data, DROPEFFECT_COPY | DROPEFFECT_MOVE);
    static_cast<void>(drag.Move(ScreenPoint(overSelection), 0));
    // No effect is reported, so a source that deletes after a move has no reason to delete the
    // selection.
    EXPECT_EQ(drag.Drop(ScreenPoint(overSelection), 0), DROPEFFECT_NONE);
  }
  EXPECT_EQ(testing::MainTextOf(*control_), before);
  EXPECT_FALSE(Drops().DropFailed()) << "nothing was tried, so nothing failed";
  EXPECT_FALSE(Drops().IsInternalDrag()) << "the drop ends the internal drag";
  // A recorded Ctrl copy of the control's own drag on the second line: the
  // place is the caret's at the drop point, in hundreds, and its line from 1.
  caret.CancelRanges(false, 0);
  const WindowPoint onSecondAgain = CellPoint(2, 1);
  // The earlier point is still the one under that cell, which shows the view did not scroll in
  // between; the drop below uses the first point while the expected place is read from the caret
  // now.
  ASSERT_EQ(onSecondAgain, onSecond);
  // Read while the caret still stands at the drop point: these values are the expected arguments
  // of the recorded statement.
  const PagePoint place = caret.CaretPagePoint();
  const std::int32_t line = caret.GetLine();
  // With values under 100 the divisions below would give 0, and a recorder that always wrote 0
  // would pass unnoticed.
  ASSERT_GE(place.x, 100) << "a place whose hundreds are not zero " << place.x << "," << place.y << " line " << line;
  ASSERT_GE(place.y, 100);
  Pump();
  control_->SetMacroRecording(true);
  // Earlier events are thrown away so that MacroCalls sees what the drop alone records.
  sink_.events.clear();
  std::vector<std::string> statements;
  // The handler holds a reference to the local statements vector, so it must be taken off the sink
  // before this test returns.
  sink_.answer = [&](std::int32_t dispid, platform::MacroValueRecord* args) {
    if (dispid == kEventMacroRecord) statements.push_back(RecordingSink::Statement(args));
  };
  Drops().BeginInternalDrag();
  {
    platform::DragLoop drag(data, DROPEFFECT_COPY | DROPEFFECT_MOVE);
    static_cast<void>(drag.Move(ScreenPoint(onSecond), 8));
    EXPECT_EQ(drag.Drop(ScreenPoint(onSecond), 8), DROPEFFECT_COPY);
  }
  sink_.answer = nullptr;
  control_->SetMacroRecording(false);
  EXPECT_EQ(MacroCalls(), (std::vector<std::int32_t>{1218, 1123, 1673, 1122, 1228}));
  // Whole-number division drops the remainder: a place of (1234, 560) on line index 1 is written
  // as "1673(12, 5, 2)".
  const std::string at = "1673(" + std::to_string(place.x / 100) + ", " + std::to_string(place.y / 100) + ", " +
                         std::to_string(line + 1) + ")";
  EXPECT_EQ(statements, (std::vector<std::string>{"1218()", "1123()", at, "1122()", "1228(0, 1, 1, 1)"}));
  // The text fell at column 2 of "ghijkl", which makes "ghbcdijkl".
  EXPECT_NE(testing::MainTextOf(*control_).find(u"ghbcd"), std::u16string::npos);
  data->Release();
}

// The control's own block dragged and dropped without Ctrl is moved here,
// and the source is told "copy" so that it deletes nothing itself.
TEST_F(SheetDropTest, AMoveInsideTheDocumentReportsCopy) {
  testing::TypeAtCaret(*control_, u"abcdefgh\nijklmnop\nqrstuvwx");
  // Column 6 of the third row, behind "qrstuv". Taken first, since the lookup moves the caret.
  const WindowPoint target = CellPoint(6, 2);
  CEditCaret& caret = *control_->GetEditCaret();
  ASSERT_EQ(caret.SetLocation(1, 0, CEditCaret::kPlaceAgain), 1);
  // The block opens at column 1 of the first row and closes at column 3 of the second, so it holds
  // "bc" above "jk".
  ASSERT_EQ(caret.StartRange(kUnitBlock), 1);
  ASSERT_EQ(caret.SetLocation(3, 1, CEditCaret::kPlaceAgain), 1);
  caret.FollowOpenRange();
  ASSERT_EQ(caret.EndRange(0), 1);
  CRangeUnit* block = control_->GetEditPublic()->GetRangeList()->GetRange(0, true);
  ASSERT_TRUE(block);
  ASSERT_EQ(CommandWorkersOf(*control_)->CopyBlock(*block), 1);
  // The copied block is fetched back from the clipboard and used as the drag data, so the drag
  // carries the formats the control itself wrote. OleGetClipboard hands over a reference, which is
  // released after the drop.
  platform::IDataObject* board = nullptr;
  ASSERT_EQ(platform::OleGetClipboard(&board), platform::S_OK);
  Drops().BeginInternalDrag();
  std::uint32_t effect = DROPEFFECT_NONE;
  {
    platform::DragLoop drag(board, DROPEFFECT_COPY | DROPEFFECT_MOVE);
    // During the drag the pointer still shows a move; the answer changes to a copy at the drop
    // itself.
    EXPECT_EQ(drag.Move(ScreenPoint(target), 0), DROPEFFECT_MOVE);
    effect = drag.Drop(ScreenPoint(target), 0);
  }
  board->Release();
  EXPECT_EQ(effect, DROPEFFECT_COPY);
  const std::u16string text = testing::MainTextOf(*control_);
  // This check must come first: find returns npos for missing text, which is greater than any
  // position, and the comparison below would then pass for a block that was lost.
  ASSERT_NE(text.find(u"bc"), std::u16string::npos);
  EXPECT_GT(text.find(u"bc"), text.find(u"qrst")) << "the block left its place for the third line";
  // The second row began as "ijklmnop"; with "jk" gone it starts "ilm", so "ijk" must not be found
  // anywhere.
  EXPECT_EQ(text.find(u"ijk"), std::u16string::npos) << "its second row left too";
}

// While text is dragged over the page the caret stands where it would go;
// when the drag leaves, or ends on the gap, it is back where it stood.
TEST_F(SheetDropTest, TheCaretShowsTheDropPlaceAndComesBackWhenTheDragLeaves) {
  testing::TypeAtCaret(*control_, u"abcdef\nghijkl");
  CEditCaret& caret = *control_->GetEditCaret();
  struct Place {
    std::int32_t column;
    std::int32_t line;
    WindowPoint point;
  } places[] = {{3, 1, {}}, {5, 0, {}}, {2, 1, {}}};
  for (Place& p : places) p.point = CellPoint(p.column, p.line);
  ASSERT_EQ(caret.SetLocation(1, 0, CEditCaret::kPlaceAgain), 1);
  Pump();
  const std::u16string before = testing::MainTextOf(*control_);
  TextData* data = new TextData(u"x");
  // Both ways of ending a drag run over the same places. The second round also relies on the first
  // having put the caret back, and it ends with the same check.
  for (const bool endOnTheGap : {false, true}) {
    SCOPED_TRACE(endOnTheGap ? "dropped on the gap" : "left");
    platform::DragLoop drag(data, DROPEFFECT_COPY | DROPEFFECT_MOVE);
    for (const Place& p : places) {
      static_cast<void>(drag.Move(ScreenPoint(p.point), 0));
      EXPECT_EQ(caret.GetLine(), p.line);
      EXPECT_EQ(caret.GetColumn(), p.column);
    }
    if (endOnTheGap) {
      EXPECT_EQ(drag.Drop(ScreenPoint({2, 2}), 0), DROPEFFECT_NONE);
    } else {
      drag.Cancel();
    }
    EXPECT_EQ(caret.GetLine(), 0);
    EXPECT_EQ(caret.GetColumn(), 1);
  }
  EXPECT_EQ(testing::MainTextOf(*control_), before);
  data->Release();
}

// A document whose state word carries the protection bit takes no drag, and
// a sheet made while it is set takes no files from the shell.
TEST_F(SheetDropTest, AProtectedDocumentTakesNoDragAndItsNewSheetsNoFiles) {
  testing::TypeAtCaret(*control_, u"abcdef");
  const WindowPoint line = OnFirstLine();
  // Shown before the protection is set, so that the refusals further down come from the bit and
  // not from the point or the file name.
  EXPECT_TRUE(platform::DropFilesAt(ScreenPoint(line), {"/tmp/a.txt"})) << "an open document's sheet takes files";
  EXPECT_EQ(platform::LiveDropCount(), 0u);
  const std::uint32_t flags = control_->GetDocumentStateFlags();
  // The bit is added to the current word, leaving the other state flags alone, and the saved word
  // is put back at the end.
  control_->SetDocumentStateFlags(flags | 0x20);
  const std::u16string before = testing::MainTextOf(*control_);
  TextData* data = new TextData(u"XYZ");
  {
    platform::DragLoop drag(data, DROPEFFECT_COPY | DROPEFFECT_MOVE);
    EXPECT_EQ(drag.Move(ScreenPoint(line), 0), DROPEFFECT_NONE);
    EXPECT_EQ(drag.Move(ScreenPoint({line.x + 2, line.y}), 8), DROPEFFECT_NONE);
    EXPECT_EQ(drag.Drop(ScreenPoint({line.x + 2, line.y}), 8), DROPEFFECT_NONE);
  }
  EXPECT_EQ(testing::MainTextOf(*control_), before);
  CTileManager& tiles = *control_->GetTileManager();
  platform::WindowRect paneRect;
  ASSERT_TRUE(platform::GetClientRect(tiles.ActivePane()->Window(), paneRect));
  // The split happens while the bit is set, so the new pane's sheet is created under protection;
  // whether it accepts files is settled then.
  CTileChild* made = tiles.SplitAtY(tiles.ActivePane(), paneRect.Height() / 2);
  ASSERT_NE(made, nullptr);
  ASSERT_NE(made->GetSheet(), nullptr);
  platform::WindowRect sheetRect;
  ASSERT_TRUE(platform::GetClientRect(made->GetSheet()->Window(), sheetRect));
  // The middle of the new sheet, turned into screen coordinates in place by the next call.
  WindowPoint inside{sheetRect.Width() / 2, sheetRect.Height() / 2};
  platform::ClientToScreen(made->GetSheet()->Window(), inside);
  EXPECT_FALSE(platform::AcceptsDroppedFiles(made->GetSheet()->Window()));
  EXPECT_FALSE(platform::DropFilesAt(inside, {"/tmp/a.txt"}));
  EXPECT_EQ(platform::LiveDropCount(), 0u);
  control_->SetDocumentStateFlags(flags);
  data->Release();
}

// Sends the shell's drop message straight to the sheet's window and checks both that the host
// receives the event and that the drop handle is freed.
TEST_F(SheetDropTest, FilesDroppedOnTheSheetGoOnToTheControl) {
  testing::TypeAtCaret(*control_, u"abc");
  sink_.events.clear();
  const platform::HDROP drop = platform::CreateDrop({"/tmp/a.txt", "/tmp/b.txt"}, OnFirstLine());
  // SendMessage returns after the message has been handled, so the events can be read at once
  // without pumping.
  platform::SendMessage(sheet_->Window(), platform::WM_DROPFILES, drop.id(), 0);
  bool reported = false;
  for (const auto& e : sink_.events) reported = reported || e.dispid == kEventDropFiles;
  EXPECT_TRUE(reported) << "a text file is not embedded: the host hears of the drop";
  EXPECT_EQ(platform::LiveDropCount(), 0u) << "the drop was finished";
}

}  // namespace
}  // namespace mavo::ovmavo

namespace mavo::ovmavo {
namespace {

// In tag editing a list item dropped on the page goes to the SGML library,
// which builds its element through the host where the item fell; outside
// SGML editing the text beside it goes in there instead.
TEST_F(SheetDropTest, AListItemDroppedInSgmlEditingIsBuiltByTheLibraryWhereItFalls) {
  // The library must be registered under its program ID before the document's SGML property is
  // read, because that read is what binds it.
  ASSERT_EQ(tests::sgmltest::RegisterUnder(kSGMLLibraryProgId), platform::S_OK);
  automation::MacroValue library;
  ASSERT_EQ(platform::MacroGetProperty(*control_->GetDocument()->GetDispatch(), u"SGML", library), platform::S_OK);
  ASSERT_EQ(library.Type(), platform::kMacroObject) << "the library is bound";
  testing::TypeAtCaret(*control_, u"abcdef\nghijkl");
  // Built with an explicit length, since the element contains zero units at which a plain string
  // constructor would stop.
  const std::u16string element(SgmlItemData::kElement, std::size(SgmlItemData::kElement));
  struct Case {
    std::uint16_t mode;
    std::u16string put;
  } cases[] = {{50, element}, {0, u"zz"}};
  for (const Case& c : cases) {
    DocumentOf(*control_)->SetSGMLMode(c.mode);
    // Taken anew in each round: the first round leaves its element in the document, so the second
    // must compare against the text that includes it.
    const std::u16string before = testing::MainTextOf(*control_);
    SgmlItemData* data = new SgmlItemData();
    {
      platform::DragLoop drag(data, DROPEFFECT_COPY | DROPEFFECT_MOVE);
      const WindowPoint second = CellPoint(0, 1);
      static_cast<void>(drag.Move(ScreenPoint(second), 8));
      EXPECT_EQ(drag.Drop(ScreenPoint(second), 8), DROPEFFECT_COPY) << c.mode;
    }
    data->Release();
    const std::u16string after = testing::MainTextOf(*control_);
    const std::size_t line = before.find(u"ghijkl");
    ASSERT_NE(line, std::u16string::npos);
    // The expected text is the old one cut at "ghijkl" with the new units put in the gap. This
    // checks the content, the place and that nothing else changed, in particular that the element
    // and "zz" were not both inserted.
    EXPECT_EQ(after, before.substr(0, line) + c.put + before.substr(line)) << c.mode;
  }
}

}  // namespace
}  // namespace mavo::ovmavo
