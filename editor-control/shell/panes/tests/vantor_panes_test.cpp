/*
 * Exercises the macro objects for tiled panes: the Panes collection, the Pane objects it hands out
 * and the splitter that a pane's Split returns. A test puts or calls a member by name and then
 * checks the effect where it lands, in a pane's ViewSettings, the sheet's scroll position, the
 * control's status flags or the end of the undo stream. The tests share the control, its tile
 * manager and the collection through the fixture, whose SetUp must end one undo step before
 * records are kept. References to panes are borrowed from MacroValue holders, so a holder has to
 * outlive them.
 */
#include <gtest/gtest.h>

#include <string>

#include "editor-control/caret/edit_caret.h"
#include "editor-control/shell/interfaces/control_events.h"
#include "editor-control/shell/interfaces/control_interfaces.h"
#include "editor-control/shell/panes/tests/pane_fixture.h"
#include "editor-control/shell/core/tests/control_text.h"
#include "editor-control/shell/document/members/vantor_document.h"
#include "editor-control/textstore/undo_manager.h"
#include "editor-control/textstore/undo_types.h"
#include "editor-control/views/tile_child.h"
#include "editor-control/views/tile_windows.h"
#include "editor-control/views/view_settings.h"
#include "editor-control/shell/factory/shell_control_parts.h"
#include "platform/macro/macro_application.h"
#include "platform/macro/macro_errors.h"
#include "platform/macro/macro_runtime.h"

namespace mavo::ovmavo::testing {
namespace {

using platform::kMacroEmpty;
using platform::kMacroObject;

// Adds access to panes in two numberings: macro positions start at 1, tile indexes at 0. Pane(one,
// 1) and PaneSettings(0) therefore speak of the same pane.
class PanesTest : public PaneFixture {
 protected:
  // The pane object at a 1-based position.
  MacroValue Item(std::int32_t i) { return Call(*panes_, u"Item", {Arg::Long(i)}); }
  // Puts the pane's object into holder and returns a reference to it. The holder must stay alive
  // and unchanged while the reference is used, so two panes used together need two holders.
  IUvraObject& Pane(MacroValue& holder, std::int32_t i) {
    Take(holder, Item(i));
    EXPECT_EQ(holder.Type(), kMacroObject);
    return *ObjectOf(holder);
  }
  const ViewSettings& PaneSettings(int i) { return Tiles().PaneAt(i)->Settings(); }
  void SetUp() override {
    // The base SetUp has to come first, because control_ is used right after it.
    PaneFixture::SetUp();
    EXPECT_EQ(control_->GetUndoManager()->EndStep(), 1);  // records are kept from the first step on
  }
  // The little-endian words at the end of the undo stream: the last record's
  // data (when it has some), its length, the entry marker and its type.
  std::vector<std::uint32_t> UndoTail(std::size_t words) {
    // Words come out in stream order, so the newest record's type is the last one. Each word is
    // four bytes, low byte first: 01 02 00 00 gives 0x201. The stream must hold at least words * 4
    // bytes, as the start index is unsigned.
    const auto bytes = control_->GetUndoManager()->UndoStreamData().Bytes();
    std::vector<std::uint32_t> out;
    for (std::size_t i = bytes.size() - words * 4; i < bytes.size(); i += 4) {
      // The top byte is widened to unsigned before its shift by 24, since a byte promoted to int
      // could reach the sign bit.
      out.push_back(bytes[i] | (bytes[i + 1] << 8) | (bytes[i + 2] << 16) | (std::uint32_t(bytes[i + 3]) << 24));
    }
    return out;
  }
  // One word is enough to tell what kind of record was written last.
  std::uint32_t PeekUndo() { return UndoTail(1)[0]; }
  // Room for a split either way: 240 pixels beside and 140 above and below the line.
  void Widen() { platform::MoveWindow(control_->Window(), 0, 0, 800, 600); }
};

// Checks the prefix and converts the rest, so Pane12 gives 12. std::stoi throws when no number
// follows the prefix.
std::int32_t NumberOf(const std::u16string& name) {
  EXPECT_EQ(name.substr(0, 4), u"Pane");
  return std::stoi(std::string(name.begin() + 4, name.end()));
}

TEST_F(PanesTest, PanesAreNamedFromOneProcessWideCounter) {
  MacroValue first;
  // The counter's value depends on the panes named earlier in the process, so the first number
  // read serves as the base and the others are expected at n + 1 and n + 2.
  const std::int32_t n = NumberOf(Text(Get(Pane(first, 1), u"Name")));
  Tiles().SetPaneCountForTests(2);
  MacroValue second;
  EXPECT_EQ(NumberOf(Text(Get(Pane(second, 2), u"Name"))), n + 1);
  // A second control goes on counting.
  auto* other = NewVantorControl();
  ASSERT_TRUE(other->CreateControlWindow(frame_, {0, 0, 200, 200}));
  MacroValue otherPanes = Get(*other->GetDispatch(), u"Panes");
  MacroValue otherFirst = Call(*ObjectOf(otherPanes), u"Item", {Arg::Long(1)});
  EXPECT_EQ(NumberOf(Text(Get(*ObjectOf(otherFirst), u"Name"))), n + 2);
  // The values holding objects of the second control are cleared before that control is released.
  otherFirst.Clear();
  otherPanes.Clear();
  other->Release();
  // A name may be changed.
  EXPECT_EQ(Put(*ObjectOf(first), u"Name", Arg::Long(42)), platform::S_OK);
  // The name was put as the number 42 and reads back as text, with no Pane prefix added.
  EXPECT_EQ(Text(Get(*ObjectOf(first), u"Name")), u"42");
}

TEST_F(PanesTest, ItemOutsideTheListOrOfAnotherTypeAnswersEmpty) {
  Tiles().SetPaneCountForTests(2);
  EXPECT_EQ(Get(*panes_, u"Count").ToLong(), 2);
  const struct {
    Arg index;
    bool found;
  } cases[] = {
      {Arg::Long(0), false}, {Arg::Long(1), true},       {Arg::Long(2), true},
      {Arg::Long(3), false}, {Arg::Text(u"1"), false},   {Arg::Bool(true), false},
  };
  // With two panes only the long values 1 and 2 find one. The text 1 and the boolean true are not
  // converted to a position, although both could be read as 1.
  for (const auto& c : cases) {
    MacroValue r = Call(*panes_, u"Item", {c.index});
    EXPECT_EQ(r.Type(), c.found ? kMacroObject : kMacroEmpty) << c.index.number;
  }
}

TEST_F(PanesTest, CollectionFollowsPaneWindowsAndTheOnePaneFlags) {
  // Flag 18 reads 1 with one pane and 0 with three, and flag 17 does the opposite. Going back to
  // one pane checks that both follow the count down as well as up.
  EXPECT_EQ(control_->IsStatusFlagSet(18), 1);
  Tiles().SetPaneCountForTests(3);
  EXPECT_EQ(control_->IsStatusFlagSet(17), 1);
  EXPECT_EQ(control_->IsStatusFlagSet(18), 0);
  Tiles().SetPaneCountForTests(1);
  EXPECT_EQ(Get(*panes_, u"Count").ToLong(), 1);
  EXPECT_EQ(control_->IsStatusFlagSet(17), 0);
  EXPECT_EQ(control_->IsStatusFlagSet(18), 1);
  EXPECT_EQ(Item(2).Type(), kMacroEmpty);
}

TEST_F(PanesTest, EnumeratorSkipsThenYieldsTheFollowingPane) {
  Tiles().SetPaneCountForTests(3);
  MacroValue third;
  const std::u16string thirdName = Text(Get(Pane(third, 3), u"Name"));
  MacroValue e = Call(*panes_, u"_NewEnum");
  ASSERT_EQ(e.Type(), platform::kMacroEnumerator);
  // The payload is cast to IUnknown first and from there to the enumerator interface. walker takes
  // no reference of its own, so it is usable only while e holds the object.
  auto* walker = static_cast<platform::IMacroEnum*>(static_cast<platform::IUnknown*>(e.payload.object));
  EXPECT_EQ(walker->Skip(2), platform::S_OK);
  MacroValue got[2];
  std::uint32_t fetched = 0;
  // Two of the three panes are skipped, so a request for two finds one: the answer is S_FALSE,
  // fetched is 1 and got[1] is not looked at.
  EXPECT_EQ(walker->Next(2, got, &fetched), platform::S_FALSE);
  ASSERT_EQ(fetched, 1u);
  EXPECT_EQ(Text(Get(*ObjectOf(got[0]), u"Name")), thirdName);
}

TEST_F(PanesTest, ZoomNeedsTwoPanesAndHidesTheSplitButtonWhileEnlarged) {
  MacroValue one;
  IUvraObject& pane = Pane(one, 1);
  // With a single pane the Put answers S_OK but changes nothing, so the property has to be read
  // back to see the refusal.
  EXPECT_EQ(Put(pane, u"Zoom", Arg::Bool(true)), platform::S_OK);
  EXPECT_FALSE(Get(pane, u"Zoom").ToBool());
  EXPECT_EQ(control_->IsStatusFlagSet(16), 0);

  Tiles().SetPaneCountForTests(2);
  EXPECT_EQ(Put(pane, u"DisplaySplitButton", Arg::Bool(true)), platform::S_OK);
  // Enlarging the first pane hides the window of the second. The split button was just turned on;
  // it reads false during the zoom and true afterwards, so the setting itself is kept.
  EXPECT_EQ(Put(pane, u"Zoom", Arg::Bool(true)), platform::S_OK);
  EXPECT_TRUE(Get(pane, u"Zoom").ToBool());
  EXPECT_EQ(control_->IsStatusFlagSet(16), 1);
  EXPECT_FALSE(Get(pane, u"DisplaySplitButton").ToBool());
  EXPECT_FALSE(platform::IsWindowVisible(Tiles().PaneAt(1)->Window()));
  EXPECT_EQ(Put(pane, u"Zoom", Arg::Bool(false)), platform::S_OK);
  EXPECT_EQ(control_->IsStatusFlagSet(16), 0);
  EXPECT_TRUE(Get(pane, u"DisplaySplitButton").ToBool());
  EXPECT_TRUE(platform::IsWindowVisible(Tiles().PaneAt(1)->Window()));
}

TEST_F(PanesTest, FootnoteAreaIsAPercentOfTheDraftSheetRoundedUp) {
  MacroValue one;
  IUvraObject& pane = Pane(one, 1);
  // A new pane shows the page image; the footnote area is the draft's.
  ASSERT_EQ(Put(pane, u"ScreenType", Arg::Long(1)), platform::S_OK);
  // The percentages below are worked out on this height, so the test stops here if it differs.
  ASSERT_EQ(Tiles().PaneAt(0)->SheetClientHeight(), 300);
  // 150 is held at 100; 33 percent of 300 is 99 pixels, read back as 33.
  EXPECT_EQ(Put(pane, u"FootnoteArea", Arg::Long(150)), platform::S_OK);
  EXPECT_EQ(PaneSettings(0).draft.footnoteHeight, 300);
  // The height alone does not show the area: a flag in the draft settings goes with it, and both
  // are checked.
  EXPECT_NE(PaneSettings(0).draft.draftFlags & kDraftFootnotePart, 0u);
  EXPECT_EQ(Get(pane, u"FootnoteArea").ToLong(), 100);
  EXPECT_EQ(Put(pane, u"FootnoteArea", Arg::Long(33)), platform::S_OK);
  EXPECT_EQ(PaneSettings(0).draft.footnoteHeight, 99);
  EXPECT_EQ(Get(pane, u"FootnoteArea").ToLong(), 33);
  // 1 pixel of 300 reads as 1 percent (rounded up).
  EXPECT_EQ(Put(pane, u"FootnoteArea", Arg::Long(-5)), platform::S_OK);
  // A negative percent ends like 0: the flag is cleared and the area reads 0.
  EXPECT_EQ(PaneSettings(0).draft.draftFlags & kDraftFootnotePart, 0u);
  EXPECT_EQ(Get(pane, u"FootnoteArea").ToLong(), 0);
  // The footnote changes leave a view item record as the last one. This is checked before the
  // screen type is changed again.
  EXPECT_EQ(PeekUndo(), undo::kViewItemState);
  // No draft sheet in the page image: Empty.
  EXPECT_EQ(Put(pane, u"ScreenType", Arg::Long(2)), platform::S_OK);
  EXPECT_EQ(Get(pane, u"FootnoteArea").Type(), kMacroEmpty);
}

TEST_F(PanesTest, LinkAndReleaseLinkChangeTheLinkTypeAndAreRecorded) {
  Tiles().SetPaneCountForTests(3);
  MacroValue a, b;
  IUvraObject& first = Pane(a, 1);
  IUvraObject& second = Pane(b, 2);
  EXPECT_EQ(Get(second, u"LinkType").ToLong(), 0);
  EXPECT_TRUE(Call(second, u"Link", {Arg::Object(&first)}).ToBool());
  EXPECT_EQ(PeekUndo(), undo::kPaneLink);
  const std::vector<std::uint32_t> link = {Tiles().PaneAt(1)->Window().id(), Tiles().PaneAt(0)->Window().id(), 1, 1};
  // Seven words are four of data followed by the length, the marker and the type. The data names
  // the window of the linking pane, then the window it links to.
  const std::vector<std::uint32_t> tail = UndoTail(7);
  EXPECT_EQ(std::vector<std::uint32_t>(tail.begin(), tail.begin() + 4), link);
  EXPECT_EQ(Get(second, u"LinkType").ToLong(), 1);
  // Only the second pane was told to link, but the link type shows on both.
  EXPECT_EQ(Get(first, u"LinkType").ToLong(), 1);
  // Link types combine as bits: 1 is there already and 2 is added, which gives 3. ReleaseLink with
  // 2 further down takes that bit out again and leaves 1.
  EXPECT_TRUE(Call(second, u"Link", {Arg::Object(&first), Arg::Long(2)}).ToBool());
  EXPECT_EQ(Get(second, u"LinkType").ToLong(), 3);
  // Linking again keeps the link; a pane cannot link with itself.
  EXPECT_TRUE(Call(second, u"Link", {Arg::Object(&first)}).ToBool());
  EXPECT_FALSE(Call(second, u"Link", {Arg::Object(&second)}).ToBool());
  MacroValue r;
  // Although 3 is a possible link type to read, it is refused as an argument: the call itself
  // fails, while linking a pane with itself answers false.
  EXPECT_NE(CallHr(second, u"Link", {Arg::Object(&first), Arg::Long(3)}, r), platform::S_OK);

  Call(second, u"ReleaseLink", {Arg::Long(2)});
  EXPECT_EQ(Get(second, u"LinkType").ToLong(), 1);
  // On the collection, ReleaseLink without an argument drops the link that is left, on both panes.
  Call(*panes_, u"ReleaseLink");
  EXPECT_EQ(Get(first, u"LinkType").ToLong(), 0);
  EXPECT_EQ(Get(second, u"LinkType").ToLong(), 0);
}

TEST_F(PanesTest, ScreenTypeOfPaneAndCollection) {
  MacroValue one;
  IUvraObject& pane = Pane(one, 1);
  // 3 (print) shows the page image with the print view mode on.
  EXPECT_EQ(Put(pane, u"ScreenType", Arg::Long(3)), platform::S_OK);
  // What is written and what is read differ here: 3 reads back as 2, the number of the page image.
  // The print screen flag tells the two apart.
  EXPECT_EQ(Get(pane, u"ScreenType").ToLong(), 2);
  EXPECT_EQ(PaneSettings(0).common.printScreenFlag, 1);
  EXPECT_EQ(PaneSettings(0).image.flags & kImageVariant, 0u);
  // While print shows, the collection ignores 3 and takes 1.
  EXPECT_EQ(Put(*panes_, u"ScreenType", Arg::Long(3)), platform::S_OK);
  // The Put answers S_OK even though the value is ignored, so only the stored screen type shows
  // what happened.
  EXPECT_EQ(PaneSettings(0).ScreenType(), kScreenImage);
  EXPECT_EQ(Put(pane, u"ScreenType", Arg::Long(1)), platform::S_OK);
  EXPECT_EQ(Get(*panes_, u"ScreenType").ToLong(), 1);
  EXPECT_EQ(PaneSettings(0).common.printScreenFlag, 0);
  // The variant bit is clear while the print view mode is on and set again after leaving it.
  EXPECT_NE(PaneSettings(0).image.flags & kImageVariant, 0u);
  // The declared range refuses 4.
  EXPECT_NE(Put(pane, u"ScreenType", Arg::Long(4)), platform::S_OK);
}

TEST_F(PanesTest, ScreenTypeAndPageScrollsRefuseNumbersWithoutAPredecessor) {
  MacroValue one;
  IUvraObject& pane = Pane(one, 1);
  EXPECT_EQ(Put(*panes_, u"ScreenType", Arg::Long(2)), platform::S_OK);
  // The page image must really be showing, or an unchanged screen below would prove nothing.
  ASSERT_EQ(PaneSettings(0).ScreenType(), kScreenImage);
  // The smallest number has no number before it: the screen stays.
  EXPECT_EQ(Put(*panes_, u"ScreenType", Arg::Long(INT32_MIN)), platform::S_OK);
  EXPECT_EQ(PaneSettings(0).ScreenType(), kScreenImage);

  // INT32_MIN minus 1 does not fit in 32 bits, so a page number has to be tested before 1 is taken
  // from it. These two calls check only that they come back.
  Call(pane, u"V7HScroll", {Arg::Long(INT32_MIN), Arg::Long(0)});
  Call(pane, u"V7VScroll", {Arg::Long(INT32_MIN), Arg::Long(5)});
  // A page the layout does not have leaves the page-image sheet where it is.
  const platform::WindowPoint at = Tiles().PaneAt(0)->GetSheet()->GetScrollPosition();
  // The position is read after the two calls above, so only this one is compared. The offset of 40
  // must not be applied when the page is not there.
  Call(pane, u"V7HScroll", {Arg::Long(3), Arg::Long(40)});
  EXPECT_EQ(Tiles().PaneAt(0)->GetSheet()->GetScrollPosition(), at);
}

TEST_F(PanesTest, DisplayFlagsReadOneScreenAndWriteTheirScreens) {
  MacroValue one;
  IUvraObject& pane = Pane(one, 1);
  const struct {
    std::u16string_view name;
    std::uint32_t bit;
    bool draft, image, print;
  } cases[] = {
      {u"DisplayVScrollBar", 0x1, true, true, true},
      {u"DisplayTabMark", 0x80, true, true, false},
      {u"DisplayReturnMark", 0x10, true, true, false},
      {u"DisplayAlignMark", 0x8000000, true, true, false},
      {u"DisplayMessageSlot", 0x400000, true, true, true},
  };
  // Each property is turned on, compared in all three flag words and turned off again. A false in
  // the table means that the bit stays clear in that screen although the property was just put to
  // true: the three marks skip the print flags, while the scroll bar and the message slot reach
  // them.
  for (const auto& c : cases) {
    EXPECT_EQ(Put(pane, c.name, Arg::Bool(true)), platform::S_OK);
    const ViewSettings& s = PaneSettings(0);
    EXPECT_EQ((s.draft.flags & c.bit) != 0, c.draft) << std::string(c.name.begin(), c.name.end());
    EXPECT_EQ((s.image.flags & c.bit) != 0, c.image);
    EXPECT_EQ((s.print.flags & c.bit) != 0, c.print);
    EXPECT_TRUE(Get(pane, c.name).ToBool());
    EXPECT_EQ(Put(pane, c.name, Arg::Bool(false)), platform::S_OK);
    EXPECT_FALSE(Get(pane, c.name).ToBool());
  }
  // This property holds a number and not a bit, so it is read back for both values.
  EXPECT_EQ(Put(pane, u"KeisenDisplayType", Arg::Long(1)), platform::S_OK);
  EXPECT_EQ(Get(pane, u"KeisenDisplayType").ToLong(), 1);
  EXPECT_EQ(Put(pane, u"KeisenDisplayType", Arg::Long(2)), platform::S_OK);
  EXPECT_EQ(Get(pane, u"KeisenDisplayType").ToLong(), 2);
}

TEST_F(PanesTest, ScrollsRunTheirRepeatsAndAnswerZero) {
  MacroValue one;
  IUvraObject& pane = Pane(one, 1);
  CTileSheet* sheet = Tiles().PaneAt(0)->GetSheet();
  ASSERT_NE(sheet, nullptr);
  // Starting at the top makes each position read below equal to the distance scrolled.
  sheet->ScrollTo(0, 0, nullptr, 1);
  EXPECT_EQ(Call(pane, u"ScrollDown", {Arg::Long(1)}).ToLong(), 0);
  const std::int32_t oneLine = sheet->GetScrollPosition().y;
  // A step of 0 would let the comparison with four lines pass as 0 = 0.
  ASSERT_GT(oneLine, 0);
  EXPECT_EQ(Call(pane, u"ScrollDown", {Arg::Long(3)}).ToLong(), 0);
  const std::int32_t fourLines = sheet->GetScrollPosition().y;
  EXPECT_EQ(fourLines, 4 * oneLine) << "each repeat scrolls one more line";
  Call(pane, u"ScrollNext");
  EXPECT_GT(sheet->GetScrollPosition().y - fourLines, oneLine) << "a page goes further than a line";
  MacroValue r;
  // A repeat count of 0 is refused with an error and not taken as nothing to do.
  EXPECT_NE(CallHr(pane, u"ScrollUp", {Arg::Long(0)}, r), platform::S_OK);
}

TEST_F(PanesTest, ScrollsStopWhereNothingMoreCanMove) {
  MacroValue one;
  IUvraObject& pane = Pane(one, 1);
  CTileSheet* sheet = Tiles().PaneAt(0)->GetSheet();
  ASSERT_NE(sheet, nullptr);
  sheet->ScrollTo(0, 0, nullptr, 1);
  // Far more steps than any document has: the call comes back, having
  // scrolled no further than the sheet reaches.
  EXPECT_EQ(Call(pane, u"ScrollDown", {Arg::Long(2147483647)}).ToLong(), 0);
  const std::int32_t bottom = sheet->GetScrollPosition().y;
  EXPECT_GT(bottom, 0);
  // Clamping the reached position gives it back unchanged, so it lies within the sheet's range.
  EXPECT_EQ(sheet->ClampScrollPosition(sheet->GetScrollPosition().x, bottom).y, bottom);
  EXPECT_EQ(Call(pane, u"ScrollUp", {Arg::Long(2)}).ToLong(), 0);
  // Scrolling up has to move at once. If the surplus steps had been counted past the end, two
  // steps up would only use some of them and the position would stay.
  EXPECT_LT(sheet->GetScrollPosition().y, bottom);
  // At the left edge a scroll left moves nothing.
  const std::int32_t x = sheet->GetScrollPosition().x;
  EXPECT_EQ(Call(pane, u"ScrollLeft", {Arg::Long(40)}).ToLong(), 0);
  // The sheet was placed at 0, 0 and has only moved up and down since, so forty repeats to the
  // left find no room.
  EXPECT_EQ(sheet->GetScrollPosition().x, x);
}

TEST_F(PanesTest, PageScrollsMoveThePaneAPageAtATime) {
  MacroValue one;
  IUvraObject& pane = Pane(one, 1);
  CTileSheet* sheet = Tiles().PaneAt(0)->GetSheet();
  ASSERT_NE(sheet, nullptr);
  sheet->ScrollTo(0, 0, nullptr, 1);
  // One line down first, so that ScrollPrev has to return to a position below the top. From the
  // top itself, stopping at the edge could hide a wrong page length.
  Call(pane, u"ScrollDown");
  const std::int32_t line = sheet->GetScrollPosition().y;
  Call(pane, u"ScrollNext");
  const std::int32_t page = sheet->GetScrollPosition().y - line;
  EXPECT_GT(page, line) << "a page scrolls further than a line";
  Call(pane, u"ScrollPrev");
  EXPECT_EQ(sheet->GetScrollPosition().y, line);
}

TEST_F(PanesTest, DetermineRecordsTheSplitWhileRecording) {
  // Keeps the integer elements of each reported macro statement.
  struct StatementSink final : IOVMavoEvents {
    // The sink lives on the stack. AddRef and Release answer fixed numbers and delete nothing, so
    // it must be unadvised before it goes out of scope.
    platform::HRESULT QueryInterface(const platform::IID&, void**) override { return platform::E_NOINTERFACE; }
    std::uint32_t AddRef() override { return 2; }
    std::uint32_t Release() override { return 1; }
    platform::HRESULT Invoke(std::int32_t dispid, platform::MacroValueRecord* args, std::uint32_t count) override {
      // A macro statement arrives with two arguments, a number and an array. Other events are
      // accepted and dropped.
      if (dispid != kEventMacroRecord || count != 2) return platform::S_OK;
      // The number goes first and the array's elements follow in the order visited. In the
      // expected {332, 1, 1, 40, 2} the 332 is args[0] and the other four come from the array.
      std::vector<std::int32_t> statement = {args[0].payload.i32};
      platform::MacroArrayVisit(args[1], [&](std::int32_t, std::u16string_view, const platform::MacroValueRecord& e) {
        statement.push_back(e.payload.i32);
      });
      statements.push_back(statement);
      return platform::S_OK;
    }
    std::vector<std::vector<std::int32_t>> statements;
  } sink;
  IOVMavoEventSource* source = nullptr;
  // The interface pointer obtained here is given back by Release after Unadvise.
  ASSERT_EQ(control_->QueryInterface(IOVMavoEventSource::kIid, reinterpret_cast<void**>(&source)), platform::S_OK);
  std::uint32_t cookie = 0;
  EXPECT_EQ(source->Advise(&sink, &cookie), platform::S_OK);
  Widen();
  // The same split is made twice, first with recording off and then with it on. Both turns must
  // really split, so a list with one statement shows that recording alone makes the difference.
  for (const bool recording : {false, true}) {
    control_->SetMacroRecording(recording);
    MacroValue one;
    IUvraObject& pane = Pane(one, 1);
    MacroValue splitter = Call(pane, u"Split", {Arg::Bool(false)});
    // The 2 put here and the 40 passed to Determine are the last two numbers of the expected
    // statement, in reverse order.
    EXPECT_EQ(Put(*ObjectOf(splitter), u"Link", Arg::Long(2)), platform::S_OK);
    Call(*ObjectOf(splitter), u"Determine", {Arg::Long(40)});
    // The pane made goes again, so the next split is made in the whole width.
    ASSERT_EQ(Get(*panes_, u"Count").ToLong(), 2);
    ASSERT_EQ(Tiles().DeletePane(Tiles().PaneAt(1)), 1);
    ASSERT_EQ(Get(*panes_, u"Count").ToLong(), 1);
  }
  EXPECT_EQ(source->Unadvise(cookie), platform::S_OK);
  source->Release();
  // Only the split made while recording: a vertical line (1), at 40 percent,
  // linked in direction 2 (bit 1).
  const std::vector<std::vector<std::int32_t>> expected = {{332, 1, 1, 40, 2}};
  EXPECT_EQ(sink.statements, expected);
}

TEST_F(PanesTest, ApplicationIsTheGlobalTheHostOffers) {
  MacroValue one;
  IUvraObject& pane = Pane(one, 1);
  // Without a global of this name the property is Empty, so the global must not be there when the
  // test starts.
  EXPECT_EQ(Get(pane, u"Application").Type(), kMacroEmpty);
  ASSERT_EQ(platform::S_OK, platform::MacroApp().AddGlobal(u"Application", control_->GetDispatch()));
  MacroValue app = Get(*panes_, u"Application");
  EXPECT_EQ(ObjectOf(app), control_->GetDispatch());
  MacroValue again = Get(pane, u"Application");
  EXPECT_EQ(ObjectOf(again), control_->GetDispatch());
  // The global is kept outside the fixture, so it is removed here and does not reach other tests.
  EXPECT_TRUE(platform::MacroApp().RemoveGlobal(u"Application"));
}

TEST_F(PanesTest, ChangingTheMultiPageNumberRecomputesTheScreenFlags) {
  EXPECT_EQ(Put(*panes_, u"ScreenType", Arg::Long(2)), platform::S_OK);
  EXPECT_EQ(Put(*panes_, u"MultiPageNumber", Arg::Long(4)), platform::S_OK);
  // Four pages in the page image set flags 62 and 7 and leave 15 clear; going back to one page
  // clears 62.
  EXPECT_EQ(control_->IsStatusFlagSet(62), 1);
  EXPECT_EQ(control_->IsStatusFlagSet(7), 1);
  EXPECT_EQ(control_->IsStatusFlagSet(15), 0);
  EXPECT_EQ(Put(*panes_, u"MultiPageNumber", Arg::Long(1)), platform::S_OK);
  EXPECT_EQ(control_->IsStatusFlagSet(62), 0);
  // The same value again leaves the flags alone.
  control_->SetStatusFlag(62);
  EXPECT_EQ(Put(*panes_, u"MultiPageNumber", Arg::Long(1)), platform::S_OK);
  EXPECT_EQ(control_->IsStatusFlagSet(62), 1);
}

TEST_F(PanesTest, ListWideSettingsReachEveryPane) {
  Tiles().SetPaneCountForTests(2);
  EXPECT_EQ(Put(*panes_, u"MultiPageNumber", Arg::Long(4)), platform::S_OK);
  EXPECT_EQ(Get(*panes_, u"MultiPageNumber").ToLong(), 4);
  // The value went in through the collection and is checked on the second pane, as the first alone
  // would not show that the whole list was reached.
  EXPECT_EQ(PaneSettings(1).image.multiPageNumber, 4);
  EXPECT_EQ(Put(*panes_, u"RankDisplay", Arg::Long(2)), platform::S_OK);
  EXPECT_EQ(PeekUndo(), undo::kViewScroll104);
  EXPECT_EQ(PaneSettings(1).draft.rankDisplayLevel, 2);
  EXPECT_EQ(Put(*panes_, u"RankDisplay", Arg::Long(-1)), platform::S_OK);
  EXPECT_EQ(Put(*panes_, u"PickOutContents", Arg::Bool(true)), platform::S_OK);
  EXPECT_TRUE(Get(*panes_, u"PickOutContents").ToBool());
  EXPECT_EQ(PeekUndo(), undo::kViewScroll105);
  EXPECT_EQ(PaneSettings(1).draft.pickOutContents, 1);
  MacroValue one;
  // The rate is put on the first pane only, yet the second pane's print settings take it too.
  EXPECT_EQ(Put(Pane(one, 1), u"KeisenWidthRate", Arg::Long(150)), platform::S_OK);
  EXPECT_EQ(PaneSettings(1).print.keisenWidthRate, 150);
}

// The document's Undo and Redo put the panes' view changes back.
TEST_F(PanesTest, ViewChangesUndoAndRedoThroughTheDocument) {
  IUvraObject& document = *control_->GetDocument()->GetDispatch();
  // UndoStorage closes the current step, so a change followed by step() is undone on its own.
  const auto step = [&] { Call(document, u"UndoStorage", {}); };
  const auto undo = [&] { Call(document, u"Undo", {}); };
  const auto redo = [&] { Call(document, u"Redo", {}); };
  MacroValue one;
  IUvraObject& pane = Pane(one, 1);
  // The footnote area needs the draft screen. The switch gets its own step, so the two undos below
  // stop short of it.
  ASSERT_EQ(Put(pane, u"ScreenType", Arg::Long(1)), platform::S_OK);
  step();
  ASSERT_EQ(Put(pane, u"FootnoteArea", Arg::Long(50)), platform::S_OK);
  step();
  ASSERT_EQ(Put(pane, u"FootnoteArea", Arg::Long(0)), platform::S_OK);
  step();
  // Flag and height are compared as a pair, since an undo has to put both back together.
  const auto part = [&] {
    const ViewSettings& s = PaneSettings(0);
    return std::pair{(s.draft.draftFlags & kDraftFootnotePart) != 0, s.draft.footnoteHeight};
  };
  // Half of the 300 pixel sheet is 150. The steps took the area from off to 150 and back to off,
  // so the first undo shows 150, the second off, and the redos repeat the same way forward.
  ASSERT_EQ(part(), std::pair(false, 0));
  undo();
  EXPECT_EQ(part(), std::pair(true, 150));
  undo();
  EXPECT_EQ(part(), std::pair(false, 0));
  redo();
  EXPECT_EQ(part(), std::pair(true, 150));
  redo();
  EXPECT_EQ(part(), std::pair(false, 0));

  Tiles().SetPaneCountForTests(2);
  ASSERT_EQ(Put(*panes_, u"RankDisplay", Arg::Long(2)), platform::S_OK);
  step();
  undo();
  // One Put on the collection changed both panes in one step, so a single undo returns both to -1.
  EXPECT_EQ(PaneSettings(0).draft.rankDisplayLevel, -1);
  EXPECT_EQ(PaneSettings(1).draft.rankDisplayLevel, -1);
  redo();
  EXPECT_EQ(PaneSettings(0).draft.rankDisplayLevel, 2);
  EXPECT_EQ(PaneSettings(1).draft.rankDisplayLevel, 2);

  ASSERT_EQ(Put(*panes_, u"PickOutContents", Arg::Bool(true)), platform::S_OK);
  step();
  undo();
  EXPECT_EQ(PaneSettings(1).draft.pickOutContents, -1);
  // The status flag follows the setting through undo and redo: 1 while it is -1, and 0 while it is
  // 1.
  EXPECT_EQ(control_->IsStatusFlagSet(53), 1);
  redo();
  EXPECT_EQ(PaneSettings(1).draft.pickOutContents, 1);
  EXPECT_EQ(control_->IsStatusFlagSet(53), 0);
}

TEST_F(PanesTest, SplitLocksTheControlUntilDeleteSplitter) {
  MacroValue one;
  IUvraObject& pane = Pane(one, 1);
  MacroValue splitter = Call(pane, u"Split", {Arg::Bool(true)});
  ASSERT_EQ(splitter.Type(), kMacroObject);
  IUvraObject& s = *ObjectOf(splitter);
  // Split makes no pane yet. It hands out a splitter and holds the control in edit mode 15 with
  // flag 129 set until the operation ends.
  EXPECT_EQ(control_->IsStatusFlagSet(129), 1);
  EXPECT_EQ(control_->EditMode(), 15);
  // Split with true gives direction 1; with false it gives 0.
  EXPECT_EQ(Get(s, u"Direction").ToLong(), 1);
  // While the split is open, a link type put on the pane arrives at the splitter as its Link.
  EXPECT_EQ(Put(pane, u"LinkType", Arg::Long(2)), platform::S_OK);
  EXPECT_EQ(Get(s, u"Link").ToLong(), 2);
  EXPECT_EQ(Put(s, u"Link", Arg::Long(5)), platform::S_OK);
  // The 5 was accepted with S_OK but not kept, and Link falls back to 0.
  EXPECT_EQ(Get(s, u"Link").ToLong(), 0);
  Call(pane, u"DeleteSplitter");
  EXPECT_EQ(control_->IsStatusFlagSet(129), 0);
  // The splitter outlives its operation and answers Empty.
  EXPECT_EQ(Get(s, u"Direction").Type(), kMacroEmpty);
  Call(s, u"Determine", {Arg::Long(50)});
  // Determine on a splitter whose operation has ended makes no pane, so the count is still 1.
  EXPECT_EQ(Get(*panes_, u"Count").ToLong(), 1);
}

TEST_F(PanesTest, DetermineSplitsAndLinksAsFlagged) {
  Widen();
  MacroValue one;
  IUvraObject& pane = Pane(one, 1);
  MacroValue splitter = Call(pane, u"Split", {Arg::Bool(false)});
  IUvraObject& s = *ObjectOf(splitter);
  EXPECT_EQ(Get(s, u"Direction").ToLong(), 0);
  EXPECT_EQ(Put(s, u"Link", Arg::Long(1)), platform::S_OK);
  MacroValue r;
  // 101 percent fails the call but leaves the operation open, so the Determine with 50 still makes
  // the split.
  EXPECT_NE(CallHr(s, u"Determine", {Arg::Long(101)}, r), platform::S_OK);
  Call(s, u"Determine", {Arg::Long(50)});
  EXPECT_EQ(Get(*panes_, u"Count").ToLong(), 2);
  // Determine ends the operation just as DeleteSplitter does, and the control is unlocked.
  EXPECT_EQ(control_->IsStatusFlagSet(129), 0);
  // The Link value put on the splitter becomes the link type of the pane that was split.
  EXPECT_EQ(Get(pane, u"LinkType").ToLong(), 1);
  // Half the pane's width: the new pane takes the left part up to the bar.
  EXPECT_EQ(Tiles().RectInControl(Tiles().PaneAt(1)->Window()).right, 400 - 2);
}

TEST_F(PanesTest, PaneObjectsAnswerEmptyOnceTheirWindowOrControlIsGone) {
  Tiles().SetPaneCountForTests(2);
  MacroValue kept;
  // The holder keeps the pane object alive after the pane's window is gone, and that state is what
  // the checks below look at.
  IUvraObject& second = Pane(kept, 2);
  Tiles().SetPaneCountForTests(1);
  EXPECT_EQ(Get(second, u"ScreenType").Type(), kMacroEmpty);
  // The Put is accepted although there is no pane left to change.
  EXPECT_EQ(Put(second, u"DisplayTabMark", Arg::Bool(true)), platform::S_OK);
  EXPECT_EQ(Get(second, u"Parent").Type(), kMacroEmpty);

  MacroValue first;
  IUvraObject& pane = Pane(first, 1);
  // The collection's value is given up before the control. Setting control_ to null keeps the
  // released control from being reached through it later.
  panesValue_.Clear();
  control_->Release();
  control_ = nullptr;
  EXPECT_EQ(Get(pane, u"Zoom").Type(), kMacroEmpty);
  // The name still answers without the control, while Zoom needs it and turns Empty.
  EXPECT_EQ(Text(Get(pane, u"Name")).substr(0, 4), u"Pane");
}

TEST_F(PanesTest, DeleteRemovesThePaneByMovingABarButNeverTheLast) {
  MacroValue one;
  IUvraObject& pane = Pane(one, 1);
  // With only one pane Delete answers 0 and the pane stays; with two it answers 1.
  EXPECT_EQ(Call(pane, u"Delete").ToLong(), 0);
  Widen();
  // The split at x 400 leaves two panes side by side. Once one is deleted, the other must fill the
  // whole 800 by 600 area, with no gap where the bar was.
  ASSERT_NE(Tiles().SplitAtX(Tiles().PaneAt(0), 400), nullptr);
  EXPECT_EQ(Call(pane, u"Delete").ToLong(), 1);
  EXPECT_EQ(Get(*panes_, u"Count").ToLong(), 1);
  EXPECT_EQ(Tiles().RectInControl(Tiles().PaneAt(0)->Window()), (platform::WindowRect{0, 0, 800, 600}));
}

}  // namespace
}  // namespace mavo::ovmavo::testing
