// The page style of a range's pages through IRange.ChangePageStyle in the
// live control: style lines go in and out of the text so that the range's
// pages take the style and the pages after it keep theirs.

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <string>
#include <vector>

#include "editor-control/attributes/page_style_record.h"
#include "editor-control/attributes/style_record_defaults.h"
#include "editor-control/attributes/style_table.h"
#include "editor-control/automation/macro_string_ref.h"
#include "editor-control/automation/macro_value.h"
#include "editor-control/caret/edit_caret.h"
#include "editor-control/editing/edit_public.h"
#include "editor-control/editing/range_list.h"
#include "editor-control/editing/range_unit.h"
#include "editor-control/editing/range_unit_code.h"
#include "editor-control/editing/text_input.h"
#include "editor-control/layout/layout_line.h"
#include "editor-control/layout/layout_manager.h"
#include "editor-control/layout/text_flow.h"
#include "editor-control/shell/interfaces/control_events.h"
#include "editor-control/shell/core/tests/control_text.h"
#include "editor-control/shell/core/tests/control_window_fixture.h"
#include "editor-control/shell/core/vantor_control.h"
#include "editor-control/shell/factory/shell_control_parts.h"
#include "editor-control/shell/document/members/vantor_document.h"
#include "editor-control/textstore/page_control_tags.h"
#include "editor-control/textstore/text_store.h"
#include "editor-control/textstore/undo_manager.h"
#include "platform/macro/macro_dispatch.h"
#include "platform/macro/macro_runtime.h"

namespace mavo::ovmavo {
namespace {

using automation::MacroValue;

class RangePageStyleTest : public ControlWindowTest {
 protected:
  void SetUp() override {
    OpenControl();
    EXPECT_EQ(control_->SetEditMode(1), 1);
    MacroValue r;
    ASSERT_EQ(platform::MacroGetProperty(*control_->GetDocument()->GetDispatch(), u"Ranges", r), platform::S_OK);
    ASSERT_EQ(r.Type(), platform::kMacroObject);
    ranges_ = r.payload.object;
    held_.push_back(std::move(r));
    for (std::uint16_t* key : {&keyA, &keyB}) {
      PageStyleRecord record{};
      InitListPageStyleRecord(record, false, false, false);
      const std::u16string name = key == &keyA ? u"A" : u"B";
      ASSERT_EQ(control_->GetStyleTable()->AddPageStyle(record, name, key), CStyleTable::kAdded);
      ASSERT_NE(*key, 0);
    }
  }
  void TearDown() override {
    held_.clear();
    ControlWindowTest::TearDown();
  }
  // Typed: runs of characters whole, line feeds as returns.
  void Open(std::u16string_view text) {
    ASSERT_NO_FATAL_FAILURE(testing::TypeAtCaret(*control_, text));
    ASSERT_EQ(Layout().IsLayoutEmpty(), 1);
  }
  CALayoutManager& Layout() { return *control_->GetLayoutManager(); }
  CEditCaret& Caret() { return *control_->GetEditCaret(); }
  void Place(std::int32_t line, std::int32_t column) {
    ASSERT_EQ(Caret().SetLocation(column, line, CEditCaret::kPlaceAgain), 1);
    Caret().FollowOpenRange();
  }
  // A character range closed into the list by IRanges.Add.
  platform::IUvraObject* Add(std::int32_t line, std::int32_t from, std::int32_t toLine, std::int32_t to) {
    Place(line, from);
    EXPECT_EQ(Caret().StartRange(kUnitCharacter), 1);
    Place(toLine, to);
    MacroValue r;
    EXPECT_EQ(platform::MacroCallByName(*ranges_, u"Add", platform::kInvokeMethod, nullptr, 0, r), platform::S_OK);
    if (r.Type() != platform::kMacroObject) return nullptr;
    platform::IUvraObject* range = r.payload.object;
    held_.push_back(std::move(r));
    return range;
  }
  void ChangePageStyle(platform::IUvraObject& range, std::int32_t key) {
    MacroValue arg;
    arg.SetLong(key);
    MacroValue r;
    EXPECT_EQ(platform::MacroCallByName(range, u"ChangePageStyle", platform::kInvokeMethod, &arg, 1, r),
              platform::S_OK);
  }
  // A control's main text with each page control written as <the name of its style>, <0> the document's own.
  static std::u16string ShownIn(CVantorControl& control) {
    const std::u16string units = testing::MainTextOf(control);
    CTextStore& store = testing::MainTextStore(control);
    std::u16string out;
    for (std::size_t i = 0; i < units.size();) {
      CPageControlTags tag(&store);
      if (tag.Bind(&store, static_cast<std::int32_t>(i))) {
        PageControlHeader header;
        tag.GetHeader(header);
        std::u16string name = u"0";
        if (header.value32 != 0) {
          const CPageStyleBuffer* style =
              control.GetStyleTable()->FindPageStyleByKey(static_cast<std::uint16_t>(header.value32));
          name = style ? style->name : u"?";
        }
        out += u"<" + name + u">";
        i += static_cast<std::size_t>(tag.Length());
        continue;
      }
      out += units[i++];
    }
    return out;
  }
  // The main text with each page control written as <the name of its style>.
  std::u16string Shown() { return ShownIn(*control_); }
  // The style of each page that shows lines of the text: "0" for the document's own.
  std::u16string PageStyles() {
    EXPECT_EQ(Layout().IsLayoutEmpty(), 1);
    const std::u16string shown = Shown();
    const auto lines = static_cast<std::int32_t>(std::count(shown.begin(), shown.end(), u'\n')) + 1;
    std::u16string out;
    for (std::int32_t p = 0; p < Layout().PageCount() && Layout().GetFirstLineOfPage(p) < lines; ++p) {
      const std::uint16_t n = Layout().GetPageStyleNumber(p);
      out += n == keyA ? u'A' : n == keyB ? u'B' : n == 0 ? u'0' : u'?';
    }
    return out;
  }
  std::vector<std::int64_t> Asked() {
    std::vector<std::int64_t> out;
    for (const RecordingSink::Event& e : sink_.events) {
      if (e.dispid == kEventInquireInstruction) out.push_back(std::stoll(e.args[0].substr(3)));
    }
    return out;
  }

  platform::IUvraObject* ranges_ = nullptr;
  std::vector<MacroValue> held_;
  std::uint16_t keyA = 0;
  std::uint16_t keyB = 0;
};

TEST_F(RangePageStyleTest, TheRangesPagesTakeTheStyleAndTheFollowingPagesKeepTheirs) {
  Open(u"a\nb\nc\nd\ne\nf");
  ASSERT_EQ(PageStyles(), u"0");
  CUndoManager& log = *control_->GetUndoManager();
  static_cast<void>(log.EndStep());
  platform::IUvraObject* middle = Add(2, 0, 3, 1);
  ASSERT_NE(middle, nullptr);
  ChangePageStyle(*middle, keyA);
  EXPECT_EQ(Shown(), u"a\nb\n<A>\nc\nd\n<0>\ne\nf");
  EXPECT_EQ(PageStyles(), u"0A0") << "c and d on a page of their own";
  EXPECT_TRUE(Asked().empty());

  // Back: one undo step takes the style lines out again.
  static_cast<void>(log.EndStep());
  ASSERT_EQ(log.Undo(), 1);
  EXPECT_EQ(Shown(), u"a\nb\nc\nd\ne\nf");
  EXPECT_EQ(PageStyles(), u"0");
}

TEST_F(RangePageStyleTest, AStyleLineAfterTheRangeKeepsThePagesAfterIt) {
  Open(u"a\nb\nc\nd\ne\nf\ng");
  ChangePageStyle(*Add(2, 0, 4, 1), keyA);
  ASSERT_EQ(Shown(), u"a\nb\n<A>\nc\nd\ne\n<0>\nf\ng");
  ASSERT_EQ(PageStyles(), u"0A0");
  ChangePageStyle(*Add(0, 0, 1, 1), keyB);
  EXPECT_EQ(Shown(), u"<B>\na\nb\n<A>\nc\nd\ne\n<0>\nf\ng");
  // The style line at the top of page 0 gives that page its style; the pages after keep theirs.
  EXPECT_EQ(PageStyles(), u"BA0");
}

TEST_F(RangePageStyleTest, ARangeBelowAStyleLineEndsWhereTheCaretStood) {
  Open(u"a\nb\nc\nd\ne\nf");
  ChangePageStyle(*Add(2, 0, 3, 1), keyA);
  ASSERT_EQ(Shown(), u"a\nb\n<A>\nc\nd\n<0>\ne\nf");
  CEditRange& list = *control_->GetEditPublic()->GetRangeList();
  // The styled range followed its text: c and d, still listed.
  ASSERT_EQ(list.Count(), 1);
  const auto ends = [](const CRangeUnit& r) {
    return std::array<std::int32_t, 4>{r.NormalizedStart().line, r.NormalizedStart().column, r.NormalizedEnd().line,
                                       r.NormalizedEnd().column};
  };
  EXPECT_EQ(ends(*list.LastRange()), (std::array<std::int32_t, 4>{3, 0, 4, 1}));
  const auto text = [](platform::IUvraObject& range) {
    MacroValue r;
    EXPECT_EQ(platform::MacroCallByName(range, u"GetString", platform::kInvokeMethod, nullptr, 0, r), platform::S_OK);
    automation::MacroStringRef s;
    r.ToString(s);
    return std::u16string(s.GetText(), s.GetLength());
  };
  // A range over part of a listed one becomes one range with it.
  platform::IUvraObject* merged = Add(3, 0, 3, 1);
  ASSERT_NE(merged, nullptr);
  EXPECT_EQ(list.Count(), 1);
  EXPECT_EQ(ends(*list.LastRange()), (std::array<std::int32_t, 4>{3, 0, 4, 1}));
  EXPECT_EQ(text(*merged), u"cd");

  struct Case {
    std::array<std::int32_t, 4> at;
    std::u16string text;
  };
  for (const Case& c : {Case{{3, 0, 3, 1}, u"c"}, Case{{4, 0, 4, 1}, u"d"}, Case{{3, 0, 4, 1}, u"cd"},
                        Case{{6, 0, 6, 1}, u"e"}}) {
    list.DeleteAll();
    platform::IUvraObject* range = Add(c.at[0], c.at[1], c.at[2], c.at[3]);
    ASSERT_NE(range, nullptr);
    ASSERT_EQ(list.Count(), 1);
    EXPECT_EQ(ends(*list.LastRange()), c.at) << c.at[0];
    EXPECT_EQ(text(*range), c.text) << c.at[0];
  }
}

TEST_F(RangePageStyleTest, TheDocumentsStyleOverAStyledRangeTakesItsStyleLinesOut) {
  Open(u"a\nb\nc\nd\ne\nf");
  platform::IUvraObject* middle = Add(2, 0, 3, 1);
  ASSERT_NE(middle, nullptr);
  ChangePageStyle(*middle, keyA);
  ASSERT_EQ(Shown(), u"a\nb\n<A>\nc\nd\n<0>\ne\nf");
  ASSERT_EQ(PageStyles(), u"0A0");
  // The range followed its text behind the style line.
  ChangePageStyle(*middle, 0);
  EXPECT_EQ(Shown(), u"a\nb\nc\nd\ne\nf");
  EXPECT_EQ(PageStyles(), u"0");
}

TEST_F(RangePageStyleTest, ARangeToTheTextsEndGoesBackToTheDocumentsStyleAfterIt) {
  Open(u"a\nb\nc");
  ChangePageStyle(*Add(1, 0, 2, 1), keyA);
  EXPECT_EQ(Shown(), u"a\n<A>\nb\nc\n<0>\n");
  EXPECT_EQ(PageStyles().substr(0, 2), u"0A");
}

TEST_F(RangePageStyleTest, ARangeOnOneBorderLineIsRefusedSilently) {
  Open(u"a\nb\nc\nd");
  platform::IUvraObject* range = Add(2, 0, 2, 1);
  ASSERT_NE(range, nullptr);
  // The caret never stands on a border line: the line is made one under the range.
  Layout().GetMainFlow()->GetLine(2)->flags |= CLayoutLine::kPageControl;
  sink_.events.clear();
  ChangePageStyle(*range, keyB);
  EXPECT_EQ(Shown(), u"a\nb\nc\nd");
  EXPECT_TRUE(Asked().empty()) << "nothing is shown";
  Layout().GetMainFlow()->GetLine(2)->flags &= ~CLayoutLine::kPageControl;
  ChangePageStyle(*range, keyB);
  EXPECT_EQ(Shown(), u"a\nb\n<B>\nc\n<0>\nd") << "the same range on its own line";
}

TEST_F(RangePageStyleTest, AStyleTheLayoutCannotGiveIsRefusedWithTheHostsMessage) {
  Open(u"a\nb\nc");
  sink_.events.clear();
  ChangePageStyle(*Add(1, 0, 2, 1), keyB + 7);
  EXPECT_EQ(Shown(), u"a\nb\nc");
  EXPECT_EQ(Asked(), (std::vector<std::int64_t>{0x1011263}));
}

// Whole lines that carry page-style lines, copied and pasted by name in the
// live control: the first change to the style of the page the lines go to
// is left out, a later one stays, and when the pasted lines end in another
// style the lines after them get theirs back.
class PastedPageStyleTest : public RangePageStyleTest {
 protected:
  // Lines from..to copied as a line range by IRange.Copy; what it answers.
  std::int32_t CopyLines(std::int32_t from, std::int32_t to) {
    Place(from, 0);
    EXPECT_EQ(Caret().StartRange(kUnitLine), 1);
    Place(to, 0);
    MacroValue r;
    EXPECT_EQ(platform::MacroCallByName(*ranges_, u"Add", platform::kInvokeMethod, nullptr, 0, r), platform::S_OK);
    if (r.Type() != platform::kMacroObject) return -1;
    MacroValue copied;
    EXPECT_EQ(platform::MacroCallByName(*r.payload.object, u"Copy", platform::kInvokeMethod, nullptr, 0, copied),
              platform::S_OK);
    MacroValue all;
    all.SetLong(2);
    MacroValue released;
    EXPECT_EQ(platform::MacroCallByName(*ranges_, u"Release", platform::kInvokeMethod, &all, 1, released),
              platform::S_OK);
    return copied.ToLong();
  }
  // IEdit.Paste of a control with its caret on a line's start.
  static std::int32_t PasteAt(CVantorControl& control, std::int32_t line) {
    EXPECT_EQ(control.GetEditCaret()->SetLocation(0, line, CEditCaret::kPlaceAgain), 1);
    MacroValue edit;
    EXPECT_EQ(platform::MacroGetProperty(*control.GetDocument()->GetDispatch(), u"Edit", edit), platform::S_OK);
    if (edit.Type() != platform::kMacroObject) return -1;
    MacroValue pasted;
    EXPECT_EQ(platform::MacroCallByName(*edit.payload.object, u"Paste", platform::kInvokeMethod, nullptr, 0, pasted),
              platform::S_OK);
    return pasted.ToLong();
  }
};

TEST_F(PastedPageStyleTest, TheFirstChangeToTheTargetPagesStyleIsLeftOutAndALaterOneStays) {
  Open(u"a\nb\nc\nd\ne\nf");
  ChangePageStyle(*Add(2, 0, 2, 1), keyA);
  ASSERT_EQ(Shown(), u"a\nb\n<A>\nc\n<0>\nd\ne\nf");
  ChangePageStyle(*Add(6, 0, 6, 1), keyA);
  ASSERT_EQ(Shown(), u"a\nb\n<A>\nc\n<0>\nd\n<A>\ne\n<0>\nf");
  CUndoManager& log = *control_->GetUndoManager();
  static_cast<void>(log.EndStep());
  const std::u16string before = Shown();

  // b, <A>, c, <0>, d, <A>, e: two changes to A around one to the document's style.
  ASSERT_EQ(CopyLines(1, 7), 0);
  // Onto c, on a page of style A: the first <A> is left out, the second stays.
  ASSERT_EQ(PasteAt(*control_, 3), 0);
  EXPECT_EQ(Shown(), u"a\nb\n<A>\nb\nc\n<0>\nd\n<A>\ne\nc\n<0>\nd\n<A>\ne\n<0>\nf");
  EXPECT_EQ(PageStyles(), u"0A0A0A0");
  static_cast<void>(log.EndStep());
  ASSERT_EQ(log.Undo(), 1);
  EXPECT_EQ(Shown(), before);

  // Onto a, on a page of the document's style: every change stays, and the
  // lines after the paste are back in the document's style.
  ASSERT_EQ(PasteAt(*control_, 0), 0);
  EXPECT_EQ(Shown(), u"b\n<A>\nc\n<0>\nd\n<A>\ne\n<0>\na\nb\n<A>\nc\n<0>\nd\n<A>\ne\n<0>\nf");
  EXPECT_EQ(PageStyles(), u"0A0A0A0A0");
  static_cast<void>(log.EndStep());
  ASSERT_EQ(log.Undo(), 1);
  EXPECT_EQ(Shown(), before);

  // d, <A>, e: onto b, its one change to A stays and the lines after go back to the document's style.
  ASSERT_EQ(CopyLines(5, 7), 0);
  ASSERT_EQ(PasteAt(*control_, 1), 0);
  EXPECT_EQ(Shown(), u"a\nd\n<A>\ne\n<0>\nb\n<A>\nc\n<0>\nd\n<A>\ne\n<0>\nf");
  static_cast<void>(log.EndStep());
  ASSERT_EQ(log.Undo(), 1);
  // Onto e, on a page of style A, the change is left out.
  ASSERT_EQ(PasteAt(*control_, 7), 0);
  EXPECT_EQ(Shown(), u"a\nb\n<A>\nc\n<0>\nd\n<A>\nd\ne\ne\n<0>\nf");
}

TEST_F(PastedPageStyleTest, InAnotherDocumentTheLinesTakeTheStyleAndTheLinesAfterKeepTheirs) {
  Open(u"a\nb\nc\nd");
  ChangePageStyle(*Add(2, 0, 2, 1), keyA);
  ASSERT_EQ(Shown(), u"a\nb\n<A>\nc\n<0>\nd");
  ASSERT_EQ(CopyLines(1, 3), 0);
  auto* other = NewVantorControl();
  ASSERT_TRUE(other->CreateControlWindow(frame_, {0, 0, 400, 300}));
  ASSERT_NO_FATAL_FAILURE(testing::TypeAtCaret(*other, u"x\ny"));
  EXPECT_EQ(PasteAt(*other, 1), 0);
  EXPECT_EQ(ShownIn(*other), u"x\nb\n<A>\nc\n<0>\ny");
  CALayoutManager& layout = *other->GetLayoutManager();
  ASSERT_EQ(layout.IsLayoutEmpty(), 1);
  ASSERT_GE(layout.PageCount(), 3);
  EXPECT_EQ(layout.GetPageStyleNumber(0), 0);
  EXPECT_NE(layout.GetPageStyleNumber(1), 0) << "b's style came with it";
  EXPECT_EQ(layout.GetPageStyleNumber(2), 0) << "y keeps the document's style";
  other->Release();
}

}  // namespace
}  // namespace mavo::ovmavo
