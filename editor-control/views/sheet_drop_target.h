#pragma once
// A page-image sheet as a drop target: the object the system's drag loop
// calls while data is dragged over the sheet, the effect it answers from the
// keys, the edge scrolling, the pane switch with its soft caret, and the drop
// that inserts, moves or pastes the data through the control.

#include <cstdint>

#include "platform/com/com_object.h"
#include "platform/com/data_transfer.h"
#include "platform/window/window_types.h"

namespace mavo::ovmavo {

class CTileChild;
class CTileSheet;
class SheetDropHost;

class CSheetDropTarget final : public platform::ComObject<platform::IDropTarget> {
 public:
  // Key flags of the drag loop.
  static constexpr std::uint32_t kShift = 4;
  static constexpr std::uint32_t kControl = 8;
  // Edge-scroll directions.
  static constexpr std::uint32_t kEdgeLeft = 0x1;
  static constexpr std::uint32_t kEdgeRight = 0x2;
  static constexpr std::uint32_t kEdgeUp = 0x4;
  static constexpr std::uint32_t kEdgeDown = 0x8;
  // The band along the edges, and how long the pointer rests in it first.
  static constexpr std::int32_t kEdgeBand = 11;
  static constexpr std::uint32_t kEdgeDelay = 200;
  // Sent to the control for a frame dragged over a sheet that does not place frames.
  static constexpr std::uint16_t kFrameDropElsewhere = 2042;

  static CSheetDropTarget* Make(CTileSheet& sheet) { return new CSheetDropTarget(sheet); }
  // The sheet went: later calls change nothing.
  void Detach();

  // IDropTarget: E_INVALIDARG without data or effect, E_UNEXPECTED when the operation raised.
  [[nodiscard]] platform::HRESULT DragEnter(platform::IDataObject* data, std::uint32_t keys, platform::DropPoint point,
                                            std::uint32_t* effect) override;
  [[nodiscard]] platform::HRESULT DragOver(std::uint32_t keys, platform::DropPoint point, std::uint32_t* effect) override;
  [[nodiscard]] platform::HRESULT DragLeave() override;
  [[nodiscard]] platform::HRESULT Drop(platform::IDataObject* data, std::uint32_t keys, platform::DropPoint point,
                                       std::uint32_t* effect) override;

  // The effect the keys choose from the allowed set (enter and over).
  [[nodiscard]] static std::uint32_t EffectFromKeys(std::uint32_t keys, std::uint32_t allowed, bool linkAllowed);
  // The edge-scroll test of a client point: the direction once the pointer
  // rested in the same band long enough, else 0.
  [[nodiscard]] std::uint32_t EdgeScrollTest(platform::WindowPoint client);
  [[nodiscard]] bool Holds() const { return data_ != nullptr; }

 private:
  explicit CSheetDropTarget(CTileSheet& sheet) : sheet_(&sheet) {}
  ~CSheetDropTarget() override;

  SheetDropHost* Host() const;
  void OnDragEnter(platform::IDataObject& data, std::uint32_t keys, platform::WindowPoint screen,
                   std::uint32_t& effect);
  void OnDragOver(std::uint32_t keys, platform::WindowPoint screen, std::uint32_t& effect);
  void OnDragLeave();
  int OnDrop(std::uint32_t keys, platform::WindowPoint screen, std::uint32_t& effect);
  // The pane and caret for the drag: this sheet's pane active, the soft caret shown.
  void SwitchPaneForDrag();
  // Back to the system caret; with paneReturn the pane of the drag's start is active again.
  void EndDragPane(bool paneReturn);
  void ActivateWithEvents(CTileChild* pane);
  void ReleaseData();
  void ResetEdgeScroll();
  [[nodiscard]] bool OnPaper(platform::WindowPoint client);

  CTileSheet* sheet_;
  platform::IDataObject* data_ = nullptr;  // held from enter to drop or leave
  CTileChild* startPane_ = nullptr;
  bool linkAllowed_ = false;
  int kind_ = 0;
  std::uint32_t edgeTick_ = 0;
  std::uint32_t edgeDirection_ = 0;
};

}  // namespace mavo::ovmavo
