// A macro marks a run of whole papers as an overlay through the page styles:
// the text gets its start and end marks with the mode, the papers become the
// overlay's, and a run the layout cannot take is refused with its message.

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <limits>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "editor-control/attributes/page_style_record.h"
#include "editor-control/attributes/style_record_defaults.h"
#include "editor-control/attributes/style_table.h"
#include "editor-control/automation/macro_value.h"
#include "editor-control/caret/edit_caret.h"
#include "editor-control/docfile/tests/document_file_fixture.h"
#include "editor-control/layout/layout_area.h"
#include "editor-control/layout/layout_manager.h"
#include "editor-control/layout/layout_page.h"
#include "editor-control/shell/core/tests/control_text.h"
#include "editor-control/shell/core/vantor_control.h"
#include "editor-control/shell/document/members/vantor_document.h"
#include "editor-control/textstore/page_control_tags.h"
#include "editor-control/textstore/text_store.h"
#include "editor-control/textstore/undo_manager.h"
#include "editor-control/shell/document/page_setup/tests/printed_pdf_pages.h"
#include "platform/macro/macro_dispatch.h"
#include "platform/macro/macro_runtime.h"

namespace mavo::ovmavo {
namespace {

using namespace platform;
using automation::MacroStringRef;
using automation::MacroValue;

constexpr std::int32_t kNoPage = 0x010110A4;
constexpr std::int32_t kOnePaper = 0x010110A9;
constexpr std::int32_t kPaperInBetween = 0x010110AB;
constexpr std::int32_t kNotOverlayPaper = 0x010110A8;

class PageStyleOverlayTest : public DocumentFileTest {
 protected:
  void SetUp() override {
    DocumentFileTest::SetUp();
    editor_ = std::make_unique<Editor>(frame_);
    ASSERT_EQ(editor_->Control().SetEditMode(1), 1);
  }
  void TearDown() override {
    held_.clear();
    editor_.reset();
    DocumentFileTest::TearDown();
  }
  IUvraObject* Object(IUvraObject& parent, std::u16string_view name) {
    MacroValue v;
    EXPECT_EQ(MacroGetProperty(parent, name, v), S_OK);
    if (v.Type() != kMacroObject) return nullptr;
    held_.push_back(std::move(v));
    return held_.back().payload.object;
  }
  std::int32_t Call(IUvraObject& object, std::u16string_view name, MacroValue* args = nullptr, std::uint32_t n = 0) {
    MacroValue r;
    EXPECT_EQ(MacroCallByName(object, name, kInvokeMethod, args, n, r), S_OK);
    return r.ToLong();
  }
  // Pages of their own, one paper each.
  void TypePages(const std::vector<std::u16string>& texts) {
    IUvraObject* edit = Object(editor_->Doc(), u"Edit");
    ASSERT_NE(edit, nullptr);
    for (std::size_t i = 0; i < texts.size(); ++i) {
      if (i > 0) {
        ASSERT_EQ(Call(*edit, u"InsertPageBreak"), 0);
      }
      MacroStringRef s;
      s.AppendChars(texts[i].data(), static_cast<std::uint32_t>(texts[i].size()));
      MacroValue text;
      text.SetString(s);
      ASSERT_EQ(Call(*edit, u"Insert", &text, 1), 0);
    }
  }
  std::int32_t OverlayPageSet(std::int32_t start, std::int32_t end, std::int32_t mode) {
    IUvraObject* styles = Object(editor_->Doc(), u"PageStyles");
    EXPECT_NE(styles, nullptr);
    MacroValue args[3];
    args[0].SetLong(start);
    args[1].SetLong(end);
    args[2].SetLong(mode);
    return styles ? Call(*styles, u"OverlayPageSet", args, 3) : -1;
  }
  // The overlay marks of the main text in order: kind and the value they carry.
  std::vector<std::pair<int, std::uint32_t>> Marks() {
    CTextStore& main = testing::MainTextStore(editor_->Control());
    std::vector<std::pair<int, std::uint32_t>> marks;
    for (std::int32_t pos = 0; pos < main.Count(); ++pos) {
      CPageControlTags tags(&main);
      if (!tags.Bind(&main, pos)) continue;
      PageControlHeader h;
      tags.GetHeader(h);
      if (h.subtype == 80 || h.subtype == 81) marks.emplace_back(h.subtype, h.value32);
      pos += tags.Length() - 1;
    }
    return marks;
  }
  CALayoutManager& Layout() { return *editor_->Control().GetLayoutManager(); }

  std::unique_ptr<Editor> editor_;
  std::vector<MacroValue> held_;
};

TEST_F(PageStyleOverlayTest, WholePapersGetTheMarksAndBecomeTheOverlay) {
  TypePages({u"one", u"two", u"three", u"four"});
  ASSERT_EQ(OverlayPageSet(2, 3, 1), 0);
  const std::vector<std::pair<int, std::uint32_t>> expected = {{80, 1}, {81, 1}};
  EXPECT_EQ(Marks(), expected);
  ASSERT_GE(Layout().PageCount(), 4);
  // The marked run opens on the second page's paper and closes on the third's.
  EXPECT_FALSE(Layout().IsOverlayPaper(Layout().GetPaperOfPage(0)));
  EXPECT_TRUE(Layout().IsOverlayPaper(Layout().GetPaperOfPage(1)));
  EXPECT_TRUE(Layout().IsOverlayPaper(Layout().GetPaperOfPage(2)));
  EXPECT_FALSE(Layout().IsOverlayPaper(Layout().GetPaperOfPage(3)));
  // A run around overlay papers is refused and adds no mark.
  EXPECT_EQ(OverlayPageSet(1, 4, 0), kPaperInBetween);
  EXPECT_EQ(Marks(), expected);
}

// Whole lines copied and pasted by name: onto a page off the overlay the
// overlay's marks go along; onto a page of the overlay they are left out,
// and a page-style line is refused with the paste's message and changes
// nothing.
TEST_F(PageStyleOverlayTest, LinesPastedOntoAnOverlayPaperTakeNoMarksAndNoPageStyleLine) {
  // Another document's line of a page style of its own and the line after it, copied by name.
  Editor source(frame_);
  CVantorControl& from = source.Control();
  PageStyleRecord record{};
  InitListPageStyleRecord(record, false, false, false);
  std::uint16_t key = 0;
  ASSERT_EQ(from.GetStyleTable()->AddPageStyle(record, u"K", &key), CStyleTable::kAdded);
  CTextStore& text = testing::MainTextStore(from);
  ASSERT_EQ(text.InsertUnitsDefault(0, 2, u"x\n"), 2);
  std::int32_t length = 0;
  CPageControlTags style(&text);
  ASSERT_TRUE(style.InsertTag(0, CPageControlTags::kPageBreak, key, 0, nullptr, 0, length));
  ASSERT_EQ(text.InsertUnitsDefault(length, 1, u"\n"), 1);
  from.GetLayoutManager()->Reset();
  ASSERT_EQ(from.GetLayoutManager()->IsLayoutEmpty(), 1);
  const auto copyStyleLines = [&] {
    EXPECT_EQ(from.GetEditCaret()->SelectRange(0, length + 2, 2), 1);
    MacroValue theirs = source.Get(u"Ranges");
    MacroValue range;
    EXPECT_EQ(MacroCallByName(*theirs.payload.object, u"Add", kInvokeMethod, nullptr, 0, range), S_OK);
    return range.Type() == kMacroObject ? Call(*range.payload.object, u"Copy") : -1;
  };

  // Each case in a document of four pages whose middle two are the overlay,
  // as the overlay's setting leaves them.
  const std::vector<std::pair<int, std::uint32_t>> marks = {{80, 1}, {81, 1}};
  const auto fresh = [&] {
    held_.clear();
    editor_ = std::make_unique<Editor>(frame_);
    ASSERT_EQ(editor_->Control().SetEditMode(1), 1);
    TypePages({u"one", u"two", u"three", u"four"});
    ASSERT_EQ(OverlayPageSet(2, 3, 1), 0);
    ASSERT_TRUE(Layout().IsOverlayPaper(Layout().GetPaperOfPage(1)));
    ASSERT_EQ(Marks(), marks);
  };
  const auto find = [&](std::u16string_view what) {
    return static_cast<std::int32_t>(testing::MainTextOf(editor_->Control()).find(what));
  };
  // The overlay's lines with their marks, copied by IRange.Copy.
  const auto copyOverlay = [&] {
    CTextStore& main = testing::MainTextStore(editor_->Control());
    std::int32_t start = -1;
    std::int32_t end = -1;
    CPageControlTags tags(&main);
    for (std::int32_t pos = 0; pos < main.Count(); ++pos) {
      if (!tags.Bind(&main, pos)) continue;
      PageControlHeader h;
      tags.GetHeader(h);
      if (h.subtype == 80) start = pos;
      if (h.subtype == 81) end = pos;
    }
    EXPECT_EQ(editor_->Control().GetEditCaret()->SelectRange(start, end + 1, 2), 1);
    IUvraObject* ranges = Object(editor_->Doc(), u"Ranges");
    MacroValue range;
    EXPECT_EQ(MacroCallByName(*ranges, u"Add", kInvokeMethod, nullptr, 0, range), S_OK);
    return range.Type() == kMacroObject ? Call(*range.payload.object, u"Copy") : -1;
  };
  // IEdit.Paste with the caret on the line holding a position.
  const auto pasteAt = [&](std::int32_t position) {
    EXPECT_EQ(editor_->Control().GetEditCaret()->JumpToPosition(position, CEditCaret::kPlaceAgain), 1);
    IUvraObject* edit = Object(editor_->Doc(), u"Edit");
    return edit ? Call(*edit, u"Paste") : -1;
  };

  ASSERT_NO_FATAL_FAILURE(fresh());
  ASSERT_EQ(copyOverlay(), 0);
  ASSERT_EQ(pasteAt(find(u"two")), 0);
  EXPECT_EQ(Marks(), marks) << "none came onto the overlay";
  EXPECT_NE(find(u"two"), static_cast<std::int32_t>(testing::MainTextOf(editor_->Control()).rfind(u"two")));

  ASSERT_NO_FATAL_FAILURE(fresh());
  ASSERT_EQ(copyOverlay(), 0);
  ASSERT_EQ(pasteAt(0), 0);
  EXPECT_EQ(Marks().size(), 4u) << "off the overlay the marks came";

  ASSERT_NO_FATAL_FAILURE(fresh());
  const std::u16string before = testing::MainTextOf(editor_->Control());
  ASSERT_EQ(copyStyleLines(), 0);
  EXPECT_EQ(pasteAt(find(u"two")), 0x010101A3);
  EXPECT_EQ(testing::MainTextOf(editor_->Control()), before);
}

TEST_F(PageStyleOverlayTest, AnEndPastTheTextIsTheLastPage) {
  TypePages({u"one", u"two", u"three"});
  ASSERT_EQ(OverlayPageSet(2, 40, 0), 0);
  const std::vector<std::pair<int, std::uint32_t>> expected = {{80, 0}, {81, 0}};
  EXPECT_EQ(Marks(), expected);
  EXPECT_TRUE(Layout().IsOverlayPaper(Layout().GetPaperOfPage(2)));
  EXPECT_FALSE(Layout().IsOverlayPaper(Layout().GetPaperOfPage(0)));
}

TEST_F(PageStyleOverlayTest, RunsTheLayoutCannotTakeAreRefusedWithoutMarks) {
  TypePages({u"one", u"two", u"three"});
  const struct {
    const char* what;
    std::int32_t start, end, expected;
  } cases[] = {
      {"one page", 2, 2, kOnePaper},
      {"start after end", 3, 1, kNoPage},
      {"no page 0", 0, 2, kNoPage},
      {"start past the text", 7, 9, kNoPage},
      {"end past the text from the last page", 3, 9, kOnePaper},
      {"end before the first page", 2, 0, kNoPage},
      {"the least numbers", std::numeric_limits<std::int32_t>::min(), std::numeric_limits<std::int32_t>::min(),
       kNoPage},
      {"end the least number", 2, std::numeric_limits<std::int32_t>::min(), kNoPage},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(OverlayPageSet(c.start, c.end, 0), c.expected);
    EXPECT_TRUE(Marks().empty());
  }
}

// IEdit.OverlayChange at the caret, step by step on one document: off an
// overlay paper the check refuses with its message; on one, the mode of the
// page's style number + 1 changes nothing, another mode puts the overlay's
// lines back carrying 1 on a page of style 0, and mode 0 takes the overlay
// away (from any of its pages), its papers with it.
TEST_F(PageStyleOverlayTest, AnOverlayChangeAtTheCaretChangesOrRemovesTheOverlayOfItsPaper) {
  TypePages({u"one", u"two", u"three", u"four"});
  const std::u16string typed = testing::MainTextOf(editor_->Control());
  ASSERT_EQ(OverlayPageSet(2, 3, 0), 0);
  IUvraObject* edit = Object(editor_->Doc(), u"Edit");
  ASSERT_NE(edit, nullptr);
  CEditCaret& caret = *editor_->Control().GetEditCaret();
  using Marks_ = std::vector<std::pair<int, std::uint32_t>>;
  const Marks_ zero = {{80, 0}, {81, 0}}, one = {{80, 1}, {81, 1}}, none;
  ASSERT_EQ(Marks(), zero);
  ASSERT_EQ(Layout().GetPageStyleNumber(1), 0);
  const struct {
    std::int32_t page;
    std::int16_t mode;
    std::int32_t result;
    Marks_ marks;
    bool overlay;  // the papers of pages 2 and 3 after the step
  } steps[] = {
      {0, 0, kNotOverlayPaper, zero, true}, {3, 2, kNotOverlayPaper, zero, true}, {1, 1, 0, zero, true},
      {1, 2, 0, one, true},                 {2, 5, 0, one, true},                 {2, 0, 0, none, false},
      {1, 0, kNotOverlayPaper, none, false},
  };
  for (const auto& step : steps) {
    SCOPED_TRACE(::testing::Message() << "page " << step.page << ", mode " << step.mode);
    const std::int32_t line = Layout().GetFirstLineOfPage(step.page);
    ASSERT_GE(line, 0);
    ASSERT_EQ(caret.SetLocation(0, line, CEditCaret::kPlaceAgain), 1);
    ASSERT_EQ(caret.GetPage(), step.page);
    MacroValue arg;
    arg.SetShort(step.mode);
    EXPECT_EQ(Call(*edit, u"OverlayChange", &arg, 1), step.result);
    EXPECT_EQ(Marks(), step.marks);
    EXPECT_FALSE(Layout().IsOverlayPaper(Layout().GetPaperOfPage(0)));
    EXPECT_EQ(Layout().IsOverlayPaper(Layout().GetPaperOfPage(1)), step.overlay);
    EXPECT_EQ(Layout().IsOverlayPaper(Layout().GetPaperOfPage(2)), step.overlay);
    EXPECT_FALSE(Layout().IsOverlayPaper(Layout().GetPaperOfPage(3)));
  }
  // Only the overlay's lines went: the document is as it was typed.
  EXPECT_EQ(testing::MainTextOf(editor_->Control()), typed);
}

// The head pair set apart for odd and even pages: each page shows the one
// of its side, page after page, and so does every page laid out again.
TEST_F(PageStyleOverlayTest, OddAndEvenHeadsAlternatePageByPage) {
  TypePages({u"one", u"two", u"three", u"four", u"five", u"six"});
  CStyleTable& styles = *editor_->Control().GetStyleTable();
  DocumentPageStyleRecord doc = styles.DocumentPageStyle();
  doc.Decorations[1].OnFlag = 2;  // the odd pages' head
  doc.Decorations[2].OnFlag = 3;  // the even pages' head
  ASSERT_NE(styles.SetDocumentPageStyle(doc), 0);
  // Each page: 'o' with the odd head, 'e' with the even one, '-' with neither.
  const auto heads = [&] {
    while (!Layout().LayoutNextPage()) {
    }
    std::string shown;
    EXPECT_GE(Layout().PageCount(), 6);
    for (std::int32_t p = 0; p < 6; ++p) {
      const LayoutPage* page = Layout().GetPage(p);
      bool odd = false, even = false;
      if (page && page->areas) {
        page->areas->ForEach([&](CLayoutArea* a) {
          if (a->Kind() != CLayoutArea::kDecoration) return;
          odd = odd || a->GetAreaRef().owner == 1;
          even = even || a->GetAreaRef().owner == 2;
        });
      }
      shown += odd && !even ? 'o' : even && !odd ? 'e' : '-';
    }
    return shown;
  };
  static_cast<void>(Layout().ResetLayout(0));  // laid out again by heads()
  EXPECT_EQ(heads(), "oeoeoe");
  // Laid out again from the third page: the pages after it keep their sides.
  static_cast<void>(Layout().ResetLayout(2));  // laid out again by heads()
  EXPECT_EQ(heads(), "oeoeoe");
}

// The overlay stands in the text as its marks: a layout made again from the
// text (after a change of styles, for a print copy) or from a file read back
// keeps the overlay's papers and the page numbers they leave out.
TEST_F(PageStyleOverlayTest, TheOverlayOutlivesALayoutMadeAgainFromItsMarks) {
  const struct {
    const char* what;
    std::int32_t resetFrom;  // -1: saved and read back instead
    std::int32_t saveType;
    const char* file;
  } cases[] = {
      {"laid out again from the start", 0, 0, ""},
      {"laid out again from the overlay's second page", 2, 0, ""},
      {"laid out again from the page after it", 3, 0, ""},
      {"read back from the current format", -1, 60, "overlay.obw"},
      {"read back from the older format", -1, 50, "overlay.oaw"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    held_.clear();
    editor_ = std::make_unique<Editor>(frame_);
    ASSERT_EQ(editor_->Control().SetEditMode(1), 1);
    TypePages({u"one", u"two", u"three", u"four"});
    ASSERT_EQ(OverlayPageSet(2, 3, 1), 0);
    if (c.resetFrom >= 0) {
      ASSERT_EQ(Layout().ResetLayout(c.resetFrom), 1);
    } else {
      const std::filesystem::path file = folder_ / c.file;
      ASSERT_EQ(editor_->SaveAsType(file, c.saveType), 0);
      held_.clear();
      editor_ = std::make_unique<Editor>(frame_);
      ASSERT_EQ(editor_->Call(u"Load", {U16(file)}).ToLong(), 0);
    }
    while (!Layout().LayoutNextPage()) {
    }
    ASSERT_GE(Layout().PageCount(), 4);
    // The stored marks keep no mode: read back they carry 0.
    const std::uint32_t mode = c.resetFrom >= 0 ? 1 : 0;
    const std::vector<std::pair<int, std::uint32_t>> expected = {{80, mode}, {81, mode}};
    EXPECT_EQ(Marks(), expected);
    const bool overlay[] = {false, true, true, false};
    for (std::int32_t page = 0; page < 4; ++page) {
      EXPECT_EQ(Layout().IsOverlayPaper(Layout().GetPaperOfPage(page)), overlay[page]) << "page " << page + 1;
    }
    // The overlay's first paper lies under the next one and counts no page.
    EXPECT_EQ(Layout().GetDisplayPageIndex(2), 1);
    EXPECT_EQ(Layout().GetDisplayPageIndex(3), 2);
  }
}

// Saved, read back and printed by name: the overlay's two papers come out on
// one sheet, its first paper under the second, between the papers around it.
TEST_F(PageStyleOverlayTest, AnOverlayReadBackPrintsItsPapersOnOneSheet) {
  if (std::system("command -v pdftotext >/dev/null 2>&1") != 0) GTEST_SKIP() << "no pdftotext";
  TypePages({u"one", u"two", u"three", u"four"});
  ASSERT_EQ(OverlayPageSet(2, 3, 1), 0);
  const std::filesystem::path file = folder_ / "printed.obw";
  ASSERT_EQ(editor_->SaveAsType(file, 60), 0);
  held_.clear();
  editor_ = std::make_unique<Editor>(frame_);
  ASSERT_EQ(editor_->Call(u"Load", {U16(file)}).ToLong(), 0);
  const std::vector<std::string> sheets = testing::PrintedPdfPages(editor_->Doc(), folder_ / "printed.pdf");
  const std::vector<std::vector<std::string>> shown = {{"one"}, {"two", "three"}, {"four"}};
  ASSERT_EQ(sheets.size(), shown.size());
  for (std::size_t i = 0; i < shown.size(); ++i) {
    for (const std::string& text : shown[i]) {
      EXPECT_NE(sheets[i].find(text), std::string::npos) << "sheet " << i + 1 << ": " << sheets[i];
    }
  }
}

}  // namespace
}  // namespace mavo::ovmavo
