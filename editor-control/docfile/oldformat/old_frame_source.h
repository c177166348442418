#pragma once
// What the older-format codec asks of the document's frames before a save,
// so that it can refuse the frames the old layouts cannot hold. The frame
// subsystem answers it; the codec owns the questions.

#include <cstddef>
#include <cstdint>

namespace mavo::ovmavo::oldformat {

struct OldFrameFacts {
  static constexpr std::int32_t kEmbeddedObject = 1;
  static constexpr std::int32_t kLayoutBox = 2;
  static constexpr std::int32_t kMergeField = 3;
  static constexpr std::int32_t kFigure = 4;
  std::int32_t kind = 0;
  std::int32_t mode = 0;       // 0-2
  std::int32_t placement = 0;  // the placement code
  bool marked = false;         // the frame table's mark that the layout also tests
};

// A frame's layout object: what it holds, and for a figure what that holds.
struct OldLayoutContent {
  bool hasContent = false;
  std::int32_t contentKind = 0;
  bool hasInnerContent = false;
  std::int32_t innerKind = 0;
};

class OldFrameSource {
 public:
  // Kind codes of the layout objects by frame kind.
  static constexpr std::int32_t kEmbeddedObjectCode = 6;
  static constexpr std::int32_t kLayoutBoxCode = 4;
  static constexpr std::int32_t kMergeFieldCode = 8;
  static constexpr std::int32_t kFigureCode = 13;

  virtual ~OldFrameSource() = default;
  [[nodiscard]] virtual std::size_t SlotCount() const = 0;
  // False for an empty slot.
  [[nodiscard]] virtual bool GetFrame(std::size_t slot, OldFrameFacts& out) const = 0;
  // False when the frame has no layout object of that kind code.
  [[nodiscard]] virtual bool GetLayoutObject(std::int32_t kindCode, std::size_t slot, OldLayoutContent& out) const = 0;
};

}  // namespace mavo::ovmavo::oldformat
