#pragma once
// The host's objects of the application's end and restart: the backup
// directory ("OV.BackupDirectory.1") over the backup files the documents'
// SaveBackUp wrote (names ending ".bak" in the host's one backup Folder,
// the settings folder's "Backup" until a script sets it on any such object), the font history ("OV.FontCareer"), whose
// list the font commands add faces to, most recent first; and the macro
// engine's "DeleteFile". Each journals what it is told.

#include <functional>
#include <string>
#include <string_view>

#include "host/script/host_object.h"
#include "platform/macro/macro_functions.h"

namespace mavo::host {

// A new object of that ProgID with one reference for the caller, or null.
HostObject* MakeShellEndObject(std::u16string_view progId, std::function<void(std::string)> note);

// "DeleteFile"(file): true when the file was there and is gone; the two
// postcard functions.
platform::MacroGlobalFunction ShellEndFunction(std::u16string_view name, std::function<void(std::string)> note);

}  // namespace mavo::host
