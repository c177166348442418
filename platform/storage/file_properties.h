#pragma once
// A document file's properties: values kept by 32-bit identifier beside the
// file's streams (the creator and its version, the title, the version record,
// the protection word and the like). They live in one stream of the root
// whose name begins with 0x0003, so that copies of a document's foreign
// elements leave them out. Integers, strings, string lists and raw bytes.

#include "platform/com/result.h"

#include <cstdint>
#include <map>
#include <string>
#include <variant>
#include <vector>

namespace mavo::platform {

class Storage;

class FileProperties {
 public:
  static constexpr char16_t kStreamName[] = u"\x0003" u"FileProperties";

  void SetInt(std::uint32_t id, std::int32_t value) { values_[id] = value; }
  void SetString(std::uint32_t id, std::u16string value) { values_[id] = std::move(value); }
  void SetStrings(std::uint32_t id, std::vector<std::u16string> value) { values_[id] = std::move(value); }
  void SetBytes(std::uint32_t id, std::vector<std::uint8_t> value) { values_[id] = std::move(value); }
  void Remove(std::uint32_t id) { values_.erase(id); }
  void Clear() { values_.clear(); }
  [[nodiscard]] bool Has(std::uint32_t id) const { return values_.count(id) != 0; }
  // False when the property is missing or of another kind.
  [[nodiscard]] bool GetInt(std::uint32_t id, std::int32_t& out) const;
  [[nodiscard]] bool GetString(std::uint32_t id, std::u16string& out) const;
  [[nodiscard]] bool GetStrings(std::uint32_t id, std::vector<std::u16string>& out) const;
  [[nodiscard]] bool GetBytes(std::uint32_t id, std::vector<std::uint8_t>& out) const;

  // STG_E_FILENOTFOUND when the storage has none (the set is left empty),
  // STG_E_DOCFILECORRUPT when the stream is damaged.
  [[nodiscard]] HRESULT Read(Storage& storage);
  // Replaces the stream; an empty set removes it.
  [[nodiscard]] HRESULT Write(Storage& storage) const;

 private:
  using Value = std::variant<std::int32_t, std::u16string, std::vector<std::u16string>, std::vector<std::uint8_t>>;
  std::map<std::uint32_t, Value> values_;
};

}  // namespace mavo::platform
