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

// Ruby elements and index tables are not built yet: each pass succeeds empty.
std::int32_t CTextScan::SetRubyOnScan(std::int32_t, const std::u16string&, const std::u16string&, bool,
                                      std::int32_t) {
  return prepared_ ? 0 : -1;
}

std::int32_t CTextScan::BuildIndexEntryTable(std::int32_t, std::int32_t) { return prepared_ ? 0 : -1; }
std::int32_t CTextScan::BuildIndexStringTable(std::int32_t, std::int32_t) { return prepared_ ? 0 : -1; }

}  // namespace mavo::ovmavo
