// The events of an embedded object handed on to the item's owner.

#include <variant>

#include "editor-control/frames/ole_client_doc.h"
#include "editor-control/frames/ole_client_item.h"

namespace mavo::ovmavo {

void COelFrameInfo::OnControlEvent(std::int32_t id, const std::vector<platform::DispValue>& args) {
  const ControlEventName* entry = FindEventName(id);
  if (!entry || entry->names.empty()) return;
  IClientItemOwner* owner = document_ ? document_->Owner() : nullptr;
  if (!owner || !owner->HasFrames()) return;
  // The sink hands the parameters in call order already: the order a
  // dispatch call lists them in reversed.
  std::vector<platform::DispValue> values;
  values.reserve(args.size());
  for (const platform::DispValue& v : args) {
    if (const auto* ref = std::get_if<platform::DispShortRef>(&v)) {
      values.emplace_back(static_cast<std::int32_t>(ref->value ? *ref->value : 0));
    } else {
      values.push_back(v);
    }
  }
  owner->OnItemControlEvent(itemNumber_, entry->names.front(), values);
}

}  // namespace mavo::ovmavo
