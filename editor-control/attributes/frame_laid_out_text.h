#pragma once
// What the layout reports of the text laid out in a layout box or merge-field
// frame: its measures, its line spacing, its fonts and its switches. Filled
// by the frame's text part once its text is composed.

#include <cstdint>

namespace mavo::ovmavo {

struct FrameLaidOutText {
  // Per-mille measures (ten times the record's values): the character pitch
  // and line pitch as horizontal and vertical ratios, and the two slants.
  std::int32_t charPitch = 1000;
  std::int32_t linePitch = 1000;
  std::int32_t slantH = 0;
  std::int32_t slantV = 0;
  // Hundredths of a millimetre.
  std::int32_t charSize = 353;
  std::int32_t areaHeight = 0;
  // The frame's own line spacing (kind and value), unless the frame gives
  // its spacing only as a count of lines over the text area's height.
  bool spacingAsLineCount = false;
  std::uint8_t lineSpacingKind = 0;
  std::int32_t lineSpacing = 1000;
  std::int32_t lineCount = 0;
  // Font slots 0 to 3: Japanese, kana, roman, numeric.
  std::uint16_t fonts[4] = {0xFFFF, 0xFFFF, 0xFFFF, 0xFFFF};
  // Paragraph switches.
  std::uint8_t abhesion = 1;
  std::uint8_t hyphnation = 1;
  std::uint8_t justification = 1;
  std::uint8_t wordwrap = 1;
  // Character switch.
  std::uint8_t charSwitch = 0;
};

}  // namespace mavo::ovmavo
