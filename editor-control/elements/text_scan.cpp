#include "editor-control/elements/text_scan.h"

namespace mavo::ovmavo {

int CTextScan::PrepareScan(int, std::int32_t, std::int32_t) {
  if (refuseNext_) {
    refuseNext_ = false;
    return 0;
  }
  prepared_ = true;
  return 1;
}

// Every pass finds its occurrences through the text search, which is not
// built yet: a pass answers that it was not done, never a count it did not
// make.
std::int32_t CTextScan::SetRubyOnScan(std::int32_t, const std::u16string&, const std::u16string&, bool,
                                      std::int32_t) {
  return kNotDone;
}

std::int32_t CTextScan::BuildIndexEntryTable(std::int32_t, std::int32_t) { return kNotDone; }
std::int32_t CTextScan::BuildIndexStringTable(std::int32_t, std::int32_t) { return kNotDone; }

}  // namespace mavo::ovmavo
