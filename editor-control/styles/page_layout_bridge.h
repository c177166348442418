#pragma once
// A page style in the print manager's page layout: what the page setup sends
// the print manager to have counts, pitches and column blocks agree, and the
// limits it gives each margin. Made on the stack by its user.

#include <cstdint>
#include <memory>

#include "platform/print/page_layout.h"

namespace mavo::ovmavo {

class PageLayoutTransfer;
struct DocumentPageStyleRecord;

// What a page-setup member asks of the page: lengths in hundredths of a
// millimetre, the text flow counted from 1, the body character's size and
// ratios (tenths of a percent) and the two column blocks.
struct PageLayoutRequest {
  std::int32_t paperWidth = 0, paperHeight = 0;
  std::int32_t top = 0, bottom = 0, left = 0, right = 0, center = 0;
  std::int32_t doubleLeaf = 0, textFlow = 0;
  std::int32_t charCount = 0, lineCount = 0, charPitch = 0, linePitch = 0;
  bool pitchDecides = false;
  std::int32_t charSize = 0, horizontalRatio = 0, verticalRatio = 0;
  struct Block {
    std::int32_t pitch = 0, count = 0, gap = 0;
  } blocks[2];
};

class CPageLayoutBridge {
 public:
  // The record's page quantities into a layout, limited by it.
  static void Push(const DocumentPageStyleRecord& record, platform::PrnPageLayout& layout);
  // What a recalculated layout settled on back into the record: paper,
  // margins, spacing in the record's units, counts, flow, double leaf and
  // the spacing and gap of the column blocks in use.
  static void Pull(platform::PrnPageLayout& layout, DocumentPageStyleRecord& record);
  // A member's request into a layout the record was pushed into, and the
  // layout recalculated; a column block without a pitch is marked unset in
  // the record.
  static void Request(const PageLayoutRequest& request, platform::PrnPageLayout& layout,
                      DocumentPageStyleRecord& record);
  CPageLayoutBridge();
  ~CPageLayoutBridge();
  // Loads a page style as it holds on a page (the document's with a named
  // style's fields over it) through the page layout transfer.
  void Load(const DocumentPageStyleRecord& record);
  // The least and greatest value of a margin; block 2 or 3 for a column
  // block's gap. False before a load or for a block the layout has not.
  [[nodiscard]] bool GetLimits(platform::LayoutQuantity q, int block, std::int32_t& least,
                               std::int32_t& greatest);
  // The least and greatest distance of a page decoration on a side
  // (platform::kDecorationHead .. kDecorationRight).
  [[nodiscard]] bool GetDecorationLimits(std::int32_t side, std::int32_t& least, std::int32_t& greatest);
  // Whether a changed record still holds text with its margins and gaps as
  // they are: the print manager would neither limit them nor leave the page
  // without text.
  [[nodiscard]] static bool Accepts(const DocumentPageStyleRecord& record);

 private:
  std::unique_ptr<PageLayoutTransfer> transfer_;
  platform::PrnPageLayout* layout_ = nullptr;  // the transfer's
};

}  // namespace mavo::ovmavo
