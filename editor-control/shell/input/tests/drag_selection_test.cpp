// The shown selection dragged with the mouse through the system's drag loop:
// a move inside the document is one undo step, Ctrl copies, a drag to
// another control moves or copies there, and what the drag offers is made
// from the range when the drop target asks.

#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "editor-control/automation/macro_string_ref.h"
#include "editor-control/automation/macro_value.h"
#include "editor-control/caret/edit_caret.h"
#include "editor-control/clipboard/edit_data_source.h"
#include "editor-control/clipboard/transfer_reader.h"
#include "editor-control/editing/edit_public.h"
#include "editor-control/editing/edit_text.h"
#include "editor-control/editing/range_list.h"
#include "editor-control/editing/range_unit.h"
#include "editor-control/editing/range_unit_code.h"
#include "editor-control/shell/interfaces/control_events.h"
#include "editor-control/shell/input/control_mouse_host.h"
#include "editor-control/shell/edit_hosts/edit_command_workers.h"
#include "editor-control/shell/core/tests/control_text.h"
#include "editor-control/shell/core/tests/control_window_fixture.h"
#include "editor-control/shell/core/vantor_control.h"
#include "editor-control/shell/factory/shell_control_parts.h"
#include "editor-control/shell/document/members/vantor_document.h"
#include "editor-control/textstore/element_header.h"
#include "editor-control/textstore/text_elements.h"
#include "editor-control/textstore/undo_manager.h"
#include "editor-control/views/tile_child.h"
#include "editor-control/views/tile_manager.h"
#include "editor-control/views/vant_sheet.h"
#include "editor-control/views/view_caret.h"
#include "platform/com/com_ptr.h"
#include "platform/com/clipboard.h"
#include "platform/com/drag_drop.h"
#include "platform/macro/macro_dispatch.h"
#include "platform/storage/tests/scratch_path.h"
#include "platform/window/beep.h"
#include "platform/window/window_messages.h"
#include "platform/window/window_system.h"

namespace mavo::ovmavo {
namespace {

using automation::MacroValue;
using platform::WindowPoint;

// The letters of a control's main text, its line ends left out.
std::u16string Letters(CVantorControl& control) {
  std::u16string out;
  for (char16_t c : testing::MainTextOf(control)) {
    if ((c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z')) out.push_back(c);
  }
  return out;
}

CVantSheet* SheetOf(CVantorControl& control) {
  CTileChild* pane = control.GetTileManager()->ActivePane();
  return pane ? dynamic_cast<CVantSheet*>(pane->GetSheet()) : nullptr;
}

// A client point of a control's sheet just inside the cell after a column
// boundary: where the caret shows when it stands there.
WindowPoint CellPoint(CVantorControl& control, std::int32_t line, std::int32_t column) {
  CEditCaret& caret = *control.GetEditCaret();
  const CEditLocation keep = caret.GetLocation();
  EXPECT_EQ(caret.SetLocation(column, line, CEditCaret::kPlaceByMove), 1);
  const WindowPoint p = control.GetViewCaret()->ClientPosition();
  EXPECT_EQ(caret.SetLocation(keep.column, keep.line, CEditCaret::kPlaceByMove), 1);
  return {p.x + 1, p.y + 4};
}

class DragSelectionTest : public ControlWindowTest {
 protected:
  void SetUp() override {
    OpenControl(platform::WS_VISIBLE);
    platform::ShowWindow(hwnd_, platform::SW_SHOW);  // the drag loop finds windows that are shown
    FocusControl();
    testing::TypeAtCaret(*control_, u"abcdefgh\nijklmnop");
    Pump();
    sink_.events.clear();
  }
  void TearDown() override {
    if (other_) other_->Release();
    other_ = nullptr;
    ControlWindowTest::TearDown();
  }
  void Send(CVantorControl& control, std::uint32_t message, std::uint32_t keys, WindowPoint p) {
    platform::SendMessage(SheetOf(control)->Window(), message, keys, platform::PointToLParam(p));
  }
  // A press and a drag with the left button select from one cell to another.
  void Select(std::int32_t line, std::int32_t from, std::int32_t to) {
    const WindowPoint a = CellPoint(*control_, line, from);
    const WindowPoint b = CellPoint(*control_, line, to);
    Send(*control_, platform::WM_LBUTTONDOWN, platform::MK_LBUTTON, a);
    Send(*control_, platform::WM_MOUSEMOVE, platform::MK_LBUTTON, b);
    Send(*control_, platform::WM_LBUTTONUP, 0, b);
    platform::AdvanceClockForTests(1000);  // the next press is no double click
    ASSERT_TRUE(control_->GetEditCaret()->HasRange());
  }
  // A press on the selection, then the pointer moves to a point of a sheet
  // and lets go there with keys held: the moves and the release wait in the
  // queue for the system's drag loop, which the first move off the press starts.
  void DragTo(WindowPoint press, CVantorControl& target, WindowPoint drop, std::uint32_t keys) {
    const platform::HWND sheet = SheetOf(target)->Window();
    platform::PostMessage(sheet, platform::WM_MOUSEMOVE, platform::MK_LBUTTON | keys, platform::PointToLParam(drop));
    platform::PostMessage(sheet, platform::WM_LBUTTONUP, keys, platform::PointToLParam(drop));
    Send(*control_, platform::WM_LBUTTONDOWN, platform::MK_LBUTTON, press);
    ASSERT_TRUE(MouseHostOf(*control_)->PressedOnSelection());
    WindowPoint off = press;
    off.y += 40;
    Send(*control_, platform::WM_MOUSEMOVE, platform::MK_LBUTTON, off);
    Pump();
  }
  // A second control beside the first in the frame.
  CVantorControl& Other() {
    other_ = NewVantorControl();
    const platform::HWND window = other_->CreateControlWindow(frame_, {400, 0, 800, 300});
    EXPECT_TRUE(window);
    platform::ShowWindow(window, platform::SW_SHOW);
    platform::SetFocus(window);
    testing::TypeAtCaret(*other_, u"xyz");
    Pump();
    platform::SetFocus(hwnd_);
    Pump();
    return *other_;
  }
  std::vector<std::string> RangeEvents() {
    std::vector<std::string> out;
    for (const auto& e : sink_.events) {
      if (e.dispid == kEventRangeStatusChanged) out.push_back(e.args[0] + "," + e.args[1]);
    }
    return out;
  }

  // Characters from..to of the first line made the caret's range by the
  // caret itself, and offered for a drag as the mouse host offers them.
  void OfferCharactersForDrag(std::int32_t from, std::int32_t to, CRangeUnit*& range,
                              platform::ComPtr<CEditDataSource>& source) {
    CEditCaret& caret = *control_->GetEditCaret();
    ASSERT_EQ(caret.SetLocation(from, 0, CEditCaret::kPlaceAgain), 1);
    ASSERT_EQ(caret.StartRange(kUnitCharacter), 1);
    ASSERT_EQ(caret.SetLocation(to, 0, CEditCaret::kPlaceAgain), 1);
    caret.FollowOpenRange();
    ASSERT_EQ(caret.EndRange(0), 1);
    range = control_->GetEditPublic()->GetRangeList()->GetRange(0, true);
    ASSERT_NE(range, nullptr);
    source.Attach(CEditDataSource::Create(control_->GetEditPublic()));
    ASSERT_EQ(CommandWorkersOf(*control_)->OfferRangeForDrag(*source.Get(), *range), 1);
  }

  CVantorControl* other_ = nullptr;
};

TEST_F(DragSelectionTest, AMoveInsideTheDocumentIsOneUndoStep) {
  Select(0, 1, 4);
  const std::u16string before = testing::MainTextOf(*control_);
  DragTo(CellPoint(*control_, 0, 2), *control_, CellPoint(*control_, 1, 2), 0);
  EXPECT_EQ(Letters(*control_), u"aefghijbcdklmnop");
  EXPECT_FALSE(control_->GetEditCaret()->HasRange()) << "the moved range is gone from the list";
  EXPECT_EQ(control_->GetEditPublic()->GetRangeList()->Count(), 0);
  ASSERT_EQ(control_->GetUndoManager()->Undo(), 1);
  EXPECT_EQ(testing::MainTextOf(*control_), before) << "the insertion and the removal went in one step";
}

TEST_F(DragSelectionTest, AMoveToAnEarlierLineTakesTheSourceFromBehindIt) {
  Select(1, 2, 5);
  DragTo(CellPoint(*control_, 1, 3), *control_, CellPoint(*control_, 0, 1), 0);
  EXPECT_EQ(Letters(*control_), u"aklmbcdefghijnop");
}

TEST_F(DragSelectionTest, CtrlCopiesAndTheSelectionIsCancelled) {
  Select(0, 1, 4);
  sink_.events.clear();
  DragTo(CellPoint(*control_, 0, 2), *control_, CellPoint(*control_, 1, 2), platform::MK_CONTROL);
  EXPECT_EQ(Letters(*control_), u"abcdefghijbcdklmnop");
  EXPECT_EQ(control_->GetEditPublic()->GetRangeList()->Count(), 0);
  const std::vector<std::string> events = RangeEvents();
  ASSERT_FALSE(events.empty());
  EXPECT_EQ(events.back(), "i4:1,i4:0") << "a copy reports the ranges gone";
  ASSERT_EQ(control_->GetUndoManager()->Undo(), 1);
  EXPECT_EQ(Letters(*control_), u"abcdefghijklmnop");
}

TEST_F(DragSelectionTest, ADropInsideTheSelectionChangesNothing) {
  Select(0, 1, 6);
  const std::u16string before = testing::MainTextOf(*control_);
  DragTo(CellPoint(*control_, 0, 2), *control_, CellPoint(*control_, 0, 4), 0);
  EXPECT_EQ(testing::MainTextOf(*control_), before);
}

TEST_F(DragSelectionTest, ADragToAnotherControlMovesThereAndTheTextEndsSelected) {
  CVantorControl& other = Other();
  Select(0, 1, 4);
  DragTo(CellPoint(*control_, 0, 2), other, CellPoint(other, 0, 1), 0);
  EXPECT_EQ(Letters(other), u"xbcdyz");
  EXPECT_EQ(Letters(*control_), u"aefghijklmnop") << "moved away from the source";
  ASSERT_TRUE(other.GetEditCaret()->HasRange()) << "text from outside ends selected";
  const CRangeUnit* dropped = other.GetEditCaret()->GetOpenRange();
  ASSERT_NE(dropped, nullptr);
  EXPECT_EQ(dropped->NormalizedStart().column, 1);
  EXPECT_EQ(dropped->NormalizedEnd().column, 4);
  // Each control takes its part back in one step.
  ASSERT_EQ(control_->GetUndoManager()->Undo(), 1);
  EXPECT_EQ(Letters(*control_), u"abcdefghijklmnop");
  ASSERT_EQ(other.GetUndoManager()->Undo(), 1);
  EXPECT_EQ(Letters(other), u"xyz");
}

TEST_F(DragSelectionTest, ACtrlDragToAnotherControlCopies) {
  CVantorControl& other = Other();
  Select(1, 0, 3);
  DragTo(CellPoint(*control_, 1, 1), other, CellPoint(other, 0, 3), platform::MK_CONTROL);
  EXPECT_EQ(Letters(other), u"xyzijk");
  EXPECT_EQ(Letters(*control_), u"abcdefghijklmnop");
}

// Without a queued release the loop runs dry: the drag is given up and the
// selection stays as it was.
TEST_F(DragSelectionTest, AnAbandonedDragLeavesTheSelection) {
  Select(0, 1, 4);
  static_cast<void>(platform::TakeBeepCount());  // earlier beeps do not count
  const WindowPoint press = CellPoint(*control_, 0, 2);
  Send(*control_, platform::WM_LBUTTONDOWN, platform::MK_LBUTTON, press);
  Send(*control_, platform::WM_MOUSEMOVE, platform::MK_LBUTTON, {press.x, press.y + 40});
  EXPECT_EQ(platform::TakeBeepCount(), 0u);
  EXPECT_EQ(Letters(*control_), u"abcdefghijklmnop");
  EXPECT_EQ(control_->GetEditPublic()->GetRangeList()->Count(), 1);
}

// What a drag offers, and a move into the dragged range itself.
// A block (columns 2-4 of both lines) dragged to where column 6 of its own
// first line stood: its rectangle is cleared first, blanks keeping the
// columns right of it, and the block is laid over the cleared lines at the
// drop place; one undo step takes both back. The first blank after b is an
// inter-word space, a third of a character, so after the clear the point
// lies nearer the start of h than of g, and the block goes to the full cell
// after h.
TEST_F(DragSelectionTest, ABlockDraggedWithinItsOwnLinesIsClearedFirstAndPlacedInOneStep) {
  CEditCaret& caret = *control_->GetEditCaret();
  const std::u16string before = testing::MainTextOf(*control_);
  ASSERT_EQ(caret.SetLocation(2, 0, CEditCaret::kPlaceAgain), 1);
  ASSERT_EQ(caret.StartRange(kUnitBlock), 1);
  ASSERT_EQ(caret.SetLocation(5, 1, CEditCaret::kPlaceAgain), 1);
  caret.FollowOpenRange();
  ASSERT_EQ(caret.EndRange(0), 1);
  ASSERT_EQ(control_->GetUndoManager()->EndStep(), 1);
  DragTo(CellPoint(*control_, 0, 3), *control_, CellPoint(*control_, 0, 6), 0);
  EXPECT_EQ(testing::MainTextOf(*control_), u"ab   fghcde\nij   nopklm");
  ASSERT_EQ(control_->GetUndoManager()->EndStep(), 1);
  ASSERT_EQ(control_->GetUndoManager()->Undo(), 1);
  EXPECT_EQ(testing::MainTextOf(*control_), before) << "the clear and the placing went in one step";
}

TEST_F(DragSelectionTest, TheOffersFollowTheUnitAndAreMadeFromTheRange) {
  CEditCaret& caret = *control_->GetEditCaret();
  struct Case {
    int unit;
    std::int32_t fromLine, fromColumn, toLine, toColumn;
    bool embedSource;  // whole lines are copied at once, as an embeddable object
    std::string text;
  } cases[] = {
      {kUnitCharacter, 0, 1, 0, 4, false, "bcd"},
      {kUnitLine, 1, 0, 1, 3, true, "ijklmnop"},
      {kUnitBlock, 0, 1, 1, 3, false, "bc\njk\n"},
  };
  for (const Case& c : cases) {
    caret.CancelRanges(false, 0);
    ASSERT_EQ(caret.SetLocation(c.fromColumn, c.fromLine, CEditCaret::kPlaceAgain), 1);
    ASSERT_EQ(caret.StartRange(c.unit), 1);
    ASSERT_EQ(caret.SetLocation(c.toColumn, c.toLine, CEditCaret::kPlaceAgain), 1);
    caret.FollowOpenRange();
    ASSERT_EQ(caret.EndRange(0), 1);
    CRangeUnit* range = control_->GetEditPublic()->GetRangeList()->GetRange(0, true);
    ASSERT_NE(range, nullptr);
    platform::ComPtr<CEditDataSource> source;
    source.Attach(CEditDataSource::Create(control_->GetEditPublic()));
    ASSERT_EQ(CommandWorkersOf(*control_)->OfferRangeForDrag(*source.Get(), *range), 1) << c.unit;
    std::vector<std::uint16_t> offered;
    for (const platform::FormatEtc& f : source->Offered()) offered.push_back(f.format);
    const auto offers = [&](std::uint16_t f) { return std::find(offered.begin(), offered.end(), f) != offered.end(); };
    const bool block = c.unit == kUnitBlock;
    EXPECT_EQ(offers(block ? source->BlockFormat() : source->DocumentFormat()), true) << c.unit;
    EXPECT_EQ(offers(source->RtfFormat()), !block) << c.unit;
    EXPECT_EQ(offers(CEditDataSource::EmbedSourceFormat()), c.embedSource) << c.unit;
    EXPECT_EQ(offers(CEditDataSource::SnapShot32Format()), c.embedSource) << c.unit;
    platform::FormatEtc asked;
    asked.format = platform::CF_TEXT;
    asked.tymed = platform::TYMED_HGLOBAL;
    platform::StgMedium medium;
    ASSERT_EQ(source->GetData(asked, &medium), platform::S_OK) << c.unit;
    std::string text(medium.global.begin(), medium.global.end());
    text = text.substr(0, text.find('\0'));
    std::erase(text, '\r');
    EXPECT_EQ(text, c.text) << c.unit;
    // Once the drag is over nothing more is made from the range.
    source->SetDragRenderer({});
    EXPECT_NE(source->GetData(asked, &medium), platform::S_OK) << c.unit;
  }
}

TEST_F(DragSelectionTest, AMoveIntoTheDraggedRangeIsRefusedAndChangesNothing) {
  CEditCaret& caret = *control_->GetEditCaret();
  CRangeUnit* range = nullptr;
  platform::ComPtr<CEditDataSource> source;
  ASSERT_NO_FATAL_FAILURE(OfferCharactersForDrag(1, 6, range, source));
  const std::u16string before = testing::MainTextOf(*control_);
  ASSERT_EQ(caret.SetLocation(3, 0, CEditCaret::kPlaceAgain), 1);
  DroppedSpan span;
  EXPECT_EQ(CommandWorkersOf(*control_)->DropRangeMove(*source.Get(), *range, caret.GetLocation(), span), -100);
  EXPECT_EQ(testing::MainTextOf(*control_), before);
  // Just behind it the move goes through: the text stays as it was read.
  ASSERT_EQ(caret.SetLocation(7, 0, CEditCaret::kPlaceAgain), 1);
  EXPECT_EQ(CommandWorkersOf(*control_)->DropRangeMove(*source.Get(), *range, caret.GetLocation(), span), 1);
  EXPECT_EQ(Letters(*control_), u"agbcdefhijklmnop");
  source->SetDragRenderer({});
}

// A dragged range holding an element that may not be deleted (attribute
// 0x800): its fragment says it was not taken whole, so a move inside the
// document is refused before anything goes in and both places stay as they
// were; a Ctrl drag copies it.
TEST_F(DragSelectionTest, ARangeHoldingAnElementThatMustStayIsCopiedButNeverMoved) {
  {
    ElementHeader element(&testing::MainTextStore(*control_));
    std::int32_t header = 0;
    std::int32_t delta = 0;
    const char16_t payload = 0;
    ASSERT_TRUE(element.Insert(2, 80, 0x800, 0, &payload, 1, nullptr, header));
    ASSERT_TRUE(element.SetPart(1, 1, u"x", 1, nullptr, delta));
    CEditText text(control_->GetEditPublic());
    ASSERT_EQ(text.SetLine(0), 0);
    ASSERT_EQ(text.RelayoutFromLine(CEditText::kToTextEnd), 1);
  }
  ASSERT_EQ(Letters(*control_), u"abPxcdefghijklmnop");
  Select(0, 1, 5);
  DragTo(CellPoint(*control_, 0, 2), *control_, CellPoint(*control_, 1, 2), 0);
  EXPECT_EQ(Letters(*control_), u"abPxcdefghijklmnop") << "a move leaves both places as they were";
  EXPECT_EQ(control_->GetEditPublic()->GetRangeList()->Count(), 1) << "the selection stays for another try";
  DragTo(CellPoint(*control_, 0, 2), *control_, CellPoint(*control_, 1, 2), platform::MK_CONTROL);
  EXPECT_EQ(Letters(*control_), u"abPxcdefghijbPxcdklmnop");
  // The fragment the drag offers says so; the move itself answers its code.
  CEditCaret& caret = *control_->GetEditCaret();
  caret.CancelRanges(false, 0);
  CRangeUnit* range = nullptr;
  platform::ComPtr<CEditDataSource> source;
  ASSERT_NO_FATAL_FAILURE(OfferCharactersForDrag(1, 5, range, source));
  platform::FormatEtc asked;
  asked.format = source->DocumentFormat();
  asked.tymed = platform::TYMED_ISTORAGE;
  platform::StgMedium medium;
  ASSERT_EQ(source->GetData(asked, &medium), platform::S_OK);
  ASSERT_NE(medium.storage, nullptr);
  EXPECT_EQ(ReadPasteProperties(*medium.storage, false).completeness, -92);
  ASSERT_EQ(caret.SetLocation(2, 1, CEditCaret::kPlaceAgain), 1);
  DroppedSpan span;
  EXPECT_EQ(CommandWorkersOf(*control_)->DropRangeMove(*source.Get(), *range, caret.GetLocation(), span), -92);
  EXPECT_EQ(Letters(*control_), u"abPxcdefghijbPxcdklmnop");
  source->SetDragRenderer({});
}

// An index table's lines (a start and an end control tag on lines of their
// own; the document holds one such table) dragged with the mouse to the
// text's start: the table moves whole and stays the document's one table,
// so a copy of its lines pasted by name comes without a second pair of
// markers. Undoing the paste and the move gives the text back as it was,
// the table still the document's.
TEST_F(DragSelectionTest, AMovedIndexTableStaysTheDocumentsOneTable) {
  constexpr std::uint16_t kStart = 64;
  constexpr std::uint16_t kEnd = 65;
  constexpr std::uint32_t kHasIndexTable = 0x200;
  // abcdefgh / <start> / ijklmnop / <end> / qrst, the control lines put in
  // as the editing engine puts them; the document's state says it holds the
  // table (no member makes one without gathered index entries).
  testing::TypeAtCaret(*control_, u"\nqrst");
  std::int32_t length = 0;
  for (const auto& [line, subtype] : {std::pair{2, kEnd}, {1, kStart}}) {
    CEditText lines(control_->GetEditPublic());
    ASSERT_EQ(lines.SetLine(line), line);
    std::int32_t count = 0;
    ASSERT_EQ(lines.InsertPageControl(subtype, 0, 0, nullptr, 0, count), 1);
    length = count - 1;
  }
  // Saved and opened again, as a user finds such a document.
  const std::u16string path =
      (platform::testing::ScratchFolder() / ("moved-table-" + std::to_string(getpid()) + ".omd")).u16string();
  for (const char16_t* member : {u"SaveAs", u"Load"}) {
    automation::MacroStringRef name(path.c_str());
    MacroValue arg;
    arg.SetString(name);
    MacroValue done;
    ASSERT_EQ(platform::MacroCallByName(*control_->GetDocument()->GetDispatch(), member, platform::kInvokeMethod, &arg,
                                        1, done),
              platform::S_OK);
    ASSERT_EQ(done.ToLong(), 0);
  }
  std::filesystem::remove(std::filesystem::path(path));
  control_->SetDocumentStateFlags(control_->GetDocumentStateFlags() | kHasIndexTable);
  Pump();
  CUndoManager& log = *control_->GetUndoManager();
  static_cast<void>(log.EndStep());  // the set-up is no step of the drag's
  const std::u16string before = testing::MainTextOf(*control_);
  // The main text with each control tag written as <its subtype>.
  const auto shown = [&] {
    const std::u16string units = testing::MainTextOf(*control_);
    std::u16string out;
    for (std::size_t pos = 0; pos < units.size();) {
      int kind = 0;
      std::int32_t n = 1;
      if (GetTagKindAndLength(units.data() + pos, units.size() - pos, kind, n) && n > 4 &&
          kind == tag::kPageControlKind) {
        const std::string subtype = std::to_string(units[pos + 4]);
        out += u"<" + std::u16string(subtype.begin(), subtype.end()) + u">";
        pos += static_cast<std::size_t>(n);
      } else {
        out += units[pos++];
      }
    }
    return out;
  };
  const auto member = [](platform::IUvraObject& object, const char16_t* name) {
    MacroValue value;
    EXPECT_EQ(platform::MacroGetProperty(object, name, value), platform::S_OK);
    return value;
  };
  const auto call = [](platform::IUvraObject& object, const char16_t* name) {
    MacroValue result;
    EXPECT_EQ(platform::MacroCallByName(object, name, platform::kInvokeMethod, nullptr, 0, result), platform::S_OK);
    return result;
  };
  platform::IUvraObject& doc = *control_->GetDocument()->GetDispatch();
  // The table's lines, from its start's line to its end's, as a line range.
  const auto selectTable = [&] {
    const std::u16string units = testing::MainTextOf(*control_);
    const std::size_t idx = units.find(u"ijklmnop");
    EXPECT_NE(idx, std::u16string::npos);
    const auto start = static_cast<std::int32_t>(idx) - length - 1;
    const auto end = static_cast<std::int32_t>(idx) + 9 + length;  // on the end's line
    EXPECT_EQ(control_->GetEditCaret()->SelectRange(start, end, 2), 1);
    Pump();
  };
  ASSERT_EQ(shown(), u"abcdefgh\n<64>\nijklmnop\n<65>\nqrst");

  // Where the press on the table's middle line and the drop at the first line's start go.
  const WindowPoint press = CellPoint(*control_, 2, 2);
  const WindowPoint drop = CellPoint(*control_, 0, 0);
  selectTable();
  CEditCaret& caret = *control_->GetEditCaret();
  DragTo(press, *control_, drop, 0);
  EXPECT_EQ(shown(), u"<64>\nijklmnop\n<65>\nabcdefgh\nqrst") << "the table went before the first line";
  EXPECT_NE(control_->GetDocumentStateFlags() & kHasIndexTable, 0u) << "the moved table is still the document's";

  // Its lines copied and pasted by name before the last line come without markers.
  selectTable();
  MacroValue ranges = member(doc, u"Ranges");
  ASSERT_EQ(ranges.Type(), platform::kMacroObject);
  MacroValue range = call(*ranges.payload.object, u"Add");
  ASSERT_EQ(range.Type(), platform::kMacroObject);
  EXPECT_EQ(call(*range.payload.object, u"Copy").ToLong(), 0);
  caret.CancelRanges(false, 0);
  const auto last = static_cast<std::int32_t>(testing::MainTextOf(*control_).find(u"qrst"));
  ASSERT_EQ(caret.JumpToPosition(last, CEditCaret::kPlaceAgain), 1);
  MacroValue edit = member(doc, u"Edit");
  ASSERT_EQ(edit.Type(), platform::kMacroObject);
  EXPECT_EQ(call(*edit.payload.object, u"Paste").ToLong(), 0);
  EXPECT_EQ(shown(), u"<64>\nijklmnop\n<65>\nabcdefgh\nijklmnop\nqrst") << "one table, one pair of markers";

  static_cast<void>(log.EndStep());
  ASSERT_EQ(log.Undo(), 1);
  EXPECT_EQ(shown(), u"<64>\nijklmnop\n<65>\nabcdefgh\nqrst") << "the paste undone";
  // The selections' steps and the move's.
  for (int step = 0; step < 8 && log.UndoCount() > 0; ++step) ASSERT_EQ(log.Undo(), 1);
  EXPECT_EQ(testing::MainTextOf(*control_), before);
  EXPECT_NE(control_->GetDocumentStateFlags() & kHasIndexTable, 0u);
  static_cast<void>(platform::OleSetClipboard(nullptr));  // the next test starts with an empty clipboard
}

}  // namespace
}  // namespace mavo::ovmavo
