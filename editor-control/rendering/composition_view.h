#pragma once
// The composition view: the input method's unconverted text drawn over a
// sheet at the caret, in rows that wrap at the window's edge, each character
// in the colours of its conversion state. Owned by the control's input-method
// context while a composition runs; CAImageWmeseg serves the page-image sheet,
// CADraftWmeseg the draft sheets.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/ime/ime_library.h"
#include "platform/window/window_types.h"

namespace mavo::platform {
class DeviceContext;
}

namespace mavo::ovmavo {

class CGciCanvas;

// Where the caret stands on the sheet (sheet units): its top left corner,
// its extent across the lines and the writing direction of its text.
struct CompositionCaret {
  platform::WindowPoint at;
  std::int32_t size = 0;
  bool vertical = false;
};

// What the view needs of its sheet; the sheet's owner implements it.
class CompositionSheet {
 public:
  virtual ~CompositionSheet() = default;
  // Empty when the sheet is gone.
  virtual platform::HWND Window() const = 0;
  // The sheet's canvas in sheet units; null without one.
  virtual CGciCanvas* Canvas() const = 0;
  // The client area in sheet units.
  virtual platform::WindowRect ClientRect() const = 0;
  virtual platform::WindowPoint ToSheet(platform::WindowPoint client) const = 0;
  virtual platform::WindowPoint ToClient(platform::WindowPoint sheet) const = 0;
  virtual platform::WindowRect ToClientRect(const platform::WindowRect& sheet) const = 0;
  virtual CompositionCaret Caret() const = 0;
};

class CAWmesegBase {
 public:
  // The longest composition kept.
  static constexpr std::size_t kMaxUnits = 128;
  // A character closer than this to the client edge opens the next row.
  static constexpr std::int32_t kEdgeGap = 40;
  // The caret's extent along the text that the input method's windows keep clear.
  static constexpr std::int32_t kInputWindowExtent = 40;
  // Attribute of the target clause.
  static constexpr std::uint8_t kTargetAttribute = 1;
  // Device sizes the composition font is held between.
  static constexpr std::int32_t kSmallestDeviceSize = 8;
  static constexpr std::int32_t kSmallDeviceSize = 9;
  static constexpr std::int32_t kLargestDeviceSize = 50;

  explicit CAWmesegBase(std::unique_ptr<CompositionSheet> sheet);
  virtual ~CAWmesegBase();
  CAWmesegBase(const CAWmesegBase&) = delete;
  CAWmesegBase& operator=(const CAWmesegBase&) = delete;

  // Reads the input method's font size, ratios and colours for the context
  // and takes the geometry at the caret; 0 when the sheet is gone.
  [[nodiscard]] int Begin(std::uint32_t context);
  // The first row starts at the caret again, in a font made afresh.
  void PlaceAtCaret();
  // The area follows the sheet's client area.
  void UpdateArea();
  platform::HWND GetSheet() const;
  // True for vertical writing.
  [[nodiscard]] bool GetWritingDirection() const { return vertical_; }
  // The rows shown, sheet units (empty without text).
  [[nodiscard]] platform::WindowRect GetArea() const;
  // Where the caret stands inside the composition, sheet units.
  [[nodiscard]] platform::WindowPoint GetStart() const;
  // The target clause's corner and the rows, screen coordinates.
  [[nodiscard]] platform::WindowPoint GetCandidatePoint() const;
  [[nodiscard]] platform::WindowRect GetExcludeRect() const;
  // The caret at the composition's start as the input method's windows see
  // it: 40 units along the text, a row's thickness across (sheet units).
  [[nodiscard]] platform::WindowRect GetInputWindowRect() const;
  // Stores and draws a composition; widths null measures the units.
  // first: the first unit that changed; cursor: the caret's unit; target:
  // the target clause's first unit.
  void Update(platform::DeviceContext* dc, const std::u16string& text, const std::vector<std::uint8_t>& attributes,
              const std::int32_t* widths, std::int32_t length, std::int32_t first, std::int32_t cursor,
              std::int32_t target, int flag);
  // Takes the composition off the sheet.
  void Erase(int flag);
  // Takes the composition off the sheet but keeps it; nothing draws it
  // until Resume shows it again at the caret as it stands then.
  void Suspend();
  void Resume();
  [[nodiscard]] bool IsSuspended() const { return suspended_; }
  // Draws the stored composition again (after the sheet painted over it).
  void Redraw();
  // A client point with a tolerance box (pixels) on a character: its number
  // from 1 and whether the point lies in its leading half. 1 on a hit.
  [[nodiscard]] int HitTest(platform::WindowPoint point, std::int32_t& character, std::int32_t& leading,
                            platform::WindowPoint tolerance) const;

  const std::u16string& Text() const { return text_; }
  [[nodiscard]] std::int32_t Rows() const { return rows_; }
  [[nodiscard]] std::int32_t TargetClause() const { return target_; }
  // A result and a new composition arrived together: the area is painted at once.
  [[nodiscard]] bool IsUpdating() const { return updating_; }
  void SetUpdating(bool on) { updating_ = on; }
  // A result is being inserted: updates and completions wait.
  [[nodiscard]] bool IsInserting() const { return inserting_; }
  void SetInserting(bool on) { inserting_ = on; }
  // The row thickness (the line font height), the character width and the
  // pitch from row to row, sheet units.
  [[nodiscard]] std::int32_t Thickness() const { return thickness_; }
  [[nodiscard]] std::int32_t CharWidth() const { return charWidth_; }
  [[nodiscard]] std::int32_t RowPitch() const { return thickness_ + GetExtraLinePitch(); }
  [[nodiscard]] platform::WindowPoint Origin() const { return origin_; }
  // How a character of an attribute is shown (unknown attributes as input).
  [[nodiscard]] const platform::ImeAttributeDisplay& DisplayOf(std::uint8_t attribute) const;

  // Space between the rows beyond their thickness.
  [[nodiscard]] virtual std::int32_t GetExtraLinePitch() const = 0;
  // Where the text's baseline lies below a row's top.
  [[nodiscard]] virtual std::int32_t GetBaselineOffset() const = 0;

 protected:
  // Line font height x 900 / 1024.
  [[nodiscard]] std::int32_t BaselineOfFont() const { return baseline_; }
  [[nodiscard]] bool Vertical() const { return vertical_; }

 private:
  struct Placed {
    std::int32_t row = 0;
    std::int32_t start = 0;  // along the line, sheet units
    std::int32_t width = 0;
  };
  // Lays the characters into rows (the same rule draws and hit tests).
  std::vector<Placed> LayoutRows(std::int32_t& rows) const;
  // A row's rectangle from along-line start to end, sheet units.
  [[nodiscard]] platform::WindowRect RowRect(std::int32_t row, std::int32_t from, std::int32_t to) const;
  [[nodiscard]] platform::WindowPoint PointAt(std::int32_t unit) const;
  void MeasureUnits();
  // The font size from the input method or the caret, held between the
  // device sizes, and the heights derived from it.
  void CreateFont(std::int32_t caretSize);
  void InvalidateArea(const platform::WindowRect& sheetRect) const;
  void Draw(platform::DeviceContext* dc) const;

  std::unique_ptr<CompositionSheet> sheet_;
  std::uint32_t context_ = 0;
  bool vertical_ = false;
  platform::WindowPoint origin_;
  std::int32_t thickness_ = 0;
  std::int32_t charWidth_ = 0;
  std::int32_t baseline_ = 0;
  platform::ImeCompositionMetrics metrics_;
  std::vector<platform::ImeAttributeDisplay> display_;
  std::int32_t lineStart_ = 0;  // where further rows start along the line
  std::int32_t lineEnd_ = 0;    // the area's end along the line
  std::int32_t clientEnd_ = 0;
  std::u16string text_;
  std::vector<std::uint8_t> attributes_;
  std::vector<std::int32_t> widths_;
  std::vector<Placed> placed_;
  std::int32_t rows_ = 0;
  std::int32_t cursor_ = 0;
  std::int32_t target_ = 0;
  bool updating_ = false;
  bool inserting_ = false;
  bool suspended_ = false;
  bool measured_ = false;  // the widths are the view's own measures
};

class CAImageWmeseg final : public CAWmesegBase {
 public:
  using CAWmesegBase::CAWmesegBase;

  [[nodiscard]] std::int32_t GetExtraLinePitch() const override { return 0; }
  // Vertical text is drawn from the row's edge.
  [[nodiscard]] std::int32_t GetBaselineOffset() const override { return Vertical() ? 0 : BaselineOfFont(); }
};

class CADraftWmeseg final : public CAWmesegBase {
 public:
  static constexpr std::int32_t kExtraLinePitch = 25;
  using CAWmesegBase::CAWmesegBase;

  [[nodiscard]] std::int32_t GetExtraLinePitch() const override { return kExtraLinePitch; }
  [[nodiscard]] std::int32_t GetBaselineOffset() const override { return kExtraLinePitch + BaselineOfFont(); }
};

}  // namespace mavo::ovmavo
