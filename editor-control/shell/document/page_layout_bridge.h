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

class CPageLayoutBridge {
 public:
  // The record's page quantities into a layout, limited by it.
  static void Push(const DocumentPageStyleRecord& record, platform::PrnPageLayout& layout);
  // What a recalculated layout settled on back into the record: paper,
  // margins, spacing in the record's units, counts, flow, double leaf and
  // the spacing and gap of the column blocks in use.
  static void Pull(platform::PrnPageLayout& layout, DocumentPageStyleRecord& record);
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
