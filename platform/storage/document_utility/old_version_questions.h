#pragma once
// The module's questions about third-release documents, put to the editor
// control's module of the program folder by name: loaded for one question
// and let go again.

#include <cstdint>
#include <string>

#include "platform/com/program_library.h"
#include "platform/storage/old_version_entries.h"

namespace mavo::platform::docutil {

// What a question answers when the editor's module or its entry is missing.
inline constexpr std::int32_t kNoOldVersionReader = -1;

template <typename Entry, typename Ask>
std::int32_t AskOldVersionReader(const char* name, Ask ask) {
  ProgramLibrary* editor = LoadProgramLibrary(old_version_entries::kEditorModuleFileName);
  if (editor == nullptr) return kNoOldVersionReader;
  const auto entry = reinterpret_cast<Entry>(FindLibraryExport(editor, name));
  const std::int32_t answer = entry != nullptr ? ask(entry) : kNoOldVersionReader;
  FreeProgramLibrary(editor);
  return answer;
}

// Both companion files of the path are there.
inline bool IsVersion3Document(const std::u16string& path) {
  return AskOldVersionReader<old_version_entries::IsVersion3DocumentEntry>(
             old_version_entries::kIsVersion3Document, [&path](auto entry) { return entry(path.c_str()); }) == 1;
}

// "CheckPasswordOXW": 0 when the password (empty: none) opens the document,
// a positive number when it does not (so, for an empty one, a password is
// set), the reader's status negated when the document cannot be asked.
inline std::int32_t CheckVersion3PasswordAnswer(const std::u16string& path, const std::u16string& password) {
  const std::int32_t status = AskOldVersionReader<old_version_entries::CheckVersion3PasswordEntry>(
      old_version_entries::kCheckVersion3Password, [&](auto entry) {
        return entry(path.c_str(), password.empty() ? nullptr : password.c_str());
      });
  if (status == kNoOldVersionReader) return status;
  if (status == old_version_entries::kPasswordRight || status == old_version_entries::kPasswordWrong ||
      status == old_version_entries::kPasswordTooLong) {
    return status;
  }
  return -status;
}

}  // namespace mavo::platform::docutil
