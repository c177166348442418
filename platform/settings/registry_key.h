#pragma once
// An open key of the settings registry: typed values, subkeys and their
// enumeration, with the registry's result codes. A key holds its path, not the
// tree: it stays valid across reloads and reports ERROR_KEY_DELETED once its
// key is gone.
//
// Names compare case-insensitively (ASCII letters; Shift-JIS double-byte
// characters are compared as they are) and keep the case they were created
// with. Subkeys enumerate sorted case-insensitively (upper-cased byte order);
// values enumerate in creation order, a rewritten value keeping its place.
// Strings are the caller's bytes (the system's are Shift-JIS) and come back
// byte for byte.

#include "platform/settings/registry_result.h"
#include "platform/settings/settings_store.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace mavo::platform {

namespace settings_detail {
struct KeyValue;
}

// The registry's type numbers.
enum class RegValueType : std::uint32_t {
  String = 1,
  Binary = 3,
  Dword = 4,
  MultiString = 7,
  Qword = 11,
};

struct RegKeyInfo {
  std::uint32_t subKeys = 0;
  std::uint32_t maxSubKeyLength = 0;  // bytes
  std::uint32_t values = 0;
  std::uint32_t maxValueNameLength = 0;  // bytes
  std::uint32_t maxValueLength = 0;      // bytes, as QueryValue gives them
};

class RegistryKey {
 public:
  RegistryKey() = default;  // closed

  static RegistryKey Root(RegistryRoot root);
  [[nodiscard]] static RegResult Open(RegistryRoot root, std::string_view path, RegistryKey& out);
  // Opens the key, creating it and any missing parents.
  [[nodiscard]] static RegResult Create(RegistryRoot root, std::string_view path, RegistryKey& out,
                          bool* created = nullptr);

  [[nodiscard]] bool IsOpen() const { return open_; }
  void Close();
  // The path below the root, with each name's stored case once opened.
  std::string Path() const;

  [[nodiscard]] RegResult OpenSubKey(std::string_view path, RegistryKey& out) const;
  [[nodiscard]] RegResult CreateSubKey(std::string_view path, RegistryKey& out, bool* created = nullptr) const;
  // Deletes the subkey with everything below it.
  [[nodiscard]] RegResult DeleteSubKey(std::string_view path) const;

  // "" names the key's default value.
  [[nodiscard]] RegResult GetDword(std::string_view name, std::uint32_t& out) const;
  [[nodiscard]] RegResult GetQword(std::string_view name, std::uint64_t& out) const;
  [[nodiscard]] RegResult GetString(std::string_view name, std::string& out) const;
  [[nodiscard]] RegResult GetBinary(std::string_view name, std::vector<std::uint8_t>& out) const;
  [[nodiscard]] RegResult GetMultiString(std::string_view name, std::vector<std::string>& out) const;
  [[nodiscard]] RegResult GetValueType(std::string_view name, RegValueType& out) const;

  // The value as the registry hands out raw data: a Dword as 4 little-endian
  // bytes, a Qword as 8, a String with its terminating 0, a MultiString as
  // 0-terminated strings and a final 0. With data null only size (and type)
  // are set; when *size is too small it becomes the size needed and the
  // result is ERROR_MORE_DATA.
  [[nodiscard]] RegResult QueryValue(std::string_view name, RegValueType* type, void* data,
                       std::uint32_t* size) const;

  [[nodiscard]] RegResult SetDword(std::string_view name, std::uint32_t value) const;
  [[nodiscard]] RegResult SetQword(std::string_view name, std::uint64_t value) const;
  [[nodiscard]] RegResult SetString(std::string_view name, std::string_view value) const;
  [[nodiscard]] RegResult SetBinary(std::string_view name, const void* data, std::size_t size) const;
  [[nodiscard]] RegResult SetMultiString(std::string_view name, const std::vector<std::string>& value) const;
  [[nodiscard]] RegResult DeleteValue(std::string_view name) const;

  // ERROR_NO_MORE_ITEMS past the last one.
  [[nodiscard]] RegResult EnumKey(std::uint32_t index, std::string& name) const;
  [[nodiscard]] RegResult EnumValue(std::uint32_t index, std::string& name, RegValueType* type = nullptr) const;
  [[nodiscard]] RegResult QueryInfo(RegKeyInfo& info) const;

 private:
  RegistryKey(RegistryRoot root, std::vector<std::string> path) : root_(root), path_(std::move(path)), open_(true) {}
  // A copy of the value when it has the wanted type.
  [[nodiscard]] RegResult GetValue(std::string_view name, RegValueType type, settings_detail::KeyValue& out) const;
  [[nodiscard]] RegResult SetValue(std::string_view name, settings_detail::KeyValue value) const;

  RegistryRoot root_ = RegistryRoot::CurrentUser;
  std::vector<std::string> path_;
  bool open_ = false;
};

}  // namespace mavo::platform
