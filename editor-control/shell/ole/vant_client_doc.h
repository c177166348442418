#pragma once
// The control's container of embedded objects: the document's items, read
// with the document and written with each save. Items that did not load keep
// their storages in a copy of the "EmbedItems" the document was read from,
// so a save copies them unchanged.

#include <memory>

#include "editor-control/frames/item_activation_manager.h"
#include "editor-control/frames/ole_client_doc.h"
#include "editor-control/shell/interfaces/control_container.h"
#include "editor-control/views/draw_hint.h"

namespace mavo::platform {
class Storage;
}

namespace mavo::ovmavo {

class CTileSheet;
class CVantorControl;

// The control's container, made among its parts.
[[nodiscard]] std::unique_ptr<ControlContainer> MakeControlContainer(CVantorControl& control);

class CVantClientDoc final : public ControlContainer, private IClientItemOwner {
 public:
  explicit CVantClientDoc(CVantorControl& control);
  // Frame items: each shows where its embedded-object frame is laid out.
  [[nodiscard]] std::unique_ptr<COvClientItem> CreateItem() override;
  // The control's list keeps each frame item's own record.
  void ReadListRecord(COvClientItem& item, platform::LeReader& archive) override;
  void WriteListRecord(const COvClientItem& item, std::vector<std::uint8_t>& archive) const override;
  [[nodiscard]] std::size_t SmallestListRecord() const override;
  // The items go while this owner still answers them.
  ~CVantClientDoc() override { DeleteContents(); }

  // Document result codes (kDocOk, kDocReadError, kDocWriteError).
  [[nodiscard]] int LoadWithDocument(platform::Storage& document) override;
  [[nodiscard]] int SaveWithDocument(platform::Storage& document) override;
  // The document is gone: its items and the storages kept for them.
  void ForgetItems() override;

  [[nodiscard]] std::int32_t EditMode() const override;
  // Its frame lies, at least in part, in the visible part of the active pane.
  [[nodiscard]] bool IsItemOnScreen(std::uint32_t number) override;

 private:
  [[nodiscard]] bool SuppressesNotifications() const override { return false; }
  [[nodiscard]] bool HasWindow() const override;
  void RepaintWindow() override;
  void MarkChanged() override;
  // Items activate in place through the control's own in-place state.
  [[nodiscard]] platform::IOleInPlaceSite* OwnerInPlaceSite() override;
  [[nodiscard]] bool AllowsInPlaceActivation() const override;
  [[nodiscard]] platform::IOleInPlaceFrame* OwnerInPlaceFrame() override;
  [[nodiscard]] bool OwnerFrameInfo(platform::InPlaceFrameInfo& info) override;
  [[nodiscard]] bool OwnerWindowVisible() const override;
  [[nodiscard]] platform::HRESULT ReactivateUI() override;
  [[nodiscard]] bool OwnerClosing() const override;
  void DeactivateInPlaceObject() override;
  [[nodiscard]] std::int32_t SelectItemFrame(std::uint32_t number) override;
  void EnterTextEditMode() override;
  // The host hears it with the frame's object; the grab-handle class keeps a status flag while up.
  void OnItemUIActiveChanged(std::uint32_t number, bool active, bool grabHandle) override;
  // The host hears it as xovDelegate: the frame's object, the event's name,
  // the number of its values and the values themselves as an object.
  void OnItemControlEvent(std::uint32_t number, const std::u16string& name,
                          const std::vector<platform::DispValue>& values) override;
  void OnVerbDone() override;
  void ReleaseEditButton() override;
  void FireBeforeInplaceClient() override;
  [[nodiscard]] bool ItemPlacement(std::uint32_t number, platform::PositionRect& rect, platform::HWND& window) override;
  [[nodiscard]] bool MoveItemFrame(std::uint32_t number, platform::PositionRect& rect) override;
  [[nodiscard]] bool ItemPlacementAtSize(std::uint32_t number, std::int32_t width, std::int32_t height,
                                         platform::PositionRect& rect) override;
  [[nodiscard]] bool ApplyItemSize(std::int32_t index, std::int32_t& width, std::int32_t& height) override;
  void RecordPresentation(std::int32_t index) override;
  [[nodiscard]] bool HasFrames() const override;
  bool RedrawFrame(std::int32_t index) override;
  void RelayoutFrame(std::int32_t index) override;
  [[nodiscard]] bool ItemFrameRect(std::uint32_t number, platform::WindowRect& rect) override;
  void SetFramesSizing(bool on) override;
  [[nodiscard]] bool FramesSizing() const override;
  void ClearUndoLog() override;
  void DeleteItemFrame(std::int32_t index) override;
  void MarkDocumentChanged() override;
  void EnterObjectEditMode() override;
  [[nodiscard]] std::u16string DocumentFullName() const override;
  [[nodiscard]] bool PanePaperColor(std::uint32_t& color) const override;

  // The laid-out frame of an item: its index, its place on its page and
  // where the active pane's sheet shows it.
  struct ShownFrame {
    std::int32_t index = -1;
    platform::WindowRect placed{};
    DrawHint hint{};
    CTileSheet* sheet = nullptr;
    platform::PositionRect shown{};
  };
  // False while the frame is not laid out or not shown in a sheet.
  [[nodiscard]] bool FindShownFrame(std::uint32_t number, ShownFrame& out);
  // The index of the frame holding the item numbered so; -1 when none does.
  [[nodiscard]] std::int32_t FrameIndexOf(std::uint32_t number) const;
  // What the edit view has pending is painted now.
  void RefreshEditView();

  CVantorControl& control_;
  // A storage holding a copy of the read document's "EmbedItems".
  std::shared_ptr<platform::Storage> source_;
};

}  // namespace mavo::ovmavo
