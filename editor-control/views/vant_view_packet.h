#pragma once
// The view packet of a pane: the pane's view settings and what decides from
// them which tile windows the pane holds and where each goes. Each pane owns
// its packet; the tile manager keeps one as the template for new panes.

#include <cstdint>
#include <memory>
#include <vector>

#include "editor-control/views/view_settings.h"
#include "platform/window/window_types.h"

namespace mavo::ovmavo {

class CImeContext;
class CFeedbackManager;
class CViewCaret;
class SheetMouseHost;
class SheetZoomHost;
class PaperLayout;
class SheetPainter;
class RulerDocument;
class DraftViewHost;

// Tile kinds: every tile is a child of its pane with its kind as window id.
inline constexpr std::int32_t kTileHorizontalRuler = 400;
inline constexpr std::int32_t kTileBottomBar = 401;
inline constexpr std::int32_t kTileVerticalRuler = 402;
inline constexpr std::int32_t kTileSideBar = 403;
inline constexpr std::int32_t kTileImageSheet = 404;
inline constexpr std::int32_t kTileDraftSheet = 405;
inline constexpr std::int32_t kTileFootnoteSheet = 406;
inline constexpr std::int32_t kTileSideColumn = 407;
inline constexpr std::int32_t kTileLinePitch = 408;
inline constexpr std::int32_t kTileFootnoteLinePitch = 409;
inline constexpr std::int32_t kTileLineNumber = 410;
inline constexpr std::int32_t kTileFootnoteLineNumber = 411;
inline constexpr std::int32_t kTileFootnoteSeparator = 412;
inline constexpr std::int32_t kTileSideSeparator = 413;
inline constexpr std::int32_t kTileSideBand = 414;
inline constexpr std::int32_t kTileFootnoteSideBar = 415;
inline constexpr std::int32_t kTileSpaceColumn = 416;
inline constexpr std::int32_t kTileFootnoteSpaceColumn = 417;
inline constexpr std::int32_t kTileRulerCorner = 418;
inline constexpr std::int32_t kTileLineNumberTitle = 421;
inline constexpr std::int32_t kTileLinePitchTitle = 422;
inline constexpr std::int32_t kTileSpaceTitle = 423;
inline constexpr std::int32_t kTileFootnoteVerticalRuler = 424;

// The sheet a tile kind serves (0 for none); screen is the pane's screen type.
[[nodiscard]] std::int32_t ServedSheetOf(std::int32_t kind, std::int32_t screen);

class CTilePacket {
 public:
  virtual ~CTilePacket() = default;
  platform::HWND Owner() const { return owner_; }
  void SetOwner(platform::HWND owner) { owner_ = owner; }

 protected:
  CTilePacket() = default;
  CTilePacket(const CTilePacket&) = default;
  CTilePacket& operator=(const CTilePacket&) = default;

 private:
  platform::HWND owner_;
};

class CVantViewPacket final : public CTilePacket {
 public:
  CVantViewPacket() = default;
  // Rebuilds a packet from one the control keeps: the owner stays null.
  CVantViewPacket(const CVantViewPacket& other);
  CVantViewPacket& operator=(const CVantViewPacket&) = delete;

  // Null when the copy cannot be made.
  std::unique_ptr<CVantViewPacket> Clone() const;
  void Assign(const CVantViewPacket& other);
  // Copies the settings into the packet's own record, made on first use.
  void SetViewSettings(const ViewSettings& settings);
  // Null while the packet has no settings.
  const ViewSettings* Settings() const { return settings_.get(); }
  // For the few flags a sheet switches in its pane's settings without a new packet.
  ViewSettings* MutableSettings() { return settings_.get(); }

  // 1 when the tile set must be rebuilt for these settings after old's.
  [[nodiscard]] int IsLayoutDifferent(const CVantViewPacket& old) const;
  void BuildTileList(std::vector<std::int32_t>& list) const;
  // Fills rect (pane client coordinates) for a kind; answers 1 when it is empty.
  [[nodiscard]] int GetTileRect(std::int32_t kind, const std::vector<std::int32_t>& list, const platform::WindowRect& client,
                  platform::WindowRect& rect) const;
  // The current screen's zoom in thousandths; a zoom of 0 or less counts as 100 percent.
  [[nodiscard]] std::int32_t GetScale() const;

  CViewCaret* GetCaret() const { return caret_; }
  void SetCaret(CViewCaret* caret) { caret_ = caret; }
  // The control's input method, which the sheets ask to complete a composition.
  CImeContext* GetInputMethod() const { return inputMethod_; }
  void SetInputMethod(CImeContext* context) { inputMethod_ = context; }
  // The control's side of the sheets' mouse handlers.
  SheetMouseHost* GetMouseHost() const { return mouseHost_; }
  void SetMouseHost(SheetMouseHost* host) { mouseHost_ = host; }
  // The control's side of the page-image sheet's zoom.
  SheetZoomHost* GetZoomHost() const { return zoomHost_; }
  void SetZoomHost(SheetZoomHost* host) { zoomHost_ = host; }
  // The control's overlay feedbacks, which the sheets take off and put back around a paint.
  CFeedbackManager* GetFeedback() const { return feedback_; }
  void SetFeedback(CFeedbackManager* feedback) { feedback_ = feedback; }
  PaperLayout* GetLayout() const { return layout_; }
  void SetLayout(PaperLayout* layout) { layout_ = layout; }
  SheetPainter* GetPainter() const { return painter_; }
  void SetPainter(SheetPainter* painter) { painter_ = painter; }
  // What the rulers measure and change; the control's.
  RulerDocument* GetRulerDocument() const { return rulerDocument_; }
  void SetRulerDocument(RulerDocument* document) { rulerDocument_ = document; }
  // The control's side of the draft tiles.
  DraftViewHost* GetDraftHost() const { return draftHost_; }
  void SetDraftHost(DraftViewHost* host) { draftHost_ = host; }
  void SetValue(std::int32_t value) { values_[4] = value; }
  [[nodiscard]] std::int32_t Value() const { return values_[4]; }

 private:
  PaperLayout* layout_ = nullptr;
  SheetPainter* painter_ = nullptr;
  RulerDocument* rulerDocument_ = nullptr;
  DraftViewHost* draftHost_ = nullptr;
  CViewCaret* caret_ = nullptr;
  CImeContext* inputMethod_ = nullptr;
  SheetMouseHost* mouseHost_ = nullptr;
  SheetZoomHost* zoomHost_ = nullptr;
  CFeedbackManager* feedback_ = nullptr;
  std::unique_ptr<ViewSettings> settings_;
  std::unique_ptr<std::int32_t> optional1_;
  std::unique_ptr<std::int32_t> optional2_;
  std::int32_t values_[5] = {};
};

}  // namespace mavo::ovmavo
