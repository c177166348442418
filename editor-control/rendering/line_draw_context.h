#pragma once
// What drawing one text line needs of the line runner: the canvas, the line
// mapping and the line's metrics and colours. The line runner implements it;
// decorations, marks and text runs only read it.

#include <cstdint>

#include "editor-control/rendering/char_font_run.h"
#include "editor-control/rendering/gci_canvas.h"

namespace mavo::ovmavo {

// One character of the line as decorations see it.
struct CharInfo {
  char16_t code = 0;
  std::int32_t index = 0;        // in the line
  std::int32_t elementCode = 0;  // 0 for plain text; 65, 66 and -1 are not widened
  std::uint32_t layoutFlags = 0;
  std::uint32_t charFlags = 0;
  std::int32_t layoutKind = 0;
  std::int32_t x = 0;  // layout position in the line
  std::int32_t y = 0;
  std::int32_t advance = 0;
  std::int32_t height = 0;
  std::int32_t leading = 0;   // space before the glyph
  std::int32_t trailing = 0;  // space after it
  const CharFontSpec* spec = nullptr;
};

// A break character never joins a frame run and is not widened by its spaces.
inline constexpr std::uint32_t kLayoutBreakChar = 0x40000;

class LineDrawContext {
 public:
  virtual ~LineDrawContext() = default;
  virtual CGciCanvas& Canvas() const = 0;
  // A layout point of the line to the canvas.
  virtual GciPoint MapPoint(GciPoint p) const = 0;
  [[nodiscard]] virtual bool IsVertical() const = 0;
  [[nodiscard]] virtual std::int32_t ReferenceSize() const = 0;
  virtual COLORREF DefaultColour() const = 0;
  virtual COLORREF PaperColour() const = 0;
  // How far lines may move out of a box; -1 unlimited.
  [[nodiscard]] virtual std::int32_t MaxLineOffset() const = 0;
  [[nodiscard]] virtual std::int32_t ViewMode() const = 0;
  // The line's baseline: the sum of its three vertical metrics.
  [[nodiscard]] virtual std::int32_t Baseline() const = 0;
  [[nodiscard]] virtual std::int32_t CharacterCount() const = 0;
  // The line's two per-character arrays the emphasis dots are drawn with (null when none).
  virtual const std::int32_t* CharAdvances() const { return nullptr; }
  virtual const std::int32_t* CharSecondValues() const { return nullptr; }
};

}  // namespace mavo::ovmavo
