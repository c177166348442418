#pragma once
// The foreground print output of a control, made on first use: it builds the
// list of sheets to print, opens the print document on a printer canvas and
// paints each paper of the document's layout on its own page.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "editor-control/rendering/paint_context.h"
#include "editor-control/rendering/print_host.h"
#include "editor-control/rendering/print_settings.h"

namespace mavo::ovmavo {

class CPrnCanvas;
class CPrintProgressDialog;
class PrintCancelEvent;

class CPrintOutput {
 public:
  // Statuses of a print.
  static constexpr int kStatusDone = 0;
  static constexpr int kStatusNothingToPrint = 1;
  static constexpr int kStatusNoPrinter = 2;
  static constexpr int kStatusNoPageStyle = 3;
  static constexpr int kStatusNoStorage = 4;
  static constexpr int kStatusNotStarted = 5;
  static constexpr int kStatusStopped = 7;
  static constexpr int kStatusSheetFailed = 8;
  static constexpr int kStatusPageEndFailed = 9;
  static constexpr int kStatusCancelled = 10;
  static constexpr int kStatusDeviceFault = 11;

  // Modes of Start.
  static constexpr int kModeBackground = 0;
  static constexpr int kModeForeground = 1;

  explicit CPrintOutput(std::unique_ptr<PrintHost> host);
  ~CPrintOutput();

  // Prints; nonzero on success, else GetPrintError answers the code. A
  // background print names its job by name and stops after the sheet during
  // which cancel was set.
  [[nodiscard]] int Start(const PrintSettingsRecord& settings, int mode, const PrintOffsets& offsets,
                          const std::u16string* name = nullptr, PrintCancelEvent* cancel = nullptr);
  // Prints label pages in the foreground without offsets; nonzero on success.
  [[nodiscard]] int StartTackPrint(const PrintSettingsRecord& settings);
  // The public result code of the last print (0 after a success).
  [[nodiscard]] std::int32_t GetPrintError() const { return lastError_; }
  [[nodiscard]] int LastStatus() const { return status_; }
  // Nonzero while a print runs.
  [[nodiscard]] int IsBusy() const { return busy_ || printing_ ? 1 : 0; }
  // The main text holds nothing: a background print queues no job for it.
  [[nodiscard]] bool IsDocumentEmpty() const { return !host_ || host_->IsDocumentEmpty(); }

  // Who paints a paper; without one no paper prints.
  void SetPaperPainter(PrintPaperPainter* painter) { painter_ = painter; }

  // The requests handed to the output, the offsets of the last, the papers
  // it printed (in sheet order), and a refusal to simulate a printer fault.
  const std::vector<PrintSettingsRecord>& Runs() const { return runs_; }
  const PrintOffsets& LastOffsets() const { return lastOffsets_; }
  const std::vector<std::int32_t>& PrintedPapers() const { return printedPapers_; }
  void FailWithForTests(std::int32_t code) { failCode_ = code; }
  void SetBusyForTests(bool on) { busy_ = on; }

  // The result code of a status.
  [[nodiscard]] static std::int32_t ResultOfStatus(int status);
  // 1001 cancelled, 1005 a device fault, else fallback.
  [[nodiscard]] static int MapDeviceError(int code, int fallback);

 private:
  struct SheetRange {
    std::int32_t firstPage = 0;
    std::int32_t lastPage = 0;
    std::int32_t loopCopies = 1;
  };

  [[nodiscard]] int Run(const PrintSettingsRecord& settings, int mode, const PrintOffsets& offsets,
                        const std::u16string* name, PrintCancelEvent* cancel);
  [[nodiscard]] int PrintPages(const PrintSettingsRecord& settings, int mode, const PrintOffsets& offsets);
  // Fills the sheet and partner lists; false with the status set.
  [[nodiscard]] bool BuildSheetList(const PrintSettingsRecord& settings, const PrintPaper& paper, SheetRange& range);
  [[nodiscard]] int PrintSheets(const PrintSettingsRecord& settings, CPrnCanvas& canvas, const SheetRange& range, int mode,
                  const PrintOffsets& offsets);
  [[nodiscard]] int PrintPage(std::int32_t paper, CPrnCanvas& canvas, PaperPaintOptions options,
                              const PrintSettingsRecord& settings, const PageFilter& filter);

  std::unique_ptr<PrintHost> host_;
  PrintPaperPainter* painter_ = nullptr;
  // The view settings of the running print.
  PaintSettings view_;
  std::vector<PrintSettingsRecord> runs_;
  std::vector<std::int32_t> sheets_;
  std::vector<std::int32_t> partners_;
  std::vector<std::int32_t> printedPapers_;
  PrintOffsets lastOffsets_;
  std::int16_t driverCopies_ = 1;
  bool loopMakesCopies_ = false;
  int status_ = kStatusDone;
  std::int32_t failCode_ = 0;
  std::int32_t lastError_ = 0;
  bool busy_ = false;
  bool printing_ = false;
  // The running print's job name (null: the document's) and cancel event.
  const std::u16string* jobName_ = nullptr;
  PrintCancelEvent* cancel_ = nullptr;
  // The foreground print's progress dialog while it runs.
  CPrintProgressDialog* dialog_ = nullptr;
};

}  // namespace mavo::ovmavo
