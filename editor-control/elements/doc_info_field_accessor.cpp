#include "editor-control/elements/doc_info_field_accessor.h"

namespace mavo::ovmavo {

// No document-information field element exists yet: nothing to renew.
std::int32_t CDocInfoFieldAccessor::RenewFields(std::uint32_t, std::uint32_t, int) { return 0; }

}  // namespace mavo::ovmavo
