#include "sgml-ui/database/dsf_list_wrapper.h"

namespace mavo::sgml {

platform::DispValue COVDSFList::Call(std::int32_t id, const std::vector<platform::DispValue>& args,
                                     std::uint16_t flags) {
  platform::DispValue out;
  if (!control_ || platform::Failed(control_->Invoke(id, flags, args, &out))) return {};
  return out;
}

std::u16string COVDSFList::Text(std::int32_t id, const std::vector<platform::DispValue>& args) {
  const platform::DispValue v = Call(id, args, args.empty() ? platform::DISPATCH_PROPERTYGET : platform::DISPATCH_METHOD);
  const auto* s = std::get_if<std::u16string>(&v);
  return s ? *s : std::u16string();
}

std::int32_t COVDSFList::Long(std::int32_t id) {
  const platform::DispValue v = Call(id, {}, platform::DISPATCH_PROPERTYGET);
  if (const auto* n = std::get_if<std::int32_t>(&v)) return *n;
  return 0;
}

void COVDSFList::Fill(std::int32_t mask, bool initial) {
  const platform::DispValue none;
  const platform::DispValue empty = std::u16string();
  Call(19, {initial ? empty : none, initial ? empty : none, mask});
}

bool COVDSFList::StandardChosen() {
  const platform::DispValue v = Call(32, {});
  if (const auto* b = std::get_if<bool>(&v)) return *b;
  if (const auto* n = std::get_if<std::int32_t>(&v)) return *n != 0;
  return false;
}

}  // namespace mavo::sgml
