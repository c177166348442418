#pragma once
// The user's SGML databases as the settings keep them: under the SGMLDB key
// the names of the current and the default database, and a subkey per
// database holding its folder. Loaded once per dialog; a first database
// "Local" in the installed environment's folder is made when none is kept.
// Restore puts the key back as it was loaded.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace mavo::sgml {

struct SGMLDBEntry {
  std::u16string name;
  std::optional<std::u16string> folder;
};

class CSGMLDBRegistry {
 public:
  void Load();
  [[nodiscard]] bool WriteCurrent(const std::u16string& name) const;
  [[nodiscard]] bool WriteDefault(const std::u16string& name) const;
  void SetDefaultName(std::u16string name) { default_ = std::move(name); }
  void SetCurrentName(std::u16string name) { current_ = std::move(name); }
  [[nodiscard]] const std::u16string& DefaultName() const { return default_; }
  [[nodiscard]] const std::u16string& CurrentName() const { return current_; }
  [[nodiscard]] std::int32_t Count() const { return static_cast<std::int32_t>(entries_.size()); }
  [[nodiscard]] const std::u16string* NameAt(std::int32_t i) const;
  [[nodiscard]] const std::optional<std::u16string>* FolderAt(std::int32_t i) const;
  // The default database's folder as the settings hold it; none when absent.
  [[nodiscard]] std::optional<std::u16string> DefaultFolder() const;
  // The settings' subkeys become entries: the new ones are written first,
  // then those no longer listed deleted, so a failure loses no database.
  // False when a subkey could not be written.
  bool Replace(std::vector<SGMLDBEntry> entries);
  // The key as it was loaded.
  bool Restore();

 private:
  std::vector<SGMLDBEntry> entries_;
  std::u16string default_;
  std::u16string current_;
  std::vector<SGMLDBEntry> savedEntries_;
  std::u16string savedDefault_;
  std::u16string savedCurrent_;
};

}  // namespace mavo::sgml
