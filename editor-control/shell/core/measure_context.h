#pragma once
// The control's text and printer measuring context: the widths of the printable
// ASCII characters as measured last. Made by engine creation, owned by the control.

#include <array>
#include <cstdint>

#include "platform/fonts/text_library.h"

namespace mavo::ovmavo {

class CMeasureContext {
 public:
  static constexpr char16_t kFirstAscii = 32;
  static constexpr char16_t kLastAscii = 127;

  // The width of a character 32-127 from the table measured last; -1 when no
  // table has been measured or the character is outside that range.
  [[nodiscard]] std::int32_t GetAsciiWidth(char16_t c) const;
  // Keeps a measured table (the 96 widths of characters 32-127).
  void SetAsciiWidths(const std::array<std::int32_t, 96>& widths);
  // Measures characters 32-127 in the font (1/1024 of its em) and keeps them.
  void MeasureAsciiWidths(const platform::TexFontBlock& font);
  // The printer font is made again from the document's font settings, when
  // the context has one.
  void RecreatePrinterFont() {
    if (hasPrinterFont_) ++printerFontGeneration_;
  }
  [[nodiscard]] int PrinterFontGeneration() const { return printerFontGeneration_; }

 private:
  bool hasPrinterFont_ = false;
  int printerFontGeneration_ = 0;
  std::array<std::int32_t, 96> widths_{};
  bool measured_ = false;
};

}  // namespace mavo::ovmavo
