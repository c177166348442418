#pragma once
// The print manager's document and page operations. This system has one
// printer, "Mavo PDF", which prints to a file named by the host beforehand:
// a PDF of every page printed, or one PNG per page. Pages are drawn through
// the graphics-library context of the job handle, in 96 device pixels an inch
// (a PNG's may be finer).

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "platform/graphics/gci_library.h"
#include "platform/print/print_manager.h"

namespace mavo::platform {

class DeviceContext;

enum class PrintFileKind { kPdf, kPng };

inline constexpr std::int32_t kPrintDeviceDpi = kScreenDpi;
// The resolutions a PNG page may be printed at.
inline constexpr std::int32_t kPngDpiLeast = 24;
inline constexpr std::int32_t kPngDpiMost = 600;

// Where printing goes. A PNG job of one page writes path itself; of more,
// "<path without .png>-<n>.png" with n counted from firstNumber.
struct PrintDestination {
  std::string path;
  PrintFileKind kind = PrintFileKind::kPdf;
  std::int32_t firstNumber = 1;
  // PNG pages only; a PDF's points are counted from pixels at kPrintDeviceDpi.
  std::int32_t pngDpi = kPrintDeviceDpi;
};
void SetPrintDestination(const PrintDestination& destination);
void ClearPrintDestination();
std::optional<PrintDestination> GetPrintDestination();

// Device codes (0 is success).
inline constexpr int kPrintCancelled = 1001;
inline constexpr int kPrintNoDestination = 1003;
inline constexpr int kPrintWriteFailed = 1004;
inline constexpr int kPrintDeviceFault = 1005;
// The printer wants the user (paper out, cover open): the job's error
// callback decides whether the job goes on.
inline constexpr int kPrintNeedsUser = 1002;

// The job record a print hands to the start of the document.
struct PrintJobRecord {
  std::array<std::uint8_t, kPaperBlockSize> printerBlock{};
  std::u16string title;
  std::int32_t sealPosition = 0;
  // Asked after every page with 0; an answer of 0 aborts the job, and the
  // page end answers kPrintCancelled.
  int (*abortProc)(int code) = nullptr;
  // Told a device code when a page cannot start; nonzero goes on with the
  // page, 0 stops the job with that code. Without one the code stops it.
  int (*errorCallback)(int code) = nullptr;
  std::int16_t copies = 1;
  bool printToFile = false;
  // Pages the job is to print, for its progress; 0 when not known.
  std::int32_t pageTotal = 0;
};

struct PrinterCapabilities {
  std::int16_t copyLimit = 1;  // copies the printer makes itself
};
// 0, or a device code when the block names no printer of this system.
[[nodiscard]] int GetPrinterCapabilities(std::span<const std::uint8_t, kPaperBlockSize> block,
                                         PrinterCapabilities& out);

class PrintJob;
struct PrintJobHandle {
  GciHandle context = 0;
  DeviceContext* device = nullptr;
  PrintJob* job = nullptr;
};

[[nodiscard]] int StartPrintDocument(const PrintJobRecord& record, PrintJobHandle& out);
// The page's paper in hundredths of a millimetre; margin gets the unprintable
// margin (x, y) in the same units.
[[nodiscard]] int StartPrintPage(PrintJobHandle& handle, std::int32_t paperWidth, std::int32_t paperHeight,
                                 GciPoint& margin);
[[nodiscard]] int EndPrintPage(PrintJobHandle& handle);
// Aborting removes what the job wrote. The handle is empty afterwards.
[[nodiscard]] int EndPrintDocument(PrintJobHandle& handle, bool abort);
// Told the count of pages printed after each page, and the job's page total
// (0 when not known) (null: nobody).
using PrintProgress = void (*)(std::int32_t pagesPrinted, std::int32_t pageTotal);
void SetPrintProgress(PrintProgress progress);
// The printer reports code when the job starts its page with that index
// (from 0), once (a host's or a test's script of a faulty printer).
void SchedulePrinterFault(std::int32_t pageIndex, int code);
void ClearPrinterFaults();
// The files the last finished job wrote, in page order.
const std::vector<std::string>& LastPrintedFiles();

}  // namespace mavo::platform
