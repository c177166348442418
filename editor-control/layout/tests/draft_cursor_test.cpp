#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "editor-control/layout/layout_draft_interface.h"
#include "editor-control/layout/layout_line.h"
#include "editor-control/layout/layout_manager.h"
#include "editor-control/layout/text_flow.h"
#include "editor-control/layout/tests/laid_out_fixture.h"

// The draft screen's cursor: the lines that reach a window of draft
// coordinates, walked page after page (main text) or area after area (note
// text), each at its draft position.
namespace mavo::ovmavo {
namespace {

struct Visited {
  std::int32_t line = -1;
  std::int32_t page = -1;
  AreaRect rect;
  bool pageLast = false;
  bool endRecord = false;
  const CLayoutArea* area = nullptr;
};

// Depth first as the painters walk: pages, bodies and areas are entered.
void Walk(CALayoutDraftInterface& cursor, std::vector<Visited>& out) {
  if (!cursor.Down()) return;
  do {
    const std::int32_t kind = cursor.GetItemKind();
    if (kind == kItemLine) {
      Visited v;
      v.line = cursor.GetLine();
      v.page = cursor.GetPage();
      EXPECT_TRUE(cursor.GetItemRect(v.rect));
      v.pageLast = cursor.IsPageLastLine() != 0;
      v.endRecord = cursor.IsEndRecord();
      v.area = cursor.GetArea();
      out.push_back(v);
    } else if (kind >= kItemPage && kind <= kItemTextArea) {
      Walk(cursor, out);
    }
  } while (cursor.Next());
}

class DraftCursorTest : public testing::LaidOutFixture {
 protected:
  CTextFlow& Main() { return *layout().GetMainFlow(); }
  std::vector<Visited> WalkWindow(std::int32_t top, std::int32_t bottom, std::int32_t store, std::int32_t start = 0) {
    std::vector<Visited> out;
    CALayoutDraftInterface* cursor = layout().CreateDraftInterface({0, top, 10000, bottom}, start, store);
    EXPECT_NE(cursor, nullptr);
    if (!cursor) return out;
    Walk(*cursor, out);
    layout().DeleteLayoutInterface(cursor);
    return out;
  }
  // The lines a window shows, read from the flow itself: from the one its top
  // falls in to the last that begins at or above its bottom.
  static std::vector<std::int32_t> LinesIn(CTextFlow& flow, std::int32_t top, std::int32_t bottom,
                                           std::int32_t first = 0) {
    std::vector<std::int32_t> out;
    for (std::int32_t i = first; i <= flow.GetLastLineIndex(); ++i) {
      const std::int32_t s = flow.GetDraftPosition(i);
      const std::int32_t next = i < flow.GetLastLineIndex() ? flow.GetDraftPosition(i + 1) : s + 1;
      if (next <= top && i < flow.GetLastLineIndex()) continue;
      if (s > bottom) break;
      out.push_back(i);
    }
    return out;
  }
  static std::vector<std::int32_t> LinesOf(const std::vector<Visited>& v) {
    std::vector<std::int32_t> out;
    for (const Visited& x : v) out.push_back(x.line);
    return out;
  }
};

// Windows over three pages of text: from the top, inside the second page,
// across the page break, after the text. The walk goes page to page, each
// line on its own page at its draft position, and the page's last line says so.
TEST_F(DraftCursorTest, TheMainTextIsWalkedPageAfterPageOverTheLinesThatReachTheWindow) {
  InsertParagraphs(150);
  ASSERT_EQ(layout().FormatToPage(3, 0), 1);
  CTextFlow& flow = Main();
  const std::int32_t page1 = layout().GetFirstLineOfPage(1);
  const std::int32_t page2 = layout().GetFirstLineOfPage(2);
  ASSERT_GT(page1, 0);
  ASSERT_GT(page2, page1 + 2) << "three pages of lines";
  const std::int32_t pitch = flow.GetDraftPosition(1) - flow.GetDraftPosition(0);
  ASSERT_GT(pitch, 0);
  struct Case {
    const char* name;
    std::int32_t top, bottom;
  } cases[] = {
      {"the first lines", 0, 3 * pitch},
      {"inside the second page", flow.GetDraftPosition(page1 + 2) + pitch / 2, flow.GetDraftPosition(page1 + 5)},
      {"across the first page break", flow.GetDraftPosition(page1 - 2), flow.GetDraftPosition(page1 + 1) + 1},
      {"over two page breaks", flow.GetDraftPosition(page1 - 1), flow.GetDraftPosition(page2 + 1)},
  };
  for (const Case& c : cases) {
    const std::vector<Visited> visited = WalkWindow(c.top, c.bottom, CALayoutDraftInterface::kMainText);
    EXPECT_EQ(LinesOf(visited), LinesIn(flow, c.top, c.bottom)) << c.name;
    for (const Visited& v : visited) {
      EXPECT_EQ(v.page, layout().FindPageOfLine(&flow, v.line)) << c.name << " line " << v.line;
      EXPECT_EQ(v.rect.top, flow.GetDraftPosition(v.line)) << c.name << " line " << v.line;
      EXPECT_EQ(v.rect.bottom, flow.GetLine(v.line)->GetNextDraftPosition()) << c.name << " line " << v.line;
      EXPECT_EQ(v.pageLast, v.line == layout().GetLastLineOfPage(v.page)) << c.name << " line " << v.line;
    }
  }
  // Looked for from a later page, the window's page is found all the same.
  const std::int32_t top = flow.GetDraftPosition(3);
  EXPECT_EQ(LinesOf(WalkWindow(top, top + pitch, CALayoutDraftInterface::kMainText, 2)),
            LinesIn(flow, top, top + pitch));
}

// Below the last line only the end record reaches the window; it is the last
// item of a walk that reaches the text's end, and has no line record.
TEST_F(DraftCursorTest, TheTextsEndRecordEndsTheWalkThatReachesIt) {
  InsertParagraphs(5);
  ASSERT_EQ(layout().FormatToPage(0, 0), 1);
  CTextFlow& flow = Main();
  const std::int32_t end = flow.GetLastLineIndex();
  const std::vector<Visited> all = WalkWindow(0, 1000000, CALayoutDraftInterface::kMainText);
  ASSERT_FALSE(all.empty());
  EXPECT_EQ(all.size(), static_cast<std::size_t>(end + 1)) << "every line and the end record";
  EXPECT_TRUE(all.back().endRecord);
  EXPECT_EQ(all.back().line, end);
  for (std::size_t i = 0; i + 1 < all.size(); ++i) EXPECT_FALSE(all[i].endRecord) << i;
  const std::int32_t after = flow.GetDraftPosition(end) + 100;
  const std::vector<Visited> past = WalkWindow(after, after + 1000, CALayoutDraftInterface::kMainText);
  ASSERT_EQ(past.size(), 1u);
  EXPECT_TRUE(past[0].endRecord);
}

// The note text runs through several draft runs; a window across a run's end
// goes on in the next run, line for line.
TEST_F(DraftCursorTest, TheNoteTextIsWalkedFromRunToRun) {
  ASSERT_TRUE(InsertNoteLines(120));
  ASSERT_NE(layout().FormatDraftLine(110), nullptr);
  CLayoutArea* run0 = layout().FindAreaOnPage(0, AreaRef{CLayoutArea::kDraft, -1, 0, 0, 0});
  CLayoutArea* run1 = layout().FindAreaOnPage(0, AreaRef{CLayoutArea::kDraft, -1, 1, 0, 0});
  ASSERT_NE(run0, nullptr);
  ASSERT_NE(run1, nullptr);
  CTextFlow& flow = *layout().GetDraftFlow();
  const std::int32_t last0 = run0->GetLastLine();
  struct Case {
    const char* name;
    std::int32_t top, bottom;
  } cases[] = {
      {"the first lines", 0, flow.GetDraftPosition(2)},
      {"across the first run's end", flow.GetDraftPosition(last0 - 1), flow.GetDraftPosition(last0 + 2)},
  };
  for (const Case& c : cases) {
    const std::vector<Visited> visited = WalkWindow(c.top, c.bottom, CALayoutDraftInterface::kNoteText);
    EXPECT_EQ(LinesOf(visited), LinesIn(flow, c.top, c.bottom)) << c.name;
    for (const Visited& v : visited) {
      EXPECT_EQ(v.area, v.line <= last0 ? run0 : run1) << c.name << " line " << v.line;
      EXPECT_EQ(v.rect.top, flow.GetDraftPosition(v.line)) << c.name;
    }
  }
}

// A line item maps its points up by the line's base offset; the text's end
// lies just above the last placed line.
TEST_F(DraftCursorTest, LinePointsMoveByTheBaseOffsetAndTheTextEndIsTheLastPlacedLine) {
  InsertParagraphs(3);
  ASSERT_EQ(layout().FormatToPage(0, 0), 1);
  CTextFlow& flow = Main();
  CALayoutDraftInterface* cursor =
      layout().CreateDraftInterface({0, 0, 10000, 100000}, 0, CALayoutDraftInterface::kMainText);
  ASSERT_NE(cursor, nullptr);
  std::int32_t x = 0, y = 0;
  ASSERT_EQ(cursor->Down(), 1);
  EXPECT_EQ(cursor->GetItemKind(), kItemPage);
  cursor->MapPoint(7, 9, x, y);
  EXPECT_EQ(std::vector<std::int32_t>({x, y}), std::vector<std::int32_t>({7, 9})) << "a page is not moved";
  ASSERT_EQ(cursor->Down(), 1);
  ASSERT_EQ(cursor->Down(), 1);
  ASSERT_EQ(cursor->Down(), 1);
  ASSERT_EQ(cursor->GetItemKind(), kItemLine);
  ASSERT_EQ(cursor->Next(), 1);
  ASSERT_EQ(cursor->GetLine(), 1);
  const CLayoutLine& line = *flow.GetLine(1);
  const std::int32_t offset =
      line.SpaceBefore() + line.ascent + line.top - (line.draftHeight - line.draftAscent) - line.draftPosition - 25;
  EXPECT_EQ(cursor->GetBaseOffset(), offset);
  cursor->MapPoint(7, 9, x, y);
  EXPECT_EQ(std::vector<std::int32_t>({x, y}), std::vector<std::int32_t>({7, 9 - offset}));
  EXPECT_EQ(cursor->GetBaseLine(), line.draftPosition + offset);
  EXPECT_EQ(cursor->GetLineBoundary(), line.draftPosition + offset + line.draftHeight);
  EXPECT_EQ(cursor->GetLastCountedLine(), 1);
  EXPECT_EQ(cursor->GetDraftTextEnd(), std::max(flow.GetDraftPosition(flow.GetLastPlacedLine()) - 1, 0));
  layout().DeleteLayoutInterface(cursor);
}

}  // namespace
}  // namespace mavo::ovmavo
