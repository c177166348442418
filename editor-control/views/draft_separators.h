#pragma once
// The raised bars of a draft pane: between the side columns and the text
// (413) and between the main and footnote text (412). Dragging the footnote
// bar sets the footnote area's height, recorded for macros and undo; the
// column bar only shows its line. A separator belongs to its window.

#include <cstdint>
#include <memory>

#include "editor-control/views/drag_tracker.h"
#include "editor-control/views/tile_windows.h"

namespace mavo::ovmavo {

// The footnote area goes when released this near the footnote sheet's bottom.
inline constexpr std::int32_t kSeparatorSnap = 6;
// Released this near the main sheet's top, the bar goes kSeparatorFloor below it.
inline constexpr std::int32_t kSeparatorTopZone = 64;
inline constexpr std::int32_t kSeparatorFloor = 70;
inline constexpr std::int32_t kMacroFootnoteArea = 907;
// Footnote area states of the undo record.
inline constexpr std::int32_t kFootnoteAreaHidden = 1;
inline constexpr std::int32_t kFootnoteAreaShown = 2;
inline constexpr std::uint32_t kSeparatorFace = 0xC0C0C0;

class CASeparater : public CTilePane {
 public:
  ~CASeparater() override;
  // Starts a tracker at the point (target client coordinates) unless one runs.
  virtual void BeginDrag(std::uint32_t flags, std::int32_t x, std::int32_t y) = 0;
  [[nodiscard]] virtual std::int32_t CursorId() const = 0;
  CDragTracker* Tracker() const { return tracker_.get(); }
  void InvalidateSheetRect(const platform::WindowRect* rect, std::int32_t hint, int updateNow) override;
  void OnSettingsChanged(const CVantViewPacket& old) override;

 protected:
  explicit CASeparater(std::int32_t kind) : CTilePane(kind) {}
  [[nodiscard]] bool OnMessage(std::uint32_t message, platform::WPARAM wParam, platform::LPARAM lParam,
                               platform::LRESULT& result) override;
  // The pane, in whose client coordinates the drag runs.
  platform::HWND Target() const;
  // The separator's rectangle in the target's client coordinates.
  platform::WindowRect RectInTarget() const;
  void Paint();

  std::unique_ptr<CDragTracker> tracker_;
};

class CASnSeparater final : public CASeparater {
 public:
  CASnSeparater() : CASeparater(kTileSideSeparator) {}
  void BeginDrag(std::uint32_t flags, std::int32_t x, std::int32_t y) override;
  [[nodiscard]] std::int32_t CursorId() const override;
};

class CAFnSeparater final : public CASeparater {
 public:
  CAFnSeparater() : CASeparater(kTileFootnoteSeparator) {}
  void BeginDrag(std::uint32_t flags, std::int32_t x, std::int32_t y) override;
  [[nodiscard]] std::int32_t CursorId() const override;
  // Sets the footnote area from a release at y (pane client coordinates).
  void ApplyFootnoteDrop(std::int32_t y);
};

}  // namespace mavo::ovmavo
