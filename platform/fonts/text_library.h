#pragma once
// The text measurement library: its start-up and the two process-wide font
// blocks it fills then (the default font and the alternate default font), which
// font ids with bit 15 set resolve to. For now it measures on a fixed grid:
// a full-width unit is one em, a half-width unit half an em.

#include <cstdint>

namespace mavo::platform {

// Logical font block as the library reads and fills it.
struct TexFontBlock {
  std::int32_t height = 0;
  std::int32_t width = 0;
  std::int32_t escapement = 0;
  std::int32_t orientation = 0;
  std::int32_t weight = 0;
  std::uint8_t italic = 0;
  std::uint8_t underline = 0;
  std::uint8_t strikeOut = 0;
  std::uint8_t charSet = 0;
  std::uint8_t outPrecision = 0;
  std::uint8_t clipPrecision = 0;
  std::uint8_t quality = 0;
  std::uint8_t pitchAndFamily = 0;
  char16_t faceName[32] = {};
  std::int32_t attributes1 = 0;
  std::int32_t attributes2 = 0;
  std::int32_t attributes3 = 0;
  char16_t styleName[32] = {};
};

// First start-up call: fills the default font block. The two further arguments
// are reserved and must be null. Answers true on success.
bool TexInitialize(TexFontBlock* defaultFont, const void* reserved1, const void* reserved2);

// Second start-up call, only after TexInitialize succeeded: fills the alternate
// default font block. Mode 1 is the only mode the engine asks for.
bool TexStartup(int mode, TexFontBlock* alternateFont);

bool TexIsStarted();

// Fixed-grid advance of one unit, in the units of em.
std::int32_t TexFixedGridAdvance(char16_t unit, std::int32_t em);

// Tests make the next TexInitialize (step 1) or TexStartup (step 2) fail.
void TexFailNextStartupForTests(int step);

}  // namespace mavo::platform
