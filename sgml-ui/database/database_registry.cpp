#include "sgml-ui/database/database_registry.h"

#include "platform/settings/registry_key.h"
#include "platform/text/codepage.h"
#include "sgml-ui/common/sgml_registry.h"

namespace mavo::sgml {
namespace {

using platform::RegistryKey;
using platform::RegistryRoot;

constexpr char kDefaultDatabaseValue[] = "DefaultDB";
constexpr char16_t kLocalName[] = u"Local";

// A REG_SZ value as ANSI text; none when missing or of another type.
std::optional<std::u16string> StringOf(const RegistryKey& key, const char* name) {
  platform::RegValueType type{};
  std::string value;
  if (key.GetValueType(name, type) != platform::ERROR_SUCCESS || type != platform::RegValueType::String ||
      key.GetString(name, value) != platform::ERROR_SUCCESS) {
    return std::nullopt;
  }
  while (!value.empty() && value.back() == '\0') value.pop_back();
  return platform::AnsiToUnicode(value);
}

std::string Ansi(const std::u16string& s) { return platform::UnicodeToAnsi(s); }

void CreateLocal() {
  RegistryKey setup;
  if (RegistryKey::Open(RegistryRoot::LocalMachine, kSetupFolderKey, setup) != platform::ERROR_SUCCESS) return;
  const std::optional<std::u16string> installed = StringOf(setup, kSgmlEnvValue);
  if (!installed) return;
  RegistryKey key;
  if (RegistryKey::Create(RegistryRoot::CurrentUser, kDatabaseKey, key) != platform::ERROR_SUCCESS) return;
  static_cast<void>(key.SetString(kCurrentDatabaseValue, "Local"));
  static_cast<void>(key.SetString(kDefaultDatabaseValue, "Local"));
  RegistryKey local;
  if (key.CreateSubKey("Local", local) != platform::ERROR_SUCCESS) return;
  static_cast<void>(local.SetString(kFolderValue, Ansi(*installed)));
}

bool WriteValue(const char* name, const std::u16string& value) {
  RegistryKey key;
  if (RegistryKey::Open(RegistryRoot::CurrentUser, kDatabaseKey, key) != platform::ERROR_SUCCESS) return false;
  return key.SetString(name, Ansi(value)) == platform::ERROR_SUCCESS;
}

}  // namespace

void CSGMLDBRegistry::Load() {
  std::vector<SGMLDBEntry> read;
  std::optional<std::u16string> current, defaultName;
  RegistryKey key;
  if (RegistryKey::Open(RegistryRoot::CurrentUser, kDatabaseKey, key) == platform::ERROR_SUCCESS) {
    current = StringOf(key, kCurrentDatabaseValue);
    defaultName = StringOf(key, kDefaultDatabaseValue);
    if (current && defaultName) {
      std::string name;
      for (std::uint32_t i = 0; key.EnumKey(i, name) == platform::ERROR_SUCCESS; ++i) {
        if (name.empty() || name.size() > 260) continue;
        RegistryKey sub;
        if (key.OpenSubKey(name, sub) != platform::ERROR_SUCCESS) continue;
        if (std::optional<std::u16string> folder = StringOf(sub, kFolderValue)) {
          read.push_back({platform::AnsiToUnicode(name), std::move(folder)});
        }
      }
    }
  }
  if (!read.empty()) {
    entries_ = std::move(read);
    default_ = savedDefault_ = *defaultName;
    current_ = savedCurrent_ = *current;
  } else {
    CreateLocal();
    std::optional<std::u16string> folder;
    RegistryKey local;
    if (RegistryKey::Open(RegistryRoot::CurrentUser, std::string(kDatabaseKey) + "\\Local", local) ==
        platform::ERROR_SUCCESS) {
      folder = StringOf(local, kFolderValue);
    }
    entries_.push_back({kLocalName, folder});
    default_ = savedDefault_ = current_ = savedCurrent_ = kLocalName;
  }
  savedEntries_ = entries_;
}

bool CSGMLDBRegistry::WriteCurrent(const std::u16string& name) const { return WriteValue(kCurrentDatabaseValue, name); }
bool CSGMLDBRegistry::WriteDefault(const std::u16string& name) const { return WriteValue(kDefaultDatabaseValue, name); }

const std::u16string* CSGMLDBRegistry::NameAt(std::int32_t i) const {
  return i >= 0 && i < Count() ? &entries_[static_cast<std::size_t>(i)].name : nullptr;
}

const std::optional<std::u16string>* CSGMLDBRegistry::FolderAt(std::int32_t i) const {
  return i >= 0 && i < Count() ? &entries_[static_cast<std::size_t>(i)].folder : nullptr;
}

std::optional<std::u16string> CSGMLDBRegistry::DefaultFolder() const {
  RegistryKey sub;
  if (RegistryKey::Open(RegistryRoot::CurrentUser, std::string(kDatabaseKey) + "\\" + Ansi(default_), sub) !=
      platform::ERROR_SUCCESS) {
    return std::nullopt;
  }
  return StringOf(sub, kFolderValue);
}

bool CSGMLDBRegistry::Replace(std::vector<SGMLDBEntry> entries) {
  // A database without a folder stood in no subkey: none is made for it.
  std::erase_if(entries, [](const SGMLDBEntry& e) { return !e.folder; });
  RegistryKey key;
  if (RegistryKey::Open(RegistryRoot::CurrentUser, kDatabaseKey, key) != platform::ERROR_SUCCESS &&
      (entries.empty() || RegistryKey::Create(RegistryRoot::CurrentUser, kDatabaseKey, key) != platform::ERROR_SUCCESS)) {
    entries_ = std::move(entries);
    return entries_.empty();
  }
  bool written = true;
  for (const SGMLDBEntry& e : entries) {
    RegistryKey sub;
    if (key.CreateSubKey(Ansi(e.name), sub) != platform::ERROR_SUCCESS ||
        sub.SetString(kFolderValue, Ansi(e.folder.value_or(u""))) != platform::ERROR_SUCCESS) {
      written = false;
    }
  }
  // Only once every new subkey stands are the others let go.
  if (written) {
    std::vector<std::string> gone;
    std::string name;
    for (std::uint32_t i = 0; key.EnumKey(i, name) == platform::ERROR_SUCCESS; ++i) {
      bool listed = false;
      for (const SGMLDBEntry& e : entries) listed = listed || Ansi(e.name) == name;
      if (!listed) gone.push_back(name);
    }
    for (const std::string& g : gone) static_cast<void>(key.DeleteSubKey(g));
  }
  entries_ = std::move(entries);
  return written;
}

bool CSGMLDBRegistry::Restore() {
  const bool current = WriteCurrent(savedCurrent_);
  const bool defaultName = WriteDefault(savedDefault_);
  const bool entries = Replace(savedEntries_);
  return current && defaultName && entries;
}

}  // namespace mavo::sgml
