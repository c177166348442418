#pragma once
// The three document-frame blocks of an imported HTML document, kept with the
// document so that a later export writes the same head and frame back. The
// document owns at most one; it owns its blocks.

#include <array>

#include "editor-control/converters/html_data_block.h"

namespace mavo::ovmavo {

class CHtmlHoldData {
 public:
  explicit CHtmlHoldData(HtmlLibraryCalls& calls);
  ~CHtmlHoldData();
  CHtmlHoldData(const CHtmlHoldData&) = delete;
  CHtmlHoldData& operator=(const CHtmlHoldData&) = delete;

  // Takes the blocks over. 1.
  int Store(const HtmlDataBlock& block1, const HtmlDataBlock& block2, const HtmlDataBlock& block3);
  // Copies of the records; the hold data keeps ownership. 1.
  int Load(HtmlDataBlock& out1, HtmlDataBlock& out2, HtmlDataBlock& out3) const;

 private:
  HtmlLibraryCalls& calls_;
  std::array<HtmlDataBlock, 3> blocks_{};
};

}  // namespace mavo::ovmavo
