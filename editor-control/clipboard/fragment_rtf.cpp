#include "editor-control/clipboard/fragment_rtf.h"

namespace mavo::ovmavo {

// No RTF writer is linked in yet: the request is answered with no data, and
// a consumer takes another format.
bool ExportFragmentRtf(platform::Storage&, std::vector<std::uint8_t>& rtf) {
  rtf.clear();
  return false;
}

}  // namespace mavo::ovmavo
