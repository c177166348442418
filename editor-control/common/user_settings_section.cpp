/*
 * Reads the values of one registry key into a runtime array and wraps that in an outer array keyed
 * by the section's path. ReadUserSettingsSection walks the key, ReadValue converts each value by
 * its registry type, and PositionOf decides whether it is filed by position or by name. A value
 * that cannot be read is skipped; a key that cannot be opened gives 1. Memory failures are not
 * caught here and pass to the caller.
 */
#include "editor-control/common/user_settings_section.h"

#include "editor-control/automation/macro_string_ref.h"
#include "editor-control/automation/macro_value.h"
#include "platform/macro/macro_runtime.h"
#include "platform/settings/registry_key.h"
#include "platform/text/codepage.h"

#include <charconv>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace mavo::ovmavo {
namespace {

using automation::MacroArray;
using automation::MacroStringRef;
using automation::MacroValue;
using platform::RegistryKey;
using platform::RegValueType;

void SetText(MacroValue& v, const std::string& ansi) {
  const std::u16string text = platform::AnsiToUnicode(ansi);
  MacroStringRef s(text.c_str());
  v.SetString(s);
}

// The position a value name gives: a decimal number from 1 without leading zeros.
std::optional<std::int32_t> PositionOf(const std::string& name) {
  // Without the zero rule "02" and "2" would both claim position 2; this way "02" is kept as a
  // name.
  if (name.empty() || name[0] == '0') return std::nullopt;
  std::int32_t n = 0;
  auto [end, ec] = std::from_chars(name.data(), name.data() + name.size(), n);
  // The end check refuses "12a", where parsing stops after 12. A number past 32 bits gives an
  // error and "-5" falls below 1, so these stay names as well.
  if (ec != std::errc() || end != name.data() + name.size() || n < 1) return std::nullopt;
  return n;
}

bool ReadValue(const RegistryKey& key, const std::string& name, RegValueType type, MacroValue& v) {
  switch (type) {
    case RegValueType::Dword: {
      std::uint32_t n = 0;
      if (key.GetDword(name, n) != platform::ERROR_SUCCESS) return false;
      v.SetLong(static_cast<std::int32_t>(n));
      return true;
    }
    case RegValueType::Qword: {
      std::uint64_t n = 0;
      if (key.GetQword(name, n) != platform::ERROR_SUCCESS) return false;
      // A double holds whole numbers exactly up to 2 to the 53rd; larger ones are rounded.
      v.SetDouble(static_cast<double>(n));
      return true;
    }
    case RegValueType::String: {
      std::string s;
      if (key.GetString(name, s) != platform::ERROR_SUCCESS) return false;
      SetText(v, s);
      return true;
    }
    case RegValueType::MultiString: {
      std::vector<std::string> list;
      if (key.GetMultiString(name, list) != platform::ERROR_SUCCESS) return false;
      v.MakeArray();
      // Elements keep the order of the list, starting at the runtime's lower bound.
      std::int32_t index = platform::kMacroArrayLowerBound;
      for (const std::string& s : list) {
        MacroValue element;
        SetText(element, s);
        MacroArray::SetByIndex(v, index++, element);
      }
      return true;
    }
    case RegValueType::Binary: {
      std::vector<std::uint8_t> bytes;
      if (key.GetBinary(name, bytes) != platform::ERROR_SUCCESS) return false;
      v.tag = platform::kTagDataBlockOwned;
      v.payload.data.word = 0;
      v.payload.data.block = platform::MacroNewDataBlock(bytes);
      return true;
    }
  }
  // Reached for a registry type without a case above; the caller then leaves the value out.
  return false;
}

}  // namespace

int ReadUserSettingsSection(std::u16string_view path, platform::MacroValueRecord& out) {
  RegistryKey key;
  // The path brings its own leading backslash, so the two parts join without a separator.
  const std::string keyPath = std::string(kMakerUserKey) + platform::UnicodeToAnsi(path);
  if (RegistryKey::Open(platform::RegistryRoot::CurrentUser, keyPath, key) != platform::ERROR_SUCCESS) return 1;

  MacroValue values;
  values.MakeArray();
  std::string name;
  RegValueType type{};
  // Any answer other than success ends the walk, while a skipped value still moves on to the next
  // index.
  for (std::uint32_t i = 0; key.EnumValue(i, name, &type) == platform::ERROR_SUCCESS; ++i) {
    // A new value each round, so that nothing of the previous entry carries over.
    MacroValue v;
    if (!ReadValue(key, name, type, v)) continue;
    if (auto position = PositionOf(name)) {
      MacroArray::SetByIndex(values, *position, v);
    } else {
      MacroArray::SetByKey(values, platform::AnsiToUnicode(name).c_str(), v);
    }
  }
  MacroValue section;
  section.MakeArray();
  MacroArray::SetByKey(section, std::u16string(path).c_str(), values);
  // Hand the array over: out takes the payload and section forgets it.
  out = section;
  // Otherwise section and out would both hold the same array, and the end of section could release
  // it while out still needs it.
  section.InitEmpty();
  return 0;
}

}  // namespace mavo::ovmavo
