#include "platform/print/print_document.h"

#include <algorithm>
#include <filesystem>
#include <memory>
#include <mutex>
#include <utility>
#include <vector>

#include "platform/graphics/device_context.h"
#include "platform/graphics/draw_target.h"
#include "platform/storage/file_replace.h"

namespace mavo::platform {

class PrintJob {
 public:
  PrintDestination destination;
  std::unique_ptr<DrawTarget> target;  // the PDF document, or the page's bitmap
  std::unique_ptr<DeviceContext> device;
  std::vector<std::string> written;
  // A PDF is written beside its file and renamed over it once complete, so a
  // write that fails (a full disk, a size limit) leaves the old file.
  std::filesystem::path pdfTarget;
  std::int32_t pages = 0;
  std::int32_t pageTotal = 0;
  bool inPage = false;
  int (*abortProc)(int) = nullptr;
  int (*errorCallback)(int) = nullptr;
};

namespace {

struct State {
  std::mutex lock;
  std::optional<PrintDestination> destination;
  std::vector<std::string> lastFiles;
  PrintProgress progress = nullptr;
  std::vector<std::pair<std::int32_t, int>> faults;
};
State& S() {
  static State state;
  return state;
}

// A fault scheduled for the page about to start, taken off the script.
int TakeFault(std::int32_t pageIndex) {
  std::lock_guard g(S().lock);
  auto& faults = S().faults;
  const auto it = std::find_if(faults.begin(), faults.end(), [&](const auto& f) { return f.first == pageIndex; });
  if (it == faults.end()) return 0;
  const int code = it->second;
  faults.erase(it);
  return code;
}

std::int32_t HmmToPixels(std::int32_t hmm, std::int32_t dpi) {
  return static_cast<std::int32_t>((static_cast<std::int64_t>(hmm) * dpi + 1270) / 2540);
}

// 0 when the destination asks for a resolution the printer has not.
std::int32_t DeviceDpi(const PrintDestination& d) {
  if (d.kind != PrintFileKind::kPng) return kPrintDeviceDpi;
  return d.pngDpi >= kPngDpiLeast && d.pngDpi <= kPngDpiMost ? d.pngDpi : 0;
}

std::string PngPageName(const PrintDestination& d, std::int32_t index) {
  std::string stem = d.path;
  if (stem.size() > 4 && stem.compare(stem.size() - 4, 4, ".png") == 0) stem.resize(stem.size() - 4);
  return stem + "-" + std::to_string(static_cast<std::int64_t>(d.firstNumber) + index) + ".png";
}

void RemoveAll(const std::vector<std::string>& files) {
  std::error_code ec;
  for (const std::string& f : files) std::filesystem::remove(f, ec);
}

}  // namespace

void SetPrintDestination(const PrintDestination& destination) {
  std::lock_guard g(S().lock);
  S().destination = destination;
}

void ClearPrintDestination() {
  std::lock_guard g(S().lock);
  S().destination.reset();
}

std::optional<PrintDestination> GetPrintDestination() {
  std::lock_guard g(S().lock);
  return S().destination;
}

const std::vector<std::string>& LastPrintedFiles() { return S().lastFiles; }

void SchedulePrinterFault(std::int32_t pageIndex, int code) {
  std::lock_guard g(S().lock);
  S().faults.emplace_back(pageIndex, code);
}

void ClearPrinterFaults() {
  std::lock_guard g(S().lock);
  S().faults.clear();
}

void SetPrintProgress(PrintProgress progress) {
  std::lock_guard g(S().lock);
  S().progress = progress;
}

int GetPrinterCapabilities(std::span<const std::uint8_t, kPaperBlockSize> block, PrinterCapabilities& out) {
  PaperInfo info;
  if (!GetPaperInfo(block, info)) return kPrintDeviceFault;
  out = PrinterCapabilities{};
  return 0;
}

int StartPrintDocument(const PrintJobRecord& record, PrintJobHandle& out) {
  out = PrintJobHandle{};
  PaperInfo info;
  if (!GetPaperInfo(record.printerBlock, info)) return kPrintDeviceFault;
  std::optional<PrintDestination> destination = GetPrintDestination();
  if (!destination || destination->path.empty()) return kPrintNoDestination;
  auto job = std::make_unique<PrintJob>();
  job->destination = *destination;
  job->pageTotal = std::max<std::int32_t>(record.pageTotal, 0);
  job->abortProc = record.abortProc;
  job->errorCallback = record.errorCallback;
  if (job->destination.kind == PrintFileKind::kPdf) {
    // A folder the file cannot be made in stops the print before it starts.
    std::filesystem::path temp;
    if (Failed(MakeTempBeside(job->destination.path, &temp, &job->pdfTarget))) return kPrintNoDestination;
    job->written.push_back(temp.string());
  }
  out.context = GciCreateContext({});
  if (!out.context) {
    RemoveAll(job->written);
    return kPrintDeviceFault;
  }
  out.job = job.release();
  return 0;
}

int StartPrintPage(PrintJobHandle& handle, std::int32_t paperWidth, std::int32_t paperHeight, GciPoint& margin) {
  PrintJob* job = handle.job;
  if (!job || job->inPage) return kPrintDeviceFault;
  if (const int fault = TakeFault(job->pages); fault != 0) {
    if (!job->errorCallback || job->errorCallback(fault) == 0) return fault;
  }
  const std::int32_t dpi = DeviceDpi(job->destination);
  if (dpi == 0) return kPrintDeviceFault;
  const std::int32_t width = HmmToPixels(paperWidth, dpi), height = HmmToPixels(paperHeight, dpi);
  if (width <= 0 || height <= 0) return kPrintDeviceFault;
  if (job->destination.kind == PrintFileKind::kPdf) {
    if (!job->target) {
      if (job->written.empty()) return kPrintDeviceFault;
      job->target = MakePdfTarget(job->written.front(), width, height);
    } else if (!job->target->NextPage(width, height)) {
      return kPrintWriteFailed;
    }
  } else if (!job->target || job->target->Extent() != GciRect{0, 0, width, height}) {
    job->target = MakeBitmapTarget(width, height, 0x00FFFFFF);
  } else {
    // The last page's bitmap is written out: a page of the same size is
    // drawn on it again, spared a fresh raster of several megabytes.
    static_cast<void>(job->target->AccessPixels([](WindowPixels& px) {  // a bitmap always has its pixels
      std::fill(px.pixels, px.pixels + static_cast<std::ptrdiff_t>(px.stride) * px.height, 0x00FFFFFFu);
    }));
  }
  if (!job->target) return kPrintWriteFailed;
  job->device = std::make_unique<DeviceContext>(job->target.get(), dpi);
  if (!GciAttachDevice(handle.context, job->device.get())) return kPrintDeviceFault;
  handle.device = job->device.get();
  job->inPage = true;
  margin = {0, 0};
  return 0;
}

int EndPrintPage(PrintJobHandle& handle) {
  PrintJob* job = handle.job;
  if (!job || !job->inPage) return kPrintDeviceFault;
  job->inPage = false;
  static_cast<void>(GciDetachDevice(handle.context));  // a context without a device draws nowhere, which is meant now
  handle.device = nullptr;
  int answer = 0;
  if (job->destination.kind == PrintFileKind::kPng) {
    const std::string name = PngPageName(job->destination, job->pages);
    if (WriteTargetPng(*job->target, name)) {
      job->written.push_back(name);
    } else {
      answer = kPrintWriteFailed;
    }
  }
  job->device.reset();
  ++job->pages;
  PrintProgress progress = nullptr;
  {
    std::lock_guard g(S().lock);
    progress = S().progress;
  }
  if (progress) progress(job->pages, job->pageTotal);
  if (answer == 0 && job->abortProc && job->abortProc(0) == 0) answer = kPrintCancelled;
  return answer;
}

int EndPrintDocument(PrintJobHandle& handle, bool abort) {
  std::unique_ptr<PrintJob> job(handle.job);
  const GciHandle context = handle.context;
  handle = PrintJobHandle{};
  if (job && job->inPage) static_cast<void>(GciDetachDevice(context));  // the page ends with the job
  if (context) static_cast<void>(GciDestroyContext(context));  // the job's own context goes with it
  if (!job) return kPrintDeviceFault;
  int answer = 0;
  if (job->target && !job->target->Finish()) answer = kPrintWriteFailed;
  job->target.reset();
  // The PDF was written under its temporary name: the failure is the file's the user named.
  if (answer != 0 && job->destination.kind == PrintFileKind::kPdf && !job->written.empty()) {
    const FileWriteFailure failure = LastFileWriteFailure();
    if (failure.path == job->written.front()) NoteFileWriteFailure(job->destination.path, failure.error);
  }
  // A PDF job that drew no page leaves no file, as before it began.
  const bool drewNothing = job->destination.kind == PrintFileKind::kPdf && job->pages == 0;
  if (abort || answer != 0 || drewNothing) {
    RemoveAll(job->written);
    job->written.clear();
  } else if (job->destination.kind == PrintFileKind::kPdf && job->written.size() == 1) {
    if (Failed(CommitTempFile(job->written.front(), job->pdfTarget))) {
      answer = kPrintWriteFailed;
      job->written.clear();
    } else {
      job->written.front() = job->destination.path;
    }
  } else if (job->destination.kind == PrintFileKind::kPng && job->written.size() == 1) {
    // A single page takes the name the host gave.
    std::error_code ec;
    std::filesystem::rename(job->written.front(), job->destination.path, ec);
    if (ec) {
      NoteFileWriteFailure(job->destination.path, ec.value());
      answer = kPrintWriteFailed;
      RemoveAll(job->written);
      job->written.clear();
    } else {
      job->written.front() = job->destination.path;
    }
  }
  std::lock_guard g(S().lock);
  S().lastFiles = job->written;
  return answer;
}

}  // namespace mavo::platform
