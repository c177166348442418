#pragma once
// Settings scripts run as `mavo script` runs them, with the function library
// registered: keys are set up in the test's own settings folder before the
// script and read back from its file afterwards.

#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "host/tests/script_output_fixture.h"
#include "platform/com/module_loader.h"
#include "platform/settings/registry_key.h"
#include "platform/settings/settings_store.h"
#include "platform/text/codepage.h"

namespace mavo::host::testing {

// err(f, ...): the error code f raised as hex, or "ok" and its first result;
// journal(pattern, ...): the host journal's lines that match one of the
// patterns (plain text), in order, joined by '|'.
inline constexpr char kSettingsHelpers[] =
    "local function err(f, ...)\n"
    "  local ok, e = pcall(f, ...)\n"
    "  if ok then return 'ok ' .. tostring(e) end\n"
    "  return type(e) == 'table' and string.format('%08X', e.code) or tostring(e)\n"
    "end\n"
    "local function journal(...)\n"
    "  local t = {}\n"
    "  for line in HostJournal():gmatch('[^\\n]+') do\n"
    "    for _, p in ipairs({...}) do\n"
    "      if line:find(p, 1, true) then t[#t + 1] = line break end\n"
    "    end\n"
    "  end\n"
    "  return table.concat(t, '|')\n"
    "end\n"
    "local function sorted(t)\n"
    "  if type(t) ~= 'table' then return tostring(t) end\n"
    "  local keys = {}\n"
    "  for k, v in pairs(t) do\n"
    "    keys[#keys + 1] = tostring(k) .. '=' .. (type(v) == 'table' and '{' .. 'table' .. '}' or tostring(v))\n"
    "  end\n"
    "  table.sort(keys)\n"
    "  return table.concat(keys, ' ')\n"
    "end\n";

// The user's system settings below the maker's key.
inline constexpr char kUserSystem[] = "Software\\Orvane\\MAVO\\8.0\\USER\\System";
inline constexpr char kUserCommon[] = "Software\\Orvane\\Common";

class ScriptSettingsTest : public ScriptOutputTest {
 protected:
  void SetUp() override {
    ScriptOutputTest::SetUp();
    ASSERT_EQ(platform::RegisterServer(platform::ProgramFolder() + "/libmavolib.so"), platform::S_OK);
  }
  std::string RunSettings(const std::string& body) { return Run(std::string(kSettingsHelpers) + body, "settings"); }

 public:

  // A key of the current user's tree (path below the root), made when missing.
  static platform::RegistryKey Key(const std::string& path) {
    platform::RegistryKey key;
    EXPECT_EQ(platform::RegistryKey::Create(platform::RegistryRoot::CurrentUser, path, key), platform::ERROR_SUCCESS);
    return key;
  }
  static void PutDword(const std::string& path, const std::string& name, std::uint32_t value) {
    EXPECT_EQ(Key(path).SetDword(name, value), platform::ERROR_SUCCESS);
  }
  // name and text in UTF-8, stored as the system stores them.
  static void PutString(const std::string& path, const std::string& name, const std::string& text) {
    EXPECT_EQ(Key(platform::UnicodeToAnsi(platform::Utf8ToUtf16(path)))
                  .SetString(platform::UnicodeToAnsi(platform::Utf8ToUtf16(name)),
                             platform::UnicodeToAnsi(platform::Utf8ToUtf16(text))),
              platform::ERROR_SUCCESS);
  }
  // A value of a type the settings never hold: the key cannot be read.
  static void PutDamaged(const std::string& path, const std::string& name) {
    const std::uint8_t bytes[] = {0xDE, 0xAD};
    EXPECT_EQ(Key(path).SetBinary(name, bytes, sizeof bytes), platform::ERROR_SUCCESS);
  }

 protected:
  // What the settings file holds now (the store read again from disk).
  static std::optional<platform::RegistryKey> Stored(const std::string& path) {
    platform::ResetSettingsForTests();
    platform::RegistryKey key;
    if (platform::RegistryKey::Open(platform::RegistryRoot::CurrentUser, platform::UnicodeToAnsi(platform::Utf8ToUtf16(path)),
                                    key) != platform::ERROR_SUCCESS) {
      return std::nullopt;
    }
    return key;
  }
  // "D:<n>" for a 32-bit value, "S:<text>" (UTF-8) for a string, "M:" for a
  // list, "?" for another type, "-" when absent.
  static std::string StoredValue(const std::string& path, const std::string& name) {
    const auto key = Stored(path);
    if (!key) return "no key";
    const std::string ansi = platform::UnicodeToAnsi(platform::Utf8ToUtf16(name));
    platform::RegValueType type{};
    if (key->GetValueType(ansi, type) != platform::ERROR_SUCCESS) return "-";
    if (type == platform::RegValueType::Dword) {
      std::uint32_t n = 0;
      static_cast<void>(key->GetDword(ansi, n));
      return "D:" + std::to_string(static_cast<std::int32_t>(n));
    }
    if (type == platform::RegValueType::String) {
      std::string s;
      static_cast<void>(key->GetString(ansi, s));
      return "S:" + platform::Utf16ToUtf8(platform::AnsiToUnicode(s));
    }
    if (type == platform::RegValueType::MultiString) {
      std::vector<std::string> list;
      static_cast<void>(key->GetMultiString(ansi, list));
      std::string all = "M:";
      for (const std::string& s : list) all += platform::Utf16ToUtf8(platform::AnsiToUnicode(s)) + ",";
      return all;
    }
    return "?";
  }
  // The key's value names in their order, joined by ' '.
  static std::string StoredNames(const std::string& path) {
    const auto key = Stored(path);
    if (!key) return "no key";
    std::string all, name;
    for (std::uint32_t i = 0; key->EnumValue(i, name) == platform::ERROR_SUCCESS; ++i) {
      all += (all.empty() ? "" : " ") + platform::Utf16ToUtf8(platform::AnsiToUnicode(name));
    }
    return all;
  }
};

}  // namespace mavo::host::testing
