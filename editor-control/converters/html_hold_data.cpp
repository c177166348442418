/*
 * Holds one set of three data blocks at a time, releasing the held set when another is stored or
 * the object dies.
 */
#include "editor-control/converters/html_hold_data.h"

namespace mavo::ovmavo {

CHtmlHoldData::CHtmlHoldData(HtmlLibraryCalls& calls) : calls_(calls) {}

CHtmlHoldData::~CHtmlHoldData() {
  for (HtmlDataBlock& b : blocks_) ReleaseDataBlock(calls_, b);
}

int CHtmlHoldData::Store(const HtmlDataBlock& block1, const HtmlDataBlock& block2, const HtmlDataBlock& block3) {
  // The old blocks go first, as the assignment below overwrites this object's records of them.
  for (HtmlDataBlock& b : blocks_) ReleaseDataBlock(calls_, b);
  blocks_ = {block1, block2, block3};
  return 1;
}

int CHtmlHoldData::Load(HtmlDataBlock& out1, HtmlDataBlock& out2, HtmlDataBlock& out3) const {
  out1 = blocks_[0];
  out2 = blocks_[1];
  out3 = blocks_[2];
  return 1;
}

}  // namespace mavo::ovmavo
