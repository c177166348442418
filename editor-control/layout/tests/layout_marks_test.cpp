/*
 * Saves a finished layout into the LineMark, PaperMark and PageMark streams of a compound file and
 * loads it into a second manager on the same model. The streams are checked at fixed byte offsets,
 * then loaded whole, with single pages asked for, and loaded again after one field has been
 * damaged. Restored lines begin stale and are composed when their page is formatted. A refused
 * save removes older streams, and a refused load leaves a layout that starts again from page 0.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "editor-control/layout/layout_line.h"
#include "editor-control/layout/layout_manager.h"
#include "editor-control/layout/text_flow.h"
#include "editor-control/layout/tests/laid_out_fixture.h"
#include "editor-control/textstore/streams/tests/compound_fixture.h"

// The layout cache in the document file: what is written byte for byte,
// what is read back, when nothing may stay, and damaged caches.
namespace mavo::ovmavo {
namespace {

using testing::Bytes;

// The streams are big-endian. Each byte is widened to unsigned before the shift, so a first byte
// of 0x80 or more does not shift into the sign of an int. The four bytes must lie inside the
// vector.
std::int32_t BE32(const Bytes& b, std::size_t at) {
  return static_cast<std::int32_t>((std::uint32_t{b[at]} << 24) | (std::uint32_t{b[at + 1]} << 16) |
                                   (std::uint32_t{b[at + 2]} << 8) | b[at + 3]);
}
// Gives the value unsigned, from 0 to 65535: the bytes 08 02 read as 2050, and FF FE as 65534, not
// -2.
std::int32_t BE16(const Bytes& b, std::size_t at) { return (b[at] << 8) | b[at + 1]; }
// Overwrites four bytes in place and never lengthens the vector. It also serves to set two
// neighbouring 16-bit fields at once.
void PutBE32(Bytes& b, std::size_t at, std::uint32_t v) {
  for (int i = 0; i < 4; ++i) b[at + i] = static_cast<std::uint8_t>(v >> (24 - 8 * i));
}

// One note with id 0, and -1 as the end of the walk in both directions. That a note exists is
// enough to make the save refuse.
class OneNote : public LayoutNotes {
 public:
  std::int32_t NoteCount() const override { return 1; }
  std::int32_t FirstNoteId() const override { return 0; }
  std::int32_t LastNoteId() const override { return 0; }
  std::int32_t NextNoteId(std::int32_t) const override { return -1; }
  std::int32_t PrevNoteId(std::int32_t) const override { return -1; }
};

// Only HasLinkedFrames matters here; the other answers stay neutral so that nothing else can be
// the cause of a refusal.
class LinkedFrames : public LayoutFrames {
 public:
  std::int32_t GetFrameMode(std::int32_t) const override { return 0; }
  bool GetFrameSize(std::int32_t, std::int32_t&, std::int32_t&) const override { return false; }
  bool HasLinkedFrames() const override { return true; }
};

class LayoutMarksTest : public testing::LaidOutFixture {
 protected:
  // The text must be in the model before any test formats it. The compound file lives in memory
  // and begins without mark streams.
  void SetUp() override {
    LaidOutFixture::SetUp();
    InsertParagraphs(300);
    ASSERT_EQ(platform::CreateMemoryCompoundFile(testing::kRootMode, &root_), platform::S_OK);
  }
  CTextFlow* Main() { return layout().GetMainFlow(); }
  // Answers empty both for a stream that cannot be opened and for one with no bytes, so callers
  // cannot tell these two apart.
  Bytes Read(const char16_t* name) {
    std::shared_ptr<platform::Stream> s;
    if (root_->OpenStream(name, testing::kStreamReadWrite, &s) != platform::S_OK) return {};
    platform::ElementStat stat;
    EXPECT_EQ(s->Stat(&stat), platform::S_OK);
    Bytes out(static_cast<std::size_t>(stat.size));
    std::uint32_t got = 0;
    if (!out.empty()) {
      EXPECT_EQ(s->Read(out.data(), static_cast<std::uint32_t>(out.size()), &got), platform::S_OK);
    }
    // Cut to the bytes that really arrived, so a short read shows up as a wrong size in the
    // checks.
    out.resize(got);
    return out;
  }
  void Write(const char16_t* name, const Bytes& bytes) {
    std::shared_ptr<platform::Stream> s;
    // STGM_CREATE replaces a stream of the same name. A shorter version therefore leaves no tail
    // of the old one, which the truncated page list depends on.
    ASSERT_EQ(root_->CreateStream(name, platform::STGM_CREATE | testing::kStreamReadWrite, &s), platform::S_OK);
    if (!bytes.empty()) {
      ASSERT_EQ(s->Write(bytes.data(), static_cast<std::uint32_t>(bytes.size())), platform::S_OK);
    }
  }
  bool AnyMarkStream() {
    return !Read(u"LineMark").empty() || !Read(u"PaperMark").empty() || !Read(u"PageMark").empty();
  }
  // Laid out to page 5 and saved through a compound file image.
  void SaveLaidOut() {
    ASSERT_EQ(layout().FormatToPageIndex(5), 1);
    ASSERT_EQ(layout().SaveLayoutMarks(*root_), 1);
    Bytes image;
    ASSERT_EQ(platform::SaveToBytes(*root_, &image), platform::S_OK);
    // The old storage is let go before the image is opened. What the tests then read comes from
    // the saved bytes and not from objects still held in memory.
    root_.reset();
    ASSERT_EQ(platform::OpenMemoryCompoundFile(image, platform::STGM_READWRITE | platform::STGM_SHARE_EXCLUSIVE, &root_),
              platform::S_OK);
  }
  std::shared_ptr<platform::Storage> root_;
};

// Fixes the format by its offsets. Counts and frontiers are compared with the live layout, so the
// test does not depend on how many lines fit on a page.
TEST_F(LayoutMarksTest, TheStreamsHoldTheLinesPapersAndPagesByteForByte) {
  ASSERT_EQ(layout().FormatToPageIndex(5), 1);
  LayoutPaper* paper1 = layout().GetPaper(1);
  paper1->groupState = 2;
  paper1->groupOption = 1;
  ASSERT_EQ(layout().SaveLayoutMarks(*root_), 1);
  const std::int32_t p = Main()->GetLastPlacedLine();
  const std::int32_t e = Main()->GetLastLineIndex();
  const Bytes lines = Read(u"LineMark");
  ASSERT_GE(lines.size(), 10u);
  EXPECT_EQ(BE16(lines, 0), 2050);
  const std::int32_t n = BE32(lines, 2);
  EXPECT_EQ(n, p + 1 + std::min(2, e - p));
  EXPECT_EQ(BE32(lines, 6), p);
  // Ten bytes of header, made of the 16-bit version and two 32-bit numbers, then four bytes a
  // line: its unit count and the low 16 bits of its flags.
  ASSERT_EQ(lines.size(), 10u + 4u * static_cast<std::size_t>(n));
  EXPECT_EQ(BE16(lines, 10), 6) << "one paragraph of five characters and its line end";
  EXPECT_EQ(BE16(lines, 12), static_cast<std::int32_t>(Main()->GetLine(0)->flags & 0xFFFF));

  const Bytes papers = Read(u"PaperMark");
  const std::int32_t paperCount = layout().GetFrontierPaper() + 1;
  ASSERT_EQ(papers.size(), 12u + 8u * static_cast<std::size_t>(paperCount));
  EXPECT_EQ(BE32(papers, 0), paperCount);
  EXPECT_EQ(BE32(papers, 4), 12);
  EXPECT_EQ(BE32(papers, 8), layout().GetFrontierPaper());
  // Paper entries are eight bytes and follow a header of twelve, so paper 1 begins at byte 20,
  // with its flag word six bytes further on.
  EXPECT_EQ(BE32(papers, 12 + 8), layout().GetPaper(1)->firstPage);
  // State 2 and option 1 are packed into the bits under the mask 0xE and together give 0xC.
  EXPECT_EQ(BE16(papers, 12 + 8 + 6) & 0xE, 0x4 | 0x8);
  EXPECT_EQ(layout().GetPaper(1)->flags & 0xE, 0x4 | 0x8) << "the written word goes back into the record";

  const Bytes pages = Read(u"PageMark");
  const std::int32_t pageCount = BE32(pages, 0);
  // The pages of the frontier paper are counted in full. With frontier page 5 on a paper of one
  // page, the count is 6.
  EXPECT_EQ(pageCount, layout().GetFrontierPage() + layout().GetPaperPageCount(layout().GetFrontierPaper()));
  EXPECT_EQ(BE32(pages, 4), 16);
  EXPECT_EQ(BE32(pages, 8), layout().GetFrontierPage());
  // Page 1: its header after page 0's header and its two lines' metrics.
  const std::size_t page1 = 12 + 16 + 28 + 28;
  // The sum comes to byte 84. From there the header takes 16 bytes, and the metrics of the page's
  // first line follow with a 32-bit top and a 16-bit height.
  EXPECT_EQ(BE32(pages, page1), layout().GetPage(1)->paper);
  EXPECT_EQ(BE32(pages, page1 + 8), layout().GetFirstLineOfPage(1));
  EXPECT_EQ(BE32(pages, page1 + 12), layout().GetLastLineOfPage(1));
  const CLayoutLine* first = Main()->GetLine(layout().GetFirstLineOfPage(1));
  EXPECT_EQ(BE32(pages, page1 + 16), first->top);
  EXPECT_EQ(BE16(pages, page1 + 20), first->height);
}

TEST_F(LayoutMarksTest, ALoadRestoresStaleLinesAndALatePageComesBackAlone) {
  SaveLaidOut();
  const std::int32_t p = Main()->GetLastPlacedLine();
  layout().GetPaper(1)->groupState = 0;
  const std::int32_t page4First = layout().GetFirstLineOfPage(4);
  const std::int32_t page4Last = layout().GetLastLineOfPage(4);
  std::vector<std::int32_t> starts;
  // The start positions of the first layout are kept as the measure for the lines that the second
  // manager composes later.
  for (std::int32_t i = page4First; i <= page4Last; ++i) starts.push_back(Main()->GetLine(i)->StartPosition());
  const std::int32_t top = Main()->GetLine(page4First)->top;

  // A second manager on the same model: it shares the text, but its flow, papers and pages come
  // from the streams alone.
  CALayoutManager restored(&model());
  ASSERT_EQ(restored.LoadLayoutMarks(*root_), 1);
  EXPECT_EQ(restored.CacheRestored(), 1);
  CTextFlow* flow = restored.GetMainFlow();
  ASSERT_NE(flow, nullptr);
  EXPECT_EQ(flow->GetLastPlacedLine(), p);
  // Stale means restored but not yet composed. The mark reaches exactly to the last placed line,
  // so line p has it and p + 1 does not.
  EXPECT_EQ(flow->IsLineStale(p), 1);
  EXPECT_EQ(flow->IsLineStale(p + 1), 0);
  EXPECT_EQ(flow->GetLine(page4First)->top, top) << "the page's first line keeps its metrics";
  EXPECT_EQ(restored.GetFrontierPage(), layout().GetFrontierPage());

  // Paper 0 first, as a load lays it out: the cache beyond it stays.
  ASSERT_EQ(restored.FormatToPage(0, 0), 1);
  // Formatting an early paper must not pull the frontier back, or the restored pages behind it
  // would be lost.
  EXPECT_EQ(restored.GetFrontierPage(), layout().GetFrontierPage());
  EXPECT_NE(restored.FindAreaOnPageByKind(0, CLayoutArea::kTextColumn, 0), nullptr);
  EXPECT_EQ(flow->IsLineStale(page4First), 1);
  ASSERT_EQ(restored.FormatToPage(restored.GetPaperOfPage(4), 0), 1);
  EXPECT_NE(restored.FindAreaOnPageByKind(4, CLayoutArea::kTextColumn, 0), nullptr);
  EXPECT_EQ(restored.GetFirstLineOfPage(4), page4First);
  for (std::int32_t i = page4First; i <= page4Last; ++i) {
    EXPECT_EQ(flow->GetLine(i)->StartPosition(), starts[static_cast<std::size_t>(i - page4First)]) << i;
  }
  // Shows that page 4 was reached directly. If the lines between had been composed on the way,
  // this one would no longer be stale.
  EXPECT_EQ(flow->IsLineStale(page4First - 1), 1) << "the lines before the page were not composed";
  EXPECT_EQ(flow->IsLineStale(0), 0) << "paper 0 was laid out";
  // Detached before it goes out of scope, as the fixture does with its own manager, because the
  // model lives on after it.
  restored.Attach(nullptr);
}

// A restored page comes back as the cache had it: its column ends at the
// page's cached last line, the page after it keeps its restored record and
// lines, and the frontier stays where the cache left it.
TEST_F(LayoutMarksTest, AReplayedPageEndsAtItsCachedLastLineAndThePagesAfterStayRestored) {
  SaveLaidOut();
  const std::int32_t page3First = layout().GetFirstLineOfPage(3);
  const std::int32_t page3Last = layout().GetLastLineOfPage(3);
  const std::int32_t page4First = layout().GetFirstLineOfPage(4);
  const std::int32_t page4Last = layout().GetLastLineOfPage(4);
  // Both conditions are needed for the checks to tell anything: page 3 has more than one line, and
  // page 4 begins right after it, so a column running one line too far would take page 4's first
  // line.
  ASSERT_LT(page3First, page3Last);
  ASSERT_EQ(page4First, page3Last + 1);

  CALayoutManager restored(&model());
  ASSERT_EQ(restored.LoadLayoutMarks(*root_), 1);
  CTextFlow* flow = restored.GetMainFlow();
  ASSERT_NE(flow, nullptr);
  const std::int32_t frontier = restored.GetFrontierPage();
  // Page 4 has to lie before the frontier, so that it is a restored page and not the place where
  // layout would go on.
  ASSERT_GT(frontier, 4);
  ASSERT_EQ(restored.FormatToPage(restored.GetPaperOfPage(3), 0), 1);
  EXPECT_NE(restored.FindAreaOnPageByKind(3, CLayoutArea::kTextColumn, 0), nullptr);
  EXPECT_EQ(restored.GetFirstLineOfPage(3), page3First);
  EXPECT_EQ(restored.GetLastLineOfPage(3), page3Last);
  EXPECT_EQ(restored.FindAreaOnPageByKind(4, CLayoutArea::kTextColumn, 0), nullptr) << "page 4 stays restored";
  EXPECT_EQ(restored.GetFirstLineOfPage(4), page4First);
  EXPECT_EQ(restored.GetLastLineOfPage(4), page4Last);
  // The border between composed and restored lines falls exactly between the two pages.
  EXPECT_EQ(flow->IsLineStale(page3Last), 0);
  EXPECT_EQ(flow->IsLineStale(page4First), 1);
  EXPECT_EQ(restored.GetFrontierPage(), frontier);
  // Page 4 asked for next comes back from its own lines.
  ASSERT_EQ(restored.FormatToPage(restored.GetPaperOfPage(4), 0), 1);
  EXPECT_EQ(restored.GetFirstLineOfPage(4), page4First);
  EXPECT_EQ(restored.GetLastLineOfPage(4), page4Last);
  EXPECT_EQ(restored.GetFrontierPage(), frontier);
  restored.Attach(nullptr);
}

TEST_F(LayoutMarksTest, GroupStateAndOptionReadBack) {
  ASSERT_EQ(layout().FormatToPageIndex(3), 1);
  layout().GetPaper(1)->groupState = 2;
  layout().GetPaper(1)->groupOption = 1;
  ASSERT_EQ(layout().SaveLayoutMarks(*root_), 1);
  CALayoutManager restored(&model());
  ASSERT_EQ(restored.LoadLayoutMarks(*root_), 1);
  EXPECT_EQ(restored.GetPaper(1)->groupState, 2);
  EXPECT_EQ(restored.GetPaper(1)->groupOption, 1);
  // The load brings no areas with it, so a restored paper may not claim that its ruled-line areas
  // are current.
  EXPECT_EQ(restored.GetPaper(1)->flags & LayoutPaper::kRuledAreasCurrent, 0);
  restored.Attach(nullptr);
}

TEST_F(LayoutMarksTest, WhatTheCacheCannotKeepLeavesNoStreams) {
  OneNote notes;
  LinkedFrames frames;
  // Each entry spoils one thing in a good layout. The numbers sit at the edge of their 16-bit
  // fields: a unit count of 65536 would be written as 0, and 0x8000 is one more than the largest
  // signed value, 32767.
  const std::vector<std::pair<const char*, std::function<void()>>> cases = {
      {"notes", [&] { layout().SetNotes(&notes); }},
      {"linked frames", [&] { layout().SetFrames(&frames); }},
      {"a line of 65536 units",
       [&] { Main()->GetLine(3)->endPosition = Main()->GetLine(3)->StartPosition() + 65536; }},
      {"a line left out of the draft", [&] { Main()->GetLine(2)->flags |= CLayoutLine::kDraftHidden; }},
      {"a 16-bit metric of 0x8000", [&] { Main()->GetLine(layout().GetFirstLineOfPage(1))->height = 0x8000; }},
      {"a negative 16-bit metric", [&] { Main()->GetLine(layout().GetLastLineOfPage(2))->ascent = -3; }},
  };
  for (const auto& [what, spoil] : cases) {
    // Lays the text out afresh, so that a line changed by the case before does not spoil this one
    // too.
    ASSERT_EQ(layout().ResetLayout(3), 1);
    // A good save comes first. It proves that the layout could be kept, and it leaves streams
    // behind for the refused save to remove.
    ASSERT_EQ(layout().SaveLayoutMarks(*root_), 1) << what;
    ASSERT_TRUE(AnyMarkStream());
    spoil();
    EXPECT_EQ(layout().SaveLayoutMarks(*root_), 0) << what;
    EXPECT_FALSE(AnyMarkStream()) << what << ": the old streams are gone";
    // Both objects are locals of this test, so the manager must let go of them before it ends, and
    // the next case must start without them.
    layout().SetNotes(nullptr);
    layout().SetFrames(nullptr);
  }
}

TEST_F(LayoutMarksTest, DamagedCachesAnswerZeroAndTheMainFlowStartsAgain) {
  SaveLaidOut();
  const Bytes lines = Read(u"LineMark");
  const Bytes papers = Read(u"PaperMark");
  const Bytes pages = Read(u"PageMark");
  // Takes its bytes by value, so the good streams stay whole for the next case and calls can be
  // nested to damage two fields.
  const auto patched = [](Bytes b, std::size_t at, std::uint32_t v) {
    PutBE32(b, at, v);
    return b;
  };
  Bytes version = lines;
  // 2050 is 0x0802 and 2049 is 0x0801, so changing the low byte is enough.
  version[1] = static_cast<std::uint8_t>(2049 & 0xFF);
  Bytes pastText = lines;
  // Byte 10 is the high half of the first line's unit count, so 00 06 becomes FF 06, which is
  // 65286 units.
  pastText[10] = 0xFF;  // the first line claims 65280 units more than the text has
  // The offsets follow the format checked above: bytes 2 and 6 of the lines are count and last
  // placed line, bytes 12 and 20 of the papers are the first pages of papers 0 and 1. The value
  // 0x020C0000 at byte 16 sets a page count of 0x020C, which is 524, and a flag word of zero.
  const std::vector<std::tuple<const char*, const char16_t*, Bytes>> cases = {
      {"version 2049", u"LineMark", version},
      {"a line count the stream cannot hold", u"LineMark", patched(lines, 2, 0x7FFFFFFF)},
      {"the last placed line not below the count", u"LineMark", patched(lines, 6, static_cast<std::uint32_t>(BE32(lines, 2)))},
      {"units past the end of the text", u"LineMark", pastText},
      {"a paper count the stream cannot hold", u"PaperMark", patched(papers, 0, 100000)},
      {"a frontier paper out of range", u"PaperMark", patched(papers, 8, 5000)},
      // The first paper's page count is damaged after its first page was read.
      {"a paper of 524 pages far on", u"PaperMark", patched(patched(papers, 12, 0x200000), 16, 0x020C0000)},
      {"a paper that starts past the pages before it", u"PaperMark", patched(papers, 20, 0x200000)},
      {"a truncated page list", u"PageMark", Bytes(pages.begin(), pages.end() - 40)},
      {"a page on a paper that is not there", u"PageMark", patched(pages, 12, 999)},
      {"a missing stream", u"PageMark", Bytes{}},
  };
  for (const auto& [what, name, bytes] : cases) {
    // All three good streams are written back each time, so only the one named in the case is
    // damaged.
    Write(u"LineMark", lines);
    Write(u"PaperMark", papers);
    Write(u"PageMark", pages);
    // An empty vector stands for a stream that is missing, so it is destroyed and not written with
    // no bytes.
    if (bytes.empty()) {
      ASSERT_EQ(root_->DestroyElement(name), platform::S_OK);
    } else {
      Write(name, bytes);
    }
    CALayoutManager restored(&model());
    EXPECT_EQ(restored.LoadLayoutMarks(*root_), 0) << what;
    EXPECT_EQ(restored.CacheRestored(), 0);
    EXPECT_EQ(restored.GetFrontierPage(), 0) << what;
    // The flow is looked into only if there is one; what matters is that no restored lines are
    // left in it.
    if (CTextFlow* flow = restored.GetMainFlow()) {
      EXPECT_EQ(flow->GetLastLineIndex(), 1) << what << ": a fresh main flow";
      EXPECT_EQ(flow->IsLineStale(0), 0) << what;
    }
    // The layout still works from page 0.
    EXPECT_EQ(restored.FormatToPageIndex(1), 1) << what;
    // A damaged count that had reached the page list, such as the 524 pages above, would show here
    // even though page 1 can be formatted.
    EXPECT_LT(restored.PageCount(), 10) << what << ": the layout stays at its start";
    restored.Attach(nullptr);
  }
}

}  // namespace
}  // namespace mavo::ovmavo
