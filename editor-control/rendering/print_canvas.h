#pragma once
// The printer canvas: a canvas whose graphics context comes from the print
// manager. It starts and ends the print document and each page, and shifts
// the origin by the printer's unprintable margin plus the user's offset so
// that page coordinate 0,0 falls on the paper's corner.

#include <cstdint>

#include "editor-control/rendering/gci_canvas.h"
#include "editor-control/rendering/print_settings.h"
#include "platform/print/print_document.h"

namespace mavo::ovmavo {

class CPrnCanvas : public CGciCanvas {
 public:
  static constexpr std::int32_t kDefaultPaperWidth = 36400;
  static constexpr std::int32_t kDefaultPaperHeight = 42000;

  CPrnCanvas();
  // Ends the print document when one is open.
  ~CPrnCanvas() override;

  // Starts the print document; both arguments are ignored.
  [[nodiscard]] bool Create(const GciPoint* point, const GciRect* rect) override;
  // Ends the page.
  [[nodiscard]] int DetachDC() override;
  int SetOrigin(std::int32_t x, std::int32_t y, std::int32_t flag) override;
  [[nodiscard]] int GetOrigin(GciPoint* out) override;
  [[nodiscard]] bool RectVisible(const GciRect* rect) override;
  [[nodiscard]] bool GetClipBox(GciRect* out) override;
  platform::DeviceContext* GetDC() const override { return nullptr; }
  [[nodiscard]] bool IsPrinterCanvas() const override { return true; }

  // 1 on success.
  [[nodiscard]] int StartPage(const PrintOffsets& offsets);
  [[nodiscard]] int EndPage() { return DetachDC(); }
  [[nodiscard]] int ClipToPrintable();
  // Ends the print document (aborting it under the abort flag): 0, or the
  // print manager's code. The destructor does the same when it is still open.
  [[nodiscard]] int FinishDocument();
  void SetJobRecord(const platform::PrintJobRecord& record) { jobRecord_ = record; }
  void SetAbortFlag(bool abort) { abort_ = abort; }
  void SetDocumentPaperSize(std::int32_t width, std::int32_t height);
  void SetCurrentPaperSize(std::int32_t width, std::int32_t height);
  void ResetCurrentPaperSize();
  [[nodiscard]] std::int32_t CurrentPaperWidth() const { return paperWidth_; }
  [[nodiscard]] std::int32_t CurrentPaperHeight() const { return paperHeight_; }
  // (length x pixels + 1270) / 2540.
  [[nodiscard]] static std::int32_t MmToDevice(std::int32_t length, std::int32_t pixelsPerInch);
  // The print manager's answer of the last call that failed; 0 while none has.
  [[nodiscard]] int LastPrintResult() const { return lastPrintResult_; }
  [[nodiscard]] bool HasDocument() const { return job_.job != nullptr; }
  GciPoint DeviceOffset() const { return deviceOffset_; }
  [[nodiscard]] bool HasOffset() const { return deviceOffset_.x != 0 || deviceOffset_.y != 0; }

 private:
  platform::PrintJobHandle job_;
  platform::PrintJobRecord jobRecord_;
  PrintOffsets offsets_;
  GciPoint deviceOffset_;
  bool abort_ = false;
  std::int32_t paperWidth_ = kDefaultPaperWidth;
  std::int32_t paperHeight_ = kDefaultPaperHeight;
  std::int32_t documentWidth_ = kDefaultPaperWidth;
  std::int32_t documentHeight_ = kDefaultPaperHeight;
  int lastPrintResult_ = 0;
  GciHandle pageFont_ = 0;
  GciHandle savedFont_ = 0;
};

}  // namespace mavo::ovmavo
