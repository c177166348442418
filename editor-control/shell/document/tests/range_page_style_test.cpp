// The page style of a range's pages through IRange.ChangePageStyle in the
// live control: style lines go in and out of the text so that the range's
// pages take the style and the pages after it keep theirs.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "editor-control/attributes/page_style_record.h"
#include "editor-control/attributes/style_record_defaults.h"
#include "editor-control/attributes/style_table.h"
#include "editor-control/automation/macro_value.h"
#include "editor-control/caret/edit_caret.h"
#include "editor-control/editing/edit_public.h"
#include "editor-control/layout/layout_manager.h"
#include "editor-control/shell/control_events.h"
#include "editor-control/shell/tests/control_text.h"
#include "editor-control/shell/tests/control_window_fixture.h"
#include "editor-control/shell/vantor_document.h"
#include "editor-control/textstore/page_control_tags.h"
#include "editor-control/textstore/text_store.h"
#include "editor-control/textstore/undo_manager.h"
#include "platform/macro/macro_dispatch.h"
#include "platform/macro/macro_runtime.h"

namespace mavo::ovmavo {
namespace {

using automation::MacroValue;

// The fixture works through macro calls, as a host's script would: it fetches the document's
// Ranges object, adds two page styles and lets a test close caret ranges into that list. The
// object pointers it hands out are borrowed; the values in held_ keep them usable until TearDown.
class RangePageStyleTest : public ControlWindowTest {
 protected:
  void SetUp() override {
    OpenControl();
    control_->SetEditMode(1);
    MacroValue r;
    ASSERT_EQ(platform::MacroGetProperty(*control_->GetDocument()->GetDispatch(), u"Ranges", r), platform::S_OK);
    ASSERT_EQ(r.Type(), platform::kMacroObject);
    ranges_ = r.payload.object;
    // The pointer is read before the value moves into held_, because r no longer holds the object
    // afterwards.
    held_.push_back(std::move(r));
    // AddPageStyle writes each new key through the pointer. A key of 0 would ruin the tests, since
    // 0 means the document's own style both in ChangePageStyle and in the page read-back.
    for (std::uint16_t* key : {&keyA, &keyB}) {
      PageStyleRecord record{};
      InitListPageStyleRecord(record, false, false, false);
      const std::u16string name = key == &keyA ? u"A" : u"B";
      ASSERT_EQ(control_->GetStyleTable()->AddPageStyle(record, name, key), CStyleTable::kAdded);
      ASSERT_NE(*key, 0);
    }
  }
  void TearDown() override {
    // The held objects go before the base fixture takes down the control they came from.
    held_.clear();
    ControlWindowTest::TearDown();
  }
  void Open(std::u16string_view text) {
    testing::TypeAtEnd(*control_, text);
    // An answer of 1 does not mean that there are no pages: PageStyles expects the same 1 and then
    // counts the pages of the typed text.
    ASSERT_EQ(Layout().IsLayoutEmpty(), 1);
  }
  CALayoutManager& Layout() { return *control_->GetLayoutManager(); }
  CEditCaret& Caret() { return *control_->GetEditCaret(); }
  // Takes the line first, while SetLocation takes the column first. FollowOpenRange then carries
  // the moving end of a range that is open.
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
    // A null answer means that Add gave back no object.
    if (r.Type() != platform::kMacroObject) return nullptr;
    platform::IUvraObject* range = r.payload.object;
    held_.push_back(std::move(r));
    return range;
  }
  // S_OK is expected for refused changes too, so a refusal shows only in the unchanged text and in
  // the events.
  void ChangePageStyle(platform::IUvraObject& range, std::int32_t key) {
    MacroValue arg;
    arg.SetLong(key);
    MacroValue r;
    EXPECT_EQ(platform::MacroCallByName(range, u"ChangePageStyle", platform::kInvokeMethod, &arg, 1, r),
              platform::S_OK);
  }
  // The main text with each page control written as <key>.
  std::u16string Shown() {
    const std::u16string units = testing::MainTextOf(*control_);
    CTextStore& store = testing::MainTextStore(*control_);
    std::u16string out;
    for (std::size_t i = 0; i < units.size();) {
      // A page control takes up several units, so the loop steps over its whole length at once. A
      // key that is neither A nor B is written as <0>; PageStyles is the one that tells an unknown
      // key apart, as "?".
      CPageControlTags tag(&store);
      if (tag.Bind(&store, static_cast<std::int32_t>(i))) {
        PageControlHeader header;
        tag.GetHeader(header);
        const std::u16string key = header.value32 == keyA ? u"A" : header.value32 == keyB ? u"B" : u"0";
        out += u"<" + key + u">";
        i += static_cast<std::size_t>(tag.Length());
        continue;
      }
      out += units[i++];
    }
    return out;
  }
  // The style of each laid-out page: "0" for the document's own.
  std::u16string PageStyles() {
    EXPECT_EQ(Layout().IsLayoutEmpty(), 1);
    std::u16string out;
    for (std::int32_t p = 0; p < Layout().PageCount(); ++p) {
      const std::uint16_t n = Layout().GetPageStyleNumber(p);
      out += n == keyA ? u'A' : n == keyB ? u'B' : n == 0 ? u'0' : u'?';
    }
    return out;
  }
  std::vector<std::int64_t> Asked() {
    std::vector<std::int64_t> out;
    for (const RecordingSink::Event& e : sink_.events) {
      // The sink records an argument as text with a three-character type prefix, which is cut off
      // before the decimal number is read: "i4:16847459" gives 0x1011263.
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
  // Closes the typing step, so that the later Undo takes back the page style change and leaves the
  // text typed.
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

// A second change over part of a styled page must split it: the old style has to start again
// behind the range, or d would silently turn to B.
TEST_F(RangePageStyleTest, ARangeFromAPagesStyleLineMovesItAndTheDocumentsStyleTakesItAllBack) {
  Open(u"a\nb\nc\nd\ne\nf");
  ChangePageStyle(*Add(2, 0, 3, 1), keyA);
  ASSERT_EQ(Shown(), u"a\nb\n<A>\nc\nd\n<0>\ne\nf");
  // Line 2 is A's style line at the top of its page: c alone takes B, d stays A.
  platform::IUvraObject* fromTop = Add(2, 0, 3, 1);
  ASSERT_NE(fromTop, nullptr);
  ChangePageStyle(*fromTop, keyB);
  EXPECT_EQ(Shown(), u"a\nb\n<B>\nc\n<A>\nd\n<0>\ne\nf");
  // The four pages hold a and b, then c, then d, then e and f.
  EXPECT_EQ(PageStyles(), u"0BA0");
  // The document's own style over every styled line leaves no style line.
  ChangePageStyle(*Add(3, 0, 5, 1), 0);
  EXPECT_EQ(Shown(), u"a\nb\nc\nd\ne\nf");
  EXPECT_EQ(PageStyles(), u"0");
}

// A closing style line goes in even with no text after the range, followed by a line end. The page
// check stops after two pages and leaves open what is laid out behind that line.
TEST_F(RangePageStyleTest, ARangeToTheTextsEndGoesBackToTheDocumentsStyleAfterIt) {
  Open(u"a\nb\nc");
  ChangePageStyle(*Add(1, 0, 2, 1), keyA);
  EXPECT_EQ(Shown(), u"a\n<A>\nb\nc\n<0>\n");
  EXPECT_EQ(PageStyles().substr(0, 2), u"0A");
}

TEST_F(RangePageStyleTest, ARangeOnOneBorderLineIsRefusedSilently) {
  Open(u"a\nb\nc\nd\ne\nf");
  ChangePageStyle(*Add(2, 0, 3, 1), keyA);
  const std::u16string before = Shown();
  // The style line at the top of page 1 alone.
  platform::IUvraObject* border = Add(2, 0, 2, 0);
  ASSERT_NE(border, nullptr);
  // Earlier events are dropped, so that Asked reports on the refused call alone.
  sink_.events.clear();
  ChangePageStyle(*border, keyB);
  EXPECT_EQ(Shown(), before);
  EXPECT_TRUE(Asked().empty()) << "nothing is shown";
}

TEST_F(RangePageStyleTest, AStyleTheLayoutCannotGiveIsRefusedWithTheHostsMessage) {
  Open(u"a\nb\nc");
  sink_.events.clear();
  // The fixture's two AddPageStyle calls gave out no such key, so the request fails before any
  // style line goes into the text.
  ChangePageStyle(*Add(1, 0, 2, 1), keyB + 7);
  EXPECT_EQ(Shown(), u"a\nb\nc");
  EXPECT_EQ(Asked(), (std::vector<std::int64_t>{0x1011263}));
}

}  // namespace
}  // namespace mavo::ovmavo
