/*
 * Drives a live editor control through its summarizer's macro interface and checks what a
 * highlight or abstract leaves in the text, the panes, the undo log, the events, a printed page
 * and a copied fragment. The fixture reaches the summarizer in two ways: face_ is the dispatch
 * object that a macro would use, summarizer_ the object behind it, whose flags and results the
 * tests read or plant. Some tests fake a finished display by writing levels and flags by hand,
 * others run Highlight or Abstract. Sentence results count in extracted text and must go through
 * Extraction().positions to become text store positions.
 */
#include <cairo.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "editor-control/automation/macro_string_ref.h"
#include "editor-control/automation/macro_value.h"
#include "editor-control/caret/edit_caret.h"
#include "editor-control/editing/edit_public.h"
#include "editor-control/editing/range_list.h"
#include "editor-control/editing/range_unit.h"
#include "editor-control/editing/text_input.h"
#include "editor-control/language/sm_iface.h"
#include "editor-control/model/document_model.h"
#include "editor-control/model/paragraph_filter.h"
#include "editor-control/model/rank_display_state.h"
#include "editor-control/shell/interfaces/control_events.h"
#include "editor-control/shell/core/tests/control_text.h"
#include "editor-control/shell/core/tests/control_window_fixture.h"
#include "editor-control/shell/core/vantor_control.h"
#include "editor-control/shell/document/members/vantor_document.h"
#include "editor-control/textstore/char_attr.h"
#include "editor-control/textstore/text_store.h"
#include "editor-control/textstore/undo_manager.h"
#include "editor-control/views/tile_manager.h"
#include "editor-control/views/view_settings.h"
#include "platform/macro/macro_dispatch.h"
#include "platform/print/print_document.h"
#include "platform/storage/storage_object.h"
#include "editor-control/model/document_model.h"
#include "editor-control/shell/view_hosts/fragment_rendering.h"
#include "editor-control/clipboard/fragment_host.h"
#include "editor-control/textstore/text_store_table.h"
#include "platform/storage/tests/scratch_path.h"

namespace mavo::ovmavo {
namespace {

using automation::MacroValue;

// A two-bit field in the character flags: 0 is no level, 0x10000 is level 1, and both bits must be
// cleared before another level is written.
constexpr std::uint32_t kLevelBits = 0x30000;

// A live control with text and a summarizer face, the displays set up as a
// finished highlight or abstract leaves them.
class SummarizerDisplayTest : public ControlWindowTest {
 protected:
  // The ASSERT lines end the set-up at the first failure, and the test body is then skipped, so no
  // test runs with a null summarizer_ or without a dispatch object in face_.
  void SetUp() override {
    OpenControl();
    EXPECT_EQ(control_->SetEditMode(1), 1);
    ASSERT_EQ(platform::MacroGetProperty(*control_->GetDocument()->GetDispatch(), u"SummarizerInterface", face_),
              platform::S_OK);
    ASSERT_EQ(face_.Type(), platform::kMacroObject);
    summarizer_ = control_->GetSummarizer();
    ASSERT_NE(summarizer_, nullptr);
  }
  // The macro reference goes first, while the control it belongs to is still open; the base class
  // closes the control afterwards.
  void TearDown() override {
    face_.Clear();
    ControlWindowTest::TearDown();
  }
  // Feeds the text one UTF-16 unit at a time, as keystrokes would arrive, and turns a line feed
  // into the Return control. A failing ASSERT in here or in Level leaves just the helper; the test
  // goes on with whatever text was made.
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
      // The rest of the attribute is read and written back as it was; just the level field is
      // replaced and the may-differ bit added.
      a.flags = (a.flags & ~kLevelBits) | 0x10000 | kCharAttrMayDiffer;
      ASSERT_EQ(Main().WriteCharAttrs(pos, 1, &a), 1);
    }
  }
  // "1" for each unit with a level, "." without, up to the end unit.
  std::string Levels() {
    std::string out;
    // The store counts an end unit after the text, which the loop leaves out: "ab\ncd" has a Count
    // of 6 and gives five characters here.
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
    // ChangeEveryPane serves as a plain visitor: the lambda changes no setting, and one pane with
    // bit 1 of summaryFlags makes the answer true.
    control_->GetTileManager()->ChangeEveryPane([&any](ViewSettings& s) { any = any || (s.draft.summaryFlags & 1u) != 0; });
    return any;
  }
  // Gives the first argument of each wait event in the order they came, as the sink's text form:
  // "i4:1" opens a wait and "i4:0" closes it.
  std::vector<std::string> WaitGuidance() {
    std::vector<std::string> out;
    for (const auto& e : sink_.events) {
      if (e.dispid == kEventWaitGuidance) out.push_back(e.args.empty() ? "" : e.args[0]);
    }
    return out;
  }
  bool Flag(std::uint32_t n) { return control_->HasStatusFlag(n); }
  // Two results are kept apart: the dispatch itself must answer S_OK, while the member's own code,
  // such as 0x010125E8 for an empty text, comes back as the return value for the test to judge.
  std::int32_t Call(const char16_t* name, std::vector<std::int32_t> args = {}) {
    std::vector<MacroValue> values(args.size());
    for (std::size_t i = 0; i < args.size(); ++i) values[i].SetLong(args[i]);
    MacroValue r;
    EXPECT_EQ(platform::MacroCallByName(*face_.payload.object, name, platform::kInvokeMethod, values.data(),
                                        static_cast<std::uint32_t>(values.size()), r),
              platform::S_OK);
    return r.ToLong();
  }
  std::int32_t CallText(const char16_t* name, std::u16string_view text) {
    MacroValue arg;
    // A string_view need not end in a zero, but MacroStringRef is given a bare pointer, so the
    // text is copied into a terminated string that lives until the call is over.
    const std::u16string owned(text);
    arg.SetString(automation::MacroStringRef(owned.c_str()));
    MacroValue r;
    EXPECT_EQ(platform::MacroCallByName(*face_.payload.object, name, platform::kInvokeMethod, &arg, 1, r), platform::S_OK);
    return r.ToLong();
  }
  void Put(const char16_t* name, std::int32_t value) {
    MacroValue v;
    v.SetLong(value);
    EXPECT_EQ(platform::MacroPutProperty(*face_.payload.object, name, v), platform::S_OK);
  }
  // "1" for each unit the first k results cover, "." elsewhere.
  std::string Expected(std::int32_t k) {
    std::string out(static_cast<std::size_t>(Main().Count() - 1), '.');
    const SummaryExtraction& x = summarizer_->Extraction();
    for (std::int32_t i = 0; i < k; ++i) {
      // Results are in order of rank, so the first k are the k best wherever they stand in the
      // text. Their units are indexes into the extracted text; positions turns each into a store
      // position before it is marked. k must not exceed the number of results.
      const SummarySentence& s = summarizer_->Results()[static_cast<std::size_t>(i)];
      for (std::int32_t u = s.start; u < s.start + s.length; ++u) out[static_cast<std::size_t>(x.positions[static_cast<std::size_t>(u)])] = '1';
    }
    return out;
  }
  std::int32_t Events(std::int32_t dispid) {
    return static_cast<std::int32_t>(std::count_if(sink_.events.begin(), sink_.events.end(), [dispid](const auto& e) { return e.dispid == dispid; }));
  }

  // Page 1 printed into a PNG file, its text's pixels sorted by colour.
  struct Inks {
    std::int64_t red = 0, grey = 0, black = 0;
  };
  // Prints through the document's PrintOut member into a scratch file, reads that file back with
  // cairo and sorts its pixels. The destination is cleared before the image is examined, so a
  // later print does not go to the same file.
  Inks PrintedInks() {
    const std::filesystem::path png = platform::testing::ScratchFile("mavo_summary_colours.png");
    platform::SetPrintDestination({png.string(), platform::PrintFileKind::kPng, 1});
    // The member is called with its full list of sixteen arguments; those not set below stay empty
    // values.
    std::vector<MacroValue> args(16);
    args[0].SetLong(1);
    args[1].SetLong(1);
    args[2].SetLong(1);
    args[15].SetBool(true);
    MacroValue r;
    EXPECT_EQ(platform::MacroCallByName(*control_->GetDocument()->GetDispatch(), u"PrintOut", platform::kInvokeMethod,
                                        args.data(), static_cast<std::uint32_t>(args.size()), r),
              platform::S_OK);
    EXPECT_EQ(r.ToLong(), 0);
    platform::ClearPrintDestination();
    Inks inks;
    cairo_surface_t* image = cairo_image_surface_create_from_png(png.c_str());
    EXPECT_EQ(cairo_surface_status(image), CAIRO_STATUS_SUCCESS);
    if (cairo_surface_status(image) == CAIRO_STATUS_SUCCESS) {
      const int stride = cairo_image_surface_get_stride(image);
      const unsigned char* data = cairo_image_surface_get_data(image);
      for (int y = 0; y < cairo_image_surface_get_height(image); ++y) {
        // Rows are stepped by the stride, which is in bytes and may be larger than the width asks
        // for. Cairo keeps each such pixel as one native 32-bit word, so the shifts below hold on
        // either byte order.
        const auto* row = reinterpret_cast<const std::uint32_t*>(data + static_cast<std::ptrdiff_t>(y) * stride);
        for (int x = 0; x < cairo_image_surface_get_width(image); ++x) {
          const int red = (row[x] >> 16) & 0xFF, green = (row[x] >> 8) & 0xFF, blue = row[x] & 0xFF;
          // The bands leave gaps on purpose, so that most blended edge pixels and the white paper
          // count as nothing. A printed grey of 0x808080 has 128 in each channel: its sum of 384
          // is too light for black, and 128 lies between 100 and 150, so it counts as grey.
          if (red > 160 && green < 90 && blue < 90) ++inks.red;
          else if (red + green + blue < 150) ++inks.black;
          else if (std::abs(red - green) < 16 && std::abs(green - blue) < 16 && red > 100 && red < 150) ++inks.grey;
        }
      }
    }
    // Cairo returns an error surface rather than null when the file cannot be read, so the destroy
    // is right on both paths.
    cairo_surface_destroy(image);
    std::filesystem::remove(png);
    return inks;
  }

  // Holds a reference to the summarizer's dispatch object; summarizer_ below is a plain pointer
  // that the fixture does not release.
  MacroValue face_;
  CSmIFace* summarizer_ = nullptr;
};

// Plants a highlight by hand, takes it away with Status 0, and then walks the undo log back and
// forth to show that text and display are separate steps.
TEST_F(SummarizerDisplayTest, StatusZeroTakesTheHighlightAwayAsAStepOfItsOwn) {
  CUndoManager& log = *control_->GetUndoManager();
  // Closes any step left open by the set-up, so that the typing below starts one of its own.
  static_cast<void>(log.EndStep());
  Type(u"ab\ncd");
  Level(1, 4);
  static_cast<void>(summarizer_->SetFlags(CSmIFace::kResultFromLibrary | CSmIFace::kHighlightShown));  // always 1
  // Start 1 and length 3 cover units 1 to 3, the same "b", line feed and "c" that Level(1, 4)
  // marked.
  summarizer_->SetResults({{1, 3}});
  const std::uint32_t documentFlags = control_->GetDocumentStateFlags();
  ASSERT_EQ(Status(), 1);
  ASSERT_TRUE(Flag(72));
  // Drops the events of typing and preparation, so the wait events compared below come from the
  // removal alone.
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
  EXPECT_EQ(Status(), 1);
  EXPECT_TRUE(Flag(72));
  EXPECT_EQ(summarizer_->Results(), (std::vector<SummarySentence>{{1, 3}}));
  ASSERT_EQ(log.Redo(), 1);
  EXPECT_EQ(Status(), 0);
  EXPECT_FALSE(Flag(72));
  EXPECT_EQ(Levels(), ".....");
  ASSERT_EQ(log.Undo(), 1);
  ASSERT_EQ(log.Undo(), 1);
  EXPECT_EQ(testing::MainTextOf(*control_), u"ab\nc") << "the second undo takes the last typing";
}

// In "ab\ncd\nef" the middle paragraph holds units 3 to 5 with its line feed. The test sets by
// hand the four things an abstract consists of: levels on "cd", a filter range, the pane bit and
// the summarizer's flag. Status 0 has to undo all of them.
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
  EXPECT_EQ(Levels(), "........");
}

// Runs five pairs of display and written value, none of which may change anything: zero with no
// display shown, and other values while one is shown.
TEST_F(SummarizerDisplayTest, OnlyZeroWithADisplayShownDoesAnything) {
  CUndoManager& log = *control_->GetUndoManager();
  static_cast<void>(log.EndStep());
  Type(u"abc");
  Level(0, 2);
  static_cast<void>(summarizer_->SetFlags(CSmIFace::kResultFromLibrary));  // always 1
  const struct {
    std::uint32_t display;
    std::int32_t value;
  } cases[] = {{0, 0}, {CSmIFace::kHighlightShown, 1}, {CSmIFace::kHighlightShown, 2},
               {CSmIFace::kAbstractWhole, -1}, {CSmIFace::kAbstractShown, 999}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.value);
    if (c.display) static_cast<void>(summarizer_->SetFlags(c.display));  // always 1
    // Taken after the case's display flag is set and before the write, so the comparison covers
    // the write alone. The typing step is still open here; an equal undo count shows that the
    // write did not close it.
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

// Writing an empty value to the document's SummarizerInterface property drops the summarizer, and
// its highlight must not be left behind in the text.
TEST_F(SummarizerDisplayTest, LettingTheSummarizerGoTakesItsDisplayWithIt) {
  Type(u"abc");
  Level(0, 3);
  static_cast<void>(summarizer_->SetFlags(CSmIFace::kResultFromLibrary | CSmIFace::kHighlightShown));  // always 1
  ASSERT_TRUE(Flag(72));
  MacroValue nothing;
  ASSERT_EQ(platform::MacroPutProperty(*control_->GetDocument()->GetDispatch(), u"SummarizerInterface", nothing),
            platform::S_OK);
  // The document is asked for its summarizer, with false as the argument, instead of going through
  // summarizer_, which was fetched before the object was let go.
  EXPECT_EQ(DocumentOf(*control_)->GetSummarizer(false), nullptr);
  EXPECT_FALSE(Flag(72));
  EXPECT_EQ(Levels(), "...");
}

// Typing raises kTextMayHaveChanged, which tells the summarizer to compare its extraction with the
// text. While kRunning is set the same typing must leave the flag down, since a running operation
// changes the text itself.
TEST_F(SummarizerDisplayTest, ARelayoutOfTheTextMakesTheSummarizerCompareItUnlessItsOwnOperationRuns) {
  summarizer_->ClearFlags(CSmIFace::kTextMayHaveChanged);
  Type(u"ab");
  EXPECT_EQ(summarizer_->TestFlag(CSmIFace::kTextMayHaveChanged), 1);
  summarizer_->ClearFlags(CSmIFace::kTextMayHaveChanged);
  static_cast<void>(summarizer_->SetFlags(CSmIFace::kRunning));  // always 1
  Type(u"c");
  EXPECT_EQ(summarizer_->TestFlag(CSmIFace::kTextMayHaveChanged), 0);
  summarizer_->ClearFlags(CSmIFace::kRunning);
}


// Seven paragraphs of one sentence each, the last without a line feed. Tests rely on this
// one-to-one match: a count of chosen sentences is also a count of paragraphs.
constexpr std::u16string_view kSevenSentences =
    u"東京の天気は晴れ。\n大阪は雨。\n東京の気温。\n名古屋は曇り。\n京都の天気。\n東京の空。\n札幌は雪。";

TEST_F(SummarizerDisplayTest, AHighlightMarksTheFirstSentencesOfTheRateAndKeepsTheDocumentUnchanged) {
  Type(kSevenSentences);
  const std::uint32_t documentFlags = control_->GetDocumentStateFlags();
  // A single colour fills all three levels of colors[1], which the loop below checks; with two,
  // the last one given is repeated for the third level.
  ASSERT_EQ(Call(u"Highlight", {0x000000FF}), 0);
  ASSERT_EQ(summarizer_->Results().size(), 7u);
  EXPECT_EQ(Status(), 1);
  EXPECT_TRUE(Flag(72));
  EXPECT_EQ(summarizer_->AppliedCount(), 3) << "half of seven";
  EXPECT_EQ(Levels(), Expected(3));
  EXPECT_NE(Levels(), std::string(Levels().size(), '.'));
  for (std::int32_t level : {1, 2, 3}) EXPECT_EQ(summarizer_->colors[1][level - 1], 0x000000FFu) << level;
  EXPECT_EQ(control_->GetDocumentStateFlags(), documentFlags) << "showing a summary changes no document bit";
  // A smaller rate takes the levels of the sentences it no longer selects.
  Put(u"Rate", 20);
  // At a rate of 20, seven sentences give 1.4, and one is kept, so two of the three sentences
  // marked before must lose their levels.
  ASSERT_EQ(Call(u"Highlight", {0x10, 0x20}), 0);
  EXPECT_EQ(Levels(), Expected(1));
  EXPECT_EQ(summarizer_->colors[1][1], 0x20u);
  EXPECT_EQ(summarizer_->colors[1][2], 0x20u) << "the third level takes the second's colour";
  EXPECT_EQ(Call(u"Highlight", {1, 2, 3, 4}), 0x01010001) << "more than three colours";
  std::vector<CSmIFace::LevelRun> runs;
  // The refused call with four colours left the display alone: there is still the single run of
  // the rate of 20. A run's end is exclusive, its start plus the sentence's length.
  ASSERT_EQ(summarizer_->FillSummaryArray(runs), 0);
  ASSERT_EQ(runs.size(), 1u);
  const SummarySentence& best = summarizer_->Results()[0];
  EXPECT_EQ(runs[0].start, summarizer_->Extraction().positions[static_cast<std::size_t>(best.start)]);
  EXPECT_EQ(runs[0].end, runs[0].start + best.length);
}

// Printed, the highlighted sentences take their level's character colour and
// every other character the grey of a printed page; without grey-out the rest
// keeps its own colour, and without the display every character does.
TEST_F(SummarizerDisplayTest, APrintedPageShowsTheHighlightInItsLevelColourAndTheRestGrey) {
  Type(kSevenSentences);
  // CharacterColor is indexed, so the put carries two arguments, the level and then the colour;
  // level 1 lands in colors[0][0]. In these colour values red is the low byte, which is why 0xFF
  // prints as red.
  std::vector<MacroValue> both(2);
  both[0].SetLong(1);
  both[1].SetLong(0x000000FF);
  MacroValue ignored;
  ASSERT_EQ(platform::MacroCallByName(*face_.payload.object, u"CharacterColor", platform::kInvokePut, both.data(), 2, ignored),
            platform::S_OK);
  ASSERT_EQ(summarizer_->colors[0][0], 0x000000FFu);
  // Printed after the colour is set but before any highlight, so it shows that the colour alone
  // has no effect and gives the black count the later pages are measured against.
  const Inks plain = PrintedInks();
  EXPECT_GT(plain.black, 0);
  EXPECT_EQ(plain.red, 0);

  ASSERT_EQ(Call(u"Highlight"), 0);
  const Inks shown = PrintedInks();
  EXPECT_GT(shown.red, 0) << "the chosen sentences";
  EXPECT_GT(shown.grey, 0) << "the others, 0x808080 on a printed page";
  // A twentieth is allowed for dark edge pixels and the like; a strict zero would make the test
  // depend on how glyphs are drawn.
  EXPECT_LT(shown.black, plain.black / 20) << "no character keeps its black";
  EXPECT_EQ(summarizer_->grayColor, 0x00808080u);

  Put(u"Grayout", 0);
  const Inks noGrey = PrintedInks();
  EXPECT_GT(noGrey.red, 0);
  // Three of the seven sentences are coloured and four go back to black, so a quarter of the plain
  // page's black is a loose lower bound.
  EXPECT_GT(noGrey.black, plain.black / 4) << "the others in their own colour";

  PutStatus(0);
  const Inks removed = PrintedInks();
  EXPECT_EQ(removed.red, 0);
  EXPECT_GT(removed.black, 0);
}

// With RespectCharacter the characters that stand out by their size weigh:
// the large last sentence comes before the text's first.
TEST_F(SummarizerDisplayTest, RespectingCharactersRanksALargeSentenceFirst) {
  const std::u16string_view text = u"あいう。\nかきく。\nさしす。\nたちつ。";
  Type(text);
  // Each of the first three lines takes five units with its line feed, so the last line feed is at
  // 14 and the large sentence starts at 15.
  const auto last = static_cast<std::int32_t>(text.rfind(u'\n')) + 1;
  for (std::int32_t pos = last; pos + 1 < Main().Count(); ++pos) {
    CharAttr a;
    ASSERT_TRUE(Main().GetCharAttr(pos, a));
    a.charSize = 9000;
    a.flags |= kCharAttrMayDiffer;
    ASSERT_EQ(Main().WriteCharAttrs(pos, 1, &a), 1);
  }
  const auto firstResultAt = [this] {
    // Turns the best result's start into a store position. at(0) throws when there are no results,
    // which fails the test instead of reading past the end.
    return summarizer_->Extraction().positions[static_cast<std::size_t>(summarizer_->Results().at(0).start)];
  };
  ASSERT_EQ(Call(u"Highlight"), 0);
  EXPECT_EQ(firstResultAt(), 0) << "without the weights the text's first sentence leads";
  Put(u"RespectCharacter", 1);
  ASSERT_EQ(Call(u"Highlight"), 0);
  EXPECT_EQ(firstResultAt(), last);
  // Switching the property off must bring the first ranking back, so the weights cannot be left
  // over from the run before.
  Put(u"RespectCharacter", 0);
  ASSERT_EQ(Call(u"Highlight"), 0);
  EXPECT_EQ(firstResultAt(), 0);
}

// IEdit.xovCopySummarizeContents: the highlighted sentences in text order as
// a fragment of their own, a line feed after each that ends without one
// before a sentence of another paragraph; nothing while no summary shows.
TEST_F(SummarizerDisplayTest, TheSummaryCopyHoldsTheChosenSentencesOneAfterTheOther) {
  Type(u"東京の天気は晴れ。大阪は雨。\n東京の気温。名古屋は曇り。\n京都の天気。東京の空。\n札幌は雪。");
  MacroValue edit;
  ASSERT_EQ(platform::MacroGetProperty(*control_->GetDocument()->GetDispatch(), u"Edit", edit), platform::S_OK);
  const auto copy = [&edit](std::int32_t& code) {
    MacroValue result;
    // The member reports its code through a reference argument and returns the content separately.
    // The -5 is neither of the codes expected below, so a member that leaves the argument
    // unwritten is noticed.
    result.SetLong(-5);
    MacroValue arg;
    arg.SetReference(&result);
    MacroValue r;
    EXPECT_EQ(platform::MacroCallByName(*edit.payload.object, u"xovCopySummarizeContents", platform::kInvokeMethod,
                                        &arg, 1, r),
              platform::S_OK);
    code = result.ToLong();
    return r;
  };
  std::int32_t code = 0;
  EXPECT_EQ(copy(code).Type(), platform::kMacroEmpty);
  EXPECT_EQ(code, 0x010125EA) << "no summary yet";

  Put(u"Rate", 50);
  ASSERT_EQ(Call(u"Highlight"), 0);
  std::vector<CSmIFace::LevelRun> runs;
  ASSERT_EQ(summarizer_->FillSummaryArray(runs), 0);
  ASSERT_GE(runs.size(), 2u);
  const std::u16string text = testing::MainTextOf(*control_);
  std::u16string expected;
  for (std::size_t i = 0; i < runs.size(); ++i) {
    const std::u16string run = text.substr(static_cast<std::size_t>(runs[i].start),
                                           static_cast<std::size_t>(runs[i].end - runs[i].start));
    expected += run;
    // With "東京の天気は晴れ。" at 0 to 8 and the next run at 15, the search from 9 finds the line feed at
    // 14, which is before 15, so one is added. If the next run started at 9, in the same
    // paragraph, 14 would not be less and none is added. A search that finds nothing gives npos,
    // the largest value, which also adds none.
    if (i + 1 < runs.size() && run.back() != u'\n' &&
        text.find(u'\n', static_cast<std::size_t>(runs[i].end)) < static_cast<std::size_t>(runs[i + 1].start)) {
      expected += u'\n';
    }
  }
  ASSERT_NE(expected.find(u'\n'), std::u16string::npos) << "the rate picks sentences of two paragraphs";

  MacroValue content = copy(code);
  EXPECT_EQ(code, 0);
  ASSERT_EQ(content.Type(), platform::kMacroObject);
  void* held = nullptr;
  // QueryInterface hands over a reference that must be released. The shared pointer from
  // GetStorage keeps the storage itself alive, so the interface can go before the fragment is
  // loaded.
  ASSERT_EQ(content.payload.object->QueryInterface(platform::IStorageObject::kIid, &held), platform::S_OK);
  auto* storage = static_cast<platform::IStorageObject*>(held);
  std::shared_ptr<platform::Storage> fragment = storage->GetStorage();
  storage->Release();
  ASSERT_NE(fragment, nullptr);
  std::unique_ptr<LoadedFragment> loaded = LoadFragmentDocument(*fragment, 6, control_->Parts());
  ASSERT_NE(loaded, nullptr);
  CTextStore* copied = nullptr;
  ASSERT_TRUE(loaded->Model()->GetTextStoreTable()->FindStore(CTextStoreTable::kMainText, copied));
  // The copied store has an end unit too, which is left out of the comparison.
  std::u16string units(static_cast<std::size_t>(copied->Count() - 1), u'\0');
  ASSERT_EQ(copied->ReadUnits(0, copied->Count() - 1, units.data()), copied->Count() - 1);
  EXPECT_EQ(units, expected);
  EXPECT_EQ(testing::MainTextOf(*control_), text) << "the document is not changed";

  PutStatus(0);
  EXPECT_EQ(copy(code).Type(), platform::kMacroEmpty);
  EXPECT_EQ(code, 0x010125EA) << "the levels went with the display";
}

// Makes two highlights with different rates, repeats the second, and uses the undo log to show
// that the repeat left no trace.
TEST_F(SummarizerDisplayTest, ARepeatedHighlightDoesNothingAndAnUndoBringsBackTheOneBefore) {
  Type(kSevenSentences);
  CUndoManager& log = *control_->GetUndoManager();
  ASSERT_EQ(Call(u"Highlight"), 0);
  const std::string three = Levels();
  Put(u"Rate", 20);
  ASSERT_EQ(Call(u"Highlight"), 0);
  const std::string one = Levels();
  // Without a visible difference between the two rates, the check after the undo would prove
  // nothing.
  ASSERT_NE(one, three);
  // The same rate again: no record, and the caret stays where the user put it.
  ASSERT_EQ(control_->GetEditCaret()->SetLocation(2, 1, CEditCaret::kPlaceAgain), 1);
  const auto caret = control_->GetEditCaret()->GetLocation();
  const std::uint32_t steps = log.UndoCount();
  ASSERT_EQ(Call(u"Highlight"), 0);
  EXPECT_EQ(log.UndoCount(), steps);
  EXPECT_EQ(control_->GetEditCaret()->GetLocation().line, caret.line);
  EXPECT_EQ(control_->GetEditCaret()->GetLocation().position, caret.position);
  sink_.events.clear();
  // One undo is enough to reach the highlight of three sentences, because the repeated call
  // recorded no step in between.
  ASSERT_EQ(log.Undo(), 1);
  EXPECT_EQ(Levels(), three);
  EXPECT_EQ(summarizer_->AppliedCount(), 3);
  EXPECT_EQ(Status(), 1);
  EXPECT_EQ(summarizer_->Results().size(), 7u);
  EXPECT_EQ(Events(kEventSummarizeStatusChanged), 1);
}

// Takes the abstract through its two forms. At a rate of 100 there is nothing to hide, so
// kAbstractWhole is set and the panes stay unfiltered; at 30 the filter, the pane bit and flag 71
// come on. Status reads 2 for both.
TEST_F(SummarizerDisplayTest, AnAbstractHidesTheParagraphsWithoutSummaryAndOfEverySentenceHidesNothing) {
  Type(kSevenSentences);
  Put(u"Rate", 100);
  ASSERT_EQ(Call(u"Abstract"), 0);
  EXPECT_EQ(Status(), 2);
  EXPECT_EQ(summarizer_->TestFlag(CSmIFace::kAbstractWhole), 1);
  EXPECT_EQ(summarizer_->TestFlag(CSmIFace::kAbstractShown), 0);
  EXPECT_FALSE(PanesFiltered());
  EXPECT_FALSE(Flag(71));
  Put(u"Rate", 30);
  ASSERT_EQ(Call(u"Abstract"), 0);
  EXPECT_EQ(Status(), 2);
  EXPECT_TRUE(Flag(71));
  EXPECT_TRUE(PanesFiltered());
  // One range per paragraph holding a chosen sentence, and the final unit.
  EXPECT_EQ(Filter().GetCount(CParagraphFilter::kSummary), summarizer_->AppliedCount() + 1);
  for (std::int32_t i = 0; i < summarizer_->AppliedCount(); ++i) {
    const std::int32_t at = summarizer_->Extraction().positions[static_cast<std::size_t>(summarizer_->Results()[static_cast<std::size_t>(i)].start)];
    EXPECT_EQ(Filter().IsInRange(at, CParagraphFilter::kSummary), 1) << i;
  }
  // While the panes show an abstract a highlight may replace it; a filter of another making refuses it.
  ASSERT_EQ(Call(u"Highlight"), 0);
  EXPECT_FALSE(PanesFiltered());
  EXPECT_EQ(Filter().GetCount(CParagraphFilter::kSummary), 0);
  control_->GetTileManager()->ChangeEveryPane([](ViewSettings& v) { v.draft.summaryFlags |= 1u; });
  // The new rate keeps the Highlight call from being a repeat of the one shown, which would be
  // answered as done; the refusal can then come from the pane bit set by hand.
  Put(u"Rate", 60);
  EXPECT_EQ(Call(u"Highlight"), 0x010125E7);
  EXPECT_EQ(Call(u"Abstract"), 0x010125E7);
}

// Both commands refuse with the same code, and Status then reads 999, neither the 0 of a removed
// display nor the 1 or 2 of a shown one.
TEST_F(SummarizerDisplayTest, AnEmptyTextHasNothingToShow) {
  EXPECT_EQ(Call(u"Highlight"), 0x010125E8);
  EXPECT_EQ(Call(u"Abstract"), 0x010125E8);
  EXPECT_EQ(Status(), 999);
}

// The unit 6 at position 2 has no level, yet it must not part "ab" from "cd": they become the
// range 0 to 5. The "e" at position 5 has no level either but is ordinary text, so "f" gets a
// range of its own from 6 to 7.
TEST_F(SummarizerDisplayTest, SelectAllMakesOneRangeOfSentencesPartedOnlyByUnitsSix) {
  Type(u"abcdefg");
  const char16_t six = 6;
  ASSERT_EQ(Main().InsertUnitsDefault(2, 1, &six), 1);  // a b 6 c d e f g
  Level(0, 2);
  Level(3, 5);
  Level(6, 7);
  sink_.events.clear();
  ASSERT_EQ(control_->IsRedrawOn(), 1);
  // IsRedrawOn is expected to give 0 or 1; -2 would remain if the range event never arrived.
  int redrawWhileSelecting = -2;
  sink_.answer = [&](std::int32_t dispid, platform::MacroValueRecord*) {
    if (dispid == kEventRangeStatusChanged) redrawWhileSelecting = control_->IsRedrawOn();
  };
  ASSERT_EQ(Call(u"SelectAll"), 0);
  // The handler refers to a local variable of this test, so it must be taken off before the test
  // ends and further events come in.
  sink_.answer = nullptr;
  EXPECT_EQ(redrawWhileSelecting, 0) << "the panes do not redraw while the ranges are made";
  EXPECT_EQ(control_->IsRedrawOn(), 1);
  CEditRange* list = control_->GetEditPublic()->GetRangeList();
  ASSERT_NE(list, nullptr);
  ASSERT_EQ(list->Count(), 2);
  EXPECT_EQ(list->GetRange(0, true)->NormalizedStart().position, 0);
  EXPECT_EQ(list->GetRange(0, true)->NormalizedEnd().position, 5) << "a b, the unit 6 and c d: one range";
  EXPECT_EQ(list->GetRange(1, true)->NormalizedStart().position, 6);
  EXPECT_EQ(list->GetRange(1, true)->NormalizedEnd().position, 7);
  const auto last = std::find_if(sink_.events.rbegin(), sink_.events.rend(),
                                 [](const auto& e) { return e.dispid == kEventRangeStatusChanged; });
  ASSERT_NE(last, sink_.events.rend());
  EXPECT_EQ(last->args, (std::vector<std::string>{"i4:1", "i4:2"}));
  EXPECT_EQ(summarizer_->TestFlag(CSmIFace::kSelectAllLast), 1);
}

// Builds the twelve units of one block marker. The brace list keeps the zero units as part of the
// string, which a zero-terminated literal would not.
std::u16string MarkTag(char16_t code) { return {28, 32, 12, 0, code, 0, 0, 0, 12, 0, 32, 31}; }

// The caret stands inside "cd", so the block goes in front of that paragraph and after the line
// feed of "ab". Code 96 marks the opening of the block and 97 its close; bit 0x800 of the document
// state is set while the block is held.
TEST_F(SummarizerDisplayTest, ASummaryBlockGoesBeforeTheCaretsParagraphOnceAndComesOutWithItsMarkers) {
  Type(u"ab\ncd");
  ASSERT_EQ(control_->GetEditCaret()->SetLocation(1, 1, CEditCaret::kPlaceAgain), 1);
  const std::u16string text = testing::MainTextOf(*control_);
  ASSERT_EQ(CallText(u"Insert", u"要約"), 0);
  EXPECT_EQ(testing::MainTextOf(*control_), u"ab\n" + MarkTag(96) + u"\n要約\n" + MarkTag(97) + u"\ncd");
  EXPECT_NE(control_->GetDocumentStateFlags() & 0x800u, 0u);
  EXPECT_EQ(summarizer_->TestFlag(CSmIFace::kTextMayHaveChanged), 1);
  EXPECT_EQ(CallText(u"Insert", u"again"), 0x010125E9);
  // Type 2 keeps the markers; the block is still held.
  ASSERT_EQ(Call(u"Delete", {2}), 0);
  EXPECT_EQ(testing::MainTextOf(*control_), u"ab\n" + MarkTag(96) + u"\n" + MarkTag(97) + u"\ncd");
  ASSERT_EQ(Call(u"Delete"), 0);
  EXPECT_EQ(testing::MainTextOf(*control_), text);
  EXPECT_EQ(control_->GetDocumentStateFlags() & 0x800u, 0u);
  EXPECT_EQ(Call(u"Delete"), 0) << "no block: nothing to do";
  // A block whose closing marker went: refused, nothing removed.
  ASSERT_EQ(CallText(u"Insert", u""), 0);
  const std::u16string open = testing::MainTextOf(*control_);
  const auto closing = static_cast<std::int32_t>(open.find(MarkTag(97)));
  // Twelve units are one whole marker, so the opening one is left without its partner. Delete must
  // then refuse and leave every remaining unit where it is.
  ASSERT_EQ(Main().DeleteUnits(closing, 12), 12);
  const std::u16string broken = testing::MainTextOf(*control_);
  EXPECT_EQ(Call(u"Delete"), 0x01010001);
  EXPECT_EQ(testing::MainTextOf(*control_), broken);
}

}  // namespace
}  // namespace mavo::ovmavo
