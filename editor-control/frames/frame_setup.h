#pragma once
// The settings the next frame is made with (anchor kind, alignments, wrap,
// make kind, text direction, merge index) and the duplicate settings. Owned
// by the frame controller; kept between makes, the make itself forgotten by
// EndMake. Values are kept in the engine's zero-based form.

#include <cstdint>
#include <string>

#include "editor-control/frames/frame_attributes.h"

namespace mavo::ovmavo {

class CFrameSetup {
 public:
  static constexpr std::int16_t kMakeEmbeddedObject = 1;
  static constexpr std::int16_t kMakeLayoutBox = 2;
  static constexpr std::int16_t kMakeMergeField = 3;

  std::int16_t anchorKind = 1;
  std::int16_t pageBasePosition = 1;
  std::int16_t hAlign = 0;
  std::int16_t vAlign = 0;
  std::int16_t wrapStyle = 1;
  std::int32_t wrapGap = 200;
  std::int16_t makeKind = kMakeLayoutBox;
  std::int16_t textDirection = 1;
  std::int32_t mergeIndex = 1;
  std::int32_t duplicateFlag = 1;
  std::int32_t duplicateCount = 1;
  // The class of the embedded object the next drawn frame makes (make kind 1).
  std::u16string objectClass;
  // The border and decoration blocks every new frame takes (a frame's own
  // start all clear, as these do until a macro puts others).
  FrameDecoration decoration{};

  // The setup copied into a frame description.
  void FillSpec(FrameSpec& spec) const;
  // The make is over: make kind, merge index, duplicate flag and object
  // class go back.
  void EndMake();

  // Type puts of another value than 1, 2 or 3 are ignored.
  void PutType(std::int32_t type);
  // Millimetres, truncated toward zero into hundredths; false for a value
  // out of range (nothing stored).
  [[nodiscard]] bool PutTextMargin(double millimetres);
};

}  // namespace mavo::ovmavo
