#pragma once
// Beside each draft text sheet: the line-number and line-pitch columns, which
// scroll with the text vertically only, and the title boxes above the
// columns. Each belongs to its window.

#include <cstdint>
#include <string>
#include <vector>

#include "editor-control/views/draft_sheet.h"

namespace mavo::ovmavo {

// A label's character cell, from the icon-title font (pixels).
struct LabelCell {
  std::int32_t width = 0;
  std::int32_t height = 0;
};
[[nodiscard]] LabelCell DraftLabelCell();

// A column that accompanies a text sheet (405 or 406, its sheet id).
class CADraftSheetEx : public CADSheetBase {
 public:
  using CADSheetBase::CADSheetBase;
  // Takes the text sheet's scale and vertical position.
  void OnCreated();
  // The text sheet the column accompanies; null when it is not there.
  CADraftSheet* TextSheet() const;
  // A column keeps only the vertical part of a position.
  void SetScrollPosition(std::int32_t x, std::int32_t y, CTilePane* source) override;
  // The text sheet repaints its columns.
  void InvalidateSheetRect(const platform::WindowRect*, std::int32_t, int) override {}
  void OnSettingsChanged(const CVantViewPacket&) override {}
  void OnMouseWheel(std::uint32_t flags, std::int32_t delta) override;
  platform::WindowPoint GetSheetExtent() override;
  // The line-pitch column; else the line numbers.
  [[nodiscard]] virtual bool ShowsPitch() const = 0;

 protected:
  CADraftSheet* ScrollingSheet() override { return TextSheet(); }
  [[nodiscard]] bool OnMessage(std::uint32_t message, platform::WPARAM wParam, platform::LPARAM lParam,
                               platform::LRESULT& result) override;
  void Paint(const platform::WindowRect& pixels);
  void PaintLabels(const platform::WindowRect& wide);
};

class CADLineNo final : public CADraftSheetEx {
 public:
  explicit CADLineNo(std::int32_t id) : CADraftSheetEx(id) {}
  [[nodiscard]] bool ShowsPitch() const override { return false; }
  [[nodiscard]] std::int32_t GetTileKind() const override {
    return IsFootnoteTile() ? kDraftKindFootnoteNumber : kDraftKindNumber;
  }
};

class CADLinePitch final : public CADraftSheetEx {
 public:
  explicit CADLinePitch(std::int32_t id) : CADraftSheetEx(id) {}
  [[nodiscard]] bool ShowsPitch() const override { return true; }
  [[nodiscard]] std::int32_t GetTileKind() const override {
    return IsFootnoteTile() ? kDraftKindFootnotePitch : kDraftKindPitch;
  }
};

// A title box above the columns: a raised frame and a centred text.
class CARulerTitle : public CTilePane {
 public:
  void OnSettingsChanged(const CVantViewPacket& old) override;
  void InvalidateSheetRect(const platform::WindowRect*, std::int32_t, int) override {}
  void SetScrollPosition(std::int32_t, std::int32_t, CTilePane*) override {}
  // Empty: no text.
  [[nodiscard]] virtual std::u16string Title() const = 0;
  // The character height of a title's text in a box h pixels high.
  [[nodiscard]] static std::int32_t TextHeightFor(std::int32_t boxHeight) { return boxHeight - 8; }
  // The text as last drawn, and its character height.
  const std::u16string& DrawnText() const { return drawnText_; }
  [[nodiscard]] std::int32_t DrawnHeight() const { return drawnHeight_; }

 protected:
  explicit CARulerTitle(std::int32_t kind) : CTilePane(kind) {}
  [[nodiscard]] bool OnMessage(std::uint32_t message, platform::WPARAM wParam, platform::LPARAM lParam,
                               platform::LRESULT& result) override;
  virtual void DrawFrame(platform::DeviceContext& dc, std::int32_t w, std::int32_t h);
  // Tiles whose presence puts another title next to the ruler's start.
  [[nodiscard]] virtual std::vector<std::int32_t> TitlesBeside() const = 0;
  // The horizontal ruler redraws its start, which this title's frame meets.
  void RedrawRulerStrip() const;
  void DrawCenteredText(std::int32_t w, std::int32_t h, const std::u16string& text);

 private:
  std::u16string drawnText_;
  std::int32_t drawnHeight_ = 0;
};

class CALineNoRulerTitle final : public CARulerTitle {
 public:
  CALineNoRulerTitle() : CARulerTitle(kTileLineNumberTitle) {}
  [[nodiscard]] std::u16string Title() const override { return u"Line"; }

 protected:
  [[nodiscard]] std::vector<std::int32_t> TitlesBeside() const override {
    return {kTileLinePitchTitle, kTileSideColumn};
  }
};

class CALineFeedRulerTitle final : public CARulerTitle {
 public:
  CALineFeedRulerTitle() : CARulerTitle(kTileLinePitchTitle) {}
  // "mm", "inch", "P", nothing for other units.
  [[nodiscard]] static std::u16string TitleOfUnit(std::int32_t unit);
  [[nodiscard]] std::u16string Title() const override { return TitleOfUnit(CurrentUnit()); }
  void OnSettingsChanged(const CVantViewPacket& old) override;
  // The pane's line pitch unit; 0 without settings.
  [[nodiscard]] std::int32_t CurrentUnit() const;

 protected:
  [[nodiscard]] std::vector<std::int32_t> TitlesBeside() const override { return {kTileSideColumn}; }

 private:
  std::int32_t unit_ = -1;
};

class CASpaceRulerTitle final : public CARulerTitle {
 public:
  CASpaceRulerTitle() : CARulerTitle(kTileSpaceTitle) {}
  [[nodiscard]] std::u16string Title() const override { return {}; }

 protected:
  void DrawFrame(platform::DeviceContext& dc, std::int32_t w, std::int32_t h) override;
  [[nodiscard]] std::vector<std::int32_t> TitlesBeside() const override {
    return {kTileLineNumberTitle, kTileLinePitchTitle, kTileSideColumn};
  }
};

}  // namespace mavo::ovmavo
