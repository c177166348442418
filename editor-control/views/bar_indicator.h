#pragma once
// One status item of a pane's bottom bar: a number (page, line, column) or a
// word (a unit, the zoom, a mode), with its width, alignment and frame. The
// pane owns its items in display order; the bar shows them.

#include <cstdint>
#include <optional>
#include <string>

#include "platform/window/window_types.h"

namespace mavo::platform {
class DeviceContext;
}

namespace mavo::ovmavo {

struct BarTextFont;

class CBarIndicator {
 public:
  // Ids: the caret position with its unit words, the footnote word, the zoom and the mode words.
  static constexpr std::int32_t kPage = 20;
  static constexpr std::int32_t kPageUnit = 21;
  static constexpr std::int32_t kLine = 22;
  static constexpr std::int32_t kLineUnit = 23;
  static constexpr std::int32_t kColumn = 24;
  static constexpr std::int32_t kColumnUnit = 25;
  static constexpr std::int32_t kZoom = 26;
  static constexpr std::int32_t kSearchNarrowing = 28;
  static constexpr std::int32_t kRank = 29;
  static constexpr std::int32_t kComment = 30;
  static constexpr std::int32_t kContents = 31;
  static constexpr std::int32_t kFieldMode = 32;
  static constexpr std::int32_t kCorrectionMode = 33;
  static constexpr std::int32_t kRangeMode = 34;
  static constexpr std::int32_t kFootnote = 35;
  static constexpr std::int32_t kStatusExtra = 36;
  // Alignments and frame styles.
  static constexpr std::int16_t kLeft = 0;
  static constexpr std::int16_t kCentred = 1;
  static constexpr std::int16_t kRight = 2;
  static constexpr std::int16_t kSunken = 0;
  static constexpr std::int16_t kRaised = 1;
  static constexpr std::int16_t kFlatDark = 2;
  static constexpr std::int16_t kNoFrame = 3;

  // font: the pane's, not owned; null draws in the bar's face.
  CBarIndicator(std::int32_t id, std::int32_t width, std::int32_t value, const BarTextFont* font = nullptr);
  CBarIndicator(std::int32_t id, std::int32_t width, std::u16string_view text, const BarTextFont* font = nullptr);
  CBarIndicator(const CBarIndicator& other) = default;
  CBarIndicator& operator=(const CBarIndicator&) = delete;
  virtual ~CBarIndicator() = default;

  [[nodiscard]] std::int32_t Id() const { return id_; }
  [[nodiscard]] std::int32_t Width() const { return width_; }
  [[nodiscard]] bool IsNumeric() const { return numeric_; }
  [[nodiscard]] std::int32_t Value() const { return value_; }
  // What the item shows: the decimal value of a number, else its text.
  [[nodiscard]] std::u16string Shown() const;
  [[nodiscard]] std::int16_t Alignment() const { return alignment_; }
  [[nodiscard]] std::int16_t FrameStyle() const { return frame_; }
  platform::HWND Bar() const { return bar_; }
  void SetBar(platform::HWND bar) { bar_ = bar; }

  // With redraw 1 the bar repaints the item; any other value only stores.
  void SetAlignment(std::int16_t alignment, int redraw);
  void SetFrameStyle(std::int16_t style, int redraw);
  // The item becomes a number: its text goes.
  void SetValue(std::int32_t value, int redraw);
  void SetFont(const BarTextFont* font, int redraw);
  const BarTextFont* Font() const { return font_; }

  // Frame then text, in the bar's client coordinates.
  virtual void Draw(platform::DeviceContext& dc, const platform::WindowRect& rect);
  virtual void DrawFrame(platform::DeviceContext& dc, const platform::WindowRect& rect);
  virtual void DrawText(const platform::WindowRect& rect);
  // Asks the bar to repaint the item.
  virtual void NotifyBar();

 private:
  std::int32_t id_;
  std::int32_t width_;
  bool numeric_;
  std::optional<std::u16string> text_;
  std::int32_t value_ = 0;
  std::int16_t alignment_ = kLeft;
  std::int16_t frame_ = kNoFrame;
  platform::HWND bar_;
  const BarTextFont* font_ = nullptr;
};

}  // namespace mavo::ovmavo
