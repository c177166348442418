#pragma once
// Points MAVO_HOME at a fresh temporary folder for one test and removes it
// afterwards, so tests never see the machine's settings.

#include "platform/settings/settings_store.h"

#include <stdlib.h>

#include <filesystem>
#include <string>

namespace mavo::platform {

class TempSettingsHome {
 public:
  TempSettingsHome() : folder_(MakeFolder()) { Use(); }
  ~TempSettingsHome() {
    ::unsetenv("MAVO_HOME");
    ResetSettingsForTests();
    std::error_code ec;
    std::filesystem::remove_all(folder_, ec);
  }
  TempSettingsHome(const TempSettingsHome&) = delete;
  TempSettingsHome& operator=(const TempSettingsHome&) = delete;

  const std::string& folder() const { return folder_; }
  // Makes this folder the settings folder again (after a test switched away).
  void Use() const { ::setenv("MAVO_HOME", folder_.c_str(), 1); }

 private:
  static std::string MakeFolder() {
    std::string tmpl = (std::filesystem::temp_directory_path() / "mavo-settings-XXXXXX").string();
    const char* made = ::mkdtemp(tmpl.data());
    return made ? std::string(made) : std::string();
  }

  std::string folder_;
};

}  // namespace mavo::platform
