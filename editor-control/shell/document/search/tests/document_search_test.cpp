// The document's searches on a live control: tags found by their names, the
// text the search reads and skips, style runs, and the result's jumps.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <tuple>
#include <vector>

#include "editor-control/automation/macro_string_ref.h"
#include "editor-control/automation/macro_value.h"
#include "editor-control/attributes/style_table.h"
#include "editor-control/caret/edit_caret.h"
#include "editor-control/editing/edit_text.h"
#include "editor-control/model/document_model.h"
#include "editor-control/editing/range_list.h"
#include "editor-control/model/element_editor.h"
#include "editor-control/model/paragraph_filter.h"
#include "editor-control/model/rank_display_state.h"
#include "editor-control/attributes/page_index_link_table.h"
#include "editor-control/shell/document/elements/index_setup.h"
#include "editor-control/language/search/search_condition.h"
#include "editor-control/language/search/search_engine.h"
#include "editor-control/language/search/search_replacer.h"
#include "editor-control/language/search/search_text_window.h"
#include "editor-control/language/search_drivers.h"
#include "editor-control/language/sm_iface.h"
#include "editor-control/layout/layout_manager.h"
#include "editor-control/shell/document/search/document_search_host.h"
#include "editor-control/shell/document/search/search_result.h"
#include "editor-control/shell/interfaces/control_events.h"
#include "editor-control/shell/core/tests/control_text.h"
#include "editor-control/shell/core/tests/recording_sink.h"
#include "editor-control/shell/core/vantor_control.h"
#include "editor-control/shell/factory/shell_control_parts.h"
#include "editor-control/shell/document/members/vantor_document.h"
#include "editor-control/views/feedback/feedback_manager.h"
#include "editor-control/views/feedback/range_feedback.h"
#include "editor-control/textstore/element_header.h"
#include "editor-control/textstore/font_table.h"
#include "editor-control/textstore/page_control_tags.h"
#include "editor-control/textstore/text_elements.h"
#include "editor-control/textstore/text_store.h"
#include "editor-control/textstore/text_store_table.h"
#include "editor-control/editing/edit_engine_host.h"
#include "editor-control/editing/edit_public.h"
#include "editor-control/elements/notes/numbering_format_table.h"
#include "platform/macro/macro_dispatch.h"
#include "platform/macro/macro_records.h"
#include "platform/settings/tests/temp_settings_home.h"
#include "platform/window/tests/test_frame.h"
#include "platform/window/window_system.h"

namespace mavo::ovmavo {
namespace {

using namespace platform;
using automation::MacroStringRef;
using automation::MacroValue;

// One argument of an automation call, a number or a text. The two converting constructors let a
// test write a plain braced list such as {u"b", 0, 1, 1, 0}. A literal 0 there becomes a number,
// because the exact match to int beats the conversion to a null pointer.
struct A {
  enum Kind { kLong, kText } kind = kLong;
  // Read by Call when kind is kLong; for a text it keeps its 0, just as text stays empty for a
  // number.
  std::int32_t n = 0;
  std::u16string text;
  A(std::int32_t v) : n(v) {}
  // Copies the units up to the terminating zero, so the pointer must not be null, and a text
  // holding a zero unit would be cut short there.
  A(const char16_t* t) : kind(kText), text(t) {}
};

// What SearchString and SearchTextRun answer when the expression itself cannot be parsed. It
// differs from a search that ran and matched nothing, which answers 0 and leaves Status 0.
constexpr std::int32_t kRejected = 0x01010610;
// What the result object answers when a call does not fit its state or arguments: Jump with a
// wrong number of arguments, or ReplaceStyle after a style search that found nothing.
constexpr std::int32_t kRefused = 0x01010001;

// Gives each test a control in a window of its own and drives it through the automation names, so
// argument handling is tested along with the search. Several tests call TearDown and SetUp by hand
// between table rows to start from an empty document, so the pair must stay repeatable within one
// test object.
class DocumentSearchTest : public ::testing::Test {
 protected:
  // The order matters: the window system is reset first, then the frame is made in it, then the
  // control is placed in that frame. When a test calls this by hand, a failed assertion returns
  // from here only and the test's own loop runs on.
  void SetUp() override {
    ResetWindowSystemForTests();
    frame_ = CreateTestFrame({0, 0, 800, 600});
    control_ = NewVantorControl();
    ASSERT_TRUE(control_->CreateControlWindow(frame_, {0, 0, 400, 300}));
  }
  // The control is released while the window system it was created in still stands, and the reset
  // comes last. References taken earlier from Doc, Result, Main or Caret must not be used after
  // this.
  void TearDown() override {
    control_->Release();
    ResetWindowSystemForTests();
  }

  IUvraObject& Doc() { return *control_->GetDocument()->GetDispatch(); }
  // Asks the document again on every call, so a test that rebuilds the control between rows reads
  // the new document's result and not one from the control just released.
  IUvraObject& Result() {
    MacroValue r;
    EXPECT_EQ(MacroGetProperty(Doc(), u"SearchResult", r), S_OK);
    return *r.payload.object;  // the document keeps it
  }
  // Passes the arguments in the order written and leaves omitted trailing ones out altogether, so
  // {7} reaches the member as one argument and {7, 0} as two. The S_OK checked here says that the
  // call was carried out; the member's own answer, such as kRejected, comes back in the returned
  // value.
  MacroValue Call(IUvraObject& obj, std::u16string_view name, std::vector<A> args) {
    std::vector<MacroValue> values(args.size());
    // One string holder for each argument, sized up front like the values, so no element moves
    // while the loop fills them and both vectors live until the call has returned.
    std::vector<MacroStringRef> texts(args.size());
    for (std::size_t i = 0; i < args.size(); ++i) {
      if (args[i].kind == A::kLong) values[i].SetLong(args[i].n);
      if (args[i].kind == A::kText) {
        texts[i].SetFromText(args[i].text.c_str());
        values[i].SetString(texts[i]);
      }
    }
    MacroValue r;
    EXPECT_EQ(MacroCallByName(obj, name, kInvokeMethod, values.data(), static_cast<std::uint32_t>(values.size()), r),
              S_OK);
    return r;
  }
  // Reads one member of the document's search result as a number. Status is 1 after a match and 0
  // after a search that ran without one, so tests read it apart from the call's own answer.
  std::int32_t Number(std::u16string_view name) {
    MacroValue v;
    EXPECT_EQ(MacroGetProperty(Result(), name, v), S_OK);
    return v.ToLong();
  }
  std::u16string String(std::u16string_view name) {
    MacroValue v;
    EXPECT_EQ(MacroGetProperty(Result(), name, v), S_OK);
    MacroStringRef s;
    v.ToString(s);
    // Built from the stored length, not up to a terminator, so the comparison covers the whole
    // string, line feeds included.
    return std::u16string(s.GetText(), s.GetLength());
  }
  // Forward from the start of the text, the caret's unit included.
  std::int32_t Search(const char16_t* expression) {
    // Without this a second search in the same test would start where an earlier one left the
    // caret and could miss a match near the start.
    Caret().SetLocationForTests(CEditLocation{});
    // The second argument is the direction, 0 forward and 1 backward, and the last one makes the
    // search stoppable. The answer is 0 even when nothing matches, so callers check Status next.
    return Call(Doc(), u"SearchString", {expression, 0, 1, 1, 0}).ToLong();
  }
  CEditCaret& Caret() { return *control_->GetEditCaret(); }
  CTextStore& Main() { return testing::MainTextStore(*control_); }
  // Called after tags or elements have been put straight into the store, since caret searches
  // report rows and columns from the laid-out lines. The assertion ends this helper, not the test
  // that called it.
  void Relayout() { ASSERT_EQ(control_->GetLayoutManager()->ResetLayout(0), 1); }
  // Puts a page-control tag into the store itself. The tag takes up units of the text, so every
  // position behind it moves up by its length, which is received here and dropped.
  void InsertPageControl(std::int32_t at, std::uint16_t subtype) {
    CPageControlTags tag(&Main());
    std::int32_t length = 0;
    ASSERT_TRUE(tag.InsertTag(at, subtype, 0, 0, nullptr, 0, length));
  }
  // "abc", a break, "def" laid out with a page-control tag at the position; the window opened over it.
  void OpenOverTextWithTag(CSrhTextWindow& window, std::int32_t tagAt) {
    // The typed text fills positions 0 to 6: a, b, c at 0 to 2, the break at 3, then d, e, f. A
    // tag at 4 therefore opens the second line, and a tag at 5 stands between d and e. The layout
    // is redone before the window opens, because the window answers from the laid-out lines.
    testing::TypeAtCaret(*control_, u"abc\ndef");
    InsertPageControl(tagAt, 0x7777);
    Relayout();
    CSrhTextWindow::OpenRecord open;
    open.start = 0;
    ASSERT_TRUE(window.Open(open, SearchCaretPlace{}));
  }
  // Writes units as they are, without going through typing, which is how tests get control units
  // and hand-built tags into the text. The store must report all n units written, or the positions
  // a test computes would be off.
  void Insert(std::int32_t at, std::u16string_view units) {
    const auto n = static_cast<std::int32_t>(units.size());
    ASSERT_EQ(Main().InsertUnitsDefault(at, n, units.data()), n);
  }

  // Belongs to the test object and not to SetUp, so a control rebuilt in the middle of a test runs
  // with the same settings home.
  TempSettingsHome home_;
  HWND frame_;
  // Holds the reference returned by NewVantorControl; TearDown gives it back with Release.
  CVantorControl* control_ = nullptr;
};


// One tag answers to two names. The typed text is a, b, break, c, d, so the tag inserted at 3
// opens the second line: the second name must report start 3, row 1 and column 0, while for the
// first name the start is only required not to lie before the tag.
TEST_F(DocumentSearchTest, AnIndexListTagIsFoundByBothItsNamesAndTheSecondGivesItsPlace) {
  testing::TypeAtCaret(*control_, u"ab\ncd");
  InsertPageControl(3, 64);
  Relayout();
  ASSERT_EQ(Search(u"\\{索引一覧\\}"), 0);
  EXPECT_EQ(Number(u"Status"), 1);
  EXPECT_EQ(String(u"String1"), u"索引一覧");
  EXPECT_GE(Number(u"xovStartTDP"), 3);
  EXPECT_EQ(Number(u"Row"), 0) << "only the second name reports the place";

  ASSERT_EQ(Search(u"\\{索引一覧2\\}"), 0);
  EXPECT_EQ(Number(u"Status"), 1);
  EXPECT_EQ(String(u"String1"), u"索引一覧2");
  EXPECT_EQ(Number(u"xovStartTDP"), 3);
  EXPECT_EQ(Number(u"Page"), 0);
  EXPECT_EQ(Number(u"Row"), 1);
  EXPECT_EQ(Number(u"Column"), 0);

  // Another search leaves the place as it was.
  ASSERT_EQ(Search(u"b"), 0);
  // The "b" lies at position 1 on the first line, yet Row still reads 1 from the tag search before
  // it. Row, Page and Column are thus valid only right after a search by the second name.
  EXPECT_EQ(Number(u"xovStartTDP"), 1);
  EXPECT_EQ(Number(u"Row"), 1);
  // A tag of another subtype is not the index list.
  ASSERT_EQ(Search(u"\\{目次一覧\\}"), 0);
  EXPECT_EQ(Number(u"Status"), 0);
}

// With an indent on both sides, the terms for the line-head and the line-end side each match,
// while the term that names no side does not. The indented paragraph is the second one, so a match
// starts at 3, behind a, b and the break.
TEST_F(DocumentSearchTest, AnIndentOnBothSidesIsFoundByEachSideOnly) {
  testing::TypeAtCaret(*control_, u"ab\ncd");
  CEditText text(control_->GetEditPublic());
  ASSERT_TRUE(text.SelectPart(0));
  ASSERT_GE(text.SetLine(1), 0);
  // Both sides get the same amount, 4, in one paragraph record, so neither side can be found
  // merely because the other one is empty.
  const char16_t indent[] = {0, 4, 4, 0, 0};
  static_cast<void>(text.SetParagraphRecordAt(text.GetLineStart(), 38, 5, indent, 1));  // the error word says
  ASSERT_EQ(text.GetError(), 0);
  Relayout();
  const struct {
    const char16_t* expression;
    std::int32_t found;
  } cases[] = {{u"\\{行頭ｲﾝﾃﾞﾝﾄ\\}", 1}, {u"\\{行末ｲﾝﾃﾞﾝﾄ\\}", 1}, {u"\\{ｲﾝﾃﾞﾝﾄ\\}", 0}};
  // The return code is 0 for all three terms, the unmatched one too: a term that finds nothing is
  // no error. The start is checked for a match only.
  for (const auto& c : cases) {
    ASSERT_EQ(Search(c.expression), 0);
    EXPECT_EQ(Number(u"Status"), c.found);
    if (c.found) {
      EXPECT_EQ(Number(u"xovStartTDP"), 3);
    }
  }
}

// The term compares the name of the paragraph's style, not its key. The style is registered first,
// because AddStyleFormat hands out the key that the paragraph record then stores; a name no style
// here has leaves Status at 0.
TEST_F(DocumentSearchTest, AParagraphStyleTermAsksTheStylesName) {
  CStyleTable& styles = *control_->GetDocumentModel()->GetStyleTable();
  StyleFormatRecord format;
  // Starts from the default format so that the record is filled before its Type is changed and the
  // style is added.
  styles.GetDefaultStyleFormat(0, format);
  format.Type = 2;
  std::uint16_t key = 0;
  ASSERT_EQ(styles.AddStyleFormat(format, u"本文", &key), CStyleTable::kAdded);
  testing::TypeAtCaret(*control_, u"ab\ncd");
  CEditText text(control_->GetEditPublic());
  ASSERT_TRUE(text.SelectPart(0));
  ASSERT_GE(text.SetLine(1), 0);
  // Paragraph record 0 holds the style's key as a single unit, the link the search follows back to
  // the name in the style table.
  const char16_t style[] = {key};
  static_cast<void>(text.SetParagraphRecordAt(text.GetLineStart(), 0, 1, style, 1));  // the error word says
  ASSERT_EQ(text.GetError(), 0);
  Relayout();
  ASSERT_EQ(Search(u"\\{段落ｽﾀｲﾙ=本文\\}"), 0);
  EXPECT_EQ(Number(u"Status"), 1);
  EXPECT_EQ(Number(u"xovStartTDP"), 3);
  // For a term with a value, String3 returns the content that matched, here the style's name.
  EXPECT_EQ(String(u"String3"), u"本文");
  ASSERT_EQ(Search(u"\\{段落ｽﾀｲﾙ=見出し\\}"), 0);
  EXPECT_EQ(Number(u"Status"), 0);
}

// The first unit of the anchor's payload is the frame kind and decides the name. Kind 4 is found
// as a figure frame; kind 5 is found neither under the frame-anchor name nor under the undefined
// one.
TEST_F(DocumentSearchTest, AFrameAnchorIsNamedByItsFrameKind) {
  testing::TypeAtCaret(*control_, u"abcd");
  for (const auto& [kind, name, found] :
       {std::tuple<char16_t, const char16_t*, std::int32_t>{4, u"\\{図枠\\}", 1}, {5, u"\\{枠ｱﾝｶ\\}", 0}, {5, u"\\{未定義\\}", 0}}) {
    ElementHeader anchor(&Main());
    const char16_t payload[] = {kind, 0};
    std::int32_t length = 0;
    ASSERT_TRUE(anchor.Insert(2, 48, 0, 0, payload, 2, nullptr, length));
    Relayout();
    ASSERT_EQ(Search(name), 0);
    EXPECT_EQ(Number(u"Status"), found) << int(kind);
    if (found) {
      EXPECT_EQ(Number(u"xovStartTDP"), 2);
    }
    // Takes out exactly the length Insert reported, so the next kind is again inserted at 2 into
    // plain "abcd".
    ASSERT_EQ(anchor.DeleteElement(length), 1);
  }
}

// A ruby has two parts: part 0 is the shown text, opened with flag 1, and part 1 is the reading,
// left at flag 0. The ruby term compares part 1 and a text search reads part 0, so the same words
// give opposite results in the two kinds of search.
TEST_F(DocumentSearchTest, ARubyTermMatchesTheReadingAndTextSearchReadsTheShownPart) {
  testing::TypeAtCaret(*control_, u"あい");
  ElementHeader ruby(&Main());
  std::int32_t length = 0;
  std::int32_t delta = 0;
  // Inserted at 1, between the two typed letters, so the shown line reads あ漢字い. The element must
  // exist before SetPart can fill its parts.
  ASSERT_TRUE(ruby.Insert(1, 5, 1, 0, nullptr, 0, nullptr, length));
  ASSERT_TRUE(ruby.SetPart(0, 1, u"漢字", 2, nullptr, delta));
  ASSERT_TRUE(ruby.SetPart(1, 0, u"かんじ", 3, nullptr, delta));
  Relayout();
  const struct {
    const char16_t* expression;
    std::int32_t found;
    // Expected String3. The second row also proves that a failed search empties it, since the row
    // before leaves かんじ there.
    std::u16string content;
  } cases[] = {
      {u"\\{ﾙﾋﾞ=かんじ\\}", 1, u"かんじ"},
      {u"\\{ﾙﾋﾞ=漢字\\}", 0, u""},
      {u"\\{ﾙﾋﾞ\\}", 1, u"かんじ"},
      {u"漢字", 1, u""},      // the shown part is searched
      {u"かんじ", 0, u""},    // the reading is not
      {u"あ漢", 1, u""},      // the element's tags are not in the text searched
  };
  for (const auto& c : cases) {
    ASSERT_EQ(Search(c.expression), 0);
    EXPECT_EQ(Number(u"Status"), c.found);
    EXPECT_EQ(String(u"String3"), c.content);
  }
}

// The part's text is read only when both the element's flag and the part's flag are 1. Then it
// stands between the two letters, so "あい" is no longer contiguous; in the other three combinations
// the part is passed over and the letters on both sides read as one text.
TEST_F(DocumentSearchTest, AnElementsTextIsSearchedOnlyWhereItsFlagsOpenIt) {
  const struct {
    std::uint32_t elementFlags;
    std::uint16_t partFlags;
    std::int32_t base, around;  // found: the part's text, the text on both sides as one
  } cases[] = {{1, 1, 1, 0}, {0, 1, 0, 1}, {1, 0, 0, 1}, {0, 0, 0, 1}};
  for (const auto& c : cases) {
    testing::TypeAtCaret(*control_, u"あい");
    ElementHeader element(&Main());
    std::int32_t length = 0;
    std::int32_t delta = 0;
    ASSERT_TRUE(element.Insert(1, 5, c.elementFlags, 0, nullptr, 0, nullptr, length));
    ASSERT_TRUE(element.SetPart(0, c.partFlags, u"漢字", 2, nullptr, delta));
    Relayout();
    ASSERT_EQ(Search(u"漢字"), 0);
    EXPECT_EQ(Number(u"Status"), c.base) << c.elementFlags << " " << c.partFlags;
    ASSERT_EQ(Search(u"あい"), 0);
    EXPECT_EQ(Number(u"Status"), c.around) << c.elementFlags << " " << c.partFlags;
    // Rebuilds the control so that the next row types into an empty document. SetUp has to follow,
    // because the test framework runs TearDown once more after the last row.
    TearDown();
    SetUp();
  }
}

// Places the only level-9 item once as the 512th tag, where it is found, and once as the 513th,
// where it is not. The level-1 term is found in both runs, so a miss comes from the limit and not
// from a block that could not be read.
TEST_F(DocumentSearchTest, AChunkOffersAtMost512TagsAndIgnoresTheRest) {
  // One paragraph block of many contents-level items, only the last at level 9.
  for (const auto& [items, found] : {std::pair{512, 1}, std::pair{513, 0}}) {
    // Four opening units, three units for each item and six closing ones: 512 items give 4 + 1536
    // + 6 = 1546, and 513 give 1549. The length is written into both ends of the block, so it has
    // to be worked out before the block is built.
    const std::int32_t length = 4 + 3 * items + 6;
    std::u16string block = {28, 16, static_cast<char16_t>(length), 0};
    // Each item is 46, then 1, then its level; the last one gets level 9 and all others level 1.
    for (int i = 0; i < items; ++i) block += {46, 1, static_cast<char16_t>(i + 1 == items ? 9 : 1)};
    // The closing units repeat the length and the 16 of the opening in reverse order, so the block
    // can be measured from either end.
    block += {0xFFFF, 0, static_cast<char16_t>(length), 0, 16, 31};
    Insert(0, u"ab");
    // Goes in at 0 after "ab", so the block stands before the text and its items are found at
    // position 0.
    Insert(0, block);
    // This member answers 1 or 0 for found or not found, unlike SearchString, whose answer is a
    // result code and whose finding is read from Status.
    EXPECT_EQ(Call(Doc(), u"xovSearchString", {u"\\{目次ﾚﾍﾞﾙ=9\\}", 0, 1, 0}).ToLong(), found) << items;
    EXPECT_EQ(Call(Doc(), u"xovSearchString", {u"\\{目次ﾚﾍﾞﾙ=1\\}", 0, 1, 0}).ToLong(), 1) << items;
    EXPECT_EQ(Number(u"xovStartTDP"), 0);
    TearDown();
    SetUp();
  }
}

// The units stand at a 0, b 2, c 4, d 6, x 8, y 10 and p 12, with control units or hyphens between
// them. "abcd" therefore covers 0 to 7 although only four units match: the control units at 1, 3
// and 5 are skipped by the comparison but counted in the positions, and the end is exclusive.
TEST_F(DocumentSearchTest, ControlUnitsAreLeftOutAndBreaksReadAsLineFeeds) {
  // Typed straight into the store: a position search takes matches where they are.
  Insert(0, u"a\x02" "b\x04" "c\x06" "d-x\x0B" "y-p\x0E" "q");
  const struct {
    const char16_t* expression;
    std::int32_t found, start, end;
    // Expected String2, the text as the search read it: control units dropped and the break 11
    // turned into a line feed. A failed search leaves it empty, with start 0 and end 1.
    std::u16string text;
  } cases[] = {
      {u"abcd", 1, 0, 7, u"abcd"},
      {u"x\\?y", 1, 8, 11, u"x\ny"},
      {u"p\\?q", 0, 0, 1, u""},  // 14 ends the text a match may span
  };
  for (const auto& c : cases) {
    EXPECT_EQ(Call(Doc(), u"xovSearchString", {c.expression, 0, 1, 0}).ToLong(), c.found);
    EXPECT_EQ(Number(u"xovStartTDP"), c.start);
    EXPECT_EQ(Number(u"xovEndTDP"), c.end);
    EXPECT_EQ(String(u"String2"), c.text);
  }
}

// In this text "b, any unit, c" matches at 1 across the break and at 6 across the hyphen. A plain
// run takes the first; a replacement run passes over it and goes on to 6, so a replacement does
// not join two lines by accident.
TEST_F(DocumentSearchTest, AReplacementRunRefusesAMatchHoldingABreak) {
  Insert(0, u"ab\x0D" "c ab-c");
  // Supplies the rule calls and the rule engine the condition needs to parse its expression, so it
  // must outlive every condition and engine made below.
  DocumentSearchHost host(*control_, *DocumentOf(*control_));
  // Both run types work on the same text with a fresh condition and engine each, so the run type
  // alone accounts for the different start.
  for (const auto& [runType, start] : {std::pair{CSrhEngine::kRunReplace, 6}, std::pair{CSrhEngine::kRunPlain, 1}}) {
    CSrhCondition c;
    ASSERT_TRUE(c.SetSearchString(u"b\\?c"));
    c.SetControl(control_);
    c.SetRuleEngine(host.RuleCalls(), host.RuleEngine());
    CSrhEngine engine;
    ASSERT_TRUE(engine.Init(c, nullptr, runType, -1, -1));
    const SearchStartRecord from{0, 0, 0};
    ASSERT_EQ(engine.Match(&from), CSrhEngine::kMatchRan);
    EXPECT_TRUE(c.Found());
    EXPECT_EQ(c.Start(), start) << runType;
  }
}

// In a series the first pass parses the expression and hands its parser out, and later passes
// match with that parser. The text has "ab" at 0 and 3 and "zz" at 6, which lets the test tell
// which expression was really used.
TEST_F(DocumentSearchTest, ASeriesKeepsItsParserFromTheFirstPass) {
  Insert(0, u"ab ab zz");
  DocumentSearchHost host(*control_, *DocumentOf(*control_));
  // Runs one pass of a series from the given position and returns the match's start, or -1.
  // Condition and engine end with the call; what survives is the parser handle, which is kept by
  // the rule engine and passed on through keptOut.
  auto run = [&](const char16_t* expression, int pass, std::intptr_t kept, std::int32_t from, std::intptr_t& keptOut) {
    CSrhCondition c;
    EXPECT_TRUE(c.SetSearchString(expression));
    c.SetControl(control_);
    c.SetRuleEngine(host.RuleCalls(), host.RuleEngine());
    CSrhEngine engine;
    EXPECT_TRUE(engine.Init(c, nullptr, CSrhEngine::kRunPlain, -1, -1));
    // Set between Init and Match, so that the match knows whether to make a parser or to use the
    // kept one.
    engine.SetPass(pass, kept);
    const SearchStartRecord start{0, from, 0};
    EXPECT_EQ(engine.Match(&start), CSrhEngine::kMatchRan);
    keptOut = engine.KeptParser();
    return c.Found() ? c.Start() : -1;
  };
  std::intptr_t kept = 0, none = 0;
  EXPECT_EQ(run(u"ab", 1, 0, 0, kept), 0);
  ASSERT_NE(kept, 0);
  // later passes match with the kept parser, whatever their own expression
  EXPECT_EQ(run(u"zz", 2, kept, 1, none), 3);
  EXPECT_EQ(none, 0);
  EXPECT_EQ(run(u"zz", 2, kept, 4, none), -1);
  // A later pass gives no parser back, so the caller still owns the first one and closes it once
  // at the end of the series. Afterwards the handle leads to nothing.
  host.RuleCalls()->ParserClose(host.RuleEngine(), kept);
  EXPECT_EQ(host.RuleCalls()->TableGet(host.RuleEngine(), kept), nullptr) << "the driver closes it";
}

// The codes tell which end cannot be placed: -2 for an end before its start, 2 when the start has
// no column, 1 when the end has none, and 0 when both can be shown. The tag opens at 5, so 7 and 8
// lie within its units.
TEST_F(DocumentSearchTest, PlacementIsCheckedAgainstTheLaidOutLines) {
  CSrhTextWindow window(*control_, control_->GetEditPublic());
  OpenOverTextWithTag(window, 5);
  EXPECT_EQ(window.CheckPlacement(2, 1), -2);
  EXPECT_EQ(window.CheckPlacement(0, 2), 0);
  EXPECT_EQ(window.CheckPlacement(4, 4), 0);  // a line's start is its column 0
  EXPECT_EQ(window.CheckPlacement(7, 8), 2);  // inside the tag: no column
  EXPECT_EQ(window.CheckPlacement(0, 7), 1);
}

// Here the tag opens the second line. 3 reports a start on a line without text and 4 an end on
// one. The stretch from 0 to 1 is still accepted, because the first line is not touched by the
// tag.
TEST_F(DocumentSearchTest, PlacementOnALineOfNoTextIsRefusedBySide) {
  // A page-control tag at a line's start makes a line of its own that holds no text.
  CSrhTextWindow window(*control_, control_->GetEditPublic());
  OpenOverTextWithTag(window, 4);
  EXPECT_EQ(window.CheckPlacement(4, 4), 3);
  EXPECT_EQ(window.CheckPlacement(4, 20), 3) << "the start is looked at first";
  EXPECT_EQ(window.CheckPlacement(0, 4), 4);
  EXPECT_EQ(window.CheckPlacement(0, 1), 0);
}

TEST_F(DocumentSearchTest, WhileTheAbstractShowsOnlySummaryTextCounts) {
  testing::TypeAtCaret(*control_, u"ab ab ab");
  // the second "ab" and the first unit of the third carry a summary level
  for (std::int32_t p : {3, 4, 6}) {
    CharAttr a;
    ASSERT_TRUE(Main().GetCharAttr(p, a));
    // Sets the summary level in bit 16 of the flags. Unit 6 gets it and unit 7 does not, so the
    // third "ab" is half inside the summary and must be refused as a whole.
    a.flags |= 0x10000 | kCharAttrMayDiffer;
    ASSERT_EQ(Main().WriteCharAttrs(p, 1, &a), 1);
  }
  MacroValue face;
  // Reading the property makes the face and with it the summarizer, so it has to come before
  // GetSummarizer; the returned object itself is not used further.
  ASSERT_EQ(MacroGetProperty(Doc(), u"SummarizerInterface", face), S_OK);
  CSmIFace* summarizer = control_->GetSummarizer();
  ASSERT_NE(summarizer, nullptr);
  ASSERT_EQ(Search(u"ab"), 0);
  EXPECT_EQ(Number(u"xovStartTDP"), 0) << "without the abstract every match counts";
  static_cast<void>(summarizer->SetFlags(CSmIFace::kAbstractShown));  // the state word, whatever it was
  ASSERT_EQ(Search(u"ab"), 0);
  EXPECT_EQ(Number(u"xovStartTDP"), 3);
  // The match from 4 to 6 begins and ends on summary units, but the space at 5 carries no level.
  // Checking just the two ends would wrongly accept it.
  ASSERT_EQ(Search(u"b a"), 0);
  EXPECT_EQ(Number(u"Status"), 0) << "a match leaving the summary does not count";
  // Backward from the end: the last two are refused, the one below them is found.
  CEditLocation end;
  // Position and column are set together, since the caret is placed directly and not moved there
  // through the lines.
  end.position = 7;
  end.column = 7;
  Caret().SetLocationForTests(end);
  ASSERT_EQ(Call(Doc(), u"SearchString", {u"ab", 1, 1, 1, 0}).ToLong(), 0);
  EXPECT_EQ(Number(u"Status"), 1);
  EXPECT_EQ(Number(u"xovStartTDP"), 3);
}

// The run searches for no place; it asks whether the stretch from start to end meets the whole
// expression. "ab cd ef" gives "ab cd" for 0 to 5 and "cd ef" for 3 to 8, so a word outside the
// stretch counts as absent: "ab" and "ef" together fail in the first, and "ab" or "ef" holds in
// the second.
TEST_F(DocumentSearchTest, ACheckRunTellsWhetherAStretchSatisfiesTheWholeExpression) {
  testing::TypeAtCaret(*control_, u"ab cd ef");
  DocumentSearchHost host(*control_, *DocumentOf(*control_));
  SearchRequest request{control_, nullptr, &host};
  const struct {
    const char16_t* expression;
    std::int32_t start, end, found;
  } cases[] = {
      {u"ab\\&cd", 0, 5, 1}, {u"ab\\&ef", 0, 5, 0}, {u"ab\\:ef", 0, 5, 1}, {u"ab\\|ef", 3, 8, 1},
      {u"ab\\|zz", 3, 8, 0},
  };
  for (const auto& c : cases) {
    SearchRunOutcome out;
    ASSERT_EQ(SearchTextRun(request, c.expression, true, 0, c.start, c.end, out), 0);
    EXPECT_EQ(out.found, c.found) << c.start;
    // A check run also writes its answer to the document's search result, so Status changes just
    // as after an ordinary search.
    EXPECT_EQ(Number(u"Status"), c.found);
  }
  SearchRunOutcome out;
  // An expression that cannot be parsed gives the same code twice, as the return value and in
  // out.found, so a caller that tests found for non-zero must look at the return value first.
  EXPECT_EQ(SearchTextRun(request, u"\\)", true, 0, 0, 5, out), kRejected);
  EXPECT_EQ(out.found, kRejected);
  EXPECT_EQ(Number(u"ErrorPosition"), 0) << "the run's result keeps no error position";
}

// ---- Style search -----------------------------------------------------------------

CharAttr Underlined(int kind) {
  // Builds the attributes of an underlined unit. Kind 0 leaves the decoration word at 0, so flag
  // bit 4 is what says that an underline was set at all. A style search asks for kind 0 with
  // detail 16, since detail 0 means any underline, while kind 2 is asked for as 2.
  CharAttr a;
  a.flags = 1u << 4;
  a.decoration = static_cast<std::uint16_t>(kind);
  return a;
}

// A run is returned whole, with an exclusive end: c and d give 2 to 4. The second stretch is
// written over f, the break and g at 5 to 7, but a run does not cross a break, so f alone gives 5
// to 6.
TEST_F(DocumentSearchTest, StyleRunsAreFoundWhole) {
  testing::TypeAtCaret(*control_, u"abcdef\nghij");
  const std::vector<CharAttr> under(3, Underlined(0));
  // Uses two of the three prepared records; the next write uses all three.
  ASSERT_EQ(Main().WriteCharAttrs(2, 2, under.data()), 2);   // cd
  ASSERT_EQ(Main().WriteCharAttrs(5, 3, under.data()), 3);   // f, the break, g
  const struct {
    std::int32_t kind, detail, status, start, end;
  } cases[] = {
      {1, 16, 1, 2, 4},  // underline kind 0, set
      {1, 0, 1, 2, 4},   // any underline
      {1, 2, 0, 0, 0},
      {3, 0, 0, 0, 0},
  };
  for (const auto& c : cases) {
    Caret().SetLocationForTests(CEditLocation{});
    ASSERT_EQ(Call(Doc(), u"SearchStyle", {c.kind, c.detail, 0, 1, 0}).ToLong(), 0);
    EXPECT_EQ(Number(u"Status"), c.status) << c.kind << " " << c.detail;
    // After a failed search only the status is looked at, since other members may still hold
    // values of an earlier success, as SearchKind does at the end of this test.
    if (!c.status) continue;
    EXPECT_EQ(Number(u"Style"), 1);
    EXPECT_EQ(Number(u"SearchKind"), 2);
    EXPECT_EQ(Number(u"StyleStatus"), 1);
    EXPECT_EQ(Number(u"xovStartTDP"), c.start);
    EXPECT_EQ(Number(u"xovEndTDP"), c.end);
  }
  // The next run starts after the first: the break between f and g ends it.
  CEditLocation at;
  at.position = 4;
  at.column = 4;
  Caret().SetLocationForTests(at);
  ASSERT_EQ(Call(Doc(), u"SearchStyle", {1, 0, 0, 0, 0}).ToLong(), 0);
  EXPECT_EQ(Number(u"xovStartTDP"), 5);
  EXPECT_EQ(Number(u"xovEndTDP"), 6);
  // Nothing found: the style flag drops, the kind of the last success stays.
  ASSERT_EQ(Call(Doc(), u"SearchStyle", {4, 0, 0, 1, 0}).ToLong(), 0);
  EXPECT_EQ(Number(u"Status"), 0);
  EXPECT_EQ(Number(u"StyleStatus"), 0);
  EXPECT_EQ(Number(u"SearchKind"), 2);
}

// The text has 1604 units: "ab", 1600 times x, then y at 1602 and z at 1603. The three runs cover
// the first unit, 600 units in the middle and the last unit, so they test both edges of the text
// and a run too long to be taken from one chunk; each must come back with its full extent.
TEST_F(DocumentSearchTest, RunsAtTheEdgesAndAcrossChunksAreWhole) {
  std::u16string long_(1600, u'x');
  testing::TypeAtCaret(*control_, u"ab" + long_ + u"yz");
  const std::vector<CharAttr> under(1600, Underlined(1));
  ASSERT_EQ(Main().WriteCharAttrs(0, 1, under.data()), 1);
  ASSERT_EQ(Main().WriteCharAttrs(1000, 600, under.data()), 600);
  ASSERT_EQ(Main().WriteCharAttrs(1603, 1, under.data()), 1);
  const struct {
    std::int32_t caret, start, end;
  } cases[] = {{0, 0, 1}, {1, 1000, 1600}, {1601, 1603, 1604}};
  // The carets stand at or before the run each row expects: 1 lies behind the first run, and 1601
  // behind the middle one, which ends at 1600.
  for (const auto& c : cases) {
    CEditLocation at;
    at.position = c.caret;
    Caret().SetLocationForTests(at);
    ASSERT_EQ(Call(Doc(), u"SearchStyle", {1, 0, 0, 1, 0}).ToLong(), 0);
    EXPECT_EQ(Number(u"Status"), 1) << c.caret;
    EXPECT_EQ(Number(u"xovStartTDP"), c.start);
    EXPECT_EQ(Number(u"xovEndTDP"), c.end);
  }
}

// Two underlined runs are in the text read by the search: the ruby's reading, which has no column
// on the line, and the two letters after the ruby. The first must be dropped together with its
// count, or the length reported for the second would be 3 + 2 = 5 and not 2.
TEST_F(DocumentSearchTest, ARunThatLiesAtNoColumnIsPassedOverAndTheNextCountsItsOwnUnits) {
  // A ruby's reading opened to the search is shown at no column of the line.
  testing::TypeAtCaret(*control_, u"あいうえ");
  ElementHeader ruby(&Main());
  std::int32_t length = 0, delta = 0;
  ASSERT_TRUE(ruby.Insert(1, 5, 1, 0, nullptr, 0, nullptr, length));
  ASSERT_TRUE(ruby.SetPart(0, 1, u"漢字", 2, nullptr, delta));
  // Flag 1 opens the reading to the search, unlike in the ordinary ruby test. Without it the
  // reading would not be looked at, and the column check would not be reached.
  ASSERT_TRUE(ruby.SetPart(1, 1, u"かんじ", 3, nullptr, delta));
  Relayout();
  std::vector<std::int32_t> reading, after;
  // Finds the units by their content, because the ruby's tags shift the positions by lengths the
  // test does not want to assume. The bound leaves out the store's last unit.
  for (std::int32_t p = 0; p < Main().Count() - 1; ++p) {
    const char16_t u = Main().GetUnit(p);
    if (u == u'か' || u == u'ん' || u == u'じ') reading.push_back(p);
    if (u == u'う' || u == u'え') after.push_back(p);
  }
  ASSERT_EQ(reading.size(), 3u);
  ASSERT_EQ(after.size(), 2u);
  const CharAttr under = Underlined(2);
  for (const std::int32_t p : reading) ASSERT_EQ(Main().WriteCharAttrs(p, 1, &under), 1);
  for (const std::int32_t p : after) ASSERT_EQ(Main().WriteCharAttrs(p, 1, &under), 1);
  ASSERT_EQ(Search(u"かんじ"), 0);
  ASSERT_EQ(Number(u"Status"), 0) << "the reading lies at no column";
  Caret().SetLocationForTests(CEditLocation{});
  ASSERT_EQ(Call(Doc(), u"SearchStyle", {1, 2, 0, 1, 0}).ToLong(), 0);
  EXPECT_EQ(Number(u"Status"), 1);
  EXPECT_EQ(Number(u"xovStartTDP"), after[0]);
  // The end is one past the last letter: う and え are neighbours in the store, so both belong to
  // one run.
  EXPECT_EQ(Number(u"xovEndTDP"), after[1] + 1);
  EXPECT_EQ(DocumentOf(*control_)->GetSearchResultObject()->Length(), 2);
}

// An omitted detail and a detail of 0 differ for kind 7: omitted, it finds the unit with any
// colour set, at 1; given as 0, it asks for that very value and finds nothing. For kind 1 both
// mean any underline, so it finds the unit at 3.
TEST_F(DocumentSearchTest, AnOmittedDetailIsAnyValueForKindsFiveToEightOnly) {
  testing::TypeAtCaret(*control_, u"abcd");
  CharAttr red;
  red.charColor = 0xFF;
  ASSERT_EQ(Main().WriteCharAttrs(1, 1, &red), 1);
  const std::vector<CharAttr> under(1, Underlined(3));
  ASSERT_EQ(Main().WriteCharAttrs(3, 1, under.data()), 1);
  Caret().SetLocationForTests(CEditLocation{});
  ASSERT_EQ(Call(Doc(), u"SearchStyle", {7}).ToLong(), 0);
  EXPECT_EQ(Number(u"Status"), 1);
  EXPECT_EQ(Number(u"xovStartTDP"), 1);
  ASSERT_EQ(Call(Doc(), u"SearchStyle", {7, 0}).ToLong(), 0);
  EXPECT_EQ(Number(u"Status"), 0);
  // kind 1 reads an omitted detail as 0: any underline
  ASSERT_EQ(Call(Doc(), u"SearchStyle", {1}).ToLong(), 0);
  EXPECT_EQ(Number(u"Status"), 1);
  EXPECT_EQ(Number(u"xovStartTDP"), 3);
}

// The unit's own setting comes first and the font's face is asked only if the unit has none. With
// the italic font on b and d, b is found at 1, d is passed over because it says upright, and f is
// found at 5 by its own setting.
TEST_F(DocumentSearchTest, ItalicAndBoldRunsTakeTheFontsFaceWhenTheUnitSaysNothing) {
  CFontTable& fonts = *control_->GetDocumentModel()->GetFontTable();
  platform::TexFontBlock block;
  block.height = 200;
  block.italic = 1;
  block.attributes1 = CFontTable::kKeepUnchangedBits;
  const std::u16string_view face = u"SlantedFace";
  std::copy(face.begin(), face.end(), block.faceName);
  // Receives the table's number for the new font; the character records below store it as an
  // unsigned word.
  std::int16_t slanted = -1;
  ASSERT_TRUE(fonts.RegisterFont(slanted, block));
  testing::TypeAtCaret(*control_, u"abcdef");
  CharAttr a;
  a.fontId = static_cast<std::uint16_t>(slanted);
  ASSERT_EQ(Main().WriteCharAttrs(1, 1, &a), 1);  // b: the font is italic, the unit says nothing
  // The italic setting is a two-bit value at bit 28 of the flags: 0 says nothing and leaves it to
  // the font, 1 says italic and 3 upright.
  a.flags = 3u << 28;
  ASSERT_EQ(Main().WriteCharAttrs(3, 1, &a), 1);  // d: the unit says upright
  // Takes the slanted font away again, so that f can be found only through its own flag.
  a.fontId = 0xFFFF;
  a.flags = 1u << 28;
  ASSERT_EQ(Main().WriteCharAttrs(5, 1, &a), 1);  // f: the unit says italic
  const struct {
    // Kind 14 asks for italic and 15 for bold. From caret 2 the next italic must be f, which shows
    // that d is skipped; the bold row shows that an italic face does not count as bold.
    std::int32_t kind, caret, status, start;
  } cases[] = {{14, 0, 1, 1}, {14, 2, 1, 5}, {15, 0, 0, 0}};
  for (const auto& c : cases) {
    CEditLocation at;
    at.position = c.caret;
    at.column = c.caret;
    Caret().SetLocationForTests(at);
    ASSERT_EQ(Call(Doc(), u"SearchStyle", {c.kind, 0, 0, 1, 0}).ToLong(), 0);
    EXPECT_EQ(Number(u"Status"), c.status) << c.kind << " " << c.caret;
    if (c.status) {
      EXPECT_EQ(Number(u"xovStartTDP"), c.start) << c.kind << " " << c.caret;
    }
  }
}

// With the stop argument at 1 a search fires wait guidance twice, mode 2 before and mode 0 after
// it, so a listener can put up and take down its display in pairs. With 0 it fires nothing.
TEST_F(DocumentSearchTest, AStoppableSearchIsFramedByWaitGuidance) {
  RecordingSink sink;
  IOVMavoEventSource* source = nullptr;
  ASSERT_EQ(control_->QueryInterface(IOVMavoEventSource::kIid, reinterpret_cast<void**>(&source)), S_OK);
  std::uint32_t cookie = 0;
  ASSERT_EQ(source->Advise(&sink, &cookie), S_OK);
  testing::TypeAtCaret(*control_, u"abc");
  // Drops whatever typing has sent, so the counts below belong to the searches alone.
  sink.events.clear();
  ASSERT_EQ(Call(Doc(), u"SearchString", {u"b", 0, 1, 1, 0}).ToLong(), 0);
  EXPECT_TRUE(sink.events.empty());
  ASSERT_EQ(Call(Doc(), u"SearchString", {u"b", 0, 1, 1, 1}).ToLong(), 0);
  ASSERT_EQ(sink.events.size(), 2u);
  EXPECT_EQ(sink.events[0].dispid, kEventWaitGuidance);
  EXPECT_EQ(sink.events[0].args, std::vector<std::string>{"i4:2"});
  EXPECT_EQ(sink.events[1].args, std::vector<std::string>{"i4:0"});
  ASSERT_EQ(Call(Doc(), u"SearchStyle", {1, 0, 0, 1, 1}).ToLong(), 0);
  // The style search adds its own pair to the two events already recorded.
  EXPECT_EQ(sink.events.size(), 4u);
  // The sink lives on this test's stack, so it has to be taken off before the test ends. The
  // Release after it gives back the reference from QueryInterface.
  EXPECT_EQ(source->Unadvise(cookie), S_OK);
  source->Release();
}

// ---- The result's members -------------------------------------------------------

TEST_F(DocumentSearchTest, JumpTakesOneOrFiveArgumentsExceptForItsCaretOnlyKinds) {
  // The match is "cd" at 2. Kinds 0 and 1 take a box of four numbers or none, so two, three or
  // four arguments are refused; kinds 3 and 4 move just the caret and accept surplus arguments
  // without reading a box from them.
  testing::TypeAtCaret(*control_, u"abcdef");
  ASSERT_EQ(Search(u"cd"), 0);
  const struct {
    std::vector<A> args;
    std::int32_t answer;
  } cases[] = {
      {{0, 1}, kRefused},       {{0, 1, 2}, kRefused},    {{1, 1, 2, 3}, kRefused}, {{3, 1}, 0},
      {{4, 1, 2}, 0},           {{0}, 0},                 {{3}, 0},                 {{0, 0, 0, 10, 10}, 0},
  };
  for (const auto& c : cases) EXPECT_EQ(Call(Result(), u"Jump", c.args).ToLong(), c.answer) << c.args.size();
  // Jump 3 puts the caret at the match, 4 after it.
  ASSERT_EQ(Call(Result(), u"Jump", {3}).ToLong(), 0);
  EXPECT_EQ(Caret().GetPositionOfLocation(), 2);
  ASSERT_EQ(Call(Result(), u"Jump", {4}).ToLong(), 0);
  EXPECT_EQ(Caret().GetPositionOfLocation(), 2);  // a text match has no tag content to pass
}

// The expression is a, a backslash and an opening parenthesis, so the reported place 2 is the
// parenthesis itself, counted from 0. The MatchCase set beforehand must read back unchanged after
// the failure.
TEST_F(DocumentSearchTest, ARejectedExpressionLeavesTheRulesAndReportsItsPlace) {
  testing::TypeAtCaret(*control_, u"abc");
  MacroValue on;
  on.SetLong(1);
  ASSERT_EQ(MacroPutProperty(Doc(), u"MatchCase", on), S_OK);
  EXPECT_EQ(Call(Doc(), u"SearchString", {u"a\\(", 0, 0, 1, 0}).ToLong(), kRejected);
  EXPECT_EQ(Number(u"ErrorPosition"), 2);  // a group right after a term needs an operator
  MacroValue read;
  ASSERT_EQ(MacroGetProperty(Doc(), u"MatchCase", read), S_OK);
  EXPECT_TRUE(read.ToBool());
}

// ---- Acting on matches --------------------------------------------------------------

class ActingOnMatchesTest : public DocumentSearchTest {
 protected:
  // Wraps [start, start + length) into a ruby element reading "よみ".
  void WrapRuby(std::int32_t start, std::int32_t length) {
    // The call wraps existing text: the stretch becomes part 0 of an element of type 5 and よみ
    // becomes its reading. A result above 0 means it was done. The tags move all later positions,
    // so the layout is redone at once.
    CElementEditor editor(&Main(), control_->GetDocumentModel());
    ASSERT_GT(editor.WrapRangeWithParts(start, length, 5, 0x2000205, 0, nullptr, 0, 0, 1, 1, 0x80, u"よみ"), 0);
    Relayout();
  }
  // The text without the units of tags.
  std::u16string PlainText() {
    // Walks the store tag by tag. At an element only its header is skipped, so its parts come
    // next; part 0 loses just its opening tag and its content is read, while another part is
    // jumped over whole. "ab", a ruby over "cd" and "ef" thus give "abcdef".
    std::u16string out;
    CTextElements elements(&Main());
    for (std::int32_t p = 0; p < Main().Count() - 1;) {
      const char16_t u = Main().GetUnit(p);
      if (u == tag::kOpen && elements.IsElementAt(p)) {
        p += elements.GetElementHeaderLength(p);
      } else if (u == tag::kOpen && elements.IsPartTagAt(p)) {
        // the reading is no text of the line
        p += elements.GetPartId(p) == 0 ? tag::kPartOpenLength : elements.GetPartLength(p);
      } else if (u == tag::kPartClose) {
        p += tag::kPartCloseLength;
      } else {
        out.push_back(u);
        ++p;
      }
    }
    return out;
  }
};

// The first "bc" starts before the ruby at b and ends inside it at c. Replacing it would tear the
// element apart, so the series leaves it, goes on and replaces the second one, which gives a count
// of 1.
TEST_F(ActingOnMatchesTest, AMatchCuttingAnElementIsSkippedAndTheSeriesGoesOn) {
  testing::TypeAtCaret(*control_, u"abcdef bc");
  WrapRuby(2, 2);  // "cd" under a ruby
  Caret().SetLocationForTests(CEditLocation{});
  // "bc" starts before the ruby and ends inside it: only the second one goes
  EXPECT_EQ(Call(Doc(), u"ReplaceStringAll", {u"bc", u"X", 0, 0, 0}).ToLong(), 0);
  EXPECT_EQ(Number(u"ReplaceCount"), 1);
  EXPECT_EQ(PlainText(), u"abcdef X");
  // the same match through the search result holds the ruby's tags
  Caret().SetLocationForTests(CEditLocation{});
  ASSERT_EQ(Call(Doc(), u"SearchString", {u"bc", 0, 0, 1, 0}).ToLong(), 0);
  ASSERT_EQ(Number(u"Status"), 1);
  // Compares the main text before and after the refused call, to show that a refusal comes before
  // anything has been changed.
  const std::u16string before = testing::MainTextOf(*control_);
  EXPECT_EQ(Call(Result(), u"ReplaceString", {u"Y"}).ToLong(), 0x01010640);
  EXPECT_EQ(testing::MainTextOf(*control_), before);
}

// A match lying wholly within the ruby's base is replaced in place. The text grows by one unit
// inside the part, and the element must still open at 2 with type 5, so its tags have followed the
// change.
TEST_F(ActingOnMatchesTest, ReplacingInsideAnElementKeepsTheElement) {
  testing::TypeAtCaret(*control_, u"abcdef");
  WrapRuby(2, 2);
  Caret().SetLocationForTests(CEditLocation{});
  EXPECT_EQ(Call(Doc(), u"ReplaceStringAll", {u"d", u"XY", 0, 0, 0}).ToLong(), 0);
  EXPECT_EQ(Number(u"ReplaceCount"), 1);
  EXPECT_EQ(PlainText(), u"abcXYef");
  CTextElements elements(&Main());
  EXPECT_TRUE(elements.IsElementAt(2));
  EXPECT_EQ(elements.GetElementType(2), 5);
}

// The underlined stretches give three runs, "cd" at 2, "f" at 5 and "g" at 7, because the break at
// 6 separates the last two. Selecting and replacing must both split the text the same way.
TEST_F(ActingOnMatchesTest, StyleRunsAreSelectedAndReplacedRunByRun) {
  testing::TypeAtCaret(*control_, u"abcdef\nghij");
  const std::vector<CharAttr> under(3, Underlined(0));
  ASSERT_EQ(Main().WriteCharAttrs(2, 2, under.data()), 2);  // cd
  ASSERT_EQ(Main().WriteCharAttrs(5, 3, under.data()), 3);  // f, the break, g
  Caret().SetLocationForTests(CEditLocation{});
  // Style, Direction, EnableStop, StyleDetail: the break ends the second run
  EXPECT_EQ(Call(Doc(), u"SelectStyleAll", {1, 0, 0, 0}).ToLong(), 0);
  // ReplaceCount also counts the runs a selection has taken, and the result itself stays at the
  // last one, which starts at 7.
  EXPECT_EQ(Number(u"ReplaceCount"), 3);
  EXPECT_EQ(Number(u"Style"), 1);
  EXPECT_EQ(Number(u"xovStartTDP"), 7);
  EXPECT_EQ(control_->GetEditPublic()->GetRangeList()->Count(), 3);

  // the 32 attribute arguments, only the character colour (the 18th) given; then Style, Direction, EnableStop, StyleDetail
  Caret().SetLocationForTests(CEditLocation{});
  std::vector<MacroValue> values(36);
  // An empty value means the attribute is not given, so the replacement changes the colour and
  // leaves the others as they are.
  for (int i = 0; i < 36; ++i) values[static_cast<std::size_t>(i)].InitEmpty();
  const int kColor = 17;
  values[kColor].SetLong(0xFF);
  // Here the style's detail is the last argument, after direction and stop, whereas SearchStyle
  // takes it second. Mixing up the two orders would search for another style without any error.
  values[32].SetLong(1);
  values[33].SetLong(0);
  values[34].SetLong(0);
  values[35].SetLong(0);
  MacroValue r;
  ASSERT_EQ(MacroCallByName(Doc(), u"ReplaceStyleAll", kInvokeMethod, values.data(), 36, r), S_OK);
  EXPECT_EQ(r.ToLong(), 0);
  EXPECT_EQ(Number(u"ReplaceCount"), 3);
  // The 11 units are the six letters, the break and the four letters after it. The break at 6 is
  // underlined too but stays uncoloured, since it belongs to no run.
  for (std::int32_t p = 0; p < 11; ++p) {
    CharAttr record;
    ASSERT_TRUE(Main().GetCharAttr(p, record));
    const bool run = p == 2 || p == 3 || p == 5 || p == 7;
    EXPECT_EQ(record.charColor == 0xFFu, run) << p;
  }
}

// ReplaceStyle acts on the run the last style search left in the result, so it is refused until a
// search has found one. Afterwards the count is 1 and just c and d, at 2 and 3, take the colour.
TEST_F(ActingOnMatchesTest, ReplaceStyleColoursTheFoundRunOnly) {
  testing::TypeAtCaret(*control_, u"abcdef");
  const std::vector<CharAttr> under(2, Underlined(0));
  ASSERT_EQ(Main().WriteCharAttrs(2, 2, under.data()), 2);  // cd
  std::vector<MacroValue> values(32);
  values[17].SetLong(0xFF);
  MacroValue r;
  // a style search that found nothing leaves nothing to replace
  Caret().SetLocationForTests(CEditLocation{});
  ASSERT_EQ(Call(Doc(), u"SearchStyle", {3, 0, 0, 1, 0}).ToLong(), 0);
  ASSERT_EQ(MacroCallByName(Result(), u"ReplaceStyle", kInvokeMethod, values.data(), 32, r), S_OK);
  EXPECT_EQ(r.ToLong(), kRefused);
  ASSERT_EQ(Call(Doc(), u"SearchStyle", {1, 0, 0, 1, 0}).ToLong(), 0);
  ASSERT_EQ(MacroCallByName(Result(), u"ReplaceStyle", kInvokeMethod, values.data(), 32, r), S_OK);
  EXPECT_EQ(r.ToLong(), 0);
  EXPECT_EQ(Number(u"ReplaceCount"), 1);
  for (std::int32_t p = 0; p < 6; ++p) {
    CharAttr record;
    ASSERT_TRUE(Main().GetCharAttr(p, record));
    EXPECT_EQ(record.charColor == 0xFFu, p == 2 || p == 3) << p;
  }
}

// Each pass works out the pages of the index entries anew: page number plus offset, so offset 0
// gives 1 and offset 2 gives 3. The new page takes the place of the old one and is not added to
// it.
TEST_F(ActingOnMatchesTest, TheIndexEntryPassGivesEachEntryThePageOfItsElement) {
  testing::TypeAtCaret(*control_, u"ab\ncd");
  CDocumentModel& model = *control_->GetDocumentModel();
  CPageIndexLinkTable* table = model.GetPageIndexLinks(0);  // 0 makes it
  ASSERT_NE(table, nullptr);
  IndexEntry entry;
  // The element inserted below carries the same 7 as its payload; this number is the only tie
  // between the element in the text and the entry in the table.
  entry.number = 7;
  entry.word = u"索引";
  ASSERT_NE(table->AddEntry(entry), kNoIndexEntry);
  CElementEditor editor(&Main(), &model);
  const char16_t number[1] = {7};
  ASSERT_GT(editor.InsertElement(3, 17, 0x205, 0, number, 1, 0, 1, 2, u"索引", nullptr, nullptr), 0);
  Relayout();
  CIndexEntries* entries = DocumentOf(*control_)->GetIndexEntries();
  ASSERT_NE(entries, nullptr);
  // Formats the pages of the first entry each time, so every check shows what the pass before it
  // left behind.
  const auto pages = [&] {
    std::u16string out;
    EXPECT_TRUE(entries->FormatIndexPages(0, 1, out));
    return out;
  };
  // PageOffset, PageMode: bit 0 takes the level-1 entries; the first page is numbered 1
  EXPECT_EQ(Call(Doc(), u"xovCreateIndexEntryTable", {0, 1}).ToLong(), 1);
  EXPECT_EQ(pages(), u"1");
  EXPECT_EQ(Call(Doc(), u"xovCreateIndexEntryTable", {2, 1}).ToLong(), 1);
  EXPECT_EQ(pages(), u"3");
  // a page made negative adds nothing, and the numbers stay
  EXPECT_EQ(Call(Doc(), u"xovCreateIndexEntryTable", {-5, 1}).ToLong(), 1);
  EXPECT_EQ(pages(), u"3");
  // a level the mode leaves out is counted, not paged
  EXPECT_EQ(Call(Doc(), u"xovCreateIndexEntryTable", {4, 2}).ToLong(), 1);
  EXPECT_EQ(pages(), u"3");
  // the word pass finds the entry's word in the text; an entry added since is taken too
  IndexEntry second;
  second.number = 8;
  second.word = u"cd";
  ASSERT_NE(table->AddEntry(second), kNoIndexEntry);
  // The answer 2 counts both entries, the one tied to an element and the one just added with the
  // word "cd".
  EXPECT_EQ(Call(Doc(), u"xovCreateIndexStringTable", {0, 1}).ToLong(), 2);
  EXPECT_EQ(pages(), u"1");
  // an element naming an entry the document lacks fails the pass
  const char16_t missing[1] = {9};
  ASSERT_GT(editor.InsertElement(0, 17, 0x205, 0, missing, 1, 0, 1, 1, u"x", nullptr, nullptr), 0);
  Relayout();
  // No entry has the number 9, and the pass answers -1 for the whole run and not a smaller count.
  EXPECT_EQ(Call(Doc(), u"xovCreateIndexEntryTable", {0, 1}).ToLong(), -1);
}

// Init accepts a record whose end lies before its start; the refusal comes from Replace. It must
// come before the new text goes in, or "XY" would be left in the store with nothing replaced and a
// length change of 0 reported.
TEST_F(ActingOnMatchesTest, AnEmptyMatchIsRefusedBeforeTheReplacementGoesIn) {
  testing::TypeAtCaret(*control_, u"abc");
  CSrhReplacer replacer;
  CSrhReplacer::InitRecord r;
  r.edit = control_->GetEditPublic();
  r.start = 2;
  r.end = 1;  // its end before its start
  r.text = u"XY";
  ASSERT_TRUE(replacer.Init(r));
  EXPECT_EQ(replacer.Replace(), CSrhReplacer::kNotReplaced);
  EXPECT_EQ(replacer.LengthChange(), 0);
  std::u16string text;
  for (std::int32_t p = 0; p < Main().Count() - 1; ++p) text.push_back(Main().GetUnit(p));
  EXPECT_EQ(text, u"abc");
}

// In correction mode nothing is removed. The old unit is wrapped into an element of type 66 and
// the new ones into one of type 65, and the whole still counts as one replacement. PlainText reads
// the base of both, so "abXYc" also shows that the deletion stands before the insertion.
TEST_F(ActingOnMatchesTest, InCorrectionModeTheMatchIsMarkedDeletedAndTheReplacementInserted) {
  testing::TypeAtCaret(*control_, u"abc");
  DocumentOf(*control_)->SetCorrectionMode(true);
  Caret().SetLocationForTests(CEditLocation{});
  EXPECT_EQ(Call(Doc(), u"ReplaceStringAll", {u"b", u"XY", 0, 0, 0}).ToLong(), 0);
  EXPECT_EQ(Number(u"ReplaceCount"), 1);
  // the old unit stays inside a deletion mark (66), the new ones inside an insertion mark (65)
  CTextElements elements(&Main());
  std::u16string deleted, inserted;
  // Steps through every unit and stops only where an element opens, so the content of the marks is
  // passed over without being taken for an element.
  for (std::int32_t p = 0; p < Main().Count() - 1; ++p) {
    if (Main().GetUnit(p) != tag::kOpen || !elements.IsElementAt(p)) continue;
    const std::uint16_t type = elements.GetElementType(p);
    const std::int32_t part = elements.FindPart(p, 0);
    ASSERT_GE(part, 0);
    // The part's length includes its own opening and closing tags, so both are taken off to get
    // the content: 1 unit for "b" and 2 for "XY".
    const std::int32_t length = elements.GetPartLength(part) - tag::kPartOpenLength - tag::kPartCloseLength;
    std::u16string content(static_cast<std::size_t>(length), u'\0');
    ASSERT_EQ(Main().ReadUnits(part + tag::kPartOpenLength, length, content.data()), length);
    (type == 66 ? deleted : inserted) += content;
    EXPECT_TRUE(type == 65 || type == 66) << type;
  }
  EXPECT_EQ(deleted, u"b");
  EXPECT_EQ(inserted, u"XY");
  EXPECT_EQ(PlainText(), u"abXYc");
}

// A match is replaced when both its ends lie on the same side of the element's border, either
// within the base or outside the ruby. A match that crosses the border, or holds the whole element
// and more, is left alone and not counted.
TEST_F(ActingOnMatchesTest, AReplaceAllKeepsElementContentWhole) {
  const struct {
    const char16_t* expression;
    std::int32_t count;
    const char16_t* text;
  } cases[] = {
      {u"bc", 0, u"abcdef"},    // starts outside the ruby's base, ends inside
      {u"de", 0, u"abcdef"},    // starts inside, ends outside
      {u"bcde", 0, u"abcdef"},  // holds the whole base and more
      {u"cd", 1, u"abZef"},     // the whole base, inside the element
      {u"ab", 1, u"Zcdef"},     // nowhere near it
  };
  for (const auto& c : cases) {
    testing::TypeAtCaret(*control_, u"abcdef");
    WrapRuby(2, 2);
    Caret().SetLocationForTests(CEditLocation{});
    EXPECT_EQ(Call(Doc(), u"ReplaceStringAll", {c.expression, u"Z", 0, 0, 0}).ToLong(), 0);
    // The row is named by the number of its first unit in a failure message.
    EXPECT_EQ(Number(u"ReplaceCount"), c.count) << static_cast<int>(c.expression[0]);
    EXPECT_EQ(PlainText(), c.text);
    // each case on a control of its own
    TearDown();
    SetUp();
  }
}

// Three matches stand at 0, 3 and 6, and only the second lies on units with a summary level. While
// the abstract is shown, select-all must take that one alone, so the range list holds one range.
TEST_F(ActingOnMatchesTest, SelectAllTakesOnlySummaryTextWhileTheAbstractShows) {
  testing::TypeAtCaret(*control_, u"ab ab ab");
  for (std::int32_t p : {3, 4}) {  // the second "ab" carries a summary level
    CharAttr a;
    ASSERT_TRUE(Main().GetCharAttr(p, a));
    a.flags |= 0x10000 | kCharAttrMayDiffer;
    ASSERT_EQ(Main().WriteCharAttrs(p, 1, &a), 1);
  }
  MacroValue face;
  ASSERT_EQ(MacroGetProperty(Doc(), u"SummarizerInterface", face), S_OK);
  CSmIFace* summarizer = control_->GetSummarizer();
  ASSERT_NE(summarizer, nullptr);
  static_cast<void>(summarizer->SetFlags(CSmIFace::kAbstractShown));  // the state word, whatever it was
  Caret().SetLocationForTests(CEditLocation{});
  // SearchString, Direction, UseTovro, EnableStop
  EXPECT_EQ(Call(Doc(), u"SelectStringAll", {u"ab", 0, 0, 0}).ToLong(), 0);
  EXPECT_EQ(Number(u"ReplaceCount"), 1);
  EXPECT_EQ(Number(u"xovStartTDP"), 3);
  EXPECT_EQ(control_->GetEditPublic()->GetRangeList()->Count(), 1);
}

// A tag match starts and ends where the tag opens, so a range made of it would be empty.
// Select-all leaves it out and reports nothing found, although a plain search for the same term
// succeeds.
TEST_F(ActingOnMatchesTest, SelectAllPassesOverMatchesOfNoLength) {
  testing::TypeAtCaret(*control_, u"ab\ncd");
  InsertPageControl(3, 64);
  Relayout();
  Caret().SetLocationForTests(CEditLocation{});
  // a tag is found where it opens, with no length: nothing to select
  EXPECT_EQ(Call(Doc(), u"SelectStringAll", {u"\\{索引一覧\\}", 0, 1, 0}).ToLong(), 0);
  EXPECT_EQ(Number(u"Status"), 0);
  EXPECT_EQ(Number(u"ReplaceCount"), 0);
  EXPECT_EQ(control_->GetEditPublic()->GetRangeList()->Count(), 0);
  // the same search does find the tag
  Caret().SetLocationForTests(CEditLocation{});
  ASSERT_EQ(Call(Doc(), u"SearchString", {u"\\{索引一覧\\}", 0, 1, 1, 0}).ToLong(), 0);
  EXPECT_EQ(Number(u"Status"), 1);
}

// A range limits the replacement to its own stretch, here the selected "abcdef" at 0 to 6. It
// holds the runs "cd" and "f", so the count is 2, and the underlined g at 7 behind the break keeps
// its colour.
TEST_F(ActingOnMatchesTest, ARangeReplacesTheStyleRunsItHolds) {
  testing::TypeAtCaret(*control_, u"abcdef\nghij");
  const std::vector<CharAttr> under(3, Underlined(0));
  ASSERT_EQ(Main().WriteCharAttrs(2, 2, under.data()), 2);  // cd
  ASSERT_EQ(Main().WriteCharAttrs(5, 3, under.data()), 3);  // f, the break, g
  Caret().SetLocationForTests(CEditLocation{});
  ASSERT_EQ(Call(Doc(), u"SelectStringAll", {u"abcdef", 0, 0, 0}).ToLong(), 0);
  MacroValue ranges, index, range;
  ASSERT_EQ(MacroGetProperty(Doc(), u"Ranges", ranges), S_OK);
  // Items of Ranges are counted from 1, so this is the first and only range the selection made.
  index.SetLong(1);
  ASSERT_EQ(MacroCallByName(*ranges.payload.object, u"Item", kInvokeMethod, &index, 1, range), S_OK);
  ASSERT_EQ(range.Type(), kMacroObject);
  // the 32 attribute arguments, then Style, EnableStop, StyleDetail
  std::vector<MacroValue> values(35);
  values[17].SetLong(0xFF);
  values[32].SetLong(1);
  values[33].SetLong(0);
  values[34].SetLong(0);
  MacroValue r;
  ASSERT_EQ(MacroCallByName(*range.payload.object, u"ReplaceStyleAll", kInvokeMethod, values.data(), 35, r), S_OK);
  EXPECT_EQ(r.ToLong(), 0);
  EXPECT_EQ(Number(u"ReplaceCount"), 2);
  for (std::int32_t p = 0; p < 11; ++p) {
    CharAttr record;
    ASSERT_TRUE(Main().GetCharAttr(p, record));
    EXPECT_EQ(record.charColor == 0xFFu, p == 2 || p == 3 || p == 5) << p;
  }
}

}  // namespace
}  // namespace mavo::ovmavo

// ---- Proofreading ---------------------------------------------------------------------

namespace mavo::ovmavo {
namespace {

// Drives the proofreading session through its automation names. A test asks for paragraphs with
// Item, first Start and then Next, until no object comes back.
class ProofreadTest : public DocumentSearchTest {
 protected:
  IUvraObject& Session() {
    MacroValue s;
    EXPECT_EQ(MacroGetProperty(Doc(), u"Proofread", s), S_OK);
    return *s.payload.object;  // the document keeps it
  }
  // Item(mode): the paragraph's string and connection bits, or "none".
  std::pair<std::u16string, std::int32_t> Item(const char16_t* mode) {
    // An answer that is no object means there are no more paragraphs. It is turned into "none" and
    // -1, which keeps it apart from a paragraph that exists but is empty.
    MacroValue p = Call(Session(), u"Item", {mode});
    if (p.Type() != kMacroObject) return {u"none", -1};
    MacroValue text, connection;
    EXPECT_EQ(MacroGetProperty(*p.payload.object, u"Strings", text), S_OK);
    EXPECT_EQ(MacroGetProperty(*p.payload.object, u"Connection", connection), S_OK);
    MacroStringRef s;
    text.ToString(s);
    return {std::u16string(s.GetText(), s.GetLength()), connection.ToLong()};
  }
};

// The unit 11 stands twice in this text with different effect. After the ruled line it joins c and
// d into one paragraph; the 12 then ends that paragraph and the joining, so the next 11 separates
// e from f. Unit 1 is read as a full-width space and the ruled line as the single unit 0x15.
TEST_F(ProofreadTest, ControlUnitsAndRuledLinesHaveStandInsAndTheRuledLineJoinsItsRows) {
  // a ruled-line tag of 13 units: after it, breaks 10, 11 and 13 do not end the paragraph
  const std::u16string ruled = {28, 48, 13, 0, 0, 0, 0, 0, 0, 13, 0, 48, 31};
  Insert(0, u"a\x01" "b" + ruled + u"c\x0B" "d\x0C" "e\x0B" "f");
  EXPECT_EQ(Item(u"Start").first, u"a\u3000b\x15" "cd");
  EXPECT_EQ(Item(u"Next").first, u"e");
  EXPECT_EQ(Item(u"Next").first, u"f");
}

// The rules differ from those of the text search: a ruby's base is read here even with element
// flag 0, which closes it to the search. Type 17 needs its own flag and then gives full-width
// spaces, as many as the part has units, and type 66 gives nothing.
TEST_F(ProofreadTest, ElementsGiveTheTextTheirKindAndFlagsOpen) {
  const struct {
    std::uint16_t type;
    std::uint32_t flags;
    std::uint16_t baseFlags;
    std::u16string expected;
  } cases[] = {
      {5, 0, 1, u"あ漢字い"},             // a ruby's shown part; its reading is not shown
      {5, 0, 0, u"あい"},                 // a part not shown is left out
      {17, 1, 1, u"あ\u3000\u3000い"},  // an element opened to the text stands in
      {17, 0, 1, u"あい"},                // a closed one is left out
      {66, 0, 1, u"あい"},                // a deletion mark's text is not read
  };
  for (const auto& c : cases) {
    testing::TypeAtCaret(*control_, u"あい");
    ElementHeader element(&Main());
    std::int32_t length = 0, delta = 0;
    ASSERT_TRUE(element.Insert(1, c.type, c.flags, 0, nullptr, 0, nullptr, length));
    ASSERT_TRUE(element.SetPart(0, c.baseFlags, u"漢字", 2, nullptr, delta));
    ASSERT_TRUE(element.SetPart(1, 0, u"かんじ", 3, nullptr, delta));
    EXPECT_EQ(Item(u"Start").first, c.expected) << c.type << " " << c.flags << " " << c.baseFlags;
    TearDown();
    SetUp();
  }
}

// The third paragraph, "ef", is excluded from checking, which splits the text into two runs.
// Connection has bit 0 at the start of a run and bit 1 at its end: "ab" reads 1, "cd" reads 2
// because the run stops before "ef", and "gh" reads 3 as it is a run by itself.
TEST_F(ProofreadTest, UncheckedParagraphsArePassedOverAndEndTheRunBeforeThem) {
  testing::TypeAtCaret(*control_, u"ab\ncd\nef\ngh");
  CEditText text(control_->GetEditPublic());
  ASSERT_TRUE(text.SelectPart(0));
  ASSERT_GE(text.SetLine(2), 0);
  const char16_t on[] = {1};
  // Lines are counted from 0, so SetLine(2) has reached "ef", and record 45 set to 1 takes that
  // paragraph out of the check.
  static_cast<void>(text.SetParagraphRecordAt(text.GetLineStart(), 45, 1, on, 1));  // the error word says
  ASSERT_EQ(text.GetError(), 0);
  MacroValue extended;
  extended.SetLong(1);
  ASSERT_EQ(MacroPutProperty(Session(), u"ExtendedMode", extended), S_OK);
  const std::pair<std::u16string, std::int32_t> start = Item(u"Start");
  EXPECT_EQ(start, std::make_pair(std::u16string(u"ab"), 1));
  const std::pair<std::u16string, std::int32_t> second = Item(u"Next");
  EXPECT_EQ(second, std::make_pair(std::u16string(u"cd"), 2));
  const std::pair<std::u16string, std::int32_t> last = Item(u"Next");
  EXPECT_EQ(last, std::make_pair(std::u16string(u"gh"), 3));
}

// The session goes from the main text on to the footnote text without a new Start. A finding
// remembers which text it came from in TargetNo: 0 for the main text and 1 for the notes.
TEST_F(ProofreadTest, TheNotesAreCheckedAfterTheMainTextAndTheirFindingsSaySo) {
  testing::TypeAtCaret(*control_, u"ab");
  CTextStore* notes = nullptr;
  ASSERT_TRUE(control_->GetTextStoreTable()->GetStore(CTextStoreTable::kFootnoteText, notes));
  ASSERT_EQ(notes->InsertUnitsDefault(0, 5, u"note\n"), 5);  // before the notes' template element
  IUvraObject& checked = [&]() -> IUvraObject& {
    MacroValue c;
    EXPECT_EQ(MacroGetProperty(Session(), u"CheckedStrings", c), S_OK);
    return *c.payload.object;
  }();
  // Makes a finding from the current paragraph and returns its TargetNo. Add takes its place from
  // the focus, so the focus gets a length of 1 first; the handle must differ between calls, so
  // that Item returns the finding just added.
  auto targetOf = [&](std::int32_t handle) {
    MacroValue paragraph = Call(Session(), u"Item", {u"Current"});
    MacroValue focus, length, target;
    EXPECT_EQ(MacroGetProperty(*paragraph.payload.object, u"Focus", focus), S_OK);
    length.SetLong(1);
    EXPECT_EQ(MacroPutProperty(*focus.payload.object, u"Length", length), S_OK);
    static_cast<void>(Call(checked, u"Add", {handle}));
    MacroValue item = Call(checked, u"Item", {handle});
    EXPECT_EQ(MacroGetProperty(*item.payload.object, u"TargetNo", target), S_OK);
    return target.ToLong();
  };
  ASSERT_EQ(control_->GetEditPublic()->Host().GetScreenType(), 1) << "the page image shows the template as no note";
  EXPECT_EQ(Item(u"Start").first, u"ab");
  EXPECT_EQ(targetOf(0), 0);
  EXPECT_EQ(Item(u"Next").first, u"note");
  EXPECT_EQ(targetOf(1), 1);
  EXPECT_EQ(Item(u"Next").first, u"") << "the template ends the notes";
  EXPECT_EQ(Item(u"Next").first, u"none");
}

// A letter in a symbol font shows a picture and not the letter, so the checker must not see it.
// The b becomes one ordinary space, which keeps the offsets of a and c unchanged.
TEST_F(ProofreadTest, ACharacterInASymbolFontIsReadAsASpace) {
  testing::TypeAtCaret(*control_, u"abc");
  CFontTable* fonts = control_->GetDocumentModel()->GetFontTable();
  ASSERT_NE(fonts, nullptr);
  platform::TexFontBlock block;
  const std::u16string face = u"Pictographs";
  std::copy(face.begin(), face.end(), block.faceName);
  block.attributes2 = static_cast<std::int32_t>(0x80000000u);  // the symbol mark
  std::int16_t symbol = -1;
  ASSERT_TRUE(fonts->RegisterFont(symbol, block));
  platform::TexFontBlock stored;
  ASSERT_TRUE(fonts->GetFontInfoBlock(symbol, stored));
  // If the table had dropped the mark, the font would count as an ordinary one and the check on
  // the text below would fail for a reason that has nothing to do with proofreading.
  ASSERT_LT(stored.attributes2, 0) << "the table keeps the mark";
  CharAttr record;
  ASSERT_TRUE(Main().GetCharAttr(1, record));
  record.fontId = static_cast<std::uint16_t>(symbol);
  ASSERT_EQ(Main().WriteCharAttrs(1, 1, &record), 1);
  EXPECT_EQ(Item(u"Start").first, u"a c");
}

// The element still says "9" while its link now stands at 10, so reading the paragraph must first
// renew the number's text. The renewal can change the length, and later offsets have to be mapped
// back to the text after it.
TEST_F(ProofreadTest, ANumberIsGivenItsTextAnewBeforeItIsRead) {
  testing::TypeAtCaret(*control_, u"ab");
  CNumberingFormatTable* numbering = NumberingFormatsOf(*control_->GetDocumentModel(), 0);
  ASSERT_NE(numbering, nullptr);
  // Levels are counted from 0 here, so 7 is the eighth level; the last argument is the link's
  // number, which the element names in its payload.
  ASSERT_TRUE(numbering->AddLink(7, 10, 1));  // level 8, its number fixed to 10
  const std::u16string shown = numbering->RenderLevel(1);
  ASSERT_FALSE(shown.empty());
  // Makes sure that the stale and the fresh text differ, or the test would pass without any
  // renewal.
  ASSERT_NE(shown, u"9");
  // a number whose text is stale: written before the link said 10
  ElementHeader element(&Main());
  std::int32_t length = 0, delta = 0;
  const char16_t link[] = {1};
  ASSERT_TRUE(element.Insert(1, 10, tag::kComputedResult, 0, link, 1, nullptr, length));
  ASSERT_TRUE(element.SetPart(0, 1, u"9", 1, nullptr, delta));
  MacroValue extended;
  extended.SetLong(1);  // the number's text as it is, not stood in for
  ASSERT_EQ(MacroPutProperty(Session(), u"ExtendedMode", extended), S_OK);
  EXPECT_EQ(Item(u"Start").first, u"a" + shown + u"b");
  MacroValue paragraph = Call(Session(), u"Item", {u"Current"});
  MacroValue focus, offset, len;
  ASSERT_EQ(MacroGetProperty(*paragraph.payload.object, u"Focus", focus), S_OK);
  // the map follows the longer text: the last letter is still the text's own
  offset.SetLong(static_cast<std::int32_t>(shown.size()) + 1);
  ASSERT_EQ(MacroPutProperty(*focus.payload.object, u"Offset", offset), S_OK);
  len.SetLong(1);
  ASSERT_EQ(MacroPutProperty(*focus.payload.object, u"Length", len), S_OK);
  static_cast<void>(Call(*focus.payload.object, u"Replace", {u"B"}));
  std::u16string after(static_cast<std::size_t>(Main().Count() - 1), u'\0');
  static_cast<void>(Main().ReadUnits(0, static_cast<std::int32_t>(after.size()), after.data()));  // read whole
  // The replacement goes through the focus, so a map left at the old length would have changed a
  // unit of the number or a tag instead of the final letter.
  EXPECT_EQ(after.back(), u'B');
}

// With rank display on in the draft screen, paragraphs without a rank are hidden and a session
// finds nothing to check. Opening the stretch from 3 to 5, which is "cd", makes that paragraph the
// only one shown and so the only one checked.
TEST_F(ProofreadTest, AParagraphOpenedBelowTheDraftLevelIsChecked) {
  testing::TypeAtCaret(*control_, u"ab\ncd\nef");
  MacroValue panes, value;
  ASSERT_EQ(MacroGetProperty(*control_->GetDispatch(), u"Panes", panes), S_OK);
  value.SetLong(1);  // the draft screen
  ASSERT_EQ(MacroPutProperty(*panes.payload.object, u"ScreenType", value), S_OK);
  ASSERT_EQ(MacroPutProperty(*panes.payload.object, u"RankDisplay", value), S_OK);
  EXPECT_EQ(Item(u"Start").first, u"none") << "no paragraph has a rank to show";
  CRankDisplayState* state = control_->GetDocumentModel()->GetRankDisplayState(0);
  ASSERT_NE(state, nullptr);
  ASSERT_NE(state->Filter(), nullptr);
  ASSERT_EQ(state->Filter()->AddRange(3, 5, CParagraphFilter::kExpanded), 1);
  // Start is asked again after the range was opened, so the session begins anew with the filter as
  // it is now.
  EXPECT_EQ(Item(u"Start").first, u"cd");
  EXPECT_EQ(Item(u"Next").first, u"none");
}

// The focus and the findings are shown in a reverse region of their own,
// not as a selection: each keeps its place in it until taken off, and a
// jump's box is drawn beside the text on the page of its start.
TEST_F(ProofreadTest, HighlightsStandInARegionOfTheirOwnAndAJumpAddsItsBox) {
  // The first paragraph has "ab" at 0, "cd" at 3 and "ef" at 6, which are the offsets used for the
  // focus and the finding below.
  testing::TypeAtCaret(*control_, u"ab cd ef\ngh ij");
  MacroValue paragraph = Call(Session(), u"Item", {u"Start"});
  ASSERT_EQ(paragraph.Type(), kMacroObject);
  MacroValue f, c;
  ASSERT_EQ(MacroGetProperty(*paragraph.payload.object, u"Focus", f), S_OK);
  ASSERT_EQ(MacroGetProperty(Session(), u"CheckedStrings", c), S_OK);
  IUvraObject& focus = *f.payload.object;
  IUvraObject& checked = *c.payload.object;
  auto put = [](IUvraObject& o, std::u16string_view name, std::int32_t n) {
    MacroValue v;
    v.SetLong(n);
    EXPECT_EQ(MacroPutProperty(o, name, v), S_OK);
  };
  auto highlight = [](IUvraObject& o, bool on) {
    MacroValue v;
    v.SetBool(on);
    EXPECT_EQ(MacroPutProperty(o, u"Highlight", v), S_OK);
  };
  // the rectangles shown on the first page, left to right; none while hidden
  auto shown = [&] {
    std::vector<platform::WindowRect> out;
    // The region may not exist yet, in which case the cast gives null, and it may exist while
    // hidden. Both count as nothing shown.
    auto* range = dynamic_cast<CRangeFeedback*>(control_->GetOverlayList()->FindByKind(kFeedbackRange));
    if (!range || !range->IsVisible()) return out;
    for (std::int32_t i = 0; i < range->ItemCount(); ++i) {
      for (const platform::WindowRect& r : range->RectsOfPage(range->Target(i).hint)) out.push_back(r);
    }
    // Sorted by position so that the comparisons below do not depend on the order in which
    // highlights were added.
    std::sort(out.begin(), out.end(), [](const auto& a, const auto& b) {
      return std::tie(a.left, a.top, a.right, a.bottom) < std::tie(b.left, b.top, b.right, b.bottom);
    });
    return out;
  };
  // Puts an expected list into the same order as shown, so the two can be compared as whole
  // vectors.
  auto sorted = [](std::vector<platform::WindowRect> v) {
    std::sort(v.begin(), v.end(), [](const auto& a, const auto& b) {
      return std::tie(a.left, a.top, a.right, a.bottom) < std::tie(b.left, b.top, b.right, b.bottom);
    });
    return v;
  };
  CEditCaret& caret = *control_->GetEditCaret();

  // "ef" as finding 4, then "cd" as the focus
  put(focus, u"Offset", 6);
  put(focus, u"Length", 2);
  // The finding takes over the focus's place, 6 with length 2, and keeps it: moving the focus to 3
  // afterwards does not move finding 4. The focus keeps its length, so it then covers "cd".
  static_cast<void>(Call(checked, u"Add", {4}));
  MacroValue item = Call(checked, u"Item", {4});
  ASSERT_EQ(item.Type(), kMacroObject);
  put(focus, u"Offset", 3);
  highlight(focus, true);
  const std::vector<platform::WindowRect> cd = shown();
  ASSERT_EQ(cd.size(), 1u);
  EXPECT_FALSE(caret.HasRange()) << "a highlight is no selection";
  EXPECT_EQ(caret.GetPositionOfLocation(), 3) << "the caret stands at the focus";
  EXPECT_GT(cd[0].right, cd[0].left);

  // The second highlight joins the first and does not replace it, while the caret moves on to the
  // finding at 6.
  highlight(*item.payload.object, true);
  const std::vector<platform::WindowRect> both = shown();
  ASSERT_EQ(both.size(), 2u);
  EXPECT_EQ(both[0], cd[0]);
  EXPECT_GE(both[1].left, cd[0].right) << "ef stands right of cd";
  EXPECT_EQ(both[1].right - both[1].left, cd[0].right - cd[0].left) << "two letters each";
  EXPECT_EQ(caret.GetPositionOfLocation(), 6);

  // the finding's highlight off: the focus's stays
  highlight(*item.payload.object, false);
  EXPECT_EQ(shown(), cd);

  // a jump shows the box as given beside the text
  static_cast<void>(Call(focus, u"Jump", {500, 600, 30, 40}));
  const std::vector<platform::WindowRect> jumped = shown();
  EXPECT_EQ(jumped, sorted({cd[0], platform::WindowRect{500, 600, 530, 640}}));
  // a finding that jumps with a box of its own: its run and its box join them
  static_cast<void>(Call(*item.payload.object, u"Jump", {700, 10, -20, 5}));
  EXPECT_EQ(shown(), sorted({cd[0], platform::WindowRect{500, 600, 530, 640}, both[1],
                             platform::WindowRect{680, 10, 700, 15}}))
      << "a negative width counts leftwards";
  // Takes away the finding's run and box alone; the focus's highlight and the box of its own jump
  // stay.
  static_cast<void>(Call(checked, u"RemoveAll", {}));
  EXPECT_EQ(shown(), jumped) << "findings that go take their highlights with them";

  // the next paragraph takes the focus's highlight off
  ASSERT_EQ(Item(u"Next").first, u"gh ij");
  EXPECT_TRUE(shown().empty());
}

}  // namespace
}  // namespace mavo::ovmavo
