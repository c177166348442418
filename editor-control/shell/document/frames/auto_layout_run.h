#pragma once
// An area's layout into the document's frames: the item texts prepared,
// placed and written into layout boxes named "はがき" + area kind + item kind
// + running number; the postal-code digit boxes; the fonts applied again.

#include <cstdint>

#include "editor-control/frames/postcard/auto_layout_data.h"
#include "editor-control/frames/postcard/postcard_text.h"

namespace mavo::ovmavo {

class CVantorControl;

namespace postcard {
inline constexpr std::u16string_view kFrameNamePrefix = u"はがき";
inline constexpr std::size_t kFrameNameLength = 6;
inline constexpr std::int16_t kModeLayOut = 2;
inline constexpr std::int16_t kModeFonts = 3;
}  // namespace postcard

// The document's frames as the area data reach them.
class ControlPostcardFrames final : public PostcardFrameSink, public PostcardTextServices {
 public:
  explicit ControlPostcardFrames(CVantorControl& control) : control_(control) {}
  // Every frame named "はがき" with the three codes (-1 any), last first, each
  // deleted in one undo step.
  void DeletePostcardFrames(std::int32_t areaKind, std::int32_t itemKind, std::int32_t third) override;
  void RelayoutPostcardFrames() override;
  [[nodiscard]] int ConvertText(std::u16string& text, std::uint32_t options) override;

 private:
  CVantorControl& control_;
};

// The name a layout gives the frame of an item.
[[nodiscard]] std::u16string PostcardFrameName(std::int32_t areaKind, std::int32_t itemKind, std::int32_t number);

// IAutoLayoutArea.mode: xovWaitGuidance 1, the layout (2) or the fonts (3),
// xovWaitGuidance 0. The item texts are the macro's again afterwards.
void RunAreaLayout(CVantorControl& control, const AutoLayoutData& data, AutoLayoutAreaRecord& area, std::int16_t mode);

}  // namespace mavo::ovmavo
