/*
 * Turns one print request into a print document. The request first becomes a list of sheets,
 * laying out only as much text as the wanted pages need, and that list is then painted sheet by
 * sheet on a printer canvas, in the foreground with a progress dialog or in the background with a
 * cancel event. The steps talk through shared members: the sheet list with its parallel partner
 * list, the view settings, and a status that each failing step leaves behind. Only at the end does
 * that status become the caller's result code, so steps themselves answer just success or failure.
 */
#include "editor-control/rendering/print_output.h"

#include <algorithm>
#include <limits>

#include "editor-control/layout/layout_interface.h"
#include "editor-control/layout/layout_line.h"
#include "editor-control/layout/layout_manager.h"
#include "editor-control/layout/layout_page.h"
#include "editor-control/layout/text_flow.h"
#include "editor-control/rendering/print_canvas.h"
#include "editor-control/rendering/print_cancel_event.h"
#include "editor-control/rendering/print_progress_dialog.h"
#include "platform/print/print_document.h"

namespace mavo::ovmavo {
namespace {

constexpr char16_t kJobTitlePrefix[] = u"Mavo8-";
constexpr char16_t kPageSuffix[] = u"頁";
// Byte offset into the paper's printer block, not an index of words: BlockWord reads bytes 104 and
// 105.
constexpr std::size_t kLoopCopiesWordAt = 104;
// Laying out to the end stops when a step adds no page this many times.
constexpr int kStalledSteps = 3;

struct StatusResult {
  int status;
  std::int32_t result;
};
// Several statuses share 0x01010A29, so a result code cannot be turned back into one status.
// CPrintJob::MapResult compares these codes in turn: a stopped print, for example, matches the
// code of kStatusNoPrinter first and becomes job error 2.
constexpr StatusResult kResults[] = {
    {CPrintOutput::kStatusDone, 0},
    {CPrintOutput::kStatusNothingToPrint, 0x01010A28},
    {CPrintOutput::kStatusNoPrinter, 0x01010A29},
    {CPrintOutput::kStatusNoPageStyle, 0x01010A29},
    {CPrintOutput::kStatusNoStorage, 0x01010A29},
    {CPrintOutput::kStatusNotStarted, 0x01010A29},
    {CPrintOutput::kStatusStopped, 0x01010A29},
    {CPrintOutput::kStatusSheetFailed, 0x01010A2D},
    {CPrintOutput::kStatusPageEndFailed, 0x01010A2C},
    {CPrintOutput::kStatusCancelled, 0x01010A2B},
    {CPrintOutput::kStatusDeviceFault, 0x01010A2A},
};

// Low byte first: bytes 0x01, 0x00 give 1. The caller keeps at + 1 inside the block.
std::uint16_t BlockWord(const PrintPaper& paper, std::size_t at) {
  return static_cast<std::uint16_t>(paper.printerBlock[at] | (paper.printerBlock[at + 1] << 8));
}

// The text's last line holds nothing but its end mark and stands alone at
// the top of a page the text before it filled: a page without a character
// of the text, which is not printed (one the text broke to stays).
bool EndsOnAPageOfItsOwn(CALayoutManager& layout, const CTextFlow& flow, std::int32_t last) {
  // The first line has no line before it to compare with, so its page always counts.
  if (last < 1) return false;
  const CLayoutLine* line = flow.GetLine(last);
  const CLayoutLine* before = flow.GetLine(last - 1);
  const CLayoutLine* end = flow.GetLine(last + 1);
  if (!line || !before || !end || line->segments.empty() || before->segments.empty() || end->segments.empty()) {
    return false;
  }
  // A line holding only its end mark covers one position: if it starts at 500, the line after it
  // starts at 501. A break flag on the line before means the text was sent to this page on
  // purpose, and the page is kept.
  if (end->StartPosition() != line->StartPosition() + 1 || (before->flags & CLayoutLine::kBreak12)) return false;
  return layout.FindPageOfLine(&flow, last) > layout.FindPageOfLine(&flow, last - 1);
}

// Pages the print covers, laying out no further than the last page wanted:
// the page of the main text's last line once all is laid out, else the pages
// before the layout's frontier; the last page's paper ends the count.
std::int32_t CountPrintPages(CALayoutManager& layout, std::int32_t lastWanted) {
  // Counts steps in a row without a change in the page count; a step that changes it sets the
  // counter back to 0. Without this limit a layout that never completes would keep the loop
  // running.
  std::int32_t stalled = 0;
  std::int32_t pages = layout.PageCount();
  // A layout not begun counts as complete before its first page.
  bool complete = pages > 0 && layout.IsLayoutComplete();
  // lastWanted counts from 1 while the frontier is a page index from 0, so for lastWanted 3 the
  // loop goes on until the frontier reaches 4 or the layout completes.
  while (!complete && stalled < kStalledSteps && layout.GetFrontierPage() <= lastWanted) {
    complete = layout.LayoutNextPage();
    stalled = layout.PageCount() == pages ? stalled + 1 : 0;
    pages = layout.PageCount();
  }
  std::int32_t count = complete ? layout.PageCount() : layout.GetFrontierPage();
  std::int32_t lastLine = 0;
  if (complete && layout.IsMainFlowComplete(lastLine) == 1 && layout.GetMainFlow()) {
    lastLine = std::max<std::int32_t>(lastLine, 0);
    if (EndsOnAPageOfItsOwn(layout, *layout.GetMainFlow(), lastLine)) --lastLine;
    const std::int32_t page = layout.FindPageOfLine(layout.GetMainFlow(), lastLine);
    if (page >= 0) count = page + 1;
  }
  // Rounds the count up to a whole paper, since papers are printed as units: with a count of 3 and
  // page index 2 opening a paper of two pages, the count becomes 2 + 2 = 4.
  if (count > 0 && layout.PaperCount() > 0) {
    const std::int32_t paper = layout.GetPaperOfPage(count - 1);
    const std::int32_t first = layout.GetPaperFirstPage(paper);
    if (paper >= 0 && first >= 0) count = first + std::max<std::int32_t>(layout.GetPaperPageCount(paper), 1);
  }
  return count;
}

// A paper without a record answers 0 and is therefore printed as a sheet of its own.
std::int32_t PairingKind(CALayoutManager& layout, std::int32_t paper) {
  const LayoutPaper* record = layout.GetPaper(paper);
  return record ? record->groupState : 0;
}

}  // namespace

CPrintOutput::CPrintOutput(std::unique_ptr<PrintHost> host)
    : host_(std::move(host)) {}

CPrintOutput::~CPrintOutput() = default;

std::int32_t CPrintOutput::ResultOfStatus(int status) {
  for (const StatusResult& r : kResults) {
    if (r.status == status) return r.result;
  }
  return 0x01010A29;
}

// Only a cancel and a device fault are told apart whatever the step; any other code takes the
// fallback, which names the step that failed.
int CPrintOutput::MapDeviceError(int code, int fallback) {
  if (code == platform::kPrintCancelled) return kStatusCancelled;
  if (code == platform::kPrintDeviceFault) return kStatusDeviceFault;
  return fallback;
}

int CPrintOutput::Start(const PrintSettingsRecord& settings, int mode, const PrintOffsets& offsets,
                        const std::u16string* name, PrintCancelEvent* cancel) {
  lastOffsets_ = offsets;
  return Run(settings, mode, offsets, name, cancel);
}

int CPrintOutput::StartTackPrint(const PrintSettingsRecord& settings) {
  lastOffsets_ = {};
  return Run(settings, kModeForeground, {}, nullptr, nullptr);
}

// The settings are recorded even when a preset fail code ends the run before anything prints. The
// name and cancel event are borrowed from the caller, so both pointers are dropped again before
// returning.
int CPrintOutput::Run(const PrintSettingsRecord& settings, int mode, const PrintOffsets& offsets,
                      const std::u16string* name, PrintCancelEvent* cancel) {
  runs_.push_back(settings);
  if (failCode_ != 0) {
    lastError_ = failCode_;
    return 0;
  }
  jobName_ = name;
  cancel_ = cancel;
  const int answer = PrintPages(settings, mode, offsets);
  jobName_ = nullptr;
  cancel_ = nullptr;
  lastError_ = answer ? 0 : ResultOfStatus(status_);
  return answer;
}

// Failures set status_ and fall through instead of returning, because the host's BeginPrint must
// be matched by EndPrint and the foreground state by its End. The inner block makes the canvas and
// dialog go away before either of those calls. The one early return comes before anything has
// begun.
int CPrintOutput::PrintPages(const PrintSettingsRecord& settings, int mode, const PrintOffsets& offsets) {
  status_ = kStatusDone;
  printing_ = false;
  printedPapers_.clear();
  sheets_.clear();
  partners_.clear();
  if (!host_) {
    status_ = kStatusNoStorage;
    return 0;
  }
  const bool foreground = mode == kModeForeground;
  if (foreground) foreground_print::Begin(host_.get());
  host_->BeginPrint(settings.kind);
  {
    CPrnCanvas canvas;
    // Clears the cancel and stop flags of a foreground print in both modes,
    // as the callbacks read them.
    CPrintProgressDialog dialog(mode, foreground ? host_->ProgressParent() : platform::HWND());
    // Points at a local, so it is cleared again before the block ends.
    dialog_ = foreground ? &dialog : nullptr;
    PrintPaper paper;
    SheetRange range;
    if (!host_->HasDocumentStorage()) {
      status_ = kStatusNoStorage;
    } else if (!host_->GetDocumentPaper(paper)) {
      status_ = kStatusNoPageStyle;
    } else {
      canvas.SetDocumentPaperSize(paper.width, paper.height);
      canvas.SetCurrentPaperSize(paper.width, paper.height);
      loopMakesCopies_ = BlockWord(paper, kLoopCopiesWordAt) == 1;
      view_ = PaintSettings();
      host_->PreparePrintSettings(settings, view_);
      if (BuildSheetList(settings, paper, range)) {
        platform::PrintJobRecord record;
        record.printerBlock = paper.printerBlock;
        const std::u16string name = jobName_ ? *jobName_ : host_->DocumentName();
        record.title = std::u16string(kJobTitlePrefix) + name;
        if (foreground) {
          record.abortProc = &foreground_print::PrintAbortProc;
          record.errorCallback = &foreground_print::PrintErrorCallback;
        }
        // The setting counts from 1 and the job record from 0: position 3 is passed as 2, and
        // every other kind of print passes 0.
        const std::int32_t seal = settings.kind == PrintSettingsRecord::kKindTackSeal ? settings.tackSealPosition : 1;
        record.sealPosition = seal - 1;
        record.copies = driverCopies_;
        record.printToFile = settings.printToFile;
        // Multiplied in 64 bits and then capped, so a huge copy count cannot overflow: 3 sheets in
        // 2 loop copies give 6. Copies made by the driver are not counted in.
        record.pageTotal = static_cast<std::int32_t>(
            std::min<std::int64_t>(static_cast<std::int64_t>(sheets_.size()) * range.loopCopies,
                                   std::numeric_limits<std::int32_t>::max()));
        canvas.SetJobRecord(record);
        if (!canvas.Create(nullptr, nullptr)) {
          status_ = MapDeviceError(canvas.LastPrintResult(), kStatusNotStarted);
        } else {
          dialog.Show(name);
          static_cast<void>(PrintSheets(settings, canvas, range, mode, offsets));  // it leaves its status
        }
      }
    }
    dialog_ = nullptr;
    // Read before foreground_print::End and before the document is finished, since the final
    // status decides whether the document is aborted.
    if (foreground && foreground_print::Cancelled()) status_ = kStatusCancelled;
    // A stop after a printer error is no finished print: the user's stop
    // answers as a cancel, any other as the device's fault.
    if (foreground && foreground_print::Stopped()) {
      const int code = foreground_print::StopCode();
      status_ = code == foreground_print::kStoppedByUser ? kStatusCancelled : MapDeviceError(code, kStatusStopped);
    }
    if (status_ != kStatusDone) canvas.SetAbortFlag(true);
    // A file that could not be finished fails the print it ends.
    const int ended = canvas.FinishDocument();
    if (status_ == kStatusDone && ended != 0) status_ = MapDeviceError(ended, kStatusNotStarted);
  }
  host_->EndPrint();
  if (foreground) foreground_print::End();
  printing_ = false;
  return status_ == kStatusDone ? 1 : 0;
}

// Fills sheets_ and partners_ in step, one entry each per sheet, and settles who makes the copies.
// On false, status_ holds the reason and no document has been started.
bool CPrintOutput::BuildSheetList(const PrintSettingsRecord& settings, const PrintPaper& paper, SheetRange& range) {
  CALayoutManager* layout = host_->PrintLayout();
  if (host_->IsDocumentEmpty() || !layout) {
    status_ = kStatusNothingToPrint;
    return false;
  }
  const std::int32_t pageCount =
      CountPrintPages(*layout, settings.to < 1 ? std::numeric_limits<std::int32_t>::max() : settings.to);
  platform::PrinterCapabilities caps;
  if (platform::GetPrinterCapabilities(paper.printerBlock, caps) != 0) {
    status_ = kStatusNoPrinter;
    return false;
  }
  const std::int32_t copies = std::max<std::int32_t>(settings.copies, 1);
  // Copies are made either by the page loop or by the driver, never by both, or they would
  // multiply. Three copies on a printer with a limit of 1 give 3 passes of the loop; with a limit
  // of 99 they give one pass and a driver count of 3.
  if (caps.copyLimit < 2 || loopMakesCopies_) {
    range.loopCopies = copies;
    driverCopies_ = 1;
  } else {
    range.loopCopies = 1;
    driverCopies_ = static_cast<std::int16_t>(std::min<std::int32_t>(copies, caps.copyLimit));
  }
  // An argument left out (0) means from the first page, or to the last.
  range.firstPage = settings.from < 1 ? 1 : settings.from;
  if (range.firstPage > pageCount) {
    status_ = kStatusNothingToPrint;
    return false;
  }
  range.lastPage = settings.to < 1 ? pageCount : std::min(settings.to, pageCount);
  // A range given backwards prints its first page alone: from 4 to 2 with 9 pages becomes 4 to 4.
  range.lastPage = std::max(range.lastPage, range.firstPage);

  const std::int32_t firstPaper = layout->GetPaperOfPage(range.firstPage - 1);
  const std::int32_t lastPaper = layout->GetPaperOfPage(range.lastPage - 1);
  std::int32_t pairStart = -1;
  std::int32_t n = 0;
  // Odd and even are judged by n, which counts sheets and not papers and also moves on for sheets
  // left out. With objectPage 1 the first, third and fifth sheets stay; with 2 the second and
  // fourth.
  auto keep = [&](std::int32_t sheetPaper, std::int32_t partner) {
    const bool wanted = settings.objectPage == 1 ? n % 2 == 0 : settings.objectPage == 2 ? n % 2 == 1 : true;
    if (wanted) {
      sheets_.push_back(sheetPaper);
      partners_.push_back(partner);
    }
    ++n;
  };
  // Papers of kinds 1, 2, 0 give two sheets: paper 1 with partner 0, then paper 2 alone. A half
  // whose other half lies outside the range is printed alone. A negative first paper skips the
  // loop and leaves the list empty.
  for (std::int32_t p = firstPaper; p >= 0 && p <= lastPaper; ++p) {
    const std::int32_t kind = PairingKind(*layout, p);
    if (kind == 1 && p < lastPaper && PairingKind(*layout, p + 1) == 2) {
      pairStart = p;
    } else if (kind == 2 && pairStart >= 0) {
      keep(p, pairStart);
      pairStart = -1;
    } else {
      keep(p, -1);
    }
  }
  if (sheets_.empty()) {
    status_ = kStatusNothingToPrint;
    return false;
  }
  return true;
}

int CPrintOutput::PrintSheets(const PrintSettingsRecord& settings, CPrnCanvas& canvas, const SheetRange& range,
                              int mode, const PrintOffsets& offsets) {
  // Set ahead of the work so that a return without a more exact status, such as a paper that
  // failed to paint, still counts as a failure.
  status_ = kStatusStopped;
  printing_ = true;
  CALayoutManager* layout = host_->PrintLayout();
  CPageRangeFilter filter;
  filter.SetRange(range.firstPage - 1, range.lastPage - 1);
  const std::size_t count = sheets_.size();
  const bool foreground = mode == kModeForeground;
  // Keeps the shown numbers rising over repeated passes: with 4 sheets, paper 0 shows as 1 in the
  // first pass and 5 in the second.
  std::int32_t pageOffset = 0;
  for (std::int32_t copy = 0; copy < range.loopCopies; ++copy) {
    for (std::size_t k = 0; k < count; ++k) {
      const std::size_t i = settings.reversePrint ? count - 1 - k : k;
      const std::int32_t paper = sheets_[i];
      const std::int32_t partner = partners_[i];
      if (foreground && dialog_ && settings.kind != PrintSettingsRecord::kKindRange) {
        std::u16string number;
        static_cast<void>(FormatPageNumber(number, pageOffset + paper + 1));  // an empty number shows the suffix alone
        dialog_->SetSheet(number + kPageSuffix);
      }
      // The paper of the sheet's first page decides the page size.
      const std::int32_t firstPage = layout ? layout->GetPaperFirstPage(partner >= 0 ? partner : paper) : -1;
      PrintPaper own;
      const int got = host_->GetPagePaper(firstPage, own);
      if (got < 0) {
        status_ = kStatusSheetFailed;
        return 0;
      }
      if (got > 0) {
        canvas.SetCurrentPaperSize(own.width, own.height);
      } else {
        // Needed because an earlier sheet may have left its own paper size on the canvas.
        canvas.ResetCurrentPaperSize();
      }
      if (!canvas.StartPage(offsets)) {
        status_ = MapDeviceError(canvas.LastPrintResult(), kStatusSheetFailed);
        return 0;
      }
      int ok = 1;
      // In a pair only the later paper, painted as the main side, can carry the added page number;
      // its partner never does.
      const PaperPaintOptions front{settings.addPageNumber ? 1 : 0, 1};
      const PaperPaintOptions back{0, 0};
      if (partner < 0) {
        ok = PrintPage(paper, canvas, front, settings, filter);
      } else {
        // Both papers of a pair go on the same started page, so the order decides which is painted
        // over the other. The later paper's groupOption puts the partner first.
        const LayoutPaper* later = layout ? layout->GetPaper(paper) : nullptr;
        const bool orderFlag = later && later->groupOption != 0;
        if (!orderFlag) {
          ok = PrintPage(paper, canvas, front, settings, filter);
          if (ok) ok = PrintPage(partner, canvas, back, settings, filter);
        } else {
          ok = PrintPage(partner, canvas, back, settings, filter);
          if (ok) ok = PrintPage(paper, canvas, front, settings, filter);
        }
      }
      // The page is ended even when painting failed; ok is looked at only afterwards, so a failure
      // to end the page is the one reported.
      if (!canvas.EndPage()) {
        status_ = MapDeviceError(canvas.LastPrintResult(), kStatusPageEndFailed);
        return 0;
      }
      if (foreground && foreground_print::Cancelled()) return 0;
      if (!ok) return 0;
      // A background job's cancel takes effect between sheets.
      if (cancel_ && cancel_->Take()) {
        status_ = kStatusCancelled;
        return 0;
      }
    }
    // After a foreground pass the host may ask for the pages again.
    if (copy + 1 == range.loopCopies && foreground && host_->AskAnotherPass()) {
      // The loop's increment brings this back to 0, so all loop copies run again, not just the
      // last.
      copy = -1;
      pageOffset += static_cast<std::int32_t>(count);
    }
  }
  status_ = kStatusDone;
  printing_ = false;
  return 1;
}

// The options come by value, so the pointers to this call's locals never reach the caller's copy,
// which may serve another paper. A 0 from here ends the whole print.
int CPrintOutput::PrintPage(std::int32_t paper, CPrnCanvas& canvas, PaperPaintOptions options,
                            const PrintSettingsRecord& settings, const PageFilter& filter) {
  CALayoutManager* layout = host_->PrintLayout();
  if (!layout || !painter_) return 0;
  // Each paper gets options of its own: painters may change them.
  CPrintDrawOptions drawOptions(settings);
  options.settings = &view_;
  options.drawOptions = &drawOptions;
  options.pageFilter = &filter;
  static_cast<void>(canvas.SetUnit(kUnitLayout));  // a failure shows in the drawing calls after it
  CALayoutInterface* walk = layout->CreateLayoutInterface(paper, nullptr, 0);
  if (!walk) return 0;
  // Unshifted, the paper's own edge is the printable edge: the clip would cut nothing and costs
  // a region on every drawing call.
  if (canvas.HasOffset()) static_cast<void>(canvas.ClipToPrintable());  // a failed clip leaves the paper's edge
  const std::int32_t page = layout->GetPaperFirstPage(paper);
  AreaRect rect;
  if (!layout->GetPageRect(page, rect)) rect = AreaRect{0, 0, canvas.CurrentPaperWidth(), canvas.CurrentPaperHeight()};
  const int painted = painter_->PaintPaper(canvas, *layout, *walk, page, rect, options);
  // Every walk created above must be given back here, whether or not the painting succeeded.
  layout->DeleteLayoutInterface(walk);
  if (painted) printedPapers_.push_back(paper);
  return painted ? 1 : 0;
}

}  // namespace mavo::ovmavo
