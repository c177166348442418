#pragma once
// The process-wide settings store behind RegistryKey: one tree per root, each
// kept in its own JSON file in the settings folder and rewritten atomically on
// every change.

#include <string>

#include "platform/settings/registry_result.h"

namespace mavo::platform {

enum class RegistryRoot { CurrentUser, LocalMachine, ClassesRoot };

// $MAVO_HOME, else $XDG_CONFIG_HOME/mavo, else ~/.config/mavo; read again on
// every access, so a changed MAVO_HOME switches to the other folder's files.
// Empty when none of them is set (nothing is then persisted: writes fail).
std::string SettingsFolder();

// The file of one root inside the settings folder.
std::string SettingsFilePath(RegistryRoot root);

// Drops every tree held in memory; the next access reads the files again.
void ResetSettingsForTests();

// Why the root's file could not be read at its last load (damaged JSON or an
// unexpected shape), empty when it loaded. A damaged file is renamed to
// "<file>.bad" (or ".bad.N" when that exists) and the root starts empty; when
// it cannot be set aside the root stays read-only rather than overwrite it.
std::string SettingsLoadError(RegistryRoot root);

// While one lives, changes stay in memory and each changed root is written
// once, when the outermost batch commits: a caller that sets many values
// writes the file once, not once a value. Commit answers the write's result
// (a failed write reads the root back from its file, as a single change does);
// a batch that goes without Commit commits, its result unseen.
class SettingsBatch {
 public:
  SettingsBatch();
  ~SettingsBatch();
  SettingsBatch(const SettingsBatch&) = delete;
  SettingsBatch& operator=(const SettingsBatch&) = delete;
  [[nodiscard]] RegResult Commit();

 private:
  bool done_ = false;
};

}  // namespace mavo::platform
