// Printing a document through IDocument.PrintOut into the print manager's files.

#include <cairo.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <condition_variable>
#include <cstring>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "editor-control/automation/macro_string_ref.h"
#include "editor-control/automation/macro_value.h"
#include "editor-control/docfile/doc_file.h"
#include "editor-control/docfile/tests/document_file_fixture.h"
#include "editor-control/frames/frame.h"
#include "editor-control/frames/frame_table.h"
#include "editor-control/layout/layout_area.h"
#include "editor-control/layout/layout_interface.h"
#include "editor-control/layout/layout_line.h"
#include "editor-control/layout/layout_manager.h"
#include "editor-control/layout/line_composer.h"
#include "editor-control/layout/page_geometry.h"
#include "editor-control/layout/text_flow.h"
#include "editor-control/rendering/print_output.h"
#include "editor-control/rendering/print_progress_dialog.h"
#include "editor-control/rendering/tests/pdf_text_pages.h"
#include "editor-control/shell/interfaces/control_events.h"
#include "editor-control/shell/interfaces/control_interfaces.h"
#include "editor-control/shell/core/tests/control_text.h"
#include "editor-control/shell/core/tests/recording_sink.h"
#include "editor-control/shell/core/vantor_control.h"
#include "editor-control/shell/layout_hosts/control_frame_host.h"
#include "editor-control/shell/libraries/outside_libraries.h"
#include "editor-control/shell/document/members/vantor_document.h"
#include "editor-control/textstore/keisen_tags.h"
#include "editor-control/textstore/paragraphs/paragraph_records.h"
#include "editor-control/textstore/text_store.h"
#include "platform/graphics/tests/png_ink.h"
#include "platform/macro/macro_dispatch.h"
#include "platform/macro/macro_runtime.h"
#include "platform/makers/maker_library.h"
#include "platform/print/print_document.h"
#include "platform/settings/tests/temp_settings_home.h"
#include "platform/text/codepage.h"
#include "platform/window/message_box.h"
#include "platform/window/window_messages.h"
#include "platform/window/window_system.h"

namespace mavo::ovmavo {
namespace {

using namespace platform;
using automation::MacroValue;

class PrintOutTest : public DocumentFileTest {
 protected:
  void SetUp() override {
    DocumentFileTest::SetUp();
    editor_ = std::make_unique<Editor>(frame_);
    control_ = &editor_->Control();
  }
  void TearDown() override {
    ClearPrintDestination();
    editor_.reset();
    DocumentFileTest::TearDown();
  }

  // Lines enough for several pages.
  void TypePages() {
    std::u16string text;
    for (int i = 0; i < 160; ++i) text += u"印刷の行です line " + std::u16string(1, char16_t(u'0' + i % 10)) + u"\n";
    testing::TypeAtEnd(*control_, text);
    // Typed past the editing engine: the layout starts again.
    control_->GetLayoutManager()->Reset();
  }

  // IDocument.PrintOut with its sixteen arguments.
  std::int32_t CallPrintOut(std::vector<MacroValue>& args) {
    MacroValue r;
    EXPECT_EQ(MacroCallByName(*control_->GetDocument()->GetDispatch(), u"PrintOut", kInvokeMethod, args.data(),
                              static_cast<std::uint32_t>(args.size()), r),
              S_OK);
    return r.ToLong();
  }
  // From, To, Copies, ObjectPage (argument 7), ReversePrint (8), PrintToFile.
  // FieldPrint (9).
  std::int32_t PrintOut(std::int32_t from, std::int32_t to, std::int32_t copies = 1, std::int16_t objectPage = 0,
                        bool reverse = false, std::int16_t fieldPrint = 0) {
    return PrintOutAs(from, to, false, 0, fieldPrint, copies, objectPage, reverse);
  }
  const std::vector<std::int32_t>& Printed() { return control_->GetPrintQueue()->PrintedPapers(); }
  // PrintOut with SimplePrint, InitialPageNumber and FieldPrint given too.
  std::int32_t PrintOutAs(std::int32_t from, std::int32_t to, bool simple, std::int32_t initialPageNumber,
                          std::int16_t fieldPrint, std::int32_t copies = 1, std::int16_t objectPage = 0,
                          bool reverse = false) {
    std::vector<MacroValue> args(16);
    args[0].SetLong(from);
    args[1].SetLong(to);
    args[2].SetLong(copies);
    args[3].SetBool(simple);
    args[4].SetLong(initialPageNumber);
    args[6].SetShort(objectPage);
    args[7].SetBool(reverse);
    args[8].SetShort(fieldPrint);
    args[15].SetBool(true);
    return CallPrintOut(args);
  }

  // PrintOut with BackBroundPrint 1 from From to To.
  std::int32_t PrintInBackground(std::int32_t from, std::int32_t to) {
    std::vector<MacroValue> args(16);
    args[0].SetLong(from);
    args[1].SetLong(to);
    args[12].SetLong(1);
    return CallPrintOut(args);
  }
  std::int32_t JobCount() {
    MacroValue r;
    EXPECT_EQ(MacroGetProperty(*control_->GetDocument()->GetDispatch(), u"PrintingObjectCount", r), S_OK);
    return r.ToLong();
  }
  // Polls the count as a host's script does, the window's messages going on.
  [[nodiscard]] bool WaitForJobs() {
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    while (JobCount() > 0) {
      if (std::chrono::steady_clock::now() > end) return false;
      PumpUntilIdle();
      std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    PumpUntilIdle();
    return true;
  }

  std::unique_ptr<Editor> editor_;
  CVantorControl* control_ = nullptr;
};

std::string Read(const std::filesystem::path& p) {
  std::ifstream in(p, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

using Ink = platform::testing::PngInk;
Ink ReadInk(const std::filesystem::path& png) { return platform::testing::ReadPngInk(png); }

TEST_F(PrintOutTest, EveryPaperGoesIntoOnePdf) {
  TypePages();
  const auto pdf = folder_ / "all.pdf";
  SetPrintDestination({pdf.string(), PrintFileKind::kPdf, 1});
  EXPECT_EQ(PrintOut(0, 0), 0);
  // Every paper up to the one holding the last line of text: the 160 lines
  // fill four pages, and the end mark after them, alone on a fifth, prints
  // no page of its own.
  CALayoutManager& layout = *control_->GetLayoutManager();
  std::int32_t lastLine = 0;
  ASSERT_EQ(layout.IsMainFlowComplete(lastLine), 1);
  ASSERT_GT(layout.FindPageOfLine(layout.GetMainFlow(), lastLine),
            layout.FindPageOfLine(layout.GetMainFlow(), lastLine - 1));
  const std::int32_t lastPaper = layout.GetPaperOfPage(layout.FindPageOfLine(layout.GetMainFlow(), lastLine - 1));
  ASSERT_GE(lastPaper, 2);
  std::vector<std::int32_t> all;
  for (std::int32_t p = 0; p <= lastPaper; ++p) all.push_back(p);
  EXPECT_EQ(Printed(), all);
  EXPECT_EQ(Read(pdf).rfind("%PDF", 0), 0u);
}

TEST_F(PrintOutTest, TheSettingsChooseTheSheets) {
  TypePages();
  SetPrintDestination({(folder_ / "part.pdf").string(), PrintFileKind::kPdf, 1});
  ASSERT_EQ(PrintOut(0, 0), 0);
  const std::int32_t last = Printed().back();
  ASSERT_GE(last, 2);
  struct Case {
    const char* what;
    std::int32_t from, to, copies;
    std::int16_t objectPage;
    bool reverse;
    std::vector<std::int32_t> papers;
  } cases[] = {
      {"a range", 2, 3, 1, 0, false, {1, 2}},
      {"to past the end", last + 1, last + 50, 1, 0, false, {last}},
      {"odd sheets", 1, 3, 1, 1, false, {0, 2}},
      {"even sheets", 1, 3, 1, 2, false, {1}},
      {"reversed", 1, 3, 1, 0, true, {2, 1, 0}},
      {"copies by the loop", 2, 3, 2, 0, false, {1, 2, 1, 2}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(PrintOut(c.from, c.to, c.copies, c.objectPage, c.reverse), 0) << c.what;
    EXPECT_EQ(Printed(), c.papers) << c.what;
  }
  // From beyond the last page prints nothing.
  EXPECT_EQ(PrintOut(last + 2, last + 3), 0x01010A28);
}

// The print manager hears each page and the job's total, so that a host can
// say "page 2 of 4" and reach the end.
std::vector<std::pair<std::int32_t, std::int32_t>> progressHeard;
void HearProgress(std::int32_t printed, std::int32_t total) { progressHeard.emplace_back(printed, total); }

TEST_F(PrintOutTest, ProgressCountsThePagesAgainstTheJobsTotal) {
  TypePages();
  SetPrintDestination({(folder_ / "progress.pdf").string(), PrintFileKind::kPdf, 1});
  struct Case {
    const char* what;
    std::int32_t from, to, copies;
    std::vector<std::pair<std::int32_t, std::int32_t>> heard;
  } cases[] = {
      {"two pages", 2, 3, 1, {{1, 2}, {2, 2}}},
      {"two pages twice", 2, 3, 2, {{1, 4}, {2, 4}, {3, 4}, {4, 4}}},
      {"one page", 1, 1, 1, {{1, 1}}},
  };
  SetPrintProgress(&HearProgress);
  for (const Case& c : cases) {
    progressHeard.clear();
    EXPECT_EQ(PrintOut(c.from, c.to, c.copies), 0) << c.what;
    EXPECT_EQ(progressHeard, c.heard) << c.what;
  }
  SetPrintProgress(nullptr);
}

TEST_F(PrintOutTest, PngPagesCarryTheirPageNumbers) {
  TypePages();
  const auto png = folder_ / "page.png";
  SetPrintDestination({png.string(), PrintFileKind::kPng, 2});
  EXPECT_EQ(PrintOut(2, 3), 0);
  EXPECT_EQ(LastPrintedFiles(),
            (std::vector<std::string>{(folder_ / "page-2.png").string(), (folder_ / "page-3.png").string()}));
  EXPECT_EQ(Read(folder_ / "page-2.png").substr(1, 3), "PNG");
}

// A document with postcard data asks the host after every pass whether to
// print the pages again: xovPostCardPrinted with a by-reference FALSE.
TEST_F(PrintOutTest, APostcardPrintGoesOnWhileTheHostAnswersTrue) {
  TypePages();
  RecordingSink sink;
  IOVMavoEventSource* source = nullptr;
  ASSERT_EQ(control_->QueryInterface(IOVMavoEventSource::kIid, reinterpret_cast<void**>(&source)), S_OK);
  std::uint32_t cookie = 0;
  ASSERT_EQ(source->Advise(&sink, &cookie), S_OK);
  int yes = 0;
  sink.answer = [&](std::int32_t dispid, MacroValueRecord* args) {
    if (dispid != kEventPostCardPrinted || yes == 0) return;
    --yes;
    args[0].payload.ref.target->payload.i16 = -1;  // TRUE as the host leaves it
  };
  auto postcards = [&](std::vector<std::string>& args) {
    int n = 0;
    for (const auto& e : sink.events) {
      if (e.dispid != kEventPostCardPrinted) continue;
      ++n;
      args = e.args;
    }
    sink.events.clear();
    return n;
  };
  auto put = [&](std::u16string_view member, std::int32_t value) {
    MacroValue areas;
    ASSERT_EQ(MacroGetProperty(*control_->GetDocument()->GetDispatch(), u"AutoLayoutAreas", areas), S_OK);
    MacroValue v;
    v.SetShort(static_cast<std::int16_t>(value));
    ASSERT_EQ(MacroPutProperty(*MacroToObject(areas, false), member, v), S_OK);
  };
  SetPrintDestination({(folder_ / "card.pdf").string(), PrintFileKind::kPdf, 1});
  std::vector<std::string> args;
  // No postcard data: one pass and no question.
  ASSERT_EQ(PrintOut(1, 2), 0);
  EXPECT_EQ(Printed(), (std::vector<std::int32_t>{0, 1}));
  EXPECT_EQ(postcards(args), 0);
  // Status 0x20, even with StatusEnable 0: asked after each pass, the pages again while the answer is TRUE.
  put(u"Status", 0x20);
  put(u"StatusEnable", 0);
  yes = 2;
  ASSERT_EQ(PrintOut(1, 2), 0);
  EXPECT_EQ(Printed(), (std::vector<std::int32_t>{0, 1, 0, 1, 0, 1}));
  EXPECT_EQ(postcards(args), 3);
  EXPECT_EQ(args, std::vector<std::string>{"ref:bool:0"});
  // Status 0 again: no question.
  put(u"Status", 0);
  yes = 1;
  ASSERT_EQ(PrintOut(1, 1), 0);
  EXPECT_EQ(Printed(), std::vector<std::int32_t>{0});
  EXPECT_EQ(postcards(args), 0);
  EXPECT_EQ(source->Unadvise(cookie), S_OK);
  source->Release();
}

// The page is painted as the page image shows it: the text inside the page's
// body, and only what the print's subject asks for.
TEST_F(PrintOutTest, ThePrintedPageShowsItsText) {
  TypePages();
  const auto png = folder_ / "text.png";
  SetPrintDestination({png.string(), PrintFileKind::kPng, 1});
  ASSERT_EQ(PrintOut(1, 1), 0);
  ASSERT_EQ(LastPrintedFiles().size(), 1u);
  const Ink text = ReadInk(LastPrintedFiles()[0]);
  ASSERT_GT(text.width, 0);
  // Twenty lines of text leave more than a few specks.
  EXPECT_GT(text.pixels, 2000);
  CALayoutManager& layout = *control_->GetLayoutManager();
  const PageStyleValues style = layout.ReadPageStyle(layout.GetPageStyleNumber(0));
  AreaRect body;
  ASSERT_TRUE(BodyRectOf(style, false, false, body));
  // Paper units to pixels of the printed paper, with a pixel of slack either way.
  auto px = [&](std::int32_t units, std::int32_t extent, int pixels) {
    return static_cast<int>(static_cast<std::int64_t>(units) * pixels / extent);
  };
  const std::int32_t w = style.width, h = style.height;
  EXPECT_GE(text.left, px(body.left, w, text.width) - 1);
  EXPECT_GE(text.top, px(body.top, h, text.height) - 1);
  EXPECT_LE(text.right, px(body.right, w, text.width) + 1);
  EXPECT_LE(text.bottom, px(body.bottom, h, text.height) + 1);
  // Only the field values: the typed text holds none.
  ASSERT_EQ(PrintOut(1, 1, 1, 0, false, 1), 0);
  EXPECT_EQ(ReadInk(LastPrintedFiles()[0]).pixels, 0);
}

// A printed PNG page as dark and light pixels.
struct Page {
  int width = 0, height = 0;
  std::vector<bool> dark;
  [[nodiscard]] bool Dark(int x, int y) const {
    return x >= 0 && y >= 0 && x < width && y < height && dark[static_cast<std::size_t>(y) * width + x];
  }
};
Page ReadPage(const std::filesystem::path& png) {
  Page page;
  cairo_surface_t* image = cairo_image_surface_create_from_png(png.c_str());
  if (cairo_surface_status(image) == CAIRO_STATUS_SUCCESS) {
    page.width = cairo_image_surface_get_width(image);
    page.height = cairo_image_surface_get_height(image);
    page.dark.assign(static_cast<std::size_t>(page.width) * page.height, false);
    const int stride = cairo_image_surface_get_stride(image);
    const unsigned char* data = cairo_image_surface_get_data(image);
    for (int y = 0; y < page.height; ++y) {
      const auto* row = reinterpret_cast<const std::uint32_t*>(data + static_cast<std::ptrdiff_t>(y) * stride);
      for (int x = 0; x < page.width; ++x) {
        const std::uint32_t p = row[x];
        page.dark[static_cast<std::size_t>(y) * page.width + x] = ((p >> 16) & 0xFF) + ((p >> 8) & 0xFF) + (p & 0xFF) < 3 * 128;
      }
    }
  }
  cairo_surface_destroy(image);
  return page;
}

// A ruled table of one row with two cells of two columns each: its record
// puts vertical lines at half columns 0, 4 and 8 and both horizontal lines
// from 0 to 8. Printed, its borders stand where the layout put the row.
TEST_F(PrintOutTest, APrintedRuledTableShowsItsBordersAtTheRow) {
  CTextStore& main = testing::MainTextStore(*control_);
  const std::int32_t at = main.Count() - 1;
  CKeisenTags tags(&main);
  const std::int32_t first = tags.InsertTag(at, 0, 4, 255, 0, nullptr, 0);
  ASSERT_GT(first, 0);
  ASSERT_EQ(main.InsertUnitsDefault(at + first, 1, u"表"), 1);
  const std::int32_t second = tags.InsertTag(at + first + 1, 4, 8, 255, 0, nullptr, 0);
  ASSERT_GT(second, 0);
  const std::u16string rest = u"罫\x0eあとの行\n";
  ASSERT_EQ(main.InsertUnitsDefault(at + first + 1 + second, static_cast<std::int32_t>(rest.size()), rest.data()),
            static_cast<std::int32_t>(rest.size()));
  constexpr char16_t kBoth = 0x1 | 0x2, kRules = 0x4 | 0x8;
  const std::u16string row = {kBoth | kRules, kRules, kRules, kRules, kBoth | kRules, kRules, kRules, kRules, kBoth, 0};
  ASSERT_EQ(SetParagraphText(main, at, row.data(), nullptr, static_cast<std::int32_t>(row.size())), 1);
  control_->GetLayoutManager()->Reset();

  const auto png = folder_ / "table.png";
  SetPrintDestination({png.string(), PrintFileKind::kPng, 1});
  ASSERT_EQ(PrintOut(1, 1), 0);
  ASSERT_EQ(LastPrintedFiles().size(), 1u);
  const Page page = ReadPage(LastPrintedFiles()[0]);
  ASSERT_GT(page.width, 0);

  // Where the layout put the row line on the page.
  CALayoutManager& layout = *control_->GetLayoutManager();
  CTextFlow* flow = layout.GetMainFlow();
  ASSERT_NE(flow, nullptr);
  std::int32_t line = -1;
  for (std::int32_t i = 0; i < flow->GetLastLineIndex() && line < 0; ++i) {
    if (!flow->GetLine(i)->keisenCells.empty()) line = i;
  }
  ASSERT_GE(line, 0) << "the row is laid out";
  AreaRect box;
  CALayoutInterface cursor(&layout, 0, nullptr, 1);
  const std::function<void(CALayoutInterface&)> find = [&](CALayoutInterface& c) {
    do {
      if (c.GetItemKind() == kItemLine && c.GetLine() == line && c.GetArea() &&
          c.GetArea()->GetFlow() == flow) {
        static_cast<void>(c.GetItemRect(box));  // an empty box fails the checks below
      }
      if (c.Down()) find(c);
    } while (c.Next());
  };
  find(cursor);
  ASSERT_GT(box.right, box.left);
  const PageStyleValues style = layout.ReadPageStyle(layout.GetPageStyleNumber(0));
  const auto px = [&](std::int32_t x) { return static_cast<int>(std::int64_t{x} * page.width / style.width); };
  const auto py = [&](std::int32_t y) { return static_cast<int>(std::int64_t{y} * page.height / style.height); };
  const CLayoutLine& record = *flow->GetLine(line);
  const auto column = [&](std::int32_t half) { return px(box.left + CLineComposer::HalfColumnToX(record, half)); };
  // Dark within a pixel of the spot.
  const auto near = [&](int x, int y) {
    for (int dy = -1; dy <= 1; ++dy) {
      for (int dx = -1; dx <= 1; ++dx) {
        if (page.Dark(x + dx, y + dy)) return true;
      }
    }
    return false;
  };
  const int top = py(box.top), bottom = py(box.bottom), middle = (top + bottom) / 2;
  for (const std::int32_t half : {0, 4, 8}) {
    EXPECT_TRUE(near(column(half), middle)) << "the vertical line at half column " << half;
  }
  // Along the rows: the upper line at the row's top and the lower one at its foot, from the first
  // vertical line to the last, and nothing past the table.
  const int from = column(0), to = column(8);
  for (const int x : {from + (to - from) / 4, from + (to - from) * 3 / 4}) {
    EXPECT_TRUE(near(x, top)) << "the upper line at x " << x;
    EXPECT_TRUE(near(x, bottom)) << "the lower line at x " << x;
  }
  EXPECT_FALSE(near(to + (to - from) / 2, top)) << "no line past the table";
}

// Dark pixels of a printed page inside a rectangle of paper units, the paper
// being width x height units.
std::int64_t InkIn(const Page& page, const AreaRect& r, std::int32_t width, std::int32_t height) {
  const auto x = [&](std::int32_t u) { return static_cast<int>(static_cast<std::int64_t>(u) * page.width / width); };
  const auto y = [&](std::int32_t u) { return static_cast<int>(static_cast<std::int64_t>(u) * page.height / height); };
  std::int64_t n = 0;
  for (int py = y(r.top); py < y(r.bottom); ++py) {
    for (int px = x(r.left); px < x(r.right); ++px) n += page.Dark(px, py) ? 1 : 0;
  }
  return n;
}

// The page number is a field's value, the body's lines are not: FieldPrint 1
// prints only the number, 2 everything but it. A first page number that
// makes the first printed page the number 0 leaves its number out and prints
// the next page's.
TEST_F(PrintOutTest, FieldPrintAndTheFirstPageNumberChooseWhatAPageShows) {
  TypePages();
  CALayoutManager& layout = *control_->GetLayoutManager();
  ASSERT_EQ(layout.FormatToPage(1, 0), 1);
  const PageStyleValues style = layout.ReadPageStyle(layout.GetPageStyleNumber(0));
  AreaRect body;
  ASSERT_TRUE(BodyRectOf(style, false, false, body));
  std::vector<AreaRect> numbers;
  for (std::int32_t page : {0, 1}) {
    const CLayoutArea* number = layout.FindAreaOnPageByKind(page, CLayoutArea::kDecoration, 0);
    ASSERT_NE(number, nullptr) << "the new document numbers its pages";
    AreaRect r = number->GetAbsoluteRect();
    r.bottom = std::max(r.bottom, r.top + 1000);  // the number's line stands at the area's head
    ASSERT_TRUE(r.top >= body.bottom || r.bottom <= body.top) << "the number stands apart from the body";
    numbers.push_back(r);
  }
  SetPrintDestination({(folder_ / "fields.png").string(), PrintFileKind::kPng, 1});
  struct Shown {
    bool body, number;
  };
  struct Case {
    std::int32_t from, to, initial;
    std::int16_t fieldPrint;
    std::vector<Shown> pages;
  } cases[] = {
      {1, 1, 1, 0, {{true, true}}},
      {1, 1, 1, 1, {{false, true}}},
      {1, 1, 1, 2, {{true, false}}},
      {1, 2, 0, 0, {{true, false}, {true, true}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << "FieldPrint " << c.fieldPrint << ", first number " << c.initial);
    ASSERT_EQ(PrintOutAs(c.from, c.to, false, c.initial, c.fieldPrint), 0);
    const std::vector<std::string> files = LastPrintedFiles();
    ASSERT_EQ(files.size(), c.pages.size());
    for (std::size_t i = 0; i < files.size(); ++i) {
      const Page page = ReadPage(files[i]);
      ASSERT_GT(page.width, 0);
      EXPECT_EQ(InkIn(page, body, style.width, style.height) > 0, c.pages[i].body) << "page " << i + 1;
      EXPECT_EQ(InkIn(page, numbers[i], style.width, style.height) > 0, c.pages[i].number) << "page " << i + 1;
    }
  }
}

// The outline library's description of a decoration for drawing: the diamond
// whose corners are the middles of the sides of the rectangle it is laid on.
struct OutlineDescriptions {
  int count = 0;
  std::int16_t countWord = 0;
  std::intptr_t context = 0;
} gDescriptions;
std::intptr_t DescribeDiamond(const std::intptr_t* args, std::size_t) {
  auto* d = reinterpret_cast<DecorationDescriptor*>(args[0]);
  ++gDescriptions.count;
  gDescriptions.countWord = d->count;
  gDescriptions.context = d->context;
  const platform::WindowRect& r = d->rects[0];
  const std::int32_t cx = (r.left + r.right) / 2, cy = (r.top + r.bottom) / 2;
  const std::int32_t points[8] = {cx, r.top, r.right, cy, cx, r.bottom, r.left, cy};
  d->shapeKind = 1;
  d->pointCount = 4;
  std::memcpy(d->points, points, sizeof points);
  return 0;
}
constexpr MakerExport kOutlineExports[] = {{"DspWkKzr", &DescribeDiamond}};
constexpr MakerLibraryImage kOutlineLibrary{"ovwkzr32.dll", kOutlineExports};

// A box over the body's text that wraps along its decoration, which the
// outline library describes as the diamond in the box. Printed, the diamond
// hides the body's text under it with the paper colour, the rest of the box
// does not; the box's own text shows only inside the diamond. A simplified
// print clears the fill bit: no fill. A box that does not wrap along its
// decoration has no shape: neither filled nor clipped.
TEST_F(PrintOutTest, ABoxIsFilledAndClippedToTheShapeOfItsDecoration) {
  ClearOutsideLibraries();
  ASSERT_TRUE(RegisterMakerLibrary(kOutlineLibrary));
  gDescriptions = {};
  std::u16string lines;
  for (int i = 0; i < 30; ++i) lines += std::u16string(40, u'■') + u"\n";
  testing::TypeAtEnd(*control_, lines);
  control_->GetLayoutManager()->Reset();
  MacroValue doc, boxes, box, r;
  doc.SetObject(control_->GetDocument()->GetDispatch(), automation::kObjectAddRef);
  ASSERT_EQ(MacroGetProperty(*doc.payload.object, u"LayoutBoxes", boxes), S_OK);
  std::vector<MacroValue> args(5);
  args[0].SetString(automation::MacroStringRef(u"shaped"));
  const std::int32_t place[] = {20, 20, 60, 40};  // left, top, width, height (mm)
  for (std::size_t i = 0; i < 4; ++i) args[i + 1].SetLong(place[i]);
  ASSERT_EQ(MacroCallByName(*boxes.payload.object, u"Add", kInvokeMethod, args.data(), 5, box), S_OK);
  ASSERT_EQ(box.Type(), kMacroObject);
  ASSERT_EQ(MacroCallByName(*box.payload.object, u"Activate", kInvokeMethod, nullptr, 0, r), S_OK);
  testing::TypeAtCaret(*control_, std::u16string(64, u'■'));

  CALayoutManager& layout = *control_->GetLayoutManager();
  ASSERT_EQ(layout.FormatToPage(0, 0), 1);
  const PageStyleValues style = layout.ReadPageStyle(layout.GetPageStyleNumber(0));
  std::int32_t index = -1;
  ASSERT_TRUE(control_->GetDocumentFrameTable()->FindFrameByName(CFrameBase::kLayoutBox, u"shaped", index));
  const CLayoutArea* area = layout.FindFrameArea(index);
  ASSERT_NE(area, nullptr);
  const AreaRect rect = area->GetAbsoluteRect();
  const std::int32_t w = rect.right - rect.left, h = rect.bottom - rect.top;
  // The middle of the diamond, below the box's text.
  const AreaRect middle{rect.left + w * 35 / 100, rect.top + h * 45 / 100, rect.left + w * 65 / 100,
                        rect.top + h * 65 / 100};
  // Dark pixels of the box's rectangle outside its diamond.
  const auto outsideDiamond = [&](const Page& page) {
    const double l = double(rect.left) * page.width / style.width, rr = double(rect.right) * page.width / style.width;
    const double t = double(rect.top) * page.height / style.height, b = double(rect.bottom) * page.height / style.height;
    const double cx = (l + rr) / 2, cy = (t + b) / 2, hw = (rr - l) / 2, hh = (b - t) / 2;
    std::int64_t n = 0;
    for (int y = int(t) + 1; y < int(b) - 1; ++y) {
      for (int x = int(l) + 1; x < int(rr) - 1; ++x) {
        if (std::abs(x - cx) / hw + std::abs(y - cy) / hh > 1.05 && page.Dark(x, y)) ++n;
      }
    }
    return n;
  };
  SetPrintDestination({(folder_ / "box.png").string(), PrintFileKind::kPng, 1});
  struct Case {
    bool alongDecoration, simple;
    bool filled;
  } cases[] = {{true, false, true}, {true, true, false}, {false, false, false}, {false, true, false}};
  std::int64_t outside[4] = {};
  for (std::size_t i = 0; i < std::size(cases); ++i) {
    const Case& c = cases[i];
    SCOPED_TRACE(::testing::Message() << "along " << c.alongDecoration << ", simple " << c.simple);
    MacroValue along;
    along.SetBool(c.alongDecoration);
    ASSERT_EQ(MacroPutProperty(*box.payload.object, u"TextAlignAsDecoration", along), S_OK);
    ASSERT_EQ(PrintOutAs(1, 1, c.simple, 1, 0), 0);
    ASSERT_EQ(LastPrintedFiles().size(), 1u);
    const Page page = ReadPage(LastPrintedFiles()[0]);
    ASSERT_GT(page.width, 0);
    EXPECT_EQ(InkIn(page, middle, style.width, style.height) > 0, !c.filled) << "the body's text under the diamond";
    outside[i] = outsideDiamond(page);
    EXPECT_GT(outside[i], 0) << "the body's text in the box's corners";
  }
  // The same print with the shape and without: the box's text outside the
  // diamond is cut away, the body's text stays.
  EXPECT_LT(outside[0], outside[2]);
  EXPECT_GT(gDescriptions.count, 0);
  EXPECT_EQ(gDescriptions.countWord, DecorationDescriptor::kDrawOutline);
  EXPECT_NE(gDescriptions.context, 0);
  FreeOutsideLibraries();
  EXPECT_TRUE(UnregisterMakerLibrary(kOutlineLibrary.fileName));
}

TEST_F(PrintOutTest, FailuresAnswerTheirCodesAndLeaveNoFile) {
  // Nothing to print.
  SetPrintDestination({(folder_ / "empty.pdf").string(), PrintFileKind::kPdf, 1});
  EXPECT_EQ(PrintOut(0, 0), 0x01010A28);
  EXPECT_FALSE(std::filesystem::exists(folder_ / "empty.pdf"));
  // No file named: the print document does not start.
  TypePages();
  ClearPrintDestination();
  EXPECT_EQ(PrintOut(0, 0), 0x01010A29);
  // A file that cannot be written fails the print.
  SetPrintDestination({(folder_ / "missing" / "x.pdf").string(), PrintFileKind::kPdf, 1});
  EXPECT_EQ(PrintOut(1, 1), 0x01010A29);
  EXPECT_FALSE(std::filesystem::exists(folder_ / "missing" / "x.pdf"));
}

}  // namespace
}  // namespace mavo::ovmavo

namespace mavo::ovmavo {
namespace {

// A load replaces the model the layout was made on; printing after it reads the new text.
TEST_F(PrintOutTest, ALoadedDocumentPrintsItsOwnText) {
  TypePages();
  IUvraObject& doc = *control_->GetDocument()->GetDispatch();
  const std::u16string saved = platform::Utf8ToUtf16((folder_ / "saved.omd").string());
  const std::u16string text = platform::Utf8ToUtf16((folder_ / "short.txt").string());
  std::ofstream(folder_ / "short.txt", std::ios::binary) << "one line\n";
  auto call = [&](std::u16string_view member, const std::u16string& path) {
    automation::MacroStringRef s;
    s.AppendChars(path.data(), static_cast<std::uint32_t>(path.size()));
    MacroValue arg, r;
    arg.SetString(s);
    EXPECT_EQ(MacroCallByName(doc, member, kInvokeMethod, &arg, 1, r), S_OK);
    return r.ToLong();
  };
  ASSERT_EQ(call(u"SaveAs", saved), 0);
  SetPrintDestination({(folder_ / "loaded.pdf").string(), PrintFileKind::kPdf, 1});
  for (const std::u16string& path : {text, saved}) {
    ASSERT_EQ(call(u"Load", path), 0);
    EXPECT_EQ(PrintOut(0, 0), 0);
    // The saved text's 160 lines fill four pages; its end mark alone on a
    // fifth prints none.
    EXPECT_EQ(Printed().size(), path == text ? 1u : 4u);
  }
}

}  // namespace
}  // namespace mavo::ovmavo

namespace mavo::ovmavo {
namespace {

bool HavePdfText() { return std::system("command -v pdftotext >/dev/null 2>&1") == 0; }

std::vector<std::string> PdfPages(const std::filesystem::path& pdf) {
  const std::filesystem::path text = pdf.string() + ".txt";
  if (std::system(("pdftotext -layout '" + pdf.string() + "' '" + text.string() + "'").c_str()) != 0) return {};
  return testing::PdfTextPages(Read(text));
}

// The worker prints a copy saved when PrintOut was called: the document the
// user goes on editing meanwhile is neither printed nor disturbed.
TEST_F(PrintOutTest, ABackgroundPrintPrintsTheCopyWhileTheDocumentGoesOn) {
  testing::TypeAtEnd(*control_, u"first");
  control_->GetLayoutManager()->Reset();
  const auto pdf = folder_ / "background.pdf";
  SetPrintDestination({pdf.string(), PrintFileKind::kPdf, 1});
  ASSERT_EQ(PrintInBackground(1, 1), 0);
  testing::TypeAtEnd(*control_, u"later");
  ASSERT_TRUE(WaitForJobs());
  EXPECT_TRUE(control_->GetPrintQueue()->Runs().empty()) << "the document's own output printed nothing";
  ASSERT_EQ(Read(pdf).rfind("%PDF", 0), 0u);
  EXPECT_TRUE(TakeMessageBoxLog().empty());
  if (!HavePdfText()) GTEST_SKIP() << "no pdftotext";
  EXPECT_EQ(PdfPages(pdf), std::vector<std::string>{"first"});
}

TEST_F(PrintOutTest, ABackgroundPrintTakesItsPagesFromItsSettings) {
  TypePages();
  const auto pdf = folder_ / "range.pdf";
  SetPrintDestination({pdf.string(), PrintFileKind::kPdf, 1});
  ASSERT_EQ(PrintInBackground(2, 3), 0);
  ASSERT_TRUE(WaitForJobs());
  if (!HavePdfText()) GTEST_SKIP() << "no pdftotext";
  EXPECT_EQ(PdfPages(pdf).size(), 2u);
}

// The print manager's progress holds the worker after its first page.
struct HeldProgress {
  std::mutex lock;
  std::condition_variable changed;
  int pages = 0;
  bool released = false;
} held;
void HoldAfterFirstPage(std::int32_t printed, std::int32_t) {
  std::unique_lock g(held.lock);
  held.pages = printed;
  held.changed.notify_all();
  held.changed.wait_for(g, std::chrono::seconds(20), [] { return held.released; });
}

// The print goes to the worker, which stops after its first page until released.
void StartHeldPrint(const std::function<std::int32_t()>& print) {
  {
    std::lock_guard g(held.lock);
    held.pages = 0;
    held.released = false;
  }
  SetPrintProgress(&HoldAfterFirstPage);
  ASSERT_EQ(print(), 0);
  std::unique_lock g(held.lock);
  ASSERT_TRUE(held.changed.wait_for(g, std::chrono::seconds(20), [] { return held.pages == 1; }));
}
void ReleaseHeldPrint() {
  {
    std::lock_guard g(held.lock);
    held.released = true;
  }
  held.changed.notify_all();
}

// PrintingObjectDelete with 1 while the job prints: it stops after that
// sheet, its half-written file goes, and the cancel is no error to report.
TEST_F(PrintOutTest, CancellingARunningBackgroundPrintStopsAfterItsSheetWithoutAMessage) {
  TypePages();
  const auto pdf = folder_ / "cancelled.pdf";
  SetPrintDestination({pdf.string(), PrintFileKind::kPdf, 1});
  ASSERT_NO_FATAL_FAILURE(StartHeldPrint([this] { return PrintInBackground(1, 3); }));
  MacroValue one;
  one.SetShort(1);
  MacroValue r;
  ASSERT_EQ(MacroCallByName(*control_->GetDocument()->GetDispatch(), u"PrintingObjectDelete", kInvokeMethod, &one, 1,
                            r),
            S_OK);
  EXPECT_EQ(r.ToLong(), 0);
  ReleaseHeldPrint();
  const bool ended = WaitForJobs();
  SetPrintProgress(nullptr);
  ASSERT_TRUE(ended);
  EXPECT_EQ(held.pages, 1) << "no page after the cancelled sheet";
  EXPECT_FALSE(std::filesystem::exists(pdf));
  EXPECT_TRUE(TakeMessageBoxLog().empty());
}

// The user goes on typing while the worker prints: held after its first
// page, then running on while the interface thread edits and lays out the
// document again. Every printed page is the page of the document as it stood
// at PrintOut, as a foreground print of it shows it, and none of the later
// text reaches the file.
TEST_F(PrintOutTest, PagesPrintedInTheBackgroundAreThoseOfTheDocumentAtPrintOutWhateverTheUserTypes) {
  TypePages();
  const auto before = folder_ / "before.pdf";
  SetPrintDestination({before.string(), PrintFileKind::kPdf, 1});
  ASSERT_EQ(PrintOut(1, 3), 0);
  const auto pdf = folder_ / "edited.pdf";
  SetPrintDestination({pdf.string(), PrintFileKind::kPdf, 1});
  ASSERT_NO_FATAL_FAILURE(StartHeldPrint([this] { return PrintInBackground(1, 3); }));
  // Lines typed at the caret push every later line on to the next pages.
  CEditCaret& caret = *control_->GetEditCaret();
  ASSERT_NE(caret.JumpToFirstLine(), 0);
  testing::TypeAtCaret(*control_, u"編集中の行\n編集中の行\n");
  CALayoutManager& layout = *control_->GetLayoutManager();
  static_cast<void>(layout.FormatToExistingPage(2));  // the pages as the user's screen shows them
  ReleaseHeldPrint();
  // The user types on while pages 2 and 3 print.
  int typed = 0;
  const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(60);
  while (JobCount() > 0 && std::chrono::steady_clock::now() < end) {
    testing::TypeAtCaret(*control_, u"後から\n");
    static_cast<void>(layout.FormatToExistingPage(2));  // laid out again as the screen would
    PumpUntilIdle();
    ++typed;
  }
  const bool ended = WaitForJobs();
  SetPrintProgress(nullptr);
  ASSERT_TRUE(ended);
  EXPECT_GE(typed, 1);
  EXPECT_EQ(testing::MainTextOf(*control_).rfind(u"編集中の行", 0), 0u) << "the document took the edits";
  EXPECT_TRUE(TakeMessageBoxLog().empty());
  if (!HavePdfText()) GTEST_SKIP() << "no pdftotext";
  const std::vector<std::string> expected = PdfPages(before);
  ASSERT_EQ(expected.size(), 3u);
  EXPECT_EQ(PdfPages(pdf), expected);
}

// A job that fails on the worker tells the user through the control's
// window, under the document's name; the next job still prints.
TEST_F(PrintOutTest, AFailedBackgroundPrintIsShownAndTheNextJobStillPrints) {
  testing::TypeAtEnd(*control_, u"text");
  control_->GetLayoutManager()->Reset();
  TakeMessageBoxLog();
  ClearPrintDestination();  // the print document cannot start
  ASSERT_EQ(PrintInBackground(1, 1), 0);
  ASSERT_TRUE(WaitForJobs());
  const auto boxes = TakeMessageBoxLog();
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_EQ(boxes[0].caption, u"印刷");
  EXPECT_NE(boxes[0].text.find(u"\nバックグラウンド印刷中にエラーが発生しました。"), std::u16string::npos);

  const auto pdf = folder_ / "after.pdf";
  SetPrintDestination({pdf.string(), PrintFileKind::kPdf, 1});
  ASSERT_EQ(PrintInBackground(1, 1), 0);
  ASSERT_TRUE(WaitForJobs());
  EXPECT_TRUE(std::filesystem::exists(pdf));
  EXPECT_TRUE(TakeMessageBoxLog().empty());
}

// The control can go with jobs queued and running: its end cancels and joins them.
TEST_F(PrintOutTest, TheControlGoesWithBackgroundJobsQueued) {
  TypePages();
  SetPrintDestination({(folder_ / "gone.pdf").string(), PrintFileKind::kPdf, 1});
  ASSERT_EQ(PrintInBackground(1, 3), 0);
  ASSERT_EQ(PrintInBackground(1, 3), 0);
  EXPECT_GE(JobCount(), 1);
  editor_.reset();
  control_ = nullptr;
  editor_ = std::make_unique<Editor>(frame_);
  control_ = &editor_->Control();
}

}  // namespace
}  // namespace mavo::ovmavo

namespace mavo::ovmavo {
namespace {

// What the progress dialog showed at each page the print manager finished,
// and the window that page asked to press Cancel on (0: none).
struct DialogSeen {
  bool shown = false;
  bool parentEnabled = true;
  std::u16string caption, printing, name, sheet;
};
std::vector<DialogSeen> dialogSeen;
HWND dialogParent;
std::int32_t cancelAtPage = 0;
void WatchDialog(std::int32_t printed, std::int32_t) {
  const HWND dialog = foreground_print::DialogWindow();
  DialogSeen seen;
  seen.shown = dialog && IsWindowVisible(dialog);
  seen.parentEnabled = IsWindowEnabled(dialogParent);
  seen.caption = GetWindowText(dialog);
  seen.printing = GetWindowText(GetDlgItem(dialog, CPrintProgressDialog::kPrintingText));
  seen.name = GetWindowText(GetDlgItem(dialog, CPrintProgressDialog::kNameText));
  seen.sheet = GetWindowText(GetDlgItem(dialog, CPrintProgressDialog::kSheetText));
  dialogSeen.push_back(seen);
  // The user's press reaches the dialog through the queue the abort procedure pumps.
  if (printed == cancelAtPage) {
    EXPECT_TRUE(PostMessage(dialog, WM_COMMAND, CPrintProgressDialog::kCancelButton, 0));
  }
}

class ForegroundPrintTest : public PrintOutTest {
 protected:
  void SetUp() override {
    PrintOutTest::SetUp();
    dialogSeen.clear();
    cancelAtPage = 0;
    dialogParent = control_->Window();
    SetPrintProgress(&WatchDialog);
  }
  void TearDown() override {
    SetPrintProgress(nullptr);
    ClearPrinterFaults();
    PrintOutTest::TearDown();
  }
};

TEST_F(ForegroundPrintTest, TheDialogShowsEachSheetAndItsCancelStopsThePrint) {
  TypePages();
  ASSERT_TRUE(IsWindow(dialogParent));
  // Saved under a name, so that the dialog has one to show.
  const std::u16string saved = platform::Utf8ToUtf16((folder_ / "named.omd").string());
  {
    automation::MacroStringRef s;
    s.AppendChars(saved.data(), static_cast<std::uint32_t>(saved.size()));
    MacroValue arg, r;
    arg.SetString(s);
    ASSERT_EQ(MacroCallByName(*control_->GetDocument()->GetDispatch(), u"SaveAs", kInvokeMethod, &arg, 1, r), S_OK);
    ASSERT_EQ(r.ToLong(), 0);
  }
  const std::u16string name = control_->GetDocument()->GetDocFile()->FileName();
  ASSERT_FALSE(name.empty());
  const auto pdf = folder_ / "dialog.pdf";
  SetPrintDestination({pdf.string(), PrintFileKind::kPdf, 1});
  ASSERT_EQ(PrintOut(2, 4), 0);
  ASSERT_EQ(dialogSeen.size(), 3u);
  const std::u16string sheets[] = {u"2頁", u"3頁", u"4頁"};
  for (std::size_t i = 0; i < 3; ++i) {
    EXPECT_TRUE(dialogSeen[i].shown);
    EXPECT_FALSE(dialogSeen[i].parentEnabled) << "the document's window waits for the print";
    EXPECT_EQ(dialogSeen[i].caption, u"印刷");
    EXPECT_EQ(dialogSeen[i].printing, u"印刷中です．．．");
    EXPECT_EQ(dialogSeen[i].name, name);
    EXPECT_EQ(dialogSeen[i].sheet, sheets[i]);
  }
  EXPECT_FALSE(foreground_print::DialogWindow());
  EXPECT_TRUE(IsWindowEnabled(dialogParent));
  EXPECT_TRUE(std::filesystem::exists(pdf));

  // Cancel pressed while the second sheet prints: nothing after it, no file.
  dialogSeen.clear();
  cancelAtPage = 2;
  std::filesystem::remove(pdf);
  EXPECT_EQ(PrintOut(1, 5), 0x01010A2B);
  EXPECT_EQ(Printed(), (std::vector<std::int32_t>{0, 1}));
  EXPECT_FALSE(std::filesystem::exists(pdf));
  EXPECT_FALSE(foreground_print::DialogWindow());
  EXPECT_TRUE(IsWindowEnabled(dialogParent));
  // The next print starts with the flags cleared.
  cancelAtPage = 0;
  EXPECT_EQ(PrintOut(1, 2), 0);
  EXPECT_EQ(Printed(), (std::vector<std::int32_t>{0, 1}));
}

TEST_F(ForegroundPrintTest, APrinterErrorStopsThePrintWithItsOwnCodeNeverSuccess) {
  TypePages();
  RecordingSink sink;
  IOVMavoEventSource* source = nullptr;
  ASSERT_EQ(control_->QueryInterface(IOVMavoEventSource::kIid, reinterpret_cast<void**>(&source)), S_OK);
  std::uint32_t cookie = 0;
  ASSERT_EQ(source->Advise(&sink, &cookie), S_OK);
  std::int32_t hostAnswer = -1;
  sink.answer = [&](std::int32_t dispid, MacroValueRecord*) {
    if (dispid == kEventInquireInstruction && hostAnswer != -1) control_->SetInquireInstructionResult(hostAnswer);
  };
  const auto pdf = folder_ / "fault.pdf";
  struct Case {
    const char* what;
    int code;
    std::int32_t answer;
    std::int32_t result;
    std::vector<std::int32_t> papers;
    bool asked;
  } cases[] = {
      {"paper out, the user stops", 1002, 6, 0x01010A2B, {0}, true},
      {"paper out, the user goes on", 1002, 7, 0, {0, 1, 2}, true},
      {"paper out, no host answers", 1002, -1, 0, {0, 1, 2}, true},
      {"a device fault", 1005, 6, 0x01010A2A, {0}, false},
      {"a write that failed", 1004, 6, 0x01010A29, {0}, false},
  };
  for (const Case& c : cases) {
    sink.events.clear();
    hostAnswer = c.answer;
    std::filesystem::remove(pdf);
    SetPrintDestination({pdf.string(), PrintFileKind::kPdf, 1});
    SchedulePrinterFault(1, c.code);
    EXPECT_EQ(PrintOut(1, 3), c.result) << c.what;
    EXPECT_EQ(Printed(), c.papers) << c.what;
    EXPECT_EQ(std::filesystem::exists(pdf), c.result == 0) << c.what;
    bool asked = false;
    for (const auto& e : sink.events) {
      asked |= e.dispid == kEventInquireInstruction && e.args[0] == "i4:" + std::to_string(0x01010A2F);
    }
    EXPECT_EQ(asked, c.asked) << c.what;
    ClearPrinterFaults();
  }
  EXPECT_EQ(source->Unadvise(cookie), S_OK);
  source->Release();
}

TEST(PrintPageNumber, SignedSixteenBitsInDigits) {
  struct Case {
    std::int32_t value;
    std::u16string text;
  } cases[] = {{1, u"1"}, {32767, u"32767"}, {0, u""}, {-3, u""}, {65537, u"1"}, {40000, u""}};
  for (const Case& c : cases) {
    std::u16string out = u"x";
    EXPECT_EQ(FormatPageNumber(out, c.value), static_cast<int>(c.text.size())) << c.value;
    EXPECT_EQ(out, c.text) << c.value;
  }
}

}  // namespace
}  // namespace mavo::ovmavo
