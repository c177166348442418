#pragma once
// What the older-format load asks of the document's frames: the frames an
// old body's anchors stand for are made through it, in the slots the body
// numbers them by. The control answers it over its frame table; the codec
// owns the questions.

#include <cstdint>
#include <optional>
#include <span>
#include <vector>

#include "editor-control/attributes/frame_line_settings.h"
#include "editor-control/docfile/oldformat/old_frame_blocks.h"

namespace mavo::platform {
class Storage;
}

namespace mavo::ovmavo {
struct FrameTextLayout;
}

namespace mavo::ovmavo::oldformat {

// A frame as an old anchor and its record give it, lengths in the
// document's units. The line axis is the one the text's lines follow one
// another along.
struct OldFrameShape {
  static constexpr std::int32_t kEmbeddedObject = 1;
  static constexpr std::int32_t kLayoutBox = 2;
  static constexpr std::int32_t kMergeField = 3;
  static constexpr std::int16_t kOwnCode = -1;

  std::int32_t kind = 0;
  std::int32_t index = -1;
  // kOwnCode keeps the frame's own.
  std::int16_t wrapCode = kOwnCode;
  std::int16_t sideCode = kOwnCode;
  std::int16_t anchorCode = kOwnCode;
  // 0 in the text line, 1 tied to a line.
  std::int16_t placementType = 1;
  // The line axis runs along the frame's height.
  bool vertical = false;
  std::int32_t linePosition = 0;
  std::int32_t crossPosition = 0;
  std::int32_t lineLength = 0;
  std::int32_t otherLength = 0;
  std::int32_t lineMargin = 0;
  std::int32_t prev = -1;
  std::int32_t next = -1;
  // The data field a merge field shows (its record's first value); -1 keeps the frame's.
  std::int32_t number = -1;
  // A frame that must pass its own validation (a box that heads its chain).
  bool validate = false;
  // A box's or merge field's text layout from its record; null keeps the frame's.
  const FrameTextLayout* layout = nullptr;
  // A box's or merge field's text block and fill table from its record; null keeps the frame's.
  const OldTextBlock* texts = nullptr;
  const OldFillTable* fill = nullptr;
  // A box's or merge field's line settings from its record; null keeps the frame's.
  const FrameLineSettings* lineSettings = nullptr;
  // How a box takes its lines of the chain's text, from its record.
  std::uint8_t fitMode = 0;
};

// A frame as an older save reads it, lengths in the document's units.
struct OldSavedFrame {
  static constexpr std::int32_t kFigure = 4;
  // OldFrameShape's kinds or kFigure; 0 for a frame of any other kind.
  std::int32_t kind = 0;
  // 0 in the text line, 1 tied to a line, 2 on the page.
  std::int32_t placementType = 0;
  std::int32_t width = 0;
  std::int32_t height = 0;
  std::int32_t prev = -1;
  std::int32_t next = -1;
  // The store a box shows (its chain's); -1 for none.
  std::int32_t textStore = -1;
  // The data field a merge field shows.
  std::int32_t number = 0;
  const FrameTextLayout* layout = nullptr;
  // A box's or merge field's text block and fill table; false: the frame keeps none.
  bool hasTexts = false;
  OldTextBlock texts;
  bool hasFill = false;
  OldFillTable fill;
  // The line settings an older file gave the frame; none for a frame made here.
  std::optional<FrameLineSettings> lineSettings;
  // How a box takes its lines of the chain's text.
  std::uint8_t fitMode = 0;
};

class OldFrameTarget {
 public:
  virtual ~OldFrameTarget() = default;
  // Slots of the frame table, emptied ones included.
  [[nodiscard]] virtual std::int32_t FrameCount() const = 0;
  [[nodiscard]] virtual bool HasFrame(std::int32_t index) const = 0;
  // False when no frame was made: the kind, the slot or the frame's
  // validation refused it.
  [[nodiscard]] virtual bool MakeFrame(const OldFrameShape& shape) = 0;
  // The client item of an embedded-object frame from the object the two
  // records (the object description and placement, as the file holds them)
  // name in root: 1 made, or left out as a kind not converted; any other
  // answer not made. Without root nothing is made.
  [[nodiscard]] virtual int MakeEmbeddedItem(std::int32_t index, platform::Storage* root,
                                             std::span<const std::uint8_t> description,
                                             std::span<const std::uint8_t> placement) = 0;
  // The object of an embedded-object frame written into root as old object
  // number, in the OLE 2 stream (target 1) or the older object form (2);
  // description and placement receive its records (the placement preset
  // by the caller). The old kind written (1 or 2); 0 when the object could
  // not be written; -1 when the frame has no object.
  [[nodiscard]] virtual int ExportEmbeddedItem(std::int32_t index, platform::Storage& root, std::uint16_t number,
                                               int target, std::span<std::uint8_t> description,
                                               std::span<std::uint8_t> placement) = 0;
  // The store a box shows (its chain's); -1 for none.
  [[nodiscard]] virtual std::int32_t TextStoreOf(std::int32_t index) const = 0;
  // False for an empty slot.
  [[nodiscard]] virtual bool DescribeFrame(std::int32_t index, OldSavedFrame& out) const = 0;
  // The boxes of a chain that were made, in the chain's order, linked one to
  // the next: the first heads them with a store of its own. False when a
  // slot holds no box or the store cannot be made.
  [[nodiscard]] virtual bool JoinChain(const std::vector<std::int32_t>& boxes) = 0;
};

}  // namespace mavo::ovmavo::oldformat
