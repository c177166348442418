#pragma once
// What the document's frame table reaches through the control: the undo log,
// the layout, the text stores, the merge data and the outline library.

#include "editor-control/frames/frame_table_host.h"

namespace mavo::ovmavo {

class CVantorControl;

// What the outline library reads of a decoration (count 10 to build an
// outline, 20 to describe it for drawing) and where it answers a description:
// the shape kind, the point count and the points (x, y, 32 bits each).
struct DecorationDescriptor {
  static constexpr std::int16_t kDecorationKind = 2;
  static constexpr std::int16_t kBuildOutline = 10;
  static constexpr std::int16_t kDrawOutline = 20;
  std::intptr_t context = 0;
  std::int16_t kind = kDecorationKind;
  std::int16_t count = kBuildOutline;
  const platform::WindowRect* rects = nullptr;
  const std::uint8_t* first = nullptr;
  const std::uint8_t* third = nullptr;
  const std::uint8_t* second = nullptr;
  std::int16_t shapeKind = 0;
  std::int16_t pointCount = 0;
  std::uint8_t points[1248] = {};
};

class ControlFrameHost final : public CFrameTableHost, public FrameOutlineLibrary {
 public:
  explicit ControlFrameHost(CVantorControl& control) : control_(control) {}

  CUndoManager* UndoLog() override;
  FrameLayoutSink* Layout() override;
  void MarkModified() override;
  [[nodiscard]] bool CreateFrameTextStore(std::int16_t& number) override;
  [[nodiscard]] bool RemoveTextStore(std::int16_t number) override;
  [[nodiscard]] std::int16_t MergeFieldStore(std::int32_t field) override;
  FrameOutlineLibrary* Outlines() override { return this; }
  CTextStore* TextStore(std::int16_t number) override;
  CTextStore* TextStoreToWrite(std::int16_t number, bool extended) override;
  void TextStoreWritten(CTextStore* written, std::int16_t number) override;
  EmbeddedItemView* EmbeddedItem(std::int32_t number) override;
  std::vector<const EmbeddedItemView*> EmbeddedItems() override;
  void ForgetItemFrames() override;
  CFigureManager* Figures() override;
  FigureDrawingLibrary* Drawing() override;
  [[nodiscard]] bool FindStackNeighbour(std::int32_t frame, int direction, std::int32_t& out) override;

  // The outline library's calls; a library that cannot be loaded builds no
  // outline, and the frames keep the rectangle rules.
  [[nodiscard]] bool CreateOutline(FrameDecoration::Outline& slot, const FrameDecoration& decoration,
                                   const platform::WindowRect& bounds, int selector) override;
  void DeleteOutline(FrameDecoration::Outline& slot) override;
  [[nodiscard]] bool ClipRect(FrameDecoration::Outline& slot, const platform::WindowRect& rect, std::uint32_t flags,
                              platform::WindowRect& out) override;
  [[nodiscard]] bool DescribeOutline(const FrameDecoration& decoration, const platform::WindowRect& rect,
                                     platform::GciHandle context, OutlineDrawing& out) override;

 private:
  CVantorControl& control_;
};

}  // namespace mavo::ovmavo
