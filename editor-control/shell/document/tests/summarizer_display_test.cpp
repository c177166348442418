/*
 * Checks how the summarizer's highlight and abstract displays are taken off the text, by writing 0
 * to the Status property or by letting the summarizer go. No summary is computed: the tests write
 * levels into the character attributes, set the summarizer's flags by hand and then act through
 * the macro object. The outcome is read back from the attributes, the control's status flags 71
 * and 72, the paragraph filter, the recorded events and the undo log. All of these hang on one
 * live control, so the setup order within a test matters, and events are cleared just before the
 * step under test.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "editor-control/automation/macro_value.h"
#include "editor-control/caret/edit_caret.h"
#include "editor-control/editing/edit_public.h"
#include "editor-control/editing/text_input.h"
#include "editor-control/language/sm_iface.h"
#include "editor-control/model/document_model.h"
#include "editor-control/model/paragraph_filter.h"
#include "editor-control/model/rank_display_state.h"
#include "editor-control/shell/control_events.h"
#include "editor-control/shell/tests/control_text.h"
#include "editor-control/shell/tests/control_window_fixture.h"
#include "editor-control/shell/vantor_control.h"
#include "editor-control/shell/vantor_document.h"
#include "editor-control/textstore/char_attr.h"
#include "editor-control/textstore/text_store.h"
#include "editor-control/textstore/undo_manager.h"
#include "editor-control/views/tile_manager.h"
#include "editor-control/views/view_settings.h"
#include "platform/macro/macro_dispatch.h"

namespace mavo::ovmavo {
namespace {

using automation::MacroValue;

// The level is a two-bit field in the character flags, with level 1 as 0x10000.
constexpr std::uint32_t kLevelBits = 0x30000;

// A live control with text and a summarizer face, the displays set up as a
// finished highlight or abstract leaves them.
class SummarizerDisplayTest : public ControlWindowTest {
 protected:
  void SetUp() override {
    OpenControl();
    EXPECT_EQ(control_->SetEditMode(1), 1);
    // The property is read before the summarizer is asked for, and the object it gives is held in
    // face_ for the Status calls.
    ASSERT_EQ(platform::MacroGetProperty(*control_->GetDocument()->GetDispatch(), u"SummarizerInterface", face_),
              platform::S_OK);
    ASSERT_EQ(face_.Type(), platform::kMacroObject);
    summarizer_ = control_->GetSummarizer();
    ASSERT_NE(summarizer_, nullptr);
  }
  void TearDown() override {
    // Lets go of the macro object while its control still exists.
    face_.Clear();
    ControlWindowTest::TearDown();
  }
  // Sends one unit at a time through the text input, as keys would arrive, so a single undo can
  // take back just the last letter. A line end goes in as a return control, not as a character.
  void Type(std::u16string_view text) {
    CEditPublic& engine = *control_->GetEditPublic();
    CEditCaret& caret = *control_->GetEditCaret();
    for (char16_t u : text) {
      if (u == u'\n') {
        ASSERT_NE(engine.GetTextInput()->InsertControl(caret, CTextInput::kReturn, nullptr), 0);
      } else {
        ASSERT_NE(engine.GetTextInput()->Input(caret, &u, 1), 0);
      }
    }
  }
  CTextStore& Main() { return testing::MainTextStore(*control_); }
  // Level 1 on the units from..to-1, written as the highlight writes it.
  void Level(std::int32_t from, std::int32_t to) {
    for (std::int32_t pos = from; pos < to; ++pos) {
      CharAttr a;
      ASSERT_TRUE(Main().GetCharAttr(pos, a));
      // Both level bits are cleared first, since adding level 1 to a level 2 already there would
      // make 3. The other attribute bits stay as they were read.
      a.flags = (a.flags & ~kLevelBits) | 0x10000 | kCharAttrMayDiffer;
      ASSERT_EQ(Main().WriteCharAttrs(pos, 1, &a), 1);
    }
  }
  // "1" for each unit with a level, "." without, up to the end unit.
  std::string Levels() {
    std::string out;
    // The last unit of the store is left out, so "ab\ncd" gives five marks, one of them for the
    // return.
    for (std::int32_t pos = 0; pos + 1 < Main().Count(); ++pos) {
      CharAttr a;
      EXPECT_TRUE(Main().GetCharAttr(pos, a));
      out += (a.flags & kLevelBits) != 0 ? '1' : '.';
    }
    return out;
  }
  void PutStatus(std::int32_t value) {
    MacroValue v;
    v.SetLong(value);
    EXPECT_EQ(platform::MacroPutProperty(*face_.payload.object, u"Status", v), platform::S_OK);
  }
  std::int32_t Status() {
    MacroValue r;
    EXPECT_EQ(platform::MacroGetProperty(*face_.payload.object, u"Status", r), platform::S_OK);
    return r.ToLong();
  }
  CParagraphFilter& Filter() { return *control_->GetDocumentModel()->GetRankDisplayState(1)->Filter(); }
  bool PanesFiltered() {
    bool any = false;
    // The pane visitor is used only to read here; the settings it is handed are left as they are.
    control_->GetTileManager()->ChangeEveryPane([&any](ViewSettings& s) { any = any || (s.draft.summaryFlags & 1u) != 0; });
    return any;
  }
  std::vector<std::string> WaitGuidance() {
    std::vector<std::string> out;
    for (const auto& e : sink_.events) {
      // An event without arguments still adds an empty entry, so a stray one makes the comparison
      // fail.
      if (e.dispid == kEventWaitGuidance) out.push_back(e.args.empty() ? "" : e.args[0]);
    }
    return out;
  }
  bool Flag(std::uint32_t n) { return control_->HasStatusFlag(n); }

  MacroValue face_;
  // Borrowed from the control. It must not be used once an empty value has been put into
  // SummarizerInterface, because the document then has no summarizer.
  CSmIFace* summarizer_ = nullptr;
};

TEST_F(SummarizerDisplayTest, StatusZeroTakesTheHighlightAwayAsAStepOfItsOwn) {
  CUndoManager& log = *control_->GetUndoManager();
  // Whatever SetUp left open is closed, so the steps counted below start with the typing.
  static_cast<void>(log.EndStep());
  Type(u"ab\ncd");
  // Marks units 1 to 3, which are b, the return and c, shown as ".111." by Levels.
  Level(1, 4);
  static_cast<void>(summarizer_->SetFlags(CSmIFace::kResultFromLibrary | CSmIFace::kHighlightShown));  // always 1
  summarizer_->SetResults({{1, 3}});
  const std::uint32_t documentFlags = control_->GetDocumentStateFlags();
  ASSERT_EQ(Status(), 1);
  ASSERT_TRUE(Flag(72));
  sink_.events.clear();

  PutStatus(0);
  EXPECT_EQ(Status(), 0);
  EXPECT_EQ(summarizer_->TestFlag(CSmIFace::kDisplayBits | CSmIFace::kRunning), 0);
  EXPECT_FALSE(Flag(72));
  EXPECT_FALSE(Flag(71));
  EXPECT_EQ(Levels(), ".....");
  EXPECT_EQ(summarizer_->AppliedCount(), 0);
  EXPECT_EQ(summarizer_->Results(), (std::vector<SummarySentence>{{1, 3}})) << "the result list stays";
  EXPECT_EQ(control_->GetDocumentStateFlags(), documentFlags) << "removing a display changes no document bit";
  EXPECT_EQ(WaitGuidance(), (std::vector<std::string>{"i4:1", "i4:0", "i4:1", "i4:0"}))
      << "the first extraction, then the removal; each closes";
  EXPECT_EQ(summarizer_->TestFlag(CSmIFace::kTextMayHaveChanged), 0) << "the text was read";
  EXPECT_EQ(summarizer_->Extraction().text, u"ab\ncd");

  // The typing was closed first: one undo brings the highlight back, the text stays.
  ASSERT_EQ(log.Undo(), 1);
  EXPECT_EQ(testing::MainTextOf(*control_), u"ab\ncd");
  EXPECT_EQ(Levels(), ".111.");
  // Undo has to bring back the summarizer's flags and the control's flag along with the
  // attributes. Otherwise the highlight would be seen while Status said 0, and writing 0 again
  // would not remove it.
  EXPECT_EQ(Status(), 1);
  EXPECT_TRUE(Flag(72));
  EXPECT_EQ(summarizer_->Results(), (std::vector<SummarySentence>{{1, 3}}));
  ASSERT_EQ(log.Redo(), 1);
  EXPECT_EQ(Status(), 0);
  EXPECT_FALSE(Flag(72));
  EXPECT_EQ(Levels(), ".....");
  // The first undo takes back the removal that Redo had just repeated; the second reaches the
  // typing and removes only the d.
  ASSERT_EQ(log.Undo(), 1);
  ASSERT_EQ(log.Undo(), 1);
  EXPECT_EQ(testing::MainTextOf(*control_), u"ab\nc") << "the second undo takes the last typing";
}

// An abstract leaves more behind than a highlight: levels, a summary range in the paragraph filter
// and a bit in each pane's settings. Writing 0 must clear them all, or paragraphs would stay
// hidden with no display reported.
TEST_F(SummarizerDisplayTest, StatusZeroShowsEveryParagraphOfAnAbstractAgain) {
  Type(u"ab\ncd\nef");
  Level(3, 5);
  ASSERT_EQ(Filter().AddRange(3, 6, CParagraphFilter::kSummary), 1);
  control_->GetTileManager()->ChangeEveryPane([](ViewSettings& s) { s.draft.summaryFlags |= 1u; });
  static_cast<void>(summarizer_->SetFlags(CSmIFace::kResultFromLibrary | CSmIFace::kAbstractShown));  // always 1
  ASSERT_EQ(Status(), 2);
  ASSERT_TRUE(Flag(71));
  ASSERT_TRUE(Flag(72));

  PutStatus(0);
  EXPECT_EQ(Status(), 0);
  EXPECT_FALSE(Flag(71));
  EXPECT_FALSE(Flag(72));
  EXPECT_EQ(Filter().GetCount(CParagraphFilter::kSummary), 0);
  EXPECT_FALSE(PanesFiltered());
  // Eight marks: six letters and two returns.
  EXPECT_EQ(Levels(), "........");
}

TEST_F(SummarizerDisplayTest, OnlyZeroWithADisplayShownDoesAnything) {
  CUndoManager& log = *control_->GetUndoManager();
  static_cast<void>(log.EndStep());
  Type(u"abc");
  Level(0, 2);
  static_cast<void>(summarizer_->SetFlags(CSmIFace::kResultFromLibrary));  // always 1
  // The case without a display must come first, because no case clears the flags that an earlier
  // one set. The others show that a value other than 0 is ignored even while a display is up.
  const struct {
    std::uint32_t display;
    std::int32_t value;
  } cases[] = {{0, 0}, {CSmIFace::kHighlightShown, 1}, {CSmIFace::kHighlightShown, 2},
               {CSmIFace::kAbstractWhole, -1}, {CSmIFace::kAbstractShown, 999}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.value);
    if (c.display) static_cast<void>(summarizer_->SetFlags(c.display));  // always 1
    // Both values are taken after the flags are set, so the comparison covers the Status write
    // alone.
    const std::uint32_t flags = summarizer_->Flags();
    const std::uint32_t steps = log.UndoCount();
    sink_.events.clear();
    PutStatus(c.value);
    EXPECT_EQ(summarizer_->Flags(), flags);
    EXPECT_EQ(log.UndoCount(), steps) << "no step closed";
    EXPECT_EQ(Levels(), "11.");
    EXPECT_TRUE(WaitGuidance().empty());
  }
}

// The test still holds the macro object in face_ here, so the display has to go when the property
// is emptied and not when the last reference is dropped.
TEST_F(SummarizerDisplayTest, LettingTheSummarizerGoTakesItsDisplayWithIt) {
  Type(u"abc");
  Level(0, 3);
  static_cast<void>(summarizer_->SetFlags(CSmIFace::kResultFromLibrary | CSmIFace::kHighlightShown));  // always 1
  ASSERT_TRUE(Flag(72));
  MacroValue nothing;
  ASSERT_EQ(platform::MacroPutProperty(*control_->GetDocument()->GetDispatch(), u"SummarizerInterface", nothing),
            platform::S_OK);
  EXPECT_EQ(control_->GetDocument()->GetSummarizer(false), nullptr);
  EXPECT_FALSE(Flag(72));
  EXPECT_EQ(Levels(), "...");
}

TEST_F(SummarizerDisplayTest, ARelayoutOfTheTextMakesTheSummarizerCompareItUnlessItsOwnOperationRuns) {
  // Starts from a cleared flag, so that a 1 afterwards can only come from the typing.
  summarizer_->ClearFlags(CSmIFace::kTextMayHaveChanged);
  Type(u"ab");
  EXPECT_EQ(summarizer_->TestFlag(CSmIFace::kTextMayHaveChanged), 1);
  summarizer_->ClearFlags(CSmIFace::kTextMayHaveChanged);
  // While the running flag is up, a change to the text counts as the summarizer's own and must not
  // ask for another comparison.
  static_cast<void>(summarizer_->SetFlags(CSmIFace::kRunning));  // always 1
  Type(u"c");
  EXPECT_EQ(summarizer_->TestFlag(CSmIFace::kTextMayHaveChanged), 0);
  summarizer_->ClearFlags(CSmIFace::kRunning);
}

}  // namespace
}  // namespace mavo::ovmavo
