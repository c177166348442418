/*
 * Keeps preset values in a plain list of element entries that is searched from the front, with
 * FindTag as the lookup behind the other getters. The pointers handed out lead into the stored
 * vectors, so don't keep them across SetValues or Clear.
 */
#include "sgml-lists/common/tag_value_holder.h"

namespace mavo::tagls {

const std::vector<AttributeValue>* CTagValueHolder::FindTag(std::int32_t elementId) const {
  for (const auto& [id, values] : tags_) {
    if (id == elementId) return &values;
  }
  return nullptr;
}

std::int32_t CTagValueHolder::GetValueCount(std::int32_t elementId) const {
  const std::vector<AttributeValue>* values = FindTag(elementId);
  return values ? static_cast<std::int32_t>(values->size()) : 0;
}

const AttributeValue* CTagValueHolder::GetValueAt(std::int32_t elementId, std::int32_t i) const {
  const std::vector<AttributeValue>* values = FindTag(elementId);
  if (!values || i < 0 || i >= static_cast<std::int32_t>(values->size())) return nullptr;
  return &(*values)[static_cast<std::size_t>(i)];
}

const AttributeValue* CTagValueHolder::FindValue(std::int32_t elementId, std::int32_t attribute) const {
  const std::vector<AttributeValue>* values = FindTag(elementId);
  if (!values) return nullptr;
  for (const AttributeValue& v : *values) {
    if (v.attribute == attribute) return &v;
  }
  return nullptr;
}

// Replacing in place keeps one entry per element id. An empty list is stored too: FindTag then
// gives a non-null pointer while GetValueCount gives 0.
void CTagValueHolder::SetValues(std::int32_t elementId, std::vector<AttributeValue> values) {
  for (auto& [id, kept] : tags_) {
    if (id == elementId) {
      kept = std::move(values);
      return;
    }
  }
  tags_.emplace_back(elementId, std::move(values));
}

}  // namespace mavo::tagls
