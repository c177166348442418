#pragma once
// The document's frame table as an older-format load makes frames in it:
// each frame in the slot its anchor numbers, a line frame with the sizes,
// offsets and codes the anchor gives, a box that heads its chain with a
// store of its own.

#include "editor-control/docfile/oldformat/old_frame_target.h"

namespace mavo::ovmavo {

class CFrameTable;
class COvClientDoc;

class CControlOldFrames final : public oldformat::OldFrameTarget {
 public:
  // items: the container of the document's embedded objects; without one
  // no object is read or written.
  CControlOldFrames(CFrameTable& table, COvClientDoc* items) : table_(table), items_(items) {}

  std::int32_t FrameCount() const override;
  bool HasFrame(std::int32_t index) const override;
  bool MakeFrame(const oldformat::OldFrameShape& shape) override;
  int MakeEmbeddedItem(std::int32_t index, platform::Storage* root, std::span<const std::uint8_t> description,
                       std::span<const std::uint8_t> placement) override;
  int ExportEmbeddedItem(std::int32_t index, platform::Storage& root, std::uint16_t number, int target,
                         std::span<std::uint8_t> description, std::span<std::uint8_t> placement) override;
  std::int32_t TextStoreOf(std::int32_t index) const override;
  bool DescribeFrame(std::int32_t index, oldformat::OldSavedFrame& out) const override;
  bool JoinChain(const std::vector<std::int32_t>& boxes) override;

 private:
  CFrameTable& table_;
  COvClientDoc* items_ = nullptr;
};

}  // namespace mavo::ovmavo
