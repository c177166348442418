#pragma once
// A page style's layout values passed through the print manager's page
// layout and back, so that counts, pitches, spacing and decoration margins
// agree with paper, margins and character size, and so that a caller can ask
// the layout for each quantity's limits. Made on the stack for one
// operation: loaded once, queried, stored back into a record of its kind.

#include <cstdint>
#include <memory>

#include "editor-control/attributes/page_style_record.h"

namespace mavo::platform {
class PrnPageLayout;
}  // namespace mavo::platform

namespace mavo::ovmavo {

// The values a transfer carries, as the records name them (hundredths of a
// millimetre; ratios in percent).
struct PageLayoutValues {
  std::int32_t PaperWidth = 0;
  std::int32_t PaperHeight = 0;
  std::uint8_t DoubleLeaf = 0;
  std::int32_t Margins[kPageMarginCount] = {};  // top, bottom, left, right, centre
  std::uint8_t TextFlow = 0;
  std::int32_t Block2Gap = 0;
  std::int32_t Block3Gap = 0;
  std::int32_t Block2Spacing = 0;
  std::int32_t Block3Spacing = 0;
  std::int16_t LineCount = 0;
  std::uint8_t LineSpacingAbsolute = 0;
  std::int32_t LineSpacing = 0;
  std::uint16_t ColumnType = 0;
  std::int16_t CharCount = 0;
  std::int32_t CharSize = 0;
  std::uint8_t CharSpacingAbsolute = 0;
  std::int32_t CharSpacing = 0;
  std::uint16_t HorzRatio = 0;
  std::uint16_t VertRatio = 0;
  PageDecorationEntry Decorations[kDecorationCount] = {};
};

// The page values of a layout box: those of a page without paper, decorations
// or column blocks.
struct FrameBoxPageValues {
  std::int32_t CharSize = 0;
  std::uint16_t VertRatio = 100;
  std::uint16_t HorzRatio = 100;
  std::uint8_t TextFlow = 0;
  std::int32_t Margins[kPageMarginCount] = {};
  std::uint16_t ColumnType = 0;
  std::int16_t CharCount = 0;
  std::uint8_t CharSpacingAbsolute = 0;
  std::int32_t CharSpacing = 0;
  std::uint8_t LineSpacingAbsolute = 0;
  std::int32_t LineSpacing = 0;
  std::int16_t LineCount = 0;
};

class PageLayoutTransfer {
 public:
  enum Kind : std::uint16_t { kEmpty = 0, kDocumentStyle = 1, kPageStyle = 2, kFrameBox = 3 };

  PageLayoutTransfer();
  ~PageLayoutTransfer();
  PageLayoutTransfer(const PageLayoutTransfer&) = delete;
  PageLayoutTransfer& operator=(const PageLayoutTransfer&) = delete;

  // Each loads the values and pushes them into a new layout; the answer is
  // the layout's (1 when the page holds text). Raises std::bad_alloc, with
  // nothing made kept.
  int LoadDocumentStyle(const DocumentPageStyleRecord& record);
  int LoadPageStyle(const PageStyleRecord& record);
  int LoadFrameBox(const FrameBoxPageValues& box, std::int32_t width, std::int32_t height);

  // The layout's values back into a record of the kind loaded: 1, or 0 (the
  // record untouched) for another kind. Decorations stay the record's.
  [[nodiscard]] int StoreDocumentStyle(DocumentPageStyleRecord& record);
  [[nodiscard]] int StorePageStyle(PageStyleRecord& record);
  [[nodiscard]] int StoreFrameBox(FrameBoxPageValues& box);

  [[nodiscard]] Kind GetKind() const { return kind_; }
  // Null before a load.
  [[nodiscard]] platform::PrnPageLayout* Layout() const { return layout_.get(); }
  [[nodiscard]] const PageLayoutValues* Values() const { return values_.get(); }

 private:
  void Create(const std::uint8_t* paperBlock);
  int Push();
  void ReadBack();

  Kind kind_ = kEmpty;
  std::unique_ptr<PageLayoutValues> values_;
  std::unique_ptr<platform::PrnPageLayout> layout_;
};

}  // namespace mavo::ovmavo
