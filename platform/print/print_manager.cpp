#include "platform/print/print_manager.h"

#include <algorithm>
#include <array>

namespace mavo::platform {
namespace {

// Block layout: printer name and paper name as NUL-terminated UTF-16LE in 32
// units each, then the paper number, little-endian.
constexpr std::size_t kNameUnits = 32;
constexpr std::size_t kPrinterNameAt = 0;
constexpr std::size_t kPaperNameAt = 64;
constexpr std::size_t kPaperNumberAt = 128;

constexpr std::u16string_view kDefaultPrinter = u"Mavo PDF";
constexpr std::u16string_view kDefaultPaper = u"A4";
constexpr std::uint16_t kDefaultPaperNumber = 9;

void PutName(std::span<std::uint8_t, kPaperBlockSize> block, std::size_t at, std::u16string_view name) {
  const std::size_t count = std::min(name.size(), kNameUnits - 1);
  for (std::size_t i = 0; i < kNameUnits; ++i) {
    const char16_t unit = i < count ? name[i] : u'\0';
    block[at + 2 * i] = static_cast<std::uint8_t>(unit);
    block[at + 2 * i + 1] = static_cast<std::uint8_t>(unit >> 8);
  }
}

std::u16string GetName(std::span<const std::uint8_t, kPaperBlockSize> block, std::size_t at) {
  std::u16string name;
  for (std::size_t i = 0; i < kNameUnits; ++i) {
    const auto unit = static_cast<char16_t>(block[at + 2 * i] | (block[at + 2 * i + 1] << 8));
    if (unit == u'\0') break;
    name.push_back(unit);
  }
  return name;
}

}  // namespace

void SetPaper(std::span<std::uint8_t, kPaperBlockSize> block, std::u16string_view printerName,
              std::u16string_view paperName, std::uint16_t paperNumber) {
  PutName(block, kPrinterNameAt, printerName);
  PutName(block, kPaperNameAt, paperName);
  block[kPaperNumberAt] = static_cast<std::uint8_t>(paperNumber);
  block[kPaperNumberAt + 1] = static_cast<std::uint8_t>(paperNumber >> 8);
}

void DefaultPaper(std::span<std::uint8_t, kPaperBlockSize> block) {
  SetPaper(block, kDefaultPrinter, kDefaultPaper, kDefaultPaperNumber);
}

bool GetPaperInfo(std::span<const std::uint8_t, kPaperBlockSize> block, PaperInfo& info) {
  info.printerName = GetName(block, kPrinterNameAt);
  info.paperName = GetName(block, kPaperNameAt);
  info.paperNumber = static_cast<std::uint16_t>(block[kPaperNumberAt] | (block[kPaperNumberAt + 1] << 8));
  return !info.printerName.empty();
}

namespace {

struct Stock {
  std::array<std::uint8_t, kPaperBlockSize> block{};
  bool present = false;
};
Stock& Stocked() {
  static Stock stock;
  return stock;
}

}  // namespace

void StockPrinterInformation(std::span<const std::uint8_t, kPaperBlockSize> block) {
  std::copy(block.begin(), block.end(), Stocked().block.begin());
  Stocked().present = true;
}

bool GetStockedPrinterInformation(std::span<std::uint8_t, kPaperBlockSize> block) {
  if (!Stocked().present) return false;
  std::copy(Stocked().block.begin(), Stocked().block.end(), block.begin());
  return true;
}

void ClearStockedPrinterInformationForTests() { Stocked() = Stock{}; }

}  // namespace mavo::platform
