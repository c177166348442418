#pragma once
// The page settings that hold in one place of the document: on a page, in a
// text frame or in the document's format part.

#include <cstdint>

namespace mavo::ovmavo {

class CStyleTable;
struct DocumentPageStyleRecord;
struct FrameTextLayout;

// What the layout and the frames tell about a page and a frame; the control
// answers for both.
class PageSettingsSources {
 public:
  virtual ~PageSettingsSources() = default;
  // The page-style key of a laid-out page; 0 when there is no such page.
  [[nodiscard]] virtual std::uint16_t GetPageStyleNumber(std::int32_t page) const = 0;
  // The text layout of a layout box or merge-field frame; null otherwise.
  virtual const FrameTextLayout* GetFrameTextLayout(std::int32_t frame) const = 0;
};

struct PageSettingsContext {
  static constexpr int kPage = 1;
  static constexpr int kFormatPart = 3;
  static constexpr int kFrame = 4;

  int kind = -1;
  std::int32_t page = 0;
  std::int32_t frame = 0;
};

// The document page style, overridden by the page's page style (kind 1), the
// format part's character settings (kind 3) or the frame's text layout
// (kind 4); any other kind leaves the document page style alone. 1.
[[nodiscard]] int ApplyPageSettingsForContext(DocumentPageStyleRecord& out, const CStyleTable& styles,
                                const PageSettingsSources& sources, const PageSettingsContext& context);

}  // namespace mavo::ovmavo
