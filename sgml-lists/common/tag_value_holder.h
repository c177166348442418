#pragma once
// CTagValueHolder: the attribute values the user preset for elements before
// inserting their tags, per element id, each value with its attribute's
// 1-based index and whether it was specified. Owned by the tag list control;
// filled by the attribute setting dialog.

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace mavo::tagls {

struct AttributeValue {
  std::int32_t attribute = 0;  // as ISGMLParserAccess::FindAttribute gives it
  std::int32_t specified = 0;
  std::u16string value;
};

class CTagValueHolder {
 public:
  // The element's values in store order; null when it has none.
  [[nodiscard]] const std::vector<AttributeValue>* FindTag(std::int32_t elementId) const;
  [[nodiscard]] std::int32_t GetValueCount(std::int32_t elementId) const;
  // Null outside 0 .. count - 1.
  [[nodiscard]] const AttributeValue* GetValueAt(std::int32_t elementId, std::int32_t i) const;
  [[nodiscard]] const AttributeValue* FindValue(std::int32_t elementId, std::int32_t attribute) const;
  // The element's values replaced (the dialog's OK).
  void SetValues(std::int32_t elementId, std::vector<AttributeValue> values);
  void Clear() { tags_.clear(); }

 private:
  std::vector<std::pair<std::int32_t, std::vector<AttributeValue>>> tags_;
};

}  // namespace mavo::tagls
