#pragma once
// The page settings that hold in one place of the control's document: the
// layout answers which page style a page has, the frame table the text
// layout of a frame.

#include "editor-control/attributes/page_settings_context.h"

namespace mavo::ovmavo {

class CVantorControl;

class ControlPageSettingsSources final : public PageSettingsSources {
 public:
  explicit ControlPageSettingsSources(CVantorControl& control) : control_(control) {}
  [[nodiscard]] std::uint16_t GetPageStyleNumber(std::int32_t page) const override;
  const FrameTextLayout* GetFrameTextLayout(std::int32_t frame) const override;

 private:
  CVantorControl& control_;
};

// The document page style with the context applied; false without a document.
[[nodiscard]] bool GetPageSettings(CVantorControl& control, const PageSettingsContext& context,
                                   DocumentPageStyleRecord& out);

}  // namespace mavo::ovmavo
