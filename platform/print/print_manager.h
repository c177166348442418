#pragma once
// The print manager's printer (paper) blocks: 256 opaque bytes that name a
// printer and its paper. Documents carry one per page style; only this layer
// looks inside.

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>

namespace mavo::platform {

inline constexpr std::size_t kPaperBlockSize = 256;

struct PaperInfo {
  std::u16string printerName;
  std::u16string paperName;
  std::uint16_t paperNumber = 0;
};

// Fills a block with the default printer's default paper.
void DefaultPaper(std::span<std::uint8_t, kPaperBlockSize> block);
// Describes a block; false when it names no printer.
[[nodiscard]] bool GetPaperInfo(std::span<const std::uint8_t, kPaperBlockSize> block, PaperInfo& info);
// Writes a printer and paper into a block (names are cut to what fits).
void SetPaper(std::span<std::uint8_t, kPaperBlockSize> block, std::u16string_view printerName,
              std::u16string_view paperName, std::uint16_t paperNumber);

// The printer information stocked for the print manager's next use (a host
// sets it from the current document); false while none has been stocked.
void StockPrinterInformation(std::span<const std::uint8_t, kPaperBlockSize> block);
[[nodiscard]] bool GetStockedPrinterInformation(std::span<std::uint8_t, kPaperBlockSize> block);
void ClearStockedPrinterInformationForTests();

}  // namespace mavo::platform
